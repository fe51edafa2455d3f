#include "ui/ScreenFit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

#include "grid/GridControl.h"
#include "ui/ScreenFollower.h"
#include "ui/ScreenLook.h"

namespace ostrand::ui {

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

// Moves the controls of `from` into `to`, in the same window. The controls
// keep their places, their order of stacking and whether they are shown;
// they never leave the window, since a control moved to another window
// leaves its place in the window's Tab order.
void moveControls(QWidget& from, QWidget& to) {
    const QObjectList children = from.children();
    for (QObject* child : children) {
        auto* control = qobject_cast<QWidget*>(child);
        if (control == nullptr || control == &to || control->isWindow()) continue;
        const bool hidden = control->isHidden();
        control->setParent(&to);
        control->setVisible(!hidden);
    }
}

// While the controls move, the focus rests on the window, and the control
// that holds it does not see it go. A control moved while it holds the
// focus, or holds it inside, would pass it on down the Tab order, through
// controls whose screens take each move as the user's: a grid would leave
// its cell and give up its current cell, and a cell's open editor would
// close, its typing cut short. Once the controls stand in their new place,
// shown, the focus goes back to the control, which got no focus-out, nor
// its grid's screen a lost focus: an open editor is still open, with its
// text and cursor.
class FocusRest : public QObject {
  public:
    explicit FocusRest(QWidget& window) : focused_(window.focusWidget()) {
        if (focused_ == &window) focused_ = nullptr;
        if (focused_ == nullptr) return;
        for (QWidget* w = focused_; w != &window && grid_ == nullptr; w = w->parentWidget())
            grid_ = qobject_cast<grid::GridControl*>(w);
        if (grid_ != nullptr) gridWasQuiet_ = grid_->blockSignals(true);
        focused_->installEventFilter(this);
        window.setFocus(Qt::OtherFocusReason);
    }
    ~FocusRest() override {
        if (focused_ == nullptr) return;
        focused_->setFocus(Qt::OtherFocusReason);
        focused_->removeEventFilter(this);
        if (grid_ != nullptr) grid_->blockSignals(gridWasQuiet_);
    }
    FocusRest(const FocusRest&) = delete;
    FocusRest& operator=(const FocusRest&) = delete;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::FocusOut || event->type() == QEvent::FocusIn;
    }

  private:
    QPointer<QWidget> focused_;
    QPointer<grid::GridControl> grid_;
    bool gridWasQuiet_ = false;
};

// The scroll bars of `area` moved the least way that brings `part` of its
// form into the view, across and down; a part larger than the view shows
// its start.
void bringIntoView(QScrollArea& area, const QRect& part) {
    const QSize view = area.viewport()->size();
    const auto bring = [](QScrollBar* bar, int start, int length, int room) {
        bar->setValue(length > room ? start
                                    : std::clamp(bar->value(), start + length - room, start));
    };
    bring(area.horizontalScrollBar(), part.left(), part.width(), view.width());
    bring(area.verticalScrollBar(), part.top(), part.height(), view.height());
}

// Whether the event types into the control it reaches: a key that writes
// a character or rubs one out, or an input method's text.
bool typesInto(const QEvent& event) {
    if (event.type() == QEvent::InputMethod) {
        const auto& text = static_cast<const QInputMethodEvent&>(event);
        return !text.commitString().isEmpty() || !text.preeditString().isEmpty();
    }
    if (event.type() != QEvent::KeyPress) return false;
    const auto& key = static_cast<const QKeyEvent&>(event);
    return key.key() == Qt::Key_Backspace || key.key() == Qt::Key_Delete ||
           (!key.text().isEmpty() && key.text().front().isPrint());
}

