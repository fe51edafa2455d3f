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

class FileLock;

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
// replaced, nor is a read-only file (WriteError, errno EACCES).
// Several programs rewrite the file, each its own keys: every rewrite holds
// the file's own lock (FileLock) from its read to its rename, so that none
// puts back another's older values. It waits for as long as another writer
// holds the lock; a file no write may replace is refused before the lock is
// taken, leaving its folder as it was.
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
// The same under `held`, the file's lock as the caller took it (one that
// shows its wait, or that has more to do under it); WriteError when it is
// not held. Never call the other forms while holding it: two locks of one
// file exclude each other within a process too.
IniWriteStatus writeIniValues(const FileLock& held, const std::string& nativePath,
                              const std::vector<IniAssignment>& assignments);

// The bytes of a profile file after the assignments, by the same rules,
// every other byte kept; nullopt when an assignment would be BadValue.
std::optional<std::string> applyIniAssignments(std::string_view bytes,
                                               const std::vector<IniAssignment>& assignments);

}  // namespace platform
