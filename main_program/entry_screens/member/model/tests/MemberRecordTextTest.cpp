// The member record and the grids without widgets: the item codes, display
// and read-back, the household count and its marker, ages, numbering and
// the change test, on an installation of the program.
#include "ostrand/MemberRecordText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "ostrand/MemberChecks.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/Startup.h"
#include "testsupport/Files.h"
#include "testsupport/ProgramInstall.h"

namespace ostrand::member::test {
namespace {

namespace mem = rec::member;

// Plain cell texts of the six grids.
class PlainGrids : public GridTexts {
  public:
    std::string text(int grid, int column, int row) const override {
        // A cell that was never set reads as empty, so a test needs to set just the cells it is
        // about.
        const auto it = cells_.find({grid, column, row});
        return it == cells_.end() ? std::string() : it->second;
    }
    void setText(int grid, int column, int row, const std::string& text) override {
        cells_[{grid, column, row}] = text;
    }

  private:
    std::map<std::tuple<int, int, int>, std::string> cells_;
};

// Lists as the screen makes them: the member's relationship offers "0"
// only, the entries' lists lack it and the calendar's first two eras.
std::vector<std::string> listOf(const MemberCell& cell, bool outOfRange) {
    std::vector<std::string> items;
    // Row 1 is the member's own row and the entries follow from row 2, which is why the
    // relationship and era lists depend on the row.
    const bool member = cell.row == 1;
    switch (cell.list) {
        case ComboList::Relationship:
            items = member ? std::vector<std::string>{"0 a"}
                           : std::vector<std::string>{"1 b", "2 c", "3 d"};
            break;
        case ComboList::Sex:
            items = {"1 m", "2 f"};
            break;
        case ComboList::BirthEra:
            items = member ? std::vector<std::string>{"1 M", "2 T", "3 S", "4 H", "5 R"}
                           : std::vector<std::string>{"3 S", "4 H", "5 R"};
            break;
        default:
            items = {"1 y", "2 n"};
            break;
    }
    // The out-of-range item carries a code of its own, 0 for the insured list and 9 for the
    // others. Tests further down rely on these digits, both in the shown text and in the byte read
    // back from it.
    if (outOfRange)
        items.push_back(sjis(cell.list == ComboList::Insured ? u8"0(範囲外)" : u8"9(範囲外)"));
    return items;
}

ComboItems lists(bool outOfRange) {
    // The callable hands out references, so the lists must outlive each call. The shared pointer
    // keeps them alive as long as a copy of the callable exists, and a std::map doesn't move its
    // elements when others are added. Lists are keyed by the cell's address and built on the first
    // request for it.
    auto kept = std::make_shared<std::map<const MemberCell*, std::vector<std::string>>>();
    return [kept, outOfRange](const MemberCell& cell) -> const std::vector<std::string>& {
        auto [it, made] = kept->try_emplace(&cell);
        if (made) it->second = listOf(cell, outOfRange);
        return it->second;
    };
}

// The display written into plain grids, as the screen writes it.
PlainGrids shownOn(const MemberDisplay& shown) {
    PlainGrids grids;
    for (const ShownCell& c : shown.cells)
        grids.setText(c.cell->grid, c.cell->column, c.cell->row, c.text);
    return grids;
}

void putAt(std::string& body, rec::Field f, std::string_view value) {
    // The width must match exactly, because a shorter or longer value would shift all the fields
    // behind it. A failed ASSERT leaves only this helper, so the body stays as it was and the
    // calling test runs on.
    ASSERT_EQ(value.size(), f.width);
    body.replace(f.offset, f.width, value);
}

// A well-formed stored body: amounts, the member and three entries.
std::string storedBody() {
    std::string body(mem::kBodySize, ' ');
    putAt(body, mem::kK01, "13");
    putAt(body, mem::kK02, "101");
    putAt(body, mem::kK03, "2");
    putAt(body, mem::kK04, "   12");
    putAt(body, mem::kK11, "     1234567");
    putAt(body, mem::kK13, "999999999");
    putAt(body, mem::kK42, "999999999999");
    // The count includes the member, so the three entries below make it 04.
    putAt(body, mem::kPersonCount, "04");
    putAt(body, mem::kK51Member, "0");
    putAt(body, mem::kK52Member, "1");
    putAt(body, mem::kK53Member, "30512");
    putAt(body, mem::kK54, "1");
    // An entry is seven bytes: relationship, sex, then the birth as era, two-digit year and
    // two-digit month. "1240203" is relationship 1, sex 2 and era 4, year 02, month 03.
    const char* entries[] = {"1240203", "2250401", "3140511"};
    // Entries are numbered from 1 in the record but from 0 in the array, hence the i - 1.
    for (int i = 1; i <= 3; ++i) body.replace(mem::entryOffset(i), 7, entries[i - 1]);
    return body;
}

class MemberRecordTextTest : public ::testing::Test {
  protected:
    // The working directory is read in the initialiser list, before the body builds the
    // installation and runs the startup.
    MemberRecordTextTest() : cwd_(std::filesystem::current_path()) {
        resetState();
        msgbox::clearJournal();
        msgbox::setHeadless(true);
        install_ = std::make_unique<testsupport::ProgramInstall>();
        tz_Startup(install_->bin().string());
        // This must be the same file name as in store(), since the numbering test puts its store
        // there and expects the code under test to find it.
        state().CurrentDataFile = "kumi.dat";
        state().Settings.set("VAL_YEAR", "2023");
        state().Settings.set("VAL_USED_YEAR", "20230201");
    }
    // A destructor's body runs before the members are destroyed, so the process is back in its old
    // directory before install_ goes away.
    ~MemberRecordTextTest() override { std::filesystem::current_path(cwd_); }

