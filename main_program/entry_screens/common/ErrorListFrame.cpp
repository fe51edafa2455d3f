/*
 * Builds a panel that lists the findings of a data check and links each one back to the entry
 * cells it concerns. fill() turns the check-message table into list rows, keeping each finding's
 * table position in a hidden column. pick() reads that position back to show the message and
 * detail text, colour the cells and move the cursor. selectAll() marks every finding's cells at
 * once. Picking and marking pass their target cell through ErrJumpTarget in the program state, so
 * its fields must be read before they are overwritten. The screen is told of each step by signals.
 */
#include "common/ErrorListFrame.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <array>
#include <vector>

#include "SurveyRecords.h"
#include "common/ScreenHeader.h"
#include "entry/ErrorListRows.h"
#include "grid/GridControl.h"
#include "ostrand/CodeLists.h"
#include "ostrand/EraDates.h"
#include "ostrand/FileUtil.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "ostrand/TextUtil.h"
#include "ostrand/WorkMode.h"
#include "platform/Paths.h"
#include "ui/QtText.h"
#include "ui/ScreenLook.h"

namespace ostrand::entry {
namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

constexpr grid::Bgr kChosenEntryColour = 12648384;  // &HC0FFC0
// The least number of rows the list has: fill() makes 22 rows for 5 findings and 30 for 30, so the
// rows after the last finding are blank padding.
constexpr int kVisibleRows = 22;
constexpr int kFrameWidth = 4125;
constexpr int64_t kWhite = 0x00FFFFFF;

// The frame's controls inside fraErr, top to bottom; the frame's own row
// takes its place from the screen.
constexpr ui::ControlRow kFrameContents[] = {
    {.name = "lblErrCntTitle0",
     .kind = ui::ControlKind::Label,
     .caption = "ｴﾗｰ ：",
     .parent = "fraErr",
     .left = 120,
     .top = 300},
    {.name = "lblErrCnt0",
     .kind = ui::ControlKind::Label,
     .parent = "fraErr",
     .left = 720,
     .top = 270,
     .width = 900,
     .height = 270,
     .back = kWhite,
     .bordered = true,
     .centred = true},
    {.name = "lblErrCntTitle1",
     .kind = ui::ControlKind::Label,
     .caption = "ｴﾗｰ項目 ：",
     .parent = "fraErr",
     .left = 1860,
     .top = 300},
    {.name = "lblErrCnt1",
     .kind = ui::ControlKind::Label,
     .parent = "fraErr",
     .left = 2880,
     .top = 270,
     .width = 900,
     .height = 270,
     .back = kWhite,
     .bordered = true,
     .centred = true},
    {.name = "cmdErrALL",
     .kind = ui::ControlKind::Button,
     .caption = "全部選択",
     .parent = "fraErr",
     .left = 2640,
     .top = 5580,
     .width = 1400,
     .height = 330,
     .tip = "エラーリストを全部選択します"},
    {.name = "lblErrMsgTitle",
     .kind = ui::ControlKind::Label,
     .caption = "エラー内容",
     .parent = "fraErr",
     .left = 120,
     .top = 5700},
    {.name = "lblErrMsg1",
     .kind = ui::ControlKind::Label,
     .parent = "fraErr",
     .left = 60,
     .top = 5990,
     .width = 4000,
     .height = 900,
     .back = kWhite,
     .bordered = true},
    {.name = "picErr",
     .kind = ui::ControlKind::Panel,
     .parent = "fraErr",
     .left = 60,
     .top = 6960,
     .width = 4000,
     .height = 2940,
     .back = kWhite},
    {.name = "lblErrMsg2",
     .kind = ui::ControlKind::Label,
     .parent = "picErr",
     .width = 3670,
     .height = 2940,
     .back = kWhite},
    {.name = "vsbErrMsg",
     .kind = ui::ControlKind::VScrollBar,
     .parent = "picErr",
     .left = 3720,
     .width = 280,
     .height = 2940},
};

// Colours of the counters by a status: errors white on red, warnings black
// on yellow, none black on white.
struct StatusColours {
    QColor back;
    QColor text;
};
// Any character other than '1' and '2' gets the colours for no findings, so an unknown status
// shows as plain black on white.
StatusColours statusColours(char status) {
    switch (status) {
        case '1':
            return {Qt::red, Qt::white};
        case '2':
            return {Qt::yellow, Qt::black};
        default:
            return {Qt::white, Qt::black};
    }
}

// The English locale is fixed so that the counters group digits the same way on every system: 1234
// shows as "1,234".
QString number(int64_t n) { return QLocale(QLocale::English).toString(n); }

// Read anew from the settings at each call. fill() lists by this value and the marking calls get
// the same one.
int32_t userType() { return valInt(state().Settings["USER_TYPE"]); }

// A detail file must stay inside the message folder.
bool plainFileName(const std::string& name) {
    // An empty name, "a/b", "a\b" and any name with two dots in a row are refused; pick() then
    // reports the file as it does one that can't be read.
    return !name.empty() && name.find_first_of("/\\") == std::string::npos &&
           name.find("..") == std::string::npos;
}

}  // namespace

