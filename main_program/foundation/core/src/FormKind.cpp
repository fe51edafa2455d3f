/*
 * Converts between the digits '1' to '3' and FormKind by character arithmetic; any other text,
 * empty or longer ones included, gives nullopt rather than a kind.
 */
#include "ostrand/FormKind.h"

#include "ostrand/ProgramState.h"

namespace ostrand {

std::optional<FormKind> formKindOf(std::string_view digit) {
    if (digit.size() != 1 || digit[0] < '1' || digit[0] > '3') return std::nullopt;
    return static_cast<FormKind>(digit[0] - '0');
}

std::optional<FormKind> currentFormKind() { return formKindOf(state().CurrentChosahyoKbn); }

std::string kindDigit(FormKind kind) {
    return std::string(1, static_cast<char>('0' + static_cast<int32_t>(kind)));
}

}  // namespace ostrand
