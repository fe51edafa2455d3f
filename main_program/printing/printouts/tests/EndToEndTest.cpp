// The printouts on a copy of the laid-out demo installation whose stores
// hold the demo's samples (the member forms on the association's copy):
// a search, the print list written from its hits, and each kind printed
// headless to PDF through the dispatcher; the PDF holds each form's key
// items and formatted amounts, and the print log counts the pages.
#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QWidget>

#include "ostrand/Configuration.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/EntryAllList.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/PrintKinds.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Startup.h"
#include "printing/PrintDispatcher.h"
#include "printing/PrintRun.h"
#include "printouts/Printouts.h"
#include "report_control/PrintSeams.h"
#include "testsupport/DemoRoot.h"
#include "testsupport/Files.h"
#include "testsupport/TempDir.h"
#include "ui/PrintSeam.h"

namespace ostrand::test {
namespace {

namespace fs = std::filesystem;
using testsupport::sj;

// Runs pdftotext with "-" as its target, so the text arrives on standard output. The tool ends
// each page with a form feed, which the tests count to get the number of pages. If it cannot
// start, the text is empty and the checks on it fail.
QString pdfText(const fs::path& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QString::fromStdString(pdf.string()), QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Each test works on its own copy of the demo installation, so the stores, lists and logs that a
// run writes do not reach the next test.
class PrintoutsEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        cwd_ = fs::current_path();
        root_ = temp_.path() / "root";
        fs::copy(testsupport::demoRoot(), root_, fs::copy_options::recursive);
        msgbox::setHeadless(true);
        report_control::seam::setScripted(true);
    }
    void TearDown() override {
        setPrintReportHandler({});
        // Deletes the parentless windows a run has left open. window_ is a member of the fixture
        // and is destroyed with it, so it must not be deleted here.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &window_ && !w->parentWidget()) delete w;
        // The process goes back to its first folder before temp_ is destroyed, so it does not
        // stand inside a removed tree.
        fs::current_path(cwd_);
    }

    // Has to run before searchAndList, whose startup takes the changed settings from the file.
    void becomeAssociation() {
        const std::string ini = (root_ / "BIN" / "TZ_HF.ini").string();
        for (const auto& [key, value] : {std::pair{"VAL_HOKENSYA_NO", u8"301"},
                                         {"VAL_HOKENSYA_NAME", u8"東京都医師国民健康保険組合"},
                                         {"VAL_HOKENSYA_KBN", u8"05"},
                                         {"VAL_HIHOKENSYA_KIBO", u8"3"}})
            ASSERT_TRUE(vn_WriteIni(ini, "VAL", key, sj(value)));
    }

    // Starts on the installation with the samples of a form kind in its
    // store, searches them all and writes the print list of the hits.
    void searchAndList(const std::string& formKind, const std::string& dataKey,
                       const std::vector<std::string>& samples) {
        // The order matters: startup supplies the settings that name the store, the store has to
        // be written before the search reads it, and the print list is made from the keys selected
        // after the search.
        resetState();
        ASSERT_EQ(tz_Startup((root_ / "BIN").string()), StartupOutcome::Ready);
        ProgramState& s = state();
        const fs::path store = root_ / "DATA" / s.Settings[dataKey];
        std::string lines;
        for (const std::string& sample : samples)
            lines += testsupport::readFile(root_ / "samples" / sample);
        // Replaces the whole store, so the hits come from the given samples alone.
        testsupport::writeFile(store, lines);
        s.CurrentChosahyoKbn = formKind;
        s.CurrentDataFile = s.Settings[dataKey];
        int32_t rtn = 0;
        ASSERT_TRUE(tz_TZLH_CyosaDataSearch(-1, s.Settings["VAL_HOKENSYA_NO"], formKind, " ",
                                            store.string(), rtn))
            << rtn;
        // Takes the hits over as the selection, rows and count together, as if each had been
        // picked on the screen.
        s.SelectedKeys.rows = s.SearchHits.rows;
        s.SelectedKeys.count = s.SearchCond.found;
        ASSERT_TRUE(tz_PrintErrLst(formKind, rtn)) << rtn;
        registerPrinting();
        registerPrintouts();
    }

