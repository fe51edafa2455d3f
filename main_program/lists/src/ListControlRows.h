// Control rows the list screens share, placed by what differs between
// them: the title bar, the hit count with its "件" and the legend beside it
// under the list, and the back button.
#pragma once

#include "ui/ControlTable.h"

namespace ostrand::lists::rows {

constexpr ui::ControlRow titleBar(const char* caption, int width) {
    return {.name = "lblTitle",
            .kind = ui::ControlKind::Label,
            .caption = caption,
            .width = width,
            .height = 300,
            .points = 11.25,
            .bordered = true,
            .centred = true};
}

// The count line starts at `left` of `parent`; "件" and the legend follow.
constexpr ui::ControlRow hitCount(const char* parent, int left, int top) {
    return {.name = "lblCnt",
            .kind = ui::ControlKind::Label,
            .parent = parent,
            .left = left,
            .top = top,
            .width = 900,
            .height = 255,
            .back = 0x00FFFFFF,
            .bordered = true};
}

constexpr ui::ControlRow hitUnit(const char* parent, int left, int top) {
    return {.name = "Label2",
            .kind = ui::ControlKind::Label,
            .caption = "件",
            .parent = parent,
            .left = left + 945,
            .top = top,
            .width = 240,
            .height = 255};
}

constexpr ui::ControlRow hitLegend(const char* parent, int left, int top, int width) {
    return {.name = "lblWarning",
            .kind = ui::ControlKind::Label,
            .parent = parent,
            .left = left + 1230,
            .top = top,
            .width = width,
            .height = 255,
            .fore = 16711680};
}

constexpr ui::ControlRow backButton(int windowWidth, int top, int height, const char* tip) {
    return {.name = "cmdCancel",
            .kind = ui::ControlKind::Button,
            .caption = "戻る",
            .left = windowWidth - 1560,
            .top = top,
            .width = 1500,
            .height = height,
            .tip = tip};
}

}  // namespace ostrand::lists::rows
