/*
 * Writes the insurer list as a CSV file into a folder the user picks. chooseFolder gets the folder
 * from frmFileSelect and turns it into the full path target_, which is also shown in the label.
 * writeList then builds the text from the tables in ProgramState, writes it and shows the finished
 * file. The tables are not loaded here: frmHokensyaList fills KnrTable and empties it on closing,
 * so this screen has to be opened from there.
 */
#include "exchange/frmMakeHokensyaList.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "ExchangeRows.h"
#include "ScreenFrame.h"
#include "ScreenTexts.h"
#include "ostrand/FileOps.h"
#include "ostrand/InsurerListCsv.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "ui/ControlTable.h"
#include "ui/LogViewer.h"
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

constexpr rows::Window kWindow{8145, 2550, rows::kNarrow};
constexpr int kInner = kWindow.inner();
constexpr char kOutTip[] = "保険者一覧ﾌｧｲﾙを作成します";

// The save picture is centred on the height of its button: 2025 + 180 and 1980 + 225 both give
// 2205. It ends at 3345, 90 to the left of the button.
constexpr ControlRow kRows[] = {
    rows::frame("fraFileRead1", "保険者一覧ファイルの保存場所", 120, 855, kInner, 1035,
                "lblFileName"),
    rows::pathLabel("lblFileName", "fraFileRead1", 180, 435, 7005, 420),
    {.name = "cmdFileSelect",
     .kind = ControlKind::Button,
     .caption = "…",
     .parent = "fraFileRead1",
     .left = 7275,
     .top = 435,
     .width = 450,
     .height = 375,
     .tip = "保険者一覧ﾌｧｲﾙの保存場所を選択します",
     .points = rows::kPoints,
     .spoken = "保険者一覧ﾌｧｲﾙの保存場所を選択"},
    rows::button("cmdOutCsv", "　　保険者一覧ﾌｧｲﾙ作成", nullptr, 3435, 1980, 3000, 450, kOutTip),
    {.name = "picOutCsv",
     .kind = ControlKind::PictureButton,
     .left = 2925,
     .top = 2025,
     .width = 420,
     .height = 360,
     .tip = kOutTip,
     .points = rows::kPoints,
     .icon = QStyle::SP_DialogSaveButton},
    rows::backButton(6525, 1980, 1500, 450, "保険者一覧画面へ戻ります"),
};
constexpr auto kControls = rows::joined(rows::heading("保険者一覧ファイル作成", kWindow), kRows);

}  // namespace

frmMakeHokensyaList::frmMakeHokensyaList(QWidget* opener) : ModalScreen(opener) {
    const Controls controls = frameScreen(
        *this, "frmMakeHokensyaList", QStringLiteral("保険者一覧ファイル作成"), kWindow, kControls);
    fitOverOpener(*this, designedSize(kWindow));
    controls.get<QLabel>("lblItem")->setText(prefectureLine());
    lblFileName_ = controls.get<PathLabel>("lblFileName");
    lblFileName_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    cmdFileSelect_ = controls.get<QPushButton>("cmdFileSelect");
    cmdOutCsv_ = controls.get<QPushButton>("cmdOutCsv");
    // The picture beside the button runs it; the button takes the focus.
    picOutCsv_ = controls.get<QPushButton>("picOutCsv");
    picOutCsv_->setFlat(true);
    picOutCsv_->setFocusPolicy(Qt::NoFocus);
    cmdCancel_ = controls.get<QPushButton>("cmdCancel");

    connect(cmdFileSelect_, &QPushButton::clicked, this, &frmMakeHokensyaList::chooseFolder);
    connect(cmdOutCsv_, &QPushButton::clicked, this, &frmMakeHokensyaList::writeList);
    // The picture cannot take the focus itself, so a click on it moves the focus to the button, as
    // a click there would.
    connect(picOutCsv_, &QPushButton::clicked, this, [this] {
        cmdOutCsv_->setFocus();
        writeList();
    });
    connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
    pressedByEsc(cmdCancel_);
}

bool frmMakeHokensyaList::firstDisplay() {
    WaitCursor wait;
    setWindowTitle(programCaption());
    // With the label empty, BtnCtrl leaves both ways of writing the list disabled until a folder
    // has been chosen.
    lblFileName_->clear();
    BtnCtrl(true);
    return true;
}

// The write button and its picture change together and need a path in the label, so the label has
// to be set before this is called.
void frmMakeHokensyaList::BtnCtrl(bool enabled) {
    cmdCancel_->setEnabled(enabled);
    cmdFileSelect_->setEnabled(enabled);
    const bool named = enabled && !lblFileName_->text().trimmed().isEmpty();
    cmdOutCsv_->setEnabled(named);
    picOutCsv_->setEnabled(named);
}

void frmMakeHokensyaList::chooseFolder() {
    ProgramState& s = state();
    s.FileSelectMode = 1;
    // The mode set above makes the screen pick a folder. The path is read and cleared afterwards,
    // so it cannot turn up again in a later selection.
    ui::openScreen("frmFileSelect", this, cmdFileSelect_->toolTip());
    const std::string folder = s.FileSelectPath;
    s.FileSelectPath.clear();
    // A blank folder, as after a cancelled selection, is kept as it is. Adding a file name to it
    // would make a path that looks valid and would enable the write button.
    target_ = trimBlanks(folder).empty()
                  ? folder
                  : hoklist::csvPath(folder, s.Settings["VAL_NENGO_NAME"], s.Settings["VAL_NENDO"]);
    lblFileName_->setText(fromCp932(target_));
    BtnCtrl(true);
}

void frmMakeHokensyaList::writeList() {
    if (trimBlanks(target_).empty()) return;
    WaitCursor wait;
    BtnCtrl(false);
    const ProgramState& s = state();
    // Two results are kept apart: ran tells whether the work went through to its end, written
    // whether the file was written. The message about the output location fits only the case where
    // ran is true and written is false.
    bool written = false;
    const bool ran = trapped(
        {"frmMakeHokensyaList.cmdOutCsv_Click", u8"保険者一覧リスト", u8"cmdOutCsv_Click"}, [&] {
            // The whole text is built before the file is touched, so an error while building it
            // leaves an existing file as it was.
            const std::string bytes =
                hoklist::csvText(s.KnrTable, s.HokenInfoTable, s.Settings["VAL_TODOUFUKEN_NO"],
                                 hoklist::programCodeNames());
            written = hoklist::writeCsv(target_, bytes);
            return true;
        });
    if (ran && !written) {
        showMessage(
            "B0081", sjis(u8"保険者一覧リスト作成"),
            sjis(u8"出力先に問題（書込み禁止、ﾌｧｲﾙOPEN中、容量不足、媒体未ｾｯﾄ等）が発生してます。"),
            sjis(u8"問題を回避し、再度、保険者一覧リスト作成を行って下さい。"));
    } else if (written && tz_ChkLstFile(sjis(u8"保険者一覧リスト"), target_)) {
        // Reached only when the file was written and tz_ChkLstFile agrees to it.
        showLogFile(target_, this);
    }
    // Unlocks the screen after success and failure alike; target_ is kept, so the user can try
    // again at once.
    BtnCtrl(true);
}

}  // namespace ostrand::exchange
