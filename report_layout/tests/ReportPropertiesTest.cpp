// The report's properties: put rules and their refusals, the report chunk's
// items, the trailer's version and the joining of layout names.
#include <gtest/gtest.h>

#include "LayoutFixture.h"
#include "ReportImpl.h"
#include "report_layout/ByteCodec.h"

using namespace layout_test;

namespace {

// Gives each test its own engine and a new report made from it. Members are destroyed in reverse
// order of declaration, so keep the engine declared before the report, which then goes first.
class ReportProperties : public ::testing::Test {
  protected:
    std::unique_ptr<Engine> engine = makeEngine();
    std::unique_ptr<Report> report = newReport(*engine);

    // The check is EXPECT because ASSERT can't be used in a function that returns a value; a
    // refused get is reported with its id and the test goes on.
    Value get(std::int32_t id) {
        Value v;
        EXPECT_EQ(report->getProperty(id, v), status::kOk) << id;
        return v;
    }
};

TEST_F(ReportProperties, PutRulesAndRefusals) {
    // The rows run in this order on one report, so an accepted put stays in force for those after
    // it. 5012 meets kPaperSizeFixed with the paper size of a new report, since both puts of 5011
    // above it are refused.
    struct Case {
        std::int32_t id;
        Value value;
        Status expected;
    } cases[] = {
        {5001, Value::text(u"x"), status::kNoSuchId},
        {5016, Value::uint32(0), status::kNoSuchId},
        {5017, Value::uint32(0), status::kNoSuchId},
        {5003, Value::uint16(0), status::kOutOfRange},
        {5003, Value::uint16(4), status::kOutOfRange},
        {5003, Value::int32(2), status::kBadArgument},
        {5008, Value::uint16(21), status::kOutOfRange},
        {5009, Value::uint16(0), status::kOutOfRange},
        {5010, Value::uint16(4), status::kOutOfRange},
        {5011, Value::int16(48), status::kOutOfRange},
        {5011, Value::int16(257), status::kOutOfRange},
        {5012, Value::int32(1000), status::kPaperSizeFixed},
        {5014, Value::int16(3), status::kOutOfRange},
        {5018, Value::uint32(1234), status::kBadArgument},
        {5019, Value::text(u"thirteen_char"), status::kOutOfRange},
        {5019, Value::text(u"twelve_chars"), status::kOk},
        {5002, Value::text(u""), status::kOk},
        {5032, Value::boolean(true), status::kOk},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(report->putProperty(c.id, c.value), c.expected) << c.id;
    }
    // The empty text is kept as an empty string, which differs from an absent one, for which
    // asText gives an empty optional.
    EXPECT_EQ(get(5002).asText(), std::u16string());
    EXPECT_EQ(get(5019).asText(), u"twelve_chars");
}

TEST_F(ReportProperties, PaperSizesAndLengths) {
    ASSERT_EQ(report->putProperty(5011, Value::int16(8)), status::kOk);  // A3
    EXPECT_EQ(get(5013).asInt32(), 29700);
    EXPECT_EQ(get(5012).asInt32(), 42000);
    ASSERT_EQ(report->putProperty(5011, Value::int16(256)), status::kOk);
    ASSERT_EQ(report->putProperty(5012, Value::int32(29700)), status::kOk);
    EXPECT_EQ(get(5012).asInt32(), 29700);
    EXPECT_EQ(report->putProperty(5012, Value::int32(0)), status::kOutOfRange);
    ASSERT_EQ(report->putProperty(5003, Value::uint16(2)), status::kOk);
    ASSERT_EQ(report->putProperty(5012, Value::int32(11000)), status::kOk);
    EXPECT_EQ(get(5012).asInt32(), 11000);
    EXPECT_EQ(report->putProperty(5012, Value::int32(80000)), status::kOutOfRange);
    ASSERT_EQ(report->putProperty(5011, Value::int16(9)), status::kOk);
    // 5003 is still 2 here, so A4's width comes back in thousandths of an inch: 2100 tenths of a
    // millimetre x 100 / 25.4 = 8267.7, and the cast drops the fraction, giving 8267.
    EXPECT_EQ(get(5013).asInt32(), static_cast<std::int32_t>(2100 * 100 / 25.4));
}

TEST_F(ReportProperties, CpiAndLpiAreStoredUnderCrossedTags) {
    // The two values differ so that a swap shows: 10 put as 5008 must be written under tag 5009,
    // and 6 put as 5009 under tag 5008.
    report->putProperty(5008, Value::uint16(10));
    report->putProperty(5009, Value::uint16(6));
    std::string bytes;
    ASSERT_EQ(report->saveBytes(bytes), status::kOk);
    // WRREPORT30's items start after its header; 5002 (absent) and the
    // 5003 to 5007 items come first.
    const std::string lpiItem = layoutItem(5008, std::string("\x06\x00", 2));
    const std::string cpiItem = layoutItem(5009, std::string("\x0A\x00", 2));
    EXPECT_NE(bytes.find(lpiItem + cpiItem), std::string::npos);
    auto again = newReport(*engine);
    ASSERT_EQ(again->loadBytes(bytes), status::kOk);
    Value v;
    again->getProperty(5008, v);
    EXPECT_EQ(v.asUInt16(), 10);
    again->getProperty(5009, v);
    EXPECT_EQ(v.asUInt16(), 6);
}

// Builds the item with tag -1 that carries the version, major at byte 12 and minor at 14. The view
// writes straight into the string's storage, so a size under 20 is left all zeros.
std::string trailer(std::uint16_t major, std::uint16_t minor, std::int32_t size = 140) {
    std::string t(static_cast<std::size_t>(size), '\0');
    auto b = le::MutableBytes(reinterpret_cast<std::uint8_t*>(t.data()), t.size());
    if (size >= 20) {
        le::putU16(b, 12, major);
        le::putU16(b, 14, minor);
        le::putU16(b, 16, 3);
    }
    return layoutItem(-1, t);
}

TEST_F(ReportProperties, ReadsItemsInAnyOrderAndTestsTheVersion) {
    const std::string rest = chunk(u"WRLAYERS30", "");
    const auto load = [&](const std::string& items) {
        return report->loadBytes(chunk(u"WRREPORT30", items) + rest);
    };
    EXPECT_EQ(load(""), status::kOk);
    // The major number decides first: 3.1 is newer than 3.0 and refused, while 2.9 passes though
    // its minor number is higher.
    EXPECT_EQ(load(trailer(3, 1)), status::kNewerVersion);
    EXPECT_EQ(load(trailer(3, 0)), status::kOk);
    EXPECT_EQ(load(trailer(2, 9)), status::kOk);
    EXPECT_EQ(load(trailer(4, 0, 139)), status::kOk);  // not the trailer: skipped
    EXPECT_EQ(load(layoutItem(9999, "xyz") + layoutItem(5016, "12345678")), status::kOk);
    // Absent (size 0) and empty (size 2) titles.
    ASSERT_EQ(load(layoutItem(5002, "")), status::kOk);
    // No bytes at all mean no title, while two zero bytes are a lone UTF-16 terminator and mean an
    // empty one.
    EXPECT_FALSE(get(5002).asText());
    ASSERT_EQ(load(layoutItem(5002, std::string(2, '\0'))), status::kOk);
    EXPECT_EQ(get(5002).asText(), std::u16string());
    // The last item of a tag wins; a short value fills the property's start.
    ASSERT_EQ(load(layoutItem(5003, std::string("\x02\x00", 2)) + layoutItem(5003, "\x03")),
              status::kOk);
    // The first item stores 02 00, then the one-byte item overwrites just the low byte: 03 00
    // reads as 3.
    EXPECT_EQ(get(5003).asUInt16(), 3);
    // Properties not reset keep their values over a load; the others return
    // to their defaults.
    report->putProperty(5031, Value::uint16(7));
    report->putProperty(5005, Value::boolean(false));
    ASSERT_EQ(load(""), status::kOk);
    EXPECT_EQ(get(5031).asUInt16(), 7);
    EXPECT_TRUE(get(5005).asBoolean());
    // A report on which 5031 was not put shows 100 after the same load, so the 7 above was kept.
    auto fresh = newReport(*engine);
    ASSERT_EQ(fresh->loadBytes(chunk(u"WRREPORT30", "") + rest), status::kOk);
    Value v;
    fresh->getProperty(5031, v);
    EXPECT_EQ(v.asUInt16(), 100);
}

TEST_F(ReportProperties, BrokenReportChunks) {
    const std::string rest = chunk(u"WRLAYERS30", "");
    const std::string cutTrailer = trailer(3, 0).substr(0, 100);
    struct Case {
        const char* what;
        std::string items;
        Status expected;
    } cases[] = {
        {"head cut short", std::string(5, '\0'), status::kDamaged},
        {"negative size", int32Bytes(5002) + int32Bytes(-2), status::kDamaged},
        {"size past the chunk", int32Bytes(5002) + int32Bytes(1000) + "ab", status::kDamaged},
        {"truncated trailer", cutTrailer, status::kDamaged},
        {"fixed item wider than its property", layoutItem(5003, "abcd"), status::kDamaged},
        {"negative skipped size", int32Bytes(9999) + int32Bytes(-12), status::kDamaged},
    };
    // One report takes the rows in turn, so a refusal has to leave it able to load again. The size
    // is tested even for the skipped tag 9999: stepping over a head of 8 bytes and then -12 would
    // move the reader 4 bytes back.
    for (const Case& c : cases) {
        EXPECT_EQ(report->loadBytes(chunk(u"WRREPORT30", c.items) + rest), c.expected) << c.what;
    }
    EXPECT_EQ(report->loadBytes(chunk(u"OTHER", "")), status::kNotFound);
    EXPECT_FALSE(report->fileName());
}

// A slash is put between folder and name unless the folder ends in one or the name starts with a
// single backslash. Names that start with two backslashes, a drive letter or a slash are taken as
// they are, and so is a plain name when there is no folder.
TEST(LayoutNames, JoinTheCurrentFolder) {
    struct Case {
        std::optional<std::u16string> folder;
        std::u16string name, expected;
    } cases[] = {
        {u"/srv/WR", u"a.wr", u"/srv/WR/a.wr"},
        {u"/srv/WR/", u"a.wr", u"/srv/WR/a.wr"},
        {u"/srv/WR", u"\\a.wr", u"/srv/WR\\a.wr"},
        {u"/srv/WR", u"\\\\host\\a.wr", u"\\\\host\\a.wr"},
        {u"/srv/WR", u"C:a.wr", u"C:a.wr"},
        {u"/srv/WR", u"/abs/a.wr", u"/abs/a.wr"},
        {std::nullopt, u"a.wr", u"a.wr"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resolveLayoutName(c.folder, c.name), c.expected);
    }
}

}  // namespace
