#include "ui/MessageBoxUi.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include "ui/ActiveWindow.h"
#include "ui/QtText.h"

namespace ostrand::ui {
namespace {

QString displayText(const std::string& cp932) {
    QString text = fromCp932(cp932);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

QMessageBox::Icon iconOf(int32_t style) {
    switch (style & 0x70) {
        case msgbox::Critical:
            return QMessageBox::Critical;
        case msgbox::Question:
            return QMessageBox::Question;
        case msgbox::Exclamation:
            return QMessageBox::Warning;
        case msgbox::Information:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// The buttons read as a Japanese Windows message box shows them; the
// letters after & answer the box without Alt, as there.
void setJapaneseButtonTexts(QMessageBox& dialog) {
    struct ButtonText {
        QMessageBox::StandardButton button;
        const char16_t* text;
    };
    static constexpr ButtonText kTexts[] = {
        {QMessageBox::Ok, u"OK"},
        {QMessageBox::Yes, u"はい(&Y)"},
        {QMessageBox::No, u"いいえ(&N)"},
        {QMessageBox::Cancel, u"キャンセル"},
    };
    for (const ButtonText& t : kTexts)
        if (QAbstractButton* button = dialog.button(t.button))
            button->setText(QString::fromUtf16(t.text));
}

// A box whose title bar asks for no minimise and no maximise, as a Windows
// box has none. One that, with `buttonsOnly`, is answered by one of its
// buttons and in no other way, as a Windows box without a cancelling
// button: Esc and the window's close (its title bar's, Alt+F4) do nothing,
// and the title bar offers no close. Qt would take either for the box's No.
class MessageBox : public QMessageBox {
  public:
    MessageBox(QWidget* parent, bool buttonsOnly) : QMessageBox(parent), buttonsOnly_(buttonsOnly) {
        // Without the customize hint the window system adds its buttons.
        Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint |
                                Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (!buttonsOnly_) flags |= Qt::WindowCloseButtonHint;
        setWindowFlags(flags);
    }

  protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (buttonsOnly_ && event->matches(QKeySequence::Cancel)) return;
        QMessageBox::keyPressEvent(event);
    }
    // A button's answer takes the box down without a close event.
    void closeEvent(QCloseEvent* event) override {
        if (buttonsOnly_) return event->ignore();
        QMessageBox::closeEvent(event);
    }

  private:
    const bool buttonsOnly_;
};

// A box's title, text and icon, without buttons.
std::unique_ptr<QMessageBox> bareBox(const msgbox::Box& box, const QString& objectName,
                                     QWidget* parent, bool buttonsOnly = false) {
    auto dialog = std::make_unique<MessageBox>(parent, buttonsOnly);
    dialog->setObjectName(objectName);
    dialog->setWindowTitle(fromCp932(box.title));
    dialog->setText(displayText(box.text));
    dialog->setTextFormat(Qt::PlainText);
    dialog->setIcon(iconOf(box.style));
    return dialog;
}

// The window a box of the program comes up over: the modal window in
// front, else the window that has the keyboard or had it last, else a
// window of the program on the screen; none while the program shows none.
QWidget* windowInFront() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (QWidget* active = QApplication::activeWindow()) return active;
    if (QWidget* last = lastActiveWindow(); last != nullptr && last->isVisible()) return last;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowType() != Qt::Popup &&
            window->windowType() != Qt::ToolTip)
            return window;
    return nullptr;
}

}  // namespace

std::unique_ptr<QMessageBox> buildMessageBox(const msgbox::Box& box, QWidget* parent) {
    const bool yesNo = (box.style & 7) == msgbox::YesNo;
    auto dialog = bareBox(box, QStringLiteral("msgBox"), parent, yesNo);
    if (yesNo) {
        dialog->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        dialog->setDefaultButton(QMessageBox::Yes);
    } else if ((box.style & 7) == msgbox::YesNoCancel) {
        dialog->setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        dialog->setDefaultButton(QMessageBox::Yes);
    } else {
        dialog->setStandardButtons(QMessageBox::Ok);
    }
    setJapaneseButtonTexts(*dialog);
    return dialog;
}

int32_t answerOf(QMessageBox::StandardButton button) {
    switch (button) {
        case QMessageBox::Yes:
            return msgbox::AnswerYes;
        case QMessageBox::No:
            return msgbox::AnswerNo;
        case QMessageBox::Ok:
            return msgbox::AnswerOk;
        case QMessageBox::Cancel:
            return msgbox::AnswerCancel;
        default:
            return msgbox::AnswerNone;
    }
}

std::unique_ptr<QMessageBox> buildWaitBox(const msgbox::Box& box,
                                          const std::function<bool()>& ready, QWidget* parent) {
    auto dialog = bareBox(box, QStringLiteral("waitBox"), parent);
    QPushButton* stop = dialog->addButton(QStringLiteral("中止"), QMessageBox::RejectRole);
    stop->setObjectName(QStringLiteral("cmdStop"));
    dialog->setDefaultButton(stop);
    dialog->setEscapeButton(stop);
    auto* poll = new QTimer(dialog.get());
    QObject::connect(poll, &QTimer::timeout, dialog.get(), [poll, ready, d = dialog.get()] {
        if (!ready()) return;
        poll->stop();
        d->accept();
    });
    poll->start(msgbox::kWaitPollInterval);
    return dialog;
}

bool presentWaitBox(const msgbox::Box& box, const std::function<bool()>& ready, QWidget* parent) {
    const std::unique_ptr<QMessageBox> dialog = buildWaitBox(box, ready, parent);
    dialog->exec();
    return dialog->clickedButton() == nullptr && dialog->result() == QDialog::Accepted;
}

void installMessageBoxPresenter() {
    rememberLastActiveWindow();
    msgbox::setPresenter([](const msgbox::Box& box) {
        const std::unique_ptr<QMessageBox> dialog = buildMessageBox(box, windowInFront());
        dialog->exec();
        const int32_t answer = answerOf(dialog->standardButton(dialog->clickedButton()));
        // A box taken down by the program, no button pressed, answers as
        // one nobody sees.
        return answer != msgbox::AnswerNone ? answer : msgbox::defaultAnswer(box.style);
    });
    msgbox::setWaitPresenter([](const msgbox::Box& box, const std::function<bool()>& ready) {
        return presentWaitBox(box, ready, windowInFront());
    });
    msgbox::setBeeper([] { QApplication::beep(); });
}

}  // namespace ostrand::ui
