// Pages printed through the printer object: a PDF through QPdfWriter and
// the same page through QPrinter's PDF output, read back with pdftotext;
// the pages a range holds; the page dump; discarded, empty and
// cancelled jobs; what killed jobs left.
#include <sys/wait.h>
#include <unistd.h>

#include <QPrintDialog>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "ControlFixture.h"
#include "WhenPrintDialogOpens.h"
#include "report_control/Printer.h"
#include "testsupport/Files.h"
#include "testsupport/Processes.h"

namespace report_control::test {
namespace {

using Target = seam::DialogAnswer::Target;

// Reads the bytes unchanged. A file that cannot be opened reads as empty, just as an empty file
// does, so whether a file exists has to be checked with entries().
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Sorted by byte value, since a directory is listed in no fixed order. Expected lists must follow
// that order: "Sample_Form.wr", "dump.txt", "調査票.pdf", as capitals come before small letters and
// both before Japanese text in UTF-8.
std::vector<std::string> entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class PrintOutputTest : public ControlTest {
  protected:
    // The variables belong to the whole process and would carry over into the next test. They are
    // removed here and not at the end of a test body, which a failed ASSERT leaves early.
    void TearDown() override {
        ::unsetenv("TZSYS_HOST_NAME");
        ::unsetenv("TZSYS_PRINT_DUMP");
        ::unsetenv("TZSYS_PRINT_PDF");
        ControlTest::TearDown();
    }

    // One report object serves every page, so the data of the page before is cleared first. Only
    // NAME carries the page number, which is how the tests tell from the text which pages a PDF
    // holds.
    void fill(LoadedReport& report, int page) {
        report.clearData();
        ReportLayer layer = report.layer(1);
        layer.object(QStringLiteral("NAME"))
            .setText(QStringLiteral("東京都国民健康保険 %1").arg(page));
        layer.object(QStringLiteral("AMOUNT")).setText(QStringLiteral("1,234,567"));
        ReportItem frame = layer.object(QStringLiteral("D_F05"));
        frame.object(QStringLiteral("D08-0")).setText(QStringLiteral("山田 太郎"));
        // The line break is CR LF; the tests look for the two halves as separate texts.
        frame.object(QStringLiteral("D08-1")).setText(QStringLiteral("一行目\r\n二行目"));
        frame.object(QStringLiteral("MARK_1")).setVisible(false);
        frame.object(QStringLiteral("MARK_2")).setVisible(true);
        // The hidden item gets a text on purpose: its absence from the PDF then comes from its
        // visibility and not from a lack of content.
        layer.object(QStringLiteral("SECRET")).setText(QStringLiteral("HIDDEN TEXT"));
        layer.object(QStringLiteral("SECRET")).setVisible(false);
    }

    // Prints `pages` pages and closes the job with `print`.
    void run(const seam::DialogAnswer& answer, int pages, bool print) {
        // Takes effect only while the seam is scripted, as the fixture's SetUp leaves it.
        seam::scriptDialog({answer});
        auto report = control_.loadReport(layout_.string());
        auto printer = control_.createPrinter();
        // A failed ASSERT here or in the loop returns from run() only; the calling test goes on
        // with its own checks.
        ASSERT_TRUE(printer->showDialog(nullptr));
        // Set before openPrinter, which journals the name: "open 調査票テスト" here, a bare "open " in a
        // test that sets none.
        printer->setJobName(report->title());
        printer->openPrinter(nullptr);
        for (int page = 1; page <= pages; ++page) {
            ASSERT_EQ(printer->status(), 0);
            fill(*report, page);
            printer->reportPrint(*report);
        }
        // The total number of pages is known only now, after the loop. A PrintFailure is not
        // caught here but passes to the caller.
        printer->closePrinter(print);
    }
};

TEST_F(PrintOutputTest, PdfHoldsThePutTextsAndNoHiddenOne) {
    const fs::path pdf = dir_.path() / "調査票.pdf";
    const fs::path dump = dir_.path() / "dump.txt";
    ::setenv("TZSYS_PRINT_DUMP", dump.c_str(), 1);
    run({Target::Pdf, pdf.string(), {}}, 2, true);

    // The full listing also shows that no temporary file stayed beside the PDF.
    EXPECT_EQ(entries(dir_.path()),
              (std::vector<std::string>{"Sample_Form.wr", "dump.txt", "調査票.pdf"}));
    const QString text = pdfText(pdf);
    // Both sources of text are covered: what fill() put in, and labels such as 保険者名 and 区分 that it
    // never sets and that come from the layout itself.
    for (const char* expected :
         {"ケルナ調査 世帯票", "保険者名", "東京都国民健康保険 1", "東京都国民健康保険 2",
          "1,234,567", "山田 太郎", "区分", "一行目", "二行目"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
    EXPECT_FALSE(text.contains(QStringLiteral("HIDDEN")));
    // pdftotext ends each page with a form feed, so their number is the number of pages.
    EXPECT_EQ(text.count(u'\f'), 2);
    // Compared byte for byte, so a change to the sample form, to fill() or to the dump format
    // needs a new golden file.
    EXPECT_EQ(readFile(dump), readFile(fs::path(TZ_SOURCE_DIR_PATH) /
                                       "main_program/report_control/tests/golden/sample_dump.txt"));
    EXPECT_EQ(seam::journal(),
              (std::vector<std::string>{"dialog pdf " + pdf.string(), "open 調査票テスト", "page 1",
                                        "page 2", "close print"}));

    // A picture of the first page for review.
    fs::create_directories(REPORT_CONTROL_REVIEW_DIR);
    // The exit code is ignored: a computer without pdftoppm gets no picture, but the test does not
    // fail.
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("80"),
                       QStringLiteral("-singlefile"), QString::fromStdString(pdf.string()),
                       QStringLiteral(REPORT_CONTROL_REVIEW_DIR "/sample_page")});
}

// A PDF file holds the pages chosen in the printer dialog (its copies are
// left out); the run still prints, and counts, every page.
TEST_F(PrintOutputTest, APdfHoldsThePagesChosenInTheDialog) {
    // The real Qt dialog has to open here, as the page range is entered in its own controls.
    seam::setScripted(false);
    const fs::path pdf = dir_.path() / "range.pdf";
    auto printer = control_.createPrinter();
    printer->setSuggestedPdf(QString::fromStdString(dir_.path().string()),
                             QStringLiteral("range.pdf"));
    const testing::WhenPrintDialogOpens answer([](QPrintDialog& dialog) {
        auto* range = dialog.findChild<QRadioButton*>(QStringLiteral("printRange"));
        auto* from = dialog.findChild<QSpinBox*>(QStringLiteral("from"));
        auto* to = dialog.findChild<QSpinBox*>(QStringLiteral("to"));
        auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("copies"));
        // The controls are found by the object names inside Qt's dialog. Where one is missing the
        // dialog is cancelled, so showDialog returns false and the ASSERT below fails instead of
        // the test waiting for a user.
        if (!range || !from || !to || !copies) return dialog.reject();
        range->setChecked(true);
        from->setValue(2);
        to->setValue(3);
        copies->setValue(2);
        dialog.accept();
    });
    ASSERT_TRUE(printer->showDialog(nullptr));
    auto report = control_.loadReport(layout_.string());
    printer->openPrinter(nullptr);
    for (int page = 1; page <= 4; ++page) {
        fill(*report, page);
        printer->reportPrint(*report);
    }
    printer->closePrinter(true);

