// An environment variable set for as long as the object lives.
#pragma once

#include <optional>
#include <string>

namespace testsupport {

// Sets `name` to `value` (nullopt: unsets it), and back on destruction.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const std::optional<std::string>& value);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    void set(const std::optional<std::string>& value);

    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace testsupport
