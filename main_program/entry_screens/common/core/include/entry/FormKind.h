// The three kinds of survey form, by the digit the record header and the
// program state keep for them.
#pragma once

#include <cstdint>
#include <string>

namespace ostrand::entry {

enum class FormKind : int32_t { Insurer = 1, Household = 2, Member = 3 };

// The kind's digit as the header's form kind and CurrentChosahyoKbn hold it.
inline std::string kindDigit(FormKind kind) {
    return std::string(1, static_cast<char>('0' + static_cast<int32_t>(kind)));
}

}  // namespace ostrand::entry
