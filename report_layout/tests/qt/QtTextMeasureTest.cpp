// Text measured through Qt's font metrics, as the printing screens do: the
// Windows Japanese faces stand in as the IPA fonts, widths follow the
// character's class and the point size, and a text object lays out the same
// way every time. The program runs its own GUI application without a
// display.
#include <QFontInfo>
#include <QGuiApplication>
#include <QString>

#include <gtest/gtest.h>

#include "MemoryStream.h"
#include "TextLayout.h"
#include "TextMeasure.h"
#include "TextObject.h"
#include "report_layout/ByteCodec.h"

namespace {

using namespace report_layout;
using namespace report_layout::objects;

const std::u16string kMsGothic = u"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF";  // ＭＳ ゴシック
const std::u16string kMsMincho = u"\uFF2D\uFF33 \u660E\u671D";              // ＭＳ 明朝

std::unique_ptr<MeasuredFont> realise(const std::u16string& face, float size = 10.0f) {
    FontRequest r;
    r.face = face;
    r.size = size;
    return textMeasure().realise(r);
}

std::int32_t advance(const MeasuredFont& font, char16_t c) {
    const Abc abc = font.abc(c);
    return abc.a + abc.b + abc.c;
}

TEST(QtTextMeasure, IsTheMeasureInUseWhileTheApplicationRuns) {
    ASSERT_NE(qtTextMeasure(), nullptr);
    EXPECT_EQ(&textMeasure(), qtTextMeasure());
}

TEST(QtTextMeasure, JapaneseFacesAreMeasuredWithTheIpaFonts) {
    const struct {
        const std::u16string& face;
        const char* family;
    } faces[] = {{kMsGothic, "IPAGothic"}, {kMsMincho, "IPAMincho"}};
    for (const auto& f : faces) {
        SCOPED_TRACE(f.family);
        const std::u16string_view installed = substituteFace(f.face);
        const QString name = QString::fromUtf16(installed.data(), installed.size());
        EXPECT_EQ(QFontInfo(QFont(name)).family(), f.family) << "installed and found by Qt";
        // The Windows name measures exactly as the IPA font it stands for.
        const auto windows = realise(f.face);
        const auto ipa = realise(std::u16string(installed));
        for (const char16_t c : std::u16string_view(u"Ag\u3042\u6F22")) {
            EXPECT_EQ(windows->abc(c).a, ipa->abc(c).a);
            EXPECT_EQ(windows->abc(c).b, ipa->abc(c).b);
        }
        EXPECT_EQ(windows->metrics().height, ipa->metrics().height);
    }
}

TEST(QtTextMeasure, FullWidthIsTwiceHalfWidthAndWidthsFollowThePointSize) {
    for (const std::u16string& face : {kMsGothic, kMsMincho}) {
        const auto ten = realise(face, 10.0f);
        const auto twenty = realise(face, 20.0f);
        const FontMetrics& m = ten->metrics();
        EXPECT_NE(m.pitchAndFamily & kTrueTypePitch, 0) << "widths are taken as A + B + C";
        EXPECT_EQ(m.height, m.ascent + m.descent);
        // 10 points at 300 dots per inch are a 42-dot em.
        EXPECT_NEAR(m.height, 42, 6);
        for (const char16_t half : {u'A', u'1', u'\uFF71'}) {                // A, 1, half-width ｱ
            for (const char16_t full : {u'\u3042', u'\u6F22', u'\uFF21'}) {  // あ, 漢, Ａ
                EXPECT_GT(advance(*ten, full), advance(*ten, half));
                EXPECT_NEAR(advance(*ten, full), 2 * advance(*ten, half), 1);
            }
        }
        for (const char16_t c : {u'A', u'\u3042'}) {
            EXPECT_NEAR(advance(*twenty, c), 2 * advance(*ten, c), 1) << static_cast<int>(c);
        }
        EXPECT_NEAR(twenty->metrics().height, 2 * m.height, 1);
    }
}

TEST(QtTextMeasure, WidthCodeScalesTheAdvances) {
    FontRequest r;
    r.face = kMsGothic;
    const auto normal = textMeasure().realise(r);
    for (const std::uint32_t code : {1u, 3u, 4u, 6u, 8u}) {
        r.widthCode = code;
        const auto scaled = textMeasure().realise(r);
        const WidthScale s = widthScale(code);
        for (const char16_t c : {u'A', u'\u3042'}) {
            EXPECT_NEAR(advance(*scaled, c), 1.0 * advance(*normal, c) * s.num / s.den, 1)
                << "code " << code << ", character " << static_cast<int>(c);
        }
        EXPECT_EQ(scaled->metrics().height, normal->metrics().height) << "code " << code;
    }
}

// A text object measured and laid out with the Qt fonts.
struct LaidOut {
    std::vector<std::uint8_t> block;
    std::int32_t reqWidth = 0, reqHeight = 0;
};

LaidOut layOut(const std::u16string& text) {
    TextObject object;
    const Value value = Value::text(text);
    Value ignored;
    EXPECT_EQ(object.invoke(kTextProperty, kInvokePut, std::span(&value, 1), ignored, UnitScale{},
                            nullptr),
              status::kOk);
    MemoryStream stream;
    EXPECT_EQ(object.save(stream), status::kOk);
    LaidOut out{stream.bytes()};
    out.reqWidth = le::i32(out.block, 120);
    out.reqHeight = le::i32(out.block, 116);
    return out;
}

TEST(QtTextMeasure, TextObjectLaysOutTheSameEveryTime) {
    const std::u16string text = u"\u96C6\u8A08\u8868 ABC\r\n\u5E73\u621023";  // 集計表 ABC / 平成23
    const LaidOut first = layOut(text);
    const LaidOut second = layOut(text);
    EXPECT_EQ(first.block, second.block);

    // The stored cells are the Qt widths of the default face, ＭＳ 明朝.
    const auto font = realise(kMsMincho);
    const std::vector<std::uint8_t> cells = measureCells(text, *font, std::nullopt, std::nullopt);
    const std::size_t at = static_cast<std::size_t>(le::i32(first.block, 100));
    ASSERT_EQ(le::i32(first.block, 104), static_cast<std::int32_t>(cells.size()));
    std::int32_t firstLine = 0;
    bool bearings = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t cell = at + i * kCharCellSize;
        EXPECT_EQ(le::i16(first.block, cell), le::i16(cells, i * kCharCellSize)) << i;
        EXPECT_EQ(le::i32(first.block, cell + 2), le::i32(cells, i * kCharCellSize + 2)) << i;
        bearings = bearings || le::i32(first.block, cell + 2) != 0;
        if (i < 7) firstLine += le::i16(first.block, cell);
    }
    EXPECT_TRUE(bearings) << "glyph bearings come from the font, not fixed advances";
    // The longer first line sets the width, two lines of the font's height
    // the height, each with its margins (dots at 300 per inch, from the
    // layout record, and the size in 1/10000 mm).
    const auto margin = [&](std::size_t i) { return le::i32(first.block, 434 + 68 + 4 * i); };
    const std::int32_t width = firstLine + margin(0) + margin(2);
    const std::int32_t height = 2 * font->metrics().height + margin(1) + margin(3);
    EXPECT_NEAR(first.reqWidth, width * 254000.0 / 300, 0.5);
    EXPECT_NEAR(first.reqHeight, height * 254000.0 / 300, 0.5);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
