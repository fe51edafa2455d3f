// The household stages 1 to 3 on whole records: clean records give no
// finding, a failing stage marks row 0 and the next stages still run.
#include <fstream>
#include <string>
#include <vector>

#include "HouseholdFixture.h"
#include "ostrand/CheckResults.h"
#include "ostrand/HouseholdChecks.h"
#include "ostrand/ProgramState.h"

namespace checkstest {
namespace {

using namespace ostrand;
namespace hh = rec::household;

class HouseholdStages : public HouseholdFixture {
  protected:
    // Stages 1 to 3, each whatever the others returned.
    static bool firstThreeStages() {
        const bool first = tz_DataChk_SE1();
        const bool second = tz_DataChk_SE2();
        return tz_DataChk_SE3() && first && second;
    }
};

TEST_F(HouseholdStages, CleanHouseholdGivesNoFinding) {
    EXPECT_TRUE(firstThreeStages());
    EXPECT_EQ(findings(), Findings{});
}

// A stage that fails marks row 0; the stages after it still run (stage 6
// reports the decimal point of person 12's pension).
TEST_F(HouseholdStages, FailedStageMarksRowZeroAndTheLaterStagesRun) {
    setPerson(12, hh::kD17, "0.5");
    EXPECT_FALSE(tz_DataChk_SE());
    EXPECT_EQ(level(state().ChkErrMsgTableSE, 0), "0");
    EXPECT_EQ(level(state().ChkErrMsgTableSE, 570), "1");

    const struct {
        const char* what;
        rec::Field field;
        const char* value;
        std::set<int> rows;  // of stages 1 to 3
    } cases[] = {
        {"insurer number of letters", hh::kA02, "ab1", {0, 1, 135, 473}},
        {"a count past the 13 persons", hh::kD00, "14", {0, 1, 135}},
    };
    for (const auto& c : cases) {
        setPart(hh::kA01, "99");
        setPerson(12, hh::kD02, "9");
        setPerson(12, hh::kD06, "9");
        setPerson(12, hh::kD07, "  ");
        setPart(c.field, c.value);
        EXPECT_FALSE(tz_DataChk_SE()) << c.what;
        std::set<int> rows;
        for (int row : rowsOf(findings()))
            if (row < 512) rows.insert(row);
        EXPECT_EQ(rows, c.rows) << c.what;
        EXPECT_EQ(level(state().ChkErrMsgTableSE, 570), "1") << c.what;
        state().CurSetai = cleanPart_;
    }
}

// The demo installation's clean household records.
TEST_F(HouseholdStages, DemoSamplesAreClean) {
    std::ifstream in(std::string(TZ_SOURCE_DIR_PATH) +
                     "/demo/root/samples/municipality/se_clean.txt");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u);
    for (const std::string& line : lines) {
        ASSERT_EQ(line.size(), rec::header::kSize + hh::kBodySize);
        const std::string body = line.substr(rec::header::kSize);
        state().CurHeader = line.substr(0, rec::header::kSize);
        state().CurSetai = body.substr(0, hh::kPartSize);
        for (int p = 0; p < hh::kPersons; ++p)
            state().CurSetaiin[static_cast<std::size_t>(p)] =
                body.substr(hh::personOffset(p), hh::kPersonSize);
        EXPECT_TRUE(firstThreeStages()) << line.substr(0, 14);
        EXPECT_EQ(findings(), Findings{}) << line.substr(0, 14);
    }
}

}  // namespace
}  // namespace checkstest
