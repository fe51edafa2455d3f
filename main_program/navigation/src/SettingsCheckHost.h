// What the form checks read of the basic settings screen while it stays
// open behind the entry screens: its prefecture entry and insurer number as
// they stand, and the wait cursor.
#pragma once

#include "ostrand/CheckHost.h"

namespace ostrand::nav {

class frmConfig;

class SettingsCheckHost final : public CheckHost {
  public:
    explicit SettingsCheckHost(const frmConfig& screen) : screen_(screen) {}

    std::string shownPrefecture() const override;
    std::string shownInsurerNo() const override;
    void setWaitCursor(bool on) override;

  private:
    const frmConfig& screen_;
};

}  // namespace ostrand::nav
