// The list screens by name: "frmList" (the registered-form list),
// "frmOutCsvCiSe" (the prefecture's CSV output) and "frmSelect" (the form
// search), registered once at
// start-up for the menus and entry screens that open them.
#pragma once

namespace ostrand::lists {

void registerListScreens();

}  // namespace ostrand::lists
