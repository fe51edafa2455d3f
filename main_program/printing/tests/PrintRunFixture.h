// The print runs of the tests: an installation with the messages of the
// runs, test layouts and test fills of a single-page kind (5) and many-page
// kinds (2 one record a page, 1 taking its list as read, 7 with 100 records
// a page), the print dispatcher on a print system double, and the print
// log and system log lines a run leaves; or a scheduler of the test's own
// that the runs reach through CUPS.
#pragma once

#include <cups/cups.h>

#include <QApplication>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FakeScheduler.h"
#include "PrintSystemDouble.h"
#include "StateFixture.h"
#include "TestLayout.h"
#include "ostrand/PrintKinds.h"
#include "printing/FillHelpers.h"
#include "printing/PrintDispatcher.h"
#include "printing/PrintFill.h"
#include "printing/PrintRun.h"
#include "report_control/PrintSeams.h"
#include "report_control/PrintSystem.h"
#include "testsupport/ScopedEnv.h"
#include "ui/PrintSeam.h"

namespace ostrand::test {

namespace fs = std::filesystem;
using report_control::seam::DialogAnswer;
using Target = DialogAnswer::Target;

inline constexpr char kFixedTime[] = "20260420093015";  // a Monday

// A record of `bytes` code page 932 bytes starting with `head`.
inline std::string record(const std::string& head, std::size_t bytes) {
    std::string r = head;
    r.resize(bytes, ' ');
    return r;
}

inline std::string lines(const std::vector<std::string>& records) {
    std::string text;
    for (const std::string& r : records) text += r + "\r\n";
    return text;
}

// What a test layout lacks: nothing, the count, the frame's text, or the
// name as a text (it holds a circle of that name, which takes no text).
enum class Lacking { Nothing, Count, FrameText, NameAsText };

// The layout every test kind prints: a label, a name, a count, a mark set
// and a frame with one text.
inline void writeLayout(const fs::path& path, Lacking lacking = Lacking::Nothing) {
    report_control::testing::TestLayout layout(u"テスト帳票");
    layout.label(nullptr, u"TITLE", {2000, 1500, 19000, 2500}, u"テスト帳票");
    if (lacking == Lacking::NameAsText)
        layout.circle(nullptr, u"NAME", {2000, 3000, 12000, 3800});
    else
        layout.text(nullptr, u"NAME", {2000, 3000, 12000, 3800});
    if (lacking != Lacking::Count) layout.text(nullptr, u"COUNT", {12000, 3000, 19000, 3800});
    layout.circle(nullptr, u"MARK1", {2000, 4000, 2800, 4800});
    layout.circle(nullptr, u"MARK2", {3000, 4000, 3800, 4800});
    auto* frame = layout.frame(nullptr, u"F", {2000, 5000, 19000, 7000});
    if (lacking != Lacking::FrameText) layout.text(frame, u"NO", {2200, 5200, 10000, 6000});
    layout.save(path);
}

// Names the first record, counts the page's records and marks the 11th
// byte of the first record.
inline void testFill(const PrintPage& page) {
    report_control::ReportLayer layer = page.report.layer(1);
    const std::string_view first = page.records.front();
    layer.object(QStringLiteral("NAME")).setText(trimmedName(first.substr(0, 10)));
    layer.object(QStringLiteral("COUNT"))
        .setText(formatThousands(std::to_string(page.records.size() * 1000)));
    showMark(layer, QStringLiteral("MARK"), "12", first.substr(10, 1));
    layer.object(QStringLiteral("F"))
        .object(QStringLiteral("NO"))
        .setText(QString::number(page.pageNumber));
}

class PrintRunTest : public StateTest {
  protected:
    void SetUp() override {
        ::setenv("TZSYS_FIXED_TIME", kFixedTime, 1);
        install_ = std::make_unique<testsupport::ProgramInstall>();
        std::vector<std::string> messages = testsupport::ProgramInstall::sysMsgLines();
        for (const char8_t* line :
             {u8"B0050,04,XXXXを開始します。,XXXX 開始 YYYY ZZZZ",
              u8"B0060,04,XXXXを終了しました。,XXXX 終了 YYYY ZZZZ",
              u8"B0080,02,XXXXに失敗しました。（YYYY ZZZZ）,XXXX 異常終了 YYYY ZZZZ",
              u8"B0900,02,XXXXYYYY,未対応 XXXX"})
            messages.push_back(sj(line));
        testsupport::writeFile(install().table("SysMsg.txt"), testsupport::crlf(messages));
        ASSERT_EQ(restart(), StartupOutcome::Ready) << lastBoxText();
        state().ShownEraName = sj(u8"令和");
        std::filesystem::remove(install().sysLog());
        for (const char* name :
             {"Tenpu_SE.wr", "Cyosahyo_SE.wr", "Cyosahyo_HS.wr", "EntryAll_SE.wr"})
            writeLayout(install().folder("WR") / name);
        for (PrintKind kind : {PrintKind::InsurerForm, PrintKind::HouseholdForm,
                               PrintKind::HouseholdSheet, PrintKind::HouseholdList})
            registerPrintFill(kind, testFill, {"NAME", "COUNT", "F/NO"});
        report_control::seam::setScripted(true);
        report_control::seam::clearJournal();
        printSystem_ = &report_control::testing::PrintSystemDouble::install();
        registerPrinting();
    }
    void TearDown() override {
        closeWindows();
        for (PrintKind kind : {PrintKind::InsurerForm, PrintKind::HouseholdForm,
                               PrintKind::HouseholdSheet, PrintKind::HouseholdList})
            unregisterPrintFill(kind);
        setPrintReportHandler({});
        report_control::setPrintSystem(nullptr);
        ::unsetenv("TZSYS_FIXED_TIME");
    }

