// A temporary installation: the folders BIN, TXT_DB, DATA, IN_DATA,
// OUT_DATA and LOG under one root, and BIN/TZ_HF.ini holding a complete
// insurer installation's settings with the test's overrides. Values are
// code page 932 bytes (use sj() for Japanese text). The root is a temporary
// folder of its own whose path the data store reaches into: under TMPDIR
// when that leaves room, else under /tmp (see TempDir).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "NohinFileName.h"
#include "testsupport/TempDir.h"

namespace testsupport {

// The longest root, in bytes, below which the data store still reads a
// prefecture's received files: it takes paths of at most 127 bytes, and the
// longest the program gives it is a received file's, the root followed by
// "/IN_DATA/" and a submission file name.
inline constexpr std::size_t kLongestStoreRoot =
    127 - std::string_view("/IN_DATA/").size() - tzlh::kNohinFileNameLength;

// One key of the configuration file; no value leaves the key out.
struct IniSetting {
    std::string section;
    std::string key;
    std::optional<std::string> value;
};

class InstallRoot {
  public:
    explicit InstallRoot(const std::vector<IniSetting>& overrides = {});

    const std::filesystem::path& root() const { return dir_.path(); }
    std::filesystem::path bin() const { return folder("BIN"); }
    // A folder of the installation by its name ("DATA", "IN_DATA", ...).
    std::filesystem::path folder(const std::string& name) const { return dir_.path() / name; }
    std::filesystem::path iniPath() const { return bin() / "TZ_HF.ini"; }

    // Rewrites the configuration file: the defaults with these overrides.
    void writeIni(const std::vector<IniSetting>& overrides = {}) const;

    // The settings the configuration file starts from.
    static std::vector<IniSetting> defaults();

  private:
    TempDir dir_;
};

// Makes a folder the current folder for its lifetime and restores the
// previous one afterwards.
class CurrentFolder {
  public:
    explicit CurrentFolder(const std::filesystem::path& folder);
    ~CurrentFolder();
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

  private:
    std::filesystem::path previous_;
};

}  // namespace testsupport
