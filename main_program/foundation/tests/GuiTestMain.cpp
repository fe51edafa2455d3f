// Test entry of the window-layer tests: an offscreen QApplication, and
// every message box answered from the journal's script, so that no test
// ever waits on a dialog.
#include <gtest/gtest.h>

#include <QApplication>

#include "ostrand/MessageBoxSeam.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ostrand::msgbox::setHeadless(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
