// A watch on a button of an entry screen's Tab walk: calls back when the
// button loses the focus to another control of the screen, and on Shift+Tab
// before Qt turns it into a move along its focus chain.
#pragma once

#include <QObject>
#include <functional>

namespace ostrand::entry {

class FocusWatch : public QObject {
  public:
    // `backTab` returns true when it moved the focus itself; either callback
    // may be empty.
    FocusWatch(QObject* parent, std::function<void()> lost, std::function<bool()> backTab)
        : QObject(parent), lost_(std::move(lost)), backTab_(std::move(backTab)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> lost_;
    std::function<bool()> backTab_;
};

}  // namespace ostrand::entry
