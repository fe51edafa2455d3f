// The report's current contents as a page scene. Properties are read by
// the ids the object kinds share (colours, borders, margins, alignment).
#include <algorithm>

#include "PageScene.h"
#include "TextMeasure.h"
#include "report_control/ReportControl.h"
#include "report_layout/FontDispatch.h"

namespace report_control {

using namespace report_layout;

namespace {

namespace id {
constexpr std::int32_t kBackColor = 100, kForeColor = 101, kBackTransparence = 102;
constexpr std::int32_t kTopMargin = 1, kBottomMargin = 2, kLeftMargin = 3, kRightMargin = 4;
constexpr std::int32_t kText = 300, kMultiLine = 314, kVertAlign = 308, kHorzAlign = 309;
constexpr std::int32_t kFontWidth = 410, kFont = -512;
constexpr std::int32_t kLineColor = 210, kLineType = 211, kLineWidth = 212, kLineVisible = 214;
// Border properties of the sides top, right, bottom, left.
constexpr std::array<std::int32_t, 4> kBorderVisible = {264, 263, 261, 262};
// The four border arrays are read with one side index, so their order must stay the same: index 0,
// the top, takes 264, 254, 274 and 244.
constexpr std::array<std::int32_t, 4> kBorderType = {254, 253, 251, 252};
constexpr std::array<std::int32_t, 4> kBorderWidth = {274, 273, 271, 272};
constexpr std::array<std::int32_t, 4> kBorderColor = {244, 243, 241, 242};
}  // namespace id

// toInternal yields ten thousand units per millimetre; dividing by this gives the scene's
// millimetres.
constexpr double kInternalPerMm = 10000.0;
// Stroke widths are stored in points, 72 to the inch: a width of 2 becomes about 0.71 mm.
constexpr double kMmPerPoint = 25.4 / 72.0;

// Walks the visible layers and objects once and appends drawing items in millimetres. The order of
// the items is the stacking order, so each step must append what lies beneath before what lies
// above.
class SceneBuilder {
  public:
    explicit SceneBuilder(const LoadedReport& report)
        : report_(report.layout()), scale_(report.unitScale()) {}

    PageScene build() {
        PageScene scene;
        scene.paperMm = paperMm();
        // The add methods append through this pointer. It refers to the local scene, so they may
        // run only while build does.
        scene_ = &scene;
        Value v;
        if (report_.getProperty(5014, v) == status::kOk && v.asInt16() == 2)
            scene.orientation = QPageLayout::Landscape;
        std::vector<Layer*> layers;
        // Layers are numbered from 1. One that is absent or hidden is left out with all its
        // objects.
        for (std::int32_t n = 1; n <= kLayerCount; ++n) {
            Layer* layer = nullptr;
            if (report_.layer(n, layer) == status::kOk && layer && layer->visible())
                layers.push_back(layer);
        }
        // Lower z-orders come first in the scene. The sort is stable, so layers of equal z-order
        // keep the order of their numbers.
        std::stable_sort(layers.begin(), layers.end(),
                         [](Layer* a, Layer* b) { return a->zOrder() < b->zOrder(); });
        for (Layer* layer : layers) addScope(layer->objects(), nullptr);
        return scene;
    }

  private:
    QSizeF paperMm() const {
        // A length of 21000 gives 210 mm in the metric case, and 8500 gives 215.9 mm when the unit
        // is 2 or 3. The fallbacks below are used only when the property cannot be read, and make
        // an A4 sheet.
        const auto mm = [this](std::int32_t propertyId, double fallback) {
            Value v;
            if (report_.getProperty(propertyId, v) != status::kOk) return fallback;
            // Hundredths of a millimetre in the metric unit, else thousandths
            // of an inch.
            return scale_.unit == 2 || scale_.unit == 3 ? v.asInt32() * 0.0254
                                                        : v.asInt32() / 100.0;
        };
        return {mm(5013, 210.0), mm(5012, 297.0)};
    }

    // Positions in the tree start at 1, and a null scope stands for the layer's top level. A
    // position that yields no object is skipped and the rest still go in.
    void addScope(ObjectTree& tree, const LayoutObject* scope) {
        const std::int32_t count = tree.count(scope);
        for (std::int32_t i = 1; i <= count; ++i) {
            LayoutObject* object = nullptr;
            if (tree.at(scope, static_cast<std::uint32_t>(i), object) != status::kOk || !object)
                continue;
            if (!object->visible()) continue;  // its children with it
            addObject(*object);
            // The frame's own box is already in the scene, so its children land after it. They
            // live in the same tree, with the frame as scope.
            if (object->kind() == ObjectKind::Frame) addScope(tree, object);
        }
    }

