// The file exchange screens in the screen directory: the file and folder
// picker, the submission file and data reception screens, and the
// prefecture's insurer list, its CSV, and the intake and save of
// submission files. One call at start-up.
#pragma once

namespace ostrand::exchange {

void registerExchangeScreens();

}  // namespace ostrand::exchange
