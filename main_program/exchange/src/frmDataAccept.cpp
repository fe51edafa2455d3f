/*
 * Takes the name of one input file and runs data acceptance and checking on it. A path that is
 * typed, or picked through frmFileSelect, goes to cmdDataAccept_Click, which converts it, tests it
 * and asks before starting; receive then passes it to runDataAccept together with hooks for the
 * child program and the log window. How that run ends decides whether the screen closes or stays
 * for another try. Screen and picker share ProgramState: FileSelectMode is set before the picker
 * opens and FileSelectPath is read after it.
 */
#include "exchange/frmDataAccept.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ExchangeRows.h"
#include "ScreenFrame.h"
#include "ScreenTexts.h"
#include "ostrand/DataAcceptRun.h"
#include "ostrand/FileUtil.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "ui/ChildProgram.h"
#include "ui/ControlTable.h"
#include "ui/ProgramCaption.h"
#include "ui/QtText.h"
#include "ui/ScreenDirectory.h"
#include "ui/ScreenFit.h"
#include "ui/ScreenLook.h"
#include "ui/WaitCursor.h"

namespace ostrand::exchange {
using namespace ostrand::ui;
namespace {

constexpr rows::Window kWindow{9090, 3030, rows::kWide};
constexpr int kInner = kWindow.inner();

constexpr ControlRow kRows[] = {
    {.name = "lblListName",
     .kind = ControlKind::Label,
     .left = 240,
     .top = 975,
     .width = kInner,
     .height = 255,
     .points = 12,
     .bold = true},
    rows::frame("fraMenu", "", 240, 1350, kInner, 825),
    {.name = "lblFile",
     .kind = ControlKind::Label,
     .caption = "入力ﾌｧｲﾙ名 ：",
     .parent = "fraMenu",
     .left = 165,
     .top = 270,
     .width = 1125,
     .height = 330,
     .points = rows::kPoints,
     .captionOf = "txtIn"},
    {.name = "txtIn",
     .kind = ControlKind::TextBox,
     .parent = "fraMenu",
     .left = 1380,
     .top = 270,
     .width = 6600,
     .height = 330,
     .tip = "入力ﾌｧｲﾙ名を入力します",
     .points = rows::kPoints},
    {.name = "cmdFileSelect",
     .kind = ControlKind::Button,
     .caption = "…",
     .parent = "fraMenu",
     .left = 8070,
     .top = 270,
     .width = 375,
     .height = 315,
     .tip = "入力ﾌｧｲﾙ名を参照します",
     .points = rows::kPoints,
     .spoken = "入力ﾌｧｲﾙ名を参照"},
    rows::button("cmdDataAccept", "ﾃﾞｰﾀ受付・ﾁｪｯｸ開始", nullptr, 4440, 2295, 2145, 495,
                 "ﾃﾞｰﾀ受付・ﾁｪｯｸ処理を開始します"),
    rows::backButton(6705, 2295, 2145, 495),
};
constexpr auto kControls = rows::joined(rows::heading("データ受付", kWindow), kRows);

}  // namespace

frmDataAccept::frmDataAccept(QWidget* parent) : ModalScreen(parent) {
    const Controls controls =
        frameScreen(*this, "frmDataAccept", QStringLiteral("データ受付"), kWindow, kControls);
    // The names must match the rows of kControls. lblItem and cmdCancel have no written-out row in
    // kRows, as the shared row helpers supply them.
    lblItem_ = controls.get<QLabel>("lblItem");
    lblListName_ = controls.get<QLabel>("lblListName");
    fraMenu_ = controls.get<QGroupBox>("fraMenu");
    txtIn_ = controls.get<QLineEdit>("txtIn");
    cmdFileSelect_ = controls.get<QPushButton>("cmdFileSelect");
    cmdDataAccept_ = controls.get<QPushButton>("cmdDataAccept");
    cmdCancel_ = controls.get<QPushButton>("cmdCancel");

    connect(txtIn_, &QLineEdit::textChanged, this, &frmDataAccept::inputChanged);
    connect(cmdFileSelect_, &QPushButton::clicked, this, &frmDataAccept::cmdFileSelect_Click);
    connect(cmdDataAccept_, &QPushButton::clicked, this, &frmDataAccept::cmdDataAccept_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    pressedByEsc(cmdCancel_);
}

bool frmDataAccept::firstDisplay() {
    WaitCursor wait;
    const ProgramState& s = state();
    const SettingsMirror& m = s.Settings;
    setWindowTitle(programCaption());
    lblItem_->setText(fromCp932(trimBlanks(s.ShownEraName) + m["VAL_NENDO"]) +
                      QStringLiteral("年度　") + fromCp932(m["VAL_TODOUFUKEN_NAME"]) +
                      QStringLiteral("　") + fromCp932(m["VAL_HOKENSYA_NAME"]));
    lblListName_->setText(fromCp932(s.ChosahyoCaption));
    txtIn_->clear();
    // Set by hand, because clearing a box that is already empty emits no textChanged and
    // inputChanged would not run.
    cmdDataAccept_->setEnabled(false);
    centreFitted(*this, designedSize(kWindow));
    return true;
}

// Input of nothing but blanks counts as empty. The file itself is not looked at here, so that
// typing stays free of disk access.
void frmDataAccept::inputChanged() {
    cmdDataAccept_->setEnabled(!txtIn_->text().trimmed().isEmpty());
}

void frmDataAccept::cmdFileSelect_Click() {
    ProgramState& s = state();
    s.FileSelectMode = 0;
    ui::openScreen("frmFileSelect", this, cmdFileSelect_->accessibleName());
    // Setting the text runs inputChanged, which brings the start button in line with the new path.
    // The shared path is cleared afterwards so that a later opening of the picker cannot hand over
    // this one again.
    txtIn_->setText(fromCp932(s.FileSelectPath));
    s.FileSelectPath.clear();
}

void frmDataAccept::cmdDataAccept_Click() {
    // Set inside the trapped block but acted on after it, so the dialog closes only once the block
    // has ended. Any early return leaves it false and the screen open.
    bool closes = false;
    trapped({"frmDataAccept.cmdDataAccept_Click", u8"データ受付", u8"ﾃﾞｰﾀ受付及びﾃﾞｰﾀﾁｪｯｸ"}, [&] {
        std::string input;
        if (!takeCp932(txtIn_->text(), QStringLiteral("入力ﾌｧｲﾙ名"), input)) return false;
        input = trimBlanks(input);
        ProgramState& s = state();
        // The existence test applies to this user kind alone; for other kinds the run goes
        // straight on to the question.
        if (s.Settings["VAL_USER_KBN"] == "1") {
            std::string present;
            vn_ChkExistFile(input, present);
            if (present != "1") {
                showMessage("B0030", sjis(u8"入力したファイル"), "", input);
                // The button stays off until the text changes, when inputChanged enables it again.
                cmdDataAccept_->setEnabled(false);
                return false;
            }
        }
        showMessage("B0090", sjis(u8"データ受付を開始"), "", "");
        // showMessage leaves the user's answer in the shared state. No ends the click here with
        // the input kept.
        if (s.MsgAnswer == msgbox::AnswerNo) return false;
        closes = receive(input);
        return true;
    });
    if (closes) accept();
}

// Returns true when the screen should close. StoreInUse, for example, gives false and keeps the
// screen, while an end not named below gives true.
bool frmDataAccept::receive(const std::string& inputPath) {
    AcceptResult result;
    {
        WaitCursor wait;
        // The screen is locked for the length of the run, so that neither the start button nor the
        // back button can act while the child program works.
        BtnCtrl(false);
        DataAcceptHooks hooks;
        hooks.runProgram = [](const std::string& kind, const std::string& input,
                              int32_t& exitCode) { return tz_RunDataRead(kind, input, exitCode); };
        hooks.showLog = [this] {
            return tz_ChkLogFile(state().CurrentReadLog, sjis(u8"データ受付・チェック処理"),
                                 parentWidget());
        };
        result = runDataAccept(hooks, inputPath);
        BtnCtrl(true);
    }
    if (result.end == AcceptEnd::StoreNotMovable) {
        // Must follow BtnCtrl(true), which has just enabled the button. It stays off until the
        // user edits the input.
        cmdDataAccept_->setEnabled(false);
        return false;
    }
    // Nothing received for a cause the user may remove: the screen stays,
    // with the input, to try again.
    return result.end != AcceptEnd::StoreInUse && result.end != AcceptEnd::SettingsChanged &&
           result.end != AcceptEnd::SubmissionKept;
}

// The widgets are set one by one as well as through the dialog, because a child that was disabled
// explicitly stays so when its parent is enabled. Enabling does not look at the text; that holds
// because a run starts only from a button that needs input.
void frmDataAccept::BtnCtrl(bool enable) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdFileSelect_, cmdDataAccept_, cmdCancel_, fraMenu_})
        w->setEnabled(enable);
    setEnabled(enable);
}

}  // namespace ostrand::exchange
