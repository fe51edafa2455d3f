#include "ScreenFit.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QWidget>

namespace ostrand::exchange::test {
namespace {

// The controls a screen's table holds: named, shown, and not the parts
// Qt builds inside its own widgets.
QList<QWidget*> shownControls(QWidget& holder) {
    QList<QWidget*> controls;
    for (QWidget* child : holder.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->objectName().isEmpty() && !child->isWindow() && child->isVisibleTo(&holder))
            controls.push_back(child);
    return controls;
}

// Why the control's text does not show whole, or nothing.
QString clipped(const QWidget& w) {
    if (const auto* label = qobject_cast<const QLabel*>(&w)) {
        if (label->text().isEmpty()) return {};
        const int room = label->contentsRect().width() - 2 * label->margin();
        const bool fits = label->wordWrap()
                              ? label->heightForWidth(label->width()) <= label->height()
                              : label->fontMetrics().horizontalAdvance(label->text()) <= room &&
                                    label->fontMetrics().height() <= label->contentsRect().height();
        return fits ? QString() : QStringLiteral("text cut");
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&w)) {
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width();
        const int need = button->fontMetrics().horizontalAdvance(button->text()) + icon;
        return need <= button->width() - 4 ? QString() : QStringLiteral("caption cut");
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(&w)) {
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, frame);
        return frame->title().isEmpty() ||
                       frame->fontMetrics().horizontalAdvance(frame->title()) <= title.width()
                   ? QString()
                   : QStringLiteral("caption cut");
    }
    return {};
}

void check(QWidget& holder, QStringList& faults) {
    const QList<QWidget*> controls = shownControls(holder);
    for (int i = 0; i < controls.size(); ++i) {
        QWidget* w = controls[i];
        if (!holder.rect().contains(w->geometry()))
            faults << w->objectName() + QStringLiteral(" outside ") + holder.objectName();
        for (int j = i + 1; j < controls.size(); ++j)
            if (w->geometry().intersects(controls[j]->geometry()))
                faults << w->objectName() + QStringLiteral(" overlaps ") +
                              controls[j]->objectName();
        if (const QString why = clipped(*w); !why.isEmpty()) faults << w->objectName() + u' ' + why;
        if (qobject_cast<QGroupBox*>(w) != nullptr) check(*w, faults);
    }
}

}  // namespace

::testing::AssertionResult showsWholeAndApart(QWidget& window) {
    QStringList faults;
    check(window, faults);
    if (faults.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faults.join(QStringLiteral("; ")).toStdString();
}

}  // namespace ostrand::exchange::test
