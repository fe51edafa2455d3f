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
#include "ScreenTexts.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SubmissionFiles.h"
#include "ostrand/SubmissionSave.h"
#include "ui/ControlTable.h"
#include "ui/QtText.h"
#include "ui/ScreenDirectory.h"
#include "ui/ScreenLook.h"
#include "ui/WaitCursor.h"

namespace ostrand::exchange {
using namespace ostrand::ui;
namespace {

using ui::ControlKind;
using ui::ControlRow;

// The kind list in its order (not the intake's): caption before the
// pattern, form kind.
struct KindItem {
    const char* caption;
    int formKind;
};
constexpr KindItem kKinds[] = {{"保険者票 (", 1},
                               {"世帯票　  (", 2},
                               {"組合員票 (", 3},
                               {"全調査票 (", submission::kAllKinds}};

constexpr int kWindowWidth = 7635;
constexpr int kWindowHeight = 8325;
constexpr int kInner = kWindowWidth - 480;

constexpr std::array kSelect{
    rows::titleBar("  提出用調査票ファイル保存", 240, 180, kInner),
    rows::surveyLine(240, 645, kInner),
    ControlRow{.name = "fraFileSave0",
               .kind = ControlKind::Frame,
               .caption = "保存対象のファイル選択",
               .left = 240,
               .top = 975,
               .width = kInner,
               .height = 2805,
               .points = rows::kPoints},
    ControlRow{.name = "lblFileKnd",
               .kind = ControlKind::Label,
               .caption = "調査票種類 ： ",
               .parent = "fraFileSave0",
               .left = 165,
               .top = 420,
               .width = 1185,
               .height = 330,
               .points = rows::kPoints,
               .captionOf = "cmbFileKnd"},
    ControlRow{.name = "cmbFileKnd",
               .kind = ControlKind::ComboBox,
               .parent = "fraFileSave0",
               .left = 1470,
               .top = 420,
               .width = 4200,
               .height = 330,
               .tip = "調査票種別を選択します",
               .points = rows::kPoints},
    ControlRow{.name = "lblSelect",
               .kind = ControlKind::Label,
               .caption = "選択ﾌｧｲﾙ名 ： ",
               .parent = "fraFileSave0",
               .left = 165,
               .top = 840,
               .width = 1185,
               .height = 210,
               .points = rows::kPoints,
               .captionOf = "lstSelect"},
    ControlRow{.name = "lstSelect",
               .kind = ControlKind::ListBox,
               .parent = "fraFileSave0",
               .left = 1470,
               .top = 840,
               .width = 4200,
               .height = 1800,
               .tip = "ファイルを選択します",
               .points = rows::kPoints},
    ControlRow{.name = "cmdAdd",
               .kind = ControlKind::Button,
               .caption = "全部追加",
               .parent = "fraFileSave0",
               .left = 5790,
               .top = 2265,
               .width = 1200,
               .height = 375,
               .tip = "右記の全ファイルを下記に追加します",
               .points = rows::kPoints},
    ControlRow{.name = "fraFileSave2",
               .kind = ControlKind::Frame,
               .caption = "保存対象ファイル",
               .left = 240,
               .top = 3900,
               .width = kInner,
               .height = 2550,
               .points = rows::kPoints},
};
constexpr std::array kSave{
    ControlRow{.name = "fraFileSave1",
               .kind = ControlKind::Frame,
               .caption = "ファイルの保存場所",
               .left = 240,
               .top = 6570,
               .width = kInner,
               .height = 900,
               .points = rows::kPoints,
               .captionOf = "lblFileName"},
    ControlRow{.name = "lblFileName",
               .kind = ControlKind::Label,
               .parent = "fraFileSave1",
               .left = 165,
               .top = 420,
               .width = 6360,
               .height = 315,
               .points = rows::kPoints},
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
               .spoken = "ﾌｧｲﾙの保存場所を選択"},
    ControlRow{.name = "cmdFileSave",
               .kind = ControlKind::Button,
               .caption = "  提出用調査票ファイル保存",
               .left = 2970,
               .top = 7590,
               .width = 2805,
               .height = 495,
               .tip = "ファイル保存を開始します",
               .points = rows::kPoints},
    ControlRow{.name = "cmdCancel",
               .kind = ControlKind::Button,
               .caption = "戻る",
               .left = 5895,
               .top = 7590,
               .width = 1500,
               .height = 495,
               .tip = "処理メニュー画面へ戻ります",
               .points = rows::kPoints},
};
constexpr auto kControls =
    rows::joined(kSelect,
                 rows::chosenFiles("fraFileSave2", kInner, "保存ﾌｧｲﾙ名 ： ", 4200,
                                   "保存ﾌｧｲﾙ名を全部削除します", "選択した保存ﾌｧｲﾙ名を削除します"),
                 kSave);

}  // namespace

