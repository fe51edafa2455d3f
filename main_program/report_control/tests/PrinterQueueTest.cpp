// Jobs handed to a queue of the print system (its double): the pages and
// the dialog's options reach the queue the user chose and no other; a
// refusal, a queue gone, a print system that does not answer and pages all
// past the last page raise PrintFailure naming the queue, and leave nothing
// behind; the options the printer dialog sets; what the dialog's file
// output offers.
#include <sys/stat.h>
#include <unistd.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <fstream>
#include <optional>

#include "ControlFixture.h"
#include "JobOptions.h"
#include "WhenPrintDialogOpens.h"
#include "platform/RuntimeFolder.h"
#include "report_control/Printer.h"
#include "testsupport/ScopedEnv.h"

namespace report_control::test {
namespace {

using Target = seam::DialogAnswer::Target;
using Outcome = HandOver::Outcome;

// The files of this process's printer jobs in the user's runtime folder;
// tests run side by side share that folder, and a temporary file's name
// carries its writer's process id.
std::vector<std::string> spooled() {
    std::vector<std::string> names;
    const QDir runtime(QString::fromStdString(platform::privateRuntimeFolder().value_or("")));
    const QString writer = QStringLiteral("-%1-").arg(getpid());
    for (const QString& name : runtime.entryList(QDir::Files | QDir::Hidden))
        if (name.contains(QStringLiteral("ostrand-print")) && name.contains(writer))
            names.push_back(name.toStdString());
    return names;
}

class PrinterQueueTest : public ControlTest {
  protected:
    // Prints two pages to `queue` with `options` and closes the job.
    void printTwoPages(const std::string& queue, std::vector<JobOption> options = {}) {
        seam::scriptDialog({{Target::Printer, {}, queue, std::move(options)}});
        auto report = control_.loadReport(layout_.string());
        auto printer = control_.createPrinter();
        ASSERT_TRUE(printer->showDialog(nullptr));
        printer->setJobName(report->title());
        printer->openPrinter(nullptr);
        for (int page = 1; page <= 2; ++page) {
            report->clearData();
            report->layer(1)
                .object(QStringLiteral("NAME"))
                .setText(QStringLiteral("頁%1").arg(page));
            printer->reportPrint(*report);
        }
        printer->closePrinter(true);
    }
};

TEST_F(PrinterQueueTest, TheJobReachesTheChosenQueueWithItsOptions) {
    printSystem_->queues = {{"Q", true}, {"Default", true}};
    const std::vector<JobOption> options = {{"copies", "2"}, {"collate", "true"}};
    printTwoPages("Q", options);

    ASSERT_EQ(printSystem_->jobs.size(), 1u);
    const auto& job = printSystem_->jobs.front();
    EXPECT_EQ(job.queue, "Q");
    EXPECT_EQ(job.title, "調査票テスト");
    EXPECT_EQ(job.options, options);
    const fs::path pdf = dir_.path() / "job.pdf";
    std::ofstream(pdf, std::ios::binary) << job.pdf;
    const QString text = pdfText(pdf);
    EXPECT_EQ(text.count(u'\f'), 2);
    for (const char* expected : {"ケルナ調査 世帯票", "頁1", "頁2"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    EXPECT_EQ(seam::journal().back(), "job 1 Q");
    EXPECT_TRUE(spooled().empty());
}

// Whatever stops the hand-over, the job is on no queue, the default one
// included, and the user is told which queue and why.
TEST_F(PrinterQueueTest, AHandOverThatFailsIsAPrintFailureNamingTheQueue) {
    const struct {
        const char* name;
        std::function<void(testing::PrintSystemDouble&)> arrange;
        const char* said;
        std::vector<JobOption> options = {};
    } cases[] = {
        {"queue rejects jobs", [](auto& s) { s.queues["Q"] = false; },
         "が印刷を受け付けませんでした（server-error-not-accepting-jobs）"},
        {"queue deleted before the hand-over",
         [](auto& s) { s.beforeAnswer = [&s] { s.queues.erase("Q"); }; },
         "がありません。印刷できませんでした"},
        {"scheduler stopped", [](auto& s) { s.beforeAnswer = [&s] { s.schedulerUp = false; }; },
         "に印刷できませんでした"},
        {"pages past the last page",
         [](auto&) {},
         "指定された頁[3-4]は印刷内容にありません（全2頁）。プリンタ[Q]に印刷できませんでした",
         {{"page-ranges", "3-4"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        printSystem_->queues = {{"Q", true}, {"Default", true}};
        printSystem_->schedulerUp = true;
        printSystem_->beforeAnswer = nullptr;
        c.arrange(*printSystem_);
        try {
            printTwoPages("Q", c.options);
            ADD_FAILURE() << "printed";
        } catch (const PrintFailure& failure) {
            EXPECT_NE(failure.userText().find("プリンタ[Q]"), std::string::npos)
                << failure.userText();
            EXPECT_NE(failure.userText().find(c.said), std::string::npos) << failure.userText();
        }
        EXPECT_TRUE(printSystem_->jobs.empty());
        EXPECT_TRUE(spooled().empty());
    }
}

// The pages on their way to the print system are readable by the user
// only, in the user's private runtime folder or, without one, in a folder
// of the user's own in the temporary folder; where that folder is another
// user's, the job is refused and nothing is written.
TEST_F(PrinterQueueTest, ThePrintDataIsReadableByTheUserOnlyInAFolderOfTheirOwn) {
    const fs::path run = dir_.path() / "run", shared = dir_.path() / "shared",
                   tmp = dir_.path() / "tmp";
    for (const fs::path& folder : {run, shared, tmp}) fs::create_directory(folder);
    fs::permissions(run, fs::perms::owner_all);
    fs::permissions(shared, fs::perms::all);
    const fs::path fallback = tmp / ("runtime-" + std::to_string(::geteuid()));
    const testsupport::ScopedEnv temporary("TMPDIR", tmp.string());
    const struct {
        const char* name;
        std::optional<std::string> runtime;
        fs::path folder;  // where the print data lies; empty: refused
    } cases[] = {
        {"private runtime folder", run.string(), run},
        {"no runtime folder", std::nullopt, fallback},
        {"runtime folder others may write", shared.string(), fallback},
        {"fallback folder another user's", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::ScopedEnv runtime("XDG_RUNTIME_DIR", c.runtime);
        printSystem_->jobs.clear();
        printSystem_->queues = {{"Q", true}};
        if (c.folder.empty()) {
            // Root may hand the folder to another user; anyone may open it
            // to everybody.
            if (::geteuid() != 0 || ::chown(fallback.c_str(), 1, 1) != 0)
                fs::permissions(fallback, fs::perms::all);
            try {
                printTwoPages("Q");
                ADD_FAILURE() << "printed";
            } catch (const PrintFailure& failure) {
                EXPECT_EQ(failure.userText(), "印刷データを書き込めません。利用者専用のフォルダ[" +
                                                  fallback.string() +
                                                  "]を使えません（Permission denied）");
            }
            EXPECT_TRUE(printSystem_->jobs.empty());
            EXPECT_TRUE(fs::is_empty(fallback));
            EXPECT_EQ(std::distance(fs::directory_iterator(tmp), fs::directory_iterator()), 1);
            continue;
        }
        printTwoPages("Q");
        ASSERT_EQ(printSystem_->jobs.size(), 1u);
        EXPECT_EQ(fs::path(printSystem_->jobs[0].path).parent_path(), c.folder);
        EXPECT_EQ(printSystem_->jobs[0].mode, 0600u);
        EXPECT_EQ(fs::status(c.folder).permissions(), fs::perms::owner_all);
    }
}

// A PDF whose name is a folder or a fifo, or whose folder is missing, is
// never written: the job fails naming the file.
TEST_F(PrinterQueueTest, APdfThatCannotBeWrittenIsAPrintFailureNamingTheFile) {
    fs::create_directory(dir_.path() / "folder.pdf");
    ASSERT_EQ(::mkfifo((dir_.path() / "fifo.pdf").c_str(), 0600), 0);
    for (const fs::path& pdf :
         {dir_.path() / "folder.pdf", dir_.path() / "fifo.pdf", dir_.path() / "none" / "out.pdf"}) {
        SCOPED_TRACE(pdf);
        seam::scriptDialog({{Target::Pdf, pdf.string(), {}}});
        auto report = control_.loadReport(layout_.string());
        auto printer = control_.createPrinter();
        ASSERT_TRUE(printer->showDialog(nullptr));
        printer->openPrinter(nullptr);
        try {
            printer->reportPrint(*report);
            printer->closePrinter(true);
            ADD_FAILURE() << "written";
        } catch (const PrintFailure& failure) {
            EXPECT_EQ(failure.userText().rfind("ファイル[" + pdf.string() + "]に書き込めません", 0),
                      0u)
                << failure.userText();
        }
    }
    EXPECT_TRUE(fs::is_directory(dir_.path() / "folder.pdf"));
    EXPECT_TRUE(fs::is_fifo(dir_.path() / "fifo.pdf"));
}

TEST_F(PrinterQueueTest, TheDialogsSettingsBecomeJobOptions) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const auto has = [&](const char* name, const char* value) {
        const std::vector<JobOption> options = jobOptions(printer);
        return std::find(options.begin(), options.end(), JobOption{name, value}) != options.end();
    };
    EXPECT_TRUE(has("copies", "1"));
    EXPECT_TRUE(has("sides", "one-sided"));  // a PDF printer has no other
    printer.setCopyCount(2);
    printer.setCollateCopies(true);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 3);
    printer.setColorMode(QPrinter::GrayScale);
    printer.setPageOrder(QPrinter::LastPageFirst);
    printer.setPageSize(QPageSize(QPageSize::A3));
    printer.setPageOrientation(QPageLayout::Landscape);
    for (const auto& [name, value] :
         std::vector<std::pair<const char*, const char*>>{{"copies", "2"},
                                                          {"collate", "true"},
                                                          {"page-ranges", "2-3"},
                                                          {"print-color-mode", "monochrome"},
                                                          {"outputorder", "reverse"},
                                                          {"media", "A3"},
                                                          {"orientation-requested", "4"}})
        EXPECT_TRUE(has(name, value)) << name << "=" << value;
}

// The dialog's file output offers the job's PDF in the folder the print
// run suggests, whether or not the print system answers.
TEST_F(PrinterQueueTest, TheDialogsFileOutputOffersTheJobsPdf) {
    seam::setScripted(false);
    for (const bool answers : {false, true}) {
        SCOPED_TRACE(answers);
        printSystem_->queues = {{"Q", true}};
        printSystem_->schedulerUp = answers;
        auto printer = control_.createPrinter();
        const QString folder = QString::fromStdString(dir_.path().string());
        printer->setSuggestedPdf(folder, QStringLiteral("調査票テスト_20260420.pdf"));
        QString offered;
        const testing::WhenPrintDialogOpens answer([&](QPrintDialog& dialog) {
            if (auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
                offered = name->text();
            dialog.reject();
        });
        EXPECT_FALSE(printer->showDialog(nullptr));
        EXPECT_EQ(offered, folder + QStringLiteral("/調査票テスト_20260420.pdf"));
    }
}

}  // namespace
}  // namespace report_control::test
