// Print runs through the dispatcher, the message journal and the printer
// seam, with test layouts and test fills of a single-page kind (5) and
// many-page kinds (2 one record a page, 1 taking its list as read, 7 with
// 100 records a page): each result with its print log and system log lines;
// runs through the printer dialog itself, on a scheduler of the test's own.
#include <cups/cups.h>
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <set>
#include <thread>

#include "FakeScheduler.h"
#include "PrintRunFixture.h"
#include "PrintSystemDouble.h"
#include "StateFixture.h"
#include "TestLayout.h"
#include "WhenPrintDialogOpens.h"
#include "ostrand/PrintKinds.h"
#include "printing/FillHelpers.h"
#include "printing/PrintDispatcher.h"
#include "printing/PrintFill.h"
#include "printing/PrintRun.h"
#include "report_control/PrintSeams.h"
#include "testsupport/ScopedEnv.h"
#include "ui/PrintSeam.h"

namespace ostrand::test {
namespace {

using report_control::testing::WhenPrintDialogOpens;

QString pdfText(const fs::path& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QString::fromStdString(pdf.string()), QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(PrintRunTest, SinglePageKindFillsThenPrints) {
    writeList(PrintKind::HouseholdSheet, lines({record(sj(u8"千代田区") + "  2", 60)}));
    acceptPdf();
    EXPECT_TRUE(tz_PrintReport(PrintKind::HouseholdSheet, &window_));

    const QString text = pdfText(pdf());
    EXPECT_TRUE(text.contains(QStringLiteral("千代田区"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1,000")));
    EXPECT_TRUE(text.contains(QStringLiteral("テスト帳票")));
    EXPECT_EQ(testsupport::readFile(printLog()),
              expectedLog(u8"添付書（世帯票）", 1, sj(u8"   ■ 正常終了")));
    EXPECT_EQ(sysLog(),
              (std::vector<std::string>{
                  startLine(u8"添付書（世帯調査用）", "tz_PrintTenpu_SE"),
                  "End B0060 " + sj(u8"添付書（世帯調査用）出力処理 終了 tz_PrintTenpu_SE")}));
    EXPECT_EQ(
        report_control::seam::journal(),
        (std::vector<std::string>{"dialog pdf " + pdf().string(),
                                  "open " + std::string("テスト帳票"), "page 1", "close print"}));
    EXPECT_TRUE(boxes().empty());
    EXPECT_EQ(report_control::ReportControl().openReports(), 0);
}

TEST_F(PrintRunTest, ListOfHundredsPrintsAHundredRecordsAPage) {
    std::vector<std::string> records(250, record("ROW", 76));
    writeList(PrintKind::HouseholdList, lines(records));
    acceptPdf();
    tz_PrintReport(PrintKind::HouseholdList, &window_);
    EXPECT_EQ(pdfText(pdf()).count(u'\f'), 3);
    EXPECT_EQ(testsupport::readFile(printLog()),
              expectedLog(u8"調査票登録一覧（世帯票）", 3, sj(u8"   ■ 正常終了")));
}

// Another copy of the program on the installation prints a list of the
// same kind while this user's printer dialog is open, and its list file
// replaces this one's: the pages are still those this user chose.
TEST_F(PrintRunTest, ManyPageRunPrintsTheListItsUserChose) {
    for (const auto& [kind, bytes] :
         {std::pair{PrintKind::HouseholdForm, 1905}, std::pair{PrintKind::HouseholdList, 76}}) {
        SCOPED_TRACE(bytes);
        writeList(kind, lines({record("MINE", bytes), record("MINE", bytes)}));
        const std::string others = lines({record("OTHERS", bytes)});
        report_control::seam::whileNextDialogOpen([&] { writeList(kind, others); });
        fs::remove(pdf());
        acceptPdf();
        EXPECT_TRUE(tz_PrintReport(kind, &window_));
        EXPECT_EQ(testsupport::readFile(printListPath(kind)), others);
        const QString text = pdfText(pdf());
        EXPECT_TRUE(text.contains(QStringLiteral("MINE"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("OTHERS"))) << text.toStdString();
        // Two records: a page each, or both on one page of the list.
        EXPECT_TRUE(text.contains(kind == PrintKind::HouseholdList ? QStringLiteral("2,000")
                                                                   : QStringLiteral("1,000")));
        closeWindows();
    }
}

TEST_F(PrintRunTest, AJobOnAQueueCarriesTheDialogsOptions) {
    printSystem_->queues = {{"Q", true}, {"Default", true}};
    writeList(PrintKind::HouseholdForm, lines({record("A", 1905), record("B", 1905)}));
    acceptQueue("Q", {{"copies", "2"}});
    EXPECT_TRUE(tz_PrintReport(PrintKind::HouseholdForm, &window_));
    ASSERT_EQ(printSystem_->jobs.size(), 1u);
    EXPECT_EQ(printSystem_->jobs.front().queue, "Q");
    EXPECT_EQ(printSystem_->jobs.front().options,
              (std::vector<report_control::JobOption>{{"copies", "2"}}));
    EXPECT_EQ(testsupport::readFile(printLog()),
              expectedLog(u8"調査票（世帯票）", 2, sj(u8"   ■ 正常終了")));
    EXPECT_EQ(sysLog().back(),
              "End B0060 " + sj(u8"調査票（世帯票）出力処理 終了 tz_PrintCyosahyo_SE"));
    EXPECT_TRUE(boxes().empty());
}

// Every failing run: its print log's last line (empty: no print log) and
// its result line in the system log; nothing is left in OUT_DATA but the
// list file.
TEST_F(PrintRunTest, FailingRunsEndWithTheirResult) {
    const fs::path wr = install().folder("WR");
    const std::string listSe = printListPath(PrintKind::HouseholdForm),
                      listTenpu = printListPath(PrintKind::HouseholdSheet);
    const std::string record2 = record("A", 1905), record5 = record("B", 60);
    struct Case {
        const char* name;
        PrintKind kind;
        std::function<void()> arrange;
        int32_t result;
        std::string logLine;  // empty: no print log written
        int64_t pages = 0;
        const char8_t* box = nullptr;  // the start of the box that names the failure
    };
    // Single-page kinds fill before the printer dialog and many-page kinds
    // read and check their whole list before it: these end before any
    // dialog.
    const std::set<std::string> noDialog = {"missing layout",
                                            "single-page layout not a layout",
                                            "many-page layout not a layout",
                                            "missing single list",
                                            "two records of a single page",
                                            "single-page layout without COUNT",
                                            "single-page layout with NAME a circle",
                                            "many-page list missing",
                                            "third line a byte short",
                                            "empty list cut",
                                            "today outside the era calendar",
                                            "print log folder missing"};
    const auto unread = [](const fs::path& file) {
        return sj(u8"   ■ ファイル入出力エラー : ファイル[") + file.string() +
               sj(u8"]の読み込みに失敗しました");
    };
    const std::string listContent = sj(u8"   ■ 入力データエラー : リストファイルの内容が不正です");
    const std::string printError =
        sj(u8"   ■ 印刷処理エラー : 印刷処理に失敗しました。異常終了します");
    const fs::path missingFolderPdf = install().folder("OUT_DATA") / "none" / "out.pdf";
    const auto notALayout = [](const fs::path& file) {
        testsupport::writeFile(file, "not a layout");
    };
    // A layout that cannot be read is the layout file's failure (-2); one
    // that loads but lacks an object the fill names, or holds it as another
    // kind, is a failure while filling (5): the same twelve lines as any
    // wrong list content, the layout named nowhere.
    const std::vector<Case> cases = {
        {"missing layout", PrintKind::HouseholdSheet, [&] { fs::remove(wr / "Tenpu_SE.wr"); }, -2,
         unread(wr / "Tenpu_SE.wr")},
        {"single-page layout not a layout", PrintKind::HouseholdSheet,
         [&] { notALayout(wr / "Tenpu_SE.wr"); }, -2, unread(wr / "Tenpu_SE.wr")},
        {"many-page layout not a layout", PrintKind::HouseholdForm,
         [&] { notALayout(wr / "Cyosahyo_SE.wr"); }, -2, unread(wr / "Cyosahyo_SE.wr")},
        {"single-page layout without COUNT", PrintKind::HouseholdSheet,
         [&] { writeLayout(wr / "Tenpu_SE.wr", Lacking::Count); }, 5, listContent},
        {"single-page layout with NAME a circle", PrintKind::HouseholdSheet,
         [&] { writeLayout(wr / "Tenpu_SE.wr", Lacking::NameAsText); }, 5, listContent},
        {"many-page layout without the frame's text", PrintKind::HouseholdForm,
         [&] { writeLayout(wr / "Cyosahyo_SE.wr", Lacking::FrameText); }, 5, listContent},
        {"many-page layout with NAME a circle", PrintKind::HouseholdForm,
         [&] { writeLayout(wr / "Cyosahyo_SE.wr", Lacking::NameAsText); }, 5, listContent},
        {"missing single list", PrintKind::HouseholdSheet, [&] { fs::remove(listTenpu); }, -2,
         unread(listTenpu)},
        {"two records of a single page", PrintKind::HouseholdSheet,
         [&] {
             writeList(PrintKind::HouseholdSheet, lines({record5, record5}));
         },
         5, listContent},
        {"many-page list missing", PrintKind::HouseholdForm, [&] { fs::remove(listSe); }, 4,
         sj(u8"   ■ ファイル入出力エラー : ファイル[") + listSe +
             sj(u8"]の件数取得に失敗しました")},
        {"third line a byte short", PrintKind::HouseholdForm,
         [&] {
             writeList(PrintKind::HouseholdForm,
                       lines({record2, record2, record2.substr(1), record2}));
         },
         5, listContent},
        {"empty list cut", PrintKind::HouseholdList,
         [&] { writeList(PrintKind::HouseholdList, ""); }, 5, listContent},
        {"dialog cancelled", PrintKind::HouseholdForm,
         [&] { report_control::seam::scriptDialog({}); }, -3,
         sj(u8"   ■ 印刷中断 : ユーザーによって印刷処理が中断されました")},
        {"cancelled before page 2", PrintKind::HouseholdForm,
         [&] { report_control::seam::scriptCancelBeforePage(2); }, -3,
         sj(u8"   ■ 印刷中断 : ユーザーによって印刷処理が中断されました"), 1},
        {"single page cancelled before it", PrintKind::HouseholdSheet,
         [&] { report_control::seam::scriptCancelBeforePage(1); }, -3,
         sj(u8"   ■ 印刷中断 : ユーザーによって印刷処理が中断されました")},
        {"unwritable output", PrintKind::HouseholdSheet, [&] { acceptPdf(missingFolderPdf); }, 7,
         printError, 0, u8"ファイル["},
        // Pages or a job that reached neither the printer nor the file are
        // a print error in many-page runs too, not the list file's fault.
        {"many-page output in a missing folder", PrintKind::HouseholdForm,
         [&] { acceptPdf(missingFolderPdf); }, 7, printError, 0, u8"ファイル["},
        {"many-page output named as a folder", PrintKind::HouseholdForm,
         [&] {
             fs::create_directory(install().folder("OUT_DATA") / "folder.pdf");
             acceptPdf(install().folder("OUT_DATA") / "folder.pdf");
         },
         7, printError, 0, u8"ファイル["},
        {"many-page output named as a fifo", PrintKind::HouseholdForm,
         [&] {
             ::mkfifo((install().folder("OUT_DATA") / "fifo.pdf").c_str(), 0600);
             acceptPdf(install().folder("OUT_DATA") / "fifo.pdf");
         },
         7, printError, 0, u8"ファイル["},
        {"queue rejects jobs", PrintKind::HouseholdForm,
         [&] {
             printSystem_->queues["Q"] = false;
             acceptQueue("Q");
         },
         7, printError, 3, u8"プリンタ[Q]が印刷を受け付けませんでした"},
        {"queue gone at the hand-over", PrintKind::HouseholdForm,
         [&] {
             printSystem_->beforeAnswer = [this] { printSystem_->queues.erase("Q"); };
             acceptQueue("Q");
         },
         7, printError, 3, u8"プリンタ[Q]がありません"},
        {"single-page queue gone", PrintKind::HouseholdSheet, [&] { acceptQueue("Gone"); }, 7,
         printError, 0, u8"プリンタ[Gone]がありません"},
        {"scheduler stops during the job", PrintKind::HouseholdForm,
         [&] {
             printSystem_->beforeAnswer = [this] { printSystem_->schedulerUp = false; };
             acceptQueue("Q");
         },
         7, printError, 3, u8"印刷システムが応答しません"},
        // The print system stops answering while the printer dialog is
        // open: a queue chosen at its print ends the run before any page.
        {"scheduler silent at the dialog's print", PrintKind::HouseholdForm,
         [&] {
             report_control::seam::whileNextDialogOpen(
                 [this] { printSystem_->schedulerUp = false; });
             acceptQueue("Q");
         },
         7, printError, 0, u8"印刷システムが応答しません。プリンタには印刷できません（"},
        {"single-page scheduler silent at the dialog's print", PrintKind::HouseholdSheet,
         [&] {
             report_control::seam::whileNextDialogOpen(
                 [this] { printSystem_->schedulerUp = false; });
             acceptQueue("Q");
         },
         7, printError, 0, u8"印刷システムが応答しません。プリンタには印刷できません（"},
        {"fill fails on page 2", PrintKind::HouseholdForm,
         [&] {
             writeList(PrintKind::HouseholdForm,
                       lines({record2, "Z" + record2.substr(1), record2}));
         },
         5, listContent, 1},
        {"today outside the era calendar", PrintKind::HouseholdSheet,
         [&] { ::setenv("TZSYS_FIXED_TIME", "19800101120000", 1); }, 6, ""},
        {"print log folder missing", PrintKind::HouseholdSheet,
         [&] { state().Settings.set("LIST_PRINT_LOG", "none\\ListPrint.log"); }, -2, ""},
    };
    // A fill that fails on a record starting with "Z".
    registerPrintFill(PrintKind::HouseholdForm,
                      [](const PrintPage& page) {
                          if (page.records.front().front() == 'Z')
                              throw std::runtime_error("fill failed");
                          testFill(page);
                      },
                      {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::setenv("TZSYS_FIXED_TIME", kFixedTime, 1);
        state().Settings.set("LIST_PRINT_LOG", "ListPrint.log");
        for (const char* name : {"Tenpu_SE.wr", "Cyosahyo_SE.wr"}) writeLayout(wr / name);
        writeList(PrintKind::HouseholdForm, lines({record2, record2, record2}));
        writeList(PrintKind::HouseholdSheet, lines({record5}));
        fs::remove(install().sysLog());
        msgbox::clearJournal();
        report_control::seam::clearJournal();
        printSystem_->jobs.clear();
        printSystem_->beforeAnswer = nullptr;
        printSystem_->schedulerUp = true;
        printSystem_->queues = {{"Q", true}, {"Default", true}};
        acceptPdf();
        c.arrange();
        const bool dialogExpected = !noDialog.contains(c.name);

        tz_PrintReport(c.kind, &window_);

        const PrintKindInfo& info = printKindInfo(c.kind);
        if (c.logLine.empty()) {
            EXPECT_FALSE(fs::exists(printLog()));
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_NE(boxes().front().text.find("NOT FOUND"), std::string::npos);
        } else {
            EXPECT_EQ(testsupport::readFile(printLog()),
                      expectedLog(std::u8string(info.runName), c.pages, c.logLine));
            if (!c.box) {
                EXPECT_TRUE(boxes().empty());
            } else {
                ASSERT_EQ(boxes().size(), 1u);
                EXPECT_EQ(boxes().front().text.rfind(sj(c.box), 0), 0u);
            }
        }
        EXPECT_TRUE(printSystem_->jobs.empty());
        const std::string process = sj(std::u8string(info.logName)) + sj(u8"出力処理");
        const std::vector<std::string> log = sysLog();
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log[0].substr(0, 12), "Start B0050 ");
        EXPECT_EQ(log[1], c.result == -3 ? "Cancel B0080 " + process + sj(u8" 異常終了 ") +
                                               std::string(info.procedure)
                                         : "Unsuccessful B0080 " + process + sj(u8" 異常終了 ") +
                                               std::string(info.procedure) + sj(u8" ﾘﾀｰﾝｺｰﾄﾞ:") +
                                               std::to_string(c.result));
        EXPECT_FALSE(fs::exists(pdf()));
        const auto& journal = report_control::seam::journal();
        EXPECT_EQ(!journal.empty() && journal.front().starts_with("dialog"), dialogExpected);
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(install().folder("OUT_DATA")))
            left.push_back(e.path().filename().string());
        for (const std::string& name : left) {
            const bool arranged = name == "folder.pdf" || name == "fifo.pdf";
            EXPECT_TRUE(arranged || name.starts_with("Lst")) << name;
        }
        EXPECT_EQ(report_control::ReportControl().openReports(), 0);
        closeWindows();
    }
}

// A range wholly past the last page is a print error that says the pages
// are not there: an older PDF of that name stays as it was, and a queue gets
// no job.
TEST_F(PrintRunTest, ARangePastTheLastPageIsAPrintError) {
    printSystem_->queues = {{"Q", true}};
    const struct {
        PrintKind kind;
        std::string list;
        int64_t pages;  // filled and printed before the job ended
        bool queue;
        const char* range;
        const char8_t* total;
    } cases[] = {
        {PrintKind::HouseholdForm, lines({record("A", 1905), record("B", 1905), record("C", 1905)}),
         3, false, "5-8", u8"（全3頁）"},
        {PrintKind::HouseholdSheet, lines({record("B", 60)}), 0, false, "5-8", u8"（全1頁）"},
        {PrintKind::HouseholdForm, lines({record("A", 1905), record("B", 1905), record("C", 1905)}),
         3, true, "5-5", u8"（全3頁）"},
        {PrintKind::HouseholdSheet, lines({record("B", 60)}), 0, true, "2-3", u8"（全1頁）"},
    };
    for (const auto& c : cases) {
        const PrintKindInfo& info = printKindInfo(c.kind);
        SCOPED_TRACE(std::string(info.procedure) + (c.queue ? " queue " : " pdf ") + c.range);
        msgbox::clearJournal();
        writeList(c.kind, c.list);
        testsupport::writeFile(pdf(), "older file");
        if (c.queue) {
            acceptQueue("Q", {{"page-ranges", c.range}});
        } else {
            DialogAnswer answer{Target::Pdf, pdf().string()};
            answer.firstPage = 5;
            answer.lastPage = 8;
            report_control::seam::scriptDialog({answer});
        }

        tz_PrintReport(c.kind, &window_);

        EXPECT_EQ(testsupport::readFile(pdf()), "older file");
        EXPECT_TRUE(printSystem_->jobs.empty());
        ASSERT_EQ(boxes().size(), 1u);
        EXPECT_EQ(
            boxes().front().text,
            sj(u8"指定された頁[") + c.range + sj(u8"]は印刷内容にありません") + sj(c.total) +
                (c.queue ? sj(u8"。プリンタ[Q]に印刷できませんでした")
                         : sj(u8"。ファイル[") + pdf().string() + sj(u8"]に出力できませんでした")));
        EXPECT_EQ(
            testsupport::readFile(printLog()),
            expectedLog(std::u8string(info.runName), c.pages,
                        sj(u8"   ■ 印刷処理エラー : 印刷処理に失敗しました。異常終了します")));
        EXPECT_EQ(sysLog().back(), "Unsuccessful B0080 " + sj(std::u8string(info.logName)) +
                                       sj(u8"出力処理 異常終了 ") + std::string(info.procedure) +
                                       sj(u8" ﾘﾀｰﾝｺｰﾄﾞ:7"));
        closeWindows();
    }
}

// The print system answers while the printer dialog opens, its queue the
// default one, and stops before 印刷 is pressed, as a print server that
// hangs while the user reads the dialog: the press comes back, and the run
// ends with the print error saying the print system does not answer.
TEST_F(PrintRunTest, APrintSystemStoppedWhileTheDialogIsOpenEndsTheRun) {
    CupsOnTestScheduler cups;
    auto& scheduler = cups.scheduler;
    writeList(PrintKind::HouseholdForm, lines({record("A", 1905), record("B", 1905)}));
    QString offered;
    bool pressed = false;
    const WhenPrintDialogOpens answer([&](QPrintDialog& dialog) {
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        offered = dialog.printer()->printerName();
        scheduler.stop();
        if (buttons) QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        pressed = true;
        if (dialog.isVisible()) dialog.reject();
    });

    tz_PrintReport(PrintKind::HouseholdForm, &window_);
    report_control::seam::setScripted(true);
    scheduler.resume();

    EXPECT_TRUE(pressed);
    EXPECT_EQ(offered, QStringLiteral("Q"));
    EXPECT_EQ(report_control::seam::journal(), std::vector<std::string>{"dialog printer Q"});
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes().front().text.rfind(
                  sj(u8"印刷システムが応答しません。プリンタには印刷できません（"), 0),
              0u)
        << boxes().front().text;
    EXPECT_EQ(testsupport::readFile(printLog()),
              expectedLog(u8"調査票（世帯票）", 0,
                          sj(u8"   ■ 印刷処理エラー : 印刷処理に失敗しました。異常終了します")));
    EXPECT_EQ(sysLog().back(), "Unsuccessful B0080 " +
                                   sj(u8"調査票（世帯票）出力処理 異常終了 tz_PrintCyosahyo_SE") +
                                   sj(u8" ﾘﾀｰﾝｺｰﾄﾞ:7"));
}

// Escape pressed before the printer dialog is up, queued for the window
// the run was started from as the window system queues it: while the
// program asks a silent print system, or while Qt's print support builds
// the dialog (the print system stops at its first lookup of the queues
// until the key is queued). The run ends there as cancelled, as at the
// dialog's キャンセル, with no dialog and no box saying the print system
// does not answer.
TEST_F(PrintRunTest, EscapeBeforeTheDialogIsUpCancelsTheRun) {
    using FakeScheduler = report_control::testing::FakeScheduler;
    const struct {
        const char* name;
        bool whileBuilt;  // else while a silent print system is asked
    } cases[] = {{"while asked", false}, {"while the dialog is built", true}};
    writeList(PrintKind::HouseholdForm, lines({record("A", 1905), record("B", 1905)}));
    window_.show();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    QWindow* window = window_.windowHandle();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CupsOnTestScheduler cups;
        auto& scheduler = cups.scheduler;
        msgbox::clearJournal();
        report_control::seam::clearJournal();
        std::filesystem::remove(install().sysLog());
        bool dialogShown = false;
        const WhenPrintDialogOpens answer([&](QPrintDialog& dialog) {
            dialogShown = true;
            dialog.reject();
        });
        if (c.whileBuilt)
            scheduler.answer(IPP_OP_CUPS_GET_PRINTERS, FakeScheduler::kStops);
        else
            scheduler.stop();
        std::thread user([&] {
            // Past the probe, Qt's print support asks on connections of its
            // own.
            const int connections = c.whileBuilt ? 2 : 1;
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (scheduler.connections() < connections &&
                   std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            // Long enough for the lookup to reach the stopped print system.
            if (c.whileBuilt) std::this_thread::sleep_for(std::chrono::milliseconds(200));
            QMetaObject::invokeMethod(
                window, [window] { QTest::keyClick(window, Qt::Key_Escape); },
                Qt::QueuedConnection);
            if (c.whileBuilt) {
                scheduler.answer(IPP_OP_CUPS_GET_PRINTERS, IPP_STATUS_OK);
                scheduler.resume();
            }
        });

        tz_PrintReport(PrintKind::HouseholdForm, &window_);
        user.join();
        report_control::seam::setScripted(true);
        scheduler.resume();

        EXPECT_FALSE(dialogShown);
        EXPECT_EQ(report_control::seam::journal(), std::vector<std::string>{"dialog cancel"});
        EXPECT_TRUE(boxes().empty()) << boxes().front().text;
        EXPECT_EQ(testsupport::readFile(printLog()),
                  expectedLog(u8"調査票（世帯票）", 0,
                              sj(u8"   ■ 印刷中断 : ユーザーによって印刷処理が中断されました")));
        EXPECT_EQ(sysLog().back(),
                  "Cancel B0080 " + sj(u8"調査票（世帯票）出力処理 異常終了 tz_PrintCyosahyo_SE"));
    }
}

// The dialog lists the scheduler's queues Q, its default, and R; R is
// removed before the clerk picks it, so that Qt's print support cannot
// look it up while the scheduler still answers, and 印刷 is pressed: the
// job goes to R, the queue shown, and the run ends with the print error
// naming it; no job goes to Q.
TEST_F(PrintRunTest, AQueueRemovedBeforeItWasPickedIsTheOnePrintedTo) {
    CupsOnTestScheduler cups;
    auto& scheduler = cups.scheduler;
    writeList(PrintKind::HouseholdForm, lines({record("A", 1905), record("B", 1905)}));
    QString listed;
    bool pressed = false;
    const WhenPrintDialogOpens answer([&](QPrintDialog& dialog) {
        auto* choices = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* buttons = dialog.findChild<QDialogButtonBox*>();
        if (choices && buttons) {
            scheduler.removeQueue("R");
            choices->setFocus();
            QTest::keyClick(choices, Qt::Key_Down);
            listed = choices->currentText();
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            pressed = true;
        }
        if (dialog.isVisible()) dialog.reject();
    });

    tz_PrintReport(PrintKind::HouseholdForm, &window_);
    report_control::seam::setScripted(true);

    EXPECT_TRUE(pressed);
    EXPECT_EQ(listed, QStringLiteral("R"));
    std::vector<std::string> jobsOn;
    for (const auto& request : scheduler.requests())
        if (request.operation == IPP_OP_CREATE_JOB)
            jobsOn.push_back(request.attributes.at("printer-uri"));
    ASSERT_EQ(jobsOn.size(), 1u);
    EXPECT_TRUE(jobsOn[0].ends_with("/printers/R")) << jobsOn[0];
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes().front().text.rfind(sj(u8"プリンタ[R]がありません。印刷できませんでした"), 0),
              0u)
        << boxes().front().text;
    EXPECT_EQ(testsupport::readFile(printLog()),
              expectedLog(u8"調査票（世帯票）", 2,
                          sj(u8"   ■ 印刷処理エラー : 印刷処理に失敗しました。異常終了します")));
    EXPECT_EQ(sysLog().back(), "Unsuccessful B0080 " +
                                   sj(u8"調査票（世帯票）出力処理 異常終了 tz_PrintCyosahyo_SE") +
                                   sj(u8" ﾘﾀｰﾝｺｰﾄﾞ:7"));
}

TEST_F(PrintRunTest, EmptyListOfAKindTakingItAsReadPrintsNothing) {
    writeList(PrintKind::InsurerForm, "");
    acceptPdf();
    tz_PrintReport(PrintKind::InsurerForm, &window_);
    EXPECT_FALSE(fs::exists(pdf()));
    EXPECT_EQ(testsupport::readFile(printLog()),
              expectedLog(u8"調査票（保険者票）", 0, sj(u8"   ■ 正常終了")));
    EXPECT_EQ(report_control::seam::journal().back(), "close print");
}

TEST_F(PrintRunTest, ReadOnlyOldPrintLogStopsBeforeAnything) {
    testsupport::writeFile(printLog(), "old");
    ::chmod(printLog().c_str(), 0444);
    writeList(PrintKind::HouseholdSheet, lines({record("B", 60)}));
    acceptPdf();
    EXPECT_FALSE(tz_PrintReport(PrintKind::HouseholdSheet, &window_));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes().front().text, sj(u8"ログファイルが読み取り専用になってます。\r読み取り専用の"
                                       u8"チェックをはずして下さい。\r（") +
                                        printLog().string() + sj(u8"）"));
    EXPECT_EQ(testsupport::readFile(printLog()), "old");
    EXPECT_FALSE(fs::exists(install().sysLog()));
    EXPECT_TRUE(report_control::seam::journal().empty());
}

TEST_F(PrintRunTest, FolderBearingThePrintLogNameIsNoOldLog) {
    fs::create_directory(printLog());
    writeList(PrintKind::HouseholdSheet, lines({record("B", 60)}));
    acceptPdf();
    EXPECT_TRUE(tz_PrintReport(PrintKind::HouseholdSheet, &window_));
    EXPECT_TRUE(fs::is_directory(printLog()));
    ASSERT_EQ(boxes().size(), 1u);  // the viewer finds no print log
    EXPECT_NE(boxes().front().text.find("NOT FOUND"), std::string::npos);
    EXPECT_EQ(sysLog().back(), "Unsuccessful B0080 " +
                                   sj(u8"添付書（世帯調査用）出力処理 異常終了 ") +
                                   "tz_PrintTenpu_SE " + sj(u8"ﾘﾀｰﾝｺｰﾄﾞ:-2"));
    EXPECT_FALSE(fs::exists(pdf()));
}

TEST_F(PrintRunTest, LayoutIsHeldAgainstTheObjectsAFillNames) {
    registerPrintFill(PrintKind::HouseholdSheet, testFill,
                      {"NAME", "F/NO", "F/NAME", "GONE", "NAME/NO"});
    report_control::ReportControl control;
    auto report = control.loadReport((install().folder("WR") / "Tenpu_SE.wr").string());
    EXPECT_EQ(missingFillObjects(PrintKind::HouseholdSheet, *report),
              (std::vector<std::string>{"F/NAME", "GONE", "NAME/NO"}));
    EXPECT_TRUE(missingFillObjects(PrintKind::MemberSheet, *report).empty());
}

TEST_F(PrintRunTest, KindWithoutAFillIsARunTimeError) {
    writeList(PrintKind::MemberSheet, lines({record("B", 60)}));
    acceptPdf();
    EXPECT_FALSE(tz_PrintReport(PrintKind::MemberSheet, &window_));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(boxes().front().style & msgbox::Critical, msgbox::Critical);
    const std::vector<std::string> log = sysLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log.back(), "Unsuccessful B0080 " +
                              sj(u8"添付書（保険者調査用）出力処理 異常終了 tz_PrintTenpu_KI"));
    EXPECT_TRUE(report_control::seam::journal().empty());
    EXPECT_FALSE(fs::exists(printLog()));
}

}  // namespace
}  // namespace ostrand::test