    void addObject(LayoutObject& object) {
        switch (object.kind()) {
            case ObjectKind::Box:
            case ObjectKind::Frame:
                scene_->items.push_back(box(object));
                return;
            case ObjectKind::Text:
                // Background and borders go in before the text so that the fill does not cover it.
                scene_->items.push_back(box(object));
                addText(object);
                return;
            case ObjectKind::Line:
                addLine(object);
                return;
            case ObjectKind::Circle:
                addCircle(object);
                return;
            default:
                return;  // other kinds are not drawn
        }
    }

    // Each axis has its own conversion, so left and right must go through the horizontal one, top
    // and bottom through the vertical one.
    QRectF rectMm(const LayoutObject& object) const {
        const Rect r = object.rect();
        const auto h = [this](std::int32_t v) {
            return scale_.toInternal(v, Axis::Horizontal) / kInternalPerMm;
        };
        const auto vert = [this](std::int32_t v) {
            return scale_.toInternal(v, Axis::Vertical) / kInternalPerMm;
        };
        return QRectF(QPointF(h(r.left), vert(r.top)), QPointF(h(r.right), vert(r.bottom)));
    }

    // The status is dropped: where the object does not supply the property, the caller converts a
    // default Value instead of getting an error.
    static Value get(LayoutObject& object, std::int32_t propertyId) {
        Value v;
        object.getProperty(propertyId, v);
        return v;
    }
    // Red sits in the lowest byte: 0xFF8000 becomes red 0, green 128, blue 255. The top byte is
    // ignored.
    static QColor colour(LayoutObject& object, std::int32_t propertyId) {
        const std::uint32_t bgr = get(object, propertyId).asUInt32();
        return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    }
    // A type outside 1 to 4, 0 included, draws a solid line.
    static Qt::PenStyle penStyle(std::uint32_t type) {
        switch (type) {
            case 1:
                return Qt::DashLine;
            case 2:
                return Qt::DotLine;
            case 3:
                return Qt::DashDotLine;
            case 4:
                return Qt::DashDotDotLine;
            default:
                return Qt::SolidLine;
        }
    }
    // No value means that nothing is filled, which differs from a white fill: what lies beneath
    // stays visible.
    static std::optional<QColor> fill(LayoutObject& object) {
        if (get(object, id::kBackTransparence).asBoolean()) return std::nullopt;
        return colour(object, id::kBackColor);
    }

    SceneBox box(LayoutObject& object) const {
        SceneBox b{rectMm(object), fill(object), {}};
        for (std::size_t side = 0; side < 4; ++side) {
            // A hidden side keeps its empty default, and its colour, width and type are not read.
            if (!get(object, id::kBorderVisible[side]).asBoolean()) continue;
            b.sides[side] = Stroke{colour(object, id::kBorderColor[side]),
                                   get(object, id::kBorderWidth[side]).asSingle() * kMmPerPoint,
                                   penStyle(get(object, id::kBorderType[side]).asUInt32())};
        }
        return b;
    }

    Stroke lineStroke(LayoutObject& object) const {
        return {colour(object, id::kLineColor),
                get(object, id::kLineWidth).asSingle() * kMmPerPoint,
                penStyle(get(object, id::kLineType).asUInt32())};
    }

    void addLine(LayoutObject& object) {
        const QRectF r = rectMm(object);
        // The line runs from the rectangle's first corner to its second. The corners are not
        // sorted here, so a right edge smaller than the left keeps the line's slant.
        scene_->items.push_back(SceneLine{r.topLeft(), r.bottomRight(), lineStroke(object)});
    }

    void addCircle(LayoutObject& object) {
        SceneEllipse e{rectMm(object), fill(object), std::nullopt};
        // The outline is optional here, with the same stroke properties as a line; a circle
        // without it can still have a fill.
        if (get(object, id::kLineVisible).asBoolean()) e.outline = lineStroke(object);
        scene_->items.push_back(e);
    }

