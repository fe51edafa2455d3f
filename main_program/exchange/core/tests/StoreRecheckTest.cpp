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
    const struct {
        int kind;
        const char* group;
        const char* file;
        rec::Field item;
    } cases[] = {
        {1, "municipality", "hs_clean.txt", rec::inLine(rec::insurer::kH07)},
        {2, "municipality", "se_clean.txt",
         rec::inLine(rec::household::personField(12, rec::household::kD17))},
        {3, "association", "ki_clean.txt", rec::inLine(rec::member::kK43)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        if (c.kind == 3) becomeAssociation();
        startWith(c.kind);
        const std::vector<std::string> lines = storeEdited(
            sample(c.group, c.file), '2',
            [&](std::string& line) { rec::putField(line.data(), line.size(), c.item, "12AB"); });
        EXPECT_TRUE(holdsNonNumber(c.kind, lines[0]));
        for (std::size_t i = 1; i < lines.size(); ++i)
            EXPECT_FALSE(holdsNonNumber(c.kind, lines[i]));
        const RecheckResult r = recheckStore(state().CurrentChosahyoKbn, "store");
        ASSERT_TRUE(r.written());
        EXPECT_EQ(moreSevereStatus(statusOf(0), "2"), statusOf(0));

        // Stored clean by the reception, it still is never "0".
        storeEdited(sample(c.group, c.file), '0', [&](std::string& line) {
            rec::putField(line.data(), line.size(), c.item, "X");
        });
        ASSERT_TRUE(recheckStore(state().CurrentChosahyoKbn, "store").written());
        EXPECT_NE(statusOf(0), "0");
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

}  // namespace
}  // namespace ostrand::test
