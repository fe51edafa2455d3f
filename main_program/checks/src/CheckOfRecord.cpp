/*
 * Numbers the checks with one static depth and counter: the outermost constructor takes the next
 * number, nested ones share it, and the last destructor sets current to 0.
 */
#include "CheckOfRecord.h"

namespace ostrand::household {
namespace {

struct Checks {
    int depth = 0;
    uint64_t last = 0;
    uint64_t current = 0;
};

Checks& checks() {
    static Checks c;
    return c;
}

}  // namespace

CheckOfRecord::CheckOfRecord() {
    Checks& c = checks();
    if (c.depth++ == 0) c.current = ++c.last;
}

CheckOfRecord::~CheckOfRecord() {
    Checks& c = checks();
    if (--c.depth == 0) c.current = 0;
}

uint64_t CheckOfRecord::current() { return checks().current; }

}  // namespace ostrand::household
