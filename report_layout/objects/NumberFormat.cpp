/*
 * Turns numbers into text and back. formatNumber parses a format into up to three sections,
 * chooses one by the number's sign and renders the magnitude with it; without a format it falls
 * back on plainDecimal. readPlainDecimal is the strict inverse of plainDecimal: it parses the
 * text, writes the value out again and accepts only a match. No state is kept between calls, so a
 * format is parsed anew each time.
 */
#include "NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace report_layout::objects {
namespace {

constexpr std::size_t kMaxSections = 3;
constexpr std::size_t kMaxPlainText = 128;
constexpr int kMaxDecimals = 30;

// One parsed section. Literals before the first digit or point go to prefix, later ones to suffix;
// digits tells whether a number is written at all.
struct Section {
    std::u16string prefix, suffix;
    int minInt = 0;
    int minFrac = 0, optFrac = 0;
    bool point = false, group = false, digits = false;
};

std::u16string ascii(const std::string& s) { return {s.begin(), s.end()}; }

// Splits and reads the format; false when it cannot be read.
bool parse(std::u16string_view format, std::vector<Section>& sections) {
    sections.assign(1, Section{});
    for (std::size_t i = 0; i < format.size(); ++i) {
        Section& s = sections.back();
        const char16_t c = format[i];
        std::u16string literal;
        if (c == u';') {
            if (sections.size() == kMaxSections) return false;
            sections.emplace_back();
            continue;
        }
        // A "0" after a "#" among the decimals counts as optional: "0.0#0" gives minFrac 1 and
        // optFrac 2. A "#" before the point adds no minimum.
        if (c == u'0' || c == u'#') {
            if (s.point) {
                (c == u'0' && s.optFrac == 0 ? s.minFrac : s.optFrac) += 1;
            } else if (c == u'0') {
                ++s.minInt;
            }
            s.digits = true;
            continue;
        }
        if (c == u'.' && !s.point) {
            s.point = s.digits = true;
            continue;
        }
        // A comma before any digit or after the point is not grouping and falls through to the
        // literals.
        if (c == u',' && s.digits && !s.point) {
            s.group = true;
            continue;
        }
        if (c == u'\\') {
            if (++i == format.size()) return false;
            literal = format[i];
        } else if (c == u'"') {
            const std::size_t end = format.find(u'"', i + 1);
            if (end == std::u16string_view::npos) return false;
            literal = format.substr(i + 1, end - i - 1);
            i = end;
        } else {
            literal = c;
        }
        (s.digits ? s.suffix : s.prefix) += literal;
    }
    // With at most 30 decimals, the 309 integer digits of the largest double still fit render's
    // buffer of 400.
    for (const Section& s : sections) {
        if (s.minFrac + s.optFrac > kMaxDecimals) return false;
    }
    return true;
}

std::u16string render(const Section& s, double magnitude) {
    // A section of literals alone writes them without the number.
    if (!s.digits) return s.prefix + s.suffix;
    const int decimals = s.minFrac + s.optFrac;
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, magnitude);
    std::string text = buffer;
    const std::size_t dot = text.find('.');
    std::string integer = text.substr(0, dot);
    std::string fraction = dot == std::string::npos ? "" : text.substr(dot + 1);
    // All leading zeros go, even a lone one, and minInt then puts back what the format demands:
    // 0.5 gives ".5" with "#.0" and "0.5" with "0.0".
    integer.erase(0, integer.find_first_not_of('0'));
    if (static_cast<int>(integer.size()) < s.minInt) {
        integer.insert(0, static_cast<std::size_t>(s.minInt) - integer.size(), '0');
    }
    if (s.group) {
        // Works from the right so that earlier positions stay valid: 1234567 becomes 1234,567 and
        // then 1,234,567.
        for (int at = static_cast<int>(integer.size()) - 3; at > 0; at -= 3) {
            integer.insert(static_cast<std::size_t>(at), 1, ',');
        }
    }
    // Only optional decimals are dropped: 2.5 with "0.00##" is printed as 2.5000 and cut to 2.50.
    while (static_cast<int>(fraction.size()) > s.minFrac && fraction.back() == '0')
        fraction.pop_back();
    std::u16string out = s.prefix + ascii(integer);
    if (s.point) out += u'.' + ascii(fraction);
    return out + s.suffix;
}

std::string trimmedZeros(std::string text) {
    // Without a point the zeros carry value, as in 100, and with an exponent they may belong to
    // it, as in 1e+20.
    if (text.find('.') == std::string::npos || text.find_first_of("eE") != std::string::npos) {
        return text;
    }
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    return text;
}

}  // namespace

Status formatNumber(double number, const std::optional<std::u16string>& format,
                    std::u16string& out) {
    if (!format) {
        out = plainDecimal(number);
        return status::kOk;
    }
    std::vector<Section> sections;
    if (!parse(*format, sections)) return status::kBadArgument;
    // The section is chosen before rounding: 0.001 with three sections uses the first, even if it
    // shows as 0.00.
    if (number == 0 && sections.size() == 3) {
        out = render(sections[2], 0.0);
    } else if (number < 0 && sections.size() >= 2) {
        out = render(sections[1], -number);
    } else {
        out = render(sections[0], std::fabs(number));
        // A negative number rounded to nothing gets no sign: -0.004 with "0.00" gives "0.00", not
        // "-0.00".
        const bool shownNonZero = out.find_first_of(u"123456789") != std::u16string::npos;
        if (number < 0 && shownNonZero) out.insert(0, 1, u'-');
    }
    return status::kOk;
}

std::u16string plainDecimal(double number) {
    const double magnitude = std::fabs(number);
    char buffer[400];
    // Tiny values take the general form because 15 decimals would lose them: 1e-16 would print as
    // zero.
    if (magnitude >= 1 || (magnitude != 0 && magnitude <= 9e-16)) {
        std::snprintf(buffer, sizeof buffer, "%.15g", magnitude);
    } else {
        std::snprintf(buffer, sizeof buffer, "%.15f", magnitude);
    }
    std::string text = trimmedZeros(buffer);
    if (number < 0) text.insert(0, 1, '-');
    return ascii(text);
}

bool readPlainDecimal(std::u16string_view text, double& number) {
    if (text.empty() || text.size() >= kMaxPlainText) return false;
    std::string narrow;
    // The "?" stands in for characters outside ASCII and makes the comparison below fail.
    for (const char16_t c : text) narrow.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    narrow = trimmedZeros(narrow);
    double value = 0;
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    if (error != std::errc() || end == narrow.data()) return false;
    // from_chars stops at the first character it cannot use, so writing the value out again is
    // what rejects "1x" and "01". "1.50" passes, as its zero was trimmed beforehand.
    const std::u16string plain = plainDecimal(value);
    if (plain != std::u16string(narrow.begin(), narrow.end())) return false;
    number = value;
    return true;
}

}  // namespace report_layout::objects
