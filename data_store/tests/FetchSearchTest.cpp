// Fetching one record by its numbering number and searching a file.
#include "StoreFixture.h"

namespace storetest {
namespace {

// Runs TZLH_CyosaDataGet and TZLH_CyosaDataSearch on files laid out through the fixture, and
// checks the return codes together with the raw bytes handed back. The fetch tests pass a buffer
// they own and compare it with the written line. The search tests build a request with
// condition(), send it through search(), which also sizes the result array, and then read the
// found count and the hits. Files and the installation setting must be in place before the call,
// since together they decide what is read.
class FetchTest : public StoreTest {};

TEST_F(FetchTest, CopiesTheLineAndItsLineFeedAndNothingMore) {
    const std::string a = surveyLine(2, {.numbering = numbered(1)});
    const std::string b = surveyLine(2, {.numbering = numbered(2), .deleted = '1'});
    writeStore(2, {a, b});
    // Eight bytes beyond the longest line and its line feed hold '#', so a write past the agreed
    // size shows up in the comparison below.
    std::vector<char> buffer(rec::kLongestLine + 1 + 8, '#');
    // The path argument is ignored on an insurer installation.
    ASSERT_EQ(TZLH_CyosaDataGet(2, "nonsense", numbered(2).c_str(), buffer.data()), 0);
    EXPECT_EQ(std::string(buffer.data(), b.size() + 1),
              b + "\n");  // deleted records are fetched too
    // Neither a NUL nor a carriage return follows the line feed. The result is not a C string, so
    // a caller has to go by the length of the line.
    EXPECT_EQ(std::string(buffer.data() + b.size() + 1, 8), "########");
}

TEST_F(FetchTest, OlderHouseholdLineComesBackAtItsOwnLength) {
    const std::string older = surveyLine(2, {.numbering = numbered(3), .older = true});
    writeStore(2, {older});
    std::vector<char> buffer(rec::kLongestLine + 1, '#');
    ASSERT_EQ(TZLH_CyosaDataGet(2, "", numbered(3).c_str(), buffer.data()), 0);
    // The older line is 1654 bytes, 1655 with its line feed, so index 1655 is the first byte that
    // must stay untouched. The line is not padded to the current length.
    EXPECT_EQ(std::string(buffer.data(), 1655), older + "\n");
    EXPECT_EQ(buffer[1655], '#');
}

TEST_F(FetchTest, Failures) {
    writeStore(3, {surveyLine(3, {.numbering = numbered(1)})});
    std::vector<char> buffer(rec::kLongestLine + 1);
    // A number of the wrong length gives the same -1 as one that is not in the store; -5 is kept
    // for null pointers and an unknown form kind.
    EXPECT_EQ(TZLH_CyosaDataGet(3, "", "000000001", buffer.data()), -1);  // nine characters
    EXPECT_EQ(TZLH_CyosaDataGet(3, "", numbered(2).c_str(), buffer.data()), -1);
    EXPECT_EQ(TZLH_CyosaDataGet(1, "", numbered(1).c_str(), buffer.data()), -1);  // no store
    EXPECT_EQ(TZLH_CyosaDataGet(0, "", numbered(1).c_str(), buffer.data()), -5);
    EXPECT_EQ(TZLH_CyosaDataGet(3, "", nullptr, buffer.data()), -5);
    EXPECT_EQ(TZLH_CyosaDataGet(3, "", numbered(1).c_str(), nullptr), -5);
}

// A line of a foreign length is bad content, never read as a record that
// would overrun the caller's buffer.
TEST_F(FetchTest, LineOfAForeignLengthIsBadContent) {
    // The line still begins with the record asked for, so the -3 comes from its length; a number
    // that is merely absent would give -1.
    writeFile(storePath(3),
              crlf({surveyLine(3, {.numbering = numbered(1)}) + std::string(500, ' ')}));
    std::vector<char> buffer(rec::kLongestLine + 1);
    EXPECT_EQ(TZLH_CyosaDataGet(3, "", numbered(1).c_str(), buffer.data()), -3);
    writeFile(storePath(3), crlf({surveyLine(3, {.numbering = numbered(1)}).substr(0, 100)}));
    EXPECT_EQ(TZLH_CyosaDataGet(3, "", numbered(1).c_str(), buffer.data()), -3);
}

TEST_F(FetchTest, PrefectureInstallationReadsTheGivenPath) {
    prefectureInstallation();
    writeFile(folder("IN_DATA") / "TZ_R05_13101_KI.txt",
              crlf({surveyLine(3, {.numbering = "1310100001"})}));
    std::vector<char> buffer(rec::kLongestLine + 1);
    EXPECT_EQ(TZLH_CyosaDataGet(3, relative("IN_DATA", "TZ_R05_13101_KI.txt").c_str(), "1310100001",
                                buffer.data()),
              0);
    // Here the path matters, so null and a 128-character path are argument errors, not missing
    // files. On an insurer installation even "nonsense" is accepted.
    EXPECT_EQ(TZLH_CyosaDataGet(3, nullptr, "1310100001", buffer.data()), -5);
    EXPECT_EQ(TZLH_CyosaDataGet(3, std::string(128, 'a').c_str(), "1310100001", buffer.data()), -5);
}

class SearchTest : public StoreTest {
  protected:
    // Builds a request that tests adjust as needed. The blank filter lets all statuses through,
    // and found starts at -1 so that a count of 0 is known to have been set by the call.
    rec::CyosaSearchCond condition(int kind, char filter = ' ', int32_t maximum = 10) {
        rec::CyosaSearchCond c{};
        c.formKind = kind;
        std::memcpy(c.insurerNo, "101", 4);
        c.statusFilter = filter;
        c.maximum = maximum;
        c.found = -1;
        return c;
    }
    int32_t search(rec::CyosaSearchCond& c, std::vector<rec::CyosaSearchRec>& hits,
                   const std::string& path = "") {
        // At least one element is allocated even for a maximum of 0, so that data() is a usable
        // pointer and the -5 expected for that case is due to the maximum alone.
        hits.assign(static_cast<std::size_t>(std::max(c.maximum, 1)), rec::CyosaSearchRec{});
        const std::string p =
            path.empty() ? relative("DATA", storePath(c.formKind).filename().string()) : path;
        return TZLH_CyosaDataSearch(p.c_str(), &c, hits.data());
    }
};

TEST_F(SearchTest, HitCarriesTheRecordsFieldsNulPadded) {
    writeStore(2, {surveyLine(2, {.numbering = numbered(4), .status = '2', .time = "235958"})});
    auto c = condition(2);
    std::vector<rec::CyosaSearchRec> hits;
    ASSERT_EQ(search(c, hits), 0);
    ASSERT_EQ(c.found, 1);
    // Image of one whole hit. Gaps stay NUL, so the numbering number at bytes 4 to 13 is ended by
    // byte 14, and the time 235958 must come out as 23:59:58 at the end of the 19-byte stamp.
    std::string expected(64, '\0');
    expected.replace(4, 10, numbered(4));
    expected.replace(16, 2, "13");
    expected.replace(20, 3, "101");
    expected.replace(26, 6, "123456");
    expected.replace(34, 1, "2");
    expected.replace(36, 19, "2023/09/01 23:59:58");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&hits[0]), 64), expected);
}

