// The CUPS print system against a scheduler of the test's own, never the
// computer's: the probe and the hand-over wait a few seconds at most for a
// scheduler that does not answer or takes no connection; a job is queued
// only once the scheduler took its document, and one it made but did not
// take is cancelled, even by a scheduler that goes on only after the
// hand-over gave up; after a probe without answer the printer dialog comes
// at once, says why and offers the PDF file only; every step in the dialog
// comes back from a scheduler that stopped meanwhile, and Escape or
// キャンセル pressed while the dialog waited for it closes the dialog;
// Escape pressed before the dialog is up cancels the print there.
#include <cups/cups.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <thread>

#include "ControlFixture.h"
#include "FakeScheduler.h"
#include "WhenPrintDialogOpens.h"
#include "report_control/PrintSystem.h"
#include "report_control/Printer.h"

namespace report_control::test {
namespace {

using testing::FakeScheduler;
using testing::WhenPrintDialogOpens;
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
    // While `closer` runs, Qt's properties dialog is closed as it opens;
    // `shown` tells it opened.
    static void closePropertiesDialogs(QTimer& closer, bool& shown) {
        QObject::connect(&closer, &QTimer::timeout, [&shown] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal->inherits("QPrintPropertiesDialog")) {
                shown = true;
                qobject_cast<QDialog*>(modal)->reject();
            }
        });
        closer.start(10);
    }
    // The controls of the printer dialog the tests press; none, the dialog
    // closed, where it lacks any of them.
    struct DialogControls {
        QPrintDialog* dialog;
        QComboBox* choices;
        QPushButton* properties;
        QDialogButtonBox* buttons;
    };
    static std::optional<DialogControls> dialogControls(QPrintDialog& dialog) {
        DialogControls controls{&dialog, dialog.findChild<QComboBox*>(QStringLiteral("printers")),
                                dialog.findChild<QPushButton*>(QStringLiteral("properties")),
                                dialog.findChild<QDialogButtonBox*>()};
        if (controls.choices && controls.properties && controls.buttons) return controls;
        dialog.reject();
        return std::nullopt;
    }
    // A printer offering the PDF file `name` in the test's folder.
    std::unique_ptr<Printer> printerOffering(
        const QString& name = QStringLiteral("調査票テスト.pdf")) {
        auto printer = control_.createPrinter();
        printer->setSuggestedPdf(QString::fromStdString(dir_.path().string()), name);
        return printer;
    }
    // Each failure notice is kept in `notices` and shown in a box over
    // `owner` (by default the active window), answered after the input
    // queued before it, as a user reads the box first.
    void showNoticesInBoxes(std::vector<std::string>& notices, QWidget* owner) {
        control_.setFailureNotice([&notices, owner](const PrintFailure& failure) {
            notices.push_back(failure.userText());
            QMessageBox box(owner != nullptr ? owner : QApplication::activeWindow());
            box.setText(QString::fromStdString(failure.userText()));
            QMetaObject::invokeMethod(&box, &QMessageBox::accept, Qt::QueuedConnection);
            box.exec();
        });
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
    auto printer = printerOffering();
    int outputs = -1;
    const WhenPrintDialogOpens answer([&](QPrintDialog& dialog) {
        if (auto* choices = dialog.findChild<QComboBox*>(QStringLiteral("printers")))
            outputs = choices->count();
        dialog.reject();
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

// The scheduler answers while the dialog opens on its default queue Q, and
// stops before the user's step in the dialog: a pick of the other queue,
// プロパティ, a switch from the PDF file back to a queue, or none; then 印刷,
// Escape or キャンセル. Every step comes back, the stopped scheduler asked
// once by the program's own probe and never by Qt's lookups: at a step the
// user is told and the list offers the PDF file only; at 印刷 with a queue
// chosen the job fails saying the print system does not answer, also when
// Qt's own lookup of the picked queue failed and left the printer on the
// file output. With the PDF file chosen, or with the scheduler answering,
// everything goes as ever.
TEST_F(CupsPrintSystemTest, EveryStepInTheDialogComesBackWhenTheSchedulerStoppedMeanwhile) {
    const fs::path pdf = dir_.path() / "調査票テスト.pdf";
    enum class Step { None, PickOther, Properties, SwitchFromPdf };
    enum class Stop { Never, BeforeStep, BeforeClose };
    enum class Close { Print, Escape, Cancel };
    const struct {
        const char* name;
        bool fromPdf;  // the PDF file chosen before the step
        Step step;
        Stop stop;
        bool lookupsFail;  // Qt's lookups fail from before the step on
        Close close;
        bool told;            // the user is told at the step
        bool fails;           // the job fails at 印刷
        const char* journal;  // what the dialog chose
    } cases[] = {
        {"print on the queue, stopped", false, Step::None, Stop::BeforeStep, false, Close::Print,
         false, true, "dialog printer Q"},
        {"print on the pdf, stopped", true, Step::None, Stop::BeforeStep, false, Close::Print,
         false, false, "dialog pdf "},
        {"print on the queue, answering", false, Step::None, Stop::Never, false, Close::Print,
         false, false, "dialog printer Q"},
        {"pick, answering", false, Step::PickOther, Stop::Never, false, Close::Print, false, false,
         "dialog printer R"},
        {"pick, stopped", false, Step::PickOther, Stop::BeforeStep, false, Close::Print, true,
         false, "dialog pdf "},
        {"properties, answering", false, Step::Properties, Stop::Never, false, Close::Print, false,
         false, "dialog printer Q"},
        {"properties, stopped", false, Step::Properties, Stop::BeforeStep, false, Close::Escape,
         true, false, "dialog cancel"},
        {"switch from the pdf, answering", true, Step::SwitchFromPdf, Stop::Never, false,
         Close::Print, false, false, "dialog printer R"},
        {"switch from the pdf, stopped", true, Step::SwitchFromPdf, Stop::BeforeStep, false,
         Close::Cancel, true, false, "dialog cancel"},
        {"print after a pick Qt could not look up, stopped", false, Step::PickOther,
         Stop::BeforeClose, true, Close::Print, false, true, "dialog printer R"},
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
        auto printer = printerOffering(QString::fromStdString(pdf.filename().string()));
        QString offered;
        int outputs = -1, silentAt = -1;
        bool leftOnTheFile = false, propertiesShown = false, done = false;
        QTimer closer;
        closePropertiesDialogs(closer, propertiesShown);
        const WhenPrintDialogOpens answer([&](QPrintDialog& opened) {
            const std::optional<DialogControls> controls = dialogControls(opened);
            if (!controls) return;
            auto [dialog, choices, properties, buttons] = *controls;
            offered = choices->currentText();
            if (c.fromPdf) choices->setCurrentIndex(choices->count() - 1);
            if (c.lookupsFail) {
                scheduler.answer(IPP_OP_CUPS_GET_PRINTERS, IPP_STATUS_ERROR_INTERNAL);
                scheduler.answer(IPP_OP_GET_PRINTER_ATTRIBUTES, IPP_STATUS_ERROR_INTERNAL);
            }
            const auto silence = [&] {
                scheduler.stop();
                silentAt = scheduler.connections();
            };
            if (c.stop == Stop::BeforeStep) silence();
            choices->setFocus();
            switch (c.step) {
                case Step::None:
                    break;
                case Step::PickOther:
                    QTest::keyClick(choices, Qt::Key_Down);
                    break;
                case Step::Properties:
                    QTest::mouseClick(properties, Qt::LeftButton);
                    break;
                case Step::SwitchFromPdf:
                    QTest::keyClick(choices, Qt::Key_Up);
                    break;
            }
            outputs = choices->count();
            leftOnTheFile = dialog->printer()->outputFormat() == QPrinter::PdfFormat;
            if (c.stop == Stop::BeforeClose) silence();
            switch (c.close) {
                case Close::Print:
                    QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
                    break;
                case Close::Escape:
                    QTest::keyClick(dialog, Qt::Key_Escape);
                    break;
                case Close::Cancel:
                    QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
                    break;
            }
            done = !dialog->isVisible();
            if (!done) dialog->reject();
        });
        try {
            EXPECT_EQ(printer->showDialog(nullptr), c.close == Close::Print);
            EXPECT_FALSE(c.fails) << "chosen";
        } catch (const PrintFailure& failure) {
            EXPECT_TRUE(c.fails) << failure.userText();
            EXPECT_EQ(failure.userText().rfind(
                          "印刷システムが応答しません。プリンタには印刷できません（", 0),
                      0u)
                << failure.userText();
        }
        closer.stop();
        EXPECT_TRUE(done);
        EXPECT_EQ(offered, QStringLiteral("Q"));
        EXPECT_EQ(propertiesShown, c.step == Step::Properties && c.stop == Stop::Never);
        EXPECT_EQ(notices.size(), c.told ? 1u : 0u);
        if (c.told && !notices.empty()) {
            EXPECT_EQ(
                notices[0].rfind("印刷システムが応答しません。プリンタには印刷できません（", 0), 0u)
                << notices[0];
        }
        if (c.told) {
            EXPECT_EQ(outputs, 1);  // the PDF file
        }
        if (c.lookupsFail) {
            EXPECT_TRUE(leftOnTheFile);
        }
        ASSERT_FALSE(seam::journal().empty());
        EXPECT_EQ(seam::journal().back().rfind(c.journal, 0), 0u) << seam::journal().back();
        if (c.stop != Stop::Never) {
            // The stopped scheduler is asked by the probe at a step or at
            // 印刷 with a queue chosen, and by nothing else: the file output
            // asks nothing, and after a silence Qt's lookups find no queue
            // at once.
            const int asked = scheduler.connections();
            EXPECT_EQ(asked - silentAt, c.told || c.fails ? 1 : 0);
            if (c.told || c.fails) {
                EXPECT_TRUE(QPrinterInfo::availablePrinterNames().isEmpty());
            }
            EXPECT_EQ(scheduler.connections(), asked);
        }
        scheduler.resume();
    }
}

// Escape or キャンセル pressed while the dialog asks the scheduler at a step,
// queued as the window system queues input while the window's thread
// waits: once the scheduler answered, or its wait ran out, the press closes
// the dialog as cancelled, before anything opens over the dialog and takes
// the press from it (the notice of a silent scheduler, modal as the
// program's box, or Qt's properties) and before 印刷 goes on.
TEST_F(CupsPrintSystemTest, EscapeOrCancelWhileTheDialogAsksTheSchedulerClosesIt) {
    enum class Step { PickOther, Properties, Print };
    enum class Press { Escape, Cancel };
    const struct {
        const char* name;
        Step step;
        bool answers;  // once pressed; else the scheduler stays silent
        Press press;
    } cases[] = {
        {"pick, silent, escape", Step::PickOther, false, Press::Escape},
        {"pick, silent, cancel", Step::PickOther, false, Press::Cancel},
        {"properties, answering, escape", Step::Properties, true, Press::Escape},
        {"print, silent, escape", Step::Print, false, Press::Escape},
        {"print, answering, cancel", Step::Print, true, Press::Cancel},
    };
    seam::setScripted(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeScheduler scheduler(Behaviour::Answers, std::chrono::seconds(20));
        use(scheduler);
        std::vector<std::string> notices;
        showNoticesInBoxes(notices, nullptr);
        seam::clearJournal();
        auto printer = printerOffering();
        bool propertiesShown = false, closedAfterStep = false;
        QTimer closer;
        closePropertiesDialogs(closer, propertiesShown);
        const WhenPrintDialogOpens answer([&](QPrintDialog& opened) {
            const std::optional<DialogControls> controls = dialogControls(opened);
            if (!controls) return;
            auto [dialog, choices, properties, buttons] = *controls;
            QWindow* window = dialog->windowHandle();
            // Every key and click reaches the window as the window system
            // hands it over, held back by whatever modal window is over it.
            const auto at = [window](QWidget* button) {
                return window->mapFromGlobal(button->mapToGlobal(QPoint(5, 5)));
            };
            const QPoint cancel = at(buttons->button(QDialogButtonBox::Cancel));
            const auto press = [window, cancel, escape = c.press == Press::Escape] {
                if (escape)
                    QTest::keyClick(window, Qt::Key_Escape);
                else
                    QTest::mouseClick(window, Qt::LeftButton, {}, cancel);
            };
            choices->setFocus();
            scheduler.stop();
            const int before = scheduler.connections();
            // Queued once the dialog's probe reached the scheduler, as the
            // window system queues what is pressed while the window's
            // thread waits.
            std::thread user([&] {
                const auto until = Clock::now() + kFewSeconds;
                while (scheduler.connections() == before && Clock::now() < until)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                QMetaObject::invokeMethod(window, press, Qt::QueuedConnection);
                scheduler.answer(IPP_OP_CUPS_GET_PRINTERS, IPP_STATUS_OK);
                if (c.answers) scheduler.resume();
            });
            switch (c.step) {
                case Step::PickOther:
                    QTest::keyClick(window, Qt::Key_Down);
                    break;
                case Step::Properties:
                    QTest::mouseClick(window, Qt::LeftButton, {}, at(properties));
                    break;
                case Step::Print:
                    QTest::mouseClick(window, Qt::LeftButton, {},
                                      at(buttons->button(QDialogButtonBox::Ok)));
                    break;
            }
            user.join();
            closedAfterStep = !dialog->isVisible();
            if (!closedAfterStep) dialog->reject();
        });
        try {
            EXPECT_FALSE(printer->showDialog(nullptr));
        } catch (const PrintFailure& failure) {
            ADD_FAILURE() << failure.userText();
        }
        closer.stop();
        scheduler.resume();
        EXPECT_TRUE(closedAfterStep);
        EXPECT_TRUE(notices.empty()) << notices.front();
        EXPECT_FALSE(propertiesShown);
        EXPECT_EQ(seam::journal(), std::vector<std::string>{"dialog cancel"});
    }
}

// Escape pressed before the printer dialog is up, queued for the window
// the print was started from as the window system queues it: while the
// program asks the scheduler, at moments of that wait, and while Qt's
// print support builds the dialog (the scheduler stops at its first
// lookup of the queues until the key is queued). The print ends there as
// cancelled, with no dialog, no notice of a silent scheduler and, from the
// wait, nothing more asked of the scheduler; the window under it does not
// take the press (its Escape would leave the screen). Escape pressed once
// the dialog is open closes the dialog as ever.
TEST_F(CupsPrintSystemTest, EscapeBeforeTheDialogIsUpCancelsThePrint) {
    using std::chrono::milliseconds;
    enum class When { WhileAsked, WhileBuilt, InTheDialog };
    const struct {
        const char* name;
        bool answers;  // once pressed; else the scheduler stays silent
        When when;
        milliseconds into;  // the wait when pressed
    } cases[] = {
        {"silent, at once", false, When::WhileAsked, milliseconds(0)},
        {"silent, midway", false, When::WhileAsked, milliseconds(2000)},
        {"answering, at once", true, When::WhileAsked, milliseconds(0)},
        {"answering, late", true, When::WhileAsked, milliseconds(1000)},
        {"answering, while the dialog is built", true, When::WhileBuilt, milliseconds(0)},
        {"silent, in the dialog", false, When::InTheDialog, milliseconds(0)},
        {"answering, in the dialog", true, When::InTheDialog, milliseconds(0)},
    };
    seam::setScripted(false);
    QWidget owner;
    int ownerEscapes = 0;
    QShortcut leave(QKeySequence(Qt::Key_Escape), &owner);
    QObject::connect(&leave, &QShortcut::activated, [&] { ++ownerEscapes; });
    owner.show();
    owner.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
    QWindow* ownerWindow = owner.windowHandle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeScheduler scheduler(Behaviour::Answers, std::chrono::seconds(20));
        use(scheduler);
        std::vector<std::string> notices;
        showNoticesInBoxes(notices, &owner);
        seam::clearJournal();
        auto printer = printerOffering();
        bool dialogShown = false, closedByEscape = false;
        const WhenPrintDialogOpens answer([&](QPrintDialog& dialog) {
            dialogShown = true;
            if (c.when == When::InTheDialog) QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
            closedByEscape = !dialog.isVisible();
            if (!closedByEscape) dialog.reject();
        });
        // Past the probe, Qt's print support asks on connections of its own.
        const int probes = c.when == When::WhileBuilt ? 2 : 1;
        std::thread user;
        if (c.when != When::InTheDialog) {
            if (c.when == When::WhileAsked)
                scheduler.stop();
            else
                scheduler.answer(IPP_OP_CUPS_GET_PRINTERS, FakeScheduler::kStops);
            user = std::thread([&] {
                const auto until = Clock::now() + kFewSeconds;
                while (scheduler.connections() < probes && Clock::now() < until)
                    std::this_thread::sleep_for(milliseconds(5));
                // Long enough for the lookup to reach the stopped scheduler.
                if (c.when == When::WhileBuilt) std::this_thread::sleep_for(milliseconds(200));
                std::this_thread::sleep_for(c.into);
                QMetaObject::invokeMethod(
                    ownerWindow, [ownerWindow] { QTest::keyClick(ownerWindow, Qt::Key_Escape); },
                    Qt::QueuedConnection);
                scheduler.answer(IPP_OP_CUPS_GET_PRINTERS, IPP_STATUS_OK);
                if (c.answers) scheduler.resume();
            });
        } else if (!c.answers) {
            scheduler.stop();
        }
        try {
            EXPECT_FALSE(printer->showDialog(&owner));
        } catch (const PrintFailure& failure) {
            ADD_FAILURE() << failure.userText();
        }
        if (user.joinable()) user.join();
        scheduler.resume();
        EXPECT_EQ(seam::journal(), std::vector<std::string>{"dialog cancel"});
        EXPECT_EQ(ownerEscapes, 0);
        if (c.when == When::InTheDialog) {
            EXPECT_TRUE(closedByEscape);
            EXPECT_EQ(notices.size(), c.answers ? 0u : 1u);
            continue;
        }
        EXPECT_FALSE(dialogShown);
        EXPECT_TRUE(notices.empty()) << notices.front();
        // The probe, and no lookup of Qt's print support.
        if (c.when == When::WhileAsked) {
            EXPECT_EQ(scheduler.connections(), 1);
        }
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
