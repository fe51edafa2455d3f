/*
 * Registers both sheet screens by name; each opener builds its screen on the stack, so the screen
 * lives just until showModal returns.
 */
#include "frmAppendKmIdSe.h"
#include "frmAppendSe.h"
#include "sheets/AttachmentSheets.h"
#include "ui/ScreenDirectory.h"

namespace ostrand::sheets {

void registerAttachmentSheetScreens() {
    ui::registerScreen("frmAppendSe", [](QWidget* opener) {
        frmAppendSe screen(opener);
        screen.showModal();
    });
    ui::registerScreen("frmAppendKmIdSe", [](QWidget* opener) {
        frmAppendKmIdSe screen(opener);
        screen.showModal();
    });
}

}  // namespace ostrand::sheets
