// The list of chosen files that the intake and save screens fill before
// their run: entries added one by one from a list of names (a click, or
// Enter on the current name; a name already chosen, from any folder, is
// refused with B0900), the count beside it ("#,###", empty for none) and
// the buttons that remove one or all entries.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QWidget;

namespace ostrand::ui {
class Controls;
}

namespace ostrand::exchange {

class ChosenFileList : public QObject {
    Q_OBJECT
  public:
    // Works the screen's controls of the rows rows::chosenFiles gives: the
    // list with its caption, the count, "全部削除" and "1行削除".
    ChosenFileList(const ui::Controls& controls, QObject* parent);

    // Adds an entry (a path or a name) unless its name is chosen already;
    // false after the box. A text without a code page 932 form is refused
    // with its message too.
    bool add(const QString& entry);
    // A click on a name of `source`, or Enter on its current one, adds the
    // entry `entryOf` makes of the name.
    void takeFrom(QListWidget* source, std::function<QString(const QString& name)> entryOf);

    // The entries in list order, code page 932.
    std::vector<std::string> entries() const;
    bool empty() const;
    void clear();
    // The count label's text.
    QString countText() const;
    // Asks (B0091) whether to start `process` (code page 932) on the
    // entries, counted as "<counted> = n ファイル"; true on Yes.
    bool confirmStart(const std::string& process, std::u8string_view counted) const;

    // The list's part of the screen's button control: its frame, and the
    // delete buttons while there is an entry (a picked one for "1行削除").
    void enable(bool enable);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  Q_SIGNALS:
    // After every change of the entries and every click on the list.
    void changed();

  private:
    void showCount();
    void take(QListWidget* source, QListWidgetItem* item);

    std::map<QListWidget*, std::function<QString(const QString&)>> sources_;
    QListWidget* lstFile_;
    QWidget* frame_;
    QLabel* caption_;
    QLabel* lblCnt_;
    QPushButton* cmdAllDel_;
    QPushButton* cmdDel_;
};

}  // namespace ostrand::exchange
