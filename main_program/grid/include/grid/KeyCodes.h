// Keys as the screens test them: Windows virtual-key codes (Tab 9, Enter
// 13, Delete 46) and the shift state (1 Shift, 2 Ctrl, 4 Alt).
#pragma once

#include <Qt>

namespace grid {

namespace keys {
constexpr int Back = 8;
constexpr int Tab = 9;
constexpr int Return = 13;
constexpr int Escape = 27;
constexpr int Delete = 46;
constexpr int ShiftMask = 1;
constexpr int CtrlMask = 2;
constexpr int AltMask = 4;
}  // namespace keys

// The virtual-key code of a Qt key; 0 when it has none. Backtab is Tab.
int windowsKeyCode(int qtKey);
int shiftState(Qt::KeyboardModifiers modifiers);

}  // namespace grid
