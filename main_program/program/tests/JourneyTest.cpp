// Journeys through the real screens on a copy of the demo installation, by
// mouse and keys: the screens are those the program registers, handing the
// work to each other by name and through the program state. One household
// form goes from the main window to the submission file; every screen that
// is not an entry form follows the screen it is on.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "QtValuePrinting.h"
#include "ScreenJourney.h"
#include "SurveyRecords.h"
#include "TestScreens.h"
#include "UserInput.h"
#include "grid/GridControl.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "platform/Cp932.h"
#include "program/ProgramParts.h"
#include "testsupport/DemoRoot.h"
#include "testsupport/Files.h"
#include "testsupport/InstallRoot.h"
#include "testsupport/TempDir.h"
#include "ui/LogViewer.h"
#include "ui/OstrandApp.h"

namespace ostrand::test {
namespace {

namespace fs = std::filesystem;
using msgbox::AnswerYes;

// What a control shows, as UTF-8.
std::string shown(const QLabel& label) { return label.text().toStdString(); }
std::string shown(const QLineEdit& box) { return box.text().toStdString(); }

std::string field(std::string_view line, rec::Field f) {
    return std::string(rec::fieldAt(line, f));
}

// Days inside the demo's survey year, so that the menu asks nothing about
// the date: the form is registered on the first and changed on the second.
constexpr const char* kRegistered = "20261214050607";
constexpr const char* kChanged = "20261215093000";

// The boxes shown since the last look, as UTF-8; the journal is emptied.
std::vector<std::string> boxesShown() {
    std::vector<std::string> texts;
    for (const msgbox::Box& box : msgbox::journal())
        texts.push_back(platform::cp932ToUtf8(box.text).value_or("?"));
    msgbox::clearJournal();
    return texts;
}

// The lines of a store or submission file, without their CR LF.
std::vector<std::string> linesOf(const fs::path& file) {
    std::vector<std::string> lines;
    const std::string bytes = testsupport::readFile(file);
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find("\r\n", at);
        lines.push_back(bytes.substr(at, end - at));
        at = end == std::string::npos ? bytes.size() : end + 2;
    }
    return lines;
}

grid::GridControl& householdGrid(QWidget& screen, int index) {
    return control<grid::GridControl>(screen, qPrintable(QStringLiteral("ssSetai%1").arg(index)));
}

// Row 1 of a list of registered forms: its numbering, extraction number,
// check status and update time.
std::vector<std::string> listedForm(QWidget& screen) {
    const auto& list = control<grid::GridControl>(screen, "ssList");
    std::vector<std::string> row;
    for (int col = 1; col <= 4; ++col) row.push_back(list.text(col, 1).toStdString());
    return row;
}

// What the window system tells when the available area of a screen
// changes. The offscreen platform's areas never change: a test leaves the
// window where a shrinking area would leave it, partly outside, and then
// tells of the change.
void tellAreaChanged(QScreen& screen) {
    Q_EMIT screen.availableGeometryChanged(screen.availableGeometry());
}

// The window, open on the desk's test screen with the keyboard on its
// control `focus` and `typed` typed there, through changes of its screen:
// a change of the available area that leaves the window inside it moves
// nothing; one that leaves it partly outside (30 pixels past the right
// edge and 160 past the bottom) brings it back inside the least way; a
// move to the laptop's screen or back brings it inside that screen's area.
// Through each the control keeps the keyboard and what was typed. The
// window is then put back where it was.
void expectFollowsItsScreen(QWidget& window, const char* focus, const QString& typed = {}) {
    QScreen* desk = testScreen(kDeskScreen);
    QScreen* laptop = testScreen(kLaptopScreen);
    if (desk == nullptr || laptop == nullptr) {
        ADD_FAILURE() << "not on the test screens";
        throw StepFailed{};
    }
    auto& control = ostrand::test::control<QWidget>(window, focus);
    control.setFocus(Qt::TabFocusReason);
    QTest::keyClicks(&control, typed);
    const auto* box = qobject_cast<const QLineEdit*>(&control);
    const QString text = box != nullptr ? box->text() : QString();
    if (QApplication::focusWidget() != &control || text != typed) {
        ADD_FAILURE() << focus << " does not take the keyboard";
        throw StepFailed{};
    }
    const auto kept = [&] {
        EXPECT_EQ(QApplication::focusWidget(), &control);
        if (box != nullptr) {
            EXPECT_EQ(box->text(), text);
        }
    };
    const auto settlesInside = [&window](const QScreen& screen) {
        return QTest::qWaitFor(
            [&] { return screen.availableGeometry().contains(window.frameGeometry()); });
    };
    const QRect area = desk->availableGeometry();
    const QRect opened = window.frameGeometry();
    ASSERT_EQ(window.screen(), desk);
    ASSERT_TRUE(area.contains(opened)) << testing::PrintToString(opened);
    {
        SCOPED_TRACE("the area changes round the window inside it");
        tellAreaChanged(*desk);
        QCoreApplication::processEvents();
        EXPECT_EQ(window.frameGeometry(), opened);
        kept();
    }
    {
        SCOPED_TRACE("the area shrinks under the window");
        const QPoint cut =
            area.bottomRight() + QPoint(31, 161) - QPoint(opened.width(), opened.height());
        window.move(cut);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.frameGeometry().topLeft() == cut; }));
        tellAreaChanged(*desk);
        EXPECT_TRUE(settlesInside(*desk)) << testing::PrintToString(window.frameGeometry());
        EXPECT_EQ(window.frameGeometry().bottomRight(), area.bottomRight());
        kept();
    }
    for (QScreen* to : {laptop, desk}) {
        SCOPED_TRACE("moved to the " + to->name().toStdString() + "'s screen");
        window.windowHandle()->setScreen(to);
        EXPECT_TRUE(settlesInside(*to)) << testing::PrintToString(window.frameGeometry());
        kept();
    }
    window.move(opened.topLeft());
}

