// The insurer picker: the insurers of the chosen prefecture with their form
// marks, the choice by a click, and what "決定" hands to the settings screen.
#include <QTableView>
#include <QTest>
#include <functional>

#include "ConfigScreenFixture.h"
#include "grid/GridControl.h"
#include "navigation/frmSelectHokensya.h"
#include "ostrand/ProgramState.h"
#include "platform/IniFile.h"

namespace ostrand::nav::test {
namespace {

// Opens the insurer picker over a live settings screen and checks both ends of the exchange: the
// picker lists the insurers of the prefecture selected there, and its OK button writes the chosen
// row back into that screen's boxes, lists and labels. A test selects a prefecture, builds the
// picker, sends it row clicks and then reads the grid, the settings screen and the program state.
// The picker works on the settings screen, so that screen must exist first and outlive it.
class InsurerPickerTest : public ConfigScreenTest {
  protected:
    // A failed start is fatal here, so googletest skips the test body.
    void SetUp() override { ASSERT_TRUE(startOn()); }

    // Opens the picker over the settings screen with a prefecture chosen.
    frmSelectHokensya& open(int prefectureIndex) {
        list("cmbTodoufuken")->setCurrentIndex(prefectureIndex);
        picker_ = std::make_unique<frmSelectHokensya>(&screen());
        picker_->show();
        return *picker_;
    }
    grid::GridControl* grid() { return picker_->findChild<grid::GridControl*>("ssList"); }
    QPushButton* ok() { return picker_->findChild<QPushButton*>("cmdOk"); }
    // Emits the grid's signal directly, so a row can be clicked without being scrolled into view.
    // Rows count from 1; row 0 holds the headings.
    void click(int row) { Q_EMIT grid()->clicked(1, row); }
    QStringList rowTexts(int row) {
        QStringList texts;
        for (int col = 1; col <= 5; ++col) texts << grid()->text(col, row);
        return texts;
    }

    // Being a member of the derived fixture, it is destroyed before the base's settings screen.
    std::unique_ptr<frmSelectHokensya> picker_;
};

constexpr grid::Bgr kWhite = 0x00FFFFFF;
constexpr grid::Bgr kChosen = 0x00C0FFC0;

TEST_F(InsurerPickerTest, ListsThePrefecturesInsurersAndHandsTheChosenOneOver) {
    frmSelectHokensya& picker = open(2);
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("保険者選択"));
    EXPECT_EQ(picker.dataRows(), 3);
    EXPECT_EQ(grid()->maxRows(), 15);
    EXPECT_EQ(grid()->text(2, 0), QStringLiteral("名称"));
    EXPECT_EQ(rowTexts(1), (QStringList{"101", "横浜市", "○", "×", "○"}));
    EXPECT_EQ(rowTexts(3), (QStringList{"301", "医師国保", "○", "○", "○"}));
    EXPECT_FALSE(ok()->isEnabled());

    // Three insurers fill rows 1 to 3 and the rest of the 15 are blank padding, so row 5 chooses
    // nothing.
    click(5);
    EXPECT_EQ(picker.chosenRow(), 0);
    EXPECT_FALSE(ok()->isEnabled());
    click(1);
    EXPECT_TRUE(ok()->isEnabled());
    for (int col = 1; col <= 6; ++col) EXPECT_EQ(grid()->backColor(col, 1), kChosen);
    EXPECT_EQ(grid()->backColor(1, 2), kWhite);
    // A click on a blank row also drops an earlier choice: row 1 turns white again and OK is shut.
    click(7);
    EXPECT_EQ(grid()->backColor(1, 1), kWhite);
    EXPECT_FALSE(ok()->isEnabled());

