/*
 * Each call reads the settings screen afresh, so later edits there are seen; text that code page
 * 932 cannot hold is answered as an empty string.
 */
#include "SettingsCheckHost.h"

#include "navigation/frmConfig.h"
#include "ui/QtText.h"
#include "ui/WaitCursor.h"

namespace ostrand::nav {

std::string SettingsCheckHost::shownPrefecture() const {
    return ui::toCp932(screen_.prefectureEntry()).value_or(std::string());
}

std::string SettingsCheckHost::shownInsurerNo() const {
    return ui::toCp932(screen_.insurerNumber()).value_or(std::string());
}

void SettingsCheckHost::setWaitCursor(bool on) { ui::setWaitCursor(on); }

}  // namespace ostrand::nav
