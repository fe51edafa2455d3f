/*
 * Decides whether a put of a property id is refused for the barcode's current style. The rules sit
 * in one constant table of id runs, each tied to a style and to a condition on the state.
 * barcodeRefuses walks the table and asks holds to test the condition of a row whose style and run
 * match. Nothing is stored between calls, so the answer depends on the passed state alone, and an
 * id without a matching row is accepted.
 */
#include "BarcodeApplicability.h"

#include <array>

namespace report_layout::objects {
namespace {

// Conditions that tie a row to the state. The Unless values name the exception: UnlessJanFree
// refuses while janFree is false and lets the put through once it is set.
enum class When : std::uint8_t {
    Always,
    UnlessJanFree,
    SubStyleNotZero,
    UnlessSubStyle3,
    UnlessCheckDigitDivide,
    SubStyle7,
};

// One refused run of ids, both ends included: {0, 1010, 1011, Always} refuses 1010 and 1011 for
// style 0. A single id has first equal to last.
struct Refusal {
    std::uint8_t style;
    std::int16_t first, last;  // ids
    When when;
};

using W = When;

// One row per id run; the refused and the fixed ids of a style alike.
constexpr std::array<Refusal, 86> kRefusals = {{
    // JAN-13
    {0, 1005, 1005, W::Always},
    {0, 1010, 1011, W::Always},
    {0, 1013, 1013, W::Always},
    {0, 1015, 1016, W::Always},
    {0, 1019, 1019, W::Always},
    {0, 1030, 1031, W::Always},
    {0, 1034, 1035, W::Always},
    {0, 1037, 1038, W::UnlessJanFree},
    {0, 1040, 1041, W::UnlessJanFree},
    {0, 1043, 1045, W::Always},
    {0, 1048, 1048, W::Always},
    {0, 1049, 1049, W::SubStyleNotZero},
    // JAN-8
    {1, 1005, 1005, W::Always},
    {1, 1010, 1011, W::Always},
    {1, 1013, 1013, W::Always},
    {1, 1015, 1016, W::Always},
    {1, 1019, 1019, W::Always},
    {1, 1030, 1031, W::Always},
    {1, 1034, 1035, W::Always},
    {1, 1037, 1038, W::UnlessJanFree},
    {1, 1040, 1041, W::UnlessJanFree},
    {1, 1043, 1045, W::Always},
    {1, 1048, 1048, W::Always},
    {1, 1049, 1049, W::SubStyleNotZero},
    // UPC-A
    {2, 1005, 1005, W::Always},
    {2, 1010, 1011, W::Always},
    {2, 1013, 1013, W::Always},
    {2, 1015, 1016, W::Always},
    {2, 1019, 1019, W::Always},
    {2, 1030, 1031, W::Always},
    {2, 1035, 1035, W::UnlessCheckDigitDivide},
    {2, 1037, 1038, W::UnlessJanFree},
    {2, 1040, 1041, W::UnlessJanFree},
    {2, 1043, 1045, W::Always},
    {2, 1048, 1048, W::Always},
    {2, 1049, 1049, W::SubStyleNotZero},
    // UPC-E
    {3, 1005, 1005, W::Always},
    {3, 1010, 1011, W::Always},
    {3, 1013, 1013, W::Always},
    {3, 1015, 1016, W::Always},
    {3, 1019, 1019, W::Always},
    {3, 1030, 1031, W::Always},
    {3, 1034, 1034, W::Always},
    {3, 1037, 1038, W::UnlessJanFree},
    {3, 1040, 1041, W::UnlessJanFree},
    {3, 1043, 1045, W::Always},
    {3, 1049, 1049, W::SubStyleNotZero},
    // ITF
    {4, 1010, 1011, W::UnlessSubStyle3},
    {4, 1013, 1013, W::Always},
    {4, 1015, 1015, W::Always},
    {4, 1019, 1020, W::Always},
    {4, 1022, 1022, W::Always},
    {4, 1030, 1031, W::Always},
    {4, 1034, 1035, W::Always},
    {4, 1043, 1045, W::Always},
    {4, 1048, 1049, W::Always},
    // NW-7
    {5, 1013, 1013, W::Always},
    {5, 1015, 1015, W::Always},
    {5, 1019, 1020, W::Always},
    {5, 1022, 1022, W::Always},
    {5, 1033, 1035, W::Always},
    {5, 1045, 1045, W::Always},
    {5, 1048, 1049, W::Always},
    // Code 39
    {6, 1015, 1015, W::Always},
    {6, 1019, 1020, W::Always},
    {6, 1022, 1022, W::Always},
    {6, 1034, 1035, W::Always},
    {6, 1045, 1045, W::SubStyle7},
    {6, 1048, 1049, W::Always},
    // Code 128
    {7, 1005, 1005, W::Always},
    {7, 1015, 1015, W::Always},
    {7, 1020, 1020, W::Always},
    {7, 1022, 1022, W::Always},
    {7, 1030, 1031, W::Always},
    {7, 1033, 1035, W::Always},
    {7, 1043, 1045, W::Always},
    {7, 1048, 1049, W::Always},
    // postal customer code
    {8, 1003, 1003, W::Always},
    {8, 1005, 1007, W::Always},
    {8, 1010, 1011, W::Always},
    {8, 1015, 1015, W::Always},
    {8, 1019, 1020, W::Always},
    {8, 1022, 1022, W::Always},
    {8, 1033, 1035, W::Always},
    {8, 1045, 1045, W::Always},
    {8, 1048, 1049, W::Always},
}};

bool holds(When when, const BarcodeState& s) {
    switch (when) {
        case When::Always:
            return true;
        case When::UnlessJanFree:
            return !s.janFree;
        case When::SubStyleNotZero:
            return s.subStyle != 0;
        case When::UnlessSubStyle3:
            return s.subStyle != 3;
        case When::UnlessCheckDigitDivide:
            return !s.checkDigitDivide;
        case When::SubStyle7:
            return s.subStyle == 7;
    }
    // Reached only by a value outside the enumeration; such a row refuses nothing.
    return false;
}

}  // namespace

// A hit ends the search, and since rows can only refuse, their order does not affect the answer.
// For style 2, id 1035 is refused while checkDigitDivide is false and accepted when it is true; id
// 1034 has no row for that style and passes either way. A style without rows, such as 9, refuses
// nothing, so the caller must test the style first.
bool barcodeRefuses(const BarcodeState& state, std::int32_t id) {
    for (const Refusal& r : kRefusals) {
        if (r.style == state.style && id >= r.first && id <= r.last && holds(r.when, state)) {
            return true;
        }
    }
    return false;
}

}  // namespace report_layout::objects
