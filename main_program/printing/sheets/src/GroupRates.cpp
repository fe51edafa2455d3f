/*
 * Turns typed counts into whole numbers, tests a current count against the band its surveyed count
 * and group rate allow, and builds the message stating that rule. The three functions share no
 * state. The rates in the message are literal text, separate from the rate passed to the test.
 */
#include "GroupRates.h"

#include "ostrand/Messages.h"
#include "ostrand/Sjis.h"
#include "ostrand/TextUtil.h"

namespace ostrand::sheets {

std::optional<int64_t> countValue(const std::string& text) {
    const std::string trimmed = trimBlanks(text);
    if (trimmed.empty()) return 0;
    try {
        // The parsed value is in ten-thousandths: 12 arrives as 120000 and returns 12, while 1.5
        // arrives as 15000 and is rejected. Negative whole numbers pass.
        const std::optional<int64_t> units = parseLenientNumber(trimmed);
        if (!units || *units % 10000 != 0) return std::nullopt;
        return *units / 10000;
    } catch (...) {
        return std::nullopt;
    }
}

bool groupEntryPasses(int64_t rate, int64_t surveyed, int64_t current) {
    if (surveyed == 0) return current < 1;
    // Both bounds are exclusive: rate 50 with 3 surveyed accepts 101 to 199.
    return rate * (surveyed - 1) < current && current < rate * (surveyed + 1);
}

void setGroupRangeMessage() {
    const std::string crlf = "\r\n";
    std::string rule = crlf + sjis(u8"(1)現在世帯数は、以下の条件で入力してください。") + crlf +
                       crlf + sjis(u8"世帯調査") + crlf;
    const std::u8string_view lines[] = {
        u8" A群：(被調査世帯数-1)x 50<現在世帯数<(被調査世帯数+1)x  50",
        u8" B群：(被調査世帯数-1)x100<現在世帯数<(被調査世帯数+1)x100",
        u8" C群：(被調査世帯数-1)x150<現在世帯数<(被調査世帯数+1)x150",
        u8" D群：(被調査世帯数-1)x200<現在世帯数<(被調査世帯数+1)x200",
        u8" E群：(被調査世帯数-1)x400<現在世帯数<(被調査世帯数+1)x400",
    };
    // Separators go before later lines only, since the heading already ends in a line break.
    for (std::size_t i = 0; i < std::size(lines); ++i)
        rule += (i == 0 ? "" : crlf) + sjis(lines[i]);
    rule += crlf + crlf + sjis(u8"※組合員調査も同様") + crlf + crlf +
            sjis(u8"(2)調査票作成保険者数が｢0｣の時、") + crlf +
            sjis(u8"   現在世帯数 または 現在組合員数の入力は不要です");
    setPendingMessage("B0160",
                      sjis(u8"入力した現在世帯数又は現在組合員数について、") + crlf +
                          sjis(u8"下記(1)及び(2)を御確認ください"),
                      rule, "");
}

}  // namespace ostrand::sheets
