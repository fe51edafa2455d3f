// The work-category dialog: its buttons by the form counts, the work mode,
// caption and colour each sets, the screens it opens and stays open after.
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "NavigationInstall.h"
#include "navigation/frmMenu.h"
#include "navigation/frmSagyoKbn.h"
#include "ostrand/ProgramState.h"
#include "ui/ScreenDirectory.h"

namespace ostrand::nav::test {
namespace {

// Fixture for the dialog tests. The dialog is built on first use, so a test sets the kind and the
// form counts before its first call of dialog(), work() or works().
class WorkCategoryTest : public NavigationTest {
  protected:
    void SetUp() override { ASSERT_TRUE(startOn()); }
    // Openers registered by the tests capture locals of the test body by reference, and those are
    // gone once the body returns. Empty openers replace them here, so a test that registers a
    // further name has to add it to this list.
    ~WorkCategoryTest() override {
        for (const char* name : {"frmHokenshaHyo", "frmSetai", "frmKumiHyo", "frmSelect"})
            ui::registerScreen(name, {});
    }
    // The management table's first row with `n` forms of each kind, or an
    // empty table for n < 0.
    static void knrForms(int n) {
        // Clearing first makes a negative n leave an empty table, which differs from n = 0, where
        // a row exists with counts of zero.
        KnrTableT& t = state().KnrTable;
        t.clear();
        if (n < 0) return;
        t.size(1);
        t.count = 1;
        // The three kinds get the same count, so the result doesn't depend on which kind the test
        // has chosen.
        for (rec::KnrKindCounts* c :
             {&t.rows[0].insurerForm, &t.rows[0].householdForm, &t.rows[0].memberForm})
            c->records = n;
    }
    frmSagyoKbn& dialog() {
        if (!dialog_) {
            dialog_ = std::make_unique<frmSagyoKbn>(nullptr);
            dialog_->show();
        }
        return *dialog_;
    }
    QPushButton* work(int i) {
        return dialog().findChild<QPushButton*>(QStringLiteral("cmdSagyo%1").arg(i));
    }
    // One character per button in index order, '1' for enabled: "0111" means button 0 is off and
    // buttons 1 to 3 are on.
    std::string works() {
        std::string on;
        for (int i = 0; i < 4; ++i) on += work(i)->isEnabled() ? '1' : '0';
        return on;
    }

    std::unique_ptr<frmSagyoKbn> dialog_;
};

TEST_F(WorkCategoryTest, ButtonsFollowTheFormsOfTheKind) {
    struct Case {
        const char* kind;
        int forms;
        const char* works;
    };
    const Case cases[] = {
        {"2", -1, "1000"},                    // no management table
        {"1", 0, "1000"},  {"1", 1, "0111"},  // one insurer form at most
        {"2", 0, "1000"},  {"2", 3, "1111"}, {"3", 2, "1111"},
    };
    for (const Case& c : cases) {
        // Dropping the old dialog makes works() build a new one from the kind and counts set just
        // below.
        dialog_.reset();
        state().CurrentChosahyoKbn = c.kind;
        knrForms(c.forms);
        EXPECT_EQ(works(), c.works) << c.kind << " " << c.forms;
    }
    EXPECT_EQ(dialog().windowTitle(), QStringLiteral("作業区分"));
}

TEST_F(WorkCategoryTest, EachWorkSetsItsModeCaptionAndColourAndOpensItsScreen) {
    // With kind "2" and one form the four buttons are enabled. That matters because click() on a
    // disabled button does nothing.
    state().CurrentChosahyoKbn = "2";
    knrForms(1);
    std::vector<std::string> opened;
    for (const char* name : {"frmSetai", "frmSelect"})
        ui::registerScreen(name, [&opened, name](QWidget*) { opened.push_back(name); });
    struct Case {
        int button;
        int32_t mode;
        std::u8string_view caption;
        int32_t color;
    };
    // The mode is not simply the index plus one: button 3 sets 5.
    const Case cases[] = {{0, 1, u8"新　規", 0x00FFFFC0},
                          {1, 2, u8"修　正", 0x00C0FFC0},
                          {2, 3, u8"削　除", 0x00C0C0FF},
                          {3, 5, u8"印　刷", 0x00FFFFFF}};
    for (const Case& c : cases) {
        work(c.button)->click();
        const ProgramState& s = state();
        EXPECT_EQ(s.CurrentSagyoKbn, c.mode);
        EXPECT_EQ(s.SagyoKbnCaption, sj(c.caption));
        EXPECT_EQ(s.SagyoKbnColor, c.color);
    }
    // The order is that of the clicks: button 0 opens frmSetai, the other three frmSelect.
    EXPECT_EQ(opened,
              (std::vector<std::string>{"frmSetai", "frmSelect", "frmSelect", "frmSelect"}));
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_TRUE(boxes().empty());
}

TEST_F(WorkCategoryTest, EscGoesBackAsTheBackButtonDoes) {
    state().CurrentChosahyoKbn = "2";
    knrForms(1);
    bool opened = false;
    // The opener would record a press of the focused work button, so the test can tell Esc from
    // such a press.
    ui::registerScreen("frmSelect", [&](QWidget*) { opened = true; });
    dialog().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog()));
    work(1)->setFocus();
    QTest::keyClick(work(1), Qt::Key_Escape);
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(dialog().result(), QDialog::Rejected);
    EXPECT_FALSE(opened);
}

