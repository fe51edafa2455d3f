// This computer's name as the names of files in a shared data folder carry
// it, so that a later run can tell its own computer's files from those of
// another computer writing the same folder. The environment variable
// TZSYS_HOST_NAME stands in for the computer's name (tests play a second
// computer with it).
#pragma once

#include <string>

namespace platform {

// uname's node name (or TZSYS_HOST_NAME), every byte other than an ASCII
// letter, a digit or '-' written as '_' and its two hex digits ("pc.a" is
// "pc_2Ea", "pc_a" is "pc_5Fa"), so that computers of distinct names
// never share one; at most 64 characters: a longer one keeps its
// beginning and "__" and 16 hex digits of a digest of the whole name.
// Never empty. Computers that share a data folder need distinct names (a
// cloned machine keeps its name).
std::string hostNameForFiles();

// True for the characters hostNameForFiles() keeps.
bool isHostNameCharacter(char c);

}  // namespace platform
