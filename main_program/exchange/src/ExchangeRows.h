// Control rows the exchange screens share: their font, the title bar, the
// survey line under it, the lists of the file browser and the list of
// chosen files.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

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

// The drive, folder and file lists that FileBrowser works.
constexpr ui::ControlRow driveList(const char* parent, int left, int top, int width) {
    return {.name = "drvSelect",
            .kind = ui::ControlKind::ComboBox,
            .parent = parent,
            .left = left,
            .top = top,
            .width = width,
            .height = 330,
            .tip = "ドライブを選択します",
            .points = kPoints,
            .spoken = "ドライブ"};
}

constexpr ui::ControlRow folderList(const char* parent, int left, int top, int width, int height) {
    return {.name = "dirSelect",
            .kind = ui::ControlKind::ListBox,
            .parent = parent,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .points = kPoints,
            .spoken = "フォルダ"};
}

constexpr ui::ControlRow fileList(const char* parent, int left, int top, int width, int height) {
    return {.name = "filSelect",
            .kind = ui::ControlKind::ListBox,
            .parent = parent,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .points = kPoints,
            .spoken = "ファイル"};
}

// The controls ChosenFileList works, in the frame `parent` of the width
// given: the list with its caption, under it the count and its unit, and
// the two delete buttons at the frame's right.
constexpr std::array<ui::ControlRow, 6> chosenFiles(const char* parent, int frameWidth,
                                                    const char* caption, int listWidth,
                                                    const char* allDeleteTip,
                                                    const char* deleteTip) {
    const int buttonsTop = 2010;
    const int deleteLeft = frameWidth - 1365;
    const int allDeleteLeft = deleteLeft - 1320;
    return {{{.name = "lblFile",
              .kind = ui::ControlKind::Label,
              .caption = caption,
              .parent = parent,
              .left = 165,
              .top = 420,
              .width = 1185,
              .height = 210,
              .points = kPoints,
              .captionOf = "lstFile"},
             {.name = "lstFile",
              .kind = ui::ControlKind::ListBox,
              .parent = parent,
              .left = 1470,
              .top = 420,
              .width = listWidth,
              .height = 1500,
              .points = kPoints},
             {.name = "lblCnt",
              .kind = ui::ControlKind::Label,
              .parent = parent,
              .left = 1470,
              .top = buttonsTop,
              .width = 900,
              .height = 375,
              .points = kPoints},
             {.name = "lblCntUnit",
              .kind = ui::ControlKind::Label,
              .caption = "件",
              .parent = parent,
              .left = 2490,
              .top = buttonsTop,
              .width = allDeleteLeft - 2610,
              .height = 375,
              .points = kPoints},
             {.name = "cmdAllDel",
              .kind = ui::ControlKind::Button,
              .caption = "全部削除",
              .parent = parent,
              .left = allDeleteLeft,
              .top = buttonsTop,
              .width = 1200,
              .height = 375,
              .tip = allDeleteTip,
              .points = kPoints},
             {.name = "cmdDel",
              .kind = ui::ControlKind::Button,
              .caption = "1行削除",
              .parent = parent,
              .left = deleteLeft,
              .top = buttonsTop,
              .width = 1200,
              .height = 375,
              .tip = deleteTip,
              .points = kPoints}}};
}

// One table of the parts in their order.
template <std::size_t... N>
constexpr auto joined(const std::array<ui::ControlRow, N>&... parts) {
    std::array<ui::ControlRow, (N + ...)> all{};
    auto next = all.begin();
    ((next = std::copy(parts.begin(), parts.end(), next)), ...);
    return all;
}

}  // namespace ostrand::exchange::rows
