// The style files what it draws in its pixmap cache under the palette's key,
// and Qt keeps a record of every entry it ever evicted: a grid painted again
// must hand the style no palette it has not seen before.
#include "grid/GridControl.h"

#include <QApplication>
#include <QMetaEnum>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

#include <map>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace grid {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

template <typename Enum>
std::string nameOf(Enum element) {
    const char* name = QMetaEnum::fromType<Enum>().valueToKey(element);
    return name ? name : std::to_string(element);
}

// Over the application's style: the palette keys that every primitive,
// control and complex control is drawn with, by element.
class PaletteKeyRecorder : public QProxyStyle {
  public:
    explicit PaletteKeyRecorder(QStyle* style) : QProxyStyle(style) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        record(nameOf(element), *option);
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        record(nameOf(element), *option);
        QProxyStyle::drawControl(element, option, painter, widget);
    }
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        record(nameOf(control), *option);
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }

    mutable std::map<std::string, std::set<qint64>> keys;

  private:
    void record(const std::string& element, const QStyleOption& option) const {
        keys[element].insert(option.palette.cacheKey());
    }
};

// The recorder as the application's style while it lives.
class RecordedStyle {
  public:
    RecordedStyle()
        : m_name(QApplication::style()->name()),
          m_recorder(new PaletteKeyRecorder(QStyleFactory::create(m_name))) {
        QApplication::setStyle(m_recorder);
    }
    ~RecordedStyle() { QApplication::setStyle(QStyleFactory::create(m_name)); }
    RecordedStyle(const RecordedStyle&) = delete;
    RecordedStyle& operator=(const RecordedStyle&) = delete;

    PaletteKeyRecorder& recorder() const { return *m_recorder; }

  private:
    QString m_name;
    PaletteKeyRecorder* m_recorder;  // owned by the application
};

// Every kind of cell the screens show, in their colours, headings over
// them, and an editor open: list cells, buttons in two colours, coloured
// bold text and check boxes.
TEST(PaletteKeysTest, PaintingAgainBringsTheStyleNoNewPaletteKey) {
    const RecordedStyle style;
    QWidget window;
    auto* grid = new GridControl(&window, 4, 6);
    grid->setGeometry(0, 0, 400, 220);
    grid->setHeadingRowCount(2);
    grid->setText(1, 0, u("続柄"));
    grid->setComboCell({1, 1, 1, 6}, {{u("1 世帯主"), u("2 配偶者"), u("3 子")}});
    grid->setButtonCell({2, 1, 2, 3}, u("削"), colors::ButtonFace);
    grid->setButtonCell({2, 4, 2, 6}, u("削"), Bgr{0x00C0FFFF});
    grid->setForeColor({3, 1, 3, 6}, Bgr{0x000000FF});
    grid->setBackColor({3, 1, 3, 6}, Bgr{0x0080FFFF});
    grid->setBold({3, 1, 3, 3}, true);
    grid->setCheckBoxCell({4, 1, 4, 6});
    for (int row = 1; row <= 6; ++row) {
        grid->setComboIndex(1, row, row % 3);
        grid->setText(3, row, QString::number(row * 1000));
        grid->setText(4, row, row % 2 ? u("1") : u("0"));
    }
    grid->setEditModePermanent(true);
    window.resize(420, 240);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    grid->setFocus();

    // Each pass opens a list cell's editor and a text cell's editor anew
    // and paints the whole grid with each.
    QPixmap picture(window.size());
    const auto paintPass = [&](int row) {
        for (const auto& [col, editor] : {std::pair{1, "cellCombo"}, std::pair{3, "cellEdit"}}) {
            grid->setActiveCell(col, row);
            QCoreApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(editor));
            window.render(&picture);
        }
    };
    paintPass(1);
    const std::map<std::string, std::set<qint64>> first = style.recorder().keys;
    ASSERT_TRUE(first.contains("CE_PushButton"));
    ASSERT_TRUE(first.contains("PE_IndicatorArrowDown"));
    ASSERT_TRUE(first.contains("CC_ComboBox"));
    style.recorder().keys.clear();
    paintPass(2);
    std::set<std::string> drawnWithNewKeys;
    for (const auto& [element, keys] : style.recorder().keys) {
        const auto seen = first.find(element);
        for (const qint64 key : keys)
            if (seen == first.end() || !seen->second.contains(key))
                drawnWithNewKeys.insert(element);
    }
    EXPECT_EQ(drawnWithNewKeys, std::set<std::string>{});
}

}  // namespace
}  // namespace grid
