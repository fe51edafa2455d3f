// The printouts through the dispatcher on the demo's layouts, from
// list files built of the demo's samples with chosen fields changed: each
// run's page dump against its golden file, its result and its PDF, and
// the registered object paths against the layout tables.
#include <QApplication>
#include <QProcess>
#include <QWidget>
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "FillTable.h"
#include "PrintoutObjects.h"
#include "StateFixture.h"
#include "SurveyYears.h"
#include "ostrand/PrintKinds.h"
#include "printing/PrintDispatcher.h"
#include "printing/PrintFill.h"
#include "printing/PrintRun.h"
#include "printouts/Printouts.h"
#include "report_control/PrintSeams.h"
#include "report_control/ReportControl.h"
#include "ui/PrintSeam.h"

namespace ostrand::test {
namespace {

namespace fs = std::filesystem;
using rec::Field;
using rec::inLine;
using report_control::seam::DialogAnswer;

// Year, month, day and then the time to the second. The day, weekday and times that listContentLog
// expects are derived from it, so the two have to be changed together.
constexpr char kFixedTime[] = "20260420093015";  // a Monday

// Each kind with the settings key of its layout; the key is also the stem of the layout file's
// name. SetUp, TearDown and the object test go through this table, so a kind left out here would
// be neither installed, removed nor compared.
const std::pair<PrintKind, const char*> kLayouts[] = {
    {PrintKind::InsurerForm, "WR_CYOSAHYO_HS_HF"},
    {PrintKind::HouseholdForm, "WR_CYOSAHYO_SE_HF"},
    {PrintKind::MemberForm, "WR_CYOSAHYO_KI_HF"},
    {PrintKind::PrefectureSheet, "WR_TENPU_KEN_HF"},
    {PrintKind::HouseholdSheet, "WR_TENPU_SE_HF"},
    {PrintKind::MemberSheet, "WR_TENPU_KI_HF"},
    {PrintKind::HouseholdList, "WR_ENTRY_ALL_SE_HF"},
    {PrintKind::MemberList, "WR_ENTRY_ALL_KI_HF"}};

// Reads in binary, so the bytes of the names stay as they are, and drops the carriage return that
// getline leaves at a line's end. A file that cannot be opened gives no lines, and the callers'
// at() then throws.
std::vector<std::string> sampleLines(const std::string& file) {
    std::ifstream in(fs::path(DEMO_SAMPLES_DIR) / file, std::ios::binary);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

// Puts a value, right-aligned and blank-filled, into a field of a line.
void put(std::string& line, Field field, std::string_view value) {
    // In a field four wide "07" becomes two blanks and "07", and an empty value blanks the field.
    // A longer value loses its end. The line keeps its length, so the fields after this one stay
    // in place.
    std::string text(field.width - std::min<std::size_t>(field.width, value.size()), ' ');
    text += value.substr(0, field.width);
    line.replace(field.offset, field.width, text);
}
// A name, left-aligned and blank-filled.
void putName(std::string& line, Field field, std::string_view cp932) {
    // The cut counts bytes, not characters, so a name that is too long can end in the first half
    // of a two-byte character.
    std::string text(cp932.substr(0, field.width));
    text.resize(field.width, ' ');
    line.replace(field.offset, field.width, text);
}

// Ends the last line too, so an empty vector gives an empty file and not one empty line.
std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

// The household line: sample 1 with names (the insurer's cut inside its
// last character), marks, amounts and persons changed.
std::string householdLine() {
    namespace hh = rec::household;
    // The 50 blanks lengthen the sample to the list's line before the names go in. The length
    // counts: FailingAndEmptyRunsPrintNothing expects 5 for a line one byte short.
    std::string line = sampleLines("municipality/se_clean.txt").at(0) + std::string(50, ' ');
    putName(line, rec::list::kHousehold.prefectureName, testsupport::sj(u8"東京都"));
    const std::string insurer = testsupport::sj(u8"新宿区国民健康保険組合連合会あいうえおかきくけ");
    // The characters take two bytes each, so 29 bytes are fourteen whole characters and the first
    // half of the fifteenth, followed by blanks.
    putName(line, rec::list::kHousehold.insurerName, insurer.substr(0, 29) + "  ");
    // These three try the mark sets: A06 has marks 1 and 2, so 2 shows; A07 has the same two, so 3
    // shows none; A20 has 1 to 3, so 3 shows its last.
    put(line, inLine(hh::kA06), "2");
    put(line, inLine(hh::kA07), "3");
    put(line, inLine(hh::kA20), "3");
    put(line, rec::list::printHeader::kA22, "07");
    put(line, rec::list::printHeader::kA23, "99999999999");
    put(line, inLine(hh::kA13), "-12345");
    // A blank amount next to a negative one, so the dump tells an empty field from a number.
    put(line, inLine(hh::kA14), "");
    // The first row gets a negative amount and the last a twelve-digit one, to try how long
    // numbers are shown.
    put(line, inLine(hh::kPremiumRows[0].item(1)), "-1234567890");
    put(line, inLine(hh::kPremiumRows[8].item(9)), "999999999999");
    const auto person = [&](int p, Field f, std::string_view v) {
        put(line, inLine(hh::personField(p, f)), v);
    };
    // Clears the persons' fields first, so that what the page shows of them comes from the values
    // set below and not from the sample.
    for (int p = 0; p < hh::kPersons; ++p) {
        for (Field f : {hh::kD01, hh::kD02, hh::kD03, hh::kD04, hh::kD05, hh::kD06, hh::kD07,
                        hh::kD08, hh::kD12, hh::kD13, hh::kD15, hh::kD16, hh::kD17})
            person(p, f, "");
    }
    // The head: relationship mark 4 and D03 "0" of his own set, era 1.
    person(0, hh::kD02, "4");
    person(0, hh::kD03, "0");
    person(0, hh::kD04, "1");
    // The first digit is the era; era 1 has a mark in the head's set and none in the other
    // persons'.
    person(0, hh::kD05, "14003");
    person(0, hh::kD08, "999");
    person(0, hh::kD12, "-500");
    person(0, hh::kD17, "9999999999");
    // Person 1: a "4" and a "0" that his sets lack, era 2: no marks.
    person(1, hh::kD02, "4");
    person(1, hh::kD03, "0");
    person(1, hh::kD05, "26312");
    person(1, hh::kD08, "751");
    person(1, hh::kD17, "9999999999");
    // Person 12, beyond the household's size.
    person(12, hh::kD02, "3");
    // Relationship 3, mark 4, D04 mark 2 and era 5 all lie in the sets of a person other than the
    // head, so this person's marks can show.
    person(12, hh::kD03, "4");
    person(12, hh::kD04, "2");
    person(12, hh::kD05, "50105");
    person(12, hh::kD16, "1.5");
    return line;
}

std::string insurerLine() {
    namespace in = rec::insurer;
    std::string line = sampleLines("municipality/hs_clean.txt").at(0) + std::string(50, ' ');
    putName(line, rec::list::kInsurer.prefectureName, testsupport::sj(u8"北海道"));
    putName(line, rec::list::kInsurer.insurerName, testsupport::sj(u8"札幌市"));
    // "01" and "001" have to print with their zeros, since the insurer's numbers are shown as
    // stored.
    put(line, inLine(in::kH01), "01");
    put(line, inLine(in::kH02), "001");
    // Four counts for four cases of number formatting: one that needs a separator, a negative one,
    // a zero and a blank.
    put(line, inLine(in::kCount(1)), "12345");
    put(line, inLine(in::kCount(2)), "-25");
    put(line, inLine(in::kCount(3)), "0");
    put(line, inLine(in::kCount(4)), "");
    put(line, inLine(in::kH04), "1234567890");
    return line;
}

std::string memberLine() {
    namespace mb = rec::member;
    // The association's sample is used at its own length; unlike the household and insurer lines
    // it gets no blanks added.
    std::string line = sampleLines("association/ki_clean.txt").at(0);
    put(line, inLine(mb::kK11), "1234567");
    // 0 is the one relationship that has a mark in the member's own frame.
    put(line, inLine(mb::kK51Member), "0");
    put(line, inLine(mb::kK52Member), "2");
    put(line, inLine(mb::kK53Member), "45507");
    put(line, inLine(mb::kK54), "1");
    // The count says two persons, yet entry 12 is filled below: the form prints every entry
    // whatever the count says, and this line tries that.
    put(line, inLine(mb::kPersonCount), "2");
    for (int k = 1; k <= mb::kEntries; ++k) {
        put(line, inLine(mb::entryRelationship(k)), "");
        put(line, inLine(mb::entrySex(k)), "");
        put(line, inLine(mb::entryBirth(k)), "");
    }
    // Entry 1 has no sex, and its era 2 is outside the entries' set of 3 to 5, so its relationship
    // is the one mark that shows.
    put(line, inLine(mb::entryRelationship(1)), "1");
    put(line, inLine(mb::entryBirth(1)), "20304");
    put(line, inLine(mb::entryRelationship(2)), "2");
    put(line, inLine(mb::entrySex(2)), "1");
    put(line, inLine(mb::entryBirth(2)), "50811");
    // The last entry holds a relationship and nothing else, which tries a frame with an empty
    // birth date.
    put(line, inLine(mb::entryRelationship(12)), "4");
    return line;
}

// `count` registered-form lines of form kind 2 or 3, the statuses cycling
// through "0", "1", "2" and a blank.
std::string entryList(int formKind, int count) {
    // The layout is looked up by form kind and the result is used at once, so the kind has to be
    // one that has a layout: 2 or 3.
    const rec::list::EntryAllLayout& layout = *rec::list::entryAllLayout(formKind);
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) {
        std::string line(layout.lineSize, ' ');
        std::string number = std::to_string(i);
        // The running number fills ten places with zeros: 7 becomes 0000000007.
        put(line, layout.numberingNo, std::string(10 - number.size(), '0') + number);
        put(line, layout.extractionNo,
            std::string(layout.extractionNo.width - number.size(), '0') + number);
        // i % 4 picks the status: 1 gives "0", 2 gives "1", 3 gives "2". For 0 the substr drops
        // the one character, and put then blanks the field.
        put(line, layout.checkStatus, std::string(1, " 012"[i % 4]).substr(i % 4 == 0 ? 1 : 0));
        put(line, layout.updated, "20260420093015");
        put(line, layout.prefectureNo, "13");
        putName(line, layout.prefectureName, testsupport::sj(u8"東京都"));
        put(line, layout.insurerNo, "104");
        putName(line, layout.insurerName, testsupport::sj(u8"新宿区"));
        lines.push_back(line);
    }
    return crlf(lines);
}

// A prefecture of a four-character name: its number, blank and name pass
// the 10 bytes of the sheets' field, which holds them cut after "神奈川".
const char8_t* const kLongPrefectureName = u8"神奈川県";
// Two digits, a blank and three two-byte characters make 9 bytes; the fourth character would need
// 11, so the tenth byte stays blank.
std::string longPrefectureField() { return testsupport::sj(u8"14 神奈川"); }

// An insurer's sheet line: group, the two counts, prefecture, insurer.
std::string insurerSheetLine(std::string_view group, std::string_view current,
                             std::string_view surveyed, const std::string& prefecture,
                             std::string_view insurerNo, const std::string& insurerName) {
    const rec::list::TenpuLayout& layout = rec::list::kTenpu;
    // Starts as blanks of the exact line size, because the run takes a line one byte shorter or
    // longer as wrong content. The two counts are set to the right of their fields, the other
    // values to the left.
    std::string line(layout.lineSize, ' ');
    putName(line, layout.group, group);
    put(line, layout.currentCount, current);
    put(line, layout.surveyedCount, surveyed);
    putName(line, layout.prefecture, prefecture);
    putName(line, layout.insurerNo, insurerNo);
    putName(line, layout.insurerName, insurerName);
    return line;
}

// The prefecture's sheet line of its 36 count fields and the prefecture.
std::string prefectureSheetLine(const std::vector<std::string>& counts,
                                const std::string& prefecture) {
    std::string line(rec::list::kTenpuKen.lineSize, ' ');
    // Takes as many counts as it is given, so a caller must not pass more than the line has count
    // fields.
    for (std::size_t i = 0; i < counts.size(); ++i)
        put(line, rec::list::kTenpuKen.count(i), counts[i]);
    putName(line, rec::list::kTenpuKen.prefecture, prefecture);
    return line;
}

// Counts that tell every field apart: field i holds i + 1 but for the
// household groups' insurers (1 to 5, total 15), a count with a leading
// zero, the largest counts of the member groups (a nine-digit total), and
// a field that holds no number (shown unchanged, counted as 0).
std::vector<std::string> prefectureCounts() {
    std::vector<std::string> counts;
    for (std::size_t i = 0; i < rec::list::kTenpuKen.countCount; ++i) {
        const std::string n = std::to_string(i + 1);
        // Eight digits with leading zeros: field 9 holds 00000010. Since each field has its own
        // value, a step that reads the wrong field changes the golden dump.
        counts.push_back(std::string(8 - n.size(), '0') + n);
    }
    for (std::size_t group = 0; group < 5; ++group) {
        // The counts of groups A to E start at index 6 and take three columns each. This sets the
        // first household column, at 6, 9, 12, 15 and 18, to 1 to 5.
        counts[6 + group * 3] = "0000000" + std::to_string(group + 1);
        // The member survey starts 15 fields later; + 1 is its second column. Five times
        // 99,999,999 makes 499,999,995.
        counts[6 + 15 + group * 3 + 1] = "99999999";
    }
    counts[0] = "01234567";
    // The third household column of group A. It adds 0 to the total, which leaves 12 + 15 + 18 +
    // 21 = 66 from the other four groups.
    counts[6 + 2] = "0000000X";
    return counts;
}

// Sets up a program installation with a fixed clock, the eight layouts and a page dump, so that a
// test can print a list and compare bytes. Tests change settings or layout files freely, because
// SetUp makes a new installation each time.
class PrintoutsTest : public StateTest {
  protected:
    void SetUp() override {
        ::setenv("TZSYS_FIXED_TIME", kFixedTime, 1);
        install_ = std::make_unique<testsupport::ProgramInstall>();
        // The messages for start, end and failure are added to the table, and the table is written
        // before the restart. failureRow builds its text on the third of them.
        std::vector<std::string> messages = testsupport::ProgramInstall::sysMsgLines();
        for (const char8_t* line :
             {u8"B0050,04,XXXXを開始します。,XXXX 開始 YYYY ZZZZ",
              u8"B0060,04,XXXXを終了しました。,XXXX 終了 YYYY ZZZZ",
              u8"B0080,02,XXXXに失敗しました。（YYYY ZZZZ）,XXXX 異常終了 YYYY ZZZZ"})
            messages.push_back(testsupport::sj(line));
        testsupport::writeFile(install().table("SysMsg.txt"), testsupport::crlf(messages));
        ASSERT_EQ(restart(), StartupOutcome::Ready) << lastBoxText();
        // Each layout gets its own copy in the installation, so that a test can damage or replace
        // it, and the setting under its key points to that copy.
        for (const auto& [kind, key] : kLayouts) {
            fs::copy_file(fs::path(TZ_LAYOUT_DIR_PATH) / (std::string(key) + ".wr3"),
                          install().folder("WR") / (std::string(key) + ".wr3"),
                          fs::copy_options::overwrite_existing);
            state().Settings.set(key, std::string(key) + ".wr3");
        }
        // Year 8 of the era and the western year 2026 belong together; previousSurveyYear takes
        // the number from the first and the era from the second.
        state().Settings.set("VAL_NENDO", "08");
        state().Settings.set("VAL_YEAR", "2026");
        state().ShownEraName = testsupport::sj(u8"令和");
        state().Settings.set("VAL_TODOUFUKEN_NO", "13");
        state().Settings.set("VAL_TODOUFUKEN_NAME", testsupport::sj(u8"東京都"));
        report_control::seam::setScripted(true);
        registerPrinting();
        registerPrintouts();
        ::setenv("TZSYS_PRINT_DUMP", dump().c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("TZSYS_PRINT_DUMP");
        ::unsetenv("TZSYS_FIXED_TIME");
        // The registrations are not part of the fixture object, so they have to be taken back by
        // hand.
        for (const auto& [kind, key] : kLayouts) unregisterPrintFill(kind);
        setPrintReportHandler({});
        // Windows left by a run would outlive the test; window_ is spared because the fixture
        // itself destroys it.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &window_ && !w->parentWidget()) delete w;
    }

    fs::path dump() { return install().folder("OUT_DATA") / "dump.txt"; }
    fs::path pdf() { return install().folder("OUT_DATA") / "out.pdf"; }

    // Runs a kind on a list; the run's result, the dump left when pages
    // were printed.
    int32_t print(PrintKind kind, const std::string& list) {
        // Prints one list file with the settings as they stand. The PDF and dump of an earlier
        // call are removed first, so a file found afterwards is this run's.
        testsupport::writeFile(printListPath(kind), list);
        fs::remove(pdf());
        fs::remove(dump());
        report_control::seam::scriptDialog({{DialogAnswer::Target::Pdf, pdf().string(), {}}});
        // The return value is not used, because tests of failing runs call this too; they compare
        // the result code instead.
        tz_PrintReport(kind, &window_);
        return printRunState().ResultCode;
    }

    // Reads the setting on each call, so after a test has changed it this names the new file.
    fs::path layoutFile(const char* key) { return install().folder("WR") / state().Settings[key]; }

    // The print log the last run wrote, and its lines.
    std::string printLog() {
        return testsupport::readFile(install().folder("LOG") / state().Settings["LIST_PRINT_LOG"]);
    }
    std::vector<std::string> printLogLines() {
        std::vector<std::string> out;
        std::istringstream in(printLog());
        for (std::string line; std::getline(in, line);) {
            // The log's lines end in CR and LF; without this a comparison with a plain text would
            // fail on the CR.
            if (line.ends_with('\r')) line.pop_back();
            out.push_back(line);
        }
        return out;
    }

    // "status id text" of the system log's last line.
    std::string lastSysLogLine() {
        const std::vector<std::string> lines = install().sysLogLines();
        // An empty log gives an empty text, so the comparison fails instead of reading a line that
        // is not there.
        if (lines.empty()) return "";
        return logStatus(lines.back()) + " " + logId(lines.back()) + " " + logText(lines.back());
    }

    // The system log row of a kind's run that failed with `result`.
    static std::string failureRow(PrintKind kind, int32_t result) {
        // The text takes the log name and the procedure from the kind's own table and ends in the
        // return code, so a result of 5 and one of -2 give different rows.
        const PrintKindInfo& info = printKindInfo(kind);
        return "Unsuccessful B0080 " + testsupport::sj(std::u8string(info.logName)) +
               testsupport::sj(u8"出力処理 異常終了 ") + std::string(info.procedure) +
               testsupport::sj(u8" ﾘﾀｰﾝｺｰﾄﾞ:") + std::to_string(result);
    }

    QWidget window_;
};

// The case names in PagesMatchTheirGoldenDumps are these files' names, so renaming a case means
// renaming its file.
std::string golden(const std::string& name) {
    return (fs::path(PRINTOUTS_GOLDEN_DIR) / (name + ".txt")).string();
}

// Writes `layout` less the objects of `paths` ("NAME", "FRAME/CHILD") to `file`.
void saveLayoutWithout(const fs::path& layout, const std::vector<std::string>& paths,
                       const fs::path& file) {
    report_control::ReportControl control;
    auto report = control.loadReport(layout.string());
    report_control::ReportLayer layer = report->layer(1);
    for (const std::string& path : paths) {
        // The first name is looked up in the layer and each further one within the object found
        // before: for K_F00/K54_C2 that is the frame, then its child.
        const QStringList names = QString::fromStdString(path).split(u'/');
        report_control::ReportItem item = layer.object(names.front());
        for (qsizetype i = 1; i < names.size(); ++i) item = item.object(names[i]);
        // Removes the object from the tree that holds it, which for a child is not the layer's.
        ASSERT_EQ(item.layoutObject().tree().remove(&item.layoutObject()),
                  report_layout::status::kOk)
            << path;
    }
    std::string bytes;
    ASSERT_EQ(report->layout().saveBytes(bytes), report_layout::status::kOk);
    testsupport::writeFile(file, bytes);
}

// The result line of a run on a layout that cannot be read.
std::string unreadLine(const fs::path& layout) {
    // The path is part of the line, so a test that compares it also checks that the right layout
    // is named.
    return testsupport::sj(u8"   ■ ファイル入出力エラー : ファイル[") + layout.string() +
           testsupport::sj(u8"]の読み込みに失敗しました");
}

// The whole print log of a kind's run on the fixed day that ended with 5
// before its first page: the twelve lines, the layout named nowhere.
std::string listContentLog(PrintKind kind) {
    // The clock stands still, so start and end show the same time. The page count is 0 and the
    // last line blames the list's content, even when an object lacking in the layout was the
    // cause.
    const std::string rule = "   " + std::string(49, '=') + "   ";
    return crlf({rule, "           " + testsupport::sj(u8"ケルナ報告システム") + "            ",
                 rule, "",
                 testsupport::sj(u8"   ◆◇◆ ") +
                     testsupport::sj(std::u8string(printKindInfo(kind).runName)) +
                     testsupport::sj(u8"印刷ログファイル ◆◇◆ (令和08年度) "),
                 "", testsupport::sj(u8"   ■ 実行日   : 令和08年04月20日(月)"),
                 testsupport::sj(u8"   ■ 実行時間 : 09:30:15 ～ 09:30:15"), "",
                 testsupport::sj(u8"   ■ 印刷枚数 : 0枚"), "",
                 testsupport::sj(u8"   ■ 入力データエラー : リストファイルの内容が不正です")});
}

// The objects of a kind's fill that the layout file lacks.
std::vector<std::string> lackedObjects(PrintKind kind, const fs::path& layout) {
    // Loads the file anew, so the answer is about what is on disk now; the kind's fill has to be
    // registered.
    report_control::ReportControl control;
    auto report = control.loadReport(layout.string());
    return missingFillObjects(kind, *report);
}

// Compares three things for each kind: the paths registered with its fill, the layout tables of
// the check, and the layout file itself.
TEST_F(PrintoutsTest, RegisteredObjectsAreTheLayoutTablesAndTheLayoutsHoldThem) {
    for (const auto& [kind, key] : kLayouts) {
        SCOPED_TRACE(key);
        std::set<std::string> tables;
        for (const layout_check::Printout& p : layout_check::printouts()) {
            if (std::string(p.key) != key) continue;
            // Frames are left out, because a fill names a frame only as part of a child's path and
            // writes nothing into the frame itself.
            for (const auto& o : p.objects)
                if (o.kind != report_layout::ObjectKind::Frame) {
                    std::string path = o.path;
                    // The tables join frame and child with a dot, the fills with a slash.
                    std::replace(path.begin(), path.end(), '.', '/');
                    tables.insert(path);
                }
        }
        const PrintFillEntry* entry = printFill(kind);
        ASSERT_NE(entry, nullptr);
        // As sets, the order and repeats of paths do not count, but an object missing on either
        // side fails.
        EXPECT_EQ(std::set<std::string>(entry->objectPaths.begin(), entry->objectPaths.end()),
                  tables);
        report_control::ReportControl control;
        auto report =
            control.loadReport((install().folder("WR") / (std::string(key) + ".wr3")).string());
        EXPECT_TRUE(missingFillObjects(kind, *report).empty());
    }
}

// Each printout's pages against their golden dump; UPDATE_GOLDEN=1 writes them.
TEST_F(PrintoutsTest, PagesMatchTheirGoldenDumps) {
    // The last three members have defaults, so the cases that leave the configured prefecture,
    // survey year and era alone need not name them.
    struct Case {
        const char* name;
        PrintKind kind;
        std::string list;
        const char* year;  // [VAL]VAL_YEAR
        int64_t pages;
        const char8_t* prefectureName = u8"東京都";  // configured, number 13 or 14
        const char* nendo = "08";                    // [VAL]VAL_NENDO
        const char8_t* era = u8"令和";               // as the settings screen shows it
    };
    const std::string household = householdLine();
    // A second page after a full one: whatever the first has set must not stay visible on it.
    const std::string blankPersons =
        sampleLines("municipality/se_findings.txt").at(0) + std::string(50, ' ');
    // The cases for 2019 take the branch in which the previous year is 30. The list cases of 101
    // and 100 entries mark the page limit: 101 need two pages, 100 still fit on one.
    const std::vector<Case> cases = {
        {"household", PrintKind::HouseholdForm, crlf({household, blankPersons}), "2026", 2},
        {"household_2019", PrintKind::HouseholdForm, crlf({household}), "2019", 1},
        {"insurer", PrintKind::InsurerForm, crlf({insurerLine()}), "2026", 1},
        {"insurer_2019", PrintKind::InsurerForm, crlf({insurerLine()}), "2019", 1},
        // A survey year of the era before: every era of the page is its own.
        {"insurer_2018", PrintKind::InsurerForm, crlf({insurerLine()}), "2018", 1, u8"東京都", "30",
         u8"平成"},
        {"sheet_prefecture_2018", PrintKind::PrefectureSheet,
         crlf({prefectureSheetLine(prefectureCounts(), testsupport::sj(u8"13 東京都"))}), "2018", 1,
         u8"東京都", "30", u8"平成"},
        {"member", PrintKind::MemberForm,
         crlf({memberLine(), sampleLines("association/ki_clean.txt").at(1)}), "2026", 2},
        {"entry_list_household_101", PrintKind::HouseholdList, entryList(2, 101), "2026", 2},
        {"entry_list_member_100", PrintKind::MemberList, entryList(3, 100), "2026", 1},
        {"sheet_prefecture", PrintKind::PrefectureSheet,
         crlf({prefectureSheetLine(prefectureCounts(), longPrefectureField())}), "2026", 1,
         kLongPrefectureName},
        {"sheet_household", PrintKind::HouseholdSheet,
         crlf({insurerSheetLine("3", "00001234", "00000000", testsupport::sj(u8"13 東京都"), "10",
                                testsupport::sj(u8"新宿区"))}),
         "2026", 1},
        {"sheet_member", PrintKind::MemberSheet,
         crlf({insurerSheetLine("X", "99999999", "00000012", longPrefectureField(), "301",
                                testsupport::sj(u8"神奈川県医師国民健康保険組合連合会"))}),
         "2026", 1, kLongPrefectureName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state().Settings.set("VAL_YEAR", c.year);
        state().Settings.set("VAL_NENDO", c.nendo);
        state().ShownEraName = testsupport::sj(c.era);
        // Compares pointers, not texts: a case counts as the long prefecture when it was given
        // kLongPrefectureName itself.
        const bool longPrefecture = c.prefectureName == kLongPrefectureName;
        state().Settings.set("VAL_TODOUFUKEN_NO", longPrefecture ? "14" : "13");
        state().Settings.set("VAL_TODOUFUKEN_NAME", testsupport::sj(c.prefectureName));
        // A failed run ends the test here, before its missing dump could be written or compared as
        // a golden file.
        ASSERT_EQ(print(c.kind, c.list), 0);
        EXPECT_EQ(printRunState().PrintCount, c.pages);
        ASSERT_TRUE(fs::exists(pdf()));
        const std::string text = testsupport::readFile(dump());
        // With the variable set the golden file is written first, so the comparison after it
        // passes; the new files have to be looked at by hand.
        if (qEnvironmentVariableIsSet("UPDATE_GOLDEN"))
            testsupport::writeFile(golden(c.name), text);
        EXPECT_EQ(text, testsupport::readFile(golden(c.name)));
        // Of the two household cases only the first is turned into a picture; the test's result
        // does not depend on the pictures.
        if (c.name == std::string("household") || c.kind != PrintKind::HouseholdForm) {
            fs::create_directories(PRINTOUTS_REVIEW_DIR);
            QProcess::execute(
                QStringLiteral("pdftoppm"),
                {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                 QStringLiteral("-singlefile"), QString::fromStdString(pdf().string()),
                 QStringLiteral(PRINTOUTS_REVIEW_DIR "/%1").arg(c.name)});
        }
    }
}

// Runs that print nothing: their result, and no PDF.
TEST_F(PrintoutsTest, FailingAndEmptyRunsPrintNothing) {
    struct Case {
        const char* name;
        PrintKind kind;
        std::string list;
        int32_t result;
    };
    const std::string household = householdLine();
    // An empty list is no error for the insurer and the member form, which end with 0, but ends
    // with 5 for the household form and both entry lists. A line one byte off ends with 5, and so
    // does a second line for an insurer's sheet.
    const std::vector<Case> cases = {
        {"household line a byte short", PrintKind::HouseholdForm,
         crlf({household, household.substr(1)}), 5},
        {"member list of household lines", PrintKind::MemberList, entryList(2, 3), 5},
        {"empty insurer list", PrintKind::InsurerForm, "", 0},
        {"empty household list", PrintKind::HouseholdForm, "", 5},
        {"empty member list", PrintKind::MemberForm, "", 0},
        {"empty household entry list", PrintKind::HouseholdList, "", 5},
        {"empty member entry list", PrintKind::MemberList, "", 5},
        {"prefecture sheet line a byte short", PrintKind::PrefectureSheet,
         crlf({prefectureSheetLine(prefectureCounts(), "13").substr(1)}), 5},
        {"prefecture sheet line a byte long", PrintKind::PrefectureSheet,
         crlf({prefectureSheetLine(prefectureCounts(), "13") + " "}), 5},
        {"insurer sheet line a byte short", PrintKind::HouseholdSheet,
         crlf({insurerSheetLine("1", "1", "1", "13", "101", "A").substr(1)}), 5},
        {"insurer sheet line a byte long", PrintKind::MemberSheet,
         crlf({insurerSheetLine("1", "1", "1", "13", "101", "A") + " "}), 5},
        {"two insurer sheet lines", PrintKind::HouseholdSheet,
         crlf({insurerSheetLine("1", "1", "1", "13", "101", "A"),
               insurerSheetLine("1", "1", "1", "13", "101", "A")}),
         5},
    };
    // Since print removes the old PDF first, a PDF found here would have come from the failing
    // run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(print(c.kind, c.list), c.result);
        EXPECT_EQ(printRunState().PrintCount, 0);
        EXPECT_FALSE(fs::exists(pdf()));
    }

    SCOPED_TRACE("survey year no whole number");
    // The 0 parses but the X is left over, so previousSurveyYear raises while page 1 is being
    // filled, and the run ends with 5.
    state().Settings.set("VAL_NENDO", "0X");
    EXPECT_EQ(print(PrintKind::InsurerForm, crlf({insurerLine(), insurerLine()})), 5);
    EXPECT_FALSE(fs::exists(pdf()));
    // With the same bad VAL_NENDO the 2019 branch returns 30 without parsing it, so the form
    // prints.
    state().Settings.set("VAL_YEAR", "2019");
    EXPECT_EQ(print(PrintKind::InsurerForm, crlf({insurerLine()})), 0);

    // The insurer form's layout read for the household form's: it loads,
    // and lacks WrT05, the first year text of the household form's own.
    SCOPED_TRACE("layout of another printout");
    // Puts valid years back, so that the next failure can come from the layout alone.
    state().Settings.set("VAL_YEAR", "2026");
    state().Settings.set("VAL_NENDO", "08");
    state().Settings.set("WR_CYOSAHYO_SE_HF", "WR_CYOSAHYO_HS_HF.wr3");
    const std::vector<std::string> lacked =
        lackedObjects(PrintKind::HouseholdForm, layoutFile("WR_CYOSAHYO_HS_HF"));
    // Makes sure the layout loads and really lacks the object; otherwise the 5 below could have
    // another cause.
    ASSERT_NE(std::ranges::find(lacked, "WrT05"), lacked.end());
    EXPECT_EQ(print(PrintKind::HouseholdForm, crlf({household, household})), 5);
    EXPECT_EQ(printLog(), listContentLog(PrintKind::HouseholdForm));
    EXPECT_EQ(lastSysLogLine(), failureRow(PrintKind::HouseholdForm, 5));
    EXPECT_EQ(printRunState().PrintCount, 0);
    EXPECT_FALSE(fs::exists(pdf()));
}

// A layout that prints the era as a fixed label has no era objects: its
// printout fills the years alone.
TEST_F(PrintoutsTest, ALayoutWithoutEraObjectsPrintsItsYears) {
    // Written under a new name, and the setting then points to it, so the original layout copy
    // stays as it was.
    saveLayoutWithout(layoutFile("WR_CYOSAHYO_HS_HF"), {"NENGO01", "NENGO02"},
                      install().folder("WR") / "FIXED_ERA.wr3");
    state().Settings.set("WR_CYOSAHYO_HS_HF", "FIXED_ERA.wr3");
    ASSERT_EQ(print(PrintKind::InsurerForm, crlf({insurerLine()})), 0);
    const std::string text = testsupport::readFile(dump());
    // The dump names the objects it lists, so no NENGO in it means that none was filled or made.
    EXPECT_EQ(text.find("NENGO"), std::string::npos);
    // 08 is VAL_NENDO as stored, and 07 is one less in two digits: both years are printed even
    // though their eras have no place.
    EXPECT_NE(text.find("WrT01 \"08\" visible"), std::string::npos);
    EXPECT_NE(text.find("WrT02 \"07\" visible"), std::string::npos);
}

// Every printout's run on a layout that cannot be read ends with -2 and the
// layout named; on one that loads but lacks an object its fill names, with
// 5 and the print log's twelve lines of any wrong list content. Neither
// prints a page; each ends with its B0080 row.
TEST_F(PrintoutsTest, AnUnreadLayoutIsAFileFailureAndALackingOneAFillFailure) {
    // One row per kind, each with a list that would print on the good layout, so the layout is the
    // one cause of failure.
    struct Case {
        PrintKind kind;
        const char* key;
        std::string list;
        std::string object;  // one that the fill reaches on every page
    };
    const std::string sheetLine =
        insurerSheetLine("3", "00001234", "00000000", testsupport::sj(u8"13 東京都"), "10",
                         testsupport::sj(u8"新宿区"));
    // The objects are of several sorts: plain texts, texts within a frame and a single mark,
    // K54_C2, whose step names only K54_C.
    const std::vector<Case> cases = {
        {PrintKind::InsurerForm, "WR_CYOSAHYO_HS_HF", crlf({insurerLine()}), "HOKENSYA_NAME"},
        {PrintKind::HouseholdForm, "WR_CYOSAHYO_SE_HF", crlf({householdLine()}), "D_F00/D06-0"},
        {PrintKind::MemberForm, "WR_CYOSAHYO_KI_HF", crlf({memberLine()}), "K_F00/K54_C2"},
        {PrintKind::PrefectureSheet, "WR_TENPU_KEN_HF",
         crlf({prefectureSheetLine(prefectureCounts(), testsupport::sj(u8"13 東京都"))}), "FUKEN"},
        {PrintKind::HouseholdSheet, "WR_TENPU_SE_HF", crlf({sheetLine}), "HOKENSYA_NAME"},
        {PrintKind::MemberSheet, "WR_TENPU_KI_HF", crlf({sheetLine}), "DENSI_B"},
        {PrintKind::HouseholdList, "WR_ENTRY_ALL_SE_HF", entryList(2, 3), "F003/A04"},
        {PrintKind::MemberList, "WR_ENTRY_ALL_KI_HF", entryList(3, 3), "T_NUM"},
    };
    for (const Case& c : cases) {
        // The good bytes come from the layout folder, not from the installation, whose copy is
        // overwritten twice in each round.
        const fs::path good = fs::path(TZ_LAYOUT_DIR_PATH) / (std::string(c.key) + ".wr3");
        const fs::path layout = layoutFile(c.key);
        {
            SCOPED_TRACE(std::string(c.key) + " cut short");
            const std::string bytes = testsupport::readFile(good);
            // Half a file cannot be read as a layout, so the run ends before any page with -2 and
            // the file's name.
            testsupport::writeFile(layout, bytes.substr(0, bytes.size() / 2));
            EXPECT_EQ(print(c.kind, c.list), -2);
            EXPECT_EQ(printRunState().FileName, layout.string());
            EXPECT_EQ(printLogLines().back(), unreadLine(layout));
            EXPECT_EQ(lastSysLogLine(), failureRow(c.kind, -2));
            EXPECT_FALSE(fs::exists(pdf()));
        }
        {
            SCOPED_TRACE(std::string(c.key) + " without " + c.object);
            saveLayoutWithout(good, {c.object}, layout);
            // The same 5 and the same log as for wrong list content, where the unread file above
            // gave -2 and its own line.
            EXPECT_EQ(print(c.kind, c.list), 5);
            EXPECT_EQ(printLog(), listContentLog(c.kind));
            EXPECT_EQ(lastSysLogLine(), failureRow(c.kind, 5));
            EXPECT_EQ(printRunState().PrintCount, 0);
            EXPECT_FALSE(fs::exists(pdf()));
        }
        // Puts the good layout back for the next round and any other use of the file.
        fs::copy_file(good, layout, fs::copy_options::overwrite_existing);
    }
}

// A layout damaged by one changed byte prints, or cannot be read (-2, the
// layout named), or loads with an object its fill names lost (5, the print
// log's twelve lines): never the list file's failure. The places: 160
// spread over the household form's layout, and a letter of the names of
// objects the fill reaches, which load as objects of other names.
TEST_F(PrintoutsTest, ADamagedLayoutIsUnreadOrLacksAnObject) {
    const fs::path layout = layoutFile("WR_CYOSAHYO_SE_HF");
    const std::string good = testsupport::readFile(layout);
    const std::string list = crlf({householdLine()});
    struct Place {
        std::size_t at;
        std::string lost;  // the object a damaged name loses; empty: any outcome
    };
    std::vector<Place> places;
    // Even steps through the file: with 16,000 bytes the places would be 0, 100, 200 and so on up
    // to 15,900. Their outcome is left open.
    for (std::size_t i = 0; i < 160; ++i) places.push_back({good.size() * i / 160, ""});
    for (const char* name : {"HOKENSYA_NAME", "A06_C1", "D06-0"}) {
        const QString text = QString::fromLatin1(name);
        // The layout holds names as UTF-16, so the search text is the string's raw two-byte units,
        // twice as many bytes as characters.
        const std::string utf16(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        const std::size_t at = good.find(utf16);
        ASSERT_NE(at, std::string::npos) << name;
        // The place is the first byte of the name's first letter, so the object loads under
        // another name and the fill cannot find its own.
        places.push_back({at, name});
    }
    int unread = 0;
    for (const Place& place : places) {
        SCOPED_TRACE(place.at);
        std::string damaged = good;
        // Each round starts from the good bytes and changes one of them; XOR with a value other
        // than zero always gives a different byte.
        damaged[place.at] ^= 0x5A;
        testsupport::writeFile(layout, damaged);
        const int32_t result = print(PrintKind::HouseholdForm, list);
        // For a damaged name the outcome is fixed; for the spread places 0, -2 and 5 are all
        // allowed, each with its own checks below.
        if (!place.lost.empty()) {
            EXPECT_EQ(result, 5);
        }
        // The changed byte did not matter to this print, so there is no failure to examine.
        if (result == 0) continue;
        if (result == -2) {
            ++unread;
            EXPECT_EQ(printLogLines().back(), unreadLine(layout));
            continue;
        }
        ASSERT_EQ(result, 5);
        EXPECT_EQ(printLog(), listContentLog(PrintKind::HouseholdForm));
        EXPECT_EQ(lastSysLogLine(), failureRow(PrintKind::HouseholdForm, 5));
        // A 5 has to be explained by the layout: at least one object that the fill names must be
        // gone.
        const std::vector<std::string> lacked = lackedObjects(PrintKind::HouseholdForm, layout);
        ASSERT_FALSE(lacked.empty()) << "a 5 that no lacking object explains";
        if (!place.lost.empty()) {
            // The paths carry their frame in front, as in D_F00/D06-0, so the lost name is
            // compared with their ends.
            EXPECT_TRUE(std::ranges::any_of(lacked, [&](const std::string& path) {
                return path.ends_with(place.lost);
            })) << testing::PrintToString(lacked);
        }
    }
    // If no place had made the file unreadable, the checks for -2 above would never have run.
    EXPECT_GT(unread, 0);
}

// The marks a page dump shows visible, page by page.
std::vector<std::set<std::string>> visibleMarks(const std::string& dump) {
    // One set per page; a page without marks still gets an empty set, so the positions match the
    // page numbers.
    std::vector<std::set<std::string>> pages;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) {
        // A page line has to come before the first mark line, because back() needs a page to add
        // to.
        if (line.starts_with("page ")) {
            pages.emplace_back();
        } else if (line.find('"') == std::string::npos && line.ends_with(" visible")) {
            // " visible" is 8 characters long; what is left is the mark's path. Lines with a
            // quotation mark are texts and are passed over.
            pages.back().insert(line.substr(0, line.size() - 8));
        }
    }
    return pages;
}

// One page per mark set and value 0 to 5 (the set's field changed, every
// other tested set blank): exactly the mark of that value shows, none for
// a value outside the set.
TEST_F(PrintoutsTest, EachMarkShowsAloneAndValuesOutsideItsSetShowNone) {
    namespace hh = rec::household;
    namespace mb = rec::member;
    // Describes one group of marks: a digit's mark is frame, slash, name and digit, as in
    // A_F/A06_C2, and digits lists those that exist.
    struct MarkSet {
        std::string frame, name, digits;
        Field field;
    };
    std::vector<MarkSet> household = {{"A_F", "A06_C", "12", inLine(hh::kA06)},
                                      {"A_F", "A07_C", "12", inLine(hh::kA07)},
                                      {"A_F", "A20_C", "123", inLine(hh::kA20)}};
    // The head, whose sets differ, then the first and the last of the other persons.
    for (int p : {0, 1, 12}) {
        const bool head = p == 0;
        const std::string frame = "D_F" + printouts::twoDigits(p).toStdString();
        const auto field = [p](Field f) { return inLine(hh::personField(p, f)); };
        household.push_back({frame, "D02_C", head ? "1234" : "123", field(hh::kD02)});
        household.push_back({frame, "D03_C", head ? "0" : "1234", field(hh::kD03)});
        household.push_back({frame, "D04_C", "12", field(hh::kD04)});
        // The era is part of the birth field, so a single digit can be put there without touching
        // year and month.
        household.push_back(
            {frame, "D05_C", head ? "12345" : "345", rec::birthParts(field(hh::kD05)).era});
    }
    std::vector<MarkSet> member = {
        {"K_F00", "K51_C", "0", inLine(mb::kK51Member)},
        {"K_F00", "K52_C", "12", inLine(mb::kK52Member)},
        {"K_F00", "K53_C", "12345", rec::birthParts(inLine(mb::kK53Member)).era},
        {"K_F00", "K54_C", "12", inLine(mb::kK54)}};
    // The first and the last entry; the member's own frame is covered above.
    for (int k : {1, 12}) {
        const std::string frame = "K_F" + printouts::twoDigits(k).toStdString();
        member.push_back({frame, "K51_C", "1234", inLine(mb::entryRelationship(k))});
        member.push_back({frame, "K52_C", "12", inLine(mb::entrySex(k))});
        member.push_back({frame, "K53_C", "345", rec::birthParts(inLine(mb::entryBirth(k))).era});
    }
    for (const auto& [kind, sets, base] :
         {std::tuple{PrintKind::HouseholdForm, household, householdLine()},
          std::tuple{PrintKind::MemberForm, member, memberLine()}}) {
        SCOPED_TRACE(static_cast<int>(kind));
        std::string blank = base;
        // Blanks every tested field first, so that on each page one field alone can cause a mark.
        for (const MarkSet& set : sets) put(blank, set.field, "");
        std::vector<std::string> lines;
        std::vector<std::set<std::string>> expected;
        for (const MarkSet& set : sets) {
            // Six pages per set. The household form has 3 + 3 * 4 = 15 sets and so 90 pages, the
            // member form 4 + 2 * 3 = 10 sets and 60 pages.
            for (const char value : std::string("012345")) {
                lines.push_back(blank);
                put(lines.back(), set.field, std::string(1, value));
                // The expected set is added for every value and stays empty for a digit outside
                // the set: A06 with 2 expects A_F/A06_C2, with 3 nothing.
                expected.emplace_back();
                if (set.digits.find(value) != std::string::npos)
                    expected.back().insert(set.frame + "/" + set.name + value);
            }
        }
        ASSERT_EQ(print(kind, crlf(lines)), 0);
        std::vector<std::set<std::string>> shown = visibleMarks(testsupport::readFile(dump()));
        // ASSERT, because the loop below uses the same index for both lists.
        ASSERT_EQ(shown.size(), expected.size());
        for (std::size_t page = 0; page < shown.size(); ++page) {
            // Drops the marks that belong to none of the tested sets, such as those of other
            // persons that the base line fills.
            std::erase_if(shown[page], [&](const std::string& mark) {
                return std::none_of(sets.begin(), sets.end(), [&](const MarkSet& set) {
                    return mark.starts_with(set.frame + "/" + set.name);
                });
            });
            EXPECT_EQ(shown[page], expected[page]) << "page " << page + 1;
        }
    }
}

// The previous year's era is the calendar's for the western year before;
// the test installation's calendar begins with 平成.
TEST_F(PrintoutsTest, PreviousSurveyYearFollowsItsRule) {
    struct Case {
        const char *year, *nendo, *previous;
        const char8_t* era;
    };
    // In 2019 the answer is 30 whatever VAL_NENDO holds, even "xx". Elsewhere it is one less in
    // two digits: "10" gives 09, "1" gives 00, and the blanks around " 08 " do not count. For 1989
    // the year before lies ahead of the calendar, so the era is empty.
    for (const Case& c : {Case{"2019", "01", "30", u8"平成"}, Case{"2019", "xx", "30", u8"平成"},
                          Case{"2020", "02", "01", u8"令和"}, Case{"2028", "10", "09", u8"令和"},
                          Case{"2020", "1", "00", u8"令和"}, Case{"2020", " 08 ", "07", u8"令和"},
                          Case{"2018", "30", "29", u8"平成"}, Case{"1989", "01", "00", u8""}}) {
        SCOPED_TRACE(std::string(c.year) + " " + c.nendo);
        state().Settings.set("VAL_YEAR", c.year);
        state().Settings.set("VAL_NENDO", c.nendo);
        const printouts::SurveyYear previous = printouts::previousSurveyYear();
        EXPECT_EQ(previous.year, QString::fromLatin1(c.previous));
        EXPECT_EQ(previous.era, QString::fromUtf8(reinterpret_cast<const char*>(c.era)));
    }
    // VAL_YEAR still holds 1989 from the last case above, so the number is parsed. Nothing to
    // parse, a rest after the number and a sign alone all raise.
    for (const char* nendo : {"", "0X", "1.5", "+"}) {
        state().Settings.set("VAL_NENDO", nendo);
        EXPECT_THROW(printouts::previousSurveyYear(), std::runtime_error) << nendo;
    }
}

// The prefecture shows whole when the field is the configured number and
// name cut to its width, on a character boundary or inside a character.
TEST_F(PrintoutsTest, PrefectureCutShortShowsAsConfigured) {
    struct Case {
        const char8_t* configured;  // the name of prefecture 14
        std::string field;
        const char* shown;
    };
    const std::string cut = longPrefectureField();
    // The first byte of the fourth character fills the tenth byte of the field, which is a cut
    // inside a character.
    const std::string brokenCut = cut + testsupport::sj(u8"県").substr(0, 1);
    // Only the first two rows are the configured text cut at the field's width, and only they are
    // completed. A shorter name, another prefecture, or a name that fits or runs past the
    // configured one shows as it stands, and a blank field shows nothing.
    const std::vector<Case> cases = {
        {kLongPrefectureName, cut + " ", "14 神奈川県"},
        {kLongPrefectureName, brokenCut, "14 神奈川県"},
        {kLongPrefectureName, testsupport::sj(u8"14 神奈") + "   ", "14 神奈"},
        {kLongPrefectureName, testsupport::sj(u8"13 東京都") + " ", "13 東京都"},
        {u8"静岡県", testsupport::sj(u8"14 静岡県") + " ", "14 静岡県"},
        {u8"静岡", testsupport::sj(u8"14 静岡県") + " ", "14 静岡県"},
        {kLongPrefectureName, std::string(10, ' '), ""},
    };
    state().Settings.set("VAL_TODOUFUKEN_NO", "14");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        // Each row spells out its own padding, so this catches one that does not fill the field's
        // ten bytes.
        ASSERT_EQ(c.field.size(), 10u);
        state().Settings.set("VAL_TODOUFUKEN_NAME", testsupport::sj(c.configured));
        EXPECT_EQ(printouts::prefectureText(c.field), QString::fromUtf8(c.shown));
    }
}

TEST(NameText, DropsTheBytesThatFormNoCharacter) {
    using printouts::nameText;
    // Three characters of two bytes each, so the first 5 bytes are two characters and half of the
    // third.
    const std::string name = testsupport::sj(u8"新宿区");
    EXPECT_EQ(nameText(name + "    "), QStringLiteral("新宿区"));
    EXPECT_EQ(nameText(name.substr(0, 5)), QStringLiteral("新宿"));
    // A blank cannot be the second half of a character, so the lone first byte has to go even when
    // padding follows it.
    EXPECT_EQ(nameText(name.substr(0, 5) + " "), QStringLiteral("新宿"));
    // Blanks are removed in front as well as behind.
    EXPECT_EQ(nameText("  ABC  "), QStringLiteral("ABC"));
}

}  // namespace
}  // namespace ostrand::test
