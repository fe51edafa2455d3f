// The re-check's statuses where the program's checks cannot be trusted
// alone: a count or amount holding letters, and a check that cannot run.
#include "AcceptInstall.h"
#include "SurveyRecords.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/NumericItems.h"
#include "ostrand/ProgramState.h"
#include "ostrand/StoreRecheck.h"
#include "testsupport/Files.h"

namespace ostrand::test {
namespace {

namespace fs = std::filesystem;
using testsupport::crlf;
using testsupport::readFile;
using testsupport::writeFile;

class StoreRecheckTest : public AcceptInstall {
  protected:
    // Receives a clean sample, then stores `edit` of its first line with
    // the reception's status `stored`.
    template <typename Edit>
    std::vector<std::string> storeEdited(const fs::path& input, char stored, Edit edit) {
        EXPECT_EQ(runDataAccept(realProgram(), input.string()).end, AcceptEnd::Done);
        std::vector<std::string> lines = storeLines();
        edit(lines[0]);
        lines[0][rec::header::kCheckStatus.offset] = stored;
        writeFile(storeFile(), crlf(lines));
        return lines;
    }
    std::string statusOf(std::size_t i) const {
        return std::string(rec::fieldAt(storeLines().at(i), rec::header::kCheckStatus));
    }
};

TEST_F(StoreRecheckTest, LettersInACountOrAmountNeverClearTheStoredStatus) {
    // Items whose letters the program's own rules pass over (the member
    // form's library flags them itself); the status each record gets when
    // the reception stored "2" and when it stored "0".
    const struct {
        int kind;
        const char* group;
        const char* file;
        rec::Field item;
        const char* afterWarning;
        const char* afterClean;
    } cases[] = {
        {1, "municipality", "hs_clean.txt", rec::inLine(rec::insurer::kCount(20)), "2", "1"},
        {2, "municipality", "se_clean.txt", rec::inLine(rec::household::kPremiumRows[2].item(10)),
         "2", "1"},
        {3, "association", "ki_clean.txt", rec::inLine(rec::member::kK43), "1", "1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        if (c.kind == 3) becomeAssociation();
        startWith(c.kind);
        const auto withLetters = [&](std::string& line) {
            rec::putField(line.data(), line.size(), c.item, "12AB");
        };
        const std::vector<std::string> lines =
            storeEdited(sample(c.group, c.file), '2', withLetters);
        EXPECT_TRUE(holdsNonNumber(c.kind, lines[0]));
        for (std::size_t i = 1; i < lines.size(); ++i)
            EXPECT_FALSE(holdsNonNumber(c.kind, lines[i]));
        ASSERT_TRUE(recheckStore(state().CurrentChosahyoKbn, "store").written());
        EXPECT_EQ(statusOf(0), c.afterWarning);

        storeEdited(sample(c.group, c.file), '0', withLetters);
        ASSERT_TRUE(recheckStore(state().CurrentChosahyoKbn, "store").written());
        EXPECT_EQ(statusOf(0), c.afterClean);
    }
}

TEST_F(StoreRecheckTest, MemberRecordsWhoseCheckFailsKeepTheirStatusWithOneMessage) {
    becomeAssociation();
    startWith(3);
    storeEdited(sample("association", "ki_findings.txt"), '2', [](std::string&) {});
    std::vector<std::string> before = storeLines();
    // A rule key the member-form library looks for is missing.
    const fs::path table = folder("TXT_DB") / state().Settings["ERR_MSG_ASSOC"];
    std::string rows = readFile(table);
    ASSERT_TRUE(rows.starts_with("01,"));
    rows.replace(0, 2, "9Z");
    writeFile(table, rows);

    const RecheckResult r = recheckStore("3", "store");
    ASSERT_TRUE(r.written());
    EXPECT_EQ(r.keptStatus, static_cast<int32_t>(before.size()));
    for (std::size_t i = 0; i < before.size(); ++i) {
        const std::string kept(rec::fieldAt(before[i], rec::header::kCheckStatus));
        EXPECT_EQ(statusOf(i), kept == "0" ? "1" : kept) << i;
    }
    ASSERT_EQ(msgbox::journal().size(), 1u);
    EXPECT_NE(msgbox::journal()[0].text.find("RTN = 5"), std::string::npos);
}

TEST_F(StoreRecheckTest, ARecordThatCannotBeReadIsKeptAsItWasAndReportedOnce) {
    startWith(2);
    storeEdited(sample("municipality", "se_findings.txt"), '0', [](std::string&) {});
    std::vector<std::string> lines = storeLines();
    ASSERT_EQ(lines.size(), 3u);
    // A NUL inside a line of the right length: the store reads, but the
    // record cannot be stored back.
    std::string unreadable = lines[1];
    unreadable.back() = '\0';
    // The others as the program's checks see them without that household,
    // stored as unchecked.
    lines.erase(lines.begin() + 1);
    for (std::string& line : lines) line[rec::header::kCheckStatus.offset] = '0';
    writeFile(storeFile(), crlf(lines));
    const std::vector<std::string> expected = toolStatuses();
    ASSERT_EQ(expected.size(), 2u);
    ASSERT_NE(expected, (std::vector<std::string>{"0", "0"}));
    lines.insert(lines.begin() + 1, unreadable);
    writeFile(storeFile(), crlf(lines));

    const RecheckResult r = recheckStore("2", storeFile().string());
    ASSERT_TRUE(r.written());
    EXPECT_EQ(r.unreadable, 1);
    EXPECT_EQ(r.forms, 2);
    const std::vector<std::string> after = storeLines();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[1], unreadable);
    EXPECT_EQ(statusOf(0), expected[0]);
    EXPECT_EQ(statusOf(2), expected[1]);
    ASSERT_EQ(msgbox::journal().size(), 1u);
    EXPECT_NE(msgbox::journal()[0].text.find("SKIP = 1"), std::string::npos);
}

}  // namespace
}  // namespace ostrand::test
