// The basic settings screen: what it shows of the stored settings, how its
// buttons follow the entries, its entry fields and its end.
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <functional>

#include "ConfigScreenFixture.h"
#include "ostrand/CheckHost.h"
#include "ostrand/ProgramState.h"
#include "platform/Cp932.h"

namespace ostrand::nav::test {
namespace {

// Types each character as a key press carrying it.
void typeText(QWidget* widget, const QString& text) {
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

class SettingsScreenTest : public ConfigScreenTest {
  protected:
    void SetUp() override { ASSERT_TRUE(startOn()); }
};

TEST_F(SettingsScreenTest, LoadShowsTheStoredSettingsAndOffersTheMenu) {
    ASSERT_TRUE(screen().setUpOk()) << platform::cp932ToUtf8(lastMessage()).value_or("?");
    EXPECT_EQ(screen().windowTitle(), QStringLiteral("ケルナ　報告システム (Ver.)"));
    EXPECT_EQ(list("cmbNengo")->count(), 2);
    EXPECT_EQ(list("cmbNengo")->itemText(1), QStringLiteral("5 令和"));
    EXPECT_EQ(list("cmbTodoufuken")->count(), 3);
    EXPECT_EQ(list("cmbHokensyaKbn")->count(), 3);
    EXPECT_EQ(list("cmbGun")->count(), 3);

    EXPECT_EQ(list("cmbUser")->currentText(), QStringLiteral("1 保険者"));
    EXPECT_EQ(list("cmbNengo")->currentText(), QStringLiteral("5 令和"));
    EXPECT_EQ(box("txtNendo")->text(), QStringLiteral("05"));
    EXPECT_EQ(list("cmbTodoufuken")->currentText(), QStringLiteral("13 東京都"));
    EXPECT_EQ(box("txtHokensyaNo")->text(), QStringLiteral("101"));
    EXPECT_EQ(box("txtHokensyaName")->text(), QStringLiteral("千代田区"));
    EXPECT_EQ(list("cmbHokensyaKbn")->currentText(), QStringLiteral("01 特別区・政令指定都市"));
    EXPECT_EQ(list("cmbGun")->currentText(), QStringLiteral("3 C群"));
    EXPECT_EQ(find<QLabel>("lblHS")->text(), QStringLiteral("2"));
    EXPECT_EQ(state().ShownEraName, sj(u8"令和"));
    EXPECT_TRUE(menuOn());
    EXPECT_TRUE(button("cmdHokensya")->isEnabled());
    EXPECT_FALSE(box("txtHokensyaNo")->isEnabled());
    EXPECT_FALSE(list("cmbGun")->isEnabled());

    // A changed category keeps the menu shut until it is stored.
    list("cmbHokensyaKbn")->setCurrentIndex(1);
    EXPECT_TRUE(updateOn());
    list("cmbHokensyaKbn")->setCurrentIndex(0);
    EXPECT_TRUE(menuOn());
    EXPECT_TRUE(boxes().empty());
}

TEST_F(SettingsScreenTest, TheFormChecksReadThePrefectureAndInsurerShown) {
    screen();
    EXPECT_EQ(checkHost().shownPrefecture(), sj(u8"13 東京都"));
    box("txtHokensyaNo")->setText("105");
    EXPECT_EQ(checkHost().shownInsurerNo(), "105");
    screen_.reset();
    EXPECT_EQ(checkHost().shownPrefecture(), "");
}

TEST_F(SettingsScreenTest, WithoutAUserKindOnlyRegisteringIsOffered) {
    list("cmbUser")->setCurrentIndex(-1);
    EXPECT_TRUE(updateOn());
    button("cmdUpdate")->click();
    EXPECT_EQ(lastMessage(), sj(u8"B0120:ユーザー/入力/"));
}

TEST_F(SettingsScreenTest, APrefectureInstallationEmptiesAndLocksTheInsurerItems) {
    list("cmbUser")->setCurrentIndex(1);
    EXPECT_TRUE(box("txtHokensyaNo")->text().isEmpty());
    EXPECT_TRUE(box("txtHokensyaName")->text().isEmpty());
    EXPECT_EQ(list("cmbHokensyaKbn")->currentIndex(), -1);
    EXPECT_EQ(list("cmbGun")->currentIndex(), -1);
    EXPECT_TRUE(find<QLabel>("lblHS")->text().isEmpty());
    EXPECT_TRUE(find<QLabel>("lblKI")->text().isEmpty());
    EXPECT_FALSE(button("cmdHokensya")->isEnabled());
    EXPECT_FALSE(list("cmbHokensyaKbn")->isEnabled());
    // The emptied values differ from the stored insurer.
    EXPECT_TRUE(updateOn());
}

TEST_F(SettingsScreenTest, AnotherPrefectureEmptiesTheInsurer) {
    list("cmbTodoufuken")->setCurrentIndex(2);
    EXPECT_TRUE(box("txtHokensyaNo")->text().isEmpty());
    EXPECT_TRUE(box("txtHokensyaName")->text().isEmpty());
    EXPECT_EQ(list("cmbHokensyaKbn")->currentIndex(), -1);
    EXPECT_EQ(list("cmbGun")->currentIndex(), -1);
    EXPECT_TRUE(button("cmdHokensya")->isEnabled());
    EXPECT_TRUE(updateOn());
    list("cmbTodoufuken")->setCurrentIndex(-1);
    EXPECT_FALSE(button("cmdHokensya")->isEnabled());
}

TEST_F(SettingsScreenTest, TheYearTakesTwoAsciiDigitsOnly) {
    QLineEdit* year = box("txtNendo");
    screen().show();
    year->setFocus();
    year->clear();
    typeText(year, QStringLiteral("a-'ｱ５"));
    QTest::keyClick(year, Qt::Key_Return);
    EXPECT_EQ(year->text(), QString());
    // Ctrl+V is a key the year refuses like the others.
    QApplication::clipboard()->setText(QStringLiteral("12"));
    QTest::keyClick(year, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(year->text(), QString());
    typeText(year, QStringLiteral("5"));
    screen().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen()));
    QTest::keyClick(year, Qt::Key_Tab);
    EXPECT_EQ(year->text(), QStringLiteral("05"));

    // Pasted text goes through the same rule.
    for (const QString& pasted :
         {QStringLiteral("1x"), QStringLiteral("１２"), QStringLiteral("123")}) {
        year->clear();
        QApplication::clipboard()->setText(pasted);
        year->paste();
        EXPECT_EQ(year->text(), QString()) << pasted.toStdString();
    }
    QApplication::clipboard()->setText(QStringLiteral("12"));
    year->paste();
    EXPECT_EQ(year->text(), QStringLiteral("12"));

    // A text set by the program that is no year is emptied.
    year->setText(QStringLiteral("7a"));
    EXPECT_EQ(year->text(), QString());
    box("txtHokensyaNo")->setText(QStringLiteral("1234"));
    EXPECT_EQ(box("txtHokensyaNo")->text(), QString());
}

// A single digit of the year gets its leading zero as the clerk leaves the
// field within the program. Another program taking the keyboard and giving
// it back is no leaving: the digit typed next joins the first.
TEST_F(SettingsScreenTest, TheYearIsPaddedWhenLeftWithinTheProgramOnly) {
    QLineEdit* year = box("txtNendo");
    screen().show();
    struct Case {
        const char* what;
        std::function<void()> keyboardAway;
        QString whileAway;
        QString typedOn;
    };
    QWindow otherProgram;
    QWidget otherWindowOfTheProgram;
    const Case cases[] = {
        {"another program has the keyboard meanwhile",
         [&] {
             otherProgram.show();
             otherProgram.requestActivate();
             ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == nullptr; }));
             otherProgram.hide();
         },
         QStringLiteral("1"), QStringLiteral("12")},
        {"Tab", [&] { QTest::keyClick(year, Qt::Key_Tab); }, QStringLiteral("01"),
         QStringLiteral("01")},
        {"a click elsewhere in the screen",
         [&] { QTest::mouseClick(list("cmbUser"), Qt::LeftButton); }, QStringLiteral("01"),
         QStringLiteral("01")},
        {"another window of the program takes the keyboard",
         [&] {
             otherWindowOfTheProgram.show();
             otherWindowOfTheProgram.activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(&otherWindowOfTheProgram));
             otherWindowOfTheProgram.hide();
         },
         QStringLiteral("01"), QStringLiteral("01")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        screen().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen()));
        year->setFocus(Qt::TabFocusReason);
        year->clear();
        QTest::keyClicks(year, QStringLiteral("1"));
        c.keyboardAway();
        EXPECT_EQ(year->text(), c.whileAway);
        // The keyboard back where it was, or the clerk clicking the field.
        screen().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen()));
        if (QApplication::focusWidget() != year) {
            QTest::mouseClick(year, Qt::LeftButton);
            QTest::keyClick(year, Qt::Key_End);
        }
        ASSERT_EQ(QApplication::focusWidget(), year);
        QTest::keyClicks(year, QStringLiteral("2"));
        EXPECT_EQ(year->text(), c.typedOn);
    }
}

