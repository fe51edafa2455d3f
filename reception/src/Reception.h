// One reception run of Tz_Data_Read_HF, from the command line to the exit
// code: start, pre-check, check and store, reception log and system log.
#pragma once

#include <string>
#include <vector>

namespace reception {

// `args` are the arguments after the program name; returns the exit code.
int runReception(const std::vector<std::string>& args);

}  // namespace reception
