// The one load procedure of all master tables.
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "Brn_String.h"
#include "TableFile.h"
#include "TableFormat.h"
#include "platform/TextLines.h"

namespace brn_table {
namespace {

// The exports return these values as they stand. kNoFile also covers null pointers and a read
// error halfway through the file, so it can arrive with rows already stored.
constexpr int32_t kOk = 0;
constexpr int32_t kNoFile = -2;
constexpr int32_t kMalformed = -3;
constexpr int32_t kTooMany = -4;

// Longest line a table file may hold, without its line end.
constexpr std::size_t kLineMax = 511;

// A string_view has no terminator, so the text is copied first. The length passed on counts the
// terminator: "12" goes out as 3.
bool readNumber(std::string_view text, double& value) {
    const std::string terminated(text);
    return BNS_AscToBin(static_cast<int32_t>(terminated.size() + 1), terminated.c_str(), &value) ==
           0;
}

// The length limit comes first, so an overlong number never reaches the number reader.
bool storeField(const FieldRule& rule, std::string_view text, char* record) {
    if (text.size() > static_cast<std::size_t>(rule.maxChars)) return false;
    if (rule.kind == FieldKind::Text) return bnt::putText(record, rule.slot, text);
    double value = 0;
    if (!readNumber(text, value)) return false;
    if (rule.kind == FieldKind::Float64) {
        bnt::putFloat64(record, rule.slot, value);
        return true;
    }
    // The range is tested on the double, because converting an out-of-range double to int32_t is
    // undefined. 2147483647 passes, 2147483648 makes the line malformed.
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        return false;
    bnt::putInt32(record, rule.slot, static_cast<int32_t>(value));
    return true;
}

// Stores each field of the line in turn; false when the line is malformed.
// The slot may be partly written then.
bool storeLine(const TableFormat& format, std::string_view line, char* record) {
    if (line.size() < static_cast<std::size_t>(format.minLineLength)) return false;
    // Stored texts end at their first NUL, so one inside a field would cut the text short on
    // reading.
    if (line.find('\0') != std::string_view::npos) return false;
    const std::vector<std::string_view> fields = platform::splitCommaFields(line);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // Stops a surplus field before it indexes past the rules; a line with too few fields fails
        // at the final count.
        if (i == format.fields.size()) return false;
        if (!storeField(format.fields[i], fields[i], record)) return false;
    }
    return fields.size() == format.fields.size();
}

}  // namespace

int32_t loadTable(const TableFormat& format, const char* path, int32_t maxRows, void* records,
                  int32_t* rowCount) {
    // Tested before the pointers and the path, so a bad maximum gives kTooMany whatever else is
    // wrong, and *rowCount keeps the caller's value.
    if (maxRows < 1) return kTooMany;
    if (records == nullptr || rowCount == nullptr) return kNoFile;
    std::ifstream in;
    if (!openTableFile(path, in)) return kNoFile;
    *rowCount = 0;
    platform::LineReader reader(in, kLineMax);
    std::string line;
    while (true) {
        const platform::LineStatus status = reader.next(line);
        if (status == platform::LineStatus::End) return kOk;
        if (status == platform::LineStatus::ReadError) return kNoFile;
        // Keeps the next store inside the caller's array. It follows the End test, so a file of
        // exactly maxRows lines still succeeds, and it precedes the length test, so a surplus line
        // gives kTooMany even when it is too long.
        if (*rowCount == maxRows) return kTooMany;
        if (status == platform::LineStatus::TooLong) return kMalformed;
        if (!storeLine(format, line, bnt::row(records, *rowCount, format.recordSize)))
            return kMalformed;
        // Raised only after the whole line is stored, so on failure *rowCount is the number of
        // complete rows; the row at that index may hold part of the bad line.
        ++*rowCount;
    }
}

}  // namespace brn_table
