/*
 * Converts between packed colour numbers, with red in the lowest byte, and QColor. A number with
 * its top bit set names a system colour and is looked up in the application's palette at each
 * call; the way back writes plain channel values, so a system colour comes back as the fixed
 * colour it had.
 */
#include "grid/GridColors.h"

#include <QGuiApplication>
#include <QPalette>

#include <iterator>

namespace grid {

namespace {

// System colour indices as the screens name them, and the palette role that
// stands in for each on this desktop.
struct SystemColor {
    int index;
    QPalette::ColorRole role;
};
constexpr SystemColor kSystemColors[] = {
    {4, QPalette::Window},
    {5, QPalette::Base},
    {7, QPalette::WindowText},
    {8, QPalette::Text},
    {12, QPalette::Window},
    {13, QPalette::Highlight},
    {14, QPalette::HighlightedText},
    {15, QPalette::Button},
    {16, QPalette::Dark},
    {18, QPalette::ButtonText},
    {20, QPalette::Light},
    {21, QPalette::Shadow},
    {22, QPalette::Midlight},
    {23, QPalette::ToolTipText},
    {24, QPalette::ToolTipBase},
};

}  // namespace

QColor toQColor(Bgr color) {
    const auto bits = static_cast<std::uint32_t>(color);
    if (bits & 0x80000000u) {
        // 0x8000000D gives index 13 and so Highlight; an index missing from the table keeps
        // Button.
        const int index = static_cast<int>(bits & 0xFFu);
        QPalette::ColorRole role = QPalette::Button;
        for (const SystemColor& s : kSystemColors)
            if (s.index == index) role = s.role;
        return QGuiApplication::palette().color(role);
    }
    return QColor(static_cast<int>(bits & 0xFFu), static_cast<int>((bits >> 8) & 0xFFu),
                  static_cast<int>((bits >> 16) & 0xFFu));
}

// Alpha is dropped, as the packed form has no place for it.
Bgr toBgr(const QColor& color) {
    return static_cast<Bgr>(color.red() | (color.green() << 8) | (color.blue() << 16));
}

}  // namespace grid
