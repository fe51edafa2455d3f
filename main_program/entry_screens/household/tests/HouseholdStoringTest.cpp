// Register, delete, leave and paging on the demo installation with the real
// data store library and a fixed clock, compared on the stored bytes; the
// boxes answered through the message journal.
#include <sys/stat.h>

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "HouseholdScreenFixture.h"
#include "grid/GridControl.h"
#include "ostrand/Configuration.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/FileOps.h"
#include "ostrand/HouseholdCellMap.h"
#include "ostrand/HouseholdRecordModel.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/SubmissionWithdrawal.h"
#include "platform/Cp932.h"
#include "platform/FileLock.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "testsupport/Files.h"
#include "testsupport/SettingsFileRefusal.h"
#include "testsupport/SyntheticForms.h"
#include "ui/PrintSeam.h"

namespace ostrand::household::test {
namespace {

namespace fs = std::filesystem;
using msgbox::AnswerNo;
using msgbox::AnswerYes;
using testsupport::numbered;

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

std::string field(std::string_view line, rec::Field f) {
    return std::string(rec::fieldAt(line, f));
}

std::string withField(std::string line, rec::Field f, std::string_view value) {
    rec::putField(line.data(), line.size(), f, value);
    return line;
}

class HouseholdStoringTest : public HouseholdScreenTest {
  protected:
    void SetUp() override {
        setenv("TZSYS_FIXED_TIME", "20261214050607", 1);
        startOnDemo();
        samples_ = sampleHouseholds("se_clean.txt");
        ASSERT_EQ(samples_.size(), 3u);
    }
    void TearDown() override {
        unsetenv("TZSYS_FIXED_TIME");
        unsetenv("TZSYS_FAULT");
    }

    fs::path store() const { return *demoCopy_ / "root" / "DATA" / "TZ_R08_CYOSA_SE.txt"; }
    void storeLines(const std::vector<std::string>& lines) const {
        testsupport::writeFile(store(), testsupport::crlf(lines));
    }
    std::vector<std::string> storedLines() const {
        std::vector<std::string> lines;
        if (!fs::exists(store())) return lines;
        const std::string bytes = testsupport::readFile(store());
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t end = bytes.find("\r\n", at);
            lines.push_back(bytes.substr(at, end - at));
            at = end == std::string::npos ? bytes.size() : end + 2;
        }
        return lines;
    }
    // The store holding the three clean samples, numbered 1 to 3.
    void storeSamples() const { storeLines(samples_); }

    // Lists the forms of these numbers as the search screen does and opens
    // the one at `pos` (1-based).
    template <typename Shown = frmSetai>
    Shown& openListed(WorkMode mode, const std::vector<int>& numbers, int pos) {
        ProgramState& s = state();
        s.SelectedKeys.size(static_cast<int32_t>(numbers.size()));
        s.SelectedKeys.count = static_cast<int32_t>(numbers.size());
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            rec::CyosaSearchRec& key = s.SelectedKeys.rows[i];
            std::memset(&key, 0, sizeof key);
            const std::string number = numbered(numbers[i]);
            std::memcpy(key.numberingNo, number.data(), number.size());
        }
        s.SelectedKeyPos = pos;
        s.SelectedKeyCount = static_cast<int32_t>(numbers.size());
        s.CurrentRecNo = numbered(numbers[static_cast<std::size_t>(pos - 1)]);
        int32_t rtn = 0;
        EXPECT_TRUE(tz_TZLH_CyosaDataGet("2", s.CurrentDataFile, s.CurrentRecNo, rtn)) << rtn;
        Shown& screen = openScreen<Shown>(mode);
        EXPECT_TRUE(screen.firstDisplayOk()) << lastMessage();
        msgbox::clearJournal();
        return screen;
    }
    // A new form showing a sample household on its grids.
    template <typename Shown = frmSetai>
    Shown& openNewWith(const std::string& sample) {
        Shown& screen = openScreen<Shown>(WorkMode::New);
        household::setCurrentHousehold(sample);
        EXPECT_TRUE(screen.DispData());
        return screen;
    }

    // A submission file with its date recorded, as the submission writer
    // leaves them.
    std::string submitted() const {
        const std::string path = *platform::nativePath(submissionFilePath("2"));
        testsupport::writeFile(path, "submitted\r\n");
        state().Settings.set("VAL_NOHIN_DATE_HOSHLD", "2026/12/01");
        state().CurrentNohinDate = "2026/12/01";
        vn_WriteIni(state().IniFilePath, "VAL", "VAL_NOHIN_DATE_HOSHLD", "2026/12/01");
        return path;
    }
    static std::string iniDate() {
        std::string date;
        vn_GetIni(state().IniFilePath, "VAL", "VAL_NOHIN_DATE_HOSHLD", date);
        return platform::cp932ToUtf8(date).value_or("?");
    }
    void edit(frmSetai& screen, const char* a13) { screen.ssSetai(1).setText(11, 1, u(a13)); }

