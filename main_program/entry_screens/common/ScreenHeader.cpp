/*
 * Fills an entry screen's header in two parts: showScreenHeader works from the program state,
 * showFormLabels from the labels of one form, which can be shown again without touching the first
 * part's texts. Both turn code page 932 into Qt text and colour a status label through paintLabel.
 * Labels used without a null test must exist on the screen.
 */
#include "common/ScreenHeader.h"

#include <QLabel>
#include <QPalette>
#include <string>
#include <utility>

#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ui/ProgramCaption.h"
#include "ui/QtText.h"
#include "ui/ScreenLook.h"

namespace ostrand::entry {

void showScreenHeader(QWidget& window, const ui::Controls& controls) {
    const ProgramState& s = state();
    window.setWindowTitle(ui::programCaption());
    // User kind "1" shows the insurer named in the settings; any other value shows the picked one.
    const std::string insurer =
        s.Settings["VAL_USER_KBN"] == "1" ? s.Settings["VAL_HOKENSYA_NAME"] : s.PickedHokensyaName;
    const std::string item =
        trimBlanks(s.ShownEraName + s.Settings["VAL_NENDO"] + sjis(u8"年度　") +
                   s.Settings["VAL_TODOUFUKEN_NAME"] + sjis(u8"　") + insurer);
    auto* itemLabel = controls.get<QLabel>("lblItem");
    itemLabel->setText(QStringLiteral("【") + ui::fromCp932(item) + QStringLiteral("】"));
    // A new text does not by itself resize the label, so a long name could be cut off without
    // this.
    itemLabel->adjustSize();
    controls.get<QLabel>("lblList")->setText(ui::fromCp932(s.ChosahyoCaption));
    auto* sagyo = controls.get<QLabel>("lblSagyouKbn");
    sagyo->setText(ui::fromCp932(s.SagyoKbnCaption));
    // The label's current text colour is passed back in, so that only its background changes.
    paintLabel(*sagyo, ui::fromBgr(static_cast<uint32_t>(s.SagyoKbnColor)),
               sagyo->palette().color(QPalette::WindowText));
    // The update date and the numbering number are read out with the value
    // they show, not as their captions alone.
    for (const auto& [caption, value] :
         {std::pair{"lblUpdateTitle", "lblUpdate"}, std::pair{"lblBangoTitle", "lblBango"}}) {
        auto* captionLabel = controls.get<QLabel>(caption);
        auto* valueLabel = controls.get<QLabel>(value);
        if (captionLabel != nullptr && valueLabel != nullptr)
            ui::tieCaption(captionLabel, valueLabel);
    }
}

void showFormLabels(const ui::Controls& controls, const FormLabels& labels) {
    controls.get<QLabel>("lblPrefecture")->setText(ui::fromCp932(labels.prefecture));
    controls.get<QLabel>("lblAssoc")->setText(ui::fromCp932(labels.insurer));
    auto* status = controls.get<QLabel>("lblErrKbn");
    status->setText(ui::fromCp932(labels.checkStatus));
    // The button-face value is a system colour number and needs its own branch: read as colour
    // bytes, 0x8000000F would give red 15, green 0 and blue 0, nearly black.
    paintLabel(*status,
               labels.statusBackColour == kButtonFaceColour
                   ? ui::buttonFace()
                   : ui::fromBgr(static_cast<uint32_t>(labels.statusBackColour)),
               ui::fromBgr(static_cast<uint32_t>(labels.statusTextColour)));
    controls.get<QLabel>("lblUpdate")->setText(ui::fromCp932(labels.updateDate));
    controls.get<QLabel>("lblBango")->setText(ui::fromCp932(labels.numbering));
}

void paintLabel(QLabel& label, const QColor& back, const QColor& text) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::Window, back);
    palette.setColor(QPalette::WindowText, text);
    label.setPalette(palette);
    // A label does not fill its own background by default, so the Window colour set above would
    // not show without this.
    label.setAutoFillBackground(true);
}

}  // namespace ostrand::entry
