// Control rows the exchange screens share: their font, the title bar and
// the survey line under it.
#pragma once

#include "ui/ControlTable.h"

namespace ostrand::exchange::rows {

// The screens' "ＭＳ Ｐゴシック" size; the title bar's is larger.
inline constexpr double kPoints = 9.75;

constexpr ui::ControlRow titleBar(const char* caption, int left, int top, int width) {
    return {.name = "lblTitle",
            .kind = ui::ControlKind::Label,
            .caption = caption,
            .left = left,
            .top = top,
            .width = width,
            .height = 345,
            .points = 11.25,
            .bordered = true,
            .centred = true};
}

// The survey year, prefecture (and insurer) line under the title bar.
constexpr ui::ControlRow surveyLine(int left, int top, int width) {
    return {.name = "lblItem",
            .kind = ui::ControlKind::Label,
            .left = left,
            .top = top,
            .width = width,
            .height = 210,
            .points = kPoints};
}

}  // namespace ostrand::exchange::rows