    // Prints a kind to PDF; the PDF's text.
    QString print(PrintKind kind) {
        const fs::path pdf =
            root_ / "OUT_DATA" / ("kind" + std::to_string(static_cast<int>(kind)) + ".pdf");
        // The dialog's answer, a PDF target, has to be in place before the print starts.
        report_control::seam::scriptDialog(
            {{report_control::seam::DialogAnswer::Target::Pdf, pdf.string(), {}}});
        // EXPECT and not ASSERT, because ASSERT cannot leave a function that returns a value.
        EXPECT_TRUE(tz_PrintReport(kind, &window_)) << printRunState().ResultCode;
        fs::create_directories(PRINTOUTS_REVIEW_DIR);
        // A picture of the PDF's first page at 80 dots per inch, to be looked at; no check depends
        // on it.
        QProcess::execute(
            QStringLiteral("pdftoppm"),
            {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
             QStringLiteral("-singlefile"), QString::fromStdString(pdf.string()),
             QStringLiteral(PRINTOUTS_REVIEW_DIR "/demo_kind%1").arg(static_cast<int>(kind))});
        return pdfText(pdf);
    }

    std::string printLog() {
        const ProgramState& s = state();
        return testsupport::readFile(root_ / "LOG" / s.Settings["LIST_PRINT_LOG"]);
    }
    // The page-count line of the print log, converted to the log's encoding so that it can be
    // searched for in the raw bytes.
    static std::string pages(int n) {
        return sj(u8"   ■ 印刷枚数 : ") + std::to_string(n) + sj(u8"枚");
    }

    void expectAll(const QString& text, std::initializer_list<const char8_t*> items) {
        for (const char8_t* item : items)
            EXPECT_TRUE(text.contains(QString::fromUtf8(reinterpret_cast<const char*>(item))))
                << reinterpret_cast<const char*>(item);
    }

    testsupport::TempDir temp_;
    fs::path root_, cwd_;
    QWidget window_;
};

TEST_F(PrintoutsEndToEnd, InsurerInstallationPrintsItsFormsAndLists) {
    searchAndList("2", "CYOSA_DATA_SE",
                  {"municipality/se_clean.txt", "municipality/se_findings.txt"});
    const int households = state().SearchCond.found;
    // More than one household is needed, so that the counts below tell a page for each household
    // from a single page.
    ASSERT_GT(households, 1);
    QString text = print(PrintKind::HouseholdForm);
    expectAll(text, {u8"東京都", u8"新宿区", u8"000101", u8"141,900", u8"507,300"});
    // The form takes one page per household, so form feeds, hits and the log's count have to
    // agree.
    EXPECT_EQ(text.count(u'\f'), households);
    EXPECT_NE(printLog().find(pages(households)), std::string::npos);

    ASSERT_TRUE(writeEntryAllList(
        "2", std::span(state().SearchHits.rows.data(), static_cast<std::size_t>(households))));
    text = print(PrintKind::HouseholdList);
    expectAll(text, {u8"東京都", u8"新宿区", u8"000101", u8"調査票登録一覧（世帯票）"});
    // The list sets all these households on one page, where the form took a page for each.
    EXPECT_NE(printLog().find(pages(1)), std::string::npos);

    // searchAndList resets the state and starts again, so the hits below are the insurer samples
    // and no longer the households.
    searchAndList("1", "CYOSA_DATA_HS",
                  {"municipality/hs_clean.txt", "municipality/hs_findings.txt"});
    text = print(PrintKind::InsurerForm);
    expectAll(text, {u8"東京都", u8"新宿区", u8"104", u8"187,500", u8"118,267,500"});
    EXPECT_NE(printLog().find(pages(state().SearchCond.found)), std::string::npos);
}

TEST_F(PrintoutsEndToEnd, AssociationCopyPrintsItsMemberFormsAndList) {
    becomeAssociation();
    searchAndList("3", "CYOSA_DATA_KI",
                  {"association/ki_clean.txt", "association/ki_findings.txt"});
    const int members = state().SearchCond.found;
    QString text = print(PrintKind::MemberForm);
    // The number 00012 has to keep its leading zeros, while the amount gets its separator.
    expectAll(text, {u8"13", u8"301", u8"00012", u8"480,000"});
    EXPECT_EQ(text.count(u'\f'), members);
    EXPECT_NE(printLog().find(pages(members)), std::string::npos);

    // The list of registered forms is a file of its own, which has to be written before its kind
    // is printed.
    ASSERT_TRUE(writeEntryAllList(
        "3", std::span(state().SearchHits.rows.data(), static_cast<std::size_t>(members))));
    text = print(PrintKind::MemberList);
    expectAll(text, {u8"東京都医師国民健康保険組合", u8"00012", u8"調査票登録一覧（組合員票）"});
}

}  // namespace
}  // namespace ostrand::test
