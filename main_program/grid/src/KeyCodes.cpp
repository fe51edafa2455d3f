/*
 * Translates Qt keys and modifiers into Windows key codes and the grid's own mask bits, by a table
 * first and by arithmetic for the runs of digits, letters and function keys.
 */
#include "grid/KeyCodes.h"

namespace grid {

namespace {

struct KeyPair {
    int qt;
    int windows;
};
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9},       {Qt::Key_Backtab, 9},  {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},    {Qt::Key_Shift, 16},    {Qt::Key_Control, 17}, {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},    {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},  {Qt::Key_Space, 32},
    {Qt::Key_PageUp, 33},   {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},     {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},     {Qt::Key_Up, 38},       {Qt::Key_Right, 39},   {Qt::Key_Down, 40},
    {Qt::Key_Insert, 45},   {Qt::Key_Delete, 46},
};

}  // namespace

// F5 gives 112 + 4 = 116; a key that neither the table nor the runs hold gives 0. Tab and Backtab
// both give 9, so the direction has to come from shiftState.
int windowsKeyCode(int qtKey) {
    for (const KeyPair& k : kKeys)
        if (k.qt == qtKey) return k.windows;
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;  // the same codes
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
    return 0;
}

int shiftState(Qt::KeyboardModifiers modifiers) {
    return (modifiers & Qt::ShiftModifier ? keys::ShiftMask : 0) |
           (modifiers & Qt::ControlModifier ? keys::CtrlMask : 0) |
           (modifiers & Qt::AltModifier ? keys::AltMask : 0);
}

}  // namespace grid
