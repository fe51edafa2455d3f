/*
 * Collects the files for a run in a list widget, which is the sole store of the entries: the item
 * text is what the user sees, the item data the code page 932 bytes the run gets. A click or Enter
 * in a registered source list goes through take, which turns the name into an entry, to add, which
 * refuses or appends it. Additions and removals end in showCount, so the count label and the
 * changed signal follow the list. Button states are set in enable alone, which has to be called
 * again after a change.
 */
#include "ChosenFileList.h"

#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "ScreenTexts.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ui/ControlTable.h"
#include "ui/QtText.h"

namespace ostrand::exchange {
using namespace ostrand::ui;
namespace {

constexpr int kCp932Role = Qt::UserRole;

// "/media/a/x.txt" gives "x.txt"; a text without '/' comes back whole, so plain names work as
// entries too.
QString nameOf(const QString& entry) { return entry.section(u'/', -1); }

// "#,###": digits grouped by three, nothing for 0.
QString grouped(int count) {
    QString digits = count == 0 ? QString() : QString::number(count);
    // Works from the right so that earlier commas don't shift later positions: 1234567 gets one at
    // 4, then at 1, giving "1,234,567".
    for (int i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, u',');
    return digits;
}

}  // namespace

ChosenFileList::ChosenFileList(const ui::Controls& controls, QObject* parent)
    : QObject(parent),
      lstFile_(controls.get<QListWidget>("lstFile")),
      frame_(lstFile_->parentWidget()),
      caption_(controls.get<QLabel>("lblFile")),
      lblCnt_(controls.get<QLabel>("lblCnt")),
      cmdAllDel_(controls.get<QPushButton>("cmdAllDel")),
      cmdDel_(controls.get<QPushButton>("cmdDel")) {
    lblCnt_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCnt_->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    connect(lstFile_, &QListWidget::itemClicked, this, [this] { Q_EMIT changed(); });
    connect(cmdAllDel_, &QPushButton::clicked, this, &ChosenFileList::clear);
    connect(cmdDel_, &QPushButton::clicked, this, [this] {
        delete lstFile_->currentItem();
        // Deleting the current item can make a neighbour current; clearing that keeps a second
        // press from removing a row the user didn't pick.
        lstFile_->setCurrentRow(-1);
        showCount();
    });
}

void ChosenFileList::takeFrom(QListWidget* source,
                              std::function<QString(const QString& name)> entryOf) {
    // Call once per source: a second call replaces the function but connects the click again, so
    // one click would add twice and the second be refused as a duplicate.
    sources_[source] = std::move(entryOf);
    source->installEventFilter(this);
    connect(source, &QListWidget::itemClicked, this,
            [this, source](QListWidgetItem* item) { take(source, item); });
}

bool ChosenFileList::eventFilter(QObject* watched, QEvent* event) {
    auto* source = qobject_cast<QListWidget*>(watched);
    if (source != nullptr && sources_.count(source) != 0 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && source->currentItem() != nullptr) {
            take(source, source->currentItem());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void ChosenFileList::take(QListWidget* source, QListWidgetItem* item) {
    if (item != nullptr) add(sources_.at(source)(item->text()));
}

bool ChosenFileList::add(const QString& entry) {
    const QString name = nameOf(entry);
    for (int i = 0; i < lstFile_->count(); ++i)
        if (nameOf(lstFile_->item(i)->text()) == name) {
            showMessage("B0900", sjis(u8"既に同じファイル名が選択されています。\r(") +
                                     toCp932(name).value_or(name.toStdString()) + ")");
            return false;
        }
    std::string cp932;
    // Converted before the item is made, so a refused text leaves no row and each row carries its
    // bytes.
    if (!takeCp932(entry, caption_->text().section(u' ', 0, 0), cp932)) return false;
    auto* item = new QListWidgetItem(entry, lstFile_);
    item->setData(kCp932Role, QByteArray::fromStdString(cp932));
    showCount();
    return true;
}

std::vector<std::string> ChosenFileList::entries() const {
    std::vector<std::string> out;
    for (int i = 0; i < lstFile_->count(); ++i)
        out.push_back(lstFile_->item(i)->data(kCp932Role).toByteArray().toStdString());
    return out;
}

bool ChosenFileList::empty() const { return lstFile_->count() == 0; }

void ChosenFileList::clear() {
    lstFile_->clear();
    showCount();
}

QString ChosenFileList::countText() const { return lblCnt_->text(); }

bool ChosenFileList::confirmStart(const std::string& process, std::u8string_view counted) const {
    showMessage("B0091", process + sjis(u8"を開始し"), sjis(u8"よろしいですか"),
                sjis(counted) + " = " + toCp932(countText()).value_or("") + sjis(u8"ファイル"));
    return state().MsgAnswer == msgbox::AnswerYes;
}

void ChosenFileList::enable(bool enable) {
    frame_->setEnabled(enable);
    const bool any = enable && !empty();
    cmdAllDel_->setEnabled(any);
    // A current item need not be selected, so both are checked.
    cmdDel_->setEnabled(any && lstFile_->currentItem() != nullptr &&
                        lstFile_->currentItem()->isSelected());
}

void ChosenFileList::showCount() {
    lblCnt_->setText(grouped(lstFile_->count()));
    Q_EMIT changed();
}

}  // namespace ostrand::exchange
