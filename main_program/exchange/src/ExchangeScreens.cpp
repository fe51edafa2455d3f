#include "exchange/ExchangeScreens.h"

#include "exchange/frmFileSelect.h"
#include "navigation/ScreenDirectory.h"

namespace ostrand::exchange {

void registerExchangeScreens() {
    nav::registerScreen("frmFileSelect", [](QWidget* opener) {
        frmFileSelect picker(opener);
        picker.showModal();
    });
}

}  // namespace ostrand::exchange