class JourneyTest : public ::testing::Test {
  protected:
    JourneyTest() {
        const fs::path demo = testsupport::demoRoot();
        EXPECT_FALSE(demo.empty());
        fs::copy(demo, root(), fs::copy_options::recursive);
        fs::create_directory(medium());
        ::setenv("TZSYS_FIXED_TIME", kRegistered, 1);
        resetState();
        msgbox::clearJournal();
        ui::setImmediateExit([this] { ++ends_; });
    }
    ~JourneyTest() override { ::unsetenv("TZSYS_FIXED_TIME"); }

    fs::path root() const { return copy_ / "root"; }
    // A folder standing for the medium the submission file is taken away on.
    fs::path medium() const { return root() / "MEDIUM"; }
    fs::path store() const { return root() / "DATA" / "TZ_R08_CYOSA_SE.txt"; }
    static constexpr const char* kSubmission = "TZ_R08_13104_SE.txt";

    // Starts the program on the copy as its entry does: the program's
    // screens registered, start-up, the main window shown.
    QMainWindow* startProgram() {
        registerProgramParts();
        launch_ = ui::launchOstrand(QString::fromStdString((root() / "BIN").string()),
                                    &makeMainWindow, &ui::endProgram);
        EXPECT_EQ(launch_.decision, ui::LaunchDecision::MainWindowShown);
        return launch_.window.get();
    }

    // The steps, each on the screen named in the test.

    static void openTheMenu(QWidget& config) {
        EXPECT_EQ(shown(control<QLineEdit>(config, "txtHokensyaNo")), "104");
        EXPECT_EQ(shown(control<QLineEdit>(config, "txtHokensyaName")), "新宿区");
        press(config, "cmdMenu");
    }

    static void registerHouseholdForms(QWidget& menu) {
        press(menu, "optList1");
        press(menu, "cmdMenu0");
    }

    static void chooseNew(QWidget& work) { press(work, "cmdSagyo0"); }
    static void chooseModify(QWidget& work) { press(work, "cmdSagyo1"); }
    static void goBack(QWidget& screen) { press(screen, "cmdCancel"); }

    // A new household with only what is required: the extraction number,
    // the household's lists and the householder's row; checked, stored.
    void registerANewHousehold(QWidget& screen) {
        EXPECT_EQ(shown(control<QLabel>(screen, "lblSagyouKbn")), "新　規");
        grid::GridControl& household = householdGrid(screen, 1);
        grid::GridControl& persons = householdGrid(screen, 5);
        typeIntoCell(household, 3, 1, "123");
        chooseInCell(household, 4, 1, "2");
        chooseInCell(household, 5, 1, "1");
        chooseInCell(household, 6, 1, "1");
        chooseInCell(household, 9, 1, "1");
        chooseInCell(persons, 3, 1, "1");
        chooseInCell(persons, 4, 1, "0");
        press(screen, "cmdChk");
        msgbox::scriptAnswers({AnswerYes});
        press(screen, "cmdSave");
        EXPECT_EQ(boxesShown(), std::vector<std::string>{"登録を行います。よろしいですか？"});
        const std::vector<std::string> stored = linesOf(store());
        ASSERT_EQ(stored.size(), 1u);
        EXPECT_EQ(field(stored[0], rec::line::kHouseholdExtraction), "000123");
        // The screen waits, emptied, for the next household: leaving it
        // asks nothing.
        EXPECT_TRUE(household.text(3, 1).isEmpty());
        goBack(screen);
        EXPECT_EQ(boxesShown(), std::vector<std::string>{});
    }

