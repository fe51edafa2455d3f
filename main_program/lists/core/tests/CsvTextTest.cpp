// Values, quoting and positions of the CSV writers.
#include <gtest/gtest.h>

#include "ostrand/CsvText.h"
#include "ostrand/CsvWriter.h"
#include "testsupport/Files.h"

namespace ostrand::csv {
namespace {

using testsupport::sj;

// Pins the text rules of the CSV output, mostly through tables of stored and expected texts.
// numberValue and textValue clean a field's text, appendValue adds a value to a row with its comma
// and quotes, writePositionOf gives the place of a form in its run, and outputFolder settles the
// form of the chosen folder's path.
TEST(CsvText, NumberFormOfTheCountedItems) {
    struct Case {
        std::string_view stored, written;
    };
    // A whole number loses its blanks, leading zeros and plus sign, and -0 becomes 0; text that is
    // no whole number, such as 1A or 1.5, is kept apart from its outer blanks.
    const Case cases[] = {{"05", "5"},  {"00", "0"},     {" 3", "3"}, {"13", "13"},
                          {"  ", ""},   {"-07", "-7"},   {"+4", "4"}, {"-0", "0"},
                          {"1A", "1A"}, {" 1 2", "1 2"}, {"-", "-"},  {"1.5", "1.5"}};
    for (const Case& c : cases) EXPECT_EQ(numberValue(c.stored), c.written) << c.stored;
}

TEST(CsvText, ValuesAreQuotedOnlyWhenTheyHoldASeparator) {
    struct Case {
        std::string value, written;
    };
    const Case cases[] = {
        {"123", "123"},
        {"-123", "-123"},
        {"=1+2", "=1+2"},
        {"@x", "@x"},
        {"1,2", "\"1,2\""},
        {"a\"b", "\"a\"\"b\""},
        {"a\rb", "\"a\rb\""},
        {"a\nb", "\"a\nb\""},
        {"", ""},
        {sj(u8"表ソ―"), sj(u8"表ソ―")},  // trail bytes 0x5C stay unquoted
    };
    for (const Case& c : cases) {
        std::string row = "x";
        appendValue(row, c.value, false);
        EXPECT_EQ(row, "x," + c.written) << c.value;
    }
    std::string first;
    // True marks the first value of a row, which takes no comma before it.
    appendValue(first, "1", true);
    EXPECT_EQ(first, "1");
}

TEST(CsvText, TrimmingRemovesAsciiBlanksOnly) {
    EXPECT_EQ(textValue("  1 2  "), "1 2");
    EXPECT_EQ(textValue(sj(u8"　1　")), sj(u8"　1　"));
    EXPECT_EQ(textValue("\t1 "), "\t1");
}

TEST(CsvText, PositionsOfARun) {
    struct Case {
        std::size_t count;
        std::vector<int32_t> positions;
    };
    // 0 stands for the only form, 1 for the first, 2 for a middle one and 3 for the last, so five
    // forms give 1, 2, 2, 2, 3.
    const Case cases[] = {{1, {0}}, {2, {1, 3}}, {3, {1, 2, 3}}, {5, {1, 2, 2, 2, 3}}};
    for (const Case& c : cases) {
        std::vector<int32_t> got;
        for (std::size_t i = 0; i < c.count; ++i) got.push_back(writePositionOf(i, c.count));
        EXPECT_EQ(got, c.positions) << c.count;
    }
}

TEST(CsvText, OutputFolderEndsInOneSlash) {
    struct Case {
        std::string picked, folder;
    };
    // A blank choice stays empty; a slash added to it would name the root folder.
    const Case cases[] = {
        {"/data/out", "/data/out/"},
        {"/data/out/", "/data/out/"},
        {"/data/out//", "/data/out/"},
        {" /data/out\\ ", "/data/out/"},
        {"", ""},
        {"   ", ""},
        {sj(u8"/data/表"), sj(u8"/data/表") + "/"},  // 表 ends in byte 0x5C
    };
    for (const Case& c : cases) EXPECT_EQ(outputFolder(c.picked), c.folder) << c.picked;
}

}  // namespace
}  // namespace ostrand::csv
