#include "BoundedPrintDialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QMetaObject>
#include <QPrinter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>

#include "report_control/PrintSystem.h"

namespace report_control {
namespace {

// The longest spent on the input queued while the print system was asked;
// only timers that keep firing make it take that long.
constexpr int kQueuedInputMilliseconds = 100;

// The failure of a print system that did not answer when it was asked
// before the printer dialog or at a choice in it.
PrintFailure noAnswerNotice(const std::string& detail) {
    return PrintFailure("the print system does not answer: " + detail,
                        "印刷システムが応答しません。プリンタには印刷できません（" + detail + "）");
}

// Asks the print system whether it answers, as unansweredAtChoice(), then
// delivers the input queued meanwhile.
std::optional<PrintFailure> askThenDeliverInput() {
    std::optional<PrintFailure> unanswered = unansweredAtChoice();
    deliverQueuedInput();
    return unanswered;
}

}  // namespace

void deliverQueuedInput() {
    QCoreApplication::processEvents(QEventLoop::AllEvents, kQueuedInputMilliseconds);
}

std::optional<PrintFailure> unansweredAtChoice() {
    const Probe probe = printSystem().probe();
    if (probe.answers) return std::nullopt;
    return noAnswerNotice(probe.detail);
}

BoundedPrintDialog::BoundedPrintDialog(QPrinter* printer, QWidget* owner, FailureNotice notice)
    : QPrintDialog(printer, owner), notice_(std::move(notice)) {
    // The file output is always offered, last in the list.
    setOption(QAbstractPrintDialog::PrintToFile, true);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->inherits("QUnixPrintWidget")) selection_ = child;
    printers_ = findChild<QComboBox*>(QStringLiteral("printers"));
    auto* properties = findChild<QPushButton*>(QStringLiteral("properties"));
    if (!selection_ || !printers_ || !properties) return;
    // Qt's own connections, whose slots ask the print system at once, give
    // way to ones that ask it first on a bounded connection.
    if (disconnect(printers_, SIGNAL(currentIndexChanged(int)), selection_,
                   SLOT(_q_printerChanged(int))))
        connect(printers_, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (index < 0 || pdfAt(index) || answersForQueue())
                QMetaObject::invokeMethod(selection_, "_q_printerChanged", Qt::DirectConnection,
                                          Q_ARG(int, index));
        });
    if (disconnect(properties, SIGNAL(clicked()), selection_, SLOT(_q_btnPropertiesClicked())))
        connect(properties, &QPushButton::clicked, this, [this] {
            // A press that came while the print system was asked for the
            // last one belongs to that one.
            if (askingForProperties_) return;
            const QScopedValueRollback asking(askingForProperties_, true);
            if (chosenQueue().isEmpty() || answersForQueue())
                QMetaObject::invokeMethod(selection_, "_q_btnPropertiesClicked",
                                          Qt::DirectConnection);
        });
}

void BoundedPrintDialog::accept() {
    if (!chosenQueue().isEmpty()) {
        Asked asked = askBeforeStep();
        if (!asked.goesOn) return;
        if (asked.unanswered) {
            unanswered_ = std::move(asked.unanswered);
            reject();
            return;
        }
    }
    QPrintDialog::accept();
}

QString BoundedPrintDialog::chosenQueue() const {
    if (!printers_) return printer()->printerName();
    return pdfAt(printers_->currentIndex()) ? QString() : printers_->currentText();
}

bool BoundedPrintDialog::pdfAt(int index) const { return index == printers_->count() - 1; }

BoundedPrintDialog::Asked BoundedPrintDialog::askBeforeStep() {
    const int choice = printers_ ? printers_->currentIndex() : -1;
    Asked asked;
    // What the user pressed meanwhile reaches the dialog, not a box or
    // dialog opened next. A pick made meanwhile was a step of its own.
    asked.unanswered = askThenDeliverInput();
    asked.goesOn = isVisible() && (!printers_ || printers_->currentIndex() == choice);
    return asked;
}

bool BoundedPrintDialog::answersForQueue() {
    const Asked asked = askBeforeStep();
    if (!asked.goesOn) return false;
    if (!asked.unanswered) return true;
    {
        const QSignalBlocker quiet(printers_);
        while (printers_->count() > 1) printers_->removeItem(0);
        printers_->setCurrentIndex(0);
    }
    // Qt's own change to the file output asks the print system nothing.
    QMetaObject::invokeMethod(selection_, "_q_printerChanged", Qt::DirectConnection, Q_ARG(int, 0));
    if (notice_) notice_(*asked.unanswered);
    return false;
}

}  // namespace report_control
