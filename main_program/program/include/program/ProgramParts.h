// What the program Ostrand puts together at start: every screen that
// another opens by name, the print dispatcher with the printouts' fills, and
// its main window. The program and the tests that walk its screens start
// from here, so that both have the same screens behind the same names.
#pragma once

#include <QMainWindow>
#include <functional>
#include <memory>

namespace ostrand {

// Registers the screens, the print dispatcher and the printouts.
void registerProgramParts();

// The main window, the basic settings screen; `endPath` is what its end
// takes.
std::unique_ptr<QMainWindow> makeMainWindow(std::function<void()> endPath);

}  // namespace ostrand
