// The three kinds of survey form, by the digit the record header, the
// program state (CurrentChosahyoKbn) and the stores' names keep for them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostrand {

enum class FormKind : int32_t { Insurer = 1, Household = 2, Member = 3 };

// The kind a digit text ("1" to "3") names; none for any other text.
std::optional<FormKind> formKindOf(std::string_view digit);

// The kind in work (CurrentChosahyoKbn); none while no kind is chosen.
std::optional<FormKind> currentFormKind();

// The kind's digit as the header's form kind and CurrentChosahyoKbn hold it.
std::string kindDigit(FormKind kind);

}  // namespace ostrand
