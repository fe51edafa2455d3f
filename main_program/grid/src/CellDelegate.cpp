#include "CellDelegate.h"

#include "GridView.h"
#include "NumberText.h"
#include "grid/GridColors.h"
#include "grid/GridControl.h"
#include "platform/Cp932.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QValidator>

#include <utility>

namespace grid {

namespace {

// Refuses typing or pasting beyond the cell's characters or code page 932
// bytes, or a character its class does not take. Digit and amount cells
// take the full-width digits and signs of an input method as ASCII.
class TextLimitValidator : public QValidator {
  public:
    TextLimitValidator(int maxChars, int maxBytes, TextChars chars, QObject* parent)
        : QValidator(parent), m_maxChars(maxChars), m_maxBytes(maxBytes), m_chars(chars) {}

    State validate(QString& input, int&) const override {
        if (m_chars != TextChars::Any) input = number::asciiForms(input);
        if (m_maxChars > 0 && static_cast<int>(input.toUcs4().size()) > m_maxChars) return Invalid;
        if (m_maxBytes > 0) {
            const auto bytes = platform::utf8ToCp932(input.toStdString());
            if (!bytes || static_cast<int>(bytes->size()) > m_maxBytes) return Invalid;
        }
        return CellSheet::fitsChars(m_chars, input) ? Acceptable : Invalid;
    }

  private:
    int m_maxChars;
    int m_maxBytes;
    TextChars m_chars;
};

// Refuses characters, decimals and digits that no value of the range has;
// a value outside the range is left unfinished, so it is never stored.
// Full-width digits and signs count as their ASCII forms.
class NumberValidator : public QValidator {
  public:
    NumberValidator(const CellFormat& format, QObject* parent)
        : QValidator(parent), m_format(format) {
        const std::int64_t widest = std::max(std::abs(format.minUnits), std::abs(format.maxUnits));
        m_wholeDigits = static_cast<int>(QString::number(widest / kNumberScale).size());
    }

    State validate(QString& input, int&) const override {
        input = number::asciiForms(input);
        static const QRegularExpression shape(
            QStringLiteral(R"(^\s*([-+]?)([0-9,]*)(\.([0-9]*))?\s*$)"));
        const auto m = shape.match(input);
        if (!m.hasMatch()) return Invalid;
        if (m.captured(1) == u"-" && m_format.minUnits >= 0) return Invalid;
        if (m.captured(4).size() > m_format.decimals) return Invalid;
        if (m.hasCaptured(3) && m_format.decimals == 0) return Invalid;
        if (QString(m.captured(2)).remove(u',').size() > m_wholeDigits) return Invalid;
        if (input.trimmed().isEmpty()) return Acceptable;
        const auto parsed = number::parse(input);
        if (!parsed) return Intermediate;
        return parsed->units >= m_format.minUnits && parsed->units <= m_format.maxUnits
                   ? Acceptable
                   : Intermediate;
    }

  private:
    CellFormat m_format;
    int m_wholeDigits;
};

QLineEdit* lineEditOf(QWidget* editor) {
    if (auto* box = qobject_cast<QComboBox*>(editor)) return box->lineEdit();
    return qobject_cast<QLineEdit*>(editor);
}

// True when the user has typed into the editor since it opened.
bool hasUnfinishedEdit(QWidget* editor) {
    const QLineEdit* edit = lineEditOf(editor);
    return edit && edit->isModified();
}

// True when the user's typing is a text the cell does not take (a number
// outside its range, an unfinished number).
bool refusesTyping(QWidget* editor) {
    return hasUnfinishedEdit(editor) && !lineEditOf(editor)->hasAcceptableInput();
}

bool isMoveKey(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter ||
           key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
}

// The code of a list item ("1" of "1 男"): what a list cell too narrow for
// the whole item shows, the list itself showing it whole.
QString itemCode(const QString& item) {
    const qsizetype blank = item.indexOf(u' ');
    return blank > 0 ? item.left(blank) : item;
}

QPoint addressOf(const QModelIndex& index) { return {index.column() + 1, index.row() + 1}; }

// An editor in a palette the grid keeps for its colour. A widget's own
// palette gets a new key with every editor, so the style options it paints
// with take the kept palette instead: opening editors adds nothing to the
// style's cache beyond one entry for each colour.
template <typename Editor, typename Option>
class CellEditor : public Editor {
  public:
    using Editor::Editor;

    void setLook(const QPalette& look) {
        m_look = look;
        this->setPalette(look);
    }

  protected:
    void initStyleOption(Option* option) const override {
        Editor::initStyleOption(option);
        const QPalette::ColorGroup group = option->palette.currentColorGroup();
        option->palette = m_look;
        option->palette.setCurrentColorGroup(group);
    }

