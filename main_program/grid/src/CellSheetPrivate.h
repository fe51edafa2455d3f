// The stored form of one cell.
#pragma once

#include "grid/CellSheet.h"

namespace grid {

struct CellSheet::Cell {
    explicit Cell(FormatPtr f) : format(std::move(f)) {}

    FormatPtr format;
    // Edit, static and button cells: the text. Number cells: the exact
    // value ("-1234.5") or empty. Combo cells: the selected item or the
    // typed text. Check boxes: "1" or "0". Sum cells: the sum.
    QString value;
    int comboIndex = -1;
    Bgr back = colors::White;
    Bgr fore = colors::Black;
    bool locked = false;
    QString tip;
};

}  // namespace grid