    // After a save that wrote nothing: the first listed form stays on
    // screen with the edit, the store as it was, and with it the
    // submission file and its date.
    void expectFormKeptWithItsEdits(frmSetai& screen, const std::string& submission) {
        EXPECT_TRUE(screen.isVisible());
        EXPECT_FALSE(screen.CloseConfirmed);
        EXPECT_EQ(state().SelectedKeyPos, 1);
        EXPECT_EQ(screen.ssSetai(1).text(11, 1), u("4321"));
        EXPECT_EQ(storedLines()[0], samples_[0]);
        EXPECT_EQ(testsupport::readFile(submission), "submitted\r\n");
        EXPECT_EQ(iniDate(), "2026/12/01");
        EXPECT_EQ(state().CurrentNohinDate, "2026/12/01");
    }

    std::vector<std::string> samples_;
};

const rec::Field kA13 = rec::inLine(rec::household::kA13);
const char* const kAskRegister = "登録を行います。よろしいですか？";
const char* const kAskDelete = "削除を行います。よろしいですか？";
const char* const kAskChanges = "変更箇所があります。｢登録｣処理を行いますか？";

TEST_F(HouseholdStoringTest, RequiredItemsAreAskedForBeforeAnythingElse) {
    struct Case {
        const char* what;
        int grid, col;
        const char* text;  // nullptr: the combo's choice cleared
        const char* message;
    };
    const Case cases[] = {
        {"no extraction number", 1, 3, "", "抽出番号を入力して下さい。"},
        {"all zeros", 1, 3, "000", "抽出番号を入力して下さい。"},
        {"a letter", 1, 3, "12a4", "抽出番号の入力内容が正しくありません。"},
        {"seven digits", 1, 3, "1234567", "抽出番号の入力内容が正しくありません。"},
        {"full-width digits", 1, 3, "１２３", "抽出番号の入力内容が正しくありません。"},
        {"no A08 choice", 1, 6, nullptr, "軽減世帯を選択して下さい。"},
        {"no relation of the householder", 5, 4, nullptr, "世帯主との続柄を選択して下さい。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frmSetai& screen = openNewWith(samples_[0]);
        press("cmdChk");
        grid::GridControl& g = screen.ssSetai(c.grid);
        if (c.text)
            g.setText(c.col, 1, u(c.text));
        else
            g.setComboIndex(c.col, 1, -1);
        msgbox::clearJournal();
        press("cmdSave");
        EXPECT_EQ(boxes(), std::vector<std::string>{c.message});
        EXPECT_EQ(g.activeCol(), c.col);
        EXPECT_EQ(g.activeRow(), 1);
        EXPECT_FALSE(fs::exists(store()));
    }
    // The item outside the list ("9") is no answer where one is needed.
    storeSamples();
    frmSetai& screen = openListed(WorkMode::Modify, {1}, 1);
    press("cmdChk");
    grid::GridControl& household = screen.ssSetai(1);
    household.setComboIndex(4, 1, household.comboCount(4, 1) - 1);
    ASSERT_TRUE(household.text(4, 1).startsWith(u("9")));
    msgbox::clearJournal();
    press("cmdSave");
    EXPECT_EQ(boxes(),
              std::vector<std::string>{"擬制世帯であるかの入力内容が正しくありません。選択"});
    EXPECT_EQ(storedLines()[0], samples_[0]);
}

// A box over the form, answered from the keyboard, leaves the keyboard
// where the code behind it put it, or where it was, once the form has it
// back: the next keys go into the required item the box named, never over
// the extraction number, and after いいえ to the register question they
// change no cell.
TEST_F(HouseholdStoringTest, KeysAfterABoxGoWhereTheBoxLeftTheCursor) {
    struct Missing {
        const char* what;
        int grid, col;
        const char* box;
        const char* chosen;  // by typing 1
    };
    const Missing missing[] = {
        {"A06", 1, 4, "擬制世帯であるかを選択して下さい。", "1 擬制世帯"},
        {"D02 of the householder", 5, 3, "被保険者区分を選択して下さい。", "1 一般被保険者"},
    };
    for (const Missing& m : missing) {
        SCOPED_TRACE(m.what);
        frmSetai& screen = openNewWith(samples_[0]);
        ASSERT_TRUE(entry::test::activated(screen));
        grid::GridControl& g = screen.ssSetai(m.grid);
        g.setComboIndex(m.col, 1, -1);
        press("cmdChk");
        const QString a05 = screen.ssSetai(1).text(3, 1);
        EXPECT_EQ(pressAndAnswerBox("cmdSave", Qt::Key_Return), std::vector<std::string>{m.box});
        EXPECT_EQ(typedInto(g, m.col, 1, u("1")), u(m.chosen));
        EXPECT_EQ(screen.ssSetai(1).text(3, 1), a05);
    }

    storeSamples();
    frmSetai& screen = openListed(WorkMode::Modify, {1}, 1);
    ASSERT_TRUE(entry::test::activated(screen));
    entry::test::typeIntoCell(screen.ssSetai(1), 11, 1, u("4321"));
    press("cmdChk");
    QTableView* premiums = screen.ssSetai(2).view();
    QTest::mouseClick(premiums->viewport(), Qt::LeftButton, {},
                      premiums->visualRect(premiums->model()->index(0, 0)).center());
    EXPECT_EQ(pressAndAnswerBox("cmdSave", Qt::Key_N), std::vector<std::string>{kAskRegister});
    EXPECT_EQ(QApplication::focusWidget(), find<QWidget>("cmdSave"));
    ASSERT_TRUE(screen.SetData());
    const std::string shown = household::currentHouseholdLine();
    for (const Qt::Key key : {Qt::Key_6, Qt::Key_Return}) EXPECT_TRUE(entry::test::typeKey(key));
    ASSERT_TRUE(screen.SetData());
    EXPECT_EQ(household::currentHouseholdLine(), shown);
    EXPECT_EQ(storedLines()[0], samples_[0]);
}

TEST_F(HouseholdStoringTest, RegisteringANewFormStoresItAndStartsTheNextNumber) {
    const std::string submission = submitted();
    frmSetai& screen = openNewWith(samples_[0]);
    press("cmdChk");
    msgbox::scriptAnswers({AnswerNo});
    press("cmdSave");
    EXPECT_EQ(boxes(), std::vector<std::string>{kAskRegister});
    EXPECT_FALSE(fs::exists(store()));

    ASSERT_TRUE(screen.SetData());
    const std::string expected = household::currentHouseholdLine();
    msgbox::clearJournal();
    msgbox::scriptAnswers({AnswerYes});
    press("cmdSave");
    EXPECT_EQ(boxes(), std::vector<std::string>{kAskRegister});
    const std::vector<std::string> stored = storedLines();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(field(stored[0], rec::header::kNumberingNo), numbered(1));
    EXPECT_EQ(field(stored[0], rec::header::kUpdateDate), "20261214");
    EXPECT_EQ(field(stored[0], rec::header::kUpdateTime), "050607");
    EXPECT_EQ(field(stored[0], rec::header::kRecordSource), "2");
    EXPECT_EQ(field(stored[0], rec::header::kDeletedFlag), "0");
    EXPECT_EQ(stored[0].substr(rec::header::kA22.offset),
              expected.substr(rec::header::kA22.offset));
    // The submission made before is gone, its date with it.
    EXPECT_FALSE(fs::exists(submission));
    EXPECT_EQ(iniDate(), "―");
    EXPECT_EQ(state().CurrentNohinDate, noSubmissionDate());
    // The screen is empty again for the next household, numbered after it.
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(screen.ssSetai(1).text(3, 1), QString());
    EXPECT_EQ(screen.ssSetai(5).text(3, 1), QString());
    EXPECT_EQ(field(state().CurHeader, rec::header::kNumberingNo), numbered(2));
    EXPECT_FALSE(find<QPushButton>("cmdSave")->isEnabled());

    openNewWith(samples_[1]);
    press("cmdChk");
    msgbox::scriptAnswers({AnswerYes});
    press("cmdSave");
    ASSERT_EQ(storedLines().size(), 2u);
    EXPECT_EQ(field(storedLines()[1], rec::header::kNumberingNo), numbered(2));
}

TEST_F(HouseholdStoringTest, AFormWhoseErrorListCannotBeFilledIsNotStored) {
    // After a completed check run the screen offers to store; the run made
    // for the write then cannot fill its list, so its check status is unset.
    struct Case {
        WorkMode mode;
        const char* button;
        const char* question;
    };
    const Case cases[] = {
        {WorkMode::New, "cmdSave", kAskRegister},
        {WorkMode::New, "cmdCancel", kAskChanges},
        {WorkMode::Modify, "cmdSave", kAskRegister},
        {WorkMode::Modify, "cmdCancel", kAskChanges},
    };
    using Screen = entry::test::ListFillFails<frmSetai>;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mode << " " << c.button);
        storeSamples();
        Screen& screen = c.mode == WorkMode::New ? openNewWith<Screen>(samples_[0])
                                                 : openListed<Screen>(c.mode, {1}, 1);
        edit(screen, "777");
        press("cmdChk");
        screen.fillFails = true;
        msgbox::clearJournal();
        msgbox::scriptAnswers({AnswerYes});
        press(c.button);
        EXPECT_EQ(boxes(), std::vector<std::string>{c.question});
        EXPECT_EQ(storedLines(), samples_);
        EXPECT_TRUE(screen.isVisible());
    }
}

