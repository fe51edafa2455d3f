/*
 * Lets the user pick an insurer of the prefecture entered on the settings screen. DispData fills
 * the grid from the shared HokenInfoTable, keeping each entry's table index in a hidden column.
 * listClicked turns a clicked row into a chosen entry and enables the OK button, and handOver
 * passes that entry to frmConfig and closes the dialog. The table must not change while the dialog
 * is open, as the stored indices point into it.
 */
#include "navigation/frmSelectHokensya.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "ShowMessage.h"
#include "grid/GridControl.h"
#include "navigation/frmConfig.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "ui/QtText.h"
#include "ui/ScreenLook.h"
#include "ui/WaitCursor.h"

namespace ostrand::nav {
using namespace ostrand::ui;
namespace {

constexpr int kShownRows = 15;
constexpr uint32_t kChosenColor = 0x00C0FFC0;  // light green
// Data columns count from 1, column 0 being the grid's own heading column. ColSeq is last and so
// doubles as the number of columns.
enum Column { ColNo = 1, ColName, ColInsurer, ColHousehold, ColMember, ColSeq };

QString mark(int32_t flag) { return flag == 2 ? QStringLiteral("○") : QStringLiteral("×"); }

// The slots are fixed-width CP932: the text ends at the first NUL or at the full width, and its
// padding blanks go.
QString fixedText(const char* slot, std::size_t width) {
    return ui::fromCp932(trimBlanks(beforeNul(slot, width)));
}

}  // namespace

frmSelectHokensya::frmSelectHokensya(frmConfig* config) : ModalScreen(config), config_(config) {
    setObjectName(QStringLiteral("frmSelectHokensya"));
    setHeading(*this, QStringLiteral("保険者選択"));
    // No close box: the dialog is left by "決定" or "戻る" (or Esc).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFont(screenFont(9.75));

    ssList_ = new grid::GridControl(this, ColSeq, kShownRows);
    nameGrid(ssList_, "ssList");
    ssList_->setFont(screenFont(9.75));
    ssList_->setHeadingFont(screenFont(9.75));
    ssList_->setSelection(grid::GridControl::Selection::None);
    passTabOn(ssList_);
    ssList_->setColumnWidth(0, 0);
    const QString headings[] = {QStringLiteral("No."),    QStringLiteral("名称"),
                                QStringLiteral("保険者"), QStringLiteral("世帯"),
                                QStringLiteral("組合員"), QStringLiteral("SEQ")};
    // Indexed by column number, hence the unused 0 in front, while headings starts at column 1 and
    // is read with c - 1.
    const int widths[] = {0, 44, 176, 56, 44, 56, 40};
    int width = 0;
    for (int c = ColNo; c <= ColSeq; ++c) {
        ssList_->setText(c, 0, headings[c - 1]);
        ssList_->setColumnWidth(c, widths[c]);
        // The hidden column is left out of the sum, which comes to 44 + 176 + 56 + 44 + 56 = 376
        // pixels.
        if (c != ColSeq) width += widths[c];
    }
    // The position in the insurer table only serves the hand-over.
    ssList_->setColumnHidden(ColSeq, true);
    // Fifteen rows and every shown column, beside the vertical scroll bar.
    constexpr int kRowHeight = 20;
    ssList_->setDefaultRowHeight(kRowHeight);
    const int frame = 2 * ssList_->view()->frameWidth();
    ssList_->setFixedSize(width + ssList_->view()->verticalScrollBar()->sizeHint().width() + frame,
                          ssList_->rowHeight(0) + kShownRows * kRowHeight + frame);

    cmdOk_ =
        makeButton(this, "cmdOk", QStringLiteral("決定"), QStringLiteral("保険者を決定します"));
    QPushButton* cancel = makeButton(this, "cmdCancel", QStringLiteral("戻る"),
                                     QStringLiteral("基本情報設定画面に戻ります"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(60), px(60), px(60), px(60));
    layout->setSpacing(px(60));
    layout->addWidget(ssList_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(px(60));
    buttons->addStretch(1);
    for (QPushButton* b : {cmdOk_, cancel}) {
        b->setMinimumSize(px(2145), px(375));
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(ssList_, &grid::GridControl::clicked, this, &frmSelectHokensya::listClicked);
    connect(cmdOk_, &QPushButton::clicked, this, &frmSelectHokensya::handOver);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    pressedByEsc(cancel);
}

bool frmSelectHokensya::firstDisplay() {
    ui::WaitCursor wait;
    // Its inside at the designed offset from the settings' inside; where
    // the settings' window leaves too little room below it, as much higher
    // as the available area needs.
    placeOnScreen(*this, config_->geometry().topLeft() + QPoint(px(2970), px(2160)));
    // The first two characters of the entry are the prefecture number, turned into CP932 to
    // compare with the table's keys.
    const std::string prefecture =
        trimBlanks(ui::toCp932(config_->prefectureEntry().left(2)).value_or(std::string()));
    ssList_->setReDraw(false);
    ssList_->clearRange(ssList_->allCells());
    paintRows(0);
    ssList_->setReDraw(true);
    if (DispData(prefecture)) {
        // Stays off until listClicked gets a row with data; scrolling to the current insurer does
        // not choose it.
        cmdOk_->setEnabled(false);
        return true;
    }
    showMessage("B0080", sjis(u8"初期表示-都道府県設定"), {},
                "RTN = " + std::to_string(state().LastRtn));
    // The dialog stays, to be left with "戻る".
    return true;
}

bool frmSelectHokensya::DispData(const std::string& prefectureNo) {
    return trapped({"frmSelectHokensya.DispData", u8"データ表示", u8"ﾃﾞｰﾀ表示中失敗"}, [&] {
        const HokenInfoTableT& table = state().HokenInfoTable;
        ssList_->setReDraw(false);
        // Room for the whole table first, as the number of matches is not yet known; the surplus
        // is cut off after the loop. Fifteen rows remain at least, so the grid is never shorter
        // than its frame.
        ssList_->setMaxRows(std::max(table.count, kShownRows));
        int row = 0;
        for (int32_t i = 0; i < table.count; ++i) {
            const rec::HokenInfoRec& entry = table.rows.at(static_cast<std::size_t>(i));
            const std::string key = trimBlanks(beforeNul(entry.key, sizeof entry.key));
            // A test for "starts with". A blank prefecture matches every key, so the whole table
            // is listed.
            if (key.rfind(prefectureNo, 0) != 0) continue;
            ++row;
            // The prefecture's two digits are dropped: key 13005 is shown as 005. A key of two
            // characters or fewer gives an empty number.
            ssList_->setText(ColNo, row, ui::fromCp932(key.size() > 2 ? key.substr(2) : ""));
            ssList_->setText(ColName, row, fixedText(entry.name, sizeof entry.name));
            ssList_->setText(ColInsurer, row, mark(entry.insurerFormFlag));
            ssList_->setText(ColHousehold, row, mark(entry.householdFormFlag));
            ssList_->setText(ColMember, row, mark(entry.memberFormFlag));
            // The index in the table, not the grid row: the two differ as soon as an entry has
            // been skipped.
            ssList_->setText(ColSeq, row, QString::number(i));
        }
        dataRows_ = row;
        ssList_->setMaxRows(std::max(dataRows_, kShownRows));
        ssList_->setStaticCell(ssList_->allCells());
        ssList_->setHAlign({ColInsurer, 1, ColMember, ssList_->maxRows()}, grid::HAlign::Center);

        // The current insurer at the top, or the last rows filling the grid.
        const QString current = config_->insurerNumber().trimmed();
        for (int r = 1; !current.isEmpty() && r <= dataRows_; ++r) {
            if (ssList_->text(ColNo, r) != current) continue;
            // With 40 rows, row 10 goes to the top, as 10 + 14 is within 40; row 30 does not, and
            // the top becomes 26 so that rows 26 to 40 fill the grid. With 8 rows the top is 1.
            // The 14 is kShownRows less one and has to change with it.
            const int top = r + kShownRows - 1 <= dataRows_ ? r : std::max(1, dataRows_ - 14);
            ssList_->setActiveCell(ColNo, top);
            ssList_->scrollToCell(ColNo, top);
            break;
        }
        ssList_->setReDraw(true);
        return true;
    });
}

// Resets the whole grid before colouring, so no earlier choice stays marked; 0 means no row is
// chosen.
void frmSelectHokensya::paintRows(int chosen) {
    ssList_->setBackColor(ssList_->allCells(), bgr::White);
    ssList_->setForeColor(ssList_->allCells(), 0);
    if (chosen > 0) ssList_->setBackColor({1, chosen, ssList_->maxCols(), chosen}, kChosenColor);
}

void frmSelectHokensya::listClicked(int, int row) {
    if (row <= 0) return;
    // An empty filler row below the data, such as row 12 of a list of 8, takes back the choice.
    if (row > dataRows_) {
        paintRows(0);
        chosenRow_ = 0;
        chosenEntry_ = -1;
        cmdOk_->setEnabled(false);
        return;
    }
    paintRows(row);
    chosenRow_ = row;
    chosenEntry_ = ssList_->text(ColSeq, row).toInt();
    cmdOk_->setEnabled(true);
}

void frmSelectHokensya::handOver() {
    const HokenInfoTableT& table = state().HokenInfoTable;
    // Checks the index against the table again before using it, and does nothing when no row is
    // chosen.
    if (chosenRow_ <= 0 || chosenEntry_ < 0 || chosenEntry_ >= table.count) return;
    const rec::HokenInfoRec& entry = table.rows.at(static_cast<std::size_t>(chosenEntry_));
    PickedInsurer picked;
    // Number and name come as the grid shows them, the number thus without its prefecture digits;
    // the group and flags come straight from the table entry.
    picked.number = ssList_->text(ColNo, chosenRow_);
    picked.name = ssList_->text(ColName, chosenRow_);
    picked.group = entry.group;
    picked.insurerFlag = entry.insurerFormFlag;
    picked.householdFlag = entry.householdFormFlag;
    picked.memberFlag = entry.memberFormFlag;
    config_->takeInsurer(picked);
    accept();
}

}  // namespace ostrand::nav
