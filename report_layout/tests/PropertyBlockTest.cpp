// Property blocks of box, frame, circle and line: default blocks byte for
// byte, put rules, and what Load accepts.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "LayoutFixture.h"
#include "MemoryStream.h"
#include "report_layout/ByteCodec.h"

using namespace layout_test;

namespace {

// One 32-bit value and the byte offset at which it is stored in a block, low byte first.
struct Field {
    std::size_t offset;
    std::uint32_t value;
};

// A block as the layout tables give it: the header, the section header and
// the non-zero defaults.
std::string expectedBlock(std::int32_t fixed, std::int32_t count, std::vector<Field> fields) {
    // The block starts as zeros, so a field missing from the lists below is expected to be zero by
    // default.
    std::string b(static_cast<std::size_t>(fixed), '\0');
    auto bytes = le::MutableBytes(reinterpret_cast<std::uint8_t*>(b.data()), b.size());
    // What the four kinds share: the header length 54 at 0, version 3.1 as 0x30001 at 4 and again
    // at 58, the length of the fixed part at 14, and the count of the section's run at 68.
    const std::vector<Field> frame = {
        {0, 54}, {4, 0x30001},  {14, static_cast<std::uint32_t>(fixed)}, {50, 54},
        {54, 4}, {58, 0x30001}, {68, static_cast<std::uint32_t>(count)}};
    for (const Field& f : frame) le::putU32(bytes, f.offset, f.value);
    // A date follows each of the two versions as year, month and day, 16 bits each. For the header
    // that is 8, 10 and 12, for the section 62, 64 and 66; the load cases further down patch these
    // offsets.
    for (const std::size_t stamp : {4u, 58u}) {
        le::putU16(bytes, stamp + 4, 2000);
        le::putU16(bytes, stamp + 6, 4);
        le::putU16(bytes, stamp + 8, 1);
    }
    for (const Field& f : fields) le::putU32(bytes, f.offset, f.value);
    return b;
}

// Compares whole blocks, so a changed default shows up even in a field that no other test reads.
TEST(PropertyBlocks, DefaultBlocksMatchTheLayoutTables) {
    // Box and frame share these defaults. In every row of the table the count is the fixed length
    // less 62: 252 gives 190, 112 gives 50 and 92 gives 30.
    const std::vector<Field> rect = {{72, 0xFFFFFF}, {136, 1}, {164, 1}, {168, 1},
                                     {172, 1},       {176, 1}, {240, 1}, {248, 1}};
    struct Case {
        ObjectKind kind;
        std::string expected;
    } cases[] = {
        {ObjectKind::Box, expectedBlock(252, 190, rect)},
        {ObjectKind::Frame, expectedBlock(252, 190, rect)},
        {ObjectKind::Circle, expectedBlock(112, 50, {{72, 0xFFFFFF}, {92, 1}, {108, 1}})},
        {ObjectKind::Line, expectedBlock(92, 30, {{88, 1}})},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(defaultBlock(c.kind), c.expected) << static_cast<int>(c.kind);
        std::unique_ptr<ReportObject> object;
        ASSERT_EQ(RAVOVU31_ObjectLibrary()->createObject(c.kind, object), status::kOk);
        std::int32_t size = 0;
        object->getSizeMax(size);
        // The announced size must equal the block's length exactly, because a save fails when a
        // block comes out at another length than announced.
        EXPECT_EQ(size, static_cast<std::int32_t>(c.expected.size()));
    }
}

// An empty name and id 0 must miss in every kind, for names, gets and puts alike. A table search
// that took an unused, zeroed entry for a match would show up here.
TEST(PropertyBlocks, NoKindAnswersANameOrIdItDoesNotHave) {
    for (const ObjectKind kind : kAllObjectKinds) {
        std::unique_ptr<ReportObject> object;
        ASSERT_EQ(RAVOVU31_ObjectLibrary()->createObject(kind, object), status::kOk);
        std::int32_t id = 12345;
        EXPECT_EQ(object->getIdOfName(u"", id), status::kNoSuchId) << static_cast<int>(kind);
        Value out;
        EXPECT_EQ(object->invoke(0, kInvokeGet, {}, out, UnitScale{}, nullptr), status::kNoSuchId)
            << static_cast<int>(kind);
        // A put carries its one value as a span of length 1. The value is an ordinary one, so the
        // status expected is the one for the unknown id.
        const Value zero = Value::uint32(0);
        EXPECT_EQ(object->invoke(0, kInvokePut, std::span(&zero, 1), out, UnitScale{}, nullptr),
                  status::kNoSuchId)
            << static_cast<int>(kind);
    }
}

TEST(PropertyBlocks, EachKindAnswersItsPartOfTheRectangleRun) {
    // Names of the run: back colour, transparency, a border, a rounding
    // direction, the mesh, a corner radius and the corners' switch.
    const std::u16string_view names[] = {
        u"BackColor", u"BackTransparence", u"BorderWidthTop", u"BorderRoundSelBL",
        u"MeshType",  u"RoundBLX",         u"RoundSync"};
    // The flags stand in the order of names[], one for each name, so a name added there needs a
    // flag in every row.
    struct Case {
        ObjectKind kind;
        std::array<bool, 7> answered;
    } cases[] = {
        {ObjectKind::Box, {true, true, true, true, true, true, true}},
        {ObjectKind::Frame, {true, true, true, true, true, true, true}},
        {ObjectKind::Text, {true, true, true, true, true, true, true}},
        {ObjectKind::Number, {true, true, true, true, true, true, true}},
        {ObjectKind::Image, {true, true, true, false, false, false, false}},
        {ObjectKind::Document, {true, true, true, false, false, false, false}},
        {ObjectKind::Barcode, {true, false, true, true, false, true, true}},
    };
    for (const Case& c : cases) {
        std::unique_ptr<ReportObject> object;
        ASSERT_EQ(RAVOVU31_ObjectLibrary()->createObject(c.kind, object), status::kOk);
        for (std::size_t i = 0; i < c.answered.size(); ++i) {
            std::int32_t id = 0;
            const Status named = object->getIdOfName(names[i], id);
            EXPECT_EQ(named == status::kOk, c.answered[i])
                << static_cast<int>(c.kind) << " " << std::string(names[i].begin(), names[i].end());
            // A refused name leaves no id to use, so the get is tried after a successful lookup
            // alone. It makes sure that a name which is answered also leads to a property that can
            // be read.
            if (named != status::kOk) continue;
            Value out;
            EXPECT_EQ(object->invoke(id, kInvokeGet, {}, out, UnitScale{}, nullptr), status::kOk)
                << static_cast<int>(c.kind) << " " << id;
        }
    }
}

// Holds one object and the scale its calls are made with. makeObject() has to come first, since
// put() and get() go straight to the object, and a second call replaces the object with a fresh
// one.
class Puts : public ::testing::Test {
  public:
    std::unique_ptr<ReportObject> object;
    // The scale belongs to the call and not to the object, so a test may change the unit between a
    // put and a get to see how a length is converted.
    UnitScale scale;

