// Texts every exchange screen shows the same way, and a message by its id.
#pragma once

#include <QString>
#include <string>

namespace ostrand::exchange {

// The survey year, prefecture and insurer line of the screens' lblItem.
QString surveyLine();
// The survey year and prefecture line of the prefecture's screens.
QString prefectureLine();
// Sets the pending message (code page 932 texts) and shows it.
void showMessage(const char* id, std::string x, std::string y = {}, std::string z = {});

}  // namespace ostrand::exchange
