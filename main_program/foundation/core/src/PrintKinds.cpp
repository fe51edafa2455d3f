/*
 * Maps a print kind to the settings key naming its list file, then joins that setting to the
 * OUT_DATA folder.
 */
#include "ostrand/PrintKinds.h"

#include <array>

#include "ostrand/ProgramState.h"
#include "platform/Paths.h"

namespace ostrand {
namespace {

// By kind, from InsurerForm to MemberList.
constexpr std::array<const char*, 8> kListKeys = {
    "LST_CYOSAHYO_HS_HF", "LST_CYOSAHYO_SE_HF", "LST_CYOSAHYO_KI_HF",  "LST_TENPU_KEN_HF",
    "LST_TENPU_SE_HF",    "LST_TENPU_KI_HF",    "LST_ENTRY_ALL_SE_HF", "LST_ENTRY_ALL_KI_HF",
};

}  // namespace

const char* printListKey(PrintKind kind) {
    // Kinds count from 1, so kind 1 reads slot 0; outside 1 to 8, at() throws std::out_of_range.
    return kListKeys.at(static_cast<std::size_t>(kind) - 1);
}

std::string printListPath(PrintKind kind) {
    const SettingsMirror& m = state().Settings;
    return platform::joinPath(m["OUT_DATA"], m[printListKey(kind)]);
}

}  // namespace ostrand
