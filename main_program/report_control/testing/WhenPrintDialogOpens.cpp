#include "WhenPrintDialogOpens.h"

#include <QApplication>
#include <QPrintDialog>
#include <QWindow>

namespace report_control::testing {

WhenPrintDialogOpens::WhenPrintDialogOpens(std::function<void(QPrintDialog&)> answer) {
    QObject::connect(&timer_, &QTimer::timeout, [this, answer = std::move(answer)] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        // As the user, on the dialog once it is on the screen with the
        // keyboard: until then, the print's start takes the input.
        if (!dialog || !dialog->windowHandle() || !dialog->windowHandle()->isExposed() ||
            !dialog->isActiveWindow())
            return;
        timer_.stop();
        answer(*dialog);
    });
    timer_.start(10);
}

}  // namespace report_control::testing
