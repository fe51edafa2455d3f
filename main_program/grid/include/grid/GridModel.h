// The item model that shows a CellSheet in a Qt item view. Model row r and
// column c are the sheet's data cell (c + 1, r + 1); the headings are
// drawn by the grid's own heading views.
#pragma once

#include "grid/CellSheet.h"

#include <QAbstractTableModel>

#include <optional>

namespace grid {

class GridModel : public QAbstractTableModel, private SheetObserver {
    Q_OBJECT
  public:
    // Extra item roles.
    enum Role {
        ComboIndexRole = Qt::UserRole + 1,  // int; setData picks an item
    };

    explicit GridModel(CellSheet& sheet, QObject* parent = nullptr);
    ~GridModel() override;

    CellSheet& sheet() const { return m_sheet; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The user's edits: refused (false) where the sheet refuses them.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // While deferred, changes of cells are gathered and reported once, as
    // one block, when deferring ends (the grid's ReDraw off and on).
    void setDeferred(bool on);
    bool isDeferred() const { return m_deferred; }

  Q_SIGNALS:
    void cellEdited(int col, int row);
    void headingsUpdated();

  private:
    bool isCell(const QModelIndex& index) const;
    void cellsChanged(const CellRange& range) override;
    void headingsChanged() override;
    void aboutToResize(int newCols, int newRows) override;
    void resized() override;
    void userEdited(int col, int row) override;

    CellSheet& m_sheet;
    bool m_deferred = false;
    std::optional<CellRange> m_pending;
    enum class Resize {
        None,
        InsertRows,
        RemoveRows,
        InsertCols,
        RemoveCols
    } m_resize = Resize::None;
};

}  // namespace grid
