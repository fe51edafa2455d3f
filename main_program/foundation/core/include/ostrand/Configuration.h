// TZ_HF.ini: reading and writing one key, and the start-up reading that
// fills the settings mirror and loads the master tables. Paths, sections,
// keys and values are code page 932 texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ostrand {

// The longest value the program takes: longer ones are refused, never cut.
inline constexpr std::size_t kIniValueMax = 127;
// The data store library and the reception program keep folder and file
// names and the survey values they read in 64-byte buffers.
inline constexpr std::size_t kLibraryValueMax = 62;

enum class IniRead { Ok, Missing, TooLong };

// Reads one key; Missing when it is absent or empty, TooLong (value empty)
// when it holds more than `maxBytes` bytes.
IniRead readIniValue(const std::string& path, std::string_view section, std::string_view key,
                     std::size_t maxBytes, std::string& value);

// True when the key holds a value of 1 to kIniValueMax bytes; the value is
// empty on every failure.
bool vn_GetIni(const std::string& path, const std::string& section, const std::string& key,
               std::string& value);

enum class IniWrite {
    Written,
    Stopped,  // the user stopped waiting for another program's rewrite
    Failed,   // a blank argument, or a file that cannot be written
};

// Writes one key under the file's lock (SettingsFileHold: never while
// holding it); nothing is written for an empty or blank argument, nor when
// the user stops waiting for another program's rewrite.
IniWrite writeIniKey(const std::string& path, const std::string& section, const std::string& key,
                     const std::string& value);

// writeIniKey, true only when the key was written.
bool vn_WriteIni(const std::string& path, const std::string& section, const std::string& key,
                 const std::string& value);

// The first start-up reading: system name, log folder (created when
// missing), system log name and program title.
bool tz_GetSysIni();

// Every other start-up key, the data folders (created when missing) and the
// master tables. A failure is shown (when the messages are loaded) and
// gives false.
bool tz_GetData();

// Makes the installation's BIN folder (the mirror's [DIR]BIN) the current
// folder, as the data store library and the reception program expect;
// raises a run-time error when it cannot.
void makeBinCurrent();

}  // namespace ostrand
