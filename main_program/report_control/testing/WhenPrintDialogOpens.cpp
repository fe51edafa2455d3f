#include "WhenPrintDialogOpens.h"

#include <QApplication>
#include <QPrintDialog>

namespace report_control::testing {

WhenPrintDialogOpens::WhenPrintDialogOpens(std::function<void(QPrintDialog&)> answer) {
    QObject::connect(&timer_, &QTimer::timeout, [this, answer = std::move(answer)] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->windowHandle()) return;
        timer_.stop();
        answer(*dialog);
    });
    timer_.start(10);
}

}  // namespace report_control::testing
