// The time of day of the run's clock as "HH:MM:SS".
#pragma once

#include <string>

namespace ostrand {

std::string nowTime();

}  // namespace ostrand
