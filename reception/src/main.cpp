// Tz_Data_Read_HF: receives one input file of survey records of one form
// kind into the kind's store file. Started with the installation's BIN
// folder as the current folder:
//   Tz_Data_Read_HF <distribution flag 1|2> <form kind 1|2|3> <input file>
#include <string>
#include <vector>

#include "Reception.h"

int main(int argc, char** argv) {
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i]);
    return reception::runReception(args);
}