TEST_F(HouseholdStoringTest, SavingAModifiedFormStoresItAndShowsTheNextListed) {
    storeSamples();
    frmSetai& screen = openListed(WorkMode::Modify, {1, 2, 3}, 1);
    edit(screen, "777");
    press("cmdChk");
    msgbox::scriptAnswers({AnswerYes});
    press("cmdSave");
    const std::vector<std::string> stored = storedLines();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(field(stored[0], kA13), "   777");
    EXPECT_EQ(field(stored[0], rec::header::kUpdateDate), "20261214");
    EXPECT_EQ(stored[1], samples_[1]);
    EXPECT_EQ(stored[2], samples_[2]);
    // On to the second form, a fresh check run and ring.
    EXPECT_TRUE(screen.isVisible());
    EXPECT_EQ(state().SelectedKeyPos, 2);
    EXPECT_EQ(find<QLabel>("lblBango")->text(), u("0000000002"));
    EXPECT_EQ(find<QLabel>("lblPage")->text(), u("2/3"));
    EXPECT_EQ(state().HistorySeq, 0);
    EXPECT_EQ(screen.Baseline.line, household::currentHouseholdLine());

    // Saving the last listed form closes the screen.
    press("cmdPage1");
    edit(screen, "888");
    press("cmdChk");
    msgbox::scriptAnswers({AnswerYes});
    press("cmdSave");
    EXPECT_EQ(field(storedLines()[2], kA13), "   888");
    EXPECT_FALSE(screen.isVisible());
}

