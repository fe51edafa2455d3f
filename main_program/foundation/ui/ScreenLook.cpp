#include "ui/ScreenLook.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QTableView>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "grid/GridControl.h"
#include "ui/CaptionedValue.h"
#include "ui/ScreenFollower.h"
#include "ui/WindowManagerMessage.h"

namespace ostrand::ui {
namespace {

// The palette role a widget fills its face with.
QPalette::ColorRole faceRole(const QWidget* widget) {
    return qobject_cast<const QPushButton*>(widget) != nullptr ? QPalette::Button : QPalette::Base;
}

const QString kFramedPlacementName = QStringLiteral("framedPlacement");

// Runs a window's placement once more when the window system has framed the
// window: at its first exposure, which follows the window manager's framing.
// Until the window is made, its showing tells when its window system window
// stands. A window placed once made is held where it was put until then:
// while the window manager takes it into a frame not yet placed, Qt may
// take the window to stand at the screen's corner, and a resize sent
// meanwhile (a layout settling after the first display) carries that place
// to the window manager, which moves the window there and tells of it only
// after the placement at exposure. It is held at the size the program last
// gave it: the window manager may tell of a place and size the program
// gave before (as a dialog is placed over its opener before the screen
// fits it) only after the program changed them, and the window held there
// at that size would go back to it.
class FramedPlacement : public QObject {
  public:
    FramedPlacement(QWidget& window, std::function<void()> place)
        : QObject(&window), window_(window), place_(std::move(place)), size_(window.size()) {
        setObjectName(kFramedPlacementName);
        window.installEventFilter(this);
        if (QWindow* handle = window.windowHandle()) {
            handle->installEventFilter(this);
            given_ = handle->position();
        }
    }

    // The program placed the window anew, as on another screen.
    void holdAt(QPoint place) { given_ = place; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_) {
            if (event->type() == QEvent::Show && window_.windowHandle() != nullptr)
                window_.windowHandle()->installEventFilter(this);
            else if (event->type() == QEvent::Resize && !event->spontaneous())
                size_ = window_.size();
            return false;
        }
        auto* handle = static_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && handle->isExposed()) {
            handle->removeEventFilter(this);
            window_.removeEventFilter(this);
            place_();
            deleteLater();
        } else if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
                   event->spontaneous() && given_ && handle->position() != *given_) {
            handle->setGeometry(QRect(*given_, size_));
        }
        return false;
    }

  private:
    QWidget& window_;
    std::function<void()> place_;
    // The size the program last gave the window.
    QSize size_;
    // Where the window was placed, once made.
    std::optional<QPoint> given_;
};

// Runs `place` again once the window is framed; a placement asked for
// earlier and not yet run gives way to it.
void placeOnceFramed(QWidget& window, std::function<void()> place) {
    delete window.findChild<QObject*>(kFramedPlacementName, Qt::FindDirectChildrenOnly);
    new FramedPlacement(window, std::move(place));
}

// The window with its frame (windowFrame) round it, where the window system
// last told it stands.
QRect framedGeometry(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return (handle != nullptr ? handle->geometry() : window.geometry())
        .marginsAdded(windowFrame(window));
}

// Moves the window so that its frame's top left is at `point`. Before the
// window is made, Qt puts its frame there. After, the window is moved by its
// inside, with the frame known here; its window system window is moved
// directly where the widget's record of its place lags behind what the
// window manager did with it.
void moveFrameTo(QWidget& window, QPoint point) {
    QWindow* handle = window.windowHandle();
    if (handle == nullptr) return window.move(point);
    const QMargins frame = windowFrame(window);
    const QPoint inside = point + QPoint(frame.left(), frame.top());
    if (auto* placement = dynamic_cast<FramedPlacement*>(
            window.findChild<QObject*>(kFramedPlacementName, Qt::FindDirectChildrenOnly)))
        placement->holdAt(inside);
    window.setGeometry(QRect(inside, window.size()));
    if (handle->position() != inside) handle->setPosition(inside);
}