// Relies on frmHokenshaHyo having no opener, which the fixture's destructor restores after a test
// that registered one.
TEST_F(WorkCategoryTest, AScreenNotThereYetIsReported) {
    state().CurrentChosahyoKbn = "1";
    knrForms(0);
    work(0)->click();
    EXPECT_EQ(lastMessage(), sj(u8"B0900:「新　規」/は、まだ利用できません。/"));
}

TEST_F(WorkCategoryTest, ASavedInsurerFormTurnsNewOffAndTheOthersOn) {
    state().CurrentChosahyoKbn = "1";
    knrForms(-1);
    // The opener stands in for the screen and saves a form while the click is still being handled.
    // The same dialog is asked before and after, so it has to count again by itself once the
    // opener returns.
    ui::registerScreen("frmHokenshaHyo", [](QWidget*) { knrForms(1); });
    EXPECT_EQ(works(), "1000");
    work(0)->click();
    EXPECT_EQ(works(), "0111");
}

TEST_F(WorkCategoryTest, ANewMemberFormStartsWithoutAHouseholdCount) {
    state().CurrentChosahyoKbn = "3";
    knrForms(0);
    state().CurKumi.replace(rec::member::kPersonCount.offset, 2, "03");
    std::string count;
    // The count is copied inside the opener, which shows the record as the opened screen would
    // find it.
    ui::registerScreen("frmKumiHyo", [&](QWidget*) {
        count = state().CurKumi.substr(rec::member::kPersonCount.offset, 2);
    });
    work(0)->click();
    // The explicit length is needed: built from the literal alone, the string would end at the
    // leading NUL and be empty.
    EXPECT_EQ(count, std::string("\0 ", 2));
}

TEST_F(WorkCategoryTest, TheMenuOpensItAndRefreshesWhenItCloses) {
    state().ShownEraName = sj(u8"令和");
    writeStore(1, "0");
    frmMenu menu;
    menu.show();
    menu.findChild<QPushButton*>("optList0")->click();
    std::vector<QString> shown;
    std::string worksInDialog;
    // Set up before the click on cmdMenu0, because the modal dialog holds that call until it
    // closes. The handler reads the buttons, empties the store and leaves by cmdCancel.
    onNextModal(
        [&](QWidget* modal) {
            // The cast is unchecked; the name collected in shown confirms afterwards which dialog
            // came up.
            auto* dialog = static_cast<frmSagyoKbn*>(modal);
            for (int i = 0; i < 4; ++i)
                worksInDialog +=
                    dialog->findChild<QPushButton*>(QStringLiteral("cmdSagyo%1").arg(i))
                            ->isEnabled()
                        ? '1'
                        : '0';
            writeStore(1, "");
            dialog->findChild<QPushButton*>("cmdCancel")->click();
        },
        &shown);
    menu.findChild<QPushButton*>("cmdMenu0")->click();
    EXPECT_EQ(shown, (std::vector<QString>{"frmSagyoKbn"}));
    EXPECT_EQ(worksInDialog, "0111");
    // The insurer form was deleted meanwhile: the refresh shows it.
    EXPECT_EQ(menu.findChild<QLabel*>("lblCnt1")->text(), QStringLiteral("0"));
    EXPECT_FALSE(menu.findChild<QPushButton*>("cmdMenu1")->isEnabled());
    EXPECT_TRUE(menu.findChild<QPushButton*>("cmdEnd")->isEnabled());
}

}  // namespace
}  // namespace ostrand::nav::test
