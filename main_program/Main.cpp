// Ostrand: the GUI program of the reporting system.
#include <QApplication>

#include "program/ProgramParts.h"
#include "ui/OstrandApp.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ostrand::registerProgramParts();
    return ostrand::ui::runOstrand(app, &ostrand::makeMainWindow);
}
