// Control rows both attachment-sheet screens share, placed by the inside
// size of the window in twips: the title bar at the top, the sheet's frame
// under it with the survey line and the prefecture's grid, and under the
// frame the print and return buttons at the right; and the grids of the
// sheet with their sizes from their columns and rows.
#pragma once

#include <span>

#include "ui/ControlTable.h"
#include "ui/ScreenLook.h"

namespace ostrand::sheets::rows {

// The window's size inside in twips.
struct Window {
    int width;
    int height;
};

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

constexpr ui::ControlRow titleBar(const Window& window) {
    return {.name = "lblTitle",
            .kind = ui::ControlKind::Label,
            .caption = "添付書作成",
            .left = kMargin,
            .top = kMargin,
            .width = window.width - 2 * kMargin,
            .height = kTitleHeight,
            .points = 11.25,
            .bordered = true,
            .centred = true};
}

constexpr ui::ControlRow sheetFrame(const Window& window) {
    constexpr int top = 2 * kMargin + kTitleHeight;
    return {.name = "fraTenpu",
            .kind = ui::ControlKind::Frame,
            .left = kMargin,
            .top = top,
            .width = window.width - 2 * kMargin,
            .height = window.height - top - 2 * kMargin - kButtonHeight,
            .points = kPoints};
}

// The width of the sheet's controls that span the frame.
constexpr int sheetWidth(const Window& window) {
    return window.width - 2 * kMargin - 2 * kSheetLeft;
}

// The survey year, prefecture and insurer line at the top of the sheet.
constexpr ui::ControlRow surveyLine(const Window& window) {
    return {.name = "lblItem",
            .kind = ui::ControlKind::Label,
            .parent = "fraTenpu",
            .left = kSheetLeft,
            .top = 570,
            .width = sheetWidth(window),
            .height = 210,
            .points = kPoints};
}

constexpr ui::ControlRow printButton(const Window& window) {
    return {.name = "cmdPrint",
            .kind = ui::ControlKind::Button,
            .caption = "添付書印刷",
            .left = window.width - 2 * (kMargin + kButtonWidth),
            .top = window.height - kMargin - kButtonHeight,
            .width = kButtonWidth,
            .height = kButtonHeight,
            .tip = "添付書を印刷します",
            .points = kPoints};
}

constexpr ui::ControlRow backButton(const Window& window, const char* tip) {
    return {.name = "cmdCancel",
            .kind = ui::ControlKind::Button,
            .caption = "戻る",
            .left = window.width - kMargin - kButtonWidth,
            .top = window.height - kMargin - kButtonHeight,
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

// The prefecture's grid under the survey line: its heading cell, the
// row-heading column first, and the prefecture.
inline constexpr int kPrefectureColumns[] = {1560, 2400};
constexpr ui::ControlRow prefectureGrid() {
    return sheetGrid("ssList0", kSheetLeft, 870, gridWidth(kPrefectureColumns), gridHeight(0, 1));
}

}  // namespace ostrand::sheets::rows
