// Control rows both attachment-sheet screens share, placed by the inside
// size of the window in twips: the title bar at the top, the sheet's frame
// under it, and under the frame the print and return buttons at the right;
// and the grids of the sheet with their sizes from their columns and rows.
#pragma once

#include <span>

#include "ui/ControlTable.h"
#include "ui/ScreenLook.h"

namespace ostrand::sheets::rows {

// The screens' "ＭＳ Ｐゴシック" size.
inline constexpr double kPoints = 9.75;
// The window's margin, also the gap between the frame and the buttons.
inline constexpr int kMargin = 120;
inline constexpr int kTitleHeight = 345;
inline constexpr int kButtonWidth = 1800;
inline constexpr int kButtonHeight = 480;
// Where the sheet's own controls start inside the frame.
inline constexpr int kSheetLeft = 180;
// A grid row's height, unless the grid sets its own.
inline constexpr int kRowHeight = 330;

constexpr ui::ControlRow titleBar(int windowWidth) {
    return {.name = "lblTitle",
            .kind = ui::ControlKind::Label,
            .caption = "添付書作成",
            .left = kMargin,
            .top = kMargin,
            .width = windowWidth - 2 * kMargin,
            .height = kTitleHeight,
            .points = 11.25,
            .bordered = true,
            .centred = true};
}

constexpr ui::ControlRow sheetFrame(int windowWidth, int windowHeight) {
    constexpr int top = 2 * kMargin + kTitleHeight;
    return {.name = "fraTenpu",
            .kind = ui::ControlKind::Frame,
            .left = kMargin,
            .top = top,
            .width = windowWidth - 2 * kMargin,
            .height = windowHeight - top - 2 * kMargin - kButtonHeight,
            .points = kPoints};
}

// The width of the sheet's controls that span the frame.
constexpr int sheetWidth(int windowWidth) { return windowWidth - 2 * kMargin - 2 * kSheetLeft; }

constexpr ui::ControlRow printButton(int windowWidth, int windowHeight) {
    return {.name = "cmdPrint",
            .kind = ui::ControlKind::Button,
            .caption = "添付書印刷",
            .left = windowWidth - 2 * (kMargin + kButtonWidth),
            .top = windowHeight - kMargin - kButtonHeight,
            .width = kButtonWidth,
            .height = kButtonHeight,
            .tip = "添付書を印刷します",
            .points = kPoints};
}

constexpr ui::ControlRow backButton(int windowWidth, int windowHeight, const char* tip) {
    return {.name = "cmdCancel",
            .kind = ui::ControlKind::Button,
            .caption = "戻る",
            .left = windowWidth - kMargin - kButtonWidth,
            .top = windowHeight - kMargin - kButtonHeight,
            .width = kButtonWidth,
            .height = kButtonHeight,
            .tip = tip,
            .points = kPoints};
}

// Twips of a length in whole pixels.
constexpr int twipsOf(int pixels) { return pixels * 1440 / 96; }

// A grid's outer width: its columns (the row-heading column first), each
// as wide as the grid makes it in pixels, and its frame lines.
constexpr int gridWidth(std::span<const int> columns) {
    int pixels = 2;
    for (int each : columns) pixels += ui::px(each);
    return twipsOf(pixels);
}

// A grid's outer height: its heading row (0 for none), its rows and its
// frame lines.
constexpr int gridHeight(int heading, int rows, int rowHeight = kRowHeight) {
    return twipsOf(2 + ui::px(heading) + rows * ui::px(rowHeight));
}

// A grid in the sheet's frame.
constexpr ui::ControlRow sheetGrid(const char* name, int left, int top, int width, int height) {
    return {.name = name,
            .kind = ui::ControlKind::Grid,
            .parent = "fraTenpu",
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .points = kPoints};
}

}  // namespace ostrand::sheets::rows
