/*
 * Turns the configuration file into a LibSettings that an export can use for the length of one
 * call. libInit loads the file into the settings first and then reads each key through small
 * helpers that check length, number form or path form, and it stops with kConfig at the first key
 * that fails. Folder and file names are joined into paths that start at "..", so they hold only
 * while the current folder is the one the library expects. The last step stamps the date and time.
 * After a failure the settings are partly filled and must not be used.
 */
#include "LibSettings.h"

#include <cstdio>
#include <optional>

#include "Numbers.h"
#include "Status.h"
#include "platform/Clock.h"
#include "platform/ConfiguredNames.h"
#include "platform/Paths.h"

namespace tzlh {
namespace {

// Values the library keeps in 64-byte buffers hold at most 62 bytes.
constexpr std::size_t kShortValue = 62;
constexpr std::size_t kGroupValue = 30;
constexpr std::size_t kNameValue = 254;
// Bounds the era name and year joined together, not each by itself.
constexpr std::size_t kEraTag = 15;

// A missing value and one that is too long give the same status, and `out` is changed only on
// success.
int32_t readValue(const platform::IniFile& ini, std::string_view section, std::string_view key,
                  std::size_t maxBytes, std::string& out) {
    std::optional<std::string> v = ini.setting(section, key);
    if (!v || v->size() > maxBytes) return kConfig;
    out = std::move(*v);
    return kOk;
}

// A blank value counts as 0 because parseWholeNumber reads it so, while "12a" is refused and
// leaves `out` as it was.
int32_t readNumber(const platform::IniFile& ini, std::string_view section, std::string_view key,
                   int32_t& out) {
    std::string text;
    if (readValue(ini, section, key, kShortValue, text) != kOk) return kConfig;
    const std::optional<int32_t> n = parseWholeNumber(text);
    if (!n) return kConfig;
    out = *n;
    return kOk;
}

// A folder key joined to ".." (the install root, BIN being the current
// folder) and a file name key must not lead out of the installation.
int32_t readFolder(const LibSettings& s, std::string_view key, std::string& out) {
    // The path is judged after it was read into `out`, so after a failure `out` may hold the
    // refused text.
    return s.value("DIR", key, kShortValue, out) == kOk && platform::staysBelow(out) ? kOk
                                                                                     : kConfig;
}
int32_t readFileName(const LibSettings& s, std::string_view key, std::string& out) {
    return s.value("NAME", key, kShortValue, out) == kOk && platform::isPlainFileName(out)
               ? kOk
               : kConfig;
}

}  // namespace

int32_t LibSettings::value(std::string_view section, std::string_view key, std::size_t maxBytes,
                           std::string& out) const {
    return readValue(ini, section, key, maxBytes, out);
}

int32_t libInit(LibSettings& s) {
    std::optional<platform::IniFile> ini =
        platform::IniFile::load(std::string(platform::kSettingsFile));
    if (!ini) return kConfig;
    // Must come before the first readFolder or readFileName: they go through s.value, which looks
    // in s.ini.
    s.ini = std::move(*ini);

    std::string dataDir, name, outDir, txtDir, ignored, eraName, eraYear;
    int32_t flag = 0;
    if (readNumber(s.ini, "VAL", "VAL_USER_KBN", s.userKbn) != kOk ||
        readFolder(s, "DATA", dataDir) != kOk)
        return kConfig;
    static constexpr std::array<std::string_view, 3> kStoreKeys{"CYOSA_DATA_HS", "CYOSA_DATA_SE",
                                                                "CYOSA_DATA_KI"};
    for (std::size_t k = 0; k < kStoreKeys.size(); ++k) {
        if (readFileName(s, kStoreKeys[k], name) != kOk) return kConfig;
        // Index k belongs to form kind k + 1, which is how store() looks it up: store(1) gives
        // storeFile[0].
        s.storeFile[k] = platform::joinPath(platform::joinPath("..", dataDir), name);
    }
    // `name` is only scratch space; here it takes the IN_DATA folder, and further down file names
    // again.
    if (s.value("VAL", "VAL_HIHOKENSYA_KIBO", kGroupValue, s.ownGroup) != kOk ||
        s.value("VAL", "VAL_HOKENSYA_NAME", kNameValue, s.ownName) != kOk ||
        readFolder(s, "IN_DATA", name) != kOk)
        return kConfig;
    s.inDataFolder = platform::joinPath("..", name);
    if (readFolder(s, "OUT_DATA", outDir) != kOk) return kConfig;
    s.outDataFolder = platform::joinPath("..", outDir);
    if (readFolder(s, "TXT_DB", txtDir) != kOk || readFileName(s, "HOKENSYA_INFO", name) != kOk)
        return kConfig;
    s.insurerInfoFile = platform::joinPath(platform::joinPath("..", txtDir), name);
    if (readFileName(s, "CODE_INFO", name) != kOk) return kConfig;
    s.codeInfoFile = platform::joinPath(platform::joinPath("..", txtDir), name);
    // VAL_NENGO is read into `ignored` only so that a missing or overlong value fails the call.
    if (readNumber(s.ini, "VAL", "VAL_YEAR", s.surveyYear) != kOk ||
        s.value("VAL", "VAL_NENGO", kShortValue, ignored) != kOk ||
        s.value("VAL", "VAL_NENGO_NAME", kShortValue, eraName) != kOk ||
        s.value("VAL", "VAL_NENDO", kShortValue, eraYear) != kOk)
        return kConfig;
    s.eraTag = eraName + eraYear;
    // Each part alone may have 62 bytes, so the sum needs its own test: 4 + 2 bytes pass, 10 + 6
    // do not.
    if (s.eraTag.size() > kEraTag) return kConfig;
    // The three flags must be present and numeric, but their values are dropped.
    for (std::string_view key : {"VAL_INSUR_TAISYO", "VAL_HOSHLD_TAISYO", "VAL_ASSOC_TAISYO"})
        if (readNumber(s.ini, "VAL", key, flag) != kOk) return kConfig;

    // Every export stamps with the time of its own start.
    return stampNow(s) ? kOk : kConfig;
}

bool stampNow(LibSettings& s) {
    // The stamps are replaced only once the clock has been read, so a failure leaves the former
    // ones in place.
    const std::optional<std::tm> now = platform::localNow();
    if (!now) return false;
    char date[48];
    char time[48];
    // tm_year counts from 1900 and tm_mon from 0: 125, 0 and 9 become "20250109".
    std::snprintf(date, sizeof date, "%04d%02d%02d", now->tm_year + 1900, now->tm_mon + 1,
                  now->tm_mday);
    std::snprintf(time, sizeof time, "%02d%02d%02d", now->tm_hour, now->tm_min, now->tm_sec);
    s.date = date;
    s.time = time;
    return true;
}

}  // namespace tzlh
