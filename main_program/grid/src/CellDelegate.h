// Draws and edits the cells by their kind: text boxes held to the cell's
// limits, number boxes held to its range, combo lists, check boxes and
// buttons. The editors are named "cellEdit" and "cellCombo".
#pragma once

#include "KeptPalettes.h"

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

    GridControl& m_grid;
    mutable KeptPalettes m_palettes;
};

}  // namespace grid
