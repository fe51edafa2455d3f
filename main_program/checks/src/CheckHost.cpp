/*
 * Holds the one host object that checkHost hands out: a headless one with empty texts and no
 * cursor, until setCheckHost names another.
 */
#include "ostrand/CheckHost.h"

namespace ostrand {
namespace {

class Headless final : public CheckHost {
  public:
    std::string shownPrefecture() const override { return {}; }
    std::string shownInsurerNo() const override { return {}; }
    void setWaitCursor(bool) override {}
};

Headless headless;
CheckHost* current = &headless;

}  // namespace

// The host is not owned and must outlive its use; null brings the headless one back.
void setCheckHost(CheckHost* host) { current = host != nullptr ? host : &headless; }

CheckHost& checkHost() { return *current; }

}  // namespace ostrand
