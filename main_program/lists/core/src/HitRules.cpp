/*
 * Turns search hits into what a list shows: trimmed texts, row marks with their colours and
 * legend, counts and notices. Marking takes two steps: rowMark reduces a hit's two conditions to
 * one mark, and rowColor maps that mark to a colour or to none. legendAfter repeats the same
 * precedence for the whole list, so a mismatch hides a bad extraction number in both places. The
 * results depend on the arguments and constants alone.
 */
#include "ostrand/HitRules.h"

#include <algorithm>

#include "ostrand/DataStoreWrappers.h"
#include "ostrand/Sjis.h"
#include "ostrand/TextUtil.h"

namespace ostrand::hits {

std::string hitText(const char* slot, std::size_t width) {
    return trimBlanks(beforeNul(slot, width));
}

std::string extractionText(const rec::CyosaSearchRec& hit, int width) {
    return tz_SetZero(hitText(hit.extractionNo), width);
}

bool extractionInvalid(std::string_view listed, int width) {
    // Blanks around the number are tolerated, but an empty, all-zero or non-digit text is not. The
    // zero test compares the full width: with width 5, "00000" is invalid while "0000" passes.
    const std::string trimmed = trimBlanks(listed);
    return trimmed.empty() || trimmed == std::string(static_cast<std::size_t>(width), '0') ||
           !std::all_of(trimmed.begin(), trimmed.end(),
                        [](char c) { return c >= '0' && c <= '9'; });
}

uint32_t statusColor(std::string_view status) {
    if (status == "1") return kStatusError;
    if (status == "2") return kStatusWarning;
    return kBlack;
}

RowMark rowMark(int32_t mismatchFlag, bool badExtraction) {
    if (mismatchFlag == 1) return RowMark::Mismatch;
    return badExtraction ? RowMark::BadExtraction : RowMark::None;
}

std::optional<uint32_t> rowColor(RowMark mark) {
    switch (mark) {
        case RowMark::Mismatch:
            return kMismatchRow;
        case RowMark::BadExtraction:
            return kBadExtractionRow;
        case RowMark::None:
            break;
    }
    return std::nullopt;
}

Legend legendAfter(bool anyMismatch, bool anyBadExtraction, const std::string& mismatchCaption,
                   const std::string& badExtractionCaption) {
    if (anyMismatch) return {true, kMismatchRow, mismatchCaption};
    // Without a caption of its own the legend borrows the mismatch caption but keeps the
    // bad-extraction colour.
    if (anyBadExtraction)
        return {true, kBadExtractionRow,
                badExtractionCaption.empty() ? mismatchCaption : badExtractionCaption};
    return {false, kMismatchRow, mismatchCaption};
}

int listRows(int hits, int minimum) { return std::max(hits, minimum); }

std::string countText(int count) {
    if (count == 0) return {};
    // Widened before negating, because the smallest int has no positive counterpart in 32 bits.
    std::string digits = std::to_string(count < 0 ? -static_cast<int64_t>(count) : count);
    // Working from the right keeps the positions still to come valid after each insert. 1234567
    // gets commas at 4 and then 1, giving 1,234,567; 123 starts at 0 and gets none.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return count < 0 ? "-" + digits : digits;
}

std::string rtnText(int32_t code) {
    // The extra blank stands where a minus sign would, so codes of either sign line up.
    return std::string("RTN = ") + (code >= 0 ? " " : "") + std::to_string(code);
}

Notice overMaximumNotice(std::string_view caption, std::string_view remedy) {
    const std::string kind = caption.empty() ? sjis(u8"調査票") : std::string(caption);
    return {"B0140", kind + sjis(u8"の件数"),
            sjis(u8"一覧に表示できる") + countText(kSearchMaximum) + sjis(u8"件を超えています"),
            std::string(remedy)};
}

std::optional<std::string> headerTip(std::string_view header) {
    const std::string trimmed = trimBlanks(header);
    if (trimmed.empty()) return std::nullopt;
    return std::string(header) + sjis(u8"にてソート");
}

}  // namespace ostrand::hits
