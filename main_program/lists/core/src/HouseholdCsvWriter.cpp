/*
 * Produces two CSV files from household forms: one row per form in the first, one row per person
 * in the second. The constructor gives CsvWriter both outputs with their headings, and formLines
 * fills lines[0] and lines[1] in that same order. The person count in D00 decides how many person
 * rows a form gets; an unusable count is reported in a message box and the form is refused.
 */
#include <optional>

#include "SurveyRecords.h"
#include "ostrand/CsvColumns.h"
#include "ostrand/CsvWriter.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"

namespace ostrand::csv {
namespace {

namespace hh = rec::household;

constexpr std::u8string_view kStep = u8"世帯票ＣＳＶファイル作成";

// The number of persons: digits with blanks around them, 0 to 13.
std::optional<int> personCount(std::string_view d00) {
    const std::string_view digits = blankTrimmed(d00);
    // A blank count is an error, unlike "00", which is a valid form with no person rows.
    if (digits.empty()) return std::nullopt;
    int n = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n > hh::kPersons) return std::nullopt;
    return n;
}

}  // namespace

HouseholdCsvWriter::HouseholdCsvWriter(CsvRunSetup setup, FolderOpener opener)
    : CsvWriter(std::move(setup), std::move(opener),
                {"frmOutCsvCiSe.OutCsvSE", kStep, rec::formKind(2)->lineSize},
                {{u8"世帯票ＣＳＶファイル作成（世帯）", u8"_世帯票ﾃﾞｰﾀ.csv",
                  headingLine(householdColumns())},
                 {u8"世帯票ＣＳＶファイル作成（世帯員）", u8"_世帯票ﾃﾞｰﾀ(世帯員).csv",
                  headingLine(personColumns())}}) {}

bool HouseholdCsvWriter::formLines(std::string_view recordLine, std::vector<std::string>& lines) {
    const std::string_view d00 = rec::fieldAt(recordLine, rec::inLine(hh::kD00));
    const std::optional<int> persons = personCount(d00);
    if (!persons) {
        // The box call takes no arguments, so the message id and its parameters have to be in the
        // program state first.
        ProgramState& s = state();
        s.MsgId = "B0080";
        s.MsgParamX = sjis(kStep);
        s.MsgParamY = "D00 = " + std::string(d00);
        s.MsgParamZ =
            sjis(u8"保険者番号 = ") +
            std::string(blankTrimmed(rec::fieldAt(recordLine, rec::inLine(hh::kA02)))) +
            sjis(u8" / ナンバリング番号 = ") +
            std::string(blankTrimmed(rec::fieldAt(recordLine, rec::header::kNumberingNo)));
        tz_DispMsgBox();
        return false;
    }
    lines[0] = rowLine(householdColumns(), recordLine) + "\r\n";
    lines[1].reserve(static_cast<std::size_t>(*persons) * 80);
    // The person index starts at 0: a count of "02" adds rows for p = 0 and p = 1 from the same
    // record line.
    for (int p = 0; p < *persons; ++p) lines[1] += rowLine(personColumns(), recordLine, p) + "\r\n";
    return true;
}

}  // namespace ostrand::csv
