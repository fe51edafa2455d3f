#include "ostrand/SettingsAsRead.h"

#include <optional>
#include <string>
#include <string_view>

#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"

namespace ostrand {
namespace {

struct DependedOn {
    const char* section;
    const char* key;
};

// What the store, the submission file and the corrected forms are named
// or filled with.
constexpr DependedOn kDependedOn[] = {
    {"SYS", "SYS_NAME"},        {"VAL", "VAL_NENGO"},        {"VAL", "VAL_NENGO_NAME"},
    {"VAL", "VAL_NENDO"},       {"VAL", "VAL_YEAR"},         {"VAL", "VAL_TODOUFUKEN_NO"},
    {"VAL", "VAL_HOKENSYA_NO"}, {"VAL", "VAL_HOKENSYA_KBN"}, {"VAL", "VAL_HIHOKENSYA_KIBO"},
    {"NAME", "CYOSA_DATA_HS"},  {"NAME", "CYOSA_DATA_KI"},   {"NAME", "CYOSA_DATA_SE"},
};

// The settings save stores an empty insurer value as this marker, and the
// mirror then holds it empty.
constexpr std::string_view kNotSet = "NOT FOUND";

std::string asHeld(std::string value) { return value == kNotSet ? std::string() : value; }

}  // namespace

bool settingsAsRead() {
    const ProgramState& s = state();
    const std::optional<std::string> native = platform::nativePath(s.IniFilePath);
    const std::optional<platform::IniFile> ini =
        native ? platform::IniFile::load(*native) : std::nullopt;
    // A file that cannot be read tells of no change: each write then fails
    // on it as it always has.
    if (!ini) return true;
    for (const DependedOn& d : kDependedOn)
        if (asHeld(ini->value(d.section, d.key, "")) != asHeld(s.Settings[d.key])) return false;
    return true;
}

void setSettingsChangedMessage() {
    constexpr char kCr = '\r';
    setPendingMessage("B0900",
                      sjis(u8"他のプログラムで基本情報が変更されました。") + kCr +
                          sjis(u8"何も更新せずに中止します。") + kCr +
                          sjis(u8"プログラムを終了し、もう一度起動して下さい。") + kCr +
                          sjis(u8"（") + state().IniFilePath + sjis(u8"）"),
                      "", "");
}

}  // namespace ostrand