TEST_F(HouseholdStoringTest, APremiumBlockLeftEmptyStoresTheSameBytesInEitherMode) {
    // The care block left empty on a new form: its sums hold nothing.
    frmSetai& screen = openNewWith(samples_[0]);
    for (int row = 1; row <= 2; ++row)
        for (int col = 1; col <= 9; ++col)
            if (col != 5) screen.ssSetai(household::kPremiumGridC).setText(col, row, QString());
    EXPECT_EQ(screen.ssSetai(household::kPremiumGridC).text(5, 3), QString());
    press("cmdChk");
    msgbox::scriptAnswers({AnswerYes});
    press("cmdSave");
    ASSERT_EQ(storedLines().size(), 1u);
    const std::string registered = storedLines()[0];
    for (int row = 1; row <= 3; ++row)
        for (int col = 1; col <= 9; ++col) {
            const rec::Field f = household::findCell(household::kPremiumGridC, col, row)->field;
            EXPECT_EQ(field(registered, f), std::string(f.width, ' ')) << col << "," << row;
        }
    closeScreen();

    // The same form recalculated in modify mode and stored again.
    frmSetai& modify = openListed(WorkMode::Modify, {1}, 1);
    edit(modify, "778");
    press("cmdCal");
    press("cmdChk");
    msgbox::scriptAnswers({AnswerYes});
    press("cmdSave");
    ASSERT_EQ(storedLines().size(), 1u);
    const std::size_t body = rec::header::kA22.offset;
    EXPECT_EQ(storedLines()[0].substr(body), withField(registered, kA13, "   778").substr(body));
}

TEST_F(HouseholdStoringTest, DeletingMarksTheFormAndMovesOnOrCloses) {
    storeSamples();
    frmSetai& screen = openListed(WorkMode::Delete, {2, 3}, 1);
    msgbox::scriptAnswers({AnswerNo});
    press("cmdDel");
    EXPECT_EQ(boxes(), std::vector<std::string>{kAskDelete});
    EXPECT_EQ(storedLines()[1], samples_[1]);

    const std::string shown = household::currentHouseholdLine();
    msgbox::scriptAnswers({AnswerYes});
    press("cmdDel");
    std::vector<std::string> stored = storedLines();
    EXPECT_EQ(field(stored[1], rec::header::kDeletedFlag), "1");
    EXPECT_EQ(stored[1].substr(rec::header::kA22.offset), shown.substr(rec::header::kA22.offset));
    EXPECT_EQ(stored[0], samples_[0]);
    EXPECT_EQ(find<QLabel>("lblBango")->text(), u("0000000003"));
    EXPECT_TRUE(screen.isVisible());

    msgbox::scriptAnswers({AnswerYes});
    press("cmdDel");
    EXPECT_EQ(field(storedLines()[2], rec::header::kDeletedFlag), "1");
    EXPECT_FALSE(screen.isVisible());
}

