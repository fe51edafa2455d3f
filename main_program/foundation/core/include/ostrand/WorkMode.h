// The work modes a form is handled in, by the number the program state
// keeps in CurrentSagyoKbn and the store library takes as its operation;
// screens name them, the state keeps the number.
#pragma once

#include <cstdint>

namespace ostrand {

enum class WorkMode : int32_t { New = 1, Modify = 2, Delete = 3, Inquiry = 4, Print = 5 };

// The work mode the opener set (CurrentSagyoKbn); a number outside 1 to 5
// stays as it is and matches no name.
WorkMode currentWorkMode();

// New and modify show the form for editing; the others read-only.
constexpr bool editable(WorkMode mode) { return mode == WorkMode::New || mode == WorkMode::Modify; }

}  // namespace ostrand
