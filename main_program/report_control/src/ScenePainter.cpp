// Paints a page scene in device pixels: lengths in millimetres are scaled by
// the device's resolution, fonts keep their point sizes.
#include <QPaintDevice>
#include <QPainter>

#include "PageScene.h"

namespace report_control {
namespace {

// Visitor with one overload for each kind of scene item. Millimetres become pixels as mm * dpi /
// 25.4, so at 300 dpi a length of 25.4 mm is 300 pixels; each axis has its own factor. Pens,
// brushes and fonts set here stay on the painter, so each overload sets what it needs.
class ScenePainter {
  public:
    explicit ScenePainter(QPainter& painter)
        : p_(painter),
          pxPerMmX_(painter.device()->logicalDpiX() / 25.4),
          pxPerMmY_(painter.device()->logicalDpiY() / 25.4) {}

    void operator()(const SceneBox& b) {
        const QRectF r = px(b.rect);
        if (b.fill) p_.fillRect(r, *b.fill);
        // In the order of `sides`: top, right, bottom, left. They are drawn after the fill, which
        // would otherwise cover them.
        const std::array<QLineF, 4> edges = {
            QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
            QLineF(r.bottomLeft(), r.bottomRight()), QLineF(r.topLeft(), r.bottomLeft())};
        for (std::size_t side = 0; side < 4; ++side) {
            if (!b.sides[side]) continue;
            p_.setPen(pen(*b.sides[side]));
            p_.drawLine(edges[side]);
        }
    }

    void operator()(const SceneEllipse& e) {
        p_.setPen(e.outline ? pen(*e.outline) : QPen(Qt::NoPen));
        p_.setBrush(e.fill ? QBrush(*e.fill) : QBrush(Qt::NoBrush));
        p_.drawEllipse(px(e.rect));
        p_.setBrush(Qt::NoBrush);
    }

    void operator()(const SceneLine& l) {
        p_.setPen(pen(l.stroke));
        p_.drawLine(px(l.from), px(l.to));
    }

    void operator()(const SceneText& t) {
        p_.setFont(t.font);
        p_.setPen(t.colour);
        p_.drawText(px(t.rect), t.flags, t.text);
    }

  private:
    QPointF px(QPointF mm) const { return {mm.x() * pxPerMmX_, mm.y() * pxPerMmY_}; }
    QRectF px(const QRectF& mm) const { return QRectF(px(mm.topLeft()), px(mm.bottomRight())); }
    QPen pen(const Stroke& s) const {
        // Stroke widths use the horizontal resolution, whatever the line's direction.
        QPen pen(s.colour, s.widthMm * pxPerMmX_, s.style, Qt::FlatCap);
        // A cosmetic pen keeps its width in device pixels under any transformation, so a hairline
        // doesn't grow with the painter's scale.
        if (s.widthMm <= 0) pen.setCosmetic(true);
        return pen;
    }

    QPainter& p_;
    double pxPerMmX_, pxPerMmY_;
};

}  // namespace

void paintScene(QPainter& painter, const PageScene& scene) {
    ScenePainter draw(painter);
    // In list order, so later items paint over earlier ones.
    for (const SceneItem& item : scene.items) std::visit(draw, item);
}

}  // namespace report_control
