// A form saved beside the reception screen's run on its store: the number
// counted for it before the run is taken by a received form, and the save
// still goes through, under the number after the received forms.
#include "AcceptInstall.h"
#include "SurveyRecords.h"
#include "entry/FormRecord.h"
#include "entry/StoringStep.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/TextUtil.h"

namespace ostrand::test {
namespace {

using SaveBesideReception = HouseholdAcceptAtFixedTime;

std::string numberOf(std::string_view line) {
    return std::string(rec::fieldAt(line, rec::header::kNumberingNo));
}

TEST_F(SaveBesideReception, ASaveCountedBeforeAReceptionTakesTheNextFreeNumber) {
    for (const char* name : {"se_clean.txt", "se_findings.txt"}) {
        SCOPED_TRACE(name);
        const std::filesystem::path input = sample("municipality", name);
        std::filesystem::remove(storeFile());  // the reception's forms begin at 1
        const entry::Numbering counted = entry::nextNumberingNo(entry::currentStorePath());
        ASSERT_FALSE(counted.finding);
        ASSERT_EQ(runDataAccept(realProgram(), input.string()).end, AcceptEnd::Done);
        const std::vector<std::string> received = storeLines();
        ASSERT_GE(static_cast<int64_t>(received.size()), counted.number) << "the number is taken";

        // A household of the installation, numbered as counted.
        std::string form = received.back();
        rec::putField(form.data(), form.size(), rec::header::kNumberingNo,
                      tz_SetZero(std::to_string(counted.number), 10));
        msgbox::clearJournal();
        EXPECT_TRUE(entry::storeForm("2", entry::StoreWork::Register, form, {}));
        EXPECT_TRUE(msgbox::journal().empty()) << msgbox::journal().front().text;
        const std::vector<std::string> stored = storeLines();
        ASSERT_EQ(stored.size(), received.size() + 1);
        const std::string expected = tz_SetZero(std::to_string(stored.size()), 10);
        EXPECT_EQ(numberOf(stored.back()), expected);
        EXPECT_EQ(numberOf(state().CurHeader), expected);
    }
}

}  // namespace
}  // namespace ostrand::test
