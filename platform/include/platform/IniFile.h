// The private-profile layer for TZ_HF.ini, with the Windows semantics the
// code relies on: section and key names case-insensitive, values trimmed,
// the first occurrence wins, a missing key gives the caller's default.
// Values are code page 932 bytes. Read the file once per call, not once per key.
#pragma once

#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniFile {
  public:
    // Loads the file at a native path (resolved like resolveExisting, so
    // "./tz_HF.ini" finds TZ_HF.ini); nullopt when it cannot be read.
    static std::optional<IniFile> load(const std::string& nativePath);
    static IniFile parse(std::istream& in);
    static IniFile parse(std::string_view bytes);

    // The trimmed value, or nullopt when the section or key is missing.
    std::optional<std::string> value(std::string_view section, std::string_view key) const;
    // The trimmed value, or `fallback` when missing.
    std::string value(std::string_view section, std::string_view key,
                      std::string_view fallback) const;
    // The value as the libraries and the reception program take a setting:
    // nullopt when the key is missing, its value empty or the text "NONE"
    // (the default they have always asked the profile reader for).
    std::optional<std::string> setting(std::string_view section, std::string_view key) const;

  private:
    struct Entry {
        std::string section;
        std::string key;
        std::string value;
    };
    std::vector<Entry> entries_;
};

// The configuration file as the libraries and the reception program open
// it: in the current folder, which their callers make the BIN folder.
inline constexpr std::string_view kSettingsFile = "./tz_HF.ini";

enum class IniWriteStatus {
    Ok,
    BadValue,   // the value holds CR or LF, or a name is empty
    ReadError,  // the existing file could not be read, or is no regular file
    WriteError  // the new file could not be written; the old one is unchanged
};

// Writes one key, keeping every other line and comment, through a temporary
// file and a rename. A missing section is added at the end; a missing key is
// added after the last entry of its section; a missing file is created. The
// path is resolved like resolveForWrite; a device, a fifo, a socket or a
// folder there is neither read (readFile never waits on a fifo) nor
// replaced.
IniWriteStatus writeIniValue(const std::string& nativePath, std::string_view section,
                             std::string_view key, std::string_view value);

// The same for several keys at once, applied in order in one rewrite.
struct IniAssignment {
    std::string section;
    std::string key;
    std::string value;
};
IniWriteStatus writeIniValues(const std::string& nativePath,
                              const std::vector<IniAssignment>& assignments);

// The bytes of a profile file after the assignments, by the same rules,
// every other byte kept; nullopt when an assignment would be BadValue.
std::optional<std::string> applyIniAssignments(std::string_view bytes,
                                               const std::vector<IniAssignment>& assignments);

}  // namespace platform