TEST_F(SearchTest, InsurerFormHitHasItsCategoryAndABlankDateGivesNoStamp) {
    writeStore(1, {surveyLine(1, {.date = "        "})});
    auto c = condition(1);
    std::vector<rec::CyosaSearchRec> hits;
    ASSERT_EQ(search(c, hits), 0);
    EXPECT_EQ(std::string(hits[0].insurerCategory, 2), "01");
    EXPECT_EQ(hits[0].mismatch, 0);
    // The line still has its default time, but a blank date alone leaves all 24 bytes of the stamp
    // NUL.
    EXPECT_EQ(std::string(hits[0].updated, 24), std::string(24, '\0'));
    EXPECT_EQ(std::string(hits[0].extractionNo, 8), std::string(8, '\0'));
}

TEST_F(SearchTest, DeletedAndFilteredLinesAreSkippedBeforeTheYearAndMaximumTests) {
    writeStore(2, {surveyLine(2, {.numbering = numbered(1), .status = '1'}),
                   surveyLine(2, {.numbering = numbered(2), .deleted = '1', .year = "2019"}),
                   surveyLine(2, {.numbering = numbered(3), .status = '0', .year = "2019"}),
                   surveyLine(2, {.numbering = numbered(4), .status = '1'})});
    // With filter '1' the second line drops out as deleted and the third by its status, so their
    // year 2019 is never tested. Lines one and four remain, which gives 2.
    auto c = condition(2, '1');
    std::vector<rec::CyosaSearchRec> hits;
    ASSERT_EQ(search(c, hits), 0);
    ASSERT_EQ(c.found, 2);
    EXPECT_EQ(std::string(hits[1].numberingNo), numbered(4));

    auto one = condition(2, '1', 1);
    // The fourth line is a second match for a maximum of 1: the call fails, yet found keeps the
    // one hit already stored.
    EXPECT_EQ(search(one, hits), -4);
    EXPECT_EQ(one.found, 1);
    auto all = condition(2);
    // Without a filter the third line is no longer skipped, and its year 2019 stops the search
    // after one hit.
    EXPECT_EQ(search(all, hits), -7);
    EXPECT_EQ(all.found, 1);
}