    static void openTheListedForm(QWidget& search) {
        EXPECT_EQ(listedForm(search), (std::vector<std::string>{"0000000001", "000123", "1 エラー",
                                                                "2026/12/14 05:06:07"}));
        clickCell(control<grid::GridControl>(search, "ssList"), 1, 1);
    }

    // The form the search handed over, in the mode the dialog chose; its
    // extraction number changed and stored on leaving.
    static void changeTheExtractionNumberAndLeave(QWidget& screen) {
        EXPECT_EQ(shown(control<QLabel>(screen, "lblSagyouKbn")), "修　正");
        EXPECT_EQ(shown(control<QLabel>(screen, "lblBango")), "0000000001");
        EXPECT_EQ(shown(control<QLabel>(screen, "lblPage")), "1/1");
        grid::GridControl& household = householdGrid(screen, 1);
        EXPECT_EQ(household.text(3, 1).toStdString(), "000123");
        ::setenv("TZSYS_FIXED_TIME", kChanged, 1);
        typeIntoCell(household, 3, 1, "456");
        msgbox::scriptAnswers({AnswerYes});
        goBack(screen);
        EXPECT_EQ(boxesShown(),
                  std::vector<std::string>{"変更箇所があります。｢登録｣処理を行いますか？"});
    }

    // The menu counts the form among those with errors or warnings.
    static void openTheFormList(QWidget& menu) {
        EXPECT_EQ(shown(control<QLabel>(menu, "lblCnt2")), "1");
        EXPECT_EQ(shown(control<QLabel>(menu, "lblCnt3")), "0");
        press(menu, "cmdMenu4");
    }

    static void seeTheChangeAndGoBack(QWidget& list) {
        EXPECT_EQ(listedForm(list), (std::vector<std::string>{"0000000001", "000456", "1 エラー",
                                                              "2026/12/15 09:30:00"}));
        goBack(list);
    }

    static void openTheSubmission(QWidget& menu) { press(menu, "cmdMenu1"); }
    static void chooseTheFolder(QWidget& submission) { press(submission, "cmdFileSelect"); }

    // From the output folder, where the picker opens, up to the
    // installation and down into the medium.
    void pickTheMedium(QWidget& picker) {
        auto& folders = control<QListWidget>(picker, "dirSelect");
        clickItem(folders, QString::fromStdString(root().string()));
        clickItem(folders, QString::fromStdString(medium().string()));
        press(picker, "cmdOk");
    }

    void writeTheSubmissionFile(QWidget& submission) {
        EXPECT_EQ(shown(control<QLabel>(submission, "lblFileName")),
                  (medium() / kSubmission).string());
        msgbox::scriptAnswers({AnswerYes});
        press(submission, "cmdNohin");
        EXPECT_EQ(boxesShown(),
                  (std::vector<std::string>{
                      "提出用調査票ﾌｧｲﾙ作成を開始します。よろしいですか？ 保存調査票枚数 = 1枚",
                      "提出用調査票ファイル作成が完了しました。保存調査票枚数 = 1枚"}));
    }

    static void seeTheDateAndGoBack(QWidget& menu) {
        EXPECT_EQ(shown(control<QLabel>(menu, "lblMakeDate1")), "2026/12/15");
        goBack(menu);
    }

    static void endTheProgram(QWidget& config) { press(config, "cmdEnd"); }

    int ends_ = 0;

  private:
    testsupport::TempDir copy_;
    testsupport::CurrentFolder cwd_{fs::current_path()};
    ui::Launch launch_{ui::LaunchDecision::FailedBeforeStart, nullptr};
};

