/*
 * Measures text into one fixed-size cell per character and works out how much room its lines need.
 * measureCells fills the cells with advances, widths and flags; fillLayoutMetrics writes the font
 * metrics and the settings, turned into pixels, into a byte record; layOutLines reads both and
 * adds the line count and size to the record. It must therefore run after the other two, with the
 * same text the cells were made from.
 */
#include "TextLayout.h"

#include <algorithm>
#include <bitset>
#include <limits>

#include "report_layout/ByteCodec.h"
#include "report_layout/MulDiv.h"

namespace report_layout::objects {
namespace {

namespace rec {
// `kMargins` starts four words and `kLines` four more, so a record needs at least 140 bytes.
constexpr std::size_t kValid = 0, kMetrics = 4, kDpiX = 60, kDpiY = 64, kMargins = 68;
constexpr std::size_t kCharInterval = 84, kCharPitch = 88, kRowInterval = 92, kRowPitch = 96;
constexpr std::size_t kMaxWidth = 100, kAveWidth = 104, kLines = 124;
}  // namespace rec

namespace cell {
constexpr std::size_t kAdvance = 0, kA = 2, kB = 6, kC = 10, kFlags = 14;
}

// An inch is 25.4 mm, counted here in 1/10000 mm.
constexpr std::int64_t kUnitsPerInch = 254000;
constexpr char16_t kCr = u'\r', kLf = u'\n';

// The characters of a prohibit string, each looked up at once: a stored
// string may be as long as the text itself.
class CharSet {
  public:
    explicit CharSet(const std::optional<std::u16string>& chars) {
        if (chars) {
            for (const char16_t c : *chars) bits_.set(c);
        }
    }
    bool contains(char16_t c) const { return bits_.test(c); }

  private:
    // One bit for each UTF-16 unit, so no character can fall outside the set; that takes 8 KB.
    std::bitset<65536> bits_;
};

bool wordChar(char16_t c) { return c >= u'!' && c <= u'~'; }

std::int16_t clamp16(std::int64_t v) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

std::vector<std::uint8_t> measureCells(std::u16string_view text, const MeasuredFont& font,
                                       const std::optional<std::u16string>& prohibitTop,
                                       const std::optional<std::u16string>& prohibitBottom) {
    using namespace cell_flag;
    // One cell more than the text has characters; the last stays zero, and empty text gives that
    // cell alone.
    std::vector<std::uint8_t> cells((text.size() + 1) * kCharCellSize, 0);
    std::vector<std::uint16_t> flags(text.size(), 0);
    const FontMetrics& m = font.metrics();
    const bool trueType = (m.pitchAndFamily & kTrueTypePitch) != 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const std::size_t at = i * kCharCellSize;
        if (c == kCr || c == kLf) {
            // CR LF and LF CR both count as a pair. The test of the previous flag stops a chain:
            // CR LF CR gives a return, a pair's second and a new return, while CR CR gives two
            // returns.
            const bool second = i > 0 && (text[i - 1] == kCr || text[i - 1] == kLf) &&
                                text[i - 1] != c && (flags[i - 1] & 0xFF) != kPairSecond;
            flags[i] = second ? kPairSecond : (c == kCr ? kReturn : kLineFeed);
            continue;
        }
        const bool half = isHalfWidth(c);
        flags[i] = half ? kHalfWidth : 0;
        // Both axes are measured at the reference resolution, so the widths
        // of a TrueType font need no scaling between them.
        const Abc abc = font.abc(c);
        // Without a TrueType font the advance is one or two maximum widths: with 8, a half-width
        // character gets 8 and others 16.
        const std::int64_t advance = trueType ? std::int64_t{abc.a} + abc.b + abc.c
                                              : (half ? 1 : 2) * std::int64_t{m.maxCharWidth};
        le::putI16(cells, at + cell::kAdvance, clamp16(advance));
        le::putI32(cells, at + cell::kA, abc.a);
        le::putI32(cells, at + cell::kB, abc.b);
        le::putI32(cells, at + cell::kC, abc.c);
    }
    // Alphanumeric words: runs of two or more half-width characters "!" to "~".
    std::vector<std::uint8_t> word(text.size(), 0);  // 1 first, 2 inside, 3 last
    for (std::size_t i = 0; i < text.size();) {
        std::size_t j = i;
        while (j < text.size() && wordChar(text[j])) ++j;
        if (j - i >= 2) {
            word[i] = 1;
            for (std::size_t k = i + 1; k + 1 < j; ++k) word[k] = 2;
            word[j - 1] = 3;
        }
        // Where no run starts, `j` equals `i`, and without the extra step the loop would not end.
        i = j == i ? i + 1 : j;
    }
    const CharSet top(prohibitTop), bottom(prohibitBottom);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        std::uint16_t f = flags[i];
        // Characters after the first of a word get no prohibit flags, and neither do line breaks.
        if (c != kCr && c != kLf && word[i] != 2 && word[i] != 3) {
            if (top.contains(c)) f |= kProhibitTop;
            if (word[i] == 1) f |= kWordFirst;
            // Tested last because the other two flags win: a character in both sets is marked
            // kProhibitTop and not kProhibitBottom.
            if (bottom.contains(c) && !(f & (kProhibitTop | kWordFirst))) {
                f |= kProhibitBottom;
            }
        }
        if (word[i] == 3) f |= kWordLast;
        le::putU16(cells, i * kCharCellSize + cell::kFlags, f);
    }
    return cells;
}

