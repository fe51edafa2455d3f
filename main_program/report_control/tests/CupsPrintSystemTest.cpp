// The CUPS print system against a scheduler of the test's own, never the
// computer's: the probe and the hand-over wait a few seconds at most for a
// scheduler that does not answer or takes no connection; a job is queued
// only once the scheduler took its document, and one it made but did not
// take is cancelled, even by a scheduler that goes on only after the
// hand-over gave up; after a probe without answer the printer dialog comes
// at once, says why and offers the PDF file only; the dialog's print with
// a queue chosen comes back from a scheduler that stopped meanwhile.
#include <cups/cups.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <fstream>

#include "ControlFixture.h"
#include "FakeScheduler.h"
#include "report_control/PrintSystem.h"
#include "report_control/Printer.h"

namespace report_control::test {
namespace {

using testing::FakeScheduler;
using Behaviour = FakeScheduler::Behaviour;
using Outcome = HandOver::Outcome;
using Clock = std::chrono::steady_clock;

// What "a few seconds" may take on a busy machine; each scheduler of these
// tests lets go of the program after 30 seconds.
constexpr auto kFewSeconds = std::chrono::seconds(10);

class CupsPrintSystemTest : public ControlTest {
  protected:
    void SetUp() override {
        ControlTest::SetUp();
        setPrintSystem(nullptr);
        server_ = std::getenv("CUPS_SERVER");
    }
    void TearDown() override {
        ::setenv("CUPS_SERVER", server_.c_str(), 1);
        cupsSetServer(nullptr);
        ControlTest::TearDown();
    }
    // libcups of this thread, Qt's print support included, asks `scheduler`.
    static void use(const FakeScheduler& scheduler) {
        ::setenv("CUPS_SERVER", scheduler.address().c_str(), 1);
        cupsSetServer(nullptr);
    }
    static std::vector<ipp_op_t> operations(const FakeScheduler& scheduler) {
        std::vector<ipp_op_t> seen;
        for (const auto& request : scheduler.requests()) seen.push_back(request.operation);
        return seen;
    }

    std::string server_;
};

TEST_F(CupsPrintSystemTest, TheProbeWaitsAFewSecondsAtMostForAnAnswer) {
    const struct {
        const char* name;
        Behaviour behaviour;
        ipp_status_t defaultQueue;
        bool answers;
    } cases[] = {
        {"never answers", Behaviour::AcceptsAndNeverAnswers, IPP_STATUS_OK, false},
        {"takes no connection", Behaviour::TakesNoConnection, IPP_STATUS_OK, false},
        // After a probe without answer, the next one asks the scheduler
        // of the user's settings again.
        {"answers", Behaviour::Answers, IPP_STATUS_OK, true},
        {"answers it has no default queue", Behaviour::Answers, IPP_STATUS_ERROR_NOT_FOUND, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeScheduler scheduler(c.behaviour);
        scheduler.answer(IPP_OP_CUPS_GET_DEFAULT, c.defaultQueue);
        use(scheduler);
        const auto start = Clock::now();
        const Probe probe = printSystem().probe();
        EXPECT_LT(Clock::now() - start, kFewSeconds);
        EXPECT_EQ(probe.answers, c.answers);
        if (c.answers) {
            EXPECT_EQ(operations(scheduler), std::vector<ipp_op_t>{IPP_OP_CUPS_GET_DEFAULT});
            continue;
        }
        EXPECT_NE(probe.detail.find(scheduler.address()), std::string::npos) << probe.detail;
        // Qt's print support then finds no queue, at once and without
        // asking the scheduler again.
        const int connections = scheduler.connections();
        const auto asked = Clock::now();
        EXPECT_TRUE(QPrinterInfo::availablePrinterNames().isEmpty());
        EXPECT_LT(Clock::now() - asked, std::chrono::seconds(2));
        EXPECT_EQ(scheduler.connections(), connections);
    }
}

TEST_F(CupsPrintSystemTest, TheDialogComesAtOnceWithThePdfOnlyWhenTheSchedulerDoesNotAnswer) {
    FakeScheduler scheduler(Behaviour::AcceptsAndNeverAnswers);
    use(scheduler);
    std::vector<std::string> notices;
    control_.setFailureNotice(
        [&](const PrintFailure& failure) { notices.push_back(failure.userText()); });
    seam::setScripted(false);
    auto printer = control_.createPrinter();
    printer->setSuggestedPdf(QString::fromStdString(dir_.path().string()),
                             QStringLiteral("調査票テスト.pdf"));
    int outputs = -1;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        if (auto* choices = dialog->findChild<QComboBox*>(QStringLiteral("printers")))
            outputs = choices->count();
        dialog->reject();
    });
    const auto start = Clock::now();
    EXPECT_FALSE(printer->showDialog(nullptr));
    EXPECT_LT(Clock::now() - start, kFewSeconds);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].rfind("印刷システムが応答しません。プリンタには印刷できません（", 0), 0u)
        << notices[0];
    EXPECT_EQ(outputs, 1);  // the PDF file
    EXPECT_EQ(scheduler.connections(), 1);
}

