// A read-only window that shows a code page 932 text file (the logs the
// operator reads), in place of a text editor.
#pragma once

#include <QDialog>
#include <string>

class QPlainTextEdit;

namespace ostrand::ui {

class LogViewer : public QDialog {
    Q_OBJECT
  public:
    explicit LogViewer(QWidget* parent = nullptr);

    // Loads the file (code page 932 path); false when it cannot be read.
    // A line that is not valid code page 932 is shown as a note in its place.
    bool load(const std::string& cp932Path);
    QString text() const;

  private:
    QPlainTextEdit* view_;
};

// Opens a viewer window on the file, over the screen that asked for it;
// nullptr when the file cannot be read. The window deletes itself on close.
// Like every window of the program it stays inside the available area of
// its screen (followScreen): sized down where its own size does not fit.
LogViewer* showLogFile(const std::string& cp932Path, QWidget* parent = nullptr);

}  // namespace ostrand::ui