// The window's size without its frame. Once shown, by the size the window
// system has: the widget hears of a size the window manager gave only after
// the window's first exposure. Until then, by the size the widget has: its
// window system window takes it only as it is shown.
QSize insideSize(const QWidget& window) {
    const QWindow* handle = window.windowHandle();
    return handle != nullptr && handle->isExposed() ? handle->size() : window.size();
}

// The window's size with its frame.
QSize framedSize(const QWidget& window) { return insideSize(window).grownBy(windowFrame(window)); }

void centreNow(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) return;
    const QRect area = screen->availableGeometry();
    const QSize framed = framedSize(window);
    // An odd pixel of room goes below and right of the window: at a scale
    // such as 150 % a window that fills the area all but that pixel, put
    // a pixel down, would end past the area in device pixels.
    const QPoint centred = area.topLeft() + QPoint((area.width() - framed.width()) / 2,
                                                   (area.height() - framed.height()) / 2);
    moveFrameTo(window, {std::max(centred.x(), area.left()), std::max(centred.y(), area.top())});
}

// Whether the clerk, or the window manager, may change the window's size.
bool canBeResized(const QWidget& window) { return window.minimumSize() != window.maximumSize(); }

const QString kFramesToldName = QStringLiteral("framesTold");

// Two windows never shown, one of a fixed size and one that can be resized,
// for which the window manager was asked the frame it would give them
// (_NET_REQUEST_FRAME_EXTENTS, EWMH). Qt takes the frame it tells as
// theirs.
class FramesTold : public QObject {
  public:
    explicit FramesTold(xcb_connection_t& connection) : QObject(qApp) {
        setObjectName(kFramesToldName);
        for (const bool resizable : {false, true}) {
            QWindow& probe = *probes_.at(resizable);
            probe.setFlags(Qt::Dialog);
            probe.resize(100, 100);
            if (!resizable) {
                probe.setMinimumSize(probe.size());
                probe.setMaximumSize(probe.size());
            }
            probe.create();
            sendToWindowManager(&connection, static_cast<xcb_window_t>(probe.winId()),
                                "_NET_REQUEST_FRAME_EXTENTS", {});
        }
    }

    // The frame told for a window of that kind; null until it is told.
    QMargins frame(bool resizable) const { return probes_.at(resizable)->frameMargins(); }

  private:
    std::array<std::unique_ptr<QWindow>, 2> probes_{std::make_unique<QWindow>(),
                                                    std::make_unique<QWindow>()};
};

const FramesTold* framesTold() {
    return dynamic_cast<const FramesTold*>(
        qApp->findChild<QObject*>(kFramesToldName, Qt::FindDirectChildrenOnly));
}

const QString kOpenListKeepsEscName = QStringLiteral("openListKeepsEsc");

// While a list is open over a window (a combo box's list, the list of an
// entry's completions, a menu), Esc closes that list and does no more.
// Qt tries the window's shortcuts before the open list sees the key, and a
// combo box's list does not claim Esc: the window's cancel button would
// take it, leaving the screen behind the list. Claimed here, the key goes
// on to the open list as a plain key press.
class OpenListKeepsEsc : public QObject {
  public:
    explicit OpenListKeepsEsc(QObject* parent) : QObject(parent) {
        setObjectName(kOpenListKeepsEscName);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::ShortcutOverride ||
            QApplication::activePopupWidget() == nullptr ||
            !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel))
            return false;
        event->accept();
        return true;
    }
};

// Once for the application, whose every screen's cancel button needs it.
void leaveEscToOpenLists() {
    if (qApp->findChild<OpenListKeepsEsc*>(kOpenListKeepsEscName, Qt::FindDirectChildrenOnly))
        return;
    qApp->installEventFilter(new OpenListKeepsEsc(qApp));
}

}  // namespace

