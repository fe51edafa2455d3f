// What each printout fills in its layout: the objects it reaches by path
// (frame, ".", child) with their kinds, and for each filled text the widest
// text its field can produce.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "report_layout/ReportObject.h"

namespace layout_check {

struct Reached {
    std::string path;
    report_layout::ObjectKind kind;
    std::string widest;  // filled texts only
};

struct Printout {
    const char* key;  // the [WR] key, the layout's file name
    const char* title;
    std::int16_t orientation;  // 1 portrait, 2 landscape
    std::vector<Reached> objects;
};

std::vector<Printout> printouts();

// A printout in test names and messages: its title (the key names the test).
inline void PrintTo(const Printout& p, std::ostream* os) { *os << p.title; }

}  // namespace layout_check