// The scheduler answers while the dialog opens, its queue the default one,
// and stops before 印刷 is pressed, as a print server that hangs while the
// user reads the dialog. The press comes back: with the queue, the job
// fails saying the print system does not answer; with the PDF file, the
// file is chosen as ever, the scheduler not asked again.
TEST_F(CupsPrintSystemTest, PrintInTheDialogComesBackWhenTheSchedulerStoppedMeanwhile) {
    const fs::path pdf = dir_.path() / "調査票テスト.pdf";
    const struct {
        const char* name;
        bool pdf;    // the file output chosen in place of the queue
        bool stops;  // the scheduler stops before the press
        const char* choice;
    } cases[] = {
        {"queue, scheduler stopped", false, true, nullptr},
        {"pdf, scheduler stopped", true, true, "dialog pdf "},
        {"queue, scheduler answering", false, false, "dialog printer Q"},
    };
    seam::setScripted(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeScheduler scheduler(Behaviour::Answers, std::chrono::seconds(20));
        use(scheduler);
        std::vector<std::string> notices;
        control_.setFailureNotice(
            [&](const PrintFailure& failure) { notices.push_back(failure.userText()); });
        seam::clearJournal();
        auto printer = control_.createPrinter();
        printer->setSuggestedPdf(QString::fromStdString(dir_.path().string()),
                                 QString::fromStdString(pdf.filename().string()));
        QString offered;
        int connections = -1;
        bool pressed = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            auto* choices =
                dialog ? dialog->findChild<QComboBox*>(QStringLiteral("printers")) : nullptr;
            auto* buttons = dialog ? dialog->findChild<QDialogButtonBox*>() : nullptr;
            if (!choices || !buttons) {
                if (dialog) dialog->reject();
                return;
            }
            offered = choices->currentText();
            if (c.pdf) choices->setCurrentIndex(choices->count() - 1);
            if (c.stops) scheduler.stop();
            connections = scheduler.connections();
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            pressed = true;
            if (dialog->isVisible()) dialog->reject();
        });
        try {
            EXPECT_TRUE(printer->showDialog(nullptr));
            EXPECT_NE(c.choice, nullptr) << "chosen";
        } catch (const PrintFailure& failure) {
            EXPECT_EQ(c.choice, nullptr) << failure.userText();
            EXPECT_EQ(failure.userText().rfind(
                          "印刷システムが応答しません。プリンタには印刷できません（", 0),
                      0u)
                << failure.userText();
        }
        EXPECT_TRUE(pressed);
        EXPECT_EQ(offered, QStringLiteral("Q"));
        EXPECT_TRUE(notices.empty());
        if (c.choice) {
            ASSERT_FALSE(seam::journal().empty());
            EXPECT_EQ(seam::journal().back().rfind(c.choice, 0), 0u) << seam::journal().back();
        }
        if (c.stops) {
            // Nothing asks the stopped scheduler again: the file output
            // does not, and after the queue Qt's lookups find none at once.
            const int asked = scheduler.connections();
            if (c.pdf) {
                EXPECT_EQ(asked, connections);
            } else {
                EXPECT_TRUE(QPrinterInfo::availablePrinterNames().isEmpty());
            }
            EXPECT_EQ(scheduler.connections(), asked);
        }
        scheduler.resume();
    }
}

