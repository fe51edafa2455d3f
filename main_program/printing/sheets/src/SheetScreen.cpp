#include "SheetScreen.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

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

SheetScreen::SheetScreen(const char* name, const QString& cancelTip, QWidget* opener)
    : ModalScreen(opener) {
    setObjectName(QString::fromLatin1(name));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(screenFont(9.75));
    setWindowTitle(programCaption());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(px(120), px(120), px(120), px(120));
    layout->setSpacing(px(120));
    QLabel* title = makeTitle(this, QStringLiteral("添付書作成"));
    layout->addWidget(title);

    fraTenpu_ = new QGroupBox(this);
    fraTenpu_->setObjectName(QStringLiteral("fraTenpu"));
    sheet_ = new QVBoxLayout(fraTenpu_);
    sheet_->setSpacing(px(90));
    layout->addWidget(fraTenpu_);

    cmdPrint_ = makeButton(this, "cmdPrint", QStringLiteral("添付書印刷"),
                           QStringLiteral("添付書を印刷します"));
    cmdPrint_->setIcon(printerIcon());
    cmdPrint_->setIconSize(QSize(24, 24));
    cmdCancel_ = makeButton(this, "cmdCancel", QStringLiteral("戻る"), cancelTip);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(px(120));
    buttons->addStretch(1);
    for (QPushButton* b : {cmdPrint_, cmdCancel_}) {
        b->setMinimumSize(px(1800), px(480));
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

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

grid::GridControl* SheetScreen::makeGrid(const char* name, int cols, int rows,
                                         double headingPoints) {
    auto* g = new grid::GridControl(fraTenpu_, cols, rows);
    nameGrid(g, name);
    g->setFont(screenFont(9.75));
    g->setHeadingFont(screenFont(headingPoints));
    g->setSelection(grid::GridControl::Selection::None);
    g->setDefaultRowHeight(px(330));
    g->view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    g->view()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return g;
}

void SheetScreen::fitGrid(grid::GridControl* g) {
    int width = 0;
    for (int c = 0; c <= g->maxCols(); ++c) width += g->columnWidth(c);
    int height = 0;
    for (int k = 0; k < g->headingRowCount(); ++k) height += g->rowHeight(g->headingRow(k));
    for (int r = 1; r <= g->maxRows(); ++r) height += g->rowHeight(r);
    const int frame = 2 * g->view()->frameWidth();
    g->setFixedSize(width + frame, height + frame);
}

}  // namespace ostrand::sheets
