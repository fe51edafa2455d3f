/*
 * Builds the list of insurers as Shift_JIS CSV text and stores it in one file. csvText walks the
 * knr table in its own order and writes one line per record, joining it to the insurer-information
 * table through an index on key and name. csvPath makes the file name and writeCsv stores finished
 * bytes. These functions share no state, so the text is complete before a file is opened.
 */
#include "ostrand/InsurerListCsv.h"

#include <cerrno>
#include <map>
#include <utility>

#include "ostrand/CsvText.h"
#include "ostrand/Sjis.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"

namespace ostrand::hoklist {
namespace {

constexpr std::string_view kGroupKind = "hihokensya_kibo";
constexpr int32_t kLongName = 2;
constexpr int32_t kSurveyed = 2;

// Only the value 2 gives the circle; 0 and every other value give the cross.
std::string targetMark(int32_t flag) { return sjis(flag == kSurveyed ? u8"○" : u8"×"); }

// A group number without a name leaves its column empty instead of ending the list.
std::string groupLongName(int32_t group, const CodeNameLookup& names) {
    return names(kGroupKind, std::to_string(group), kLongName).value_or("");
}

// The first insurer-information row of each key and name.
using InfoIndex = std::map<std::pair<std::string, std::string>, std::size_t>;

InfoIndex indexOf(const HokenInfoTableT& info) {
    InfoIndex index;
    // A negative count is taken as 0 before the unsigned cast, which would otherwise make it huge,
    // and a count beyond the array is cut to its size.
    const std::size_t count =
        std::min(static_cast<std::size_t>(std::max(info.count, 0)), info.rows.size());
    for (std::size_t i = 0; i < count; ++i) {
        const rec::HokenInfoRec& row = info.rows[i];
        index.try_emplace({trimBlanks(beforeNul(row.key, sizeof row.key)), nameOf(row)}, i);
    }
    return index;
}

}  // namespace

std::string csvPath(std::string_view folder, std::string_view eraName, std::string_view eraYear) {
    std::string path = platform::toSlashes(folder);
    if (!path.ends_with('/')) path += '/';
    return path.append(eraName).append(eraYear).append("_HOKENSYA_LIST.csv");
}

std::string csvText(const KnrTableT& knr, const HokenInfoTableT& info,
                    std::string_view prefectureNo, const CodeNameLookup& names) {
    std::string text = sjis(
        u8"都道府県番号,保険者番号,保険者名,群別,保険者票対象　有無,世帯票対象　有無,"
        u8"組合員票対象　有無,保険者票受付枚数,保険者票エラー枚数,世帯票受付枚数,"
        u8"世帯票エラー枚数,世帯票_群別,組合員票受付枚数,組合員票エラー枚数,組合員票_群別\r\n");
    const InfoIndex index = indexOf(info);
    const int32_t count = std::min<int32_t>(knr.count, static_cast<int32_t>(knr.rows.size()));
    for (int32_t p = 0; p < count; ++p) {
        const rec::KnrTblRec& r = knr.rows[static_cast<std::size_t>(p)];
        std::string line;
        csv::appendValue(line, prefectureNo, true);
        csv::appendValue(line, insurerNumberOf(r), false);
        csv::appendValue(line, nameOf(r), false);
        const auto found = index.find({keyOf(r), nameOf(r)});
        if (found != index.end()) {
            const rec::HokenInfoRec& row = info.rows[found->second];
            csv::appendValue(line, groupLongName(row.group, names), false);
            for (const int32_t flag :
                 {row.insurerFormFlag, row.householdFormFlag, row.memberFormFlag})
                csv::appendValue(line, targetMark(flag), false);
        } else {
            // Keeps the columns in step when no information row matches: group and three marks
            // stay empty. Each line has 3 + 4 + 8 = 15 columns, as in the heading.
            line += ",,,,";
        }
        // An insurer without any record gets eight empty columns. Once the total is not 0, a form
        // that has none shows "0".
        if (r.total.records != 0) {
            for (const int32_t n : {r.insurerForm.records, r.insurerForm.notNormal,
                                    r.householdForm.records, r.householdForm.notNormal})
                csv::appendValue(line, std::to_string(n), false);
            csv::appendValue(line, groupLongName(r.householdGroup, names), false);
            for (const int32_t n : {r.memberForm.records, r.memberForm.notNormal})
                csv::appendValue(line, std::to_string(n), false);
            csv::appendValue(line, groupLongName(r.memberGroup, names), false);
        } else {
            line += ",,,,,,,,";
        }
        text += line;
        text += "\r\n";
    }
    return text;
}

bool writeCsv(const std::string& cp932Path, std::string_view bytes) {
    const std::optional<std::string> native = platform::nativePath(cp932Path);
    // A path that cannot be converted sets errno itself, so a caller reading errno after false
    // finds a reason.
    if (!native) {
        errno = EINVAL;
        return false;
    }
    platform::AtomicFileWriter file(platform::resolveForWrite(*native));
    // Each step runs only if the one before succeeded, so a partly written text is never
    // committed.
    return file.open() && file.write(bytes) && file.commit();
}

}  // namespace ostrand::hoklist