    click(1);
    ok()->click();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(box("txtHokensyaNo")->text(), QStringLiteral("101"));
    EXPECT_EQ(box("txtHokensyaName")->text(), QStringLiteral("横浜市"));
    EXPECT_EQ(list("cmbHokensyaKbn")->currentIndex(), -1);
    EXPECT_EQ(list("cmbGun")->currentText(), QStringLiteral("2 B群"));
    // The marks of row 1 come over as digits: ○, ×, ○ become 2, 1, 2.
    EXPECT_EQ(find<QLabel>("lblHS")->text(), QStringLiteral("2"));
    EXPECT_EQ(find<QLabel>("lblSE")->text(), QStringLiteral("1"));
    EXPECT_EQ(find<QLabel>("lblKI")->text(), QStringLiteral("2"));
    EXPECT_EQ(state().Settings["VAL_MSTGUN"], "2");
    // The category is chosen again before the settings can be stored.
    EXPECT_TRUE(updateOn());
    list("cmbHokensyaKbn")->setCurrentIndex(0);
    ASSERT_TRUE(screen().IniWrite());
    EXPECT_TRUE(menuOn());
    EXPECT_EQ(state().Settings["VAL_HOSHLD_TAISYO"], "1");
    EXPECT_EQ(platform::IniFile::load(iniPath().string())->value("VAL", "VAL_MSTGUN", ""), "2");
}

TEST_F(InsurerPickerTest, AGroupWithoutAnEntryLeavesTheGroupEmpty) {
    open(2);
    click(2);
    ok()->click();
    EXPECT_EQ(box("txtHokensyaName")->text(), QStringLiteral("川崎市"));
    EXPECT_EQ(list("cmbGun")->currentIndex(), -1);
    // With the category chosen, the empty group is what still stops the write.
    list("cmbHokensyaKbn")->setCurrentIndex(0);
    EXPECT_FALSE(screen().IniWrite());
    EXPECT_EQ(lastMessage(), sj(u8"B0120:群別/選択/"));
}

TEST_F(InsurerPickerTest, ReturningHandsNothingBack) {
    // "戻る", or Esc wherever the focus stands: the grid keeps no Esc from it.
    const std::function<void()> ways[] = {
        [&] { picker_->findChild<QPushButton*>("cmdCancel")->click(); },
        [&] {
            picker_->activateWindow();
            // A failure here leaves only the lambda; the checks after leave() still run.
            ASSERT_TRUE(QTest::qWaitForWindowActive(picker_.get()));
            grid()->view()->setFocus();
            QTest::keyClick(grid()->view(), Qt::Key_Escape);
        },
    };
    for (const auto& leave : ways) {
        open(1);
        // Typed after the picker opened, so any handover would overwrite it.
        box("txtHokensyaNo")->setText("105");
        click(1);
        leave();
        EXPECT_EQ(picker_->result(), QDialog::Rejected);
        EXPECT_FALSE(picker_->isVisible());
        EXPECT_EQ(box("txtHokensyaNo")->text(), QStringLiteral("105"));
    }
}

TEST_F(InsurerPickerTest, APrefectureWithoutInsurersGivesAnEmptyList) {
    frmSelectHokensya& picker = open(0);
    EXPECT_EQ(picker.dataRows(), 0);
    EXPECT_EQ(grid()->maxRows(), 15);
    click(1);
    EXPECT_FALSE(ok()->isEnabled());
}

TEST_F(InsurerPickerTest, TheCurrentInsurerIsScrolledIntoView) {
    struct Case {
        const char* number;
        int top;
    };
    // With 40 rows and 15 in view, the last possible top row is 40 - 15 + 1 = 26, where 130 ends
    // up; 110 can stand at the top itself, as row 10.
    for (const Case& c : {Case{"110", 10}, Case{"130", 26}}) {
        // The picker goes before the screen it was built on.
        picker_.reset();
        screen_.reset();
        screen().show();
        list("cmbTodoufuken")->setCurrentIndex(1);
        // The number must be in the box before the picker is built, which is why open() is not
        // used.
        box("txtHokensyaNo")->setText(c.number);
        picker_ = std::make_unique<frmSelectHokensya>(&screen());
        picker_->show();
        EXPECT_EQ(picker_->dataRows(), 40);
        EXPECT_EQ(grid()->topRow(), c.top) << c.number;
        // Scrolling to the current insurer does not choose it.
        EXPECT_EQ(picker_->chosenRow(), 0);
        // Fifteen whole rows, and no sliver of a sixteenth.
        EXPECT_EQ(grid()->view()->viewport()->height(), 15 * grid()->rowHeight(1));
    }
}

}  // namespace
}  // namespace ostrand::nav::test
