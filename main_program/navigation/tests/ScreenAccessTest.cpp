// The navigation screens as assistive tools see them: walking each window's
// accessibility tree finds every field by its caption, every button by its
// text and every grid by its control name, each on the control that carries
// that control name (or inside it, as a grid's table); and each window has the borders it is given.
#include <QAccessible>
#include <QPushButton>
#include <functional>
#include <memory>
#include <vector>

#include "ConfigScreenFixture.h"
#include "ScreenWalk.h"
#include "navigation/frmMenu.h"
#include "navigation/frmMenuTodofuken.h"
#include "navigation/frmSagyoKbn.h"
#include "navigation/frmSelectHokensya.h"

namespace ostrand::nav::test {
namespace {

using ostrand::test::announcedName;

struct Reached {
    QWidget* widget;
    QAccessible::Role role;
    QString name;
};

// Every control below `node` in the accessibility tree.
void walk(QAccessibleInterface* node, std::vector<Reached>& reached) {
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (child == nullptr) continue;
        reached.push_back(
            {qobject_cast<QWidget*>(child->object()), child->role(), announcedName(child)});
        walk(child, reached);
    }
}

struct Control {
    const char* objectName;
    QAccessible::Role role;
    const char* name;
};

struct Screen {
    const char* name;
    std::function<QWidget*()> open;
    const char* heading;
    bool closeBox;
    std::vector<Control> controls;
    // Where Tab goes, from the first stop round to the last.
    QStringList tabOrder;
};

class ScreenAccessTest : public ConfigScreenTest {
  protected:
    void SetUp() override { ASSERT_TRUE(startOn()); }

    // The five screens, each with what its window and controls are called.
    std::vector<Screen> screens() {
        using R = QAccessible::Role;
        return {
            {"frmConfig",
             [this] { return &screen(); },
             "基本情報設定",
             true,
             {{"cmbUser", R::ComboBox, "ユーザー"},
              {"cmbNengo", R::ComboBox, "調査年度"},
              {"txtNendo", R::EditableText, "年度"},
              {"cmbTodoufuken", R::ComboBox, "都道府県"},
              {"cmdHokensya", R::Button, "保険者選択"},
              {"txtHokensyaNo", R::EditableText, "保険者番号"},
              {"txtHokensyaName", R::EditableText, "保険者名"},
              {"cmbHokensyaKbn", R::ComboBox, "保険者区分"},
              {"cmbGun", R::ComboBox, "群別"},
              {"cmdUpdate", R::Button, "基本情報登録"},
              {"cmdMenu", R::Button, "処理メニュー"},
              {"cmdEnd", R::Button, "終了"}},
             // The fields not open to the user and the update button stay out.
             {"cmbUser", "cmbNengo", "txtNendo", "cmbTodoufuken", "cmdHokensya", "cmbHokensyaKbn",
              "cmdMenu", "cmdEnd"}},
            {"frmSelectHokensya",
             [this] {
                 list("cmbTodoufuken")->setCurrentIndex(2);
                 return keep(std::make_unique<frmSelectHokensya>(&screen()));
             },
             "保険者選択",
             false,
             {{"ssList", R::Table, "ssList"},
              {"cmdOk", R::Button, "決定"},
              {"cmdCancel", R::Button, "戻る"}},
             // Nothing chosen yet: the decide button waits.
             {"ssList", "cmdCancel"}},
            {"frmMenu",
             [this] { return keep(std::make_unique<frmMenu>()); },
             "処理メニュー",
             true,
             {{"optList0", R::RadioButton, "保険者票"},
              {"optList1", R::RadioButton, "世帯票"},
              {"optList2", R::RadioButton, "組合員票"},
              {"cmdMenu0", R::Button, "調査票登録"},
              {"cmdMenu1", R::Button, "提出用調査票ﾌｧｲﾙ作成"},
              {"cmdMenu2", R::Button, "添付書作成"},
              {"cmdMenu3", R::Button, "データ受付"},
              {"cmdMenu4", R::Button, "調査票登録一覧"},
              {"cmdCancel", R::Button, "戻る"},
              {"cmdEnd", R::Button, "終了"}},
             // The work buttons are closed on these settings.
             {"optList0", "cmdCancel", "cmdEnd"}},
            {"frmMenuTodofuken",
             [this] { return keep(std::make_unique<frmMenuTodofuken>()); },
             "処理メニュー",
             true,
             {{"cmdMenu0", R::Button, "保険者提出ファイル読込"},
              {"cmdMenu1", R::Button, "保険者一覧"},
              {"cmdMenu2", R::Button, "提出用調査票ファイル保存"},
              {"cmdCancel", R::Button, "戻る"},
              {"cmdEnd", R::Button, "終了"}},
             {"cmdMenu0", "cmdMenu1", "cmdMenu2", "cmdCancel", "cmdEnd"}},
            {"frmSagyoKbn",
             [this] { return keep(std::make_unique<frmSagyoKbn>(nullptr)); },
             "作業区分",
             false,
             {{"cmdSagyo0", R::Button, "新　規"},
              {"cmdSagyo1", R::Button, "修　正"},
              {"cmdSagyo2", R::Button, "削　除"},
              {"cmdSagyo3", R::Button, "印　刷"},
              {"cmdCancel", R::Button, "戻　る"}},
             // Nothing is stored yet: only a new form can be made.
             {"cmdSagyo0", "cmdCancel"}},
        };
    }

