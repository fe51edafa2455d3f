// The main window until the basic settings screen takes its place: the
// program title, the system's short name and an end button. Closing it in
// any way takes the end path.
#pragma once

#include <QMainWindow>
#include <functional>

namespace ostrand::ui {

class MainWindowStandIn : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindowStandIn(std::function<void()> endPath, QWidget* parent = nullptr);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    std::function<void()> endPath_;
};

}  // namespace ostrand::ui
