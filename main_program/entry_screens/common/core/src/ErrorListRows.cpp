/*
 * Picks from the check's message table the rows an error list shows to one user type, and derives
 * the form's check status from that list. Fields are read by rowText within their fixed widths,
 * and checkStatusOf expects the entries listedRows made, so rows hidden from the user do not
 * count.
 */
#include "entry/ErrorListRows.h"

#include <algorithm>
#include <cstring>

#include "ostrand/Sjis.h"

namespace ostrand::entry {

// The field need not end in a NUL: without one the whole width is the text, so the read never runs
// into the next field.
std::string rowText(const char* field, std::size_t width) {
    const void* nul = std::memchr(field, '\0', width);
    const std::size_t length =
        nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - field) : width;
    return trimBlanks(std::string_view(field, length));
}

std::vector<ErrListEntry> listedRows(const ChkErrMsgTable& table, int32_t userType) {
    std::vector<ErrListEntry> entries;
    // User types count from 1, so type 2 reads the second character; a type outside the text gives
    // a blank, which matches no flag.
    const auto flag = [userType](const std::string& flags) {
        return userType >= 1 && static_cast<std::size_t>(userType) <= flags.size()
                   ? flags[static_cast<std::size_t>(userType - 1)]
                   : ' ';
    };
    const int32_t rows = std::min<int32_t>(table.count, static_cast<int32_t>(table.rows.size()));
    for (int32_t k = 0; k < rows; ++k) {
        const ErrMsgHead& head = table.rows[static_cast<std::size_t>(k)].head;
        const std::string level = rowText(head.checkLevel, sizeof head.checkLevel);
        const std::string severity = rowText(head.severity, sizeof head.severity);
        // The whole severity text must be digits: "3x3333" drops the row even for user type 1,
        // whose own digit is 3.
        const bool numeric =
            !severity.empty() && std::all_of(severity.begin(), severity.end(),
                                             [](char c) { return c >= '0' && c <= '9'; });
        if ((level != "1" && level != "2") ||
            flag(rowText(head.enableFlags, sizeof head.enableFlags)) != '1' || !numeric)
            continue;
        const char digit = flag(severity);
        // The entry keeps k, its row in the table, since skipped rows make list and table
        // positions differ.
        entries.push_back({rowText(head.ruleKey, sizeof head.ruleKey),
                           digit == '1' || digit == '2' ? digit : '0',
                           rowText(head.message, sizeof head.message), k});
    }
    return entries;
}

// One entry of kind '1' decides for '1'; a list without one gives '2', even when its kinds are all
// '0'.
char checkStatusOf(std::span<const ErrListEntry> entries) {
    if (entries.empty()) return '0';
    return std::any_of(entries.begin(), entries.end(),
                       [](const ErrListEntry& e) { return e.kind == '1'; })
               ? '1'
               : '2';
}

}  // namespace ostrand::entry
