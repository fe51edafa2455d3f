// The program's copy of TZ_HF.ini: one text per configuration key, named by
// the key, as read at start-up (folders already joined to the install root)
// and renewed key by key by the writers. Values are code page 932 bytes.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace ostrand {

class SettingsMirror {
  public:
    // The value of a key; empty when it was never set.
    const std::string& operator[](std::string_view key) const;
    void set(std::string_view key, std::string value);
    bool has(std::string_view key) const;
    void clear() { values_.clear(); }

  private:
    std::map<std::string, std::string, std::less<>> values_;
};

}  // namespace ostrand