QColor fromBgr(uint32_t color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

QColor buttonFace() { return QApplication::palette().color(QPalette::Button); }

QFont screenFont(double points, bool bold) {
    QFont font(QStringLiteral("IPAPGothic"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QString& tip,
                        double points) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    button->setFont(screenFont(points));
    button->setAutoDefault(false);
    return button;
}

QComboBox* makeList(QWidget* parent, const char* name, const QString& tip, int widthTwips) {
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setToolTip(tip);
    list->setMinimumWidth(px(widthTwips));
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return list;
}

QLineEdit* makeBox(QWidget* parent, const char* name, const QString& tip, int widthTwips) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setToolTip(tip);
    box->setMinimumWidth(px(widthTwips));
    return box;
}

void tieCaption(QLabel* caption, QWidget* field) {
    caption->setBuddy(field);
    if (auto* shown = qobject_cast<QLabel*>(field))
        announceWithCaption(*shown, caption->text());
    else
        field->setAccessibleName(caption->text());
}

void nameGrid(grid::GridControl* grid, const char* name) {
    const QString text = QString::fromLatin1(name);
    grid->setObjectName(text);
    grid->setAccessibleName(text);
    grid->view()->setAccessibleName(text);
}

void passTabOn(grid::GridControl* list) { list->view()->setTabKeyNavigation(false); }

void chainTabOrder(std::initializer_list<QWidget*> stops) {
    QWidget* previous = nullptr;
    for (QWidget* stop : stops) {
        auto* g = qobject_cast<grid::GridControl*>(stop);
        if (g == nullptr) {
            if (previous != nullptr) QWidget::setTabOrder(previous, stop);
            previous = stop;
            continue;
        }
        // The grid moves with its table, or the grid left behind would hand
        // Tab back to the table through its focus proxy. Qt moves no widget
        // without a focus policy, and a policy set on the grid passes to
        // its proxy: both are put back.
        const Qt::FocusPolicy own = g->focusPolicy();
        const Qt::FocusPolicy table = g->view()->focusPolicy();
        g->setFocusPolicy(table);
        if (previous != nullptr) QWidget::setTabOrder(previous, g);
        g->setFocusPolicy(own);
        g->view()->setFocusPolicy(table);
        previous = g->view();
    }
}

void setHeading(QWidget& window, const QString& heading) {
    window.setWindowTitle(heading);
    window.setAccessibleName(heading);
}

void pressedByEsc(QPushButton* button) {
    leaveEscToOpenLists();
    // A shortcut, not a key handler: a list with the focus would take Esc
    // for its search by typing.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), button->window());
    QObject::connect(esc, &QShortcut::activated, button, [button] {
        if (button->isEnabled()) button->click();
    });
}

QMargins windowFrame(const QWidget& window) {
    // Until the window system has framed a window, Qt knows no frame for it.
    const bool resizable = canBeResized(window);
    QMargins nearest;
    for (const QWidget* w = &window; w != nullptr;
         w = w->parentWidget() != nullptr ? w->parentWidget()->window() : nullptr) {
        const QWindow* handle = w->windowHandle();
        if (handle == nullptr || handle->frameMargins().isNull()) continue;
        if (w == &window || canBeResized(*w) == resizable) return handle->frameMargins();
        if (nearest.isNull()) nearest = handle->frameMargins();
    }
    const FramesTold* told = framesTold();
    const QMargins kind = told != nullptr ? told->frame(resizable) : QMargins();
    return kind.isNull() ? nearest : kind;
}

void askWindowManagerForFrames() {
    xcb_connection_t* connection = xConnection();
    if (connection != nullptr && framesTold() == nullptr) new FramesTold(*connection);
}

void centreOnScreen(QWidget& window, const std::function<void()>& sizeFirst) {
    const auto place = [&window, sizeFirst] {
        if (sizeFirst) sizeFirst();
        centreNow(window);
    };
    place();
    const QWindow* handle = window.windowHandle();
    if (handle == nullptr || !handle->isExposed()) placeOnceFramed(window, place);
    followScreen(window);
}

namespace {

// The available area of `screen` that a window surely lies inside when Qt
// tells it inside. At a scale such as 150 % Qt tells the area, a window's
// place and its frame in whole pixels, each rounded from device pixels: a
// window that ends at the area's right or bottom edge may end a device
// pixel past it, and one a pixel short of it does not.
QRect sureArea(const QScreen& screen) {
    const int rounding = roundsDevicePixels(screen) ? 1 : 0;
    return screen.availableGeometry().adjusted(0, 0, -rounding, -rounding);
}

// Where the framed window `framed` comes inside the sure area of `screen`
// the least way; one larger than the area keeps its top and left edges
// inside it.
QPoint insideArea(const QRect& framed, const QScreen& screen) {
    const QRect area = sureArea(screen);
    return {std::max(std::min(framed.left(), area.right() + 1 - framed.width()), area.left()),
            std::max(std::min(framed.top(), area.bottom() + 1 - framed.height()), area.top())};
}

}  // namespace

bool roundsDevicePixels(const QScreen& screen) {
    const qreal ratio = screen.devicePixelRatio();
    return ratio != std::floor(ratio);
}

bool insideScreen(const QWidget& window) {
    const QScreen* screen = window.screen();
    return screen != nullptr && sureArea(*screen).contains(framedGeometry(window));
}

QSize roomOnScreen(const QWidget& window, const QScreen& screen) {
    // At a scale such as 150 % Qt tells the area and each side of the frame
    // in whole pixels, each rounded from device pixels: the area may be up
    // to half a pixel less than told, each side of the frame up to half a
    // pixel more. The room is what the most frame leaves of the least area,
    // in whole device pixels, rounded down to whole pixels.
    const qreal ratio = screen.devicePixelRatio();
    const QSize area = screen.availableGeometry().size();
    const QMargins frame = windowFrame(window);
    const auto least = [ratio](int told) { return std::ceil((told - 0.5) * ratio); };
    const auto most = [ratio](int told) { return std::ceil((told + 0.5) * ratio) - 1; };
    const auto room = [&](int told, int before, int after) {
        return static_cast<int>(std::floor((least(told) - most(before) - most(after)) / ratio));
    };
    return {room(area.width(), frame.left(), frame.right()),
            room(area.height(), frame.top(), frame.bottom())};
}

void keepOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) return;
    if (canBeResized(window)) {
        const QSize inside = insideSize(window);
        const QSize room = roomOnScreen(window, *screen);
        if (inside.width() > room.width() || inside.height() > room.height())
            window.resize(inside.boundedTo(room));
    }
    const QRect framed = framedGeometry(window);
    const QPoint inside = insideArea(framed, *screen);
    if (inside != framed.topLeft()) moveFrameTo(window, inside);
}

void placeOnScreen(QWidget& window, QPoint inside) {
    const QMargins frame = windowFrame(window);
    const QRect framed(inside - QPoint(frame.left(), frame.top()), framedSize(window));
    const QScreen* screen = window.screen();
    moveFrameTo(window, screen != nullptr ? insideArea(framed, *screen) : framed.topLeft());
}

QLabel* makeTitle(QWidget* parent, const QString& text) {
    QLabel* title = makeLabel(parent, "lblTitle", text);
    title->setFont(screenFont(11.25));
    title->setAlignment(Qt::AlignCenter);
    title->setFrameStyle(QFrame::Box | QFrame::Plain);
    title->setMargin(2);
    parent->window()->setAccessibleName(text);
    return title;
}

void setBackColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(faceRole(widget), color);
    widget->setPalette(palette);
}

QColor backColor(const QWidget* widget) { return widget->palette().color(faceRole(widget)); }

void setTextColor(QWidget* widget, const QColor& color) {
    // A disabled control keeps the greyed text every disabled control has.
    QPalette palette = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, QPalette::WindowText, color);
    widget->setPalette(palette);
}

}  // namespace ostrand::ui
