// A benchmark's installation for the runs beside a second program: a copy
// of the laid-out demo installation given, or the demo's laid out for the
// run (see BenchInstallation), message boxes headless, the program started
// on it for the household form; removed when the site goes.
#pragma once

#include <filesystem>

#include "ReceptionSite.h"
#include "benchsupport/BenchInstallation.h"
#include "ostrand/CheckHost.h"
#include "ostrand/MessageBoxSeam.h"

namespace ostrand::test {

class BenchSite {
  public:
    // `demo` null: the demo installation laid out for the run.
    explicit BenchSite(const char* demo)
        : install_(demo, benchsupport::BenchInstallation::Given::Root) {
        msgbox::setHeadless(true);
        setCheckHost(&screen_);
        started_ = install_.ready() && startProgramWith(install_.root(), 2);
    }
    ~BenchSite() { setCheckHost(nullptr); }
    BenchSite(const BenchSite&) = delete;
    BenchSite& operator=(const BenchSite&) = delete;

    bool started() const { return started_; }
    const std::filesystem::path& root() const { return install_.root(); }

  private:
    benchsupport::BenchInstallation install_;
    ConfiguredScreen screen_;
    bool started_ = false;
};

}  // namespace ostrand::test