  private:
    QPalette m_look;
};

using CellCombo = CellEditor<QComboBox, QStyleOptionComboBox>;
using CellEdit = CellEditor<QLineEdit, QStyleOptionFrame>;

}  // namespace

CellDelegate::CellDelegate(GridControl& grid, QObject* parent)
    : QStyledItemDelegate(parent), m_grid(grid) {}

QWidget* CellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    const QPoint at = addressOf(index);
    const CellFormat& f = m_grid.format(at.x(), at.y());
    if (f.kind == CellKind::Combo) {
        auto* box = new CellCombo(parent);
        box->setObjectName(QStringLiteral("cellCombo"));
        box->setEditable(f.editable);
        showCellColour(box, at);
        box->addItems(f.items);
        box->setFont(option.font);
        if (f.listWidth == 1) box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 8);
        auto* self = const_cast<CellDelegate*>(this);
        connect(box, &QComboBox::activated, self, [self, box, at](int) {
            GridControl& grid = self->m_grid;
            const int before = grid.comboIndex(at.x(), at.y());
            Q_EMIT self->commitData(box);
            Q_EMIT grid.comboCloseUp(at.x(), at.y(), grid.comboIndex(at.x(), at.y()) != before);
        });
        return box;
    }
    auto* edit = new CellEdit(parent);
    edit->setObjectName(QStringLiteral("cellEdit"));
    edit->setFrame(false);
    showCellColour(edit, at);
    if (f.kind == CellKind::Number) {
        edit->setValidator(new NumberValidator(f, edit));
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else if (f.maxChars > 0 || f.maxBytes > 0 || f.chars != TextChars::Any) {
        edit->setValidator(new TextLimitValidator(f.maxChars, f.maxBytes, f.chars, edit));
    }
    return edit;
}

void CellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (editor == m_keptOpen) return;
    showCellColour(editor, addressOf(index));
    if (editor == m_committed.editor) {
        // The cell redrawn as the typing left it (its colours marked, say):
        // the editor keeps the typing as typed.
        if (index.data(Qt::EditRole).toString() == m_committed.left) return;
        // The cell set anew: the typing that reached it is no longer there
        // to take back.
        m_committed = {};
    }
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        const QPoint at = addressOf(index);
        box->setCurrentIndex(m_grid.comboIndex(at.x(), at.y()));
        if (box->isEditable()) box->setEditText(m_grid.text(at.x(), at.y()));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void CellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                const QModelIndex& index) const {
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        if (box->isEditable())
            model->setData(index, box->currentText(), Qt::EditRole);
        else
            model->setData(index, box->currentIndex(), GridModel::ComboIndexRole);
        return;
    }
    // A text that the cell refuses is not stored; typing lost so is heard.
    if (!model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole) &&
        hasUnfinishedEdit(editor))
        QApplication::beep();
}

void CellDelegate::commitKeepingEditor(QWidget* editor, bool heard) {
    if (!hasUnfinishedEdit(editor)) return;
    const QModelIndex cell = m_grid.m_view->currentIndex();
    if (m_grid.m_view->indexWidget(cell) != editor) return;
    if (refusesTyping(editor)) {
        if (heard) QApplication::beep();
        return;
    }
    if (m_committed.editor != editor)
        m_committed = {editor, cell, cell.data(Qt::EditRole).toString(), {}};
    // What the screen writes into the cell it leaves changes the cell under
    // the editor, not the editor: the clerk's typing stays as typed.
    m_keptOpen = editor;
    Q_EMIT commitData(editor);
    m_grid.leaveInPlace(addressOf(cell));
    m_keptOpen = nullptr;
    m_committed.left = cell.data(Qt::EditRole).toString();
}

bool CellDelegate::holdsTyping(QWidget* editor) { return editor && hasUnfinishedEdit(editor); }

void CellDelegate::takeBackCommittedTyping(const QWidget* editor) {
    if (editor != m_committed.editor) return;
    const CommittedTyping committed = std::exchange(m_committed, {});
    if (!committed.cell.isValid()) return;
    m_grid.model()->setData(committed.cell, committed.before, Qt::EditRole);
    // Left again, so that what the screen made of the typing elsewhere (a
    // total, a tax base) follows the text back.
    m_grid.leaveInPlace(addressOf(committed.cell));
}

// An editor open on a cell shows the cell's own back colour, so that a cell
// marked by a check stays marked under the cursor.
void CellDelegate::showCellColour(QWidget* editor, QPoint at) const {
    const QPalette look =
        m_palettes.with(m_grid.m_view->palette(), {QPalette::Base, QPalette::Button},
                        toQColor(m_grid.backColor(at.x(), at.y())));
    if (auto* box = dynamic_cast<CellCombo*>(editor))
        box->setLook(look);
    else if (auto* edit = dynamic_cast<CellEdit*>(editor))
        edit->setLook(look);
}

void CellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    const QPalette viewPalette = option->palette;
    QStyledItemDelegate::initStyleOption(option, index);
    // The base class gives the cell's text colour in a palette made anew at
    // every paint: the palette kept for that colour takes its place.
    option->palette =
        m_palettes.with(viewPalette, {QPalette::Text}, option->palette.color(QPalette::Text));
    // Only the grid with the focus shows its active cell, whatever is
    // selected: a screen shows one current cell at a time.
    if (index == m_grid.m_view->currentIndex()) {
        const QStyle::State current = QStyle::State_Selected | QStyle::State_HasFocus;
        option->state = m_grid.m_hasFocus ? option->state | current : option->state & ~current;
    }
    const QPoint at = addressOf(index);
    if (m_grid.format(at.x(), at.y()).bold) option->font.setBold(true);
}

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
    const QPoint at = addressOf(index);
    const CellFormat& f = m_grid.format(at.x(), at.y());
    if (f.kind == CellKind::Combo) {
        paintCombo(painter, option, index);
        return;
    }
    if (f.kind != CellKind::Button) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    painter->fillRect(option.rect, toQColor(m_grid.backColor(at.x(), at.y())));
    QStyleOptionButton button;
    button.rect = option.rect.adjusted(1, 1, -1, -1);
    button.text = f.caption;
    button.palette = m_palettes.with(option.palette, {QPalette::Button}, toQColor(f.buttonColor));
    button.fontMetrics = option.fontMetrics;
    button.state = m_grid.isOpen(at.x(), at.y()) ? QStyle::State_Enabled | QStyle::State_Raised
                                                 : QStyle::State_None;
    QApplication::style()->drawControl(QStyle::CE_PushButton, &button, painter);
}

void CellDelegate::paintCombo(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget* view = option.widget;
    QStyle* style = view ? view->style() : QApplication::style();
    const QString item = cell.text;
    // The cell as any other, its item then beside the arrow.
    cell.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
    constexpr int kArrowWidth = 13;
    QStyleOption arrow;
    arrow.rect = QRect(cell.rect.right() - kArrowWidth + 2, cell.rect.center().y() - 3, 8, 7);
    // The view's palette: the cell's text colour is not the arrow's.
    arrow.palette = option.palette;
    style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter);
    cell.rect.setRight(cell.rect.right() - kArrowWidth);
    cell.text = item;
    // The style keeps this margin on either side of an item's text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int room =
        style->subElementRect(QStyle::SE_ItemViewItemText, &cell, view).width() - 2 * margin;
    if (QFontMetrics(cell.font).horizontalAdvance(item) > room) cell.text = itemCode(item);
    cell.state &= ~QStyle::State_HasFocus;
    cell.backgroundBrush = Qt::NoBrush;
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);
}

bool CellDelegate::editorEvent(QEvent* event, QAbstractItemModel* model,
                               const QStyleOptionViewItem& option, const QModelIndex& index) {
    const QPoint at = addressOf(index);
    if (m_grid.kind(at.x(), at.y()) != CellKind::Button)
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    if (event->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton || !m_grid.isOpen(at.x(), at.y()) ||
        !option.rect.contains(mouse->position().toPoint()))
        return false;
    Q_EMIT m_grid.buttonClicked(at.x(), at.y());
    return true;
}

bool CellDelegate::eventFilter(QObject* object, QEvent* event) {
    auto* editor = static_cast<QWidget*>(object);
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Esc takes back an unfinished edit; otherwise it is the window's,
        // whose cancel button leaves the screen.
        if (!hasUnfinishedEdit(editor)) return false;
        event->accept();
        return true;
    }
    if (event->type() == QEvent::KeyPress && isMoveKey(static_cast<QKeyEvent*>(event)) &&
        refusesTyping(editor)) {
        // The cursor stays with the typing, which would be lost if it moved.
        QApplication::beep();
        return true;
    }
    // Another program, a box of this program, or the window system itself
    // as it rearranges the screen, taking the keyboard is no leaving of the
    // cell: the editor stays open with the typing and its cursor, and the
    // clerk goes on where the typing stopped once the window has the
    // keyboard again.
    // Qt would store the typing and close the editor, and the editor the
    // grid then opens anew would have the whole text selected, replaced by
    // the next key. The typing reaches the cell all the same, for whatever
    // reads the cells meanwhile: a click reaches a window that does not
    // have the keyboard. A text the cell refuses waits in the editor, the
    // cell keeping the text it took last, until the clerk is back.
    if (event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason &&
        QApplication::activeWindow() != editor->window()) {
        commitKeepingEditor(editor, false);
        return false;
    }
    if (event->type() == QEvent::FocusOut && refusesTyping(editor)) QApplication::beep();
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (m_grid.keyEvent(key)) return true;
        if (event->type() == QEvent::KeyPress &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            m_grid.m_view->commitAndGoNext(editor);
            return true;
        }
        // Esc takes the typing back, from the cell too where it reached it:
        // nothing is lost when the editor closes.
        if (event->type() == QEvent::KeyPress && key->key() == Qt::Key_Escape) {
            if (QLineEdit* edit = lineEditOf(editor)) edit->setModified(false);
            takeBackCommittedTyping(editor);
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

}  // namespace grid