    const QString text = pdfText(pdf);
    // Pages 2 and 3, once each; two copies written into the file would give 4.
    EXPECT_EQ(text.count(u'\f'), 2);
    for (int page = 1; page <= 4; ++page)
        EXPECT_EQ(text.contains(QStringLiteral("東京都国民健康保険 %1").arg(page)),
                  page == 2 || page == 3)
            << page;
    // Page 4 lies outside the range, yet it went through reportPrint and was journaled.
    EXPECT_EQ(std::count(seam::journal().begin(), seam::journal().end(), "page 4"), 1);
}

// A range that runs past the last page holds the pages there are, as a
// printer prints them: a PDF holds them, a queue gets every page and the
// range as it is. One wholly past it writes nothing, sends nothing, leaves
// an older file of that name as it was, and fails saying the pages are not
// there.
TEST_F(PrintOutputTest, ARangePastTheLastPageHoldsThePagesThereAre) {
    const fs::path pdf = dir_.path() / "範囲.pdf";
    const struct {
        Target target;
        int32_t first, last;
        int pages;
        // The pages expected in the output, empty where the job must fail. Range 2-8 of 3 pages
        // gives {2, 3} in a PDF but {1, 2, 3} for a queue, which gets the whole document and the
        // range as an option.
        std::vector<int> held;  // of the pages printed
    } cases[] = {
        {Target::Pdf, 2, 8, 3, {2, 3}},
        {Target::Pdf, 3, 3, 3, {3}},
        {Target::Pdf, 4, 8, 3, {}},
        {Target::Pdf, 5, 9999, 3, {}},
        {Target::Printer, 2, 8, 3, {1, 2, 3}},
        {Target::Printer, 2, 3, 1, {}},
        {Target::Printer, 5, 5, 3, {}},
    };
    for (const auto& c : cases) {
        const std::string range = std::to_string(c.first) + "-" + std::to_string(c.last);
        const bool queue = c.target == Target::Printer;
        SCOPED_TRACE((queue ? "queue " : "pdf ") + range);
        // Written anew for each case, because a PDF case that succeeds replaces it.
        testsupport::writeFile(pdf, "older file");
        printSystem_->queues = {{"Q", true}};
        printSystem_->jobs.clear();
        // The path is filled in for a queue as well, so the checks below can show that such a job
        // leaves the file alone.
        seam::DialogAnswer answer{c.target, pdf.string()};
        if (queue) {
            answer.printerName = "Q";
            answer.options = {{"copies", "1"}, {"page-ranges", range}};
        } else {
            answer.firstPage = c.first;
            answer.lastPage = c.last;
        }
        std::string failure;
        try {
            run(answer, c.pages, true);
        } catch (const PrintFailure& f) {
            failure = f.userText();
        }
        EXPECT_EQ(entries(dir_.path()), (std::vector<std::string>{"Sample_Form.wr", "範囲.pdf"}));
        if (queue || c.held.empty()) {
            EXPECT_EQ(readFile(pdf), "older file");
        }
        EXPECT_EQ(printSystem_->jobs.size(), queue && !c.held.empty() ? 1u : 0u);
        if (c.held.empty()) {
            // The message names the range as it was asked for, not cut to the pages there are:
            // "5-9999" of 3 pages stays "5-9999".
            EXPECT_EQ(failure,
                      "指定された頁[" + range + "]は印刷内容にありません（全" +
                          std::to_string(c.pages) + "頁）。" +
                          (queue ? "プリンタ[Q]に印刷できませんでした"
                                 : "ファイル[" + pdf.string() + "]に出力できませんでした"));
            continue;
        }
        EXPECT_EQ(failure, "");
        fs::path held = pdf;
        if (queue) {
            ASSERT_EQ(printSystem_->jobs.size(), 1u);
            EXPECT_EQ(printSystem_->jobs[0].options, answer.options);
            // The job's bytes go into a file because pdftotext reads one. It is removed right
            // after reading, or the listing of the next case would include it.
            held = dir_.path() / "job.pdf";
            std::ofstream(held, std::ios::binary) << printSystem_->jobs[0].pdf;
        }
        const QString text = pdfText(held);
        if (queue) fs::remove(held);
        EXPECT_EQ(text.count(u'\f'), static_cast<qsizetype>(c.held.size()));
        for (int page = 1; page <= c.pages; ++page)
            EXPECT_EQ(text.contains(QStringLiteral("東京都国民健康保険 %1").arg(page)),
                      std::find(c.held.begin(), c.held.end(), page) != c.held.end())
                << page;
    }
}

TEST_F(PrintOutputTest, DiscardedAndEmptyJobsLeaveNothing) {
    // Two ways to end with nothing: pages printed but the job closed without printing, and a job
    // closed for printing that has no page.
    const struct {
        Target target;
        int pages;
        bool print;
    } cases[] = {{Target::Pdf, 2, false},
                 {Target::Pdf, 0, true},
                 {Target::Printer, 2, false},
                 {Target::Printer, 0, true}};
    for (const auto& c : cases) {
        printSystem_->queues = {{"Q", true}};
        // Path and queue name are both given in every case; the target decides which one counts.
        run({c.target, (dir_.path() / "out.pdf").string(), "Q"}, c.pages, c.print);
        EXPECT_EQ(entries(dir_.path()), std::vector<std::string>{"Sample_Form.wr"})
            << static_cast<int>(c.target) << " " << c.pages;
        EXPECT_TRUE(printSystem_->jobs.empty());
    }
}

TEST_F(PrintOutputTest, AJobDroppedWithoutClosingIsDiscarded) {
    seam::scriptDialog({{Target::Pdf, (dir_.path() / "out.pdf").string(), {}}});
    auto report = control_.loadReport(layout_.string());
    {
        // The inner block destroys the printer without closePrinter, while the report it printed
        // lives on.
        auto printer = control_.createPrinter();
        ASSERT_TRUE(printer->showDialog(nullptr));
        printer->openPrinter(nullptr);
        printer->reportPrint(*report);
    }
    EXPECT_EQ(entries(dir_.path()), std::vector<std::string>{"Sample_Form.wr"});
}

// A print to PDF first removes what killed jobs of this computer left
// beside the file, and never the file of a job still at work, here or on
// another computer sharing the folder.
TEST_F(PrintOutputTest, APrintRemovesWhatEndedJobsLeftBesideThePdf) {
    ::setenv("TZSYS_HOST_NAME", "pc-A", 1);
    const fs::path pdf = dir_.path() / "調査票.pdf";
    const seam::DialogAnswer answer{Target::Pdf, pdf.string(), {}};
    // The child leaves through _exit, which runs no destructors. A normal return from the block
    // would discard the job, as in the test above, and leave nothing to remove.
    const pid_t killed = ::fork();
    if (killed == 0) {
        seam::scriptDialog({answer});
        auto report = control_.loadReport(layout_.string());
        auto printer = control_.createPrinter();
        if (printer->showDialog(nullptr)) {
            printer->openPrinter(nullptr);
            printer->reportPrint(*report);
        }
        ::_exit(0);  // in the middle of the job, as a kill
    }
    // Waiting also reaps the child; until then its process id would still be in use and the job
    // could pass for one at work.
    ASSERT_EQ(::waitpid(killed, nullptr, 0), killed);
    ASSERT_EQ(entries(dir_.path()).size(), 2u) << "the killed job's file beside the layout";

    const std::string name = pdf.filename().string();
    const testsupport::RunningProcess running;
    const std::string ended = std::to_string(testsupport::endedProcessId());
    // Files that must survive: one of this process, one of another process still running, and one
    // of pc-B, whose process id says nothing about processes here.
    std::vector<std::string> kept = {
        testsupport::temporaryName(name, ::getpid()),
        testsupport::temporaryName(name, running.id()),
        "." + name + ".tmp-pc-B-" + ended + "-a1B2c3",  // another computer's
    };
    for (const std::string& leftover : kept) testsupport::writeFile(dir_.path() / leftover, "x");
    // Differs from the pc-B file only in the host name. The id belongs to no running process of
    // this computer, so this file must go, together with the one the killed child left.
    testsupport::writeFile(dir_.path() / ("." + name + ".tmp-pc-A-" + ended + "-a1B2c3"), "x");

    run(answer, 1, true);
    kept.insert(kept.end(), {"Sample_Form.wr", name});
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(entries(dir_.path()), kept);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("保険者名")));
}