// The window becomes the Qt parent and deletes this object with itself. `controls` is held by
// reference and must outlive the frame. `params` is moved from here, so the body reads only
// params_.
ErrorListFrame::ErrorListFrame(QWidget& window, ui::Controls& controls, ErrorListParams params)
    : QObject(&window), params_(std::move(params)), controls_(controls) {
    // The frame's own row goes first, ahead of the rows that name "fraErr" as their parent.
    std::vector<ui::ControlRow> rows{{.name = "fraErr",
                                      .kind = ui::ControlKind::Frame,
                                      .caption = "エラーリスト",
                                      .left = params_.left,
                                      .top = params_.top,
                                      .width = kFrameWidth,
                                      .height = params_.height}};
    rows.insert(rows.end(), std::begin(kFrameContents), std::end(kFrameContents));
    const ui::Controls built = ui::buildControls(window, rows);
    // The other methods find their controls by these names in the screen's Controls, so a renamed
    // row must be renamed there as well.
    for (const ui::ControlRow& row : rows) controls_.add(u(row.name), built[u(row.name)]);

    QWidget* frame = controls_["fraErr"];
    // The list covers the entry area it stands over.
    frame->setAutoFillBackground(true);
    // The grid is made by hand, not from a control row. It is a child of the frame, which deletes
    // it, so list_ needs no delete.
    list_ = new grid::GridControl(frame);
    ui::nameGrid(list_, "ssErrLst");
    list_->setFont(ui::screenFont(9));
    list_->setHeadingFont(ui::screenFont(8.25));
    list_->setToolTip(u("エラーを選択します"));
    ui::passTabOn(list_);
    list_->setTextTipsEnabled(true);
    list_->setMaxCols(6);
    list_->setMaxRows(kVisibleRows);
    // Column 1 the error mark, 2 the rule key, 3 the message; 4 (the kind)
    // and 5 (the table position) are kept hidden.
    const int widths[] = {0, 210, 795, 2640, 0, 0, 0};
    const char* headings[] = {"", " ", "ｴﾗｰ番号", "審査・処理の内容"};
    for (int col = 0; col <= 6; ++col) {
        list_->setColumnWidth(col, ui::px(widths[col]));
        // Hides columns 4 to 6. Column 0 also has width 0 but is left out of the hiding by the
        // test on col.
        if (widths[col] == 0 && col > 0) list_->setColumnHidden(col, true);
        // `headings` has only four elements, so the limit of 3 also keeps the index inside the
        // array.
        if (col >= 1 && col <= 3) list_->setText(col, 0, u(headings[col]));
    }
    list_->setDefaultRowHeight(ui::px(210));
    list_->setBackColor(list_->allCells(), 13160660);
    list_->move(ui::px(60), ui::px(660));
    list_->resize(ui::px(4000), ui::px(4830));
    controls_.add(u("ssErrLst"), list_);

    connect(list_, &grid::GridControl::clicked, this, &ErrorListFrame::pick);
    // An entry's tip: its rule key over its message.
    connect(list_, &grid::GridControl::textTipRequested, this,
            [this](int col, int row, grid::TextTip* tip) {
                // Only the message column of a data row gives a tip; the heading row and blank
                // padding rows leave the text empty, which turns the tip off.
                const QString message =
                    col == 3 && row > 0 ? list_->text(3, row).trimmed() : QString();
                tip->multiLine = 2;
                tip->show = !message.isEmpty();
                tip->text = tip->show ? list_->text(2, row) + u("：\n") + message : QString();
            });
    connect(list_, &grid::GridControl::keyDown, this,
            [this](int keyCode, int, bool* swallow) { keyDown(keyCode, swallow); });
    connect(controls_.get<QPushButton>("cmdErrALL"), &QPushButton::clicked, this,
            &ErrorListFrame::selectAll);

    auto* vsb = controls_.get<QScrollBar>("vsbErrMsg");
    // A starting range only; showDetail() fits it to each text.
    vsb->setRange(0, 20000);
    vsb->setSingleStep(250);
    vsb->setPageStep(500);
    connect(vsb, &QScrollBar::valueChanged, this, [this](int value) {
        QWidget* detail = controls_["lblErrMsg2"];
        // The bar's value is an offset in pixels: at 250 the label's top lies 250 pixels above the
        // panel's, and the panel cuts off what sticks out.
        detail->move(detail->x(), -value);
    });
    controls_["lblErrMsg2"]->setAccessibleName(u("エラー内容"));
    // A chosen entry's message wraps within its box instead of being cut.
    controls_.get<QLabel>("lblErrMsg1")->setWordWrap(true);
    controls_.get<QLabel>("lblErrMsg1")->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    controls_.get<QLabel>("lblErrMsg2")->setWordWrap(true);
}

