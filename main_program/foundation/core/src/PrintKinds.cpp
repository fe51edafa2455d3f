#include "ostrand/PrintKinds.h"

#include <array>

#include "ostrand/ProgramState.h"
#include "platform/Paths.h"

namespace ostrand {
namespace {

constexpr std::array<const char*, 8> kListKeys = {
    "LST_CYOSAHYO_HS_HF",   // 1 insurer form
    "LST_CYOSAHYO_SE_HF",   // 2 household form
    "LST_CYOSAHYO_KI_HF",   // 3 member form
    "LST_TENPU_KEN_HF",     // 4 prefecture attachment sheet
    "LST_TENPU_SE_HF",      // 5 household attachment sheet
    "LST_TENPU_KI_HF",      // 6 member attachment sheet
    "LST_ENTRY_ALL_SE_HF",  // 7 registered households
    "LST_ENTRY_ALL_KI_HF",  // 8 registered members
};

}  // namespace

const char* printListKey(int32_t kind) {
    return kind >= 1 && kind <= 8 ? kListKeys[static_cast<std::size_t>(kind - 1)] : nullptr;
}

std::string printListPath(int32_t kind) {
    const char* key = printListKey(kind);
    if (!key) return {};
    const SettingsMirror& m = state().Settings;
    return platform::joinPath(m["OUT_DATA"], m[key]);
}

}  // namespace ostrand