TEST_F(HouseholdStoringTest, LeavingAsksOnlyAboutChangesAndStoresOnYes) {
    struct Case {
        const char* what;
        WorkMode mode;
        const char* a13;  // nullptr: no edit
        std::vector<int32_t> answers;
        std::vector<std::string> boxes;
        bool stored;
    };
    const Case cases[] = {
        {"unchanged", WorkMode::Modify, nullptr, {}, {}, false},
        {"changed, No", WorkMode::Modify, "4321", {AnswerNo}, {kAskChanges}, false},
        {"changed, Yes", WorkMode::Modify, "4321", {AnswerYes}, {kAskChanges}, true},
        {"inquiry never writes", WorkMode::Inquiry, nullptr, {}, {}, false},
        {"delete mode never writes", WorkMode::Delete, nullptr, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeSamples();
        frmSetai& screen = openListed(c.mode, {1}, 1);
        if (c.a13) edit(screen, c.a13);
        for (int32_t answer : c.answers) msgbox::scriptAnswers({answer});
        press("cmdCancel");
        EXPECT_EQ(boxes(), c.boxes);
        EXPECT_FALSE(screen.isVisible());
        const std::string first = storedLines()[0];
        if (c.stored)
            EXPECT_EQ(field(first, kA13), "  4321");
        else
            EXPECT_EQ(first, samples_[0]);
    }
}

// An income typed into the householder's cell whose editor is still open
// goes with the basic deduction and the tax base that leaving the cell
// computes from it (and in modify mode with the totals), however the form
// is closed or read, new or stored.
TEST_F(HouseholdStoringTest, AnIncomeInAnOpenCellGoesWithItsTaxBaseForEveryReader) {
    const auto persons = [](frmSetai& screen) -> grid::GridControl& {
        return screen.ssSetai(kPersonGrid);
    };
    SCOPED_TRACE("new");
    expectTypingInAnOpenCellIsRead(
        [&]() -> frmSetai& {
            storeSamples();
            return openNewWith(samples_[0]);
        },
        persons, kFirstAmountColumn, 1, "500000");
    SCOPED_TRACE("modify");
    expectTypingInAnOpenCellIsRead(
        [&]() -> frmSetai& {
            storeSamples();
            return openListed(WorkMode::Modify, {1}, 1);
        },
        persons, kFirstAmountColumn, 1, "500000");
}

// A close whose store stopped after はい leaves the householder's income
// typed as it was, the cursor after it, in a stored form or a new one.
TEST_F(HouseholdStoringTest, AnIncomeGoesOnBeingTypedAfterAStoppedClose) {
    const auto persons = [](frmSetai& screen) -> grid::GridControl& {
        return screen.ssSetai(kPersonGrid);
    };
    storeSamples();
    SCOPED_TRACE("modify");
    expectTypingGoesOnAfterAStoppedClose(
        [&]() -> frmSetai& { return openListed(WorkMode::Modify, {1}, 1); }, persons,
        kFirstAmountColumn, 1, "3000000");
    SCOPED_TRACE("new");
    expectTypingGoesOnAfterAStoppedClose([&]() -> frmSetai& { return openNewWith(samples_[0]); },
                                         persons, kFirstAmountColumn, 1, "3000000");
}

// A close stopped at a required item of the household's own grid leaves
// the cell typed there as leaving it gives it, as Return does: the
// extraction number of a new form zero-padded, an income of a stored one
// with its commas.
TEST_F(HouseholdStoringTest, ACloseStoppedAtARequiredItemLeavesTheTypedCellAsReturnDoes) {
    const auto household = [](frmSetai& screen) -> grid::GridControl& {
        return screen.ssSetai(kHouseholdGrid);
    };
    const char* const deemedAsked = "擬制世帯であるかを選択して下さい。";
    const RequiredItemStop stops[] = {
        {"new, 抽出番号",
         [&]() -> frmSetai& {
             storeSamples();
             return openNewWith(samples_[0]);
         },
         household,
         {3, 1},
         "34",
         "000034",
         {4, 1},
         deemedAsked},
        {"modify, 所得",
         [&]() -> frmSetai& {
             storeSamples();
             return openListed(WorkMode::Modify, {1}, 1);
         },
         household,
         {11, 1},
         "123456",
         "123,456",
         {4, 1},
         deemedAsked},
    };
    expectTypedCellLeftAtARequiredItemStop(stops);
}

// A cell of the householder given a value with Return, clicked again and
// retyped, no Return: ★エラーチェック★ and 登　録 pressed by a screen reader,
// the keyboard left in the cell, store the retyped value as Return gives
// it, with the deduction and the tax base leaving the income cell computes.
TEST_F(HouseholdStoringTest, ACheckAndARegisterPressedInPlaceStoreTheRetypedCell) {
    // A field of the householder as stored after the retyping, and after
    // the first value alone.
    struct Stored {
        int col;
        const char* retyped;
        const char* first;
    };
    struct Case {
        const char* what;
        int col;
        const char* first;
        const char* retyped;
        std::vector<Stored> fields;
    };
    const Case cases[] = {
        {"総所得金額",
         kFirstAmountColumn,
         "6",
         "3000000",
         {{kFirstAmountColumn, "   3000000", "         6"},
          {kDeductionColumn, "330000", "330000"},
          {kTaxBaseColumn, "   2670000", "         0"}}},
        {"the birth year", 7, "3", "34", {{7, "34", "03"}}},
    };
    setenv("TZSYS_FIXED_TIME", "20261214050607", 1);
    enum class Retyping { None, Returned, EditorOpen };
    const auto stored = [this](const Case& c, Retyping retyping) {
        std::filesystem::remove(store());
        frmSetai& screen = openNewWith(samples_[0]);
        EXPECT_TRUE(entry::test::activated(screen));
        grid::GridControl& persons = screen.ssSetai(kPersonGrid);
        entry::test::typeIntoCell(persons, c.col, 1, u(c.first));
        QTableView* view = persons.view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(0, c.col - 1)).center());
        if (retyping != Retyping::None) {
            for (const char key : std::string_view(c.retyped))
                EXPECT_TRUE(entry::test::typeKey(static_cast<Qt::Key>(key)));
        }
        if (retyping == Retyping::Returned) {
            EXPECT_TRUE(entry::test::typeKey(Qt::Key_Return));
        } else {
            EXPECT_TRUE(persons.isEditing());
        }
        QWidget* const typingIn = QApplication::focusWidget();
        msgbox::clearJournal();
        msgbox::scriptAnswers({AnswerYes});
        for (const char* button : {"cmdChk", "cmdSave"}) {
            EXPECT_EQ(QApplication::focusWidget(), typingIn) << button;
            pressInPlace(button, InPlace::ScreenReader);
        }
        EXPECT_EQ(boxes(), std::vector<std::string>{kAskRegister});
        const std::vector<std::string> lines = storedLines();
        EXPECT_EQ(lines.size(), 1u);
        return lines.empty() ? std::string() : lines[0];
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string returned = stored(c, Retyping::Returned);
        const std::string first = stored(c, Retyping::None);
        for (const Stored& f : c.fields) {
            const rec::Field at = household::findCell(kPersonGrid, f.col, 1)->field;
            EXPECT_EQ(field(returned, at), f.retyped) << f.col;
            EXPECT_EQ(field(first, at), f.first) << f.col;
        }
        EXPECT_EQ(stored(c, Retyping::EditorOpen), returned);
    }
    unsetenv("TZSYS_FIXED_TIME");
}

