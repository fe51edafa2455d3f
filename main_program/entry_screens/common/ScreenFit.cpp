#include "common/ScreenFit.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/ScreenLook.h"

namespace ostrand::entry {

namespace {

// The inside of the window of a form of `form` size in `room` (the
// available area less the window's frame): the form whole where it fits,
// else as much of it as the room holds, with the scroll bars (`scrollBar`
// thick) it then needs.
QSize scrolledInside(QSize form, QSize room, int scrollBar) {
    // Each scroll bar takes room across the other direction.
    bool down = form.height() > room.height();
    const bool across = form.width() + (down ? scrollBar : 0) > room.width();
    down = down || form.height() + (across ? scrollBar : 0) > room.height();
    return {std::min(form.width() + (down ? scrollBar : 0), room.width()),
            std::min(form.height() + (across ? scrollBar : 0), room.height())};
}

const QString kScrollName = QStringLiteral("formScroll");

// Moves the window's controls into a scroll area filling it. The controls
// keep their places, their order of stacking and whether they are shown;
// they never leave the window, since a control moved to another window
// leaves its place in the window's Tab order.
void scrollForm(QWidget& window, QSize form) {
    const QObjectList children = window.children();
    auto* content = new QWidget(&window);
    content->setObjectName(QStringLiteral("scrolledForm"));
    content->setFixedSize(form);
    for (QObject* child : children) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control == nullptr || control->isWindow()) continue;
        const bool hidden = control->isHidden();
        control->setParent(content);
        control->setVisible(!hidden);
    }
    auto* area = new QScrollArea(&window);
    area->setObjectName(kScrollName);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(content);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(QMargins());
    layout->addWidget(area);
    area->show();
    // What takes the focus by the keyboard or the screen's own moves
    // scrolls into view (a grid its current cell). A control clicked is in
    // sight already: scrolled under the pointer, it would lose the click.
    QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget*, QWidget* now) {
        if (now != nullptr && area->widget()->isAncestorOf(now) &&
            QGuiApplication::mouseButtons() == Qt::NoButton)
            area->ensureWidgetVisible(now);
    });
}

}  // namespace

void fitToScreen(QWidget& window, QSize form, const QScreen& screen) {
    const int scrollBar = window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window);
    const QSize room = screen.availableGeometry().size().shrunkBy(ui::windowFrame(window));
    const QSize inside = scrolledInside(form, room, scrollBar);
    if (window.findChild<QScrollArea*>(kScrollName, Qt::FindDirectChildrenOnly) == nullptr) {
        if (inside == form) return;
        scrollForm(window, form);
        // Flags changed on a window the window system has made would make it
        // anew.
        if (!window.testAttribute(Qt::WA_WState_Created))
            window.setWindowFlags((window.windowFlags() & ~Qt::MSWindowsFixedSizeDialogHint) |
                                  Qt::WindowMaximizeButtonHint);
        window.setMinimumSize(0, 0);
        window.setMaximumSize(form + QSize(scrollBar, scrollBar));
    }
    window.resize(inside);
}

}  // namespace ostrand::entry
