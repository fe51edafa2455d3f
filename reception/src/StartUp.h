// The start of a run: the command line, the settings of the configuration
// file and the master tables.
#pragma once

#include <string>
#include <vector>

namespace reception {

struct RunState;

// The arguments after the program name. 0, or the exit code 2, 3, 6, 7 or
// 8 after the failure's message was kept.
int initTables(RunState& state, const std::vector<std::string>& args);

// The input file argument as the file system names it, and as code page 932
// text for the logs. A name that is not UTF-8 is taken as code page 932.
void takeInputPath(RunState& state, const std::string& argument);

}  // namespace reception
