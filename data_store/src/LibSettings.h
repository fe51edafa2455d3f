// The library's settings, read afresh from "./tz_HF.ini" at the start of
// every export that works on configured files, so that a change made by the
// main program is seen by the next call.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/IniFile.h"

namespace tzlh {

struct LibSettings {
    platform::IniFile ini;
    int32_t userKbn = 0;                   // 1 insurer, 2 prefecture installation
    std::array<std::string, 3> storeFile;  // by form kind 1..3 (code page 932 paths)
    std::string ownGroup;                  // [VAL]VAL_HIHOKENSYA_KIBO
    std::string ownName;                   // [VAL]VAL_HOKENSYA_NAME
    std::string inDataFolder;              // ".." joined with [DIR]IN_DATA
    std::string outDataFolder;             // ".." joined with [DIR]OUT_DATA
    std::string insurerInfoFile;
    std::string codeInfoFile;
    int32_t surveyYear = 0;
    std::string eraTag;  // [VAL]VAL_NENGO_NAME + [VAL]VAL_NENDO
    std::string date;    // yyyymmdd of the call's start
    std::string time;    // hhmmss

    bool insurerInstallation() const { return userKbn == 1; }
    const std::string& store(int formKind) const { return storeFile[formKind - 1]; }

    // A key the export reads itself: 0, or -6 when it is missing, "NONE",
    // or longer than `maxBytes`.
    int32_t value(std::string_view section, std::string_view key, std::size_t maxBytes,
                  std::string& out) const;
};

// Reads the configuration file once and fills `settings`; 0 or -6.
int32_t libInit(LibSettings& settings);

// Sets the date and time stamps of `settings` from the clock; false when it
// cannot be read.
bool stampNow(LibSettings& settings);

}  // namespace tzlh
