/*
 * Builds the print window's label under Qt parent ownership, so nothing is deleted by hand, and
 * gives the report control showPrintFailure for its notices.
 */
#include "PrintWindow.h"

#include "PrintFailureBox.h"

#include <QLabel>
#include <QVBoxLayout>

namespace ostrand {

PrintWindow::PrintWindow() {
    setObjectName(QStringLiteral("frmPrintDlg"));
    setWindowTitle(QStringLiteral("印刷"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("印刷中・・・"), this));
    objWRMain_.setFailureNotice(showPrintFailure);
}

}  // namespace ostrand