// What takes the focus by the keyboard or the screen's own moves scrolls
// into view, and so does the current cell of a grid, or the current entry
// of a list, that has the focus, as it moves by the keys or by the screen.
// A control clicked is in sight already: scrolled under the pointer, it
// would lose the click. What the clerk types into comes whole into view at
// the first key, though clicked in part: a grid's cell opens its editor at
// the click, and the typing moves neither the focus nor the cursor. A key
// a grid or list passes on, moving nothing (PgUp at its first row, ↓ at
// its last), goes on to the window as it does where the window holds the
// form whole: scrolled by the key, the view would leave the cursor. A
// window that scrolls before it is first shown opens at its start, with
// its heading, wherever its first focus lies.
class FocusInSight : public QObject {
  public:
    explicit FocusInSight(QScrollArea& area)
        : QObject(&area), area_(area), opening_(!area.window()->isActiveWindow()) {
        // A grid's table, not its headings, which share its current cell.
        for (QAbstractItemView* list : area.widget()->findChildren<QAbstractItemView*>()) {
            if (qobject_cast<QHeaderView*>(list) != nullptr || list->window() != area.window() ||
                list->selectionModel() == nullptr)
                continue;
            connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this,
                    [this, list = QPointer<QAbstractItemView>(list)] {
                        if (list && !opening_ && !clicking() && holdsFocus(*list))
                            showCurrent(*list);
                    });
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::FocusIn && type != QEvent::KeyPress && type != QEvent::InputMethod)
            return false;
        if (type == QEvent::KeyPress && watched == &area_ &&
            listHolding(QApplication::focusWidget()) != nullptr) {
            event->ignore();
            return true;
        }
        if (!watched->isWidgetType() ||
            !area_.widget()->isAncestorOf(static_cast<QWidget*>(watched)))
            return false;
        auto* control = static_cast<QWidget*>(watched);
        if (type == QEvent::FocusIn) {
            const bool opened = opening_ && static_cast<QFocusEvent*>(event)->reason() ==
                                                Qt::ActiveWindowFocusReason;
            opening_ = false;
            if (!opened && !clicking()) showWhole(*control);
        } else if (control == QApplication::focusWidget() && typesInto(*event)) {
            showWhole(*control);
        }
        return false;
    }

  private:
    static bool clicking() { return QGuiApplication::mouseButtons() != Qt::NoButton; }

    static bool holdsFocus(const QAbstractItemView& list) {
        const QWidget* focus = QApplication::focusWidget();
        return focus != nullptr && (focus == &list || list.isAncestorOf(focus));
    }

    // The grid or list in the view that holds `control` (a cell's editor),
    // or is it; null for any other control.
    QAbstractItemView* listHolding(QWidget* control) const {
        if (control == nullptr || !area_.widget()->isAncestorOf(control)) return nullptr;
        for (QWidget* w = control; w != area_.widget(); w = w->parentWidget())
            if (auto* list = qobject_cast<QAbstractItemView*>(w)) return list;
        return nullptr;
    }

    // The control brought into view; a grid or list, or a cell's editor in
    // one, with its current entry.
    void showWhole(QWidget& control) {
        area_.ensureWidgetVisible(&control);
        if (const QAbstractItemView* list = listHolding(&control)) showCurrent(*list);
    }

    // The part of the list's current entry that the list shows, brought
    // into the window's view: the list has scrolled it into its own.
    void showCurrent(const QAbstractItemView& list) {
        const QModelIndex current = list.currentIndex();
        if (!current.isValid()) return;
        const QWidget* shows = list.viewport();
        const QRect entry = list.visualRect(current) & shows->rect();
        if (!entry.isEmpty())
            bringIntoView(area_,
                          QRect(shows->mapTo(area_.widget(), entry.topLeft()), entry.size()));
    }

    QScrollArea& area_;
    bool opening_;
};

// Moves the window's controls into a scroll area filling it.
QScrollArea* scrollForm(QWidget& window, QSize form) {
    auto* content = new QWidget(&window);
    content->setObjectName(QStringLiteral("scrolledForm"));
    content->setFixedSize(form);
    moveControls(window, *content);
    auto* area = new QScrollArea(&window);
    area->setObjectName(kScrollName);
    area->setFrameShape(QFrame::NoFrame);
    area->setFocusPolicy(Qt::NoFocus);
    area->setWidget(content);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(QMargins());
    layout->addWidget(area);
    area->show();
    qApp->installEventFilter(new FocusInSight(*area));
    return area;
}

// The controls back from the scroll area into the window, which holds the
// form at its fixed size again.
void unscrollForm(QWidget& window, QScrollArea& area, QSize form) {
    // Out of the scroll area while it is still in the window: taken out
    // first, the controls would be in a window of their own.
    moveControls(*area.widget(), window);
    delete window.layout();
    delete &area;
    window.setFixedSize(form);
}

// A scrolling window can be maximised. Flags set on a window the window
// system shows would make it anew: they are set before it is made, or on
// its window system window before that shows it.
void offerMaximise(QWidget& window) {
    const Qt::WindowFlags flags =
        (window.windowFlags() & ~Qt::MSWindowsFixedSizeDialogHint) | Qt::WindowMaximizeButtonHint;
    QWindow* handle = window.windowHandle();
    if (!window.testAttribute(Qt::WA_WState_Created)) {
        window.setWindowFlags(flags);
    } else if (handle != nullptr && !handle->isVisible()) {
        window.overrideWindowFlags(flags);
        handle->setFlags(flags);
    }
}