// isHidden() asks about the frame itself, while isVisible() would also be false as long as the
// window around it is not shown.
bool ErrorListFrame::isShown() const { return !controls_["fraErr"]->isHidden(); }

// Counts up to the last row with data, since maxRows() would include the blank padding rows.
int ErrorListFrame::listedRows() const { return list_->lastDataRow(); }

// Goes further than clearFindings() in emptying the counters and the status label, but leaves the
// entry grids' cells alone. The emptied first counter is what makes selectAll() do nothing until
// the next fill().
void ErrorListFrame::clear() {
    for (const char* name : {"lblErrMsg1", "lblErrMsg2"}) controls_.get<QLabel>(name)->clear();
    for (QLabel* label : {controls_.get<QLabel>("lblErrCnt0"), controls_.get<QLabel>("lblErrCnt1"),
                          params_.statusLabel}) {
        label->clear();
        paintLabel(*label, label == params_.statusLabel ? ui::buttonFace() : QColor(Qt::white),
                   Qt::black);
    }
    controls_.get<QScrollBar>("vsbErrMsg")->setValue(0);
    list_->setReDraw(false);
    list_->setMaxRows(kVisibleRows);
    list_->clearRange(list_->allCells());
    list_->setBackColor(list_->allCells(), grid::colors::ButtonFace);
    list_->setReDraw(true);
}

void ErrorListFrame::clearFindings() {
    controls_.get<QLabel>("lblErrMsg1")->clear();
    controls_.get<QLabel>("lblErrMsg2")->clear();
    list_->setReDraw(false);
    list_->setMaxRows(kVisibleRows);
    list_->clearRange(list_->allCells());
    list_->setBackColor(list_->allCells(), grid::colors::ButtonFace);
    list_->setReDraw(true);
    // Redrawing is held on all entry grids while the screen's callback repaints their cells, so
    // the change appears in one go.
    for (grid::GridControl* g : params_.grids.entry) g->setReDraw(false);
    if (params_.resetEntryCells) params_.resetEntryCells();
    for (grid::GridControl* g : params_.grids.entry) g->setReDraw(true);
}

// The old findings are cleared first, so cells coloured by an earlier check don't stay marked
// beside the new list.
bool ErrorListFrame::fill(int32_t firedRows) {
    ProgramState& s = state();
    try {
        clearFindings();
        if (!params_.hideable) controls_["fraErr"]->show();
        const std::vector<ErrListEntry> entries = entry::listedRows(*params_.table, userType());
        list_->setReDraw(false);
        list_->setMaxRows(std::max<int>(kVisibleRows, static_cast<int>(entries.size())));
        int row = 0;
        for (const ErrListEntry& e : entries) {
            ++row;
            list_->setText(1, row, e.kind == '1' ? QStringLiteral("!") : QString());
            list_->setText(2, row, ui::fromCp932(e.ruleKey));
            list_->setText(3, row, ui::fromCp932(e.message));
            list_->setText(4, row, QString(QChar::fromLatin1(e.kind)));
            // pick() uses this number to find the table row again, so the table must not be
            // changed between filling and picking.
            list_->setText(5, row, QString::number(e.tablePosition));
        }
        list_->setBackColor(list_->allCells(), grid::colors::ButtonFace);
        list_->setForeColor(list_->allCells(), grid::Bgr{0});
        list_->setForeColor({1, 1, 1, list_->maxRows()}, grid::Bgr{0xFF});
        list_->setReDraw(true);

        const char status = checkStatusOf(entries);
        auto* count = controls_.get<QLabel>("lblErrCnt0");
        // Shows the count passed in, not the number of rows listed; the two can differ because the
        // list is selected by user type.
        count->setText(number(firedRows));
        const StatusColours colours = statusColours(status);
        paintLabel(*count, colours.back, colours.text);
        std::string name;
        std::string failed;
        int32_t rtn = 0;
        // When the status has no name in the code table, three stars are shown instead. They are
        // converted to Shift-JIS because the label text below is decoded from CP932.
        if (!tz_GetCodeName(kCodeTableName, "err_kbn", std::string(1, status), 2, name, failed,
                            rtn))
            name = sjis(u8"＊＊＊");
        params_.statusLabel->setText(ui::fromCp932(name));
        // With status '0' the label takes the button colour, as in clear(), and not the white of
        // the counter.
        paintLabel(*params_.statusLabel, status == '0' ? ui::buttonFace() : colours.back,
                   colours.text);
        rec::putField(s.CurHeader.data(), s.CurHeader.size(), rec::header::kCheckStatus,
                      std::string(1, status));
        return true;
    } catch (...) {
        // The error may have come while redrawing was off; without this the list would stay
        // frozen.
        list_->setReDraw(true);
        reportRuntimeError(
            {params_.screenName + ".DispErrList", u8"エラーリスト表示", u8"DispErrList"},
            currentRuntimeError());
        return false;
    }
}

