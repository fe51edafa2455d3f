// The work screens that the menus open, by name. The subsystems that build
// a screen register its opener at start-up; a menu button whose screen is
// not there yet tells the operator so (message B0900) and opens nothing.
//
// A screen is opened by a ScreenName, which can only be written as one of
// kScreensOpenedByName: a name outside the list does not compile, so the
// list holds every name any screen opens, and a test holds the program's
// registration against it.
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <string_view>

#include "ostrand/FormKind.h"

class QWidget;

namespace ostrand::ui {

inline constexpr std::array<std::string_view, 15> kScreensOpenedByName{
    "frmHokenshaHyo", "frmSetai",      "frmKumiHyo",      "frmSelect",
    "frmList",        "frmOutCsvCiSe", "frmFileSelect",   "frmNohinList",
    "frmDataAccept",  "frmFileRead",   "frmHokensyaList", "frmMakeHokensyaList",
    "frmFileSave",    "frmAppendSe",   "frmAppendKmIdSe",
};

class ScreenName {
  public:
    // No screen: what a button that opens none by name holds.
    constexpr ScreenName() = default;
    // Only a name of kScreensOpenedByName compiles.
    consteval ScreenName(const char* name) : name_(name) {
        bool listed = false;
        for (std::string_view known : kScreensOpenedByName) listed = listed || known == name_;
        if (!listed) throw "a screen opened by name must be listed in kScreensOpenedByName";
    }
    constexpr std::string_view view() const { return name_; }

  private:
    std::string_view name_;
};

// Shows the screen modally over `opener` and returns when it has closed.
using ScreenOpener = std::function<void(QWidget* opener)>;

// Registers (or, with an empty opener, removes) the screen of a name such
// as "frmSetai" or "frmNohinList".
void registerScreen(std::string_view name, ScreenOpener opener);
bool hasScreen(std::string_view name);

// Opens the named screen; true when there was one. Otherwise message B0900
// names the function (`caption`, the button's text) and false.
bool openScreen(ScreenName name, QWidget* opener, const QString& caption);

// The name of the entry screen of a form kind.
ScreenName entryScreenOf(FormKind kind);

}  // namespace ostrand::ui