// The window fitted to the screen it is on; before it is made, that of the
// window it is opened over.
void fitToItsScreen(QWidget& window, QSize form) {
    if (const QScreen* screen = window.screen()) fitToScreen(window, form, *screen);
}

// The window fitted to the screen of the window it is opened over, where Qt
// places it, else to its own.
void fitToOpenersScreen(QWidget& window, QSize form) {
    const QWidget* opener = window.parentWidget();
    if (const QScreen* screen = opener != nullptr ? opener->screen() : window.screen())
        fitToScreen(window, form, *screen);
}

// Fitted to the screen it is on, then brought, framed, inside the
// available area.
void fitAndKeepOnScreen(QWidget& window, QSize form) {
    fitToItsScreen(window, form);
    keepOnScreen(window);
}

void followScreenFitted(QWidget& window, QSize form) {
    followScreen(window, [&window, form] { fitAndKeepOnScreen(window, form); });
}

const QString kFitOnShowingName = QStringLiteral("fitOnShowing");

// Fits the window at its first showing to the screen Qt then places it on,
// before the window's own handling of the showing (where a dialog is placed
// over its opener) and before the window system shows it; and again, kept
// inside the available area, once the window system has framed it (at its
// first exposure, which follows the framing).
class FitOnShowing : public QObject {
  public:
    FitOnShowing(QWidget& window, QSize form) : QObject(&window), window_(window), form_(form) {
        setObjectName(kFitOnShowingName);
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Show) {
            window_.removeEventFilter(this);
            fitToOpenersScreen(window_, form_);
            followScreenFitted(window_, form_);
            if (QWindow* handle = window_.windowHandle())
                handle->installEventFilter(this);
            else
                deleteLater();
        } else if (watched != &window_ && event->type() == QEvent::Expose &&
                   static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            fitAndKeepOnScreen(window_, form_);
            deleteLater();
        }
        return false;
    }

  private:
    QWidget& window_;
    QSize form_;
};

}  // namespace

void fitToScreen(QWidget& window, QSize form, const QScreen& screen) {
    // At a scale such as 150 % Qt asks the window manager to size the
    // window in steps of two device pixels, which may take a pixel off the
    // size asked for: the room for a scroll bar holds a pixel more, or the
    // view would scroll the other way too, for that pixel.
    const int scrollBar =
        window.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &window) +
        (roundsDevicePixels(screen) ? 1 : 0);
    QSize inside = scrolledInside(form, roomOnScreen(window, screen), scrollBar);
    auto* area = window.findChild<QScrollArea*>(kScrollName, Qt::FindDirectChildrenOnly);
    const bool fits = inside == form;
    if (fits && area == nullptr) return;
    QWidget* const focused = window.focusWidget();
    if (fits) {
        const FocusRest rest(window);
        unscrollForm(window, *area, form);
        return;
    }
    // The focus stays in sight: one the form held whole, or one the view
    // holds whole. One the view holds only in part, or not at all, stays
    // where the clerk scrolled it.
    bool focusInSight = focused != nullptr && focused != &window;
    if (area == nullptr) {
        {
            const FocusRest rest(window);
            area = scrollForm(window, form);
        }
        offerMaximise(window);
        window.setMinimumSize(0, 0);
        window.setMaximumSize(form + QSize(scrollBar, scrollBar));
        // Resizable now, it may be framed otherwise (windowFrame).
        inside = scrolledInside(form, roomOnScreen(window, screen), scrollBar);
    } else {
        focusInSight = focusInSight && area->widget()->isAncestorOf(focused) &&
                       area->viewport()->rect().contains(
                           QRect(focused->mapTo(area->viewport(), QPoint()), focused->size()));
    }
    window.resize(inside);
    if (focusInSight && area->widget()->isAncestorOf(focused)) {
        window.layout()->activate();
        area->ensureWidgetVisible(focused);
    }
}

void centreFitted(QWidget& window, QSize form) {
    centreOnScreen(window, [&window, form] { fitToItsScreen(window, form); });
    followScreenFitted(window, form);
}

void fitOverOpener(QWidget& window, QSize form) {
    if (window.findChild<QObject*>(kFitOnShowingName, Qt::FindDirectChildrenOnly) == nullptr)
        new FitOnShowing(window, form);
}

}  // namespace ostrand::ui
