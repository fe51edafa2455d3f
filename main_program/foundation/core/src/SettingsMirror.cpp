/*
 * Keeps settings in memory as text by key; an absent key reads as empty, and only has tells the
 * two apart.
 */
#include "ostrand/SettingsMirror.h"

namespace ostrand {

const std::string& SettingsMirror::operator[](std::string_view key) const {
    // Static, so the returned reference outlives the call.
    static const std::string empty;
    const auto it = values_.find(key);
    return it == values_.end() ? empty : it->second;
}

void SettingsMirror::set(std::string_view key, std::string value) {
    values_.insert_or_assign(std::string(key), std::move(value));
}

bool SettingsMirror::has(std::string_view key) const { return values_.contains(key); }

}  // namespace ostrand