    void makeObject(ObjectKind kind) { RAVOVU31_ObjectLibrary()->createObject(kind, object); }
    // The effect is optional. A test passes one when it wants to see which ids were changed and
    // whether a redraw is due.
    Status put(std::int32_t id, const Value& v, PutEffect* effect = nullptr) {
        Value unused;
        return object->invoke(id, kInvokePut, std::span(&v, 1), unused, scale, effect);
    }
    // A get that fails is reported with its id and the test goes on with an empty Value.
    Value get(std::int32_t id) {
        Value v;
        EXPECT_EQ(object->invoke(id, kInvokeGet, {}, v, scale, nullptr), status::kOk) << id;
        return v;
    }
};

struct PutCase {
    std::int32_t id;
    Value value;
    Status expected;
};

// The puts run in order on one object, so each depends on the state left by those before it, and
// moving a row can change the status it gets.
void runPuts(Puts& t, std::initializer_list<PutCase> cases) {
    for (const PutCase& c : cases) EXPECT_EQ(t.put(c.id, c.value, nullptr), c.expected) << c.id;
}

// A border's type and width limit each other. Type 5 on the top side is refused at first, accepted
// once the width is 2.25, and then keeps the width from going down to 1.0. Widths end at 50,
// colours at 0xFFFFFF, one below the 16777216 tried here, and a value of the wrong type is a bad
// argument and not a range error.
TEST_F(Puts, BoxBordersFollowTheirWidthsAndTypes) {
    makeObject(ObjectKind::Box);
    runPuts(*this, {
                       {220, Value::boolean(false), status::kOk},  // sides one by one
                       {254, Value::uint32(5), status::kOutOfRange},
                       {274, Value::single(2.25f), status::kOk},
                       {254, Value::uint32(5), status::kOk},
                       {252, Value::uint32(8), status::kOutOfRange},
                       {274, Value::single(1.0f), status::kOutOfRange},
                       {274, Value::single(50.0f), status::kOk},
                       {274, Value::single(50.25f), status::kOutOfRange},
                       {274, Value::single(std::nanf("")), status::kOutOfRange},
                       {272, Value::single(1.3f), status::kOk},
                       {110, Value::uint32(17), status::kOutOfRange},
                       {100, Value::uint32(16777216), status::kOutOfRange},
                       {100, Value::int32(5), status::kBadArgument},
                       {999, Value::uint32(0), status::kNoSuchId},
                       {280, Value::length(-1), status::kOutOfRange},
                       {280, Value::length(20001), status::kOutOfRange},
                   });
    // Widths are kept in steps of a quarter: the 1.3 put above is stored as 1.25.
    EXPECT_EQ(get(272).asSingle(), 1.25f);
    Value unused;
    // A put takes exactly one value, so two are refused although id 100 exists.
    const Value two[2] = {Value::uint32(1), Value::uint32(1)};
    EXPECT_EQ(object->invoke(100, kInvokePut, two, unused, scale, nullptr), status::kBadArgument);
    EXPECT_EQ(object->invoke(100, 3, {}, unused, scale, nullptr), status::kBadArgument);
    std::int32_t id = 0;
    EXPECT_EQ(object->getIdOfName(u"BorderWidthTop", id), status::kOk);
    EXPECT_EQ(id, 274);
    // Property names are matched with their case; BackColor is the name a box answers to.
    EXPECT_EQ(object->getIdOfName(u"backcolor", id), status::kNoSuchId);
}

// The sides are joined by default and one put reaches all four. The same holds for the eight
// corner values, which have a switch of their own.
TEST_F(Puts, SynchronisedSidesAndCorners) {
    makeObject(ObjectKind::Box);
    PutEffect effect;
    ASSERT_EQ(put(242, Value::uint32(255), &effect), status::kOk);
    for (std::int32_t id = 241; id <= 244; ++id) EXPECT_EQ(get(id).asUInt32(), 255u) << id;
    EXPECT_EQ(effect.count, 4);
    EXPECT_EQ(effect.ids[0], 244);  // top, left, right, bottom
    EXPECT_EQ(effect.ids[3], 241);
    EXPECT_TRUE(effect.redraw);

    // The left side of type 6 refuses a thin width: top and bottom are set
    // first and keep it, right is never reached.
    ASSERT_EQ(put(220, Value::boolean(false)), status::kOk);
    // The width goes first because a type is refused while the line is too thin for it.
    ASSERT_EQ(put(272, Value::single(3.0f)), status::kOk);
    ASSERT_EQ(put(252, Value::uint32(6)), status::kOk);
    ASSERT_EQ(put(273, Value::single(2.0f)), status::kOk);
    // Joining the sides does not even them out. Left and right still read 3.0 and 2.0 below.
    ASSERT_EQ(put(220, Value::boolean(true)), status::kOk);
    // A joined put that fails part of the way is not undone: top and bottom stay at the new 1.0
    // although the call answers out of range.
    EXPECT_EQ(put(273, Value::single(1.0f)), status::kOutOfRange);
    EXPECT_EQ(get(274).asSingle(), 1.0f);
    EXPECT_EQ(get(271).asSingle(), 1.0f);
    EXPECT_EQ(get(272).asSingle(), 3.0f);
    EXPECT_EQ(get(273).asSingle(), 2.0f);

    // 100 thousandths of an inch are 2.54 mm, so the same corner reads 254 once the unit is back
    // to hundredths of a millimetre.
    scale.unit = 2;  // thousandths of an inch
    PutEffect corners;
    ASSERT_EQ(put(283, Value::length(100), &corners), status::kOk);
    EXPECT_EQ(corners.count, 8);
    for (std::int32_t id = 280; id <= 287; ++id) EXPECT_EQ(get(id).asInt32(), 100) << id;
    scale.unit = 1;
    EXPECT_EQ(get(280).asInt32(), 254);
    // With the corners' switch off, a put changes its own id alone: 281 becomes 7 while 280 stays
    // at 254.
    ASSERT_EQ(put(288, Value::boolean(false)), status::kOk);
    ASSERT_EQ(put(281, Value::length(7)), status::kOk);
    EXPECT_EQ(get(280).asInt32(), 254);
    EXPECT_EQ(get(281).asInt32(), 7);
}

// A redraw is asked for when something visible changes. Hiding the top border needs one, a new
// colour for the hidden border does not, and a new colour for the bottom border, still shown,
// does.
TEST_F(Puts, HiddenBordersAreNotRedrawn) {
    makeObject(ObjectKind::Box);
    PutEffect effect;
    // The sides are separated first, so that the later puts stay with the one side they name. Each
    // put gets its own effect, which keeps an earlier redraw flag from being read as the answer of
    // a later put.
    ASSERT_EQ(put(220, Value::boolean(false), &effect), status::kOk);
    EXPECT_FALSE(effect.redraw);
    PutEffect hiding;
    ASSERT_EQ(put(264, Value::boolean(false), &hiding), status::kOk);
    EXPECT_TRUE(hiding.redraw);
    PutEffect hidden;
    ASSERT_EQ(put(244, Value::uint32(9), &hidden), status::kOk);
    EXPECT_FALSE(hidden.redraw);
    PutEffect shown;
    ASSERT_EQ(put(241, Value::uint32(9), &shown), status::kOk);
    EXPECT_TRUE(shown.redraw);
}

// Circle and line tie type to width as the box does. Type 8 is refused on a line of width 2.0 and
// accepted at 3.0, after which the width cannot return to 2.0.
TEST_F(Puts, CircleAndLineTypesAndWidths) {
    makeObject(ObjectKind::Circle);
    runPuts(*this, {
                       {212, Value::single(2.0f), status::kOk},
                       {211, Value::uint32(7), status::kOutOfRange},
                       {211, Value::uint32(8), status::kOutOfRange},
                       {212, Value::single(2.25f), status::kOk},
                       {211, Value::uint32(6), status::kOk},
                       {212, Value::single(1.0f), status::kOutOfRange},
                       {213, Value::uint32(2), status::kOutOfRange},
                       {214, Value::boolean(false), status::kOk},
                   });
    // The line replaces the circle, so it starts from its own defaults and not from the widths set
    // above.
    makeObject(ObjectKind::Line);
    runPuts(*this, {
                       {212, Value::single(2.0f), status::kOk},
                       {211, Value::uint32(8), status::kOutOfRange},
                       {212, Value::single(3.0f), status::kOk},
                       {211, Value::uint32(8), status::kOk},
                       {212, Value::single(2.0f), status::kOutOfRange},
                       {100, Value::uint32(0), status::kNoSuchId},
                   });
}

// Loads into a newly made object each time, so a status depends on the kind and the block alone.
Status loadInto(ObjectKind kind, const std::string& block) {
    std::unique_ptr<ReportObject> object;
    RAVOVU31_ObjectLibrary()->createObject(kind, object);
    MemoryStream stream(std::vector<std::uint8_t>(block.begin(), block.end()));
    return object->load(stream);
}

// Overwrites bytes in place on a copy and leaves the source block as it was. An edit has to lie
// wholly inside the block, or replace() would lengthen it or throw.
std::string patched(std::string block, std::vector<std::pair<std::size_t, std::string>> edits) {
    for (const auto& [offset, bytes] : edits) block.replace(offset, bytes.size(), bytes);
    return block;
}

// Low byte first, as blocks store 16-bit values: 1999 is 0x07CF and becomes CF 07. The braces
// build the string from two chars, so a zero high byte is kept and does not end it.
std::string u16(std::uint16_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

// A block that is newer than the reader, by version, date or an unexpected layout, is told apart
// from one that is too short. Dates compare by year first: 1999-12-31 loads although its month and
// day are greater than those of 2000-04-01. A long header with month 13 is a bad state for a box,
// while a frame still answers newer version.
TEST(BlockLoad, AcceptsAndRefuses) {
    const std::string box = defaultBlock(ObjectKind::Box);
    const std::string frame = defaultBlock(ObjectKind::Frame);
    const std::string circle = defaultBlock(ObjectKind::Circle);
    const std::string line = defaultBlock(ObjectKind::Line);
    // The earlier line header is accepted as a set: version 1, count 38 and the date 2000-03-31.
    // With the default date of April 1 left in place the same version and count are refused.
    struct Case {
        const char* what;
        ObjectKind kind;
        std::string block;
        Status expected;
    } cases[] = {
        {"box as saved", ObjectKind::Box, box, status::kOk},
        {"header 60, plausible date", ObjectKind::Box, patched(box, {{0, int32Bytes(60)}}),
         status::kNewerVersion},
        {"header 60, month 13", ObjectKind::Box, patched(box, {{0, int32Bytes(60)}, {10, u16(13)}}),
         status::kBadState},
        {"frame: header 60, month 13", ObjectKind::Frame,
         patched(frame, {{0, int32Bytes(60)}, {10, u16(13)}}), status::kNewerVersion},
        {"dated 2000-05-01", ObjectKind::Box, patched(box, {{10, u16(5)}}), status::kNewerVersion},
        {"dated 1999-12-31", ObjectKind::Box,
         patched(box, {{8, u16(1999)}, {10, u16(12)}, {12, u16(31)}}), status::kOk},
        {"version 3.0", ObjectKind::Box, patched(box, {{4, int32Bytes(0x30000)}}), status::kOk},
        {"version 3.2", ObjectKind::Box, patched(box, {{4, int32Bytes(0x30002)}}),
         status::kNewerVersion},
        {"a circle block to a box", ObjectKind::Box, circle, status::kNewerVersion},
        {"run count 58", ObjectKind::Circle, patched(circle, {{68, int32Bytes(58)}}),
         status::kNewerVersion},
        {"header only", ObjectKind::Box, box.substr(0, 54), status::kShortBlock},
        {"short header", ObjectKind::Box, box.substr(0, 30), status::kShortBlock},
        {"fixed part below its header", ObjectKind::Box, patched(box, {{14, int32Bytes(20)}}),
         status::kShortBlock},
        {"negative variable part", ObjectKind::Box, patched(box, {{18, int32Bytes(-5)}}),
         status::kShortBlock},
        {"huge variable part", ObjectKind::Box, patched(box, {{18, int32Bytes(0x7FFFFF00)}}),
         status::kShortBlock},
        {"section offset outside", ObjectKind::Box, patched(box, {{50, int32Bytes(400)}}),
         status::kNewerVersion},
        {"section header offset outside", ObjectKind::Box, patched(box, {{54, int32Bytes(-54)}}),
         status::kNewerVersion},
        {"earlier line header", ObjectKind::Line,
         patched(line, {{58, int32Bytes(1)}, {64, u16(3)}, {66, u16(31)}, {68, int32Bytes(38)}}),
         status::kOk},
        {"earlier line header, April", ObjectKind::Line,
         patched(line, {{58, int32Bytes(1)}, {68, int32Bytes(38)}}), status::kNewerVersion},
    };
    // The label is printed with a failure, since the status alone would not tell which of the many
    // box blocks went wrong.
    for (const Case& c : cases) EXPECT_EQ(loadInto(c.kind, c.block), c.expected) << c.what;
}

// Saving writes the block from what the object took over and does not pass the loaded bytes
// through. Three marked words show the difference: a field at 72 comes back, the word at 80
// returns as zero, and the one at 140 is kept.
TEST(BlockLoad, CopiesFieldsButNotUnreadWords) {
    std::string block = defaultBlock(ObjectKind::Box);
    block =
        patched(block, {{72, int32Bytes(0x123456)}, {80, int32Bytes(99)}, {140, int32Bytes(5)}});
    std::unique_ptr<ReportObject> object;
    RAVOVU31_ObjectLibrary()->createObject(ObjectKind::Box, object);
    MemoryStream in(std::vector<std::uint8_t>(block.begin(), block.end()));
    ASSERT_EQ(object->load(in), status::kOk);
    MemoryStream out;
    ASSERT_EQ(object->save(out), status::kOk);
    const std::string saved(out.bytes().begin(), out.bytes().end());
    EXPECT_EQ(saved.substr(72, 4), int32Bytes(0x123456));
    EXPECT_EQ(saved.substr(80, 4), int32Bytes(0));   // reserved, not read
    EXPECT_EQ(saved.substr(140, 4), int32Bytes(5));  // reserved, read back
}

}  // namespace
