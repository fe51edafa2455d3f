// The answer to the last message box, as the program state keeps it.
#pragma once

namespace ostrand::entry {

// Yes, or OK on a box that offers only OK and Cancel.
bool answeredYes();

}  // namespace ostrand::entry
