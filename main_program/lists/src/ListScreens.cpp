/*
 * Ties each screen name to an opener that builds the screen on the stack, runs its Form_Load() and
 * shows it modally only on success, so state kept in the screen object ends with the call.
 */
#include "lists/ListScreens.h"

#include "lists/frmList.h"
#include "lists/frmOutCsvCiSe.h"
#include "lists/frmSelect.h"
#include "ui/ScreenDirectory.h"

namespace ostrand::lists {

void registerListScreens() {
    ui::registerScreen("frmList", [](QWidget* opener) {
        frmList screen(opener);
        if (screen.Form_Load()) screen.showModal();
    });
    ui::registerScreen("frmOutCsvCiSe", [](QWidget* opener) {
        frmOutCsvCiSe screen(opener);
        if (screen.Form_Load()) screen.showModal();
    });
    ui::registerScreen("frmSelect", [](QWidget* opener) {
        frmSelect screen(opener);
        // Never shown, the screen still closes: the search state goes.
        if (screen.Form_Load())
            screen.showModal();
        else
            screen.reject();
    });
}

}  // namespace ostrand::lists
