#include "frmAppendKmIdSe.h"
#include "frmAppendSe.h"
#include "navigation/ScreenDirectory.h"
#include "sheets/AttachmentSheets.h"

namespace ostrand::sheets {

void registerAttachmentSheetScreens() {
    nav::registerScreen("frmAppendSe", [](QWidget* opener) {
        frmAppendSe screen(opener);
        screen.showModal();
    });
    nav::registerScreen("frmAppendKmIdSe", [](QWidget* opener) {
        frmAppendKmIdSe screen(opener);
        screen.showModal();
    });
}

}  // namespace ostrand::sheets
