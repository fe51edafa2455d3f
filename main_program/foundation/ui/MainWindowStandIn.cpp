/*
 * Builds a small window with the program title, the system name and an end button, and hands both
 * ways of leaving it to one callback. The texts are read from the program state once, in the
 * constructor. The button runs the callback without closing the window itself.
 */
#include "ui/MainWindowStandIn.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "ostrand/ProgramState.h"
#include "ui/QtText.h"

namespace ostrand::ui {

MainWindowStandIn::MainWindowStandIn(std::function<void()> endPath, QWidget* parent)
    : QMainWindow(parent), endPath_(std::move(endPath)) {
    const ProgramState& s = state();
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(fromCp932(s.PG_NAME));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* title = new QLabel(fromCp932(s.PG_NAME), central);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont big = title->font();
    big.setPointSize(20);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    auto* name = new QLabel(fromCp932(s.SystemShortName + " " + s.Settings["SYS_NAME"]), central);
    name->setObjectName(QStringLiteral("lblSystem"));
    name->setAlignment(Qt::AlignCenter);
    auto* end = new QPushButton(QStringLiteral("終　了"), central);
    end->setObjectName(QStringLiteral("cmdEnd"));
    layout->addWidget(title);
    layout->addWidget(name);
    layout->addWidget(end, 0, Qt::AlignCenter);
    setCentralWidget(central);
    resize(480, 240);

    connect(end, &QPushButton::clicked, this, [this] { endPath_(); });
}

// Accepts the close before running the callback. A close made from within endPath_ after a button
// press lands here and enters endPath_ again.
void MainWindowStandIn::closeEvent(QCloseEvent* event) {
    event->accept();
    endPath_();
}

}  // namespace ostrand::ui
