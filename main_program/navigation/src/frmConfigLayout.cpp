// The look of the basic settings screen: its title, the frame of the
// settings with their labels, lists and boxes, and the three buttons, at
// the proportions of the original screen; and the controls' events.
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "Cp932Validator.h"
#include "navigation/frmConfig.h"
#include "ui/ScreenLook.h"

namespace ostrand::nav {
using namespace ostrand::ui;

// Creates all controls first and connects their events last. Adding entries and resetting indexes
// along the way would otherwise run BtnCtrl while some control pointers are not yet set. The
// constructor has to call this before InitDisp and IniRead, which use those pointers.
void frmConfig::buildScreen() {
    // CustomizeWindowHint drops the default title bar buttons, so only the title and the close
    // button named here remain, with no minimize or maximize.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* central = new QWidget(this);
    central->setFont(screenFont(9.75));
    auto* outer = new QVBoxLayout(central);
    outer->setContentsMargins(0, 0, 0, px(30));
    outer->setSpacing(0);
    outer->addWidget(makeTitle(central, QStringLiteral("基本情報設定")));

    auto* frame = new QGroupBox(central);
    frame->setObjectName(QStringLiteral("fraConfig"));
    setTextColor(frame, fromBgr(bgr::Navy));
    auto* inFrame = new QVBoxLayout(frame);
    inFrame->setContentsMargins(px(300), px(60), px(300), px(120));
    QLabel* kind = makeLabel(frame, "lblItem0", QStringLiteral("ケルナ"));
    kind->setFont(screenFont(11.25, true));
    kind->setAlignment(Qt::AlignCenter);
    setTextColor(kind, fromBgr(bgr::Red));
    inFrame->addWidget(kind);
    inFrame->addSpacing(px(180));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(px(120));
    grid->setVerticalSpacing(px(105));
    inFrame->addLayout(grid);
    int row = 0;
    // Adds one grid row: the caption at the right edge of column 0, then up to three controls side
    // by side in column 1. Unused places are null and skipped, and the stretch at the end keeps
    // the controls to the left at their own width. The row counter is captured by reference, so
    // the order of the calls is the order on the screen.
    auto addRow = [&](const char* name, const QString& caption, QWidget* field,
                      QWidget* second = nullptr, QWidget* third = nullptr) {
        QLabel* label = makeLabel(frame, name, caption);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setTextColor(label, Qt::black);
        tieCaption(label, field);
        grid->addWidget(label, row, 0);
        auto* line = new QHBoxLayout;
        line->setSpacing(0);
        for (QWidget* w : {field, second, third})
            if (w != nullptr) line->addWidget(w);
        line->addStretch(1);
        grid->addLayout(line, row, 1);
        ++row;
    };

    cmbUser_ = makeList(frame, "cmbUser", QStringLiteral("ユーザーを選択します"), 1335);
    // The leading digit is the code: shownSettings reads it with left(1), and BtnCtrl compares it
    // with "1" to open the insurer controls. A changed entry must keep that form.
    cmbUser_->addItems({QStringLiteral("1 保険者"), QStringLiteral("2 都道府県")});
    // addItems has chosen the first entry; a new screen should show none until IniRead finds a
    // stored one.
    cmbUser_->setCurrentIndex(-1);
    addRow("lblItem1", QStringLiteral("ユーザー"), cmbUser_);

    cmbNengo_ = makeList(frame, "cmbNengo", QStringLiteral("年号を選択します"), 975);
    txtNendo_ = makeBox(frame, "txtNendo", QStringLiteral("年度を入力します"), 375);
    txtNendo_->setAlignment(Qt::AlignCenter);
    txtNendo_->setFixedWidth(px(375) + 14);
    // Stops wrong typing at the box and allows it to be empty; yearChanged repeats the rule for
    // text set by the program.
    txtNendo_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,2}")), txtNendo_));
    // Lets eventFilter see the key presses of the year box and the moment it loses the keyboard.
    txtNendo_->installEventFilter(this);
    QLabel* nendo = makeLabel(frame, "lblItem3", QStringLiteral("年度"));
    nendo->setIndent(px(60));
    setTextColor(nendo, Qt::black);
    tieCaption(nendo, txtNendo_);
    addRow("lblItem2", QStringLiteral("調査年度"), cmbNengo_, txtNendo_, nendo);

    cmbTodoufuken_ = makeList(frame, "cmbTodoufuken", QStringLiteral("都道府県を選択します"), 1245);
    cmdHokensya_ = makeButton(frame, "cmdHokensya", QStringLiteral("保険者選択"),
                              QStringLiteral("保険者選択画面を表示します"));
    cmdHokensya_->setMinimumWidth(px(1155));
    // The button shares the prefecture's row because it depends on it: BtnCtrl enables it only
    // with a prefecture chosen.
    addRow("lblItem4", QStringLiteral("都道府県"), cmbTodoufuken_, cmdHokensya_);

