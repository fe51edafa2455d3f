// The frame every screenshot tool shares: arguments <BIN folder of an
// installation> <picture folder>, boxes answered without a window, the IPA
// font, every window following its screen and a modal one never left
// minimised, the program started on the installation, pictures saved as
// PNGs and the boxes shown listed at the end.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace ostrand::test {

class ScreenshotSession {
  public:
    // Needs the QApplication made; false from started() after the reason is
    // printed.
    ScreenshotSession(int argc, char** argv, const char* toolName);
    // For a tool that reads its arguments itself.
    ScreenshotSession(const char* binFolder, const char* pictureFolder);
    bool started() const { return started_; }

    // Shows the window, lets it settle and saves <name>.png; false (noted
    // for the exit code) when the picture could not be saved.
    bool save(QWidget& window, const char* name);

    // Lists the boxes shown; 0 when every picture was saved, no box came up
    // and `ok` holds, else 1.
    int finish(bool ok = true) const;

  private:
    void start(const char* binFolder, const char* pictureFolder);

    bool started_ = false;
    bool saved_ = true;
    QString folder_;
};

// Runs `act` on the next modal window named `name` once it is up.
void onModal(const char* name, std::function<void(QWidget*)> act);

// Clicks the window's button of that object name, when it has one.
void click(QWidget* window, const char* name);

}  // namespace ostrand::test
