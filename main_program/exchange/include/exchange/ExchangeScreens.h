// The file exchange screens in the screen directory: the file and folder
// picker and the submission file screen. One call at start-up.
#pragma once

namespace ostrand::exchange {

void registerExchangeScreens();

}  // namespace ostrand::exchange
