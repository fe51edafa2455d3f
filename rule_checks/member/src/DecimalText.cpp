#include "DecimalText.h"

#include <charconv>

namespace member {

double decimalValue(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Only the C form of a number: from_chars would also take "inf" or "nan".
    if (i == text.size() || !(text[i] == '.' || (text[i] >= '0' && text[i] <= '9'))) return 0;
    double value = 0;
    const char* first = text.data() + i;
    const auto [end, error] =
        std::from_chars(first, text.data() + text.size(), value, std::chars_format::general);
    if (error != std::errc{} || end == first) return 0;
    return negative ? -value : value;
}

}  // namespace member
