/*
 * Keeps a process-wide table from screen name to opener, so that a screen can be opened by name
 * alone. A name not in the table gets message B0900 with the caption in it, and openScreen gives
 * false; true says only that the opener was run.
 */
#include "ui/ScreenDirectory.h"

#include <map>
#include <string>

#include "ostrand/Messages.h"
#include "ostrand/Sjis.h"
#include "ui/QtText.h"

namespace ostrand::ui {
namespace {

// std::less<> lets find take a string_view without building a string.
std::map<std::string, ScreenOpener, std::less<>>& screens() {
    static std::map<std::string, ScreenOpener, std::less<>> registered;
    return registered;
}

}  // namespace

// Registering a name again replaces its opener; an empty opener removes the name.
void registerScreen(std::string_view name, ScreenOpener opener) {
    if (opener)
        screens()[std::string(name)] = std::move(opener);
    else if (auto it = screens().find(name); it != screens().end())
        screens().erase(it);
}

bool hasScreen(std::string_view name) { return screens().find(name) != screens().end(); }

bool openScreen(ScreenName name, QWidget* opener, const QString& caption) {
    const auto it = screens().find(name.view());
    if (it == screens().end()) {
        setPendingMessage("B0900",
                          sjis(u8"「") + toCp932(caption).value_or(std::string()) + sjis(u8"」"),
                          sjis(u8"は、まだ利用できません。"), {});
        tz_DispMsgBox();
        return false;
    }
    // A copy: the screen may register or remove screens while it is open.
    const ScreenOpener open = it->second;
    open(opener);
    return true;
}

ScreenName entryScreenOf(FormKind kind) {
    switch (kind) {
        case FormKind::Insurer:
            return "frmHokenshaHyo";
        case FormKind::Household:
            return "frmSetai";
        case FormKind::Member:
            // Leaves the switch for the return below, which also serves a value outside the
            // enumerators.
            break;
    }
    return "frmKumiHyo";
}

}  // namespace ostrand::ui
