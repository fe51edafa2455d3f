#include "exchange/frmDataAccept.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ostrand/DataAcceptRun.h"
#include "ostrand/FileUtil.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SubmissionWithdrawal.h"
#include "ostrand/SysErr.h"
#include "ui/ChildProgram.h"
#include "ui/QtText.h"
#include "ui/ScreenDirectory.h"
#include "ui/ScreenLook.h"
#include "ui/WaitCursor.h"

namespace ostrand::exchange {
using namespace ostrand::ui;
namespace {

constexpr int32_t kAnswerNo = 7;

void showMessage(const char* id, std::string x, std::string y, std::string z) {
    setPendingMessage(id, std::move(x), std::move(y), std::move(z));
    tz_DispMsgBox();
}

}  // namespace

frmDataAccept::frmDataAccept(QWidget* parent) : ModalScreen(parent) {
    setObjectName(QStringLiteral("frmDataAccept"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(screenFont(9.75));

    QLabel* title = makeTitle(this, QStringLiteral("データ受付"));
    title->setObjectName(QStringLiteral("lblTitle"));
    lblItem_ = makeLabel(this, "lblItem", {});
    lblListName_ = makeLabel(this, "lblListName", {});
    lblListName_->setFont(screenFont(12, true));

    fraMenu_ = new QGroupBox(this);
    fraMenu_->setObjectName(QStringLiteral("fraMenu"));
    QLabel* lblFile = makeLabel(fraMenu_, "lblFile", QStringLiteral("入力ﾌｧｲﾙ名 ："));
    txtIn_ = makeBox(fraMenu_, "txtIn", QStringLiteral("入力ﾌｧｲﾙ名を入力します"), 6600);
    tieCaption(lblFile, txtIn_);
    cmdFileSelect_ = makeButton(fraMenu_, "cmdFileSelect", QStringLiteral("…"),
                                QStringLiteral("入力ﾌｧｲﾙ名を参照します"));
    cmdFileSelect_->setAccessibleName(QStringLiteral("入力ﾌｧｲﾙ名を参照"));
    cmdFileSelect_->setFixedSize(px(375), px(315));
    auto* line = new QHBoxLayout(fraMenu_);
    line->setContentsMargins(px(120), px(180), px(120), px(180));
    line->addWidget(lblFile);
    line->addWidget(txtIn_, 1);
    line->addWidget(cmdFileSelect_);

    cmdDataAccept_ = makeButton(this, "cmdDataAccept", QStringLiteral("ﾃﾞｰﾀ受付・ﾁｪｯｸ開始"),
                                QStringLiteral("ﾃﾞｰﾀ受付・ﾁｪｯｸ処理を開始します"));
    cmdCancel_ = makeButton(this, "cmdCancel", QStringLiteral("戻る"),
                            QStringLiteral("処理メニュー画面へ戻ります"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {cmdDataAccept_, cmdCancel_}) {
        b->setMinimumSize(px(2145), px(495));
        buttons->addWidget(b);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(240), px(180), px(240), px(240));
    layout->setSpacing(px(120));
    layout->addWidget(title);
    layout->addWidget(lblItem_);
    layout->addWidget(lblListName_);
    layout->addWidget(fraMenu_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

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
    setWindowTitle(fromCp932(s.PG_NAME) + QStringLiteral(" (Ver.") + fromCp932(m["EXE_MENU"]) +
                   QStringLiteral(")"));
    lblItem_->setText(fromCp932(trimBlanks(s.ShownEraName) + m["VAL_NENDO"]) +
                      QStringLiteral("年度　") + fromCp932(m["VAL_TODOUFUKEN_NAME"]) +
                      QStringLiteral("　") + fromCp932(m["VAL_HOKENSYA_NAME"]));
    lblListName_->setText(fromCp932(s.ChosahyoCaption));
    txtIn_->clear();
    cmdDataAccept_->setEnabled(false);
    centreOnScreen(*this);
    return true;
}

void frmDataAccept::inputChanged() {
    cmdDataAccept_->setEnabled(!txtIn_->text().trimmed().isEmpty());
}

void frmDataAccept::cmdFileSelect_Click() {
    ProgramState& s = state();
    s.FileSelectMode = 0;
    ui::openScreen("frmFileSelect", this, cmdFileSelect_->accessibleName());
    txtIn_->setText(fromCp932(s.FileSelectPath));
    s.FileSelectPath.clear();
}

void frmDataAccept::cmdDataAccept_Click() {
    bool closes = false;
    trapped({"frmDataAccept.cmdDataAccept_Click", u8"データ受付", u8"ﾃﾞｰﾀ受付及びﾃﾞｰﾀﾁｪｯｸ"}, [&] {
        std::string input;
        if (!takeCp932(txtIn_->text(), QStringLiteral("入力ﾌｧｲﾙ名"), input)) return false;
        input = trimBlanks(input);
        ProgramState& s = state();
        if (s.Settings["VAL_USER_KBN"] == "1") {
            std::string present;
            vn_ChkExistFile(input, present);
            if (present != "1") {
                showMessage("B0030", sjis(u8"入力したファイル"), "", input);
                cmdDataAccept_->setEnabled(false);
                return false;
            }
        }
        showMessage("B0090", sjis(u8"データ受付を開始"), "", "");
        if (s.MsgAnswer == kAnswerNo) return false;
        closes = receive(input);
        return true;
    });
    if (closes) accept();
}

bool frmDataAccept::receive(const std::string& inputPath) {
    ProgramState& s = state();
    AcceptResult result;
    {
        WaitCursor wait;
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
        cmdDataAccept_->setEnabled(false);
        return false;
    }
    if (result.end == AcceptEnd::StoreInUse) return false;
    // The submission file no longer matches the store the reception left.
    if (result.storeReplaced)
        reportWithdrawal(withdrawSubmission(s.CurrentChosahyoKbn), sjis(u8"データ受付処理"));
    return true;
}

void frmDataAccept::BtnCtrl(bool enable) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdFileSelect_, cmdDataAccept_, cmdCancel_, fraMenu_})
        w->setEnabled(enable);
    setEnabled(enable);
}

}  // namespace ostrand::exchange
