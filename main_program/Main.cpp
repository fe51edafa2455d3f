// Ostrand: the GUI program of the reporting system.
#include <QApplication>
#include <memory>

#include "exchange/ExchangeScreens.h"
#include "household/frmSetai.h"
#include "insurer/frmHokenshaHyo.h"
#include "lists/ListScreens.h"
#include "member/frmKumiHyo.h"
#include "navigation/frmConfig.h"
#include "printing/PrintDispatcher.h"
#include "printouts/Printouts.h"
#include "sheets/AttachmentSheets.h"
#include "ui/OstrandApp.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ostrand::household::registerHouseholdScreens();
    ostrand::insurer::registerInsurerScreens();
    ostrand::member::registerMemberScreens();
    ostrand::lists::registerListScreens();
    ostrand::exchange::registerExchangeScreens();
    ostrand::registerPrinting();
    ostrand::registerPrintouts();
    ostrand::sheets::registerAttachmentSheetScreens();
    return ostrand::ui::runOstrand(app, [](std::function<void()> endPath) {
        return std::unique_ptr<QMainWindow>(
            std::make_unique<ostrand::nav::frmConfig>(std::move(endPath)));
    });
}
