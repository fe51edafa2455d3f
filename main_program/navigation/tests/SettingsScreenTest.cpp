// The basic settings screen: what it shows of the stored settings, how its
// buttons follow the entries, its entry fields and its end.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "NavigationInstall.h"
#include "navigation/frmConfig.h"
#include "ostrand/ProgramState.h"
#include "platform/Cp932.h"

namespace ostrand::nav::test {
namespace {

class SettingsScreenTest : public NavigationTest {
  protected:
    void SetUp() override { ASSERT_TRUE(startOn()); }

    frmConfig& screen() {
        if (!screen_) screen_ = std::make_unique<frmConfig>([this] { ++ends; });
        return *screen_;
    }
    template <typename W>
    W* find(const char* name) {
        W* w = screen().findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QComboBox* list(const char* name) { return find<QComboBox>(name); }
    QLineEdit* box(const char* name) { return find<QLineEdit>(name); }
    QPushButton* button(const char* name) { return find<QPushButton>(name); }
    bool menuOn() { return button("cmdMenu")->isEnabled() && !button("cmdUpdate")->isEnabled(); }
    bool updateOn() { return button("cmdUpdate")->isEnabled() && !button("cmdMenu")->isEnabled(); }

    int ends = 0;
    std::unique_ptr<frmConfig> screen_;
};

TEST_F(SettingsScreenTest, LoadShowsTheStoredSettingsAndOffersTheMenu) {
    ASSERT_TRUE(screen().setUpOk()) << platform::cp932ToUtf8(lastMessage()).value_or("?");
    EXPECT_EQ(screen().windowTitle(), QStringLiteral("ケルナ　報告システム (Ver.NOT FOUND)"));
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

}  // namespace
}  // namespace ostrand::nav::test
