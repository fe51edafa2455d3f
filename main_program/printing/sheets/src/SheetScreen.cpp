/*
 * Holds the window that both sheet screens derive from. The constructor builds the controls from a
 * table, the design methods set up the grids, and firstDisplay runs the derived InitDisp and then
 * protects those grids. A print click sets busy_, disables the frame and buttons, calls the
 * derived print() and undoes both. printLine writes the list file before it asks for the report. A
 * grid has to be made by designGrid before firstDisplay runs, since protection reaches only the
 * grids collected there.
 */
#include "SheetScreen.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>

#include "SheetLines.h"
#include "SheetRows.h"
#include "grid/GridControl.h"
#include "ostrand/FileOps.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/TextUtil.h"
#include "ui/PrintSeam.h"
#include "ui/ProgramCaption.h"
#include "ui/QtText.h"
#include "ui/ScreenFit.h"
#include "ui/ScreenLook.h"
#include "ui/WaitCursor.h"

namespace ostrand::sheets {
using namespace ostrand::ui;
namespace {

// A small printer: paper behind, the body, the printed sheet in front.
QIcon printerIcon() {
    QPixmap picture(24, 24);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::white);
    // Half coordinates put the centre of a one-pixel pen on the centre of a pixel, so the edges
    // stay sharp with antialiasing on.
    p.drawRect(QRectF(6.5, 2.5, 11, 7));
    p.setBrush(QColor(0x80, 0x80, 0x80));
    p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 1.5, 1.5);
    // Drawn after the body, because the two overlap: the body ends at 17.5 and this sheet starts
    // at 14.5, so it has to cover the body's lower edge.
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 14.5, 11, 7));
    p.drawLine(QPointF(8.5, 17.5), QPointF(15.5, 17.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x00, 0xC0, 0x00));
    p.drawEllipse(QRectF(17, 11, 2.5, 2.5));
    return QIcon(picture);
}

}  // namespace

std::string cellText(const grid::GridControl& g, int col, int row) {
    return toCp932(g.text(col, row)).value_or(std::string());
}

QString countText(int64_t n) {
    std::string text = std::to_string(n);
    return QString::fromStdString(tz_FormatComma(text));
}

SheetScreen::SheetScreen(const char* name, std::span<const ui::ControlRow> table,
                         const rows::Window& window, QWidget* opener)
    : ModalScreen(opener), designed_(px(window.width), px(window.height)) {
    setObjectName(QString::fromLatin1(name));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(screenFont(rows::kPoints));
    setWindowTitle(programCaption());
    setAccessibleName(QStringLiteral("添付書作成"));
    setFixedSize(designed_);
    controls_ = buildControls(*this, table);
    fraTenpu_ = controls_["fraTenpu"];
    lblItem_ = controls_.get<QLabel>("lblItem");
    cmdPrint_ = controls_.get<QPushButton>("cmdPrint");
    cmdCancel_ = controls_.get<QPushButton>("cmdCancel");
    cmdPrint_->setIcon(printerIcon());
    cmdPrint_->setIconSize(QSize(24, 24));

    connect(cmdPrint_, &QPushButton::clicked, this, &SheetScreen::cmdPrint_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &SheetScreen::reject);
    pressedByEsc(cmdCancel_);
}

void SheetScreen::showSurveyLine() {
    const ProgramState& s = state();
    const SettingsMirror& m = s.Settings;
    lblItem_->setText(
        fromCp932(trimBlanks(s.ShownEraName + m["VAL_NENDO"] + sjis(u8"年度　") +
                             m["VAL_TODOUFUKEN_NAME"] + sjis(u8"　") + m["VAL_HOKENSYA_NAME"])));
}

grid::GridControl* SheetScreen::designPrefectureGrid() {
    grid::GridControl* g = designGrid("ssList0", rows::kPrefectureColumns, 1, 9.75);
    // Without a heading row the caption goes into the row-heading column, at column 0 of row 1.
    g->setText(0, 1, QStringLiteral("都道府県"));
    g->setHeadingRowCount(0);
    // The control and its inner table view can each take the focus, so both are told not to.
    g->setFocusPolicy(Qt::NoFocus);
    g->view()->setFocusPolicy(Qt::NoFocus);
    return g;
}

bool SheetScreen::printLine(const std::string& name, PrintKind kind, std::string_view line) {
    const std::string path = printListPath(kind);
    const ListWrite written = writeListLine(path, line);
    if (written != ListWrite::Written) {
        // NotWritten means the file was opened but writing or replacing it failed, so the message
        // names the close step; NotOpened names the open step.
        const bool opened = written == ListWrite::NotWritten;
        setPendingMessage("B0080", name + (opened ? "CLOSE" : "OPEN"),
                          opened ? "vn_FileClose" : "vn_FileOpen", "FILE = " + path);
        tz_DispMsgBox();
        return false;
    }
    // The true result says that the list file was found and the report was asked for; how the
    // report ended is not looked at here.
    if (!tz_ChkLstFile(name, path)) return false;
    tz_PrintReport(kind, this);
    return true;
}

bool SheetScreen::firstDisplay() {
    {
        WaitCursor wait;
        setUpOk_ = InitDisp();
        // A failure has been reported where it happened: no second message.
        if (setUpOk_) {
            for (grid::GridControl* g : grids_) g->setProtected(true);
            state().clearPendingMessage();
        }
    }
    // Runs on a failed set-up too, and after the wait cursor has ended with its block.
    centreFitted(*this, designed_);
    return setUpOk_;
}

void SheetScreen::BtnCtrl() {
    // Disabling the frame also disables the grids inside it, as Qt passes the state on to child
    // widgets.
    for (QWidget* w : {static_cast<QWidget*>(fraTenpu_), static_cast<QWidget*>(cmdPrint_),
                       static_cast<QWidget*>(cmdCancel_)})
        w->setEnabled(!busy_);
}

void SheetScreen::reject() {
    if (busy_) return;
    ModalScreen::reject();
}

void SheetScreen::cmdPrint_Click() {
    if (busy_) return;
    WaitCursor wait;
    // Set before print() because a message box shown in there handles events, and a click or a
    // close arriving then must find the flag. The flag is cleared only on a normal return, so
    // print() has to trap its own errors.
    busy_ = true;
    BtnCtrl();
    print();
    busy_ = false;
    BtnCtrl();
}

grid::GridControl* SheetScreen::designGrid(const char* name, std::span<const int> columns,
                                           int rowCount, double headingPoints) {
    auto* g = controls_.get<grid::GridControl>(name);
    grids_.push_back(g);
    // The row-heading column is column 0 and is not counted: four widths give three data columns.
    g->setMaxCols(static_cast<int>(columns.size()) - 1);
    g->setMaxRows(rowCount);
    for (std::size_t c = 0; c < columns.size(); ++c)
        g->setColumnWidth(static_cast<int>(c), px(columns[c]));
    g->setHeadingFont(screenFont(headingPoints));
    g->setSelection(grid::GridControl::Selection::None);
    g->setDefaultRowHeight(px(rows::kRowHeight));
    g->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return g;
}

}  // namespace ostrand::sheets
