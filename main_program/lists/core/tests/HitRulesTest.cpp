// The rules of the hit lists as tables.
#include <gtest/gtest.h>

#include <cstring>

#include "ostrand/HitRules.h"
#include "testsupport/Files.h"

namespace ostrand::hits {
namespace {

using testsupport::sj;

// Tests the small functions that decide how hits are shown: the texts of extraction numbers,
// counts and return codes, the colours of statuses and rows, the legend, the number of rows and
// the header tips. Two pairs are tested as chains, because the second function judges the result
// of the first: extractionText feeds extractionInvalid, and rowMark feeds rowColor.
TEST(HitRules, ExtractionNumbersAreFilledAndJudged) {
    struct Case {
        const char* stored;
        int width;
        std::string listed;
        bool invalid;
    };
    // The number is trimmed and filled with zeros but never cut, so 1234567 stays whole at width 6
    // and is still valid. Zeros count as invalid when they fill exactly the given width: 00000 at
    // width 5 is invalid, while six zeros at width 5 are not.
    const Case cases[] = {
        {"123", 6, "000123", false},  {"123", 5, "00123", false},
        {"", 6, "000000", true},      {"0", 5, "00000", true},
        {"12a", 6, "00012a", true},   {"1234567", 6, "1234567", false},
        {" 42 ", 6, "000042", false}, {"000000", 5, "000000", false},
    };
    for (const Case& c : cases) {
        rec::CyosaSearchRec hit{};
        // The terminator is not copied; the zeroed record supplies it.
        std::memcpy(hit.extractionNo, c.stored, std::strlen(c.stored));
        const std::string listed = extractionText(hit, c.width);
        EXPECT_EQ(listed, c.listed) << c.stored;
        EXPECT_EQ(extractionInvalid(listed, c.width), c.invalid) << c.stored;
    }
    // These texts go straight to the check, since extractionText would have filled the blank one
    // with zeros.
    EXPECT_TRUE(extractionInvalid("  ", 6));
    EXPECT_TRUE(extractionInvalid("-12", 6));
}

TEST(HitRules, ColoursOfStatusAndRows) {
    EXPECT_EQ(statusColor("1"), 255u);
    EXPECT_EQ(statusColor("2"), 33023u);
    for (const char* other : {"0", "", "3", " "}) EXPECT_EQ(statusColor(other), 0u) << other;

    struct Case {
        int32_t flag;
        bool bad;
        RowMark mark;
        std::optional<uint32_t> color;
    };
    // Flag 1 outranks a bad extraction number, and flag 2 is no mismatch, so there the bad number
    // decides the mark.
    const Case cases[] = {
        {0, false, RowMark::None, std::nullopt},      {0, true, RowMark::BadExtraction, 16711935u},
        {1, false, RowMark::Mismatch, 16711680u},     {1, true, RowMark::Mismatch, 16711680u},
        {2, true, RowMark::BadExtraction, 16711935u},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rowMark(c.flag, c.bad), c.mark) << c.flag << c.bad;
        EXPECT_EQ(rowColor(rowMark(c.flag, c.bad)), c.color) << c.flag << c.bad;
    }
}

TEST(HitRules, LegendFollowsTheStrongestMark) {
    const std::string blue = sj(u8"※青文字"), pink = sj(u8"※必須項目");
    struct Case {
        bool mismatch, bad, haveBadCaption;
        bool visible;
        uint32_t color;
        std::string caption;
    };
    // A mismatch wins over a bad number, as it does for the rows. With neither, the legend is
    // hidden but still carries the blue colour and caption. Without a caption of its own, the bad
    // mark changes only the colour and keeps the blue text.
    const Case cases[] = {
        {false, false, true, false, 16711680u, blue}, {true, false, true, true, 16711680u, blue},
        {true, true, true, true, 16711680u, blue},    {false, true, true, true, 16711935u, pink},
        {false, true, false, true, 16711935u, blue},
    };
    for (const Case& c : cases) {
        const Legend l = legendAfter(c.mismatch, c.bad, blue, c.haveBadCaption ? pink : "");
        EXPECT_EQ(l.visible, c.visible);
        EXPECT_EQ(l.color, c.color);
        EXPECT_EQ(l.caption, c.caption);
    }
}

TEST(HitRules, RowsCountsAndReturnCodes) {
    struct Rows {
        int hits, minimum, rows;
    };
    // The list is filled up to its minimum and grows beyond it: no hits still give 30 rows, 31
    // hits give 31.
    for (const Rows& r : {Rows{1, 35, 35}, {35, 35, 35}, {36, 35, 36}, {0, 30, 30}, {31, 30, 31}})
        EXPECT_EQ(listRows(r.hits, r.minimum), r.rows);

    struct Count {
        int count;
        const char* text;
    };
    // Zero is shown as empty text, not as 0.
    for (const Count& c : {Count{0, ""},
                           {1, "1"},
                           {999, "999"},
                           {1000, "1,000"},
                           {1234, "1,234"},
                           {10000, "10,000"},
                           {1234567, "1,234,567"}})
        EXPECT_EQ(countText(c.count), c.text) << c.count;

    // A code without a minus sign gets a blank in its place, so the digits line up.
    EXPECT_EQ(rtnText(0), "RTN =  0");
    EXPECT_EQ(rtnText(5), "RTN =  5");
    EXPECT_EQ(rtnText(-3), "RTN = -3");
}

TEST(HitRules, HeaderTipsOnlyOnNamedHeaders) {
    EXPECT_EQ(headerTip(sj(u8"更新日時")), sj(u8"更新日時にてソート"));
    EXPECT_EQ(headerTip("SEQ"), "SEQ" + sj(u8"にてソート"));
    // A blank header counts as unnamed, just like an empty one.
    EXPECT_EQ(headerTip(" "), std::nullopt);
    EXPECT_EQ(headerTip(""), std::nullopt);
}

}  // namespace
}  // namespace ostrand::hits