    // The log viewers the runs opened.
    void closeWindows() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &window_ && !w->parentWidget()) delete w;
        qDeleteAll(window_.findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    }

    fs::path pdf() { return install().folder("OUT_DATA") / "out.pdf"; }
    void acceptPdf() { acceptPdf(pdf()); }
    void acceptPdf(const fs::path& file) {
        report_control::seam::scriptDialog({{Target::Pdf, file.string()}});
    }
    void acceptQueue(const std::string& queue,
                     std::vector<report_control::JobOption> options = {}) {
        report_control::seam::scriptDialog({{Target::Printer, {}, queue, std::move(options)}});
    }
    void writeList(PrintKind kind, const std::string& text) {
        testsupport::writeFile(printListPath(kind), text);
    }
    fs::path printLog() { return install().folder("LOG") / "ListPrint.log"; }

    // The print log block of a run on the fixed day.
    std::string expectedLog(const std::u8string& runName, int64_t pages,
                            const std::string& lastLine) {
        const std::string rule = "   " + std::string(49, '=') + "   ";
        return lines({rule, "           " + sj(u8"ケルナ報告システム") + "            ", rule, "",
                      sj(u8"   ◆◇◆ ") + sj(runName) + sj(u8"印刷ログファイル ◆◇◆ (令和05年度) "),
                      "", sj(u8"   ■ 実行日   : 令和08年04月20日(月)"),
                      sj(u8"   ■ 実行時間 : 09:30:15 ～ 09:30:15"), "",
                      sj(u8"   ■ 印刷枚数 : ") + std::to_string(pages) + sj(u8"枚"), "", lastLine});
    }

    // "status id text" of each system log line.
    std::vector<std::string> sysLog() {
        std::vector<std::string> out;
        for (const std::string& line : install().sysLogLines())
            out.push_back(logStatus(line) + " " + logId(line) + " " + logText(line));
        return out;
    }

    std::string startLine(const std::u8string& logName, const std::string& procedure) {
        return "Start B0050 " + sj(logName) + sj(u8"出力処理 開始 ") + procedure;
    }

    QWidget window_;
    report_control::testing::PrintSystemDouble* printSystem_ = nullptr;
};

// The runs print through CUPS, on a scheduler of the test's own that
// answers until the test stops it.
struct CupsOnTestScheduler {
    using FakeScheduler = report_control::testing::FakeScheduler;
    FakeScheduler scheduler{FakeScheduler::Behaviour::Answers, std::chrono::seconds(20)};
    const testsupport::ScopedEnv server{"CUPS_SERVER", scheduler.address()};
    CupsOnTestScheduler() {
        cupsSetServer(nullptr);
        report_control::setPrintSystem(nullptr);
        report_control::seam::setScripted(false);
    }
};

}  // namespace ostrand::test