void ErrorListFrame::selectAll() {
    ProgramState& s = state();
    auto* count = controls_.get<QLabel>("lblErrCnt0");
    // An empty counter means nothing has been filled since clear(). A check without findings shows
    // "0" and goes on.
    if (count->text().isEmpty()) return;
    controls_.get<QLabel>("lblErrMsg1")->clear();
    controls_.get<QLabel>("lblErrMsg2")->clear();
    const int listed = list_->lastDataRow();
    if (listed > 0) {
        list_->setReDraw(false);
        list_->setBackColor({1, 1, list_->maxCols(), listed}, kChosenEntryColour);
        list_->setReDraw(true);
    }
    std::string missing;
    // A missing code is reported but doesn't stop the method, unlike in pick(): the count and the
    // signal still follow.
    if (!ui::tz_GetSsItemNo(ui::MarkedMessages::All, 0, userType(), params_.grids, missing,
                            *params_.table) &&
        !missing.empty())
        reportMissingCode(missing);
    auto* items = controls_.get<QLabel>("lblErrCnt1");
    int32_t cells = 0;
    if (ui::tz_GetErrCnt(params_.grids.entry, cells) && cells > 0) {
        items->setText(number(cells));
        // Takes over the colours fill() gave the first counter, so both show the same status.
        paintLabel(*items, count->palette().color(QPalette::Window),
                   count->palette().color(QPalette::WindowText));
    } else {
        items->setText(QStringLiteral("0"));
        paintLabel(*items, Qt::white, Qt::black);
    }
    // Copied before the fields are zeroed, so the signal carries the old values while its handlers
    // find the state already reset.
    const std::array<int32_t, 3> overlap{s.ErrJumpTarget[3], s.ErrJumpTarget[4],
                                         s.ErrJumpTarget[5]};
    std::fill(s.ErrJumpTarget.begin() + 3, s.ErrJumpTarget.end(), 0);
    Q_EMIT allSelected(overlap[0], overlap[1], overlap[2]);
}

void ErrorListFrame::pick(int col, int row) {
    (void)col;
    ProgramState& s = state();
    Q_EMIT picking();
    if (row < 1) return;
    // Every exit after redrawing is switched off must go through this, or the list stays frozen.
    const auto done = [&] {
        list_->setReDraw(true);
        s.ErrJumpTarget[0] = 99;
    };
    list_->setReDraw(false);
    const QString message = list_->text(3, row);
    // A blank padding row keeps the earlier choice and its texts.
    if (message.trimmed().isEmpty()) return done();
    list_->setBackColor(list_->allCells(), grid::colors::ButtonFace);
    list_->setBackColor({1, row, list_->maxCols(), row}, kChosenEntryColour);
    controls_.get<QLabel>("lblErrMsg1")->setText(message);
    const ChkErrMsgTable& table = *params_.table;
    const int position = list_->text(5, row).toInt();
    // Both limits are tested because the table's count and the size of its row vector are separate
    // values.
    if (position < 0 || position >= table.count ||
        static_cast<std::size_t>(position) >= table.rows.size())
        return done();
    const ErrMsgHead& head = table.rows[static_cast<std::size_t>(position)].head;

    const std::string file = rowText(head.detailFile, sizeof head.detailFile);
    std::string detail;
    // A refused name is never opened. On failure the entry stays chosen with its message shown,
    // but no cells are marked and the cursor stays.
    if (!plainFileName(file) ||
        !vn_ReadFile(platform::joinPath(s.Settings["ERR_MSG"], file), detail)) {
        setPendingMessage("B0500", sjis(u8"チェックエラー詳細"), "", file);
        tz_DispMsgBox();
        return done();
    }
    showDetail(params_.replacePlaceholders ? tz_SetValText(detail) : detail);

    std::string missing;
    const bool marked = params_.markRow
                            ? params_.markRow(position, missing)
                            : ui::tz_GetSsItemNo(ui::MarkedMessages::One, position, userType(),
                                                 params_.grids, missing, table);
    if (!marked) {
        if (!missing.empty()) reportMissingCode(missing);
        return done();
    }
    auto* items = controls_.get<QLabel>("lblErrCnt1");
    // This is the number of item codes in the finding's table row, whereas selectAll() shows a
    // count taken over the entry grids.
    items->setText(number(head.itemCodeCount));
    const StatusColours colours =
        statusColours(rowText(head.checkLevel, sizeof head.checkLevel) == "1" ? '1' : '2');
    paintLabel(*items, colours.back, colours.text);
    // Must come before done(), which overwrites the grid index in the first field.
    jumpTo(s.ErrJumpTarget[0], s.ErrJumpTarget[1], s.ErrJumpTarget[2]);
    done();
}

