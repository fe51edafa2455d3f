// Text measurement through Qt's font metrics, with the IPA fonts standing in
// for the Windows Japanese faces.
#include "TextMeasure.h"

#ifdef TZ_LAYOUT_WITH_QT

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QString>
#include <cmath>

namespace report_layout::objects {
namespace {

std::int32_t rounded(qreal v) { return static_cast<std::int32_t>(std::lround(v)); }

class QtFont final : public MeasuredFont {
  public:
    // `fm_` is built from `font_`, so `font_` must stay declared before it.
    explicit QtFont(const FontRequest& r) : font_(makeFont(r)), fm_(font_) {
        m_.height = rounded(fm_.height());
        m_.ascent = rounded(fm_.ascent());
        m_.descent = rounded(fm_.descent());
        m_.externalLeading = rounded(fm_.leading());
        m_.aveCharWidth = rounded(fm_.averageCharWidth());
        m_.maxCharWidth = rounded(fm_.maxWidth());
        m_.weight = r.weight;
        m_.italic = r.italic ? 1 : 0;
        // Makes measureCells take the sum of the three abc widths as the advance.
        m_.pitchAndFamily = kTrueTypePitch;
        m_.charset = static_cast<std::uint8_t>(r.charset);
    }
    const FontMetrics& metrics() const override { return m_; }
    Abc abc(char16_t c) const override {
        const QChar ch(c);
        const std::int32_t advance = rounded(fm_.horizontalAdvance(ch));
        const std::int32_t a = rounded(fm_.leftBearing(ch));
        const std::int32_t cc = rounded(fm_.rightBearing(ch));
        // The middle width is what the rounded bearings leave, so the three add up to the rounded
        // advance: 20 with bearings 1 and 2 gives 17.
        return {a, advance - a - cc, cc};
    }

  private:
    static QFont makeFont(const FontRequest& r) {
        const std::u16string_view face = substituteFace(r.face);
        // The length is passed because a view need not end in a null character.
        QFont f(QString::fromUtf16(face.data(), static_cast<qsizetype>(face.size())));
        // Points to pixels: size 12 at 96 dpi gives 16. The floor of 1 is there because Qt refuses
        // a pixel size of 0 or less.
        f.setPixelSize(std::max(1, static_cast<int>(std::lround(r.size * r.dpiY / 72.0))));
        f.setItalic(r.italic);
        f.setWeight(static_cast<QFont::Weight>(std::clamp<int>(r.weight / 10 * 10, 100, 900)));
        const WidthScale s = widthScale(r.widthCode);
        // Qt takes the stretch as a percentage from 1 to 4000; a scale of 1/2 gives 50.
        f.setStretch(std::clamp(static_cast<int>(std::lround(100.0 * s.num / s.den)), 1, 4000));
        return f;
    }

    QFont font_;
    QFontMetricsF fm_;
    FontMetrics m_;
};

class QtMeasure final : public TextMeasure {
  public:
    std::unique_ptr<MeasuredFont> realise(const FontRequest& r) const override {
        return std::make_unique<QtFont>(r);
    }
};

}  // namespace

const TextMeasure* qtTextMeasure() {
    // Qt's fonts need a running GUI application; without one (the library
    // tests, the reception program) the fixed advances serve.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
    // Reached after the test above, which runs on each call, so an application started later is
    // still picked up.
    static const QtMeasure measure;
    return &measure;
}

}  // namespace report_layout::objects

#else

namespace report_layout::objects {
const TextMeasure* qtTextMeasure() { return nullptr; }
}  // namespace report_layout::objects

#endif
