// Test entry of the window-layer tests: an offscreen QApplication on the
// test screens, every message box answered from the journal's script, and
// a watch on modal windows, so that no test ever waits on a dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "ModalWatchdog.h"
#include "TestScreens.h"
#include "ostrand/MessageBoxSeam.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir screens;
    ostrand::test::useTestScreens(screens);
    QApplication app(argc, argv);
    ostrand::msgbox::setHeadless(true);
    ostrand::test::watchModalWindows();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
