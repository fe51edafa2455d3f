// Facts about the operating system for the version report; never fail.
#pragma once

#include <string>

namespace platform {

std::string operatingSystemName();  // PRETTY_NAME of /etc/os-release, else uname
std::string kernelRelease();        // uname -r, else "unknown"
std::string processorName();        // uname -m, else "unknown"
std::string systemFolder();         // the folder of the system's libraries

}  // namespace platform