TEST_F(SearchTest, MismatchFlagFollowsPrefectureInsurerCategoryAndGroup) {
    writeStore(2, {surveyLine(2, {.numbering = numbered(1)}),
                   surveyLine(2, {.numbering = numbered(2), .group = '4'}),
                   surveyLine(2, {.numbering = numbered(3), .prefecture = "14"}),
                   surveyLine(2, {.numbering = numbered(4), .insurer = "102"})});
    auto c = condition(2);
    std::vector<rec::CyosaSearchRec> hits;
    ASSERT_EQ(search(c, hits), 0);
    // Lines that differ in group, prefecture or insurer are still returned as hits; the difference
    // only sets their flag.
    ASSERT_EQ(c.found, 4);
    EXPECT_EQ(hits[0].mismatch, 0);
    EXPECT_EQ(hits[1].mismatch, 1);
    EXPECT_EQ(hits[2].mismatch, 1);
    EXPECT_EQ(hits[3].mismatch, 1);

    // The insurer form line carries category 01, so configuring 02 is enough to raise the flag.
    configure({{"VAL", "VAL_HOKENSYA_KBN", "02"}});
    writeStore(1, {surveyLine(1)});
    auto c1 = condition(1);
    ASSERT_EQ(search(c1, hits), 0);
    EXPECT_EQ(hits[0].mismatch, 1);
}

TEST_F(SearchTest, OlderHouseholdFileIsSearched) {
    writeStore(2, {surveyLine(2, {.numbering = numbered(1), .older = true})});
    auto c = condition(2);
    std::vector<rec::CyosaSearchRec> hits;
    ASSERT_EQ(search(c, hits), 0);
    EXPECT_EQ(c.found, 1);
    EXPECT_EQ(std::string(hits[0].extractionNo), "123456");
}

TEST_F(SearchTest, Failures) {
    std::vector<rec::CyosaSearchRec> hits;
    auto missing = condition(3);
    EXPECT_EQ(search(missing, hits), -1);

    // One stray byte after the last line end means the file size no longer fits whole lines, which
    // is bad content.
    writeFile(storePath(3), crlf({surveyLine(3)}) + "x");
    auto badSize = condition(3);
    EXPECT_EQ(search(badSize, hits), -3);
    // Right total size, wrong line lengths: 289 = 200 + 87 + two line ends.
    writeFile(storePath(3), crlf({std::string(200, ' '), std::string(85, ' ')}));
    auto badLines = condition(3);
    EXPECT_EQ(search(badLines, hits), -3);

    // A store without lines is a valid result with no hits, unlike the missing store above, which
    // gives -1.
    writeStore(3, {});
    auto empty = condition(3);
    EXPECT_EQ(search(empty, hits), 0);
    EXPECT_EQ(empty.found, 0);

    const std::string store = relative("DATA", "CyosaData_KI.txt");
    auto kind = condition(4);
    // The path is passed explicitly so that search() does not have to derive a store name from
    // form kind 4.
    EXPECT_EQ(search(kind, hits, store), -5);
    auto zero = condition(3, ' ', 0);
    EXPECT_EQ(search(zero, hits, store), -5);
    auto c = condition(3);
    // Null arguments are reported as -5 even where the path "x" names no store.
    EXPECT_EQ(TZLH_CyosaDataSearch(nullptr, &c, hits.data()), -5);
    EXPECT_EQ(TZLH_CyosaDataSearch("x", nullptr, hits.data()), -5);
    EXPECT_EQ(TZLH_CyosaDataSearch("x", &c, nullptr), -5);
}

TEST_F(SearchTest, PrefectureInstallationReadsTheInsurersSubmissionFile) {
    prefectureInstallation();
    writeInsurerInfo({"13101,A,2,2,2,3", "13102,B,2,2,2,4"});
    // The name differs in case from the usual TZ_R05_13101_SE.txt and must still be found. The
    // path argument plays no part; the insurer number and form kind of the condition select the
    // file.
    writeFile(folder("IN_DATA") / "tz_r05_13101_se.TXT",
              crlf({surveyLine(2, {.numbering = "1310100001"}),
                    surveyLine(2, {.numbering = "1310200002"}),  // renumbered for another insurer
                    surveyLine(2, {.numbering = "1310100003", .group = '4'})}));
    auto c = condition(2);
    std::vector<rec::CyosaSearchRec> hits;
    ASSERT_EQ(search(c, hits, "ignored"), 0);
    ASSERT_EQ(c.found, 3);
    // The first hit agrees with 13101 and its registered group 3. The second has a number starting
    // with 13102, and the third has group 4, so both are flagged.
    EXPECT_EQ(hits[0].mismatch, 0);
    EXPECT_EQ(hits[1].mismatch, 1);
    EXPECT_EQ(hits[2].mismatch, 1);

    // No file was received for insurer 103, so the same request now fails as a missing file.
    std::memcpy(c.insurerNo, "103", 4);
    EXPECT_EQ(search(c, hits, "ignored"), -1);
}

}  // namespace
}  // namespace storetest
