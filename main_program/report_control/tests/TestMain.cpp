// Test entry: an offscreen QApplication (Qt measures and draws text only
// inside one) and the printer dialogs answered from the seam's script.
#include <gtest/gtest.h>

#include <QApplication>

#include "report_control/PrintSeams.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    report_control::seam::setScripted(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
