// Test entry: an offscreen QApplication, message boxes headless and the
// printer dialogs answered from the printer seam's script.
#include <gtest/gtest.h>

#include <QApplication>

#include "ostrand/MessageBoxSeam.h"
#include "report_control/PrintSeams.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ostrand::msgbox::setHeadless(true);
    report_control::seam::setScripted(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
