/*
 * Turns codes into display names and builds the texts of choice lists, from the code, calendar and
 * insurer tables held in the program state. A table name is first mapped to one of three sources,
 * and both lookups branch on that source. They clear their outputs on entry; when a search fails,
 * the name of the failing procedure goes into `failed` and a library status into `rtn`. The tables
 * must be loaded beforehand, since nothing here loads them.
 */
#include "ostrand/CodeLists.h"

#include <algorithm>

#include "ostrand/DataStoreWrappers.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "ostrand/TableWrappers.h"
#include "ostrand/TextUtil.h"

namespace ostrand {
namespace {

template <std::size_t N>
std::string field(const std::array<char, N>& row, BntSlot slot) {
    // The slot's width bounds the read, so a slot filled to its last byte needs no NUL after it.
    return trimBlanks(beforeNul(row.data() + slot.offset, static_cast<std::size_t>(slot.width)));
}

template <std::size_t N>
std::string field(const char (&slotBytes)[N]) {
    return trimBlanks(beforeNul(slotBytes, N));
}

// Rows a table holds: its count, never more than its row array.
template <typename Table>
std::size_t rowsOf(const Table& table) {
    // The clamp comes before the cast, because a count of -1 would otherwise become a huge
    // unsigned number. With 100 rows, a count of 120 gives 100 and -1 gives 0.
    return static_cast<std::size_t>(
        std::clamp<int32_t>(table.count, 0, static_cast<int32_t>(table.rows.size())));
}

// Form 1 picks the short name, any other number the long one.
std::string codeName(const CodeInfoRow& row, int32_t form) {
    return field(row, form == 1 ? CodeInfoRec::ShortName : CodeInfoRec::LongName);
}

std::string eraName(const CalInfoRow& row, int32_t form) {
    return field(row, form == 1 ? CalInfoRec::EraName : CalInfoRec::EraMark);
}

// The code table row of (code kind, code); false with the lookup's status.
bool findCode(const std::string& codeKind, const std::string& code, int32_t& index, int32_t& rtn) {
    const CodeInfoTableT& table = state().CodeInfoTable;
    return vn_BNT_TxtCodeInfoChg(codeKind, code, table.count, table, index, rtn);
}

}  // namespace

// The comparison is exact. A name that matches none of the three gives None, which both lookups
// answer with false.
CodeSource codeSourceOf(const std::string& tableName) {
    if (tableName == kCodeTableName) return CodeSource::Code;
    if (tableName == kCalendarTableName) return CodeSource::Calendar;
    if (tableName == kInsurerTableName) return CodeSource::Insurer;
    return CodeSource::None;
}

bool tz_GetCodeName(const std::string& tableName, const std::string& codeKind,
                    const std::string& code, int32_t nameForm, std::string& name,
                    std::string& failed, int32_t& rtn) {
    name.clear();
    failed.clear();
    rtn = 0;
    const CodeSource source = codeSourceOf(tableName);
    // Only the code table needs a code kind. This refusal leaves `failed` empty and `rtn` 0, which
    // sets it apart from a search that failed.
    if (tableName.empty() || code.empty() || (source == CodeSource::Code && codeKind.empty()))
        return false;
    return trapped({"tz_GetCodeName", u8"コード名取得", u8"コード名取得"}, [&] {
        const ProgramState& s = state();
        switch (source) {
            case CodeSource::Code: {
                int32_t index = 0;
                if (!findCode(codeKind, code, index, rtn)) {
                    failed = "vn_BNT_TxtCodeInfoChg";
                    return false;
                }
                // at() raises an exception for an index outside the row array instead of reading
                // past it.
                name = codeName(s.CodeInfoTable.rows.at(static_cast<std::size_t>(index)), nameForm);
                return true;
            }
            case CodeSource::Calendar:
                // The first row with the code wins and later duplicates are not looked at. A row
                // whose chosen name is blank counts as not found, because success is judged by the
                // name below.
                for (std::size_t i = 0; i < rowsOf(s.CalInfoTable); ++i) {
                    if (field(s.CalInfoTable.rows[i], CalInfoRec::EraCode) != code) continue;
                    name = eraName(s.CalInfoTable.rows[i], nameForm);
                    break;
                }
                if (name.empty()) failed = "tz_GetCodeName";
                return !name.empty();
            case CodeSource::Insurer: {
                // The form kind in work, as a number: none is a type mismatch.
                const std::string kind = trimBlanks(s.CurrentChosahyoKbn);
                if (!parseLenientNumber(kind)) throw RuntimeError(rterr::TypeMismatch);
                int32_t index = 0;
                // The kind goes through a number and back because the lookup refuses a form kind
                // longer than one byte: "02" arrives there as "2".
                if (!tz_TZLH_HokenOffGet(code, std::to_string(valInt(kind)), s.HokenInfoTable.count,
                                         s.HokenInfoTable, index, rtn)) {
                    failed = "tz_TZLH_HokenOffGet";
                    return false;
                }
                name = field(s.HokenInfoTable.rows.at(static_cast<std::size_t>(index)).name);
                return true;
            }
            case CodeSource::None:
                break;
        }
        return false;
    });
}

// The calendar list ignores the code and the insurer list takes it as an optional prefix, so the
// code table alone makes kind and code compulsory.
bool codeListArgumentsGiven(const std::string& tableName, const std::string& codeKind,
                            const std::string& code) {
    return !tableName.empty() &&
           !(codeSourceOf(tableName) == CodeSource::Code && (codeKind.empty() || code.empty()));
}

bool codeListEntries(const std::string& tableName, const std::string& codeKind,
                     const std::string& code, int32_t nameForm, ListUse use,
                     std::vector<std::string>& entries, std::string& failed, int32_t& rtn) {
    entries.clear();
    failed.clear();
    rtn = 0;
    const ProgramState& s = state();
    switch (codeSourceOf(tableName)) {
        case CodeSource::Code: {
            int32_t index = 0;
            if (!findCode(codeKind, code, index, rtn)) {
                failed = "vn_BNT_TxtCodeInfoChg";
                return false;
            }
            // The list starts at the row of the given code and ends where the kind changes, so
            // rows of one kind must lie together. If a kind fills rows 4 to 6 and the code is
            // found at row 5, the list holds rows 5 and 6.
            for (std::size_t i = static_cast<std::size_t>(index); i < rowsOf(s.CodeInfoTable);
                 ++i) {
                const CodeInfoRow& row = s.CodeInfoTable.rows[i];
                if (field(row, CodeInfoRec::CodeKind) != codeKind) break;
                entries.push_back(codeName(row, nameForm));
            }
            return true;
        }
        case CodeSource::Calendar:
            for (std::size_t i = 0; i < rowsOf(s.CalInfoTable); ++i) {
                const CalInfoRow& row = s.CalInfoTable.rows[i];
                entries.push_back(field(row, CalInfoRec::EraCode) + " " + eraName(row, nameForm));
            }
            return true;
        case CodeSource::Insurer: {
            // Insurers are not offered as combo cells; the refusal leaves `failed` empty and `rtn`
            // 0.
            if (use == ListUse::ComboCells) return false;
            std::string prefecture = code;
            vn_Replace(prefecture, " ", "", "1");
            for (std::size_t i = 0; i < rowsOf(s.HokenInfoTable); ++i) {
                const rec::HokenInfoRec& row = s.HokenInfoTable.rows[i];
                const std::string key = field(row.key);
                // An empty prefix lets every insurer through.
                if (!prefecture.empty() && !key.starts_with(prefecture)) continue;
                // The first two bytes of the key are dropped: "13001" is listed as "001" and the
                // name. A key of two bytes or fewer leaves the number empty but keeps the entry.
                entries.push_back((key.size() > 2 ? key.substr(2) : "") + " " + field(row.name));
            }
            return true;
        }
        case CodeSource::None:
            break;
    }
    return false;
}

// A tab follows each entry and a leading tab makes an empty first choice: A and B give "\tA\tB\t",
// or "A\tB\t" with noBlank.
std::string comboListText(const std::vector<std::string>& entries, bool noBlank) {
    std::string text = noBlank ? "" : "\t";
    for (const std::string& entry : entries) text += entry + "\t";
    return text;
}

// flag99 takes precedence over flag0; with neither set the entry is the one for 9.
std::string outOfRangeEntry(bool flag99, bool flag0) {
    if (flag99) return sjis(u8"99(範囲外)");
    return sjis(flag0 ? u8"0(範囲外)" : u8"9(範囲外)");
}

}  // namespace ostrand
