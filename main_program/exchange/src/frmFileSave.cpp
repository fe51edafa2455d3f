#include "exchange/frmFileSave.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "ChosenFileList.h"
#include "ScreenTexts.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SubmissionFiles.h"
#include "ostrand/SubmissionSave.h"
#include "ui/CaptionedValue.h"
#include "ui/QtText.h"
#include "ui/ScreenDirectory.h"
#include "ui/ScreenLook.h"
#include "ui/WaitCursor.h"

namespace ostrand::exchange {
using namespace ostrand::ui;
namespace {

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

QGroupBox* frame(QWidget* parent, const char* name, const QString& title) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

}  // namespace

frmFileSave::frmFileSave(QWidget* opener) : ModalScreen(opener) {
    setObjectName(QStringLiteral("frmFileSave"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(screenFont(9.75));
    const QString title = QStringLiteral("  提出用調査票ファイル保存");
    QLabel* lblTitle = makeTitle(this, title);
    setHeading(*this, title.trimmed());
    lblItem_ = makeLabel(this, "lblItem", {});

    fraFileSave0_ = frame(this, "fraFileSave0", QStringLiteral("保存対象のファイル選択"));
    QLabel* lblFileKnd = makeLabel(fraFileSave0_, "lblFileKnd", QStringLiteral("調査票種類 ： "));
    cmbFileKnd_ = new QComboBox(fraFileSave0_);
    cmbFileKnd_->setObjectName(QStringLiteral("cmbFileKnd"));
    cmbFileKnd_->setToolTip(QStringLiteral("調査票種別を選択します"));
    cmbFileKnd_->setFixedWidth(px(4200));
    tieCaption(lblFileKnd, cmbFileKnd_);
    QLabel* lblSelect = makeLabel(fraFileSave0_, "lblSelect", QStringLiteral("選択ﾌｧｲﾙ名 ： "));
    lstSelect_ = new QListWidget(fraFileSave0_);
    lstSelect_->setObjectName(QStringLiteral("lstSelect"));
    lstSelect_->setToolTip(QStringLiteral("ファイルを選択します"));
    lstSelect_->setFixedSize(px(4200), px(1800));
    tieCaption(lblSelect, lstSelect_);
    cmdAdd_ = makeButton(fraFileSave0_, "cmdAdd", QStringLiteral("全部追加"),
                         QStringLiteral("右記の全ファイルを下記に追加します"));
    cmdAdd_->setMinimumSize(px(1200), px(375));
    auto* select = new QGridLayout(fraFileSave0_);
    select->setContentsMargins(px(120), px(120), px(120), px(120));
    select->setHorizontalSpacing(px(120));
    select->setVerticalSpacing(px(90));
    select->addWidget(lblFileKnd, 0, 0);
    select->addWidget(cmbFileKnd_, 0, 1);
    select->addWidget(lblSelect, 1, 0, Qt::AlignTop);
    select->addWidget(lstSelect_, 1, 1);
    select->addWidget(cmdAdd_, 1, 2, Qt::AlignBottom);
    select->setColumnStretch(3, 1);

    fraFileSave2_ = frame(this, "fraFileSave2", QStringLiteral("保存対象ファイル"));
    chosen_ = new ChosenFileList(fraFileSave2_, QStringLiteral("保存ﾌｧｲﾙ名 ： "),
                                 QStringLiteral("保存ﾌｧｲﾙ名を全部削除します"),
                                 QStringLiteral("選択した保存ﾌｧｲﾙ名を削除します"));
    chosen_->list()->setFixedSize(px(4200), px(1500));
    auto* chosenLayout = new QGridLayout(fraFileSave2_);
    chosenLayout->setContentsMargins(px(120), px(120), px(120), px(120));
    chosenLayout->setHorizontalSpacing(px(120));
    chosenLayout->addWidget(chosen_->caption(), 0, 0, Qt::AlignTop);
    chosenLayout->addWidget(chosen_->list(), 0, 1, 1, 4);
    chosenLayout->addWidget(chosen_->count(), 1, 1);
    chosenLayout->addWidget(chosen_->unit(), 1, 2);
    chosenLayout->setColumnStretch(2, 1);
    chosenLayout->addWidget(chosen_->allDelete(), 1, 3);
    chosenLayout->addWidget(chosen_->deleteOne(), 1, 4);

    fraFileSave1_ = frame(this, "fraFileSave1", QStringLiteral("ファイルの保存場所"));
    lblFileName_ = makeLabel(fraFileSave1_, "lblFileName", {});
    lblFileName_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    lblFileName_->setMinimumWidth(px(5400));
    announceWithCaption(*lblFileName_, fraFileSave1_->title());
    cmdFileSelect_ = makeButton(fraFileSave1_, "cmdFileSelect", QStringLiteral("…"),
                                QStringLiteral("ﾌｧｲﾙの保存場所を選択します"));
    cmdFileSelect_->setAccessibleName(QStringLiteral("ﾌｧｲﾙの保存場所を選択"));
    cmdFileSelect_->setFixedSize(px(375), px(315));
    auto* place = new QHBoxLayout(fraFileSave1_);
    place->setContentsMargins(px(120), px(120), px(120), px(120));
    place->addWidget(lblFileName_, 1);
    place->addWidget(cmdFileSelect_);

    cmdFileSave_ = makeButton(this, "cmdFileSave", QStringLiteral("  提出用調査票ファイル保存"),
                              QStringLiteral("ファイル保存を開始します"));
    cmdFileSave_->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    cmdCancel_ = makeButton(this, "cmdCancel", QStringLiteral("戻る"),
                            QStringLiteral("処理メニュー画面へ戻ります"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cmdFileSave_->setMinimumSize(px(2800), px(495));
    cmdCancel_->setMinimumSize(px(1500), px(495));
    buttons->addWidget(cmdFileSave_);
    buttons->addWidget(cmdCancel_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(240), px(180), px(240), px(240));
    layout->setSpacing(px(120));
    layout->addWidget(lblTitle);
    layout->addWidget(lblItem_);
    layout->addWidget(fraFileSave0_);
    layout->addWidget(fraFileSave2_);
    layout->addWidget(fraFileSave1_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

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
