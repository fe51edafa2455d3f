// Control rows the exchange screens share: their window and font, labels,
// buttons, lists and frames in that font, the title bar with the survey
// line under it, the lists of the file browser with the choice of a file
// kind, the list of chosen files, and the buttons that run a screen's work
// and leave it; and the one table that joins a screen's parts.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <tuple>

#include "ui/ControlTable.h"

namespace ostrand::exchange::rows {

// The screens' "ＭＳ Ｐゴシック" size; the title bar's is larger.
inline constexpr double kPoints = 9.75;

// A screen's window in twips, and where its title bar and survey line
// stand: the prefecture's file screens and the data reception keep a wider
// margin.
struct Margins {
    int left;
    int titleTop;
    int lineTop;
};
inline constexpr Margins kNarrow{120, 120, 555};
inline constexpr Margins kWide{240, 180, 645};

struct Window {
    int width;
    int height;
    Margins margins;
    // The width inside the margins.
    constexpr int inner() const { return width - 2 * margins.left; }
};

// A control of the screens' font at its place.
constexpr ui::ControlRow placed(const char* name, ui::ControlKind kind, const char* caption,
                                const char* parent, int left, int top, int width, int height) {
    return {.name = name,
            .kind = kind,
            .caption = caption,
            .parent = parent,
            .left = left,
            .top = top,
            .width = width,
            .height = height,
            .points = kPoints};
}

constexpr ui::ControlRow label(const char* name, const char* caption, const char* parent, int left,
                               int top, int width, int height, const char* captionOf = nullptr) {
    ui::ControlRow row =
        placed(name, ui::ControlKind::Label, caption, parent, left, top, width, height);
    row.captionOf = captionOf;
    return row;
}

// A label showing a path, kept within its box (ui::PathLabel).
constexpr ui::ControlRow pathLabel(const char* name, const char* parent, int left, int top,
                                   int width, int height) {
    return placed(name, ui::ControlKind::PathLabel, "", parent, left, top, width, height);
}

constexpr ui::ControlRow button(const char* name, const char* caption, const char* parent, int left,
                                int top, int width, int height, const char* tip) {
    ui::ControlRow row =
        placed(name, ui::ControlKind::Button, caption, parent, left, top, width, height);
    row.tip = tip;
    return row;
}

constexpr ui::ControlRow listBox(const char* name, const char* parent, int left, int top, int width,
                                 int height, const char* spoken = "") {
    ui::ControlRow row =
        placed(name, ui::ControlKind::ListBox, "", parent, left, top, width, height);
    row.spoken = spoken;
    return row;
}

// A frame on the window; `captionOf` names the one control it captions.
constexpr ui::ControlRow frame(const char* name, const char* caption, int left, int top, int width,
                               int height, const char* captionOf = nullptr) {
    ui::ControlRow row =
        placed(name, ui::ControlKind::Frame, caption, nullptr, left, top, width, height);
    row.captionOf = captionOf;
    return row;
}

// The title bar across the window and under it the survey year,
// prefecture (and insurer) line, `lineRoom` twips shorter.
constexpr std::array<ui::ControlRow, 2> heading(const char* caption, const Window& window,
                                                int lineRoom = 0) {
    const Margins& m = window.margins;
    ui::ControlRow title =
        label("lblTitle", caption, nullptr, m.left, m.titleTop, window.inner(), 345);
    title.points = 11.25;
    title.bordered = true;
    title.centred = true;
    return {
        {title, label("lblItem", "", nullptr, m.left, m.lineTop, window.inner() - lineRoom, 210)}};
}

// The heading with the caption of the form kind in work at the right of
// the survey line, as wide as the longest caption.
constexpr std::array<ui::ControlRow, 3> headingWithFormKind(const char* caption,
                                                            const Window& window) {
    const auto [title, line] = heading(caption, window, 1290);
    return {{title, line,
             label("lblListName", "", nullptr, window.width - 1320, window.margins.lineTop, 1200,
                   210)}};
}

// The drive, folder and file lists that FileBrowser works, in the frame
// `parent`: the drive list at `top` over the folder list, the file list
// beside the folders.
constexpr std::array<ui::ControlRow, 3> fileBrowser(const char* parent, int top, int folderWidth,
                                                    int fileWidth, int listHeight) {
    const int listTop = top + 420;
    return {{{.name = "drvSelect",
              .kind = ui::ControlKind::ComboBox,
              .parent = parent,
              .left = 165,
              .top = top,
              .width = folderWidth,
              .height = 330,
              .tip = "ドライブを選択します",
              .points = kPoints,
              .spoken = "ドライブ"},
             listBox("dirSelect", parent, 165, listTop, folderWidth, listHeight, "フォルダ"),
             listBox("filSelect", parent, 3285, listTop, fileWidth, listHeight, "ファイル")}};
}

// The list of file kinds with its caption before it.
struct KindTexts {
    const char* caption;
    const char* tip;
};
// The kinds of survey form of the intake and save screens.
inline constexpr KindTexts kFormKinds{"調査票種類 ： ", "調査票種別を選択します"};

constexpr std::array<ui::ControlRow, 2> kindChoice(const char* parent, int left, int top,
                                                   int listLeft, int listWidth,
                                                   const KindTexts& texts) {
    return {{label("lblFileKnd", texts.caption, parent, left, top, 1185, 330, "cmbFileKnd"),
             {.name = "cmbFileKnd",
              .kind = ui::ControlKind::ComboBox,
              .parent = parent,
              .left = listLeft,
              .top = top,
              .width = listWidth,
              .height = 330,
              .tip = texts.tip,
              .points = kPoints}}};
}

// "全部追加": every file of the list goes to the chosen files.
constexpr ui::ControlRow addAllButton(const char* parent, int left, int top, const char* tip) {
    return button("cmdAdd", "全部追加", parent, left, top, 1200, 375, tip);
}

// What the chosen files are for: the frame's caption, the list's, and the
// tips of the delete buttons.
struct ChosenTexts {
    const char* frame;
    const char* list;
    const char* allDeleteTip;
    const char* deleteTip;
};

// The frame `frameName` across the window at `top` with the controls
// ChosenFileList works: the list with its caption, under it the count and
// its unit, and the two delete buttons at the frame's right.
constexpr std::array<ui::ControlRow, 7> chosenFiles(const char* frameName, int left, int top,
                                                    int frameWidth, int listWidth,
                                                    const ChosenTexts& texts) {
    const int buttonsTop = 2010;
    const int deleteLeft = frameWidth - 1365;
    const int allDeleteLeft = deleteLeft - 1320;
    return {{frame(frameName, texts.frame, left, top, frameWidth, 2550),
             label("lblFile", texts.list, frameName, 165, 420, 1185, 210, "lstFile"),
             listBox("lstFile", frameName, 1470, 420, listWidth, 1500),
             label("lblCnt", "", frameName, 1470, buttonsTop, 900, 375),
             label("lblCntUnit", "件", frameName, 2490, buttonsTop, allDeleteLeft - 2610, 375),
             button("cmdAllDel", "全部削除", frameName, allDeleteLeft, buttonsTop, 1200, 375,
                    texts.allDeleteTip),
             button("cmdDel", "1行削除", frameName, deleteLeft, buttonsTop, 1200, 375,
                    texts.deleteTip)}};
}

// "戻る", which closes the screen (Esc).
constexpr ui::ControlRow backButton(int left, int top, int width, int height,
                                    const char* tip = "処理メニュー画面へ戻ります") {
    return button("cmdCancel", "戻る", nullptr, left, top, width, height, tip);
}

// The button that runs the screen's work and "戻る" right of it.
constexpr std::array<ui::ControlRow, 2> runAndBack(const char* name, const char* caption,
                                                   const char* tip, int left, int top) {
    return {{button(name, caption, nullptr, left, top, 2805, 495, tip),
             backButton(left + 2925, top, 1500, 495)}};
}

// The number of rows of a part of a table: a std::array or an array.
template <typename Part>
inline constexpr std::size_t kRowCount = std::tuple_size_v<Part>;
template <std::size_t N>
inline constexpr std::size_t kRowCount<ui::ControlRow[N]> = N;

// One table of the parts in their order.
template <typename... Parts>
constexpr auto joined(const Parts&... parts) {
    std::array<ui::ControlRow, (kRowCount<Parts> + ...)> all{};
    auto next = all.begin();
    ((next = std::copy(std::begin(parts), std::end(parts), next)), ...);
    return all;
}

}  // namespace ostrand::exchange::rows
