// The report kinds and the list file each prints from: the caller writes
// the file in [DIR]OUT_DATA before it asks for the print.
#pragma once

#include <cstdint>
#include <string>

#include "ostrand/FormKind.h"

namespace ostrand {

// By the number the print log and the list keys go by.
enum class PrintKind : int32_t {
    InsurerForm = 1,
    HouseholdForm = 2,
    MemberForm = 3,
    PrefectureSheet = 4,  // the prefecture's attachment sheet
    HouseholdSheet = 5,   // the insurer's attachment sheet of the household survey
    MemberSheet = 6,      // the insurer's attachment sheet of the member survey
    HouseholdList = 7,    // the registered households
    MemberList = 8,       // the registered members
};

// The printout of a form kind's survey form.
constexpr PrintKind formPrintKind(FormKind kind) { return static_cast<PrintKind>(kind); }

// The [LIST] key naming the list file of a report kind.
const char* printListKey(PrintKind kind);

// [DIR]OUT_DATA joined with that file name.
std::string printListPath(PrintKind kind);

}  // namespace ostrand
