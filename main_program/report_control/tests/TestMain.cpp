// Test entry: an offscreen QApplication (Qt measures and draws text only
// inside one), the printer dialogs answered from the seam's script, and
// libcups, Qt's print support included, sent to a scheduler that is not
// there, so that no test reaches the computer's print system.
#include <gtest/gtest.h>

#include <QApplication>

#include "report_control/PrintSeams.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("CUPS_SERVER", "/dev/null/no-print-system");
    QApplication app(argc, argv);
    report_control::seam::setScripted(true);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
