// Draws and edits the cells by their kind: text boxes held to the cell's
// limits, number boxes held to its range, combo lists, check boxes and
// buttons. The editors are named "cellEdit" and "cellCombo".
#pragma once

#include "KeptPalettes.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>

namespace grid {

class GridControl;

class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    CellDelegate(GridControl& grid, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // The typing in the open editor reaches its cell as a commit does, with
    // the cell's events, while the editor stays open with its text and
    // cursor. A text the cell refuses leaves the cell as it was, and is
    // heard when `heard`. Esc in the editor still takes the typing back,
    // from the cell too.
    void commitKeepingEditor(QWidget* editor, bool heard);
    // True when `editor` holds typing of the clerk's (an open editor the
    // clerk typed into and did not take back with Esc).
    static bool holdsTyping(QWidget* editor);

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // Keys typed into an editor go to the grid's key events first.
    bool eventFilter(QObject* object, QEvent* event) override;

  private:
    // A list cell: its item, or the item's code where the whole item does
    // not fit, beside the drop-down arrow.
    void paintCombo(QPainter* painter, const QStyleOptionViewItem& option,
                    const QModelIndex& index) const;
    void showCellColour(QWidget* editor, QPoint at) const;
    // Esc in an editor whose typing reached its cell: the cell's text from
    // before it back.
    void takeBackCommittedTyping(const QWidget* editor);

    GridControl& m_grid;
    mutable KeptPalettes m_palettes;
    // The open editor whose typing reached its cell, the cell's text before
    // that typing, and its text once the typing reached it and it was left.
    struct CommittedTyping {
        QPointer<QWidget> editor;
        QPersistentModelIndex cell;
        QString before;
        QString left;
    };
    mutable CommittedTyping m_committed;
    // The editor being committed while it stays open: the cell's change
    // leaves its text and cursor as they are.
    const QWidget* m_keptOpen = nullptr;
};

}  // namespace grid
