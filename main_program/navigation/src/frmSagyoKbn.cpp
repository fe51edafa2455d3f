/*
 * Offers the four kinds of work on the form kind chosen in the menu: new, modify, delete and
 * print. doWork records the choice in ProgramState for the screens that follow, then opens the
 * entry screen for new forms or the selection screen for the rest. BtnCtrl allows only what the
 * stored record counts permit; it runs at the first display and after each piece of work.
 */
#include "navigation/frmSagyoKbn.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "SurveyRecords.h"
#include "ostrand/FormKind.h"
#include "ostrand/ProgramState.h"
#include "ostrand/WorkMode.h"
#include "ui/QtText.h"
#include "ui/ScreenDirectory.h"
#include "ui/ScreenLook.h"

namespace ostrand::nav {
using namespace ostrand::ui;
namespace {

// The colour is written blue, green, red from the high byte down: 0x00FFFFC0 has blue FF, green FF
// and red C0, a light cyan.
struct WorkKind {
    const char* caption;
    uint32_t color;
    const char* tip;
    WorkMode mode;
};
// New must stay first, since doWork and BtnCtrl treat index 0 apart from the others.
const WorkKind kWorks[] = {
    {"新　規", 0x00FFFFC0, "調査票を新規登録します", WorkMode::New},
    {"修　正", 0x00C0FFC0, "調査票を修正します", WorkMode::Modify},
    {"削　除", 0x00C0C0FF, "調査票を削除します", WorkMode::Delete},
    {"印　刷", 0x00FFFFFF, "調査票を印刷します", WorkMode::Print},
};

// Needs a row in KnrTable; BtnCtrl checks the count before calling it.
int32_t formCount(const ProgramState& s, FormKind kind) {
    const rec::KnrTblRec& row = s.KnrTable.rows.front();
    if (kind == FormKind::Insurer) return row.insurerForm.records;
    if (kind == FormKind::Household) return row.householdForm.records;
    return row.memberForm.records;
}

}  // namespace

frmSagyoKbn::frmSagyoKbn(QWidget* menu) : ModalScreen(menu), menu_(menu) {
    setObjectName(QStringLiteral("frmSagyoKbn"));
    setHeading(*this, QStringLiteral("作業区分"));
    // No close box: "戻　る" (or Esc) is the only way back to the menu.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(screenFont(9.75));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(120), px(120), px(120), px(120));
    layout->setSpacing(px(90));
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = makeButton(this, qPrintable(QStringLiteral("cmdSagyo%1").arg(i)),
                                    QString::fromUtf8(kWorks[i].caption),
                                    QString::fromUtf8(kWorks[i].tip), 11.25);
        b->setMinimumSize(px(2400), px(495));
        setBackColor(b, fromBgr(kWorks[i].color));
        connect(b, &QPushButton::clicked, this, [this, i] { doWork(i); });
        layout->addWidget(b);
        cmdSagyo_[static_cast<std::size_t>(i)] = b;
    }
    layout->addSpacing(px(60));
    QPushButton* cancel = makeButton(this, "cmdCancel", QStringLiteral("戻　る"),
                                     QStringLiteral("処理メニュー画面に戻ります"), 11.25);
    cancel->setMinimumSize(px(2400), px(495));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    pressedByEsc(cancel);
    layout->addWidget(cancel);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool frmSagyoKbn::firstDisplay() {
    // Its inside at the designed offset from the menu's inside; where the
    // menu leaves too little room below it, as much higher as the available
    // area needs.
    if (menu_ != nullptr)
        placeOnScreen(*this, menu_->geometry().topLeft() + QPoint(px(2745), px(2370)));
    BtnCtrl();
    return true;
}

// The caption, colour and mode are stored before the screen opens, so that they are in place while
// it runs.
void frmSagyoKbn::doWork(int index) {
    ProgramState& s = state();
    const WorkKind& work = kWorks[index];
    QPushButton* button = cmdSagyo_[static_cast<std::size_t>(index)];
    s.SagyoKbnCaption = ui::toCp932(button->text()).value_or(std::string());
    s.SagyoKbnColor = static_cast<int32_t>(work.color);
    s.CurrentSagyoKbn = static_cast<int32_t>(work.mode);
    // Existing forms have to be picked first, whereas a new one goes straight to the entry screen
    // of its kind. Without a current kind nothing opens.
    if (index > 0) {
        ui::openScreen("frmSelect", this, button->text());
    } else if (const std::optional<FormKind> kind = currentFormKind()) {
        // A new member form has no household count stored before.
        if (kind == FormKind::Member)
            s.CurKumi.replace(rec::member::kPersonCount.offset, rec::member::kPersonCount.width,
                              std::string("\0 ", 2));
        ui::openScreen(entryScreenOf(*kind), this, button->text());
    }
    BtnCtrl();
}

// With no table row only new work is possible. Without a current kind the buttons stay as they
// are.
void frmSagyoKbn::BtnCtrl() {
    const ProgramState& s = state();
    if (s.KnrTable.count == 0) {
        cmdSagyo_[0]->setEnabled(true);
        for (std::size_t i = 1; i < cmdSagyo_.size(); ++i) cmdSagyo_[i]->setEnabled(false);
        return;
    }
    const std::optional<FormKind> kind = currentFormKind();
    if (!kind) return;
    const int32_t n = formCount(s, *kind);
    // There is one insurer form at most, so new is off once n is 1; household and member forms can
    // be added at any count.
    cmdSagyo_[0]->setEnabled(kind != FormKind::Insurer || n == 0);
    for (std::size_t i = 1; i < cmdSagyo_.size(); ++i) cmdSagyo_[i]->setEnabled(n > 0);
}

}  // namespace ostrand::nav