frmFileSave::frmFileSave(QWidget* opener) : ModalScreen(opener) {
    setObjectName(QStringLiteral("frmFileSave"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(screenFont(rows::kPoints));
    setHeading(*this, QStringLiteral("提出用調査票ファイル保存"));
    setFixedSize(px(kWindowWidth), px(kWindowHeight));
    const Controls controls = buildControls(*this, kControls);
    lblItem_ = controls.get<QLabel>("lblItem");
    fraFileSave0_ = controls.get<QGroupBox>("fraFileSave0");
    cmbFileKnd_ = controls.get<QComboBox>("cmbFileKnd");
    lstSelect_ = controls.get<QListWidget>("lstSelect");
    cmdAdd_ = controls.get<QPushButton>("cmdAdd");
    fraFileSave2_ = controls.get<QGroupBox>("fraFileSave2");
    chosen_ = new ChosenFileList(controls, this);
    fraFileSave1_ = controls.get<QGroupBox>("fraFileSave1");
    lblFileName_ = controls.get<QLabel>("lblFileName");
    lblFileName_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    cmdFileSelect_ = controls.get<QPushButton>("cmdFileSelect");
    cmdFileSave_ = controls.get<QPushButton>("cmdFileSave");
    cmdFileSave_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    cmdCancel_ = controls.get<QPushButton>("cmdCancel");

    connect(cmbFileKnd_, &QComboBox::activated, this, &frmFileSave::kindChosen);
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
    const ProgramState& s = state();
    lblItem_->setText(fromCp932(trimBlanks(s.ShownEraName + s.Settings["VAL_NENDO"] +
                                           sjis(u8"年度　") + s.Settings["VAL_TODOUFUKEN_NAME"])));
    cmbFileKnd_->clear();
    for (const KindItem& k : kKinds)
        cmbFileKnd_->addItem(QString::fromUtf8(k.caption) +
                             fromCp932(submission::filePattern(k.formKind)) + u')');
    cmbFileKnd_->setCurrentIndex(0);
    kindChosen(0);
    centreOnScreen(*this);
    return true;
}

void frmFileSave::kindChosen(int index) {
    lstSelect_->clear();
    chosen_->clear();
    if (index >= 0 && index < static_cast<int>(std::size(kKinds)))
        for (const std::string& name :
             filesave::filesOfKind(state().Settings["IN_DATA"], kKinds[index].formKind))
            lstSelect_->addItem(fromCp932(name));
    BtnCtrl(true);
}

void frmFileSave::addAll() {
    for (int i = 0; i < lstSelect_->count(); ++i) chosen_->add(lstSelect_->item(i)->text());
}

void frmFileSave::cmdFileSelect_Click() {
    ProgramState& s = state();
    s.FileSelectMode = 1;
    ui::openScreen("frmFileSelect", this, cmdFileSelect_->accessibleName());
    destination_ = s.FileSelectPath;
    lblFileName_->setText(fromCp932(destination_));
    s.FileSelectPath.clear();
    BtnCtrl(true);
}

void frmFileSave::cmdFileSave_Click() {
    ProgramState& s = state();
    const std::string destination = trimBlanks(destination_);
    if (destination.empty()) {
        showMessage("B0120", toCp932(fraFileSave1_->title().trimmed()).value_or(""),
                    sjis(u8"選択"));
        cmdFileSelect_->setFocus();
        return;
    }
    showMessage(
        "B0091", filesave::processName() + sjis(u8"を開始し"), sjis(u8"よろしいですか"),
        sjis(u8"保存対象 = ") + toCp932(chosen_->countText()).value_or("") + sjis(u8"ファイル"));
    if (s.MsgAnswer != msgbox::AnswerYes) return;
    repaint();
    WaitCursor wait;
    BtnCtrl(false);
    const filesave::Result result =
        filesave::runSave(chosen_->entries(), s.Settings["IN_DATA"], destination);
    if (!result.stoppedOnFailure)
        showMessage("B0061", filesave::processName(), "",
                    sjis(u8"保存件数 = ") + std::to_string(result.saved) + sjis(u8"ファイル"));
    BtnCtrl(true);
}

void frmFileSave::BtnCtrl(bool enable) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{fraFileSave0_, fraFileSave1_, fraFileSave2_, cmdCancel_})
        w->setEnabled(enable);
    setEnabled(enable);
    cmdAdd_->setEnabled(enable && lstSelect_->count() > 0);
    const bool any = enable && !chosen_->empty();
    cmdFileSave_->setEnabled(any);
    cmdFileSelect_->setEnabled(any);
    chosen_->enableButtons(enable);
}

}  // namespace ostrand::exchange
