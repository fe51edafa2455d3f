// The headings of the grid: several heading rows over the columns and the
// row-heading column, with joined cells that may reach into the corner.
#pragma once

#include <QHeaderView>

#include <optional>

namespace grid {

class GridControl;

class HeadingView : public QHeaderView {
    Q_OBJECT
  public:
    HeadingView(Qt::Orientation orientation, GridControl& grid, QWidget* parent);
    QSize sizeHint() const override;
    // Paints the column headings, the corner included, shifted right by
    // `shift` pixels (the corner paints the same picture as the headings).
    void paintColumnHeadings(QPainter& painter, int shift, const QRect& clip) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

  private:
    // The grid address at a point: (col, 0) on the column headings, (0,
    // row) on the row headings.
    std::optional<QPoint> addressAt(const QPoint& pos) const;
    void paintRowHeadings(QPainter& painter, const QRect& clip) const;

    GridControl& m_grid;
};

// The cell above the row headings; it belongs to the column headings.
class HeadingCorner : public QWidget {
    Q_OBJECT
  public:
    HeadingCorner(GridControl& grid, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;

  private:
    GridControl& m_grid;
};

}  // namespace grid