void ErrorListFrame::showDetail(const std::string& detail) {
    const QString text = ui::fromCp932(detail);
    auto* label = controls_.get<QLabel>("lblErrMsg2");
    auto* scroll = controls_.get<QScrollBar>("vsbErrMsg");
    label->setText(text);
    // Tall enough for the whole text, wrapped or not, so that the scroll
    // bar reaches its end however long it is.
    const int height = std::max(label->heightForWidth(label->width()),
                                ui::px(static_cast<int>(text.count(u'\n') + 5) * 180));
    // A text with 10 line breaks gets at least (10 + 5) * 180 = 2700 twips, and more if its
    // wrapped lines need it.
    label->resize(label->width(), height);
    // The range is the part that doesn't fit: a label 500 pixels high beside a bar of 200 scrolls
    // from 0 to 300, and a shorter text gives 0 to 0.
    scroll->setRange(0, std::max(0, height - scroll->height()));
    scroll->setValue(0);
    // Needed besides setValue(0), which sends no signal when the bar already stands at 0.
    label->move(label->x(), 0);
}

void ErrorListFrame::jumpTo(int index, int col, int row) {
    const std::vector<grid::GridControl*>& entry = params_.grids.entry;
    // Nothing to move to when the entry names no cell.
    if (index < 0 || static_cast<std::size_t>(index) >= entry.size() || row < 1) return;
    grid::GridControl& g = *entry[static_cast<std::size_t>(index)];
    // The cell is made active before the signal, so the screen's handler finds it in place, and
    // the focus comes last. In read-only modes KeepCursor matches neither branch and nothing
    // moves.
    if (editable(currentWorkMode())) {
        g.setActiveCell(col, row);
        g.scrollToCell(col, row);
        Q_EMIT enteringCell(index, col, row);
        g.setFocus();
    } else if (params_.readOnlyPick == ReadOnlyPick::RevealCell) {
        g.scrollToCell(col, row);
        Q_EMIT enteringCell(index, col, row);
        // Starts at 1, so the first grid keeps its active cell.
        for (std::size_t i = 1; i < entry.size(); ++i) entry[i]->setActiveCell(-1, -1);
    }
}

void ErrorListFrame::keyDown(int keyCode, bool* swallow) {
    const int listed = list_->lastDataRow();
    const int row = list_->activeRow();
    // With no entries, or with the active row on the heading or the padding, the key is left to
    // the grid.
    if (listed < 1 || row < 1 || row > listed) return;
    constexpr int kUp = 38, kDown = 40;  // virtual-key codes
    if (keyCode != kDown && keyCode != kUp) return;
    // Wraps at both ends: with 5 entries, Down on row 5 goes to 1 and Up on row 1 goes to 5. The
    // key is then swallowed so that the grid doesn't move a second time.
    const int next =
        keyCode == kDown ? (row == listed ? 1 : row + 1) : (row == 1 ? listed : row - 1);
    *swallow = true;
    list_->setActiveCell(list_->activeCol(), next);
    pick(list_->activeCol(), next);
}

void ErrorListFrame::reportMissingCode(const std::string& code) {
    setPendingMessage("B0030", sjis(u8"関連番号 = ") + code, "", "");
    tz_DispMsgBox();
}

}  // namespace ostrand::entry
