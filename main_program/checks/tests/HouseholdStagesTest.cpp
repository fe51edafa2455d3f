// The household stages 1 to 3 on whole records: clean records give no
// finding, a failing stage marks row 0 and the next stages still run.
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

}  // namespace
}  // namespace checkstest
