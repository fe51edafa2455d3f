// The input of a print's start. From the moment a print starts until its
// printer dialog, or a box shown before it, is on the screen and has the
// keyboard, the user has nothing of the print to answer yet: an Escape
// pressed meanwhile stops the print, and every other key and click is
// dropped, so that none answers a window the user has not seen, nor one
// of the program's windows under it. A box of the print that is on the
// screen with the keyboard takes its input as ever; once it is gone the
// watch goes on until the dialog is up.
//
// Qt delivers no input to a window under a modal one, and a key pressed
// while a box or the dialog is shown but before the window system gave it
// the keyboard is sent to the window that had it: under X, keys are
// therefore read as the X server sends them, before Qt drops them. While
// the program builds the printer dialog (Qt asks the print system, on the
// window's thread) the keys wait in the window system's queue; they are
// taken before the dialog is shown.
#pragma once

#include <memory>

class QWidget;

namespace report_control {

class PrintStartWatch {
  public:
    // Starts the watch of a print; one at a time.
    PrintStartWatch();
    ~PrintStartWatch();
    PrintStartWatch(const PrintStartWatch&) = delete;
    PrintStartWatch& operator=(const PrintStartWatch&) = delete;

    // The watch of the print under way; null when none.
    static PrintStartWatch* current();

    // The user pressed Escape: the print stops, and a window of the print
    // not yet on the screen with the keyboard is closed.
    bool escapePressed() const;
    // Ends the watch once `dialog`, the printer dialog about to be shown,
    // is on the screen with the keyboard.
    void endWhenShown(QWidget& dialog);
    // Ends the watch: the print has its printer or its PDF file, or no
    // dialog will come.
    void end();

  private:
    class Watcher;
    std::unique_ptr<Watcher> watcher_;
};

}  // namespace report_control