TEST_F(SettingsScreenTest, TheEndButtonEscAndClosingTakeTheEndPath) {
    screen().show();
    button("cmdEnd")->click();
    EXPECT_EQ(ends, 1);
    screen_.reset();
    screen().show();
    screen().close();
    EXPECT_EQ(ends, 2);
    // Esc presses the end button wherever the focus stands (a list would
    // take it for its search by typing).
    for (const char* focus : {"txtNendo", "cmbUser"}) {
        screen_.reset();
        screen().show();
        screen().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&screen()));
        QTest::keyClick(find<QWidget>(focus), Qt::Key_Escape);
    }
    EXPECT_EQ(ends, 4);
}

// Esc with the user list open closes the list only: the program ends at
// the next Esc.
TEST_F(SettingsScreenTest, EscWithTheUserListOpenClosesOnlyTheList) {
    screen().show();
    screen().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen()));
    QComboBox* users = list("cmbUser");
    QTest::mouseClick(users, Qt::LeftButton);
    // The list open with the keyboard, as the window system gives it.
    ASSERT_TRUE(QTest::qWaitFor([users] {
        return users->view()->isVisible() &&
               QGuiApplication::focusWindow() == users->view()->window()->windowHandle();
    }));
    const auto typeEsc = [] { QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape); };
    typeEsc();
    EXPECT_TRUE(QTest::qWaitFor([users] { return !users->view()->isVisible(); }));
    EXPECT_EQ(ends, 0);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen()));
    typeEsc();
    EXPECT_EQ(ends, 1);
}

TEST_F(SettingsScreenTest, AListThatCannotBeFilledClosesTheScreenOnShow) {
    // The code table without insurer categories.
    state().CodeInfoTable.count = 3;
    EXPECT_FALSE(screen().setUpOk());
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_EQ(
        lastMessage().rfind(sj(u8"B0010:初期表示-保険者区分設定/vn_BNT_TxtCodeInfoChg/RTN = "), 0),
        0u);
    screen().show();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !screen().isVisible(); }));
    EXPECT_EQ(ends, 1);
}

}  // namespace
}  // namespace ostrand::nav::test
