/*
 * Builds a window from a table of control rows and checks that the widgets match it. A row gives a
 * name, a kind and, where needed, a parent, a place, a caption and texts for the tooltip and the
 * screen reader. buildControls turns the rows into widgets under the window and returns them for
 * lookup by name. The test then reads back their geometry, their accessible names and the order in
 * which Tab visits them.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

#include "grid/GridControl.h"
#include "ui/CaptionedValue.h"
#include "ui/ControlTable.h"
#include "ui/ScreenLook.h"

namespace ostrand::ui {
namespace {

using K = ControlKind;

// A caption before and one after the field it names, a frame naming a
// value it holds, a grid between two tab stops and a control that takes
// no focus in the middle of the chain.
constexpr ControlRow kRows[] = {
    {.name = "lblIn", .kind = K::Label, .caption = "入力ﾌｧｲﾙ名 ：", .captionOf = "txtIn"},
    {.name = "txtIn", .kind = K::TextBox, .left = 1200, .width = 3000, .height = 300},
    {.name = "cmdFind",
     .kind = K::Button,
     .caption = "…",
     .left = 4300,
     .width = 375,
     .height = 315,
     .tip = "入力ﾌｧｲﾙ名を参照します",
     .spoken = "入力ﾌｧｲﾙ名を参照"},
    {.name = "ssList", .kind = K::Grid, .top = 400, .width = 4000, .height = 1500},
    {.name = "fraOut",
     .kind = K::Frame,
     .caption = "保存場所",
     .top = 2000,
     .width = 4000,
     .height = 900,
     .captionOf = "lblPath"},
    {.name = "lblPath",
     .kind = K::Label,
     .parent = "fraOut",
     .left = 120,
     .top = 300,
     .width = 3000,
     .height = 300},
    {.name = "cmbKind",
     .kind = K::ComboBox,
     .parent = "fraOut",
     .left = 120,
     .top = 600,
     .width = 2000,
     .height = 300,
     .tip = "種類を選択します"},
    {.name = "lstFile", .kind = K::ListBox, .top = 3000, .width = 4000, .height = 900},
    {.name = "lblFile",
     .kind = K::Label,
     .caption = "ﾌｧｲﾙ名 ：",
     .top = 3000,
     .captionOf = "lstFile"},
};

// A grid's table stands for the grid.
QString stopName(QWidget* w) {
    // A focus stop inside a grid belongs to an inner widget, so the search climbs the parents
    // until it meets the grid and returns its name. A widget outside a grid answers with its own.
    for (QWidget* up = w; up != nullptr; up = up->parentWidget())
        if (auto* g = qobject_cast<grid::GridControl*>(up)) return g->objectName();
    return w->objectName();
}

TEST(ControlTableTest, NewKindsArePlacedNamedAnnouncedAndChainedInRowOrder) {
    QWidget window;
    const Controls controls = buildControls(window, kRows);

    auto* txtIn = controls.get<QLineEdit>("txtIn");
    ASSERT_NE(txtIn, nullptr);
    // Places in the table go through px() to become pixels. A value left out of a row counts as 0,
    // as the top does here.
    EXPECT_EQ(txtIn->geometry(), QRect(px(1200), 0, px(3000), px(300)));
    // The label's row comes before the field's, so the two can only be tied once the later row has
    // its widget.
    EXPECT_EQ(controls.get<QLabel>("lblIn")->buddy(), txtIn);
    EXPECT_EQ(txtIn->accessibleName(), QStringLiteral("入力ﾌｧｲﾙ名 ："));
    // A caption placed after its field ties it all the same.
    EXPECT_EQ(controls.get<QLabel>("lblFile")->buddy(), controls["lstFile"]);
    EXPECT_EQ(controls["lstFile"]->accessibleName(), QStringLiteral("ﾌｧｲﾙ名 ："));
    // The spoken text takes the place of the caption, which is only "…" here; the tooltip is a
    // separate text.
    EXPECT_EQ(controls["cmdFind"]->accessibleName(), QStringLiteral("入力ﾌｧｲﾙ名を参照"));
    EXPECT_EQ(controls["cmdFind"]->toolTip(), QStringLiteral("入力ﾌｧｲﾙ名を参照します"));

    auto* grid = controls.get<grid::GridControl>("ssList");
    ASSERT_NE(grid, nullptr);
    // A grid without a caption is announced by its row name, and the name is set on the inner
    // table, not on the grid around it.
    EXPECT_EQ(grid->view()->accessibleName(), QStringLiteral("ssList"));
    EXPECT_EQ(grid->geometry(), QRect(0, px(400), px(4000), px(1500)));

    auto* path = controls.get<QLabel>("lblPath");
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->parentWidget(), controls["fraOut"]);
    // A child's place counts from its frame. The two tops are converted separately and then added,
    // since px(2300) could differ from that sum by rounding.
    EXPECT_EQ(path->mapTo(&window, QPoint()), QPoint(px(120), px(2000) + px(300)));
    // The text is set after the building, so the announced name must follow the label's current
    // value and not the one from the table.
    path->setText(QStringLiteral("/media/usb"));
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(path);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->text(QAccessible::Name),
              captionedValue(QStringLiteral("保存場所"), QStringLiteral("/media/usb")));
    EXPECT_NE(controls.get<QComboBox>("cmbKind"), nullptr);

    QStringList chain;
    // The focus chain is a ring through the window itself, so the walk starts behind it and ends
    // on coming back. Labels and the frame are in the ring too, and the policy test drops them.
    for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain())
        if (w->focusPolicy() & Qt::TabFocus) chain << stopName(w);
    // A grid can bring several stops, which all carry its name; one of them is kept, at its first
    // place.
    chain.removeDuplicates();
    // The stops follow the rows, and the combo box inside the frame keeps its turn between the
    // grid and the list.
    EXPECT_EQ(chain, (QStringList{"txtIn", "cmdFind", "ssList", "cmbKind", "lstFile"}));
}

}  // namespace
}  // namespace ostrand::ui