    txtHokensyaNo_ = makeBox(frame, "txtHokensyaNo", QStringLiteral("保険者番号を入力します"), 450);
    txtHokensyaNo_->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,3}")), txtHokensyaNo_));
    txtHokensyaNo_->setFixedWidth(px(450) + 14);
    // Number and name are never typed on this screen: btnCtrlOnce keeps both boxes disabled, and
    // their contents come from IniRead or takeInsurer.
    txtHokensyaNo_->setEnabled(false);
    addRow("lblItem5", QStringLiteral("保険者番号"), txtHokensyaNo_);

    txtHokensyaName_ =
        makeBox(frame, "txtHokensyaName", QStringLiteral("保険者名を入力します"), 2895);
    // The box is the validator's parent and deletes it along with itself.
    txtHokensyaName_->setValidator(new Cp932Validator(txtHokensyaName_));
    txtHokensyaName_->setEnabled(false);
    addRow("lblItem6", QStringLiteral("保険者名"), txtHokensyaName_);

    cmbHokensyaKbn_ =
        makeList(frame, "cmbHokensyaKbn", QStringLiteral("保険者区分を選択します"), 3215);
    addRow("lblItem7", QStringLiteral("保険者区分"), cmbHokensyaKbn_);

    cmbGun_ = makeList(frame, "cmbGun", QStringLiteral("群別を選択します"), 705);
    // The group too is shown but not chosen by hand; it follows the stored value or the picked
    // insurer.
    cmbGun_->setEnabled(false);
    lblHS_ = makeLabel(frame, "lblHS", {});
    lblSE_ = makeLabel(frame, "lblSE", {});
    lblKI_ = makeLabel(frame, "lblKI", {});
    // These labels are never shown and stand in no layout. They hold the three target flags as
    // text, which shownSettings reads back.
    for (QLabel* flag : {lblHS_, lblSE_, lblKI_}) flag->setVisible(false);
    addRow("lblItem8", QStringLiteral("群別"), cmbGun_);
    // The stretch of 1 gives spare height to the frame, so the buttons stay at the bottom.
    outer->addWidget(frame, 1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(px(30), px(45), px(30), 0);
    buttons->setSpacing(px(30));
    cmdUpdate_ = makeButton(central, "cmdUpdate", QStringLiteral("基本情報登録"),
                            QStringLiteral("上記の内容を登録します"));
    cmdMenu_ = makeButton(central, "cmdMenu", QStringLiteral("処理メニュー"),
                          QStringLiteral("処理メニュー画面を表示します"));
    cmdEnd_ = makeButton(central, "cmdEnd", QStringLiteral("終了"),
                         QStringLiteral("システムを終了します"));
    for (QPushButton* b : {cmdUpdate_, cmdMenu_, cmdEnd_}) {
        b->setMinimumSize(px(1650), px(375));
        buttons->addWidget(b, 1);
    }
    outer->addLayout(buttons);
    setCentralWidget(central);

    // The lambda drops the index the signal carries. Connected directly, the index would arrive as
    // the enable argument, and choosing the first entry, index 0, would switch the buttons off.
    connect(cmbUser_, &QComboBox::currentIndexChanged, this, [this] { BtnCtrl(true); });
    connect(cmbNengo_, &QComboBox::currentIndexChanged, this, [this] { BtnCtrl(true); });
    connect(cmbHokensyaKbn_, &QComboBox::currentIndexChanged, this, [this] { BtnCtrl(true); });
    connect(cmbGun_, &QComboBox::currentIndexChanged, this, [this] { BtnCtrl(true); });
    // Has a handler of its own, as a new prefecture must also clear the insurer; that handler ends
    // in BtnCtrl too.
    connect(cmbTodoufuken_, &QComboBox::currentIndexChanged, this, &frmConfig::prefectureChanged);
    // textChanged, unlike textEdited, also fires for setText, so values set by IniRead,
    // takeInsurer and yearLeft pass through the same cleaning and update the buttons.
    connect(txtNendo_, &QLineEdit::textChanged, this, &frmConfig::yearChanged);
    connect(txtHokensyaNo_, &QLineEdit::textChanged, this, &frmConfig::insurerNumberChanged);
    connect(txtHokensyaName_, &QLineEdit::textChanged, this, &frmConfig::insurerNameChanged);
    connect(cmdHokensya_, &QPushButton::clicked, this, &frmConfig::pickInsurer);
    connect(cmdUpdate_, &QPushButton::clicked, this, [this] { IniWrite(); });
    connect(cmdMenu_, &QPushButton::clicked, this, &frmConfig::openMenu);
    // Goes through close() so that closeEvent runs endPath_, just as with the title bar button.
    connect(cmdEnd_, &QPushButton::clicked, this, &QWidget::close);
    pressedByEsc(cmdEnd_);
}

}  // namespace ostrand::nav
