/*
 * Converts between text and counts of 1/10000, with no floating point on the way. Reading leaves
 * the splitting and scaling to the platform functions and adds the limit on decimals; writing
 * works on the magnitude and puts the sign back last.
 */
#include "NumberText.h"

#include "grid/CellTypes.h"
#include "platform/NumberText.h"

namespace grid::number {

// parse hands the platform's units on unscaled, so both scales must agree.
static_assert(kNumberScale == platform::kFixed4Scale);

std::optional<Parsed> parse(const QString& text) {
    // Any character past ASCII becomes bytes that are no part of a number.
    const QByteArray bytes = text.trimmed().toUtf8();
    const std::optional<platform::DecimalText> number = platform::splitDecimal(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())),
        platform::DigitGroups::Allowed);
    if (!number || number->fraction.size() > static_cast<std::size_t>(kMaxDecimals))
        return std::nullopt;
    const std::optional<std::int64_t> units = platform::fixed4Units(*number);
    if (!units) return std::nullopt;
    return Parsed{*units, static_cast<int>(number->fraction.size())};
}

// The full-width slash lies inside the shifted range but stays as it is.
QString asciiForms(QString text) {
    for (QChar& c : text) {
        const char16_t code = c.unicode();
        // The full-width forms U+FF0B to U+FF19 lie 0xFEE0 above ASCII.
        if (code >= u'＋' && code <= u'９' && code != u'／') c = QChar(code - 0xFEE0);
    }
    return text;
}

// With 2 decimals, 12350 units give (12350 + 50) / 100 = 124, split by 100 into "1.24"; -40 units
// round to 0 and lose their minus sign.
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
    // A whole number is cut at the point first: the loop below would turn "12.0000" into "12.".
    if (units % kNumberScale == 0) return text.left(text.indexOf(u'.'));
    while (text.endsWith(u'0')) text.chop(1);
    return text;
}

}  // namespace grid::number