// The other buttons that read the form, pressed with the keyboard left in
// a cell that holds typing, take the typing as Return gives it: 次 offers
// to store it first, 印刷 prints it, 再計算 counts it in the totals.
TEST_F(HouseholdStoringTest, PagingPrintAndRecalculationPressedInPlaceTakeTheTyping) {
    struct Case {
        const char* what;
        const char* button;
        int grid, col;
        const char* typed;
    };
    const Case cases[] = {
        {"次", "cmdPage1", kHouseholdGrid, 11, "4321"},
        {"印刷", "cmdPrint", kHouseholdGrid, 11, "4321"},
        {"再計算", "cmdCal", kPersonGrid, kFirstAmountColumn, "3000000"},
    };
    struct Outcome {
        std::vector<std::string> boxes;
        std::vector<std::string> stored;
        std::vector<std::string> printed;
        QString incomeTotal;
        bool operator==(const Outcome&) const = default;
    };
    setenv("TZSYS_FIXED_TIME", "20261214050607", 1);
    enum class Typing { None, Returned, EditorOpen };
    const auto run = [this](const Case& c, Typing typing) -> Outcome {
        storeSamples();
        frmSetai& screen = openListed(WorkMode::Modify, {1, 2}, 1);
        EXPECT_TRUE(entry::test::activated(screen));
        grid::GridControl& g = screen.ssSetai(c.grid);
        QTableView* view = g.view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(0, c.col - 1)).center());
        if (typing != Typing::None) {
            for (const char key : std::string_view(c.typed))
                EXPECT_TRUE(entry::test::typeKey(static_cast<Qt::Key>(key)));
        }
        if (typing == Typing::Returned) {
            EXPECT_TRUE(entry::test::typeKey(Qt::Key_Return));
        } else {
            EXPECT_TRUE(g.isEditing());
            EXPECT_TRUE(g.isAncestorOf(QApplication::focusWidget()));
        }
        msgbox::clearJournal();
        msgbox::scriptAnswers({AnswerYes});
        PrintRecorder printer;
        pressInPlace(c.button, InPlace::Click);
        Outcome outcome{boxes(),
                        storedLines(),
                        {},
                        screen.ssSetai(kPersonGrid).text(kFirstAmountColumn, kPersonTotalRow)};
        for (const PrintRecorder::Call& call : printer.calls())
            outcome.printed.push_back(call.listBytes);
        closeScreen();
        return outcome;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome returned = run(c, Typing::Returned);
        EXPECT_NE(returned, run(c, Typing::None));
        const Outcome open = run(c, Typing::EditorOpen);
        EXPECT_EQ(open.boxes, returned.boxes);
        EXPECT_EQ(open.stored, returned.stored);
        EXPECT_EQ(open.printed, returned.printed);
        EXPECT_EQ(open.incomeTotal, returned.incomeTotal);
    }
    unsetenv("TZSYS_FIXED_TIME");
}

TEST_F(HouseholdStoringTest, LeavingAfterRenumberingAsksItsOwnQuestionAndSkipsTheRequiredItems) {
    // The householder's number on the second place: the screen renumbers.
    std::string line = samples_[0];
    const std::size_t d01 = rec::header::kSize + rec::household::kPartSize;
    std::swap(line[d01], line[d01 + rec::household::kPersonSize]);
    std::swap(line[d01 + 1], line[d01 + 1 + rec::household::kPersonSize]);
    storeLines({line});
    frmSetai& screen = openListed(WorkMode::Modify, {1}, 1);
    ASSERT_TRUE(screen.PersonsRenumbered);
    screen.ssSetai(1).setText(3, 1, QString());  // no extraction number
    msgbox::scriptAnswers({AnswerYes});
    press("cmdCancel");
    EXPECT_EQ(boxes(), std::vector<std::string>{
                           "内部の世帯員番号が不正の為、自動番号振替を行ってます。｢登録｣処理を実行"
                           "しますか？"});
    EXPECT_FALSE(screen.isVisible());
    EXPECT_FALSE(screen.PersonsRenumbered);
    EXPECT_EQ(storedLines()[0].substr(rec::header::kSize),
              household::currentHouseholdLine().substr(rec::header::kSize));
}

