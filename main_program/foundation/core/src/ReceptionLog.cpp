/*
 * Builds the log of one data reception and writes it to the file named by CurrentReadLog in the
 * LOG folder. The three entry points differ only in the form kind they pass on. Each call composes
 * the whole text first, from the clock, the survey settings and the caller's counts, and then
 * hands it line by line to an atomic writer. Failures leave as RuntimeError, so the callers get no
 * status to check.
 */
#include "ostrand/ReceptionLog.h"

#include <cstdio>

#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"
#include "ostrand/TextUtil.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "platform/Paths.h"

namespace ostrand {
namespace {

constexpr const char8_t* kWeekdays[] = {u8"日", u8"月", u8"火", u8"水", u8"木", u8"金", u8"土"};

std::string two(int n) {
    // Pads to two digits, so 7 becomes "07" and 12 stays "12".
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

// "yyyy年 mm月dd日" and the weekday between `open` and ")".
std::string dateText(const std::tm& t, std::u8string_view open) {
    // tm_year counts from 1900 and tm_mon from 0: 124 and 0 print as 2024 and 01. The caller picks
    // the opening bracket because the two log layouts differ in it, while the closing one is the
    // same.
    return std::to_string(t.tm_year + 1900) + sjis(u8"年 ") + two(t.tm_mon + 1) + sjis(u8"月") +
           two(t.tm_mday) + sjis(u8"日") + sjis(open) + sjis(kWeekdays[t.tm_wday % 7]) + ")";
}

// The era name of the survey: the calendar row at position VAL_NENGO - 1.
std::string surveyEraName() {
    const ProgramState& s = state();
    const std::string nengo = trimBlanks(s.Settings["VAL_NENGO"]);
    // Text that is no number ends here as a type mismatch, before valInt can turn it into a row.
    if (!parseLenientNumber(nengo)) throw RuntimeError(rterr::TypeMismatch);
    // The setting counts from 1: "1" gives row 0, while "0" gives -1 and is refused below.
    const int32_t row = valInt(nengo) - 1;
    // The row must lie within both the table's own count and the rows really held, because the
    // indexing below does no check of its own.
    if (row < 0 || row >= s.CalInfoTable.count ||
        row >= static_cast<int32_t>(s.CalInfoTable.rows.size()))
        throw RuntimeError(rterr::SubscriptOutOfRange);
    const CalInfoRow& r = s.CalInfoTable.rows[static_cast<std::size_t>(row)];
    // The name sits in a fixed-width slot of the record: it ends at the first NUL or, without one,
    // at the full width, and loses its blanks after that.
    return trimBlanks(beforeNul(r.data() + CalInfoRec::EraName.offset,
                                static_cast<std::size_t>(CalInfoRec::EraName.width)));
}

void writeLog(FormKind kind, const std::string& inputPath, int32_t records, int32_t errors,
              int32_t warnings) {
    // The text is complete before any file is touched, so a bad era setting or a failed clock
    // throws while the log on disk is still as it was.
    const std::vector<std::string> lines =
        receptionLogLines(kind, inputPath, records, errors, warnings);
    const ProgramState& s = state();
    const std::optional<std::string> native =
        platform::nativePath(platform::joinPath(s.Settings["LOG"], "\\" + s.CurrentReadLog));
    // A log path with no native form is reported as a bad file name, not as an I/O error.
    if (!native) throw RuntimeError(rterr::BadFileNameOrNumber);
    platform::removeLeftoverTemporaries(*native);  // of a run killed while it wrote the log
    platform::AtomicFileWriter writer(platform::resolveForWrite(*native));
    // The first failure turns ok false, which skips the remaining lines and the commit; a partly
    // written text is therefore never committed.
    bool ok = writer.open();
    for (const std::string& line : lines) ok = ok && writer.writeLineCrLf(line);
    if (!ok || !writer.commit()) throw RuntimeError(rterr::DeviceIo);
}

}  // namespace

std::vector<std::string> receptionLogLines(FormKind kind, const std::string& inputPath,
                                           int32_t records, int32_t errors, int32_t warnings) {
    // The clock is read once, so the date and both ends of the printed time span come from the
    // same moment: start and end are equal.
    const std::optional<std::tm> now = platform::localNow();
    if (!now) throw RuntimeError(rterr::Internal);
    // Era name and year are joined with nothing between them; the title lines add the word for the
    // year's edition.
    const std::string era = surveyEraName() + state().Settings["VAL_NENDO"];
    const std::string rule = "   ================================================ ";
    std::vector<std::string> lines = {rule, sjis(u8"      ケルナ報告システム "), rule};
    const std::string time = two(now->tm_hour);
    const std::string minute = two(now->tm_min);
    const std::string second = two(now->tm_sec);
    // The member log has its own layout: full-width opening bracket, times with colons, spacer
    // lines and counts followed by a unit. The other two kinds share the layout below and differ
    // only in their title.
    if (kind == FormKind::Member) {
        const std::string date = dateText(*now, u8"（");
        const std::string at = date + " " + time + ":" + minute + ":" + second;
        // A spacer line holds one blank rather than being empty.
        const std::string gap = " ";
        lines.insert(lines.end(), {gap,
                                   sjis(u8"   ◆◇◆ データ受付 「組合員票」処理 ログファイル ◆◇◆") +
                                       "  (" + era + sjis(u8"年度版)"),
                                   gap, sjis(u8"    ■ 実行日　： ") + date,
                                   sjis(u8"    ■ 実行時間： ") + at + sjis(u8" ～ ") + at, gap,
                                   sjis(u8"    ■ 入力ファイル名： ") + inputPath, gap,
                                   sjis(u8"    ■ 組合員票データ入力件数           ") +
                                       std::to_string(records) + sjis(u8" 件"),
                                   sjis(u8"      ◇  エラー件数                    ") +
                                       std::to_string(errors) + sjis(u8" 件"),
                                   sjis(u8"      ◇  ワーニング                    ") +
                                       std::to_string(warnings) + sjis(u8" 件"),
                                   gap});
    } else {
        const std::string date = dateText(*now, u8" (");
        const std::string at =
            date + " " + time + sjis(u8"時") + minute + sjis(u8"分") + second + sjis(u8"秒");
        lines.insert(lines.end(),
                     {sjis(kind == FormKind::Insurer
                               ? u8"   ◆◇◆ データ受付 「保険者票」処理 ログファイル ◆◇◆"
                               : u8"   ◆◇◆ データ受付 「世帯票」処理 ログファイル ◆◇◆") +
                          "  (" + era + sjis(u8"年度)"),
                      sjis(u8"    ■ 実行日　： ") + date,
                      sjis(u8"    ■ 実行時間： ") + at + sjis(u8" ～ ") + at,
                      sjis(u8"    ■ 入力ファイル名： ") + inputPath,
                      sjis(u8"    ■ データ入力件数   ") + std::to_string(records),
                      sjis(u8"      ◇  エラー件数   ") + std::to_string(errors),
                      sjis(u8"      ◇  ワーニング件数   ") + std::to_string(warnings)});
    }
    lines.push_back(sjis(u8"                             －－－  End －－－  "));
    return lines;
}

void tz_PutLogHeader_HS(const std::string& inputPath, int32_t records, int32_t errors,
                        int32_t warnings) {
    writeLog(FormKind::Insurer, inputPath, records, errors, warnings);
}

void tz_PutLogHeader_SE(const std::string& inputPath, int32_t records, int32_t errors,
                        int32_t warnings) {
    writeLog(FormKind::Household, inputPath, records, errors, warnings);
}

void tz_PutLogHeader_KI(const std::string& inputPath, int32_t records, int32_t errors,
                        int32_t warnings) {
    writeLog(FormKind::Member, inputPath, records, errors, warnings);
}

}  // namespace ostrand