TEST_F(PrintOutputTest, CancelInTheDialogOrBeforeAPage) {
    auto printer = control_.createPrinter();
    EXPECT_FALSE(printer->showDialog(nullptr));  // nothing scripted: cancelled

    seam::scriptDialog({{Target::Pdf, (dir_.path() / "out.pdf").string(), {}}});
    // The first status() call lets page 1 through; the second, before page 2, reports the cancel.
    seam::scriptCancelBeforePage(2);
    auto report = control_.loadReport(layout_.string());
    ASSERT_TRUE(printer->showDialog(nullptr));
    printer->openPrinter(nullptr);
    EXPECT_EQ(printer->status(), 0);
    printer->reportPrint(*report);
    EXPECT_EQ(printer->status(), kPrinterStatusCancel);
    printer->closePrinter(false);
    // Only the status that cancels is journaled; the 0 before page 1 leaves no entry.
    EXPECT_EQ(seam::journal(),
              (std::vector<std::string>{"dialog cancel",
                                        "dialog pdf " + (dir_.path() / "out.pdf").string(), "open ",
                                        "page 1", "status 4096", "close discard"}));
}

TEST_F(PrintOutputTest, EnvironmentPdfAcceptsEveryDialog) {
    // With the seam still scripted and no answer queued, the dialog would come back cancelled.
    seam::setScripted(false);
    const fs::path pdf = dir_.path() / "env.pdf";
    ::setenv("TZSYS_PRINT_PDF", pdf.c_str(), 1);
    auto report = control_.loadReport(layout_.string());
    auto printer = control_.createPrinter();
    ASSERT_TRUE(printer->showDialog(nullptr));
    printer->openPrinter(nullptr);
    printer->reportPrint(*report);
    printer->closePrinter(true);
    // The report is printed without fill(), so the text looked for is a label of the layout.
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("保険者名")));
}

}  // namespace
}  // namespace report_control::test