void fillLayoutMetrics(std::span<std::uint8_t> record, const FontMetrics& m, const TextSettings& s,
                       std::int32_t dpiX, std::int32_t dpiY) {
    // The 56 bytes end where `kDpiX` begins. Eleven 32-bit values take 44, the single bytes 9, and
    // the last three stay 0.
    const auto tm = record.subspan(rec::kMetrics, 56);
    std::fill(tm.begin(), tm.end(), 0);
    const std::int32_t longs[] = {m.height,
                                  m.ascent,
                                  m.descent,
                                  m.internalLeading,
                                  m.externalLeading,
                                  m.aveCharWidth,
                                  m.maxCharWidth,
                                  m.weight,
                                  0,
                                  dpiX,
                                  dpiY};
    for (std::size_t i = 0; i < std::size(longs); ++i) le::putI32(tm, 4 * i, longs[i]);
    const std::uint8_t chars[] = {0x20,     0xFF, 0x1F, 0x20, m.italic, 0, 0, m.pitchAndFamily,
                                  m.charset};
    std::copy(std::begin(chars), std::end(chars), tm.begin() + 44);
    le::putI32(record, rec::kDpiX, dpiX);
    le::putI32(record, rec::kDpiY, dpiY);
    // Left and right use the horizontal resolution, top and bottom the vertical: 25400 at 600 dpi
    // gives 60. layOutLines relies on this order.
    const std::int32_t margins[] = {
        mulDiv(s.left, dpiX, kUnitsPerInch), mulDiv(s.top, dpiY, kUnitsPerInch),
        mulDiv(s.right, dpiX, kUnitsPerInch), mulDiv(s.bottom, dpiY, kUnitsPerInch)};
    for (std::size_t i = 0; i < 4; ++i) le::putI32(record, rec::kMargins + 4 * i, margins[i]);
    le::putI32(record, rec::kCharInterval, mulDiv(s.charInterval, dpiX, kUnitsPerInch));
    le::putI32(record, rec::kCharPitch, mulDiv(s.charPitch, dpiX, kUnitsPerInch));
    le::putI32(record, rec::kRowInterval, mulDiv(s.rowInterval, dpiY, kUnitsPerInch));
    le::putI32(record, rec::kRowPitch, mulDiv(s.rowPitch, dpiY, kUnitsPerInch));
    le::putI32(record, rec::kMaxWidth, m.maxCharWidth);
    // One and a half average widths, halves rounded up: 7 gives 11.
    le::putI32(record, rec::kAveWidth,
               static_cast<std::int32_t>((std::int64_t{m.aveCharWidth} * 3 + 1) / 2));
    le::putI32(record, rec::kValid, 1);
}

bool recordValid(std::span<const std::uint8_t> record) { return le::i32(record, rec::kValid) != 0; }

void invalidateRecord(std::span<std::uint8_t> record) { le::putI32(record, rec::kValid, 0); }

RequiredSize layOutLines(std::u16string_view text, std::span<const std::uint8_t> cells,
                         std::span<std::uint8_t> record, bool vertWrite) {
    const std::int64_t charInterval = le::i32(record, rec::kCharInterval);
    const std::int64_t charPitch = le::i32(record, rec::kCharPitch);
    const std::int64_t rowPitch = le::i32(record, rec::kRowPitch);
    const std::int64_t lineHeight = rowPitch > 0 ? rowPitch
                                                 : std::int64_t{le::i32(record, rec::kMetrics)} +
                                                       le::i32(record, rec::kRowInterval);
    // Starting at 1 gives empty text one line, and a break at the end of the text adds another.
    std::int64_t longest = 0, run = 0, lines = 1;
    std::size_t inLine = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The 14 here and the bare cell start read below are `cell::kFlags` and `cell::kAdvance`,
        // and must move with them.
        const std::uint16_t flags = le::u16(cells, i * kCharCellSize + 14);
        if ((flags & 0xFF) == cell_flag::kPairSecond) continue;
        if (text[i] == kCr || text[i] == kLf) {
            ++lines;
            run = 0;
            inLine = 0;
            continue;
        }
        // A character pitch overrides the measured advance; a half-width character takes half of
        // it, cut down, so 15 gives 7.
        const std::int64_t advance =
            charPitch > 0 ? ((flags & cell_flag::kHalfWidth) ? charPitch / 2 : charPitch)
                          : le::i16(cells, i * kCharCellSize);
        // The interval goes between characters: three of 10 with an interval of 2 make 34.
        run += advance + (inLine++ > 0 ? charInterval : 0);
        longest = std::max(longest, run);
    }
    std::int64_t along = longest, across = lines * lineHeight;
    // In vertical writing the lines run downwards, so their length becomes the height. Margins are
    // added afterwards and keep their sides.
    if (vertWrite) std::swap(along, across);
    const auto m = [&](std::size_t i) {
        return std::int64_t{le::i32(record, rec::kMargins + 4 * i)};
    };
    const std::int64_t width = along + m(0) + m(2);
    const std::int64_t height = across + m(1) + m(3);
    const auto clamp32 = [](std::int64_t v) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(
            v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
    };
    le::putI32(record, rec::kLines, clamp32(lines));
    le::putI32(record, rec::kLines + 4, clamp32(width));
    le::putI32(record, rec::kLines + 8, clamp32(height));
    le::putI32(record, rec::kLines + 12, 0);
    const std::int32_t dpiX = le::i32(record, rec::kDpiX), dpiY = le::i32(record, rec::kDpiY);
    // The record already holds its pixel sizes; without a positive resolution there is nothing to
    // divide by, so the returned size is empty.
    if (dpiX <= 0 || dpiY <= 0) return {};
    return {mulDiv(clamp32(width), kUnitsPerInch, dpiX),
            mulDiv(clamp32(height), kUnitsPerInch, dpiY)};
}

}  // namespace report_layout::objects
