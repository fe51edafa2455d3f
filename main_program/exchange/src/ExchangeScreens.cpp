/*
 * Registers an opener under each exchange screen's name, so that code elsewhere can show a screen
 * by its name without including its header. Each opener builds the dialog as a local object with
 * the calling widget as parent, runs it with showModal and destroys it when that call returns.
 */
#include "exchange/ExchangeScreens.h"

#include "exchange/frmDataAccept.h"
#include "exchange/frmFileRead.h"
#include "exchange/frmFileSave.h"
#include "exchange/frmFileSelect.h"
#include "exchange/frmHokensyaList.h"
#include "exchange/frmMakeHokensyaList.h"
#include "exchange/frmNohinList.h"
#include "ui/ScreenDirectory.h"

namespace ostrand::exchange {

void registerExchangeScreens() {
    // Nothing is returned through the opener: frmDataAccept reads the chosen path from
    // ProgramState::FileSelectPath, which outlives the picker.
    ui::registerScreen("frmFileSelect", [](QWidget* opener) {
        frmFileSelect picker(opener);
        picker.showModal();
    });
    ui::registerScreen("frmNohinList", [](QWidget* opener) {
        frmNohinList screen(opener);
        screen.showModal();
    });
    ui::registerScreen("frmDataAccept", [](QWidget* opener) {
        frmDataAccept screen(opener);
        screen.showModal();
    });
    ui::registerScreen("frmHokensyaList", [](QWidget* opener) {
        frmHokensyaList screen(opener);
        screen.showModal();
    });
    ui::registerScreen("frmMakeHokensyaList", [](QWidget* opener) {
        frmMakeHokensyaList screen(opener);
        screen.showModal();
    });
    ui::registerScreen("frmFileRead", [](QWidget* opener) {
        frmFileRead screen(opener);
        screen.showModal();
    });
    ui::registerScreen("frmFileSave", [](QWidget* opener) {
        frmFileSave screen(opener);
        screen.showModal();
    });
}

}  // namespace ostrand::exchange
