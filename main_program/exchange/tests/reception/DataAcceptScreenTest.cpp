// The data reception screen on a copy of the demo installation with the
// real reception program: the picked input, the confirmation, the store
// re-checked and the submission withdrawn; "No", a missing input, an input
// the program refuses and a stop at the settings file's notice leave store
// and submission alone.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "../ScreenFit.h"
#include "AcceptInstall.h"
#include "ScreenWalk.h"
#include "SurveyRecords.h"
#include "exchange/frmDataAccept.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/SubmissionWithdrawal.h"
#include "platform/FileLock.h"
#include "testsupport/Files.h"
#include "ui/ScreenDirectory.h"

namespace ostrand::test {
namespace {

namespace fs = std::filesystem;
using exchange::frmDataAccept;
using testsupport::readFile;
using testsupport::writeFile;

// Fixture that drives the real screen by clicks on top of the installation from AcceptInstall. The
// file picker is replaced by a handler that answers with `picked`, and message boxes take scripted
// answers, so a test sets both before the click that needs them and afterwards reads the screen,
// the message journal, the store and the submission.
class DataAcceptScreenTest : public AcceptInstall {
  protected:
    void SetUp() override {
        AcceptInstall::SetUp();
        // A skip in the base class only returns from its own SetUp, so without this check the rest
        // of this one would still run.
        if (IsSkipped()) return;
        // The picker in file mode, answering with the path the test chose.
        ui::registerScreen("frmFileSelect", [this](QWidget*) {
            // The mode is noted at the moment the picker opens, so a test can tell both how often
            // it was opened and in which mode.
            pickerModes.push_back(state().FileSelectMode);
            state().FileSelectPath = picked;
        });
    }
    void TearDown() override {
        // The handler captures this fixture, so it is replaced before the fixture goes away and no
        // later test can call into a dead object.
        ui::registerScreen("frmFileSelect", {});
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        AcceptInstall::TearDown();
    }

    // The household work with a submission file and its date recorded.
    void startWithSubmission() {
        startWith(2);
        giveSubmission("submitted\r\n");
        // The store gets known contents, so a test can compare it byte for byte or see it replaced
        // by the records of another sample.
        writeFile(storeFile(), readFile(sample("municipality", "se_clean.txt")));
    }

