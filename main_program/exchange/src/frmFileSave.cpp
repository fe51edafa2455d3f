/*
 * Gathers survey form files from the IN_DATA folder and saves the chosen ones to a folder the user
 * picks. The kind list decides which files lstSelect_ offers, chosen_ collects the names to save,
 * and cmdFileSave_Click passes these with the source and destination folders to filesave::runSave.
 * The destination comes from frmFileSelect by way of the shared ProgramState. BtnCtrl works out
 * again which controls are usable after each of these steps, so it has to run whenever either list
 * changes.
 */
#include "exchange/frmFileSave.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <array>

#include "ChosenFileList.h"
#include "ExchangeRows.h"
#include "ScreenFrame.h"
#include "ScreenTexts.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SubmissionFiles.h"
#include "ostrand/SubmissionSave.h"
#include "ui/ControlTable.h"
#include "ui/PathLabel.h"
#include "ui/ProgramCaption.h"
#include "ui/QtText.h"
#include "ui/ScreenDirectory.h"
#include "ui/ScreenFit.h"
#include "ui/ScreenLook.h"
#include "ui/WaitCursor.h"

namespace ostrand::exchange {
using namespace ostrand::ui;
namespace {

// The kind list in its order (not the intake's): caption before the
// pattern, form kind.
struct KindItem {
    // Ends in an open bracket: firstDisplay appends the file pattern of formKind and the closing
    // bracket.
    const char* caption;
    int formKind;
};
// The combo box is filled in this order and kindChosen uses its index here directly, so the array
// order is also the order on screen.
constexpr KindItem kKinds[] = {{"保険者票 (", 1},
                               {"世帯票　  (", 2},
                               {"組合員票 (", 3},
                               {"全調査票 (", submission::kAllKinds}};

constexpr rows::Window kWindow{7635, 8325, rows::kWide};
constexpr int kInner = kWindow.inner();

// The constructor fetches controls by these name strings, so a name changed here has to change
// there as well.
constexpr auto kControls = rows::joined(
    rows::heading("  提出用調査票ファイル保存", kWindow),
    std::array{rows::frame("fraFileSave0", "保存対象のファイル選択", 240, 975, kInner, 2805)},
    rows::kindChoice("fraFileSave0", 165, 420, 1470, 4200, rows::kFormKinds),
    std::array{
        rows::label("lblSelect", "選択ﾌｧｲﾙ名 ： ", "fraFileSave0", 165, 840, 1185, 210,
                    "lstSelect"),
        ControlRow{.name = "lstSelect",
                   .kind = ControlKind::ListBox,
                   .parent = "fraFileSave0",
                   .left = 1470,
                   .top = 840,
                   .width = 4200,
                   .height = 1800,
                   .tip = "ファイルを選択します",
                   .points = rows::kPoints},
        rows::addAllButton("fraFileSave0", 5790, 2265, "右記の全ファイルを下記に追加します")},
    rows::chosenFiles("fraFileSave2", 240, 3900, kInner, 4200,
                      {"保存対象ファイル", "保存ﾌｧｲﾙ名 ： ", "保存ﾌｧｲﾙ名を全部削除します",
                       "選択した保存ﾌｧｲﾙ名を削除します"}),
    std::array{
        rows::frame("fraFileSave1", "ファイルの保存場所", 240, 6570, kInner, 900, "lblFileName"),
        rows::pathLabel("lblFileName", "fraFileSave1", 165, 420, 6360, 315),
        ControlRow{.name = "cmdFileSelect",
                   .kind = ControlKind::Button,
                   .caption = "…",
                   .parent = "fraFileSave1",
                   .left = 6615,
                   .top = 420,
                   .width = 375,
                   .height = 315,
                   .tip = "ﾌｧｲﾙの保存場所を選択します",
                   .points = rows::kPoints,
                   .spoken = "ﾌｧｲﾙの保存場所を選択"}},
    rows::runAndBack("cmdFileSave", "  提出用調査票ファイル保存", "ファイル保存を開始します", 2970,
                     7590));

}  // namespace

frmFileSave::frmFileSave(QWidget* opener) : ModalScreen(opener) {
    const Controls controls = frameScreen(
        *this, "frmFileSave", QStringLiteral("提出用調査票ファイル保存"), kWindow, kControls);
    lblItem_ = controls.get<QLabel>("lblItem");
    fraFileSave0_ = controls.get<QGroupBox>("fraFileSave0");
    cmbFileKnd_ = controls.get<QComboBox>("cmbFileKnd");
    lstSelect_ = controls.get<QListWidget>("lstSelect");
    cmdAdd_ = controls.get<QPushButton>("cmdAdd");
    chosen_ = new ChosenFileList(controls, this);
    fraFileSave1_ = controls.get<QGroupBox>("fraFileSave1");
    lblFileName_ = controls.get<PathLabel>("lblFileName");
    lblFileName_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    cmdFileSelect_ = controls.get<QPushButton>("cmdFileSelect");
    cmdFileSave_ = controls.get<QPushButton>("cmdFileSave");
    cmdFileSave_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    cmdCancel_ = controls.get<QPushButton>("cmdCancel");

    // activated fires on a choice by the user and not on setCurrentIndex, which is why
    // firstDisplay calls kindChosen itself.
    connect(cmbFileKnd_, &QComboBox::activated, this, &frmFileSave::kindChosen);
    // The rows of lstSelect_ are bare file names, so the name to keep is the row text unchanged.
    chosen_->takeFrom(lstSelect_, [](const QString& name) { return name; });
    connect(cmdAdd_, &QPushButton::clicked, this, &frmFileSave::addAll);
    connect(chosen_, &ChosenFileList::changed, this, [this] { BtnCtrl(true); });
    connect(cmdFileSelect_, &QPushButton::clicked, this, &frmFileSave::cmdFileSelect_Click);
    connect(cmdFileSave_, &QPushButton::clicked, this, &frmFileSave::cmdFileSave_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    pressedByEsc(cmdCancel_);
}

bool frmFileSave::firstDisplay() {
    WaitCursor wait;
    setWindowTitle(programCaption());
    lblItem_->setText(prefectureLine());
    // Emptied first so that a repeated display does not list the kinds twice.
    cmbFileKnd_->clear();
    for (const KindItem& k : kKinds)
        cmbFileKnd_->addItem(QString::fromUtf8(k.caption) +
                             fromCp932(submission::filePattern(k.formKind)) + u')');
    cmbFileKnd_->setCurrentIndex(0);
    kindChosen(0);
    centreFitted(*this, designedSize(kWindow));
    return true;
}

// A new kind also empties the chosen list, so names gathered under the previous kind do not carry
// over. An index outside kKinds, such as the -1 of a combo box without a selection, leaves both
// lists empty.
void frmFileSave::kindChosen(int index) {
    lstSelect_->clear();
    chosen_->clear();
    if (index >= 0 && index < static_cast<int>(std::size(kKinds)))
        for (const std::string& name :
             filesave::filesOfKind(state().Settings["IN_DATA"], kKinds[index].formKind))
            lstSelect_->addItem(fromCp932(name));
    BtnCtrl(true);
}

// Copies the names in list order and leaves lstSelect_ as it is.
void frmFileSave::addAll() {
    for (int i = 0; i < lstSelect_->count(); ++i) chosen_->add(lstSelect_->item(i)->text());
}

void frmFileSave::cmdFileSelect_Click() {
    ProgramState& s = state();
    // Has to be set before the screen opens: frmFileSelect reads the mode in its constructor, and
    // a value other than 0 makes it pick a folder.
    s.FileSelectMode = 1;
    ui::openScreen("frmFileSelect", this, cmdFileSelect_->accessibleName());
    // frmFileSelect stores a path only when the user confirms. As the path is cleared below after
    // each reading, a cancelled selection gives an empty one here and also drops the destination
    // chosen earlier.
    destination_ = s.FileSelectPath;
    lblFileName_->setText(fromCp932(destination_));
    s.FileSelectPath.clear();
    BtnCtrl(true);
}

void frmFileSave::cmdFileSave_Click() {
    ProgramState& s = state();
    const std::string destination = trimBlanks(destination_);
    // The save button does not depend on the destination, so a missing one is caught here, and the
    // focus goes to the button that supplies it.
    if (destination.empty()) {
        showMessage("B0120", toCp932(fraFileSave1_->title().trimmed()).value_or(""),
                    sjis(u8"選択"));
        cmdFileSelect_->setFocus();
        return;
    }
    if (!chosen_->confirmStart(filesave::processName(), u8"保存対象")) return;
    // Paints at once, because runSave works within this call and no paint events are handled until
    // it returns.
    repaint();
    WaitCursor wait;
    BtnCtrl(false);
    const filesave::Result result =
        filesave::runSave(chosen_->entries(), s.Settings["IN_DATA"], destination);
    // The count of saved files is reported only for a run that was not stopped by a failure.
    if (!result.stoppedOnFailure)
        showMessage("B0061", filesave::processName(), "",
                    sjis(u8"保存件数 = ") + std::to_string(result.saved) + sjis(u8"ファイル"));
    BtnCtrl(true);
}

// With false the whole screen is locked for the length of a save. With true each button is judged
// on its own: cmdAdd_ needs at least one listed file, while saving and picking the folder need at
// least one chosen file. The user is thus led from files to folder to save.
void frmFileSave::BtnCtrl(bool enable) {
    for (QWidget* w : std::initializer_list<QWidget*>{fraFileSave0_, fraFileSave1_, cmdCancel_})
        w->setEnabled(enable);
    setEnabled(enable);
    cmdAdd_->setEnabled(enable && lstSelect_->count() > 0);
    const bool any = enable && !chosen_->empty();
    cmdFileSave_->setEnabled(any);
    cmdFileSelect_->setEnabled(any);
    chosen_->enable(enable);
}

}  // namespace ostrand::exchange
