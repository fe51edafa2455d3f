#include "SheetScreen.h"

#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>

#include "SheetRows.h"
#include "grid/GridControl.h"
#include "ostrand/Configuration.h"
#include "ostrand/ProgramState.h"
#include "ui/QtText.h"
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
    p.drawRect(QRectF(6.5, 2.5, 11, 7));
    p.setBrush(QColor(0x80, 0x80, 0x80));
    p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(6.5, 14.5, 11, 7));
    p.drawLine(QPointF(8.5, 17.5), QPointF(15.5, 17.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x00, 0xC0, 0x00));
    p.drawEllipse(QRectF(17, 11, 2.5, 2.5));
    return QIcon(picture);
}

}  // namespace

SheetScreen::SheetScreen(const char* name, std::span<const ui::ControlRow> table, int width,
                         int height, QWidget* opener)
    : ModalScreen(opener) {
    setObjectName(QString::fromLatin1(name));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(screenFont(rows::kPoints));
    setWindowTitle(programCaption());
    setAccessibleName(QStringLiteral("添付書作成"));
    setFixedSize(px(width), px(height));
    controls_ = buildControls(*this, table);
    fraTenpu_ = controls_["fraTenpu"];
    cmdPrint_ = controls_.get<QPushButton>("cmdPrint");
    cmdCancel_ = controls_.get<QPushButton>("cmdCancel");
    cmdPrint_->setIcon(printerIcon());
    cmdPrint_->setIconSize(QSize(24, 24));

    connect(cmdPrint_, &QPushButton::clicked, this, &SheetScreen::cmdPrint_Click);
    connect(cmdCancel_, &QPushButton::clicked, this, &SheetScreen::reject);
    pressedByEsc(cmdCancel_);
}

QString SheetScreen::programCaption() {
    const ProgramState& s = state();
    std::string version;
    vn_GetIni(s.IniFilePath, "VERSION", "EXE_MENU", version);
    return fromCp932(s.PG_NAME + " (Ver." + version + ")");
}

bool SheetScreen::firstDisplay() {
    setUpOk_ = InitDisp();
    centreOnScreen(*this);
    return setUpOk_;
}

void SheetScreen::BtnCtrl() {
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
    busy_ = true;
    BtnCtrl();
    print();
    busy_ = false;
    BtnCtrl();
}

grid::GridControl* SheetScreen::designGrid(const char* name, std::span<const int> columns,
                                           int rowCount, double headingPoints) const {
    auto* g = controls_.get<grid::GridControl>(name);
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
