// A message by its id, as the screens show one: the pending message set to
// the id and its three texts (code page 932), then the box.
#pragma once

#include <string>

namespace ostrand::nav {

void showMessage(std::string id, std::string x, std::string y = {}, std::string z = {});

}  // namespace ostrand::nav
