/*
 * Supplies a sample form to print and a way to read the printed PDF back as text. The form mixes
 * labels, fillable texts, a frame with children, circles, a shaded box and a line, so one page
 * covers every kind of object TestLayout makes.
 */
#include "ControlFixture.h"

#include <QProcess>

namespace report_control::test {

using testing::TestLayout;
using testing::TextStyle;

void writeSampleForm(const fs::path& path) {
    TestLayout form(u"\u8ABF\u67FB\u7968\u30C6\u30B9\u30C8");  // 調査票テスト
    TextStyle heading;
    heading.face = u"\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF";  // ＭＳ ゴシック
    heading.size = 16;
    heading.bold = true;
    heading.horizontal = 2;
    form.label(nullptr, u"TITLE", {2000, 1500, 19000, 2700}, u"ケルナ調査 世帯票", heading);
    TextStyle boxed;
    boxed.borders = true;
    form.label(nullptr, u"NAME_L", {2000, 3000, 5000, 3800}, u"保険者名", boxed);
    form.text(nullptr, u"NAME", {5000, 3000, 12000, 3800}, boxed);
    // A copy, so it keeps the borders and leaves `boxed` unchanged for the texts below.
    TextStyle right = boxed;
    right.horizontal = 1;
    right.underline = true;
    form.text(nullptr, u"AMOUNT", {12000, 3000, 19000, 3800}, right);
    auto* frame = form.frame(nullptr, u"D_F05", {2000, 4500, 19000, 9000});
    // Children use page coordinates: 2200 is 2 mm inside the frame's left edge at 2000.
    form.text(frame, u"D08-0", {2200, 4700, 10000, 5500}, boxed);
    form.text(frame, u"D08-1", {2200, 5700, 10000, 7500}, boxed);
    form.label(frame, u"MARK_L", {10500, 4700, 13000, 5500}, u"区分");
    form.circle(frame, u"MARK_1", {13200, 4700, 14000, 5500});
    form.circle(frame, u"MARK_2", {14200, 4700, 15000, 5500});
    form.box(frame, u"SHADE", {15500, 4700, 18500, 5500}, 0xE0E0E0);
    form.text(nullptr, u"SECRET", {2000, 9500, 19000, 10300});
    // Equal top and bottom make the line horizontal.
    form.line(nullptr, u"RULE", {2000, 10500, 19000, 10500}, 1.5f);
    form.save(path);
}

// Needs pdftotext on the path. A failed start, a run over 30 seconds or a non-zero exit code gives
// an empty string, just as a page without text may.
QString pdfText(const fs::path& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QStringLiteral("-layout"), QString::fromStdString(pdf.string()), QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace report_control::test
