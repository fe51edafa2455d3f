/*
 * Turns a table of rows into live Qt widgets in two passes. The first creates each widget under
 * its parent, names it, sets its font and colours, sizes it and links it into the tab order; the
 * second ties captions to the controls they describe. Both passes find widgets by name in the
 * Controls map, which fills as the first pass runs, so a parent's row has to stand before the rows
 * of its children.
 */
#include "ui/ControlTable.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

#include "grid/GridControl.h"
#include "ui/CaptionedValue.h"
#include "ui/PathLabel.h"
#include "ui/ScreenLook.h"

namespace ostrand::ui {
namespace {

QWidget* create(const ControlRow& row, QWidget* parent) {
    const QString caption = QString::fromUtf8(row.caption);
    switch (row.kind) {
        case ControlKind::Label:
        case ControlKind::PathLabel: {
            // Both kinds are held as a QLabel, so border and centring apply to either.
            QLabel* label = row.kind == ControlKind::PathLabel ? new PathLabel(caption, parent)
                                                               : new QLabel(caption, parent);
            if (row.bordered) label->setFrameStyle(QFrame::Box | QFrame::Plain);
            if (row.centred) label->setAlignment(Qt::AlignCenter);
            return label;
        }
        case ControlKind::Button:
            return new QPushButton(caption, parent);
        case ControlKind::PictureButton: {
            auto* button = new QPushButton(parent);
            button->setIcon(QApplication::style()->standardIcon(row.icon));
            return button;
        }
        case ControlKind::Frame:
            return new QGroupBox(caption, parent);
        case ControlKind::Panel:
            return new QWidget(parent);
        case ControlKind::HScrollBar:
            return new QScrollBar(Qt::Horizontal, parent);
        case ControlKind::VScrollBar:
            return new QScrollBar(Qt::Vertical, parent);
        case ControlKind::TextBox:
            return new QLineEdit(caption, parent);
        case ControlKind::ComboBox:
            return new QComboBox(parent);
        case ControlKind::ListBox:
            return new QListWidget(parent);
        case ControlKind::Grid:
            return new grid::GridControl(parent);
    }
    // Reached only for a value outside the enumeration, as every kind returns above.
    return nullptr;
}

// A frame's caption has no buddy: the control carries its text.
void tie(QWidget* caption, const ControlRow& row, QWidget* field) {
    if (auto* label = qobject_cast<QLabel*>(caption)) {
        tieCaption(label, field);
        return;
    }
    const QString text = QString::fromUtf8(row.caption);
    if (auto* shown = qobject_cast<QLabel*>(field))
        announceWithCaption(*shown, text);
    else
        field->setAccessibleName(text);
}

}  // namespace

Controls buildControls(QWidget& window, std::span<const ControlRow> rows) {
    Controls controls;
    QWidget* previousStop = nullptr;
    for (const ControlRow& row : rows) {
        QWidget* parent =
            row.parent != nullptr ? controls[QString::fromLatin1(row.parent)] : &window;
        QWidget* w = create(row, parent);
        const QString name = QString::fromLatin1(row.name);
        w->setObjectName(name);
        if (auto* g = qobject_cast<grid::GridControl*>(w)) nameGrid(g, row.name);
        w->setToolTip(QString::fromUtf8(row.tip));
        w->setFont(screenFont(row.points, row.bold));
        if (auto* button = qobject_cast<QPushButton*>(w)) {
            // Push buttons in a dialog are auto-default, which lets Enter press one that has the
            // focus; that is turned off here.
            button->setAutoDefault(false);
            // A picture button has no caption to be named by.
            if (row.kind == ControlKind::PictureButton) button->setAccessibleName(w->toolTip());
        }
        // Comes after the picture button's naming so that a spoken text replaces the tooltip.
        if (*row.spoken != '\0') w->setAccessibleName(QString::fromUtf8(row.spoken));
        // The 64-bit field keeps kNoColor (-1) apart from every 32-bit colour, black (0) included.
        if (row.back != kNoColor) {
            const QColor back = fromBgr(static_cast<uint32_t>(row.back));
            if (qobject_cast<QLabel*>(w) != nullptr) {
                QPalette palette = w->palette();
                palette.setColor(QPalette::Window, back);
                w->setPalette(palette);
            } else {
                setBackColor(w, back);
            }
            w->setAutoFillBackground(true);
        }
        if (row.fore != kNoColor) setTextColor(w, fromBgr(static_cast<uint32_t>(row.fore)));
        // The natural size depends on the font, so this follows setFont. A 0 in the row keeps that
        // size: width 0 with height 300 gives the natural width and a height of px(300).
        w->adjustSize();
        w->move(px(row.left), px(row.top));
        w->resize(row.width > 0 ? px(row.width) : w->width(),
                  row.height > 0 ? px(row.height) : w->height());
        // A widget that hands its focus to a proxy is judged by the proxy's policy, since its own
        // may not include Tab.
        const QWidget* taker = w->focusProxy() != nullptr ? w->focusProxy() : w;
        if (taker->focusPolicy() & Qt::TabFocus) {
            if (previousStop != nullptr) chainTabOrder({previousStop, w});
            previousStop = w;
        }
        controls.add(name, w);
    }
    // A pass of its own, because a caption's row may stand before the row of the field it names;
    // captionOf has to name a row of this table.
    for (const ControlRow& row : rows)
        if (row.captionOf != nullptr)
            tie(controls[QString::fromLatin1(row.name)], row,
                controls[QString::fromLatin1(row.captionOf)]);
    return controls;
}

}  // namespace ostrand::ui