    std::filesystem::path store() const { return install_->folder("DATA") / "kumi.dat"; }

    std::unique_ptr<testsupport::ProgramInstall> install_;

  private:
    std::filesystem::path cwd_;
};

TEST(MemberCellsTest, ItemCodesOfTheTwins) {
    struct Case {
        int grid, column, row;
        const char* code;
    };
    // In the household grid the number in the code is the row less one: row 1 gives "K51-0" for
    // the member and row 13 gives "K53-12" for the twelfth entry. The age in column 8 shares the
    // code of the birth in column 5, and column 9 has a code in row 1 but none in row 2.
    const Case cases[] = {{0, 1, 1, "K01"},     {0, 4, 1, "K04"},     {1, 1, 1, "K11"},
                          {4, 3, 1, "K43"},     {5, 1, 1, ""},        {5, 2, 1, "0"},
                          {5, 2, 13, "12"},     {5, 3, 1, "K51-0"},   {5, 4, 4, "K52-3"},
                          {5, 5, 13, "K53-12"}, {5, 8, 13, "K53-12"}, {5, 9, 1, "K54"},
                          {5, 9, 2, ""},        {0, 5, 1, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(itemCodeAt(c.grid, c.column, c.row), c.code) << c.grid << c.column << c.row;
}

TEST_F(MemberRecordTextTest, AStoredRecordShownAndReadBackKeepsEveryByte) {
    const std::string body = storedBody();
    const MemberDisplay shown = displayMember(body, memberAges(body), lists(true), true);
    // The lists hold an item for each code in the stored body, so nothing has to be kept aside.
    EXPECT_TRUE(shown.keptCodes.empty());
    const PlainGrids grids = shownOn(shown);
    EXPECT_EQ(grids.text(1, 1, 1), "1,234,567");
    EXPECT_EQ(grids.text(1, 3, 1), "999,999,999");
    EXPECT_EQ(grids.text(4, 2, 1), "999,999,999,999");
    EXPECT_EQ(grids.text(0, 4, 1), "   12");
    EXPECT_EQ(grids.text(5, 5, 1), "3 S");
    EXPECT_EQ(grids.text(5, 6, 1), "05");
    EXPECT_EQ(grids.text(5, 3, 3), "2 c");
    EXPECT_EQ(grids.text(5, 8, 2), "32");  // born 1990-03, counted to 2023-02-28
    const ReadResult read = readMember(grids, shown.keptCodes, body);
    ASSERT_FALSE(read.finding);
    // Equality of the whole body also covers what display changes: commas are removed, amounts are
    // padded to their width again, and the count is worked out anew as 04 from three filled rows
    // and the member.
    EXPECT_EQ(read.body, body);
    EXPECT_TRUE(read.countMarker.empty());
}

}  // namespace
}  // namespace ostrand::member::test

namespace ostrand::member::test {
namespace {

// Grids of a new form as typed: only the given cells hold text.
struct Typed {
    int grid, column, row;
    const char* text;
};
PlainGrids typed(std::initializer_list<Typed> cells) {
    PlainGrids grids;
    for (const Typed& c : cells) grids.setText(c.grid, c.column, c.row, c.text);
    return grids;
}

TEST_F(MemberRecordTextTest, ReadBackClosesGapsCountsAndFillsEachField) {
    struct Case {
        const char* name;
        PlainGrids grids;
        std::string count;
        std::vector<std::pair<rec::Field, std::string>> fields;
    };
    // With a blank base, whatever isn't blank in the result must come from the grids or from the
    // count.
    const std::string blankBody(mem::kBodySize, ' ');
    // Filled rows are packed in row order, and the count is their number plus one for the member,
    // so rows 2, 4 and 7 give 04. The member is counted even when row 1 is empty, as the key cells
    // case shows with 01. Ages are derived from the birth and therefore neither fill a row nor
    // reach the body.
    const Case cases[] = {
        {"rows 2, 4 and 7 become entries 1 to 3",
         typed({{5, 3, 2, "1 b"}, {5, 4, 4, "2 f"}, {5, 5, 7, "4 H"}, {5, 6, 7, "5"}}),
         "04",
         {{mem::entryRelationship(1), "1"},
          {mem::entrySex(2), "2"},
          {mem::entryBirth(3), "405  "},
          {mem::entryBirth(4), "     "}}},
        {"no entry row", typed({{5, 3, 1, "0 a"}}), "01", {{mem::kK51Member, "0"}}},
        {"all twelve rows",
         [] {
             PlainGrids g;
             // Rows 2 to 13 are the twelve entry rows, and with the member they give the highest
             // count here, 13.
             for (int row = 2; row <= 13; ++row) g.setText(5, 4, row, "1 m");
             return g;
         }(),
         "13",
         {{mem::entrySex(12), "1"}}},
        {"an age alone fills no row",
         typed({{5, 8, 3, "45"}, {5, 8, 1, "60"}}),
         "01",
         {{mem::entryBirth(1), "     "}}},
        {"an era alone, a one-digit year and month",
         typed({{5, 5, 1, "3 S"}, {5, 5, 2, "4 H"}, {5, 6, 2, "5"}, {5, 7, 2, " 7 "}}),
         "02",
         {{mem::kK53Member, "3    "}, {mem::entryBirth(1), "40507"}}},
        {"key cells and amounts",
         typed({{0, 1, 1, "1"},
                {0, 2, 1, "7"},
                {0, 3, 1, "2"},
                {0, 4, 1, "12"},
                {1, 1, 1, "1,234,567"},
                {1, 3, 1, "999,999,999"},
                {2, 2, 1, "999999999999"}}),
         "01",
         {{mem::kK01, "01"},
          {mem::kK02, "007"},
          {mem::kK03, "2"},
          {mem::kK04, "   12"},
          {mem::kK11, "     1234567"},
          {mem::kK12, std::string(12, ' ')},
          {mem::kK13, "999999999"},
          {mem::kK22, "999999999999"}}},
    };
    for (const Case& c : cases) {
        const ReadResult read = readMember(c.grids, {}, blankBody);
        // On a finding the body would be just the base, so the field comparisons below would say
        // nothing about the cells.
        ASSERT_FALSE(read.finding) << c.name;
        EXPECT_EQ(rec::fieldAt(read.body, mem::kPersonCount), c.count) << c.name;
        for (const auto& [field, value] : c.fields)
            EXPECT_EQ(rec::fieldAt(read.body, field), value) << c.name << " @" << field.offset;
    }
}

TEST_F(MemberRecordTextTest, AValueWiderThanItsFieldStopsTheReadNamingIt) {
    struct Case {
        Typed cell;
        const char* item;
    };
    // Width is judged without the commas: "1,234,567,890" is ten digits for the nine bytes of K13.
    // A cell in row 3 belongs to the second entry, which is why the item named is "K53-2".
    const Case cases[] = {{{1, 3, 1, "1,234,567,890"}, "K13"},
                          {{3, 1, 1, "1234567890123"}, "K31"},
                          {{0, 4, 1, "123456"}, "K04"},
                          {{5, 6, 3, "123"}, "K53-2"}};
    const std::string base = storedBody();
    for (const Case& c : cases) {
        PlainGrids grids = typed({c.cell});
        // A good cell next to the bad one gives the read something it could store, so a partly
        // filled body would show up in the comparison with the base.
        grids.setText(5, 3, 2, "1 b");
        const ReadResult read = readMember(grids, {}, base);
        ASSERT_TRUE(read.finding) << c.item;
        EXPECT_EQ(read.finding->msgId, "B0100");
        EXPECT_EQ(read.finding->paramX, c.item);
        ASSERT_TRUE(read.finding->cursor);
        EXPECT_EQ(read.finding->cursor->grid, c.cell.grid);
        EXPECT_EQ(read.finding->cursor->column, c.cell.column);
        // A stopped read hands back the base as it was, without the count or the good cell of row
        // 2 taken over.
        EXPECT_EQ(read.body, base) << c.item;
    }
}

TEST_F(MemberRecordTextTest, TheCountMarkerFollowsAChangedCountThatWasNotEmpty) {
    struct Case {
        std::string before;
        int entries;
        bool marked;
    };
    // The marker is expected when the new count differs from the old one, unless the old one
    // starts with a NUL byte, which stands for empty. Two entries give 03, so "03" isn't marked
    // and "04" is. Two blanks aren't empty, so they differ from 01 and are marked. The explicit
    // length of 2 is needed because a plain literal would end at the NUL.
    const Case cases[] = {{std::string("\0 ", 2), 2, false},
                          {"03", 2, false},
                          {"04", 2, true},
                          {"  ", 0, true},
                          {std::string("0\0", 2), 0, true}};
    for (const Case& c : cases) {
        std::string base(mem::kBodySize, ' ');
        base.replace(mem::kPersonCount.offset, 2, c.before);
        PlainGrids grids;
        // Entry rows start at 2, so two entries fill rows 2 and 3 and no entries leave the grids
        // empty.
        for (int row = 2; row < 2 + c.entries; ++row) grids.setText(5, 4, row, "1 m");
        const ReadResult read = readMember(grids, {}, base);
        EXPECT_EQ(!read.countMarker.empty(), c.marked) << c.before << "/" << c.entries;
    }
}

TEST_F(MemberRecordTextTest, EveryStoredEntryIsShownInItsRowAndStoredWithoutGaps) {
    // Entry n is shown in row n + 1 with its gaps kept, and the gaps close only on reading back.
    // Entries 1, 3 and 5 appear in rows 2, 4 and 6 and are stored as entries 1, 2 and 3.
    std::string body = storedBody();
    body.replace(mem::entryOffset(2), 7, "       ");  // a gap before entry 3
    body.replace(mem::entryOffset(5), 7, "1  4   ");  // and one after it, its era blank
    putAt(body, mem::kK51Member, " ");
    putAt(body, mem::kK52Member, " ");
    putAt(body, mem::kK53Member, "     ");
    putAt(body, mem::kK54, " ");
    const PlainGrids grids = shownOn(displayMember(body, memberAges(body), lists(true), true));
    EXPECT_EQ(grids.text(5, 3, 1), "");  // the blank member row stays empty
    EXPECT_EQ(grids.text(5, 5, 1), "");
    EXPECT_EQ(grids.text(5, 3, 2), "1 b");
    EXPECT_EQ(grids.text(5, 3, 3), "");
    EXPECT_EQ(grids.text(5, 3, 4), "3 d");
    EXPECT_EQ(grids.text(5, 3, 6), "1 b");
    EXPECT_EQ(grids.text(5, 5, 6), sjis(u8"9(範囲外)"));  // era blank, year not
    const ReadResult read = readMember(grids, {}, body);
    ASSERT_FALSE(read.finding);
    EXPECT_EQ(rec::fieldAt(read.body, mem::entryRelationship(2)), "3");
    // No kept codes are passed, so the era byte is the 9 of the out-of-range item. The one-digit
    // year 4 is padded to 04 and the blank month stays blank.
    EXPECT_EQ(rec::fieldAt(read.body, mem::entryBirth(3)), "904  ");
    EXPECT_EQ(rec::fieldAt(read.body, mem::kPersonCount), "04");
}

TEST_F(MemberRecordTextTest, AnUnmatchedCodeIsKeptOutsideNewModeAndLeftEmptyInIt) {
    std::string body = storedBody();
    putAt(body, mem::kK52Member, "7");
    putAt(body, mem::kK54, "8");
    body.replace(mem::entryOffset(1), 1, "0");  // the member's own code on an entry

    // The last argument is false for new mode. A code without a matching item then leaves its cell
    // empty and isn't remembered.
    const MemberDisplay newMode = displayMember(body, {}, lists(false), false);
    PlainGrids grids = shownOn(newMode);
    EXPECT_TRUE(newMode.keptCodes.empty());
    EXPECT_EQ(grids.text(5, 4, 1), "");
    EXPECT_EQ(grids.text(5, 3, 2), "");

    const MemberDisplay modify = displayMember(body, {}, lists(true), true);
    grids = shownOn(modify);
    // The three are the member's sex 7, the 8 in K54 and the relationship 0 of the first entry,
    // none of which has an item in its list.
    EXPECT_EQ(modify.keptCodes.size(), 3u);
    EXPECT_EQ(grids.text(5, 4, 1), sjis(u8"9(範囲外)"));
    EXPECT_EQ(grids.text(5, 9, 1), sjis(u8"0(範囲外)"));
    ReadResult read = readMember(grids, modify.keptCodes, body);
    // The cells show 9 or 0 for these codes, so reading the texts alone would overwrite the stored
    // values. The kept codes bring back 7, 8 and 0.
    EXPECT_EQ(read.body, body);
    grids.setText(5, 4, 1, "2 f");  // another pick replaces the kept code
    read = readMember(grids, modify.keptCodes, body);
    EXPECT_EQ(rec::fieldAt(read.body, mem::kK52Member), "2");
    // Replacing one kept code doesn't affect the others: K54 still shows its out-of-range item and
    // so keeps its 8.
    EXPECT_EQ(rec::fieldAt(read.body, mem::kK54), "8");
}

TEST_F(MemberRecordTextTest, AgesCountEveryEraToTheThirtiethOrTheMonthsEnd) {
    std::string body(mem::kBodySize, ' ');
    // Year 02 of era 4 is 1990. With the used year set to 20230201 the count runs to 28 February
    // 2023, when someone born in March 1990 is still 32.
    putAt(body, mem::kK53Member, "40203");
    putAt(body, mem::entryBirth(1), "40203");
    putAt(body, mem::entryBirth(2), "50203");  // an era after the fourth counts too
    putAt(body, mem::entryBirth(3), "90102");  // an era the calendar lacks
    putAt(body, mem::entryBirth(4), "4ab01");
    const MemberAges ages = memberAges(body);
    EXPECT_EQ(ages.member, "32");
    EXPECT_EQ(ages.entries[0], "32");
    // Year 02 of era 5 is 2020, so a March birth has completed two years by then.
    EXPECT_EQ(ages.entries[1], "2");
    EXPECT_EQ(ages.entries[2], "?");
    // A year that isn't a number gives "?" just as an unknown era does, while the wholly blank
    // fifth entry gives an empty text.
    EXPECT_EQ(ages.entries[3], "?");
    EXPECT_EQ(ages.entries[4], "");
    // Born on the first of March: one year older on 30 March than on 28 February.
    putAt(body, mem::entryBirth(1), "40303");
    EXPECT_EQ(memberAges(body).entries[0], "31");
    // Only the month moves on, from February to March, and that is enough to complete the year for
    // a birth in March 1991: 31 becomes 32.
    state().Settings.set("VAL_USED_YEAR", "20230301");
    EXPECT_EQ(memberAges(body).entries[0], "32");
}

TEST_F(MemberRecordTextTest, ANewFormIsNumberedFromItsStoreAndTheMarkerReachesTheChecks) {
    ProgramState& s = state();
    s.CurrentSagyoKbn = 1;
    // A count starting with NUL is taken as empty, so the first store sets 01 without raising the
    // marker.
    s.CurKumi.replace(mem::kPersonCount.offset, 2, std::string("\0 ", 2));
    PlainGrids grids = typed({{0, 4, 1, "12"}, {5, 3, 1, "0 a"}});
    EntryAges ages;
    ASSERT_FALSE(storeGrids(grids, {}, ages));  // no store yet
    EXPECT_EQ(rec::fieldAt(s.CurHeader, rec::header::kNumberingNo), "0000000001");
    EXPECT_EQ(rec::fieldAt(s.CurHeader, rec::header::kFormKind), "3");
    EXPECT_EQ(rec::fieldAt(s.CurKumi, mem::kPersonCount), "01");
    EXPECT_TRUE(takeKumiSetaiCntErr().empty());

    // A new form gets the number after the last line of the store, so 25 lines lead to 0000000026.
    testsupport::writeFile(store(), testsupport::crlf(std::vector<std::string>(25, "x")));
    s.KnrTable = {};  // whatever the management table holds
    // The added row raises the count from the 01 stored by the first call to 02. That old count
    // wasn't empty, so this time the marker is expected.
    grids.setText(5, 4, 2, "1 m");
    ASSERT_FALSE(storeGrids(grids, {}, ages));
    EXPECT_EQ(rec::fieldAt(s.CurHeader, rec::header::kNumberingNo), "0000000026");
    EXPECT_EQ(rec::fieldAt(s.CurKumi, mem::kPersonCount), "02");
    EXPECT_FALSE(takeKumiSetaiCntErr().empty());

    std::filesystem::remove(store());
    // A directory under the store's name makes the path exist without being a readable file, which
    // provokes the failure.
    std::filesystem::create_directories(store());
    const MemberRecord before = currentMember();
    const std::optional<Finding> finding = storeGrids(grids, {}, ages);
    ASSERT_TRUE(finding);
    EXPECT_EQ(finding->msgId, "B0010");
    // When numbering fails, the current record must stay whole, with no new header or body left
    // half stored.
    EXPECT_EQ(currentMember(), before);
}

TEST_F(MemberRecordTextTest, TheChangeTestLeavesOutHeaderCountAndMemberAge) {
    MemberRecord base{std::string(50, ' '), storedBody()};
    // Only the first two entry ages are given; the rest are empty. The member's own age isn't
    // passed to the comparison at all, so it can't count as a change.
    EntryAges ages{"32", "1"};
    struct Case {
        const char* name;
        std::function<void(MemberRecord&, EntryAges&)> change;
        bool unchanged;
    };
    // Each case alters one thing in a fresh copy. The count is left out though it lies within the
    // body, whereas a byte of an amount, of K54 or of the twelfth entry counts, and so does the
    // age of the second entry.
    const Case cases[] = {
        {"nothing", [](MemberRecord&, EntryAges&) {}, true},
        {"header", [](MemberRecord& r, EntryAges&) { r.header[24] = '1'; }, true},
        {"count", [](MemberRecord& r, EntryAges&) { r.body[mem::kPersonCount.offset] = '9'; },
         true},
        {"amount", [](MemberRecord& r, EntryAges&) { r.body[mem::kK43.offset] = '5'; }, false},
        {"member", [](MemberRecord& r, EntryAges&) { r.body[mem::kK54.offset] = '2'; }, false},
        {"entry", [](MemberRecord& r, EntryAges&) { r.body[mem::entryOffset(12)] = '2'; }, false},
        {"age", [](MemberRecord&, EntryAges& a) { a[1] = "2"; }, false},
    };
    for (const Case& c : cases) {
        MemberRecord now = base;
        EntryAges nowAges = ages;
        c.change(now, nowAges);
        EXPECT_EQ(unchangedFrom(now, nowAges, base, ages), c.unchanged) << c.name;
    }
}

TEST_F(MemberRecordTextTest, TheLineIsAlways287Bytes) {
    ProgramState& s = state();
    // The header is too short on purpose. It has to be filled with blanks up to 50 bytes, or the
    // body would not begin at byte 50, where the last check looks for it.
    s.CurHeader = "short";
    s.CurKumi = std::string(200, '1');
    const std::string line = memberLine(currentMember());
    EXPECT_EQ(line.size(), 287u);
    EXPECT_EQ(line.substr(0, 6), "short ");
    EXPECT_EQ(line.substr(50, 145), std::string(145, '1'));
}

}  // namespace
}  // namespace ostrand::member::test
