// A watch on a button of an entry screen's Tab walk: calls back when the
// button loses the focus to another control of the screen.
#pragma once

#include <QObject>
#include <functional>

namespace ostrand::entry {

class FocusWatch : public QObject {
  public:
    FocusWatch(QObject* parent, std::function<void()> lost)
        : QObject(parent), lost_(std::move(lost)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> lost_;
};

}  // namespace ostrand::entry
