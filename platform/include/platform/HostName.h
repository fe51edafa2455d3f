// This computer's name as the names of files in a shared data folder carry
// it, so that a later run can tell its own computer's files from those of
// another computer writing the same folder. The environment variable
// TZSYS_HOST_NAME stands in for the computer's name (tests play a second
// computer with it).
#pragma once

#include <string>

namespace platform {

// uname's node name (or TZSYS_HOST_NAME), at most 64 characters, every
// character other than an ASCII letter, a digit, '-' or '_' made '_';
// never empty.
std::string hostNameForFiles();

// True for the characters hostNameForFiles() keeps.
bool isHostNameCharacter(char c);

}  // namespace platform