    static QFont font(LayoutObject& object) {
        QFont f;
        const Value fontValue = get(object, id::kFont);
        auto* dispatch = static_cast<FontDispatch*>(const_cast<void*>(fontValue.asObject()));
        // An object without a font gets the application's default font, and the width setting is
        // not applied either.
        if (!dispatch) return f;
        const auto member = [dispatch](std::int32_t m) {
            Value v;
            dispatch->invoke(m, kInvokeGet, {}, v);
            return v;
        };
        const std::u16string face = member(kFontName).asText().value_or(u"");
        // The result is a view that does not own its characters, so face stays a named variable
        // until fromUtf16 has copied them.
        const std::u16string_view installed = objects::substituteFace(face);
        f.setFamily(QString::fromUtf16(installed.data(), static_cast<qsizetype>(installed.size())));
        // Qt rejects point sizes of zero or less, so a missing or tiny size becomes 1 point.
        f.setPointSizeF(std::max(1.0f, member(kFontSize).asSingle()));
        f.setBold(member(kFontBold).asBoolean());
        f.setItalic(member(kFontItalic).asBoolean());
        f.setUnderline(member(kFontUnderline).asBoolean());
        f.setStrikeOut(member(kFontStrikethru).asBoolean());
        const objects::WidthScale w = objects::widthScale(get(object, id::kFontWidth).asUInt32());
        // The width ratio becomes a whole percentage, rounded by the added 0.5: 2/3 gives 67. The
        // leading 100.0 keeps the division in floating point, and the clamp holds the result
        // within what setStretch accepts.
        f.setStretch(std::clamp(static_cast<int>(100.0 * w.num / w.den + 0.5), 1, 4000));
        return f;
    }

    // Combines one horizontal and one vertical flag, plus word wrap for multi-line text. Unknown
    // values fall back to left and top.
    static int alignment(LayoutObject& object) {
        int flags = 0;
        switch (get(object, id::kHorzAlign).asUInt32()) {
            case 1:
                flags |= Qt::AlignRight;
                break;
            case 2:
                flags |= Qt::AlignHCenter;
                break;
            case 3:
                flags |= Qt::AlignJustify;
                break;
            default:
                flags |= Qt::AlignLeft;
        }
        switch (get(object, id::kVertAlign).asUInt32()) {
            case 1:
                flags |= Qt::AlignBottom;
                break;
            case 2:
            case 3:
                flags |= Qt::AlignVCenter;
                break;
            default:
                flags |= Qt::AlignTop;
        }
        if (get(object, id::kMultiLine).asBoolean()) flags |= Qt::TextWordWrap;
        return flags;
    }

    double marginMm(LayoutObject& object, std::int32_t propertyId, Axis axis) const {
        return scale_.toInternal(get(object, propertyId).asInt32(), axis) / kInternalPerMm;
    }

    // Empty text adds no item; the object's box is in the scene already.
    void addText(LayoutObject& object) {
        const std::optional<std::u16string> text = get(object, id::kText).asText();
        if (!text || text->empty()) return;
        QString lines = QString::fromStdU16String(*text);
        // The pairs must be replaced before the single returns; the other way round, each CR LF
        // would turn into two line breaks.
        lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        // adjusted adds to the edge coordinates, hence the minus signs on the right and bottom:
        // edges at 10 and 60 mm with margins of 2 and 3 leave 12 to 57 mm.
        const QRectF inside =
            rectMm(object).adjusted(marginMm(object, id::kLeftMargin, Axis::Horizontal),
                                    marginMm(object, id::kTopMargin, Axis::Vertical),
                                    -marginMm(object, id::kRightMargin, Axis::Horizontal),
                                    -marginMm(object, id::kBottomMargin, Axis::Vertical));
        scene_->items.push_back(SceneText{inside, lines, font(object),
                                          colour(object, id::kForeColor), alignment(object)});
    }

    // Only a reference, so the report must outlive the builder; the unit scale is read once, at
    // construction.
    Report& report_;
    UnitScale scale_;
    PageScene* scene_ = nullptr;
};

}  // namespace

// With no margins, scene coordinates count from the paper's corner. The paper size is given
// upright and the orientation turns it: 210 x 297 mm in landscape is a page 297 mm wide.
QPageLayout PageScene::pageLayout() const {
    return QPageLayout(QPageSize(paperMm, QPageSize::Millimeter), orientation, QMarginsF());
}

PageScene buildScene(const LoadedReport& report) { return SceneBuilder(report).build(); }

}  // namespace report_control