TEST_F(JourneyTest, AHouseholdFormGoesFromTheSettingsToTheSubmissionFile) {
    QMainWindow* program = startProgram();
    ASSERT_NE(program, nullptr);
    ScreenJourney journey(*program);
    journey.on("frmConfig", openTheMenu);
    journey.on("frmMenu", registerHouseholdForms);
    journey.on("frmSagyoKbn", chooseNew);
    journey.on("frmSetai", [this](QWidget& screen) { registerANewHousehold(screen); });
    journey.on("frmSagyoKbn", chooseModify);
    journey.on("frmSelect", openTheListedForm);
    journey.on("frmSetai", changeTheExtractionNumberAndLeave);
    journey.on("frmSelect", goBack);
    journey.on("frmSagyoKbn", goBack);
    journey.on("frmMenu", openTheFormList);
    journey.on("frmList", seeTheChangeAndGoBack);
    journey.on("frmMenu", openTheSubmission);
    journey.on("frmNohinList", chooseTheFolder);
    journey.on("frmFileSelect", [this](QWidget& screen) { pickTheMedium(screen); });
    journey.on("frmNohinList", [this](QWidget& screen) { writeTheSubmissionFile(screen); });
    journey.on("frmMenu", seeTheDateAndGoBack);
    journey.on("frmConfig", endTheProgram);
    ASSERT_TRUE(journey.run());
    EXPECT_EQ(ends_, 1);

    // The submission file holds the changed form, renumbered for the
    // insurer; the output folder's copy and the store are the same bytes.
    const std::vector<std::string> submitted = linesOf(medium() / kSubmission);
    ASSERT_EQ(submitted.size(), 1u);
    const std::string& form = submitted[0];
    EXPECT_EQ(form.size(), 1855u);
    EXPECT_EQ(field(form, rec::header::kNumberingNo), "1310400001");
    EXPECT_EQ(field(form, rec::header::kFormKind), "2");
    EXPECT_EQ(field(form, rec::header::kCheckStatus), "1");
    EXPECT_EQ(field(form, rec::header::kDeletedFlag), "0");
    EXPECT_EQ(field(form, rec::header::kUpdateDate), "20261215");
    EXPECT_EQ(field(form, rec::header::kUpdateTime), "093000");
    EXPECT_EQ(field(form, rec::line::kPrefectureNo), "13");
    EXPECT_EQ(field(form, rec::line::kInsurerNo), "104");
    EXPECT_EQ(field(form, rec::line::kHouseholdExtraction), "000456");
    const std::string bytes = testsupport::readFile(medium() / kSubmission);
    EXPECT_EQ(testsupport::readFile(root() / "OUT_DATA" / kSubmission), bytes);
    EXPECT_EQ(testsupport::readFile(store()), bytes);
}

// Each screen that is not an entry form, opened as the clerk opens it,
// follows the screen it is on (expectFollowsItsScreen): the main window,
// the insurer picker, the menu, the work categories, the search, the list,
// the reception and the submission with its folder picker.
TEST_F(JourneyTest, EveryScreenButTheEntryFormsFollowsTheScreenItIsOn) {
    QMainWindow* program = startProgram();
    ASSERT_NE(program, nullptr);
    const auto follows = [](const char* focus, const char* next) {
        return [focus, next](QWidget& screen) {
            expectFollowsItsScreen(screen, focus);
            press(screen, next);
        };
    };
    ScreenJourney journey(*program);
    journey.on("frmConfig", [](QWidget& config) { press(config, "cmdHokensya"); });
    journey.on("frmSelectHokensya", follows("cmdCancel", "cmdCancel"));
    journey.on("frmConfig", openTheMenu);
    journey.on("frmMenu", [](QWidget& menu) {
        press(menu, "optList1");
        expectFollowsItsScreen(menu, "cmdMenu0");
        press(menu, "cmdMenu0");
    });
    // A form registered first, so that the search opens.
    journey.on("frmSagyoKbn", chooseNew);
    journey.on("frmSetai", [this](QWidget& screen) { registerANewHousehold(screen); });
    journey.on("frmSagyoKbn", follows("cmdSagyo1", "cmdSagyo1"));
    journey.on("frmSelect", follows("cmdSearch", "cmdCancel"));
    journey.on("frmSagyoKbn", goBack);
    journey.on("frmMenu", [](QWidget& menu) { press(menu, "cmdMenu4"); });
    journey.on("frmList", follows("cmdCancel", "cmdCancel"));
    journey.on("frmMenu", [](QWidget& menu) { press(menu, "cmdMenu3"); });
    journey.on("frmDataAccept", [](QWidget& reception) {
        expectFollowsItsScreen(reception, "txtIn", QStringLiteral("/tmp"));
        press(reception, "cmdCancel");
    });
    journey.on("frmMenu", openTheSubmission);
    journey.on("frmNohinList", follows("cmdFileSelect", "cmdFileSelect"));
    journey.on("frmFileSelect", follows("cmdOk", "cmdCancel"));
    journey.on("frmNohinList", goBack);
    journey.on("frmMenu", goBack);
    journey.on("frmConfig", [](QWidget& config) {
        expectFollowsItsScreen(config, "txtNendo", QStringLiteral("8"));
        press(config, "cmdEnd");
    });
    ASSERT_TRUE(journey.run());
    EXPECT_EQ(ends_, 1);
}

// The viewer of a log file, opened beside the screen that asked for it,
// follows the screen it is on.
TEST_F(JourneyTest, TheLogViewerFollowsTheScreenItIsOn) {
    QMainWindow* program = startProgram();
    ASSERT_NE(program, nullptr);
    const fs::path log = root() / "LOG" / "follow.log";
    fs::create_directories(log.parent_path());
    testsupport::writeFile(log, "B0060 1\r\n");
    ui::LogViewer* viewer = ui::showLogFile(log.string(), program);
    ASSERT_NE(viewer, nullptr);
    viewer->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
    expectFollowsItsScreen(*viewer, "txtLog");
    viewer->close();
}

}  // namespace
}  // namespace ostrand::test
