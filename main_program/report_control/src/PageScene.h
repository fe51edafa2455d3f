// One page as the renderer sees it: the paper and what to draw on it, in
// millimetres from the page's top-left corner, in drawing order. Built from
// a report's current contents and painted on any device (PDF or printer) at
// that device's resolution, so a printer job can keep its pages until the
// job is printed.
#pragma once

#include <QColor>
#include <QFont>
#include <QPageLayout>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <array>
#include <optional>
#include <variant>
#include <vector>

class QPainter;

namespace report_control {

class LoadedReport;

struct Stroke {
    QColor colour;
    double widthMm = 0;  // 0: the thinnest line the device draws
    Qt::PenStyle style = Qt::SolidLine;
};

// A box, a frame, or the background and borders of a text.
struct SceneBox {
    QRectF rect;
    std::optional<QColor> fill;
    std::array<std::optional<Stroke>, 4> sides;  // top, right, bottom, left
};

struct SceneEllipse {
    QRectF rect;
    std::optional<QColor> fill;
    std::optional<Stroke> outline;
};

struct SceneLine {
    QPointF from, to;
    Stroke stroke;
};

struct SceneText {
    QRectF rect;  // inside the margins
    QString text;
    QFont font;  // size in points
    QColor colour;
    int flags = 0;  // Qt alignment and wrapping flags
};

using SceneItem = std::variant<SceneBox, SceneEllipse, SceneLine, SceneText>;

struct PageScene {
    QSizeF paperMm;  // width and length of the paper, portrait
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    std::vector<SceneItem> items;

    QPageLayout pageLayout() const;
};

// The report's visible layers in their drawing order, each layer's visible
// objects in drawing order and a frame's children after the frame.
PageScene buildScene(const LoadedReport& report);

// Paints the scene with the painter's device resolution.
void paintScene(QPainter& painter, const PageScene& scene);

}  // namespace report_control
