// Insurer information file: one insurer a line, key, name, the three target
// flags and the group, comma-separated.
#include "InsurerInfo.h"

#include <fstream>

#include "FileAccess.h"
#include "Status.h"
#include "TZL_Haifu_Lib.h"
#include "platform/TextLines.h"

namespace tzlh {
namespace {

constexpr std::size_t kMaxLine = 255;
constexpr std::size_t kKeyMax = 5;
constexpr std::size_t kNameMax = 37;

bool oneOf(std::string_view field, char low, char high) {
    return field.size() == 1 && field[0] >= low && field[0] <= high;
}

// Fills `row` from the fields of one line; false on a field that breaks its
// rule or a seventh field. Missing fields leave the row as it was.
bool fillRow(const std::vector<std::string_view>& f, rec::HokenInfoRec& row) {
    // Only a seventh field is refused here. A line with fewer than six fields passes, and the row
    // keeps its defaults for the rest.
    if (f.size() > 6) return false;
    int32_t* const flags[3] = {&row.insurerFormFlag, &row.householdFormFlag, &row.memberFormFlag};
    for (std::size_t i = 0; i < f.size(); ++i) {
        switch (i) {
            case 0:
                // An empty key or name passes, since only the length is bounded; an empty flag or
                // group field fails, because oneOf wants exactly one character.
                if (f[0].size() > kKeyMax) return false;
                setSlot(row.key, f[0]);
                break;
            case 1:
                if (f[1].size() > kNameMax) return false;
                setSlot(row.name, f[1]);
                break;
            case 5:
                if (!oneOf(f[5], '0', '5')) return false;
                row.group = f[5][0] - '0';
                break;
            default:
                // Fields 2, 3 and 4 land here and go to flags[0], flags[1] and flags[2]: a '2' in
                // field 3 sets householdFormFlag to 2.
                if (!oneOf(f[i], '1', '2')) return false;
                *flags[i - 2] = f[i][0] - '0';
                break;
        }
    }
    return true;
}

}  // namespace

int32_t targetFlag(const rec::HokenInfoRec& row, int formKind) {
    switch (formKind) {
        case 1:
            return row.insurerFormFlag;
        case 2:
            return row.householdFormFlag;
        case 3:
            return row.memberFormFlag;
        // 0 equals neither flag value a line can hold, so a comparison with 2 fails for an unknown
        // form kind.
        default:
            return 0;
    }
}

int32_t loadInsurerTable(std::string_view cp932Path, std::vector<rec::HokenInfoRec>& table) {
    int32_t lines = 0;
    if (countLines(cp932Path, lines) != kOk) return kIoError;
    if (lines < 1) return kConfig;
    // The line count serves as the capacity, so the export below has a slot for each line counted;
    // the resize afterwards trims the table to the rows really read.
    table.assign(static_cast<std::size_t>(lines), rec::HokenInfoRec{});
    const std::string path(cp932Path);
    int32_t count = 0;
    // Whatever status the export returns, an I/O error included, becomes kConfig here; only a
    // failed line count gives kIoError.
    if (TZLH_HokenInfoGet(path.c_str(), lines, table.data(), &count) != kOk) return kConfig;
    table.resize(static_cast<std::size_t>(count));
    return kOk;
}

int32_t findInsurer(const std::vector<rec::HokenInfoRec>& table, std::string_view key,
                    int formKind) {
    int32_t index = -1;
    // Without the test on the key, an empty key would match a row whose key is empty.
    if (table.empty() || key.empty()) return -1;
    const std::string k(key);
    if (TZLH_HokenOffsetGet(k.c_str(), formKind, static_cast<int32_t>(table.size()), table.data(),
                            &index) != kOk)
        return -1;
    return index;
}

}  // namespace tzlh

using namespace tzlh;

TZ_EXPORT int32_t TZLH_HokenInfoGet(const char* path, int32_t maximum, rec::HokenInfoRec* table,
                                    int32_t* count) {
    if (path == nullptr || maximum < 1 || table == nullptr || count == nullptr) return kBadArgument;
    const std::optional<std::string> native = existingFile(path);
    if (!native) return kIoError;
    std::ifstream in(*native, std::ios::binary);
    if (!in) return kIoError;
    int32_t n = 0;
    *count = 0;
    platform::LineReader reader(in, kMaxLine);
    std::string line;
    for (;;) {
        const platform::LineStatus st = reader.next(line);
        if (st == platform::LineStatus::End) break;
        if (st == platform::LineStatus::ReadError) return kIoError;
        // Tested before the row is touched, so nothing is written past table[maximum - 1]. One
        // line too many gives kTooMany even if that line is also malformed.
        if (n == maximum) return kTooMany;
        // A refused line may leave table[n] partly filled, but *count rises only after a whole
        // row, so on failure it still tells how many rows are complete.
        if (st == platform::LineStatus::TooLong ||
            !fillRow(platform::splitCommaFields(line), table[n]))
            return kBadContent;
        *count = ++n;
    }
    // A file without a single line is bad content, not an empty table.
    return n == 0 ? kBadContent : kOk;
}

TZ_EXPORT int32_t TZLH_HokenOffsetGet(const char* key, int32_t formKind, int32_t count,
                                      const rec::HokenInfoRec* table, int32_t* index) {
    if (key == nullptr || formKind < 0 || formKind > 3 || count < 1 || table == nullptr ||
        index == nullptr)
        return kBadArgument;
    *index = -1;
    const std::string_view wanted(key);
    for (int32_t i = 0; i < count; ++i) {
        if (slotText(table[i].key) != wanted) continue;
        *index = i;
        // Only the row directly behind the first match is looked at, so the two lines of a key
        // must be adjacent. With the key in rows 4 and 5, the answer is 5 when row 5 has flag 2
        // for the form kind, otherwise 4; form kind 0 gives 4 regardless of the flags.
        if (formKind != 0 && i + 1 < count && slotText(table[i + 1].key) == wanted &&
            targetFlag(table[i + 1], formKind) == 2)
            *index = i + 1;
        return kOk;
    }
    return kIoError;
}