TEST_F(CupsPrintSystemTest, AJobIsQueuedOnlyOnceTheSchedulerTookItsDocument) {
    const fs::path pdf = dir_.path() / "job.pdf";
    std::ofstream(pdf, std::ios::binary) << "%PDF-1.4 the pages";
    const std::vector<JobOption> options = {{"copies", "2"}, {"sides", "two-sided-long-edge"}};
    const struct {
        const char* name;
        Behaviour behaviour;
        ipp_status_t created, taken;
        Outcome outcome;
        std::vector<ipp_op_t> operations;
    } cases[] = {
        {"takes the job",
         Behaviour::Answers,
         IPP_STATUS_OK,
         IPP_STATUS_OK,
         Outcome::Queued,
         {IPP_OP_CREATE_JOB, IPP_OP_SEND_DOCUMENT}},
        {"never answers",
         Behaviour::AcceptsAndNeverAnswers,
         IPP_STATUS_OK,
         IPP_STATUS_OK,
         Outcome::NoAnswer,
         {}},
        {"takes no connection",
         Behaviour::TakesNoConnection,
         IPP_STATUS_OK,
         IPP_STATUS_OK,
         Outcome::NoAnswer,
         {}},
        {"queue gone",
         Behaviour::Answers,
         IPP_STATUS_ERROR_NOT_FOUND,
         IPP_STATUS_OK,
         Outcome::QueueGone,
         {IPP_OP_CREATE_JOB}},
        {"queue rejects jobs",
         Behaviour::Answers,
         IPP_STATUS_ERROR_NOT_ACCEPTING_JOBS,
         IPP_STATUS_OK,
         Outcome::Refused,
         {IPP_OP_CREATE_JOB}},
        {"document never answered",
         Behaviour::Answers,
         IPP_STATUS_OK,
         FakeScheduler::kNoAnswer,
         Outcome::NoAnswer,
         {IPP_OP_CREATE_JOB, IPP_OP_SEND_DOCUMENT, IPP_OP_CANCEL_JOB}},
        {"document refused",
         Behaviour::Answers,
         IPP_STATUS_OK,
         IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED,
         Outcome::Refused,
         {IPP_OP_CREATE_JOB, IPP_OP_SEND_DOCUMENT, IPP_OP_CANCEL_JOB}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeScheduler scheduler(c.behaviour);
        scheduler.answer(IPP_OP_CREATE_JOB, c.created);
        scheduler.answer(IPP_OP_SEND_DOCUMENT, c.taken);
        use(scheduler);
        const auto start = Clock::now();
        const HandOver answer =
            printSystem().submit("Q/draft", "調査票テスト", pdf.string(), options);
        EXPECT_LT(Clock::now() - start, kFewSeconds);
        EXPECT_EQ(answer.outcome, c.outcome) << answer.detail;
        EXPECT_EQ(answer.jobId, c.outcome == Outcome::Queued ? FakeScheduler::kJobId : 0);
        // Lookups of libcups's own would come first; none is made. The
        // cancel's answer is not waited for.
        scheduler.awaitRequests(c.operations.size(), std::chrono::seconds(5));
        EXPECT_EQ(operations(scheduler), c.operations);
        for (const auto& request : scheduler.requests()) {
            const auto attribute = [&](const char* name) {
                const auto found = request.attributes.find(name);
                return found == request.attributes.end() ? std::string() : found->second;
            };
            EXPECT_EQ(attribute("printer-uri").substr(0, 16), "ipp://localhost:");
            EXPECT_TRUE(attribute("printer-uri").ends_with("/printers/Q"));
            if (request.operation == IPP_OP_CREATE_JOB) {
                EXPECT_EQ(attribute("job-name"), "調査票テスト");
                EXPECT_EQ(attribute("copies"), "2");
                EXPECT_EQ(attribute("sides"), "two-sided-long-edge");
            } else {
                EXPECT_EQ(attribute("job-id"), std::to_string(FakeScheduler::kJobId));
            }
            if (request.operation == IPP_OP_SEND_DOCUMENT) {
                EXPECT_EQ(request.document, "%PDF-1.4 the pages");
            }
        }
    }
}

TEST_F(CupsPrintSystemTest, AJobWhoseDocumentWasNotAnsweredIsCancelledOnceTheSchedulerGoesOn) {
    // The scheduler stops while it is sent the document and goes on after
    // the hand-over gave up: the document's connection closed, it drops the
    // document, and the job stands without it unless the cancel is there.
    const fs::path pdf = dir_.path() / "job.pdf";
    std::ofstream(pdf, std::ios::binary) << "%PDF-1.4 the pages";
    FakeScheduler scheduler(Behaviour::Answers);
    scheduler.answer(IPP_OP_SEND_DOCUMENT, FakeScheduler::kStops);
    use(scheduler);
    const auto start = Clock::now();
    const HandOver answer = printSystem().submit("Q", "調査票テスト", pdf.string(), {});
    EXPECT_LT(Clock::now() - start, kFewSeconds);
    EXPECT_EQ(answer.outcome, Outcome::NoAnswer) << answer.detail;
    scheduler.resume();
    EXPECT_TRUE(scheduler.awaitRequests(2, std::chrono::seconds(5)));
    EXPECT_EQ(operations(scheduler), (std::vector<ipp_op_t>{IPP_OP_CREATE_JOB, IPP_OP_CANCEL_JOB}));
    const auto requests = scheduler.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].attributes.at("job-id"), std::to_string(FakeScheduler::kJobId));
}

}  // namespace
}  // namespace report_control::test
