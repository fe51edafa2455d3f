// The list screens by name: "frmList" (the registered-form list) and
// "frmOutCsvCiSe" (the prefecture's CSV output), registered once at
// start-up for the menus and entry screens that open them.
#pragma once

namespace ostrand::lists {

void registerListScreens();

}  // namespace ostrand::lists
