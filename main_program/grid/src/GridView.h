// The table view inside GridControl: hands the active cell's moves, the
// keys and the tips to the grid before Qt's own handling.
#pragma once

#include <QItemSelectionModel>
#include <QTableView>

namespace grid {

class GridControl;

// Asks the grid before the current cell moves, so that the leave-cell event
// can cancel the move whatever caused it (mouse, keys, an editor's Tab).
class GridSelectionModel : public QItemSelectionModel {
    Q_OBJECT
  public:
    GridSelectionModel(QAbstractItemModel* model, GridControl& grid);
    void setCurrentIndex(const QModelIndex& index,
                         QItemSelectionModel::SelectionFlags command) override;
    bool lastMoveCancelled() const { return m_cancelled; }

  private:
    GridControl& m_grid;
    bool m_cancelled = false;
};

class GridView : public QTableView {
    Q_OBJECT
  public:
    explicit GridView(GridControl& grid);

    // The next (or previous) cell as Tab takes it.
    void goNext(bool back);
    // Enter in an editor: keep the text and go on as Tab does.
    void commitAndGoNext(QWidget* editor);
    void openPermanentEditor();
    void refreshGeometry() { updateGeometries(); }
    bool isEditing() const { return state() == EditingState; }

  protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    void updateGeometries() override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    GridControl& m_grid;
    GridSelectionModel* m_selection;
};

}  // namespace grid