TEST_F(HouseholdStoringTest, AFailedWriteKeepsTheFormWithItsEdits) {
    const std::string submission = submitted();
    struct Case {
        const char* what;
        const char* button;
        std::vector<int32_t> answers;
    };
    const Case cases[] = {
        {"register", "cmdSave", {AnswerYes}},
        {"leave", "cmdCancel", {AnswerYes}},
        {"paging", "cmdPage1", {AnswerYes}},
    };
    int run = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeSamples();
        frmSetai& screen = openListed(WorkMode::Modify, {1, 2}, 1);
        edit(screen, "4321");
        press("cmdChk");
        // The store's first write fails; a value of its own for each case
        // starts the library's count again. The configuration file is on
        // another disk: the fault counts this program's file operations
        // apart from the library's, so this program's first write is spent
        // on a scratch file.
        const std::string fault = "write:1,link:" + std::to_string(1000 + ++run);
        setenv("TZSYS_FAULT", fault.c_str(), 1);
        platform::writeIniValues((*demoCopy_ / "scratch.ini").string(), {{"S", "K", "V"}});
        msgbox::scriptAnswers({AnswerYes});
        press(c.button);
        unsetenv("TZSYS_FAULT");
        ASSERT_FALSE(boxes().empty());
        EXPECT_EQ(boxes().back().rfind(
                      "登録処理で出力先に問題が発生しました。ディスクの空き容量が足りません。", 0),
                  0u)
            << boxes().back();
        expectFormKeptWithItsEdits(screen, submission);
    }
}

// The configuration file does not take the withdrawal of the submission
// that the save makes: another program holds it and the user stops at its
// notice, or it is read-only. Nothing is stored, the form stays on screen
// with its edits, and the submission file and its date stay.
TEST_F(HouseholdStoringTest, AWithdrawalTheConfigurationFileDoesNotTakeKeepsTheFormWithItsEdits) {
    const std::string submission = submitted();
    const std::string ini = *platform::nativePath(state().IniFilePath);
    using Way = testsupport::SettingsFileRefusal::Way;
    for (const bool stopped : {true, false}) {
        SCOPED_TRACE(stopped ? "stopped at the notice" : "read-only");
        storeSamples();
        frmSetai& screen = openListed(WorkMode::Modify, {1, 2}, 1);
        edit(screen, "4321");
        press("cmdChk");
        std::optional<testsupport::SettingsFileRefusal> refusal;
        refusal.emplace(stopped ? Way::HeldByAnotherProgram : Way::ReadOnly, ini);
        msgbox::clearJournal();
        msgbox::scriptAnswers({AnswerYes, msgbox::AnswerCancel});
        press("cmdSave");
        refusal.reset();
        // After a stop, the notice and then that nothing was updated.
        ASSERT_EQ(boxes().size(), stopped ? 3u : 2u);
        EXPECT_EQ(boxes()[1].rfind(stopped ? "他のプログラムがＩＮＩファイルを使用中です。"
                                           : "提出用ファイルの取下げに失敗しました。（vn_WriteIni",
                                   0),
                  0u)
            << boxes()[1];
        if (stopped) {
            EXPECT_EQ(boxes()[2].rfind("他のプログラムがＩＮＩファイルを使用中のため、", 0), 0u)
                << boxes()[2];
            EXPECT_NE(boxes()[2].find("何も更新せずに中止しました。"), std::string::npos);
        }
        expectFormKeptWithItsEdits(screen, submission);
    }
}

