#include "HouseholdItems.h"

#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"

namespace ostrand::household {

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::string_view partItem(rec::Field field) { return rec::fieldAt(state().CurSetai, field); }

std::string_view personItem(int32_t person, rec::Field field) {
    const auto& persons = state().CurSetaiin;
    if (person < 0 || static_cast<std::size_t>(person) >= persons.size())
        throw RuntimeError(rterr::SubscriptOutOfRange);
    return rec::fieldAt(persons[static_cast<std::size_t>(person)], field);
}

std::optional<int32_t> personCount() {
    const std::string_view d00 = partItem(rec::household::kD00);
    if (!isNumeric(d00)) return std::nullopt;
    return toInt32(trimmed(d00));
}

std::string personCode(std::string_view item, int32_t person) {
    return std::string(item) + "-" + std::to_string(person);
}

}  // namespace ostrand::household