    void openScreen() {
        screen = std::make_unique<frmDataAccept>();
        screen->show();
        QApplication::processEvents();
    }
    // A missing control is recorded as a failure but does not stop the test: null is still
    // returned, and callers use the result unchecked.
    template <typename T>
    T* control(const char* name) const {
        T* found = screen->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const char* name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    // Both halves must hold: the file on disk and a date in the settings in memory other than the
    // one that means no submission. The date itself is not compared here.
    bool submissionKept() const {
        return fs::exists(submissionFile()) &&
               state().Settings["VAL_NOHIN_DATE_HOSHLD"] != noSubmissionDate();
    }

    // Owned by the fixture and not by the test body, so the result and visibility can still be
    // read after the screen has closed itself.
    std::unique_ptr<frmDataAccept> screen;
    std::string picked;
    std::vector<int32_t> pickerModes;
};

TEST_F(DataAcceptScreenTest, ReceivesThePickedFileRechecksAndWithdrawsTheSubmission) {
    startWithSubmission();
    openScreen();
    // With no input chosen yet the reception cannot be started; picking a file enables it below.
    EXPECT_FALSE(control<QPushButton>("cmdDataAccept")->isEnabled());
    picked = sample("municipality", "se_findings.txt").string();
    click("cmdFileSelect");
    EXPECT_EQ(pickerModes, std::vector<int32_t>{0});
    EXPECT_EQ(control<QLineEdit>("txtIn")->text(), QString::fromStdString(picked));
    // The screen takes the path over into txtIn and empties the shared state, so the next picker
    // starts without an old answer.
    EXPECT_TRUE(state().FileSelectPath.empty());
    ASSERT_TRUE(control<QPushButton>("cmdDataAccept")->isEnabled());

    msgbox::scriptAnswers({msgbox::AnswerYes});
    click("cmdDataAccept");
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(screen->result(), QDialog::Accepted);
    ASSERT_EQ(msgbox::journal().size(), 1u);  // the confirmation alone

    std::vector<std::string> stored;
    for (const std::string& line : storeLines())
        stored.emplace_back(rec::fieldAt(line, rec::header::kCheckStatus));
    // The count is pinned first, since two empty lists would also compare equal in the next check.
    EXPECT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored, toolStatuses());
    EXPECT_FALSE(fs::exists(submissionFile()));
    EXPECT_EQ(recordedSubmissionDate(), noSubmissionDate());
    EXPECT_EQ(state().Settings["VAL_NOHIN_DATE_HOSHLD"], noSubmissionDate());
    EXPECT_EQ(state().CurrentNohinDate, noSubmissionDate());
    EXPECT_FALSE(fs::exists(storeFile().string() + ".bak"));
}

// Two refusals in a row on one screen: first "No" to the confirmation, then a path that does not
// exist. The journal keeps growing, so entry 0 belongs to the first click and entry 1 to the
// second.
TEST_F(DataAcceptScreenTest, NoOrAMissingInputLeaveStoreAndSubmissionAlone) {
    startWithSubmission();
    const std::string before = readFile(storeFile());
    openScreen();
    QTest::keyClicks(control<QLineEdit>("txtIn"),
                     QString::fromStdString(sample("municipality", "se_findings.txt").string()));
    msgbox::scriptAnswers({msgbox::AnswerNo});
    click("cmdDataAccept");
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(msgbox::journal().size(), 1u);

    control<QLineEdit>("txtIn")->setText(QStringLiteral("/no/such/input.txt"));
    click("cmdDataAccept");
    EXPECT_TRUE(screen->isVisible());
    ASSERT_EQ(msgbox::journal().size(), 2u);
    // The second click adds a single message, and it names the path: a missing input is reported
    // instead of being put up for confirmation.
    EXPECT_NE(msgbox::journal()[1].text.find("/no/such/input.txt"), std::string::npos);
    EXPECT_FALSE(control<QPushButton>("cmdDataAccept")->isEnabled());

    EXPECT_EQ(readFile(storeFile()), before);
    EXPECT_TRUE(submissionKept());
}

// The store as it was keeps its submission file and date.
TEST_F(DataAcceptScreenTest, AnInputTheProgramRefusesKeepsTheStoreAndItsSubmission) {
    startWithSubmission();
    const std::string before = readFile(storeFile());
    const fs::path input = folder("IN_DATA") / "short.txt";
    writeFile(input, "not a record\r\n");
    openScreen();
    control<QLineEdit>("txtIn")->setText(QString::fromStdString(input.string()));
    msgbox::scriptAnswers({msgbox::AnswerYes});
    click("cmdDataAccept");

    // Unlike "No" or a missing input, a refusal by the program itself closes the screen.
    EXPECT_FALSE(screen->isVisible());
    EXPECT_EQ(readFile(storeFile()), before);
    EXPECT_FALSE(fs::exists(storeFile().string() + ".bak"));
    EXPECT_EQ(readFile(submissionFile()), "submitted\r\n");
    // The exact date is compared here because submissionKept would accept any date other than the
    // empty one.
    EXPECT_EQ(recordedSubmissionDate(), "2026/10/20");
    EXPECT_TRUE(submissionKept());
    // The confirmation, then the program's failure with its exit code.
    ASSERT_EQ(msgbox::journal().size(), 2u);
    EXPECT_NE(msgbox::journal()[1].text.find("RTN = "), std::string::npos);
}

// A stop at the settings file's notice while another program holds it:
// nothing is received, and the screen stays with the input to try again.
TEST_F(DataAcceptScreenTest, AStopAtTheSettingsFilesNoticeKeepsTheScreenWithItsInput) {
    startWithSubmission();
    const std::string before = readFile(storeFile());
    platform::FileLock otherProgram;
    // The lock has to be held before the click, so that the reception meets it when it turns to
    // the settings file.
    ASSERT_TRUE(otherProgram.acquire((folder("BIN") / "TZ_HF.ini").string()));
    openScreen();
    const QString input =
        QString::fromStdString(sample("municipality", "se_findings.txt").string());
    control<QLineEdit>("txtIn")->setText(input);
    // Answers are used in order: Yes goes to the confirmation, Cancel to the notice about the held
    // file.
    msgbox::scriptAnswers({msgbox::AnswerYes, msgbox::AnswerCancel});
    click("cmdDataAccept");

    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(control<QLineEdit>("txtIn")->text(), input);
    EXPECT_TRUE(control<QPushButton>("cmdDataAccept")->isEnabled());
    // The confirmation, the notice, and that nothing was updated.
    ASSERT_EQ(msgbox::journal().size(), 3u);
    EXPECT_EQ(msgbox::journal()[1].answer, msgbox::AnswerCancel);
    EXPECT_NE(msgbox::journal()[2].text.find(testsupport::sj(u8"何も更新せずに中止しました。")),
              std::string::npos);
    // The stop comes before the reception program is started, so the unchanged store below is not
    // the result of a run that was undone.
    EXPECT_EQ(programRuns, 0);
    EXPECT_EQ(readFile(storeFile()), before);
    EXPECT_EQ(readFile(submissionFile()), "submitted\r\n");
    EXPECT_EQ(recordedSubmissionDate(), "2026/10/20");
    EXPECT_TRUE(submissionKept());
}

TEST_F(DataAcceptScreenTest, WalkedByTabAndByAnnouncedNames) {
    startWithSubmission();
    openScreen();
    EXPECT_TRUE(ostrand::test::announcesEveryControl(*screen, QStringLiteral("データ受付")));
    // cmdDataAccept is not in the order because it is disabled while txtIn is empty, and Tab
    // passes over disabled controls.
    EXPECT_TRUE(ostrand::test::walksInOrder(*screen, {"txtIn", "cmdFileSelect", "cmdCancel"}));
}

TEST_F(DataAcceptScreenTest, ShowsItsControlsWholeAndApart) {
    startWithSubmission();
    // Set before the screen is opened, so that the caption is already there when the screen is
    // built and shown.
    state().ChosahyoCaption = testsupport::sj(u8"世帯票");
    openScreen();
    // A full path gives the input field realistic text while the layout is measured.
    control<QLineEdit>("txtIn")->setText(QString::fromStdString(storeFile().string()));
    EXPECT_TRUE(exchange::test::showsWholeAndApart(*screen));
}

}  // namespace
}  // namespace ostrand::test