// Another copy of the program on the installation changes the A05 of the
// form this screen shows, or marks it deleted, and saves: this screen's save
// or delete then writes nothing over it, says so, and keeps the form on
// screen as the user left it.
TEST_F(HouseholdStoringTest, AFormAnotherProgramChangedOrDeletedIsNotWrittenOver) {
    const char* const changed = "ナンバリング番号 = 0000000001 は他のプログラムで変更された為、";
    const char* const deleted = "ナンバリング番号 = 0000000001 は他のプログラムで削除された為、";
    const struct {
        const char* what;
        WorkMode mode;
        const char* button;
        rec::Field othersField;
        const char* othersValue;
        std::string told;
    } cases[] = {
        {"a save after another's change", WorkMode::Modify, "cmdSave",
         rec::line::kHouseholdExtraction, "000777",
         std::string(changed) + "登録できません。\r調査票を開き直して下さい。"},
        {"a save after another's delete", WorkMode::Modify, "cmdSave", rec::header::kDeletedFlag,
         "1", std::string(deleted) + "登録できません。\r再検索して下さい。"},
        {"a delete after another's change", WorkMode::Delete, "cmdDel",
         rec::line::kHouseholdExtraction, "000777",
         std::string(changed) + "削除できません。\r調査票を開き直して下さい。"},
        {"a delete after another's delete", WorkMode::Delete, "cmdDel", rec::header::kDeletedFlag,
         "1", std::string(deleted) + "削除できません。\r再検索して下さい。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        storeSamples();
        frmSetai& screen = openListed(c.mode, {1, 2}, 1);
        std::vector<std::string> others = samples_;
        others[0] = withField(others[0], c.othersField, c.othersValue);
        storeLines(others);
        if (c.mode == WorkMode::Modify) {
            edit(screen, "4321");
            press("cmdChk");
        }
        msgbox::scriptAnswers({AnswerYes});
        press(c.button);
        ASSERT_FALSE(boxes().empty());
        EXPECT_EQ(boxes().back(), c.told);
        EXPECT_EQ(storedLines(), others);
        EXPECT_TRUE(screen.isVisible());
        EXPECT_FALSE(screen.CloseConfirmed);
        EXPECT_EQ(state().SelectedKeyPos, 1);
        if (c.mode == WorkMode::Modify) {
            EXPECT_EQ(screen.ssSetai(1).text(11, 1), u("4321"));
        }
        closeScreen();
    }
}

TEST_F(HouseholdStoringTest, NothingIsWrittenAfterACheckRunThatCouldNotTakeTheGrids) {
    struct Case {
        const char* what;
        const char* button;
        int32_t answer;
        bool closes;
    };
    const Case cases[] = {
        {"register", "cmdSave", AnswerYes, false},
        {"leave, Yes", "cmdCancel", AnswerYes, false},
        {"leave, No", "cmdCancel", AnswerNo, true},
        {"paging", "cmdPage1", AnswerYes, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        storeSamples();
        frmSetai& screen = openListed(WorkMode::Modify, {1, 2}, 1);
        edit(screen, "4321");
        press("cmdChk");          // the register button waits for a check run
        edit(screen, "1234567");  // wider than A13
        msgbox::scriptAnswers({c.answer, c.answer});
        press(c.button);
        const std::vector<std::string> shown = boxes();
        EXPECT_TRUE(std::any_of(shown.begin(), shown.end(),
                                [](const std::string& box) { return box.starts_with("A13"); }));
        EXPECT_EQ(screen.isVisible(), !c.closes);
        EXPECT_EQ(state().SelectedKeyPos, 1);
        EXPECT_EQ(storedLines()[0], samples_[0]);
    }
}

TEST_F(HouseholdStoringTest, ChecksThatCannotRunMakeNoChangeAndNoWrite) {
    // The first sample as the screen stores it.
    storeSamples();
    openListed(WorkMode::Modify, {1}, 1);
    const std::string asStored = household::currentHouseholdLine();
    closeScreen();
    // No era in the settings: the checks refuse every run.
    state().Settings.set("VAL_NENGO", "");
    for (bool edited : {false, true}) {
        SCOPED_TRACE(edited);
        storeLines({asStored});
        frmSetai& screen = openListed(WorkMode::Modify, {1}, 1);
        if (edited) edit(screen, "4321");
        msgbox::scriptAnswers({AnswerYes, AnswerYes});
        press("cmdCancel");
        const std::vector<std::string> shown = boxes();
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.front().rfind("調査票データチェック処理", 0), 0u) << shown.front();
        // Unedited, the form read is the baseline: no question. Edited, Yes
        // cannot store what the checks did not see.
        EXPECT_EQ(shown.back() == kAskChanges, edited);
        EXPECT_EQ(screen.isVisible(), edited);
        EXPECT_EQ(storedLines()[0], asStored);
    }
}

TEST_F(HouseholdStoringTest, PagingReadsTheNextListedFormOrSaysWhyNot) {
    storeLines({samples_[0], withField(samples_[1], rec::header::kDeletedFlag, "1"), samples_[2]});
    frmSetai& screen = openListed(WorkMode::Inquiry, {1, 99, 3, 2}, 1);

    // A form no longer in the store: the screen stays where it was.
    press("cmdPage1");
    EXPECT_EQ(boxes(), std::vector<std::string>{"データが存在しません。 "});
    EXPECT_EQ(state().SelectedKeyPos, 1);
    EXPECT_EQ(state().CurrentRecNo, numbered(1));
    EXPECT_EQ(find<QLabel>("lblBango")->text(), u("0000000001"));

    // Past it, the form is read with a fresh ring; back again.
    state().SelectedKeyPos = 2;
    press("cmdPage1");
    EXPECT_EQ(find<QLabel>("lblBango")->text(), u("0000000003"));
    EXPECT_EQ(find<QLabel>("lblPage")->text(), u("3/4"));
    EXPECT_EQ(state().HistorySeq, 0);
    EXPECT_FALSE(find<QPushButton>("cmdPage1")->isEnabled() &&
                 !find<QPushButton>("cmdPage0")->isEnabled());

    // A form deleted meanwhile: said, and the screen closes unasked.
    msgbox::clearJournal();
    press("cmdPage1");
    EXPECT_EQ(boxes(), std::vector<std::string>{"ナンバリング番号 = 0000000002 は削除済みの為、デー"
                                                "タが存在しません。\r再検索して下さい。"});
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(state().SelectedKeyPos, 4);
    EXPECT_EQ(storedLines()[0], samples_[0]);
}

TEST_F(HouseholdStoringTest, PagingOffersToStoreChangesFirst) {
    for (int32_t answer : {AnswerNo, AnswerYes}) {
        SCOPED_TRACE(answer);
        storeSamples();
        frmSetai& screen = openListed(WorkMode::Modify, {1, 2}, 1);
        edit(screen, "4321");
        msgbox::scriptAnswers({answer});
        press("cmdPage1");
        EXPECT_EQ(boxes(), std::vector<std::string>{kAskChanges});
        EXPECT_EQ(find<QLabel>("lblBango")->text(), u("0000000002"));
        EXPECT_EQ(field(storedLines()[0], kA13),
                  answer == AnswerYes ? "  4321" : field(samples_[0], kA13));
    }
}

}  // namespace
}  // namespace ostrand::household::test
