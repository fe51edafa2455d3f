/*
 * Finds layout faults in a window: controls that leave their holder, controls that overlap, and
 * texts that do not fit. check() walks the named, shown children of a holder, measures the text of
 * each through clipped(), and goes down into group boxes with the same steps. Path labels may
 * shorten their text, so pathCut() asks instead that the cut can be seen and the whole path can
 * still be read out. showsWholeAndApart() gathers the faults into one test result;
 * describesWhole() and longFolder() help tests that work with long paths.
 */
#include "ScreenFit.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QWidget>

#include "ui/PathLabel.h"

namespace ostrand::exchange::test {
namespace {

// The controls a screen's table holds: named, shown, and not the parts
// Qt builds inside its own widgets.
QList<QWidget*> shownControls(QWidget& holder) {
    QList<QWidget*> controls;
    // Takes direct children only, since check() goes into group boxes itself and deeper ones would
    // be reported twice. isVisibleTo() leaves the holder's own visibility out of the question.
    for (QWidget* child : holder.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->objectName().isEmpty() && !child->isWindow() && child->isVisibleTo(&holder))
            controls.push_back(child);
    return controls;
}

// Why a path label's lines do not fit its box, or why, where they leave
// part of the path out, that is not seen or the whole is not at hand.
QString pathCut(const ui::PathLabel& label) {
    const QFontMetrics metrics = label.fontMetrics();
    const QStringList& lines = label.shownLines();
    const QRect box = label.contentsRect();
    // Takes the margin off on both sides: a box 100 wide with a margin of 2 leaves 96 for each
    // line.
    for (const QString& line : lines)
        if (metrics.horizontalAdvance(line) > box.width() - 2 * label.margin())
            return QStringLiteral("path line cut");
    // The last line needs only its own height, not the full spacing: two lines at a spacing of 16
    // and a height of 15 need 31.
    if ((lines.size() - 1) * metrics.lineSpacing() + metrics.height() > box.height())
        return QStringLiteral("path lines cut");
    // Removes line breaks so that text broken over several lines compares equal to the same text
    // in one piece.
    QString whole = label.text();
    whole.remove(u'\r').remove(u'\n');
    const QString shown = lines.join(QString());
    if (shown == whole) return {};
    // U+2026 is the ellipsis. Text left out without it would look like a complete path.
    if (!shown.contains(QChar(0x2026))) return QStringLiteral("path cut unseen");
    return label.accessibleDescription() == label.text() ? QString()
                                                         : QStringLiteral("whole path not at hand");
}

// Why the control's text does not show whole, or nothing.
QString clipped(const QWidget& w) {
    // This test comes before the one for plain labels, which would not allow a shortened text.
    if (const auto* path = qobject_cast<const ui::PathLabel*>(&w)) return pathCut(*path);
    if (const auto* label = qobject_cast<const QLabel*>(&w)) {
        if (label->text().isEmpty()) return {};
        const int room = label->contentsRect().width() - 2 * label->margin();
        // A wrapping label can always break its lines, so its height decides; one that does not
        // wrap needs both width and height.
        const bool fits = label->wordWrap()
                              ? label->heightForWidth(label->width()) <= label->height()
                              : label->fontMetrics().horizontalAdvance(label->text()) <= room &&
                                    label->fontMetrics().height() <= label->contentsRect().height();
        return fits ? QString() : QStringLiteral("text cut");
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&w)) {
        const int icon = button->icon().isNull() ? 0 : button->iconSize().width();
        const int need = button->fontMetrics().horizontalAdvance(button->text()) + icon;
        // Keeps 4 pixels free for the edges: in a button 80 wide, a caption of 76 fits and one of
        // 77 is cut.
        return need <= button->width() - 4 ? QString() : QStringLiteral("caption cut");
    }
    if (const auto* frame = qobject_cast<const QGroupBox*>(&w)) {
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        // The style decides how much room the title gets inside the frame, so it is asked for the
        // rectangle instead of using the width of the box.
        const QRect title = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                           QStyle::SC_GroupBoxLabel, frame);
        return frame->title().isEmpty() ||
                       frame->fontMetrics().horizontalAdvance(frame->title()) <= title.width()
                   ? QString()
                   : QStringLiteral("caption cut");
    }
    // Other kinds of controls, such as lists and combo boxes, are checked for position and overlap
    // but not for their text.
    return {};
}

void check(QWidget& holder, QStringList& faults) {
    const QList<QWidget*> controls = shownControls(holder);
    for (int i = 0; i < controls.size(); ++i) {
        QWidget* w = controls[i];
        // A child's geometry is given in its holder's coordinates, so it can be compared with
        // rect() directly.
        if (!holder.rect().contains(w->geometry()))
            faults << w->objectName() + QStringLiteral(" outside ") + holder.objectName();
        // Starts after `i`, so a pair is compared and reported once. Controls that merely touch do
        // not intersect.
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
    // Gathers the faults of the whole window before failing, so that one run names them together.
    QStringList faults;
    check(window, faults);
    if (faults.isEmpty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << faults.join(QStringLiteral("; ")).toStdString();
}

::testing::AssertionResult describesWhole(const QLabel& label, const QString& whole) {
    // The description may be set after the label is shown, so this waits for it and fails only
    // when the wait runs out.
    if (QTest::qWaitFor([&] { return label.accessibleDescription() == whole; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "described as \"" << label.accessibleDescription().toStdString() << '"';
}

// Two levels, so that neither one name nor the whole path fits a line. Calling it again for the
// same folder does no harm, since create_directories() accepts existing ones.
std::filesystem::path longFolder(const std::filesystem::path& under) {
    const std::filesystem::path folder =
        under / "a-folder-whose-name-alone-is-longer-than-a-line-of-a-path-label-0123456789" /
        "and-a-second-level-named-the-same-way-abcdefghijklmnopqrstuvwxyz";
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace ostrand::exchange::test
