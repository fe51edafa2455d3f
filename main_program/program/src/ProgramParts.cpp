/*
 * Calls each module's own registration function, then builds the settings window from which the
 * registered screens are reached.
 */
#include "program/ProgramParts.h"

#include "exchange/ExchangeScreens.h"
#include "household/frmSetai.h"
#include "insurer/frmHokenshaHyo.h"
#include "lists/ListScreens.h"
#include "member/frmKumiHyo.h"
#include "navigation/frmConfig.h"
#include "printing/PrintDispatcher.h"
#include "printouts/Printouts.h"
#include "sheets/AttachmentSheets.h"

namespace ostrand {

// Runs before the window is launched; tests repeat it within one process, so every registration
// here must tolerate being called again.
void registerProgramParts() {
    household::registerHouseholdScreens();
    insurer::registerInsurerScreens();
    member::registerMemberScreens();
    lists::registerListScreens();
    exchange::registerExchangeScreens();
    registerPrinting();
    registerPrintouts();
    sheets::registerAttachmentSheetScreens();
}

std::unique_ptr<QMainWindow> makeMainWindow(std::function<void()> endPath) {
    // The caller owns the window; QObject's virtual destructor makes deleting it as a QMainWindow
    // sound.
    return std::make_unique<nav::frmConfig>(std::move(endPath));
}

}  // namespace ostrand
