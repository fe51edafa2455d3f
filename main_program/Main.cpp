// Ostrand: the GUI program of the reporting system.
#include <QApplication>

#include "ui/OstrandApp.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    return ostrand::ui::runOstrand(app);
}