    QWidget* keep(std::unique_ptr<QWidget> window) {
        opened_.push_back(std::move(window));
        return opened_.back().get();
    }

    std::vector<std::unique_ptr<QWidget>> opened_;
};

TEST_F(ScreenAccessTest, EveryControlIsFoundByWhatAToolAnnounces) {
    for (const Screen& s : screens()) {
        QWidget* window = s.open();
        window->show();
        QAccessibleInterface* root = QAccessible::queryAccessibleInterface(window);
        ASSERT_NE(root, nullptr) << s.name;
        EXPECT_EQ(root->text(QAccessible::Name), QString::fromUtf8(s.heading)) << s.name;
        std::vector<Reached> reached;
        walk(root, reached);
        for (const Control& c : s.controls) {
            const auto* control = window->findChild<QWidget*>(QString::fromLatin1(c.objectName));
            ASSERT_NE(control, nullptr) << s.name << " " << c.objectName;
            const QString name = QString::fromUtf8(c.name);
            int found = 0;
            for (const Reached& r : reached) {
                if (r.name != name || r.role != c.role) continue;
                ++found;
                EXPECT_TRUE(r.widget != nullptr &&
                            (r.widget == control || control->isAncestorOf(r.widget)))
                    << s.name << " " << c.name << " on " << r.widget->objectName().toStdString();
            }
            EXPECT_EQ(found, 1) << s.name << " " << c.name;
        }
        window->hide();
    }
}

TEST_F(ScreenAccessTest, OnlyTheMainWindowAndTheMenusHaveACloseBox) {
    for (const Screen& s : screens()) {
        const Qt::WindowFlags flags = s.open()->windowFlags();
        // Without the customize hint the window system adds every box.
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << s.name;
        EXPECT_EQ(flags.testFlag(Qt::WindowCloseButtonHint), s.closeBox) << s.name;
        EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                              Qt::WindowContextHelpButtonHint))
            << s.name;
    }
}

TEST_F(ScreenAccessTest, EveryControlThatTakesTheFocusIsNamedAndAnnounced) {
    for (const Screen& s : screens()) {
        QWidget* window = s.open();
        EXPECT_TRUE(ostrand::test::announcesEveryControl(*window, QString::fromUtf8(s.heading)))
            << s.name;
        window->hide();
    }
}

TEST_F(ScreenAccessTest, TabWalksTheControlsInTheirOrderOnTheScreen) {
    for (const Screen& s : screens()) {
        QWidget* window = s.open();
        EXPECT_TRUE(ostrand::test::walksInOrder(*window, s.tabOrder)) << s.name;
        window->hide();
    }
}

}  // namespace
}  // namespace ostrand::nav::test
