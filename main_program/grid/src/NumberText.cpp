#include "NumberText.h"

#include "grid/CellTypes.h"

#include <limits>

namespace grid::number {

std::optional<Parsed> parse(const QString& text) {
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
    }
    std::int64_t whole = 0;
    int digits = 0;
    for (; i < t.size() && t[i] != u'.'; ++i) {
        if (t[i] == u',') continue;
        if (t[i] < u'0' || t[i] > u'9') return std::nullopt;
        if (whole > (std::numeric_limits<std::int64_t>::max() / kNumberScale - 9) / 10)
            return std::nullopt;
        whole = whole * 10 + (t[i].unicode() - u'0');
        ++digits;
    }
    std::int64_t fraction = 0;
    int decimals = 0;
    if (i < t.size()) {  // the decimal point
        for (++i; i < t.size(); ++i) {
            if (t[i] < u'0' || t[i] > u'9' || decimals == kMaxDecimals) return std::nullopt;
            fraction = fraction * 10 + (t[i].unicode() - u'0');
            ++decimals;
        }
    }
    if (digits == 0 && decimals == 0) return std::nullopt;
    for (int d = decimals; d < kMaxDecimals; ++d) fraction *= 10;
    const std::int64_t units = whole * kNumberScale + fraction;
    return Parsed{negative ? -units : units, decimals};
}

QString format(std::int64_t units, int decimals, bool separator) {
    const bool negative = units < 0;
    // Rounded in the magnitude, so -0.5 and 0.5 round alike.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(units) : units;
    std::uint64_t step = 1;
    for (int d = decimals; d < kMaxDecimals; ++d) step *= 10;
    magnitude = (magnitude + step / 2) / step;
    std::uint64_t scale = 1;
    for (int d = 0; d < decimals; ++d) scale *= 10;
    const std::uint64_t whole = magnitude / scale;
    QString digits = QString::number(whole);
    if (separator) {
        for (int pos = digits.size() - 3; pos > 0; pos -= 3) digits.insert(pos, u',');
    }
    if (decimals > 0) {
        digits += u'.' + QString::number(magnitude % scale).rightJustified(decimals, u'0');
    }
    return (negative && magnitude != 0 ? QStringLiteral("-") : QString()) + digits;
}

QString plain(std::int64_t units) {
    QString text = format(units, kMaxDecimals, false);
    if (units % kNumberScale == 0) return text.left(text.indexOf(u'.'));
    while (text.endsWith(u'0')) text.chop(1);
    return text;
}

}  // namespace grid::number
