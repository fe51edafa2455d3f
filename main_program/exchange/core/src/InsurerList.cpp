/*
 * Turns the management table into display rows and keeps the sort order that heading clicks
 * change. The build looks up the two category names once, makes one row per record by joining it
 * to the insurer information through its index, and adds up the counts, the insurers without forms
 * and the flags as it goes. Sorting works on the finished rows: it compares cell texts, so the
 * text put into a cell also decides its place. The table position stored in each row breaks ties
 * and brings back table order.
 */
#include "ostrand/InsurerList.h"

#include <algorithm>

#include "ostrand/CodeLists.h"
#include "ostrand/Sjis.h"

namespace ostrand::hoklist {
namespace {

constexpr std::string_view kCategoryKind = "hokensya_syu";
constexpr std::string_view kGroupKind = "hihokensya_kibo";
constexpr int32_t kShortName = 1;

// An empty text is refused too, so a blank key gets no category.
bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The array's size comes from the parameter type, so a slot filled to its last byte, with no NUL,
// is still read within its bounds.
template <std::size_t N>
std::string slotText(const char (&slot)[N]) {
    return trimBlanks(beforeNul(slot, N));
}

// A group as its short name, or as the number when the name is unknown.
std::string groupName(int32_t group, const CodeNameLookup& names) {
    const std::string code = std::to_string(group);
    return names(kGroupKind, code, kShortName).value_or(code);
}

// Sets the text colour outright, so it must run after the counts are put: a red error count in a
// marked column turns blue.
void mark(Row& row, std::initializer_list<int> columns) {
    for (const int c : columns) {
        row.cells[c].fore = kBlue;
        row.cells[c].marked = true;
    }
}

void putCount(Row& row, int column, int32_t value, bool redWhenAny) {
    row.cells[column].text = std::to_string(value);
    if (redWhenAny && value > 0) row.cells[column].fore = kRed;
}

Row rowOf(const rec::KnrTblRec& r, int32_t seq, const HokenInfoTableT& info,
          const std::string& category1, const std::string& category2, const CodeNameLookup& names) {
    Row row;
    row.seq = seq;
    // The mark texts also serve as sort keys: empty (nothing received) comes before a blank
    // (received), and that before "!" (flagged).
    row.submitted = r.total.records != 0;
    if (row.submitted)
        row.cells[ColMark].text = " ";
    else
        row.markBack = kRed;
    const std::string key = keyOf(r);
    row.cells[ColNumber].text = insurerNumberOf(r);
    row.cells[ColName].text = nameOf(r);
    // An index past the loaded insurer information counts as missing.
    const bool known = r.infoIndex >= 0 && r.infoIndex < info.count;
    if (known) {
        const int32_t g = info.rows[static_cast<std::size_t>(r.infoIndex)].group;
        if (g != 0) row.cells[ColGroup].text = groupName(g, names);
    }
    row.cells[ColCategory].text = categoryOf(key, known, category1, category2);

    // Kept even where the cells below stay empty, since the totals add these numbers and not the
    // texts. The order must follow the count columns, as the sums go by position.
    row.counts = {r.insurerForm.records,     r.insurerForm.notNormal, r.householdForm.records,
                  r.householdForm.notNormal, r.memberForm.records,    r.memberForm.notNormal};
    // The insurer counts appear as soon as a form of any kind came in, so an insurer with
    // household forms only shows "0" here, while the other two kinds stay empty without records of
    // their own.
    if (r.total.records > 0) {
        putCount(row, ColInsurerForms, r.insurerForm.records, false);
        putCount(row, ColInsurerErrors, r.insurerForm.notNormal, true);
    }
    if (r.householdForm.records > 0) {
        putCount(row, ColHouseholdForms, r.householdForm.records, false);
        putCount(row, ColHouseholdErrors, r.householdForm.notNormal, true);
    }
    if (r.memberForm.records > 0) {
        putCount(row, ColMemberForms, r.memberForm.records, false);
        putCount(row, ColMemberErrors, r.memberForm.notNormal, true);
    }
    if (r.householdGroup != 0)
        row.cells[ColHouseholdGroup].text = groupName(r.householdGroup, names);
    if (r.memberGroup != 0) row.cells[ColMemberGroup].text = groupName(r.memberGroup, names);
    row.cells[ColSeq].text = std::to_string(seq);

    const bool household = r.householdGroupMismatch == 1 || r.householdNumberingFlag == 1;
    const bool member = r.memberGroupMismatch == 1 || r.memberNumberingFlag == 1;
    row.flagged = r.insurerNumberingFlag == 1 || household || member;
    // Overrides the mark set above: a flagged insurer without forms shows "!" on blue, no longer
    // the red back.
    if (row.flagged) {
        row.cells[ColMark].text = "!";
        row.markBack = kBlue;
        mark(row, {ColMark, ColNumber, ColName, ColCategory});
        // Blue on the blue mark would hide it: the mark itself stands out white.
        row.cells[ColMark].fore = kWhite;
    }
    if (r.insurerNumberingFlag == 1) mark(row, {ColInsurerForms, ColInsurerErrors});
    if (household) mark(row, {ColGroup, ColHouseholdForms, ColHouseholdErrors, ColHouseholdGroup});
    if (member) mark(row, {ColGroup, ColMemberForms, ColMemberErrors, ColMemberGroup});
    return row;
}

// Positions compare as numbers, because as text "10" would come before "9". Every other column
// compares byte by byte.
int compareColumn(const Row& a, const Row& b, int column) {
    if (column == ColSeq) return a.seq < b.seq ? -1 : a.seq > b.seq ? 1 : 0;
    return a.cells[column].text.compare(b.cells[column].text);
}

}  // namespace

CodeNameLookup programCodeNames() {
    return [](std::string_view codeKind, const std::string& code,
              int32_t nameForm) -> std::optional<std::string> {
        std::string name, failed;
        int32_t rtn = 0;
        if (!tz_GetCodeName(kCodeTableName, std::string(codeKind), code, nameForm, name, failed,
                            rtn))
            return std::nullopt;
        return name;
    };
}

std::string keyOf(const rec::KnrTblRec& record) { return slotText(record.key); }
std::string nameOf(const rec::KnrTblRec& record) { return slotText(record.name); }
std::string nameOf(const rec::HokenInfoRec& row) { return slotText(row.name); }

std::string insurerNumberOf(const rec::KnrTblRec& record) {
    const std::string key = keyOf(record);
    // The length test also keeps substr from throwing on a key shorter than two characters.
    return key.size() > 2 ? key.substr(2) : std::string();
}

std::string categoryOf(std::string_view key, bool inInsurerInformation,
                       const std::string& category1, const std::string& category2) {
    if (!allDigits(key)) return {};
    if (!inInsurerInformation) return sjis(u8"* ＊＊＊");
    const std::string_view number = key.size() > 2 ? key.substr(2) : std::string_view();
    // All digits: its value is the number itself, leading zeros aside.
    int64_t n = 0;
    // The cap at 1000 prevents overflow on long keys and cannot bring a number back into the
    // range, as a capped value stays at 1000. Key "130345" gives "0345", so 345 and category 2; a
    // key of one or two digits leaves 0 and gets category 1.
    for (const char c : number) n = std::min<int64_t>(n * 10 + (c - '0'), 1000);
    return n >= 300 && n <= 399 ? category2 : category1;
}

std::string InsurerList::totalsText() const {
    const int32_t n = static_cast<int32_t>(rows.size());
    return sjis(u8"全保険者 ： ") + std::to_string(n) + sjis(u8" （ 提出済 ： ") +
           std::to_string(n - notSubmitted) + sjis(u8" / 未提出 ： ") +
           std::to_string(notSubmitted) + sjis(u8" ）");
}

InsurerList buildInsurerList(const KnrTableT& knr, const HokenInfoTableT& info,
                             const CodeNameLookup& names) {
    const std::string category1 = names(kCategoryKind, "1", kShortName).value_or("");
    const std::string category2 = names(kCategoryKind, "2", kShortName).value_or("");
    InsurerList list;
    // The count is held to the rows that exist. A negative count gives an empty list; the max
    // below keeps it from becoming a huge size in reserve.
    const int32_t count = std::min<int32_t>(knr.count, static_cast<int32_t>(knr.rows.size()));
    list.rows.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int32_t p = 0; p < count; ++p) {
        Row row =
            rowOf(knr.rows[static_cast<std::size_t>(p)], p, info, category1, category2, names);
        for (std::size_t i = 0; i < row.counts.size(); ++i) list.sums[i] += row.counts[i];
        if (!row.submitted) ++list.notSubmitted;
        list.anyFlagged |= row.flagged;
        list.rows.push_back(std::move(row));
    }
    return list;
}

RowOrder::RowOrder() : keys_{{ColNumber, false}, {ColSeq, false}} {}

bool RowOrder::headingClicked(int column) {
    if (column == ColMark) {
        keys_ = {{ColMark, false}, {ColNumber, false}, {ColSeq, false}};
        return true;
    }
    if (column < ColNumber || column > ColGroup) return false;
    // The number column leads from the start, so its first click already turns it descending.
    // After a click on the mark column it no longer leads and starts ascending again.
    const bool switches = keys_.front().column == column;
    // Only the clicked column switches; rows with equal texts stay in ascending table order either
    // way.
    keys_ = {{column, switches && !keys_.front().descending}, {ColSeq, false}};
    return true;
}

void RowOrder::apply(std::vector<Row>& rows) const {
    std::stable_sort(rows.begin(), rows.end(), [this](const Row& a, const Row& b) {
        for (const Key& k : keys_) {
            const int c = compareColumn(a, b, k.column);
            if (c != 0) return k.descending ? c > 0 : c < 0;
        }
        // Rows equal in all keys must compare as not less, or the sort's ordering requirement
        // would be broken.
        return false;
    });
}

}  // namespace ostrand::hoklist
