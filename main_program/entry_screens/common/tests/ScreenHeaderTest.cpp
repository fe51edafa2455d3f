// The header of an entry screen as a screen reader reads it: the labels
// that show the update date and the numbering number announce their
// captions with the values shown.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QWidget>

#include "common/ScreenHeader.h"
#include "ostrand/ProgramState.h"

namespace ostrand::entry {
namespace {

// The name the accessibility tree gives the control `widget`, found from
// the window down.
QString nameInTree(QWidget& window, const QWidget* widget) {
    std::vector<QAccessibleInterface*> open{QAccessible::queryAccessibleInterface(&window)};
    while (!open.empty()) {
        QAccessibleInterface* node = open.back();
        open.pop_back();
        if (node->object() == widget) return node->text(QAccessible::Name);
        for (int i = 0; i < node->childCount(); ++i)
            if (QAccessibleInterface* child = node->child(i)) open.push_back(child);
    }
    ADD_FAILURE() << "not in the tree: " << widget->objectName().toStdString();
    return {};
}

TEST(ScreenHeader, UpdateDateAndNumberingAnnounceCaptionAndValue) {
    resetState();
    QWidget window;
    ui::Controls controls;
    auto label = [&](const char* name, const QString& text) {
        auto* l = new QLabel(text, &window);
        l->setObjectName(QString::fromLatin1(name));
        controls.add(l->objectName(), l);
        return l;
    };
    for (const char* name : {"lblItem", "lblList", "lblSagyouKbn"}) label(name, {});
    label("lblUpdateTitle", QStringLiteral("更新日："));
    QLabel* update = label("lblUpdate", {});
    label("lblBangoTitle", QStringLiteral("ナンバリング番号："));
    QLabel* numbering = label("lblBango", {});
    // As the screens name them for themselves.
    update->setAccessibleName(QStringLiteral("更新日"));
    numbering->setAccessibleName(QStringLiteral("ナンバリング番号"));

    showScreenHeader(window, controls);
    window.show();
    EXPECT_EQ(nameInTree(window, update), QStringLiteral("更新日"));
    update->setText(QStringLiteral("2023/06/01"));
    numbering->setText(QStringLiteral("0000000012"));
    EXPECT_EQ(nameInTree(window, update), QStringLiteral("更新日 2023/06/01"));
    EXPECT_EQ(nameInTree(window, numbering), QStringLiteral("ナンバリング番号 0000000012"));
    // The next form's values, not the first ones.
    numbering->setText(QStringLiteral("0000000013"));
    EXPECT_EQ(nameInTree(window, numbering), QStringLiteral("ナンバリング番号 0000000013"));
}

}  // namespace
}  // namespace ostrand::entry
