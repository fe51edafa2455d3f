// Record lines of the forms the CSV tests and the benchmark write: a
// blank-filled line of a form kind with chosen fields set, placed by the
// record layouts.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "SurveyRecords.h"

namespace ostrand::test {

struct FieldValue {
    rec::Field field;  // in the whole line (header offsets, or inLine() of a body field)
    std::string_view value;
};

// A blank-filled line of form kind 1 to 3 with the header's numbering
// number and the given fields, each value left-aligned and blank-padded to
// its width (write the blanks of a right-aligned value yourself).
inline std::string formLine(int kind, std::string_view numberingNo,
                            std::initializer_list<FieldValue> fields) {
    std::string line(rec::formKind(kind)->lineSize, ' ');
    rec::putField(line.data(), line.size(), rec::header::kNumberingNo, numberingNo);
    for (const FieldValue& f : fields) rec::putField(line.data(), line.size(), f.field, f.value);
    return line;
}

// A body field of the household part or of person p, in the whole line.
inline rec::Field body(rec::Field f) { return rec::inLine(f); }
inline rec::Field person(int p, rec::Field f) {
    return rec::inLine(rec::household::personField(p, f));
}

}  // namespace ostrand::test
