// The checks of the register button, in the order the operator meets them:
// required items, a usable survey year, then an insurer's items.
#include <cstdint>

#include "SettingsText.h"
#include "navigation/BasicSettings.h"
#include "ostrand/EraDates.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/TextUtil.h"
#include "platform/Cp932.h"

namespace ostrand::nav {
namespace {

constexpr std::u8string_view kYearItem = u8"調査年度";

Finding missing(std::u8string_view item, std::u8string_view how) {
    return {"B0120", sjis(item), sjis(how), {}, Focus::None};
}

Finding invalid(std::u8string_view item, Focus focus = Focus::None) {
    return {"B0100", sjis(item), {}, {}, focus};
}

// The western year of a seven-character era date; nullopt when the date is
// no valid date of the calendar.
std::optional<std::string> westernYearOf(const std::string& eraDate) {
    // The check does more than answer: it leaves the converted date in the shared WesternDateWork,
    // so the year has to be copied out before another date is checked.
    if (!tz_ChkDate(eraDate)) return std::nullopt;
    const auto& western = state().WesternDateWork;
    return trimBlanks(beforeNul(western.data() + WesternDateRecord::Year.offset,
                                static_cast<std::size_t>(WesternDateRecord::Year.width)));
}

// Full-width characters and the half-width blank: no digit, letter,
// half-width kana or symbol.
bool isNameText(std::string_view name) {
    for (std::size_t i = 0; i < name.size();) {
        const auto lead = static_cast<unsigned char>(name[i]);
        // Both bytes are skipped together because a trail byte can look like a letter: "ア" is 0x83
        // 0x41, and 0x41 alone would be refused as "A". A lead byte at the very end has no partner
        // and takes the single-byte test below.
        if (platform::isLeadByte(lead) && i + 1 < name.size()) {
            i += 2;
            continue;
        }
        int32_t key = lead;
        if (!vn_ChkKeyAscii(key, "0", "0", "0", "0")) return false;
        ++i;
    }
    return true;
}

}  // namespace

bool isComplete(const ShownSettings& shown) {
    const bool survey =
        !shown.eraCode.empty() && !shown.nendo.empty() && !shown.prefectureNo.empty();
    const bool insurer =
        !shown.insurerNo.empty() && !shown.insurerName.empty() && !shown.insurerKbn.empty();
    // A user kind other than "1" passes without insurer items. The group is not looked at here;
    // checkSettings asks an insurer for it.
    return survey && (shown.userKbn != "1" || insurer);
}

bool equalsStored(const ShownSettings& shown, const SettingsMirror& mirror) {
    const std::pair<const std::string&, const char*> pairs[] = {
        {shown.eraCode, "VAL_NENGO"},
        {shown.nendo, "VAL_NENDO"},
        {shown.prefectureNo, "VAL_TODOUFUKEN_NO"},
        {shown.insurerNo, "VAL_HOKENSYA_NO"},
        {shown.insurerName, "VAL_HOKENSYA_NAME"},
        {shown.insurerKbn, "VAL_HOKENSYA_KBN"},
        {shown.group, "VAL_HIHOKENSYA_KIBO"},
    };
    // The stored side is trimmed to match the screen's trimmed texts, so blanks around a stored
    // value do not count as a change.
    for (const auto& [value, key] : pairs)
        if (value != trimBlanks(mirror[key])) return false;
    return true;
}

// Stops at the first problem, so the order of the tests decides which message the operator gets.
// Later tests rely on earlier ones: the date is put together only from an era and a year that are
// not empty.
Checked checkSettings(const ShownSettings& shown) {
    const std::pair<const std::string&, Finding> required[] = {
        {shown.userKbn, missing(u8"ユーザー", u8"入力")},
        {shown.eraCode, missing(kYearItem, u8"選択")},
        {shown.nendo, missing(kYearItem, u8"入力")},
        {shown.prefectureNo, missing(u8"都道府県", u8"選択")},
    };
    for (const auto& [value, finding] : required)
        if (value.empty()) return {finding, {}};

    const std::string& usedYear = state().Settings["VAL_USED_YEAR"];
    // Month and day come from what follows the four-digit year in the stored value. With
    // "20080401" stored, era code 4 and year 20 give the seven-character date "4200401".
    const std::string monthDay = usedYear.size() > 4 ? usedYear.substr(4) : std::string();
    const std::optional<std::string> year = westernYearOf(shown.eraCode + shown.nendo + monthDay);
    if (!year) return {invalid(kYearItem, Focus::Era), {}};
    // 2008, the western year of 平成20年度, is the first to pass.
    if (valInt(*year) <= 2007)
        return {Finding{"B0140", sjis(kYearItem),
                        sjis(u8"「") + shown.eraName + shown.nendo +
                            sjis(u8"年度」は、報告システムの利用はできません"),
                        sjis(u8"「平成20年度」以降を指定"), Focus::Year},
                {}};

    const bool insurer = shown.userKbn == "1";
    if (insurer) {
        const std::pair<const std::string&, Finding> insurerItems[] = {
            {shown.insurerNo, missing(u8"保険者番号", u8"入力")},
            {shown.insurerName, missing(u8"保険者名", u8"入力")},
            {shown.insurerKbn, missing(u8"保険者区分", u8"選択")},
            {shown.group, missing(u8"群別", u8"選択")},
        };
        for (const auto& [value, finding] : insurerItems)
            if (value.empty()) return {finding, {}};
        // "00" consists of two digits and would pass the digit test further down, so an insurer's
        // is refused here.
        if (shown.nendo == "00") return {invalid(kYearItem), {}};
        // Associations (300 to 399) take the association categories, 5 and
        // above; municipalities the others.
        const int number = valInt(shown.insurerNo);
        const int category = valInt(shown.insurerKbn);
        const bool association = number >= 300 && number <= 399;
        // Insurer 305 is refused with category 4 and accepted with 5; for insurer 120 it is the
        // other way round.
        if (association ? category < 5 : category > 4) return {invalid(u8"保険者区分"), {}};
    }
    // Stands outside the insurer branch because the year is needed for every user kind; planSave
    // also builds the store file names from it.
    if (!isDigits(shown.nendo, 2)) return {invalid(kYearItem), {}};
    if (insurer) {
        if (!isDigits(shown.insurerNo, 3)) return {invalid(u8"保険者番号"), {}};
        if (!isNameText(shown.insurerName)) return {invalid(u8"保険者名"), {}};
    }
    // This year is what the caller passes on to saveSettings as the western year to store.
    return {std::nullopt, *year};
}

}  // namespace ostrand::nav
