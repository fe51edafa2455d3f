/*
 * Starts the program on a copy of the demo installation and carries member forms as raw lines
 * between files, memory and the screen. startOnDemo comes first, because it resets the program
 * state the other steps use, such as the data file name behind storePath. A test then puts a line
 * into memory and opens the screen on it.
 */
#include "MemberScreenFixture.h"

#include <filesystem>
#include <fstream>

#include "SurveyRecords.h"
#include "ostrand/MemberRecordText.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/Startup.h"
#include "ostrand/TableLoaders.h"
#include "platform/Cp932.h"

namespace ostrand::member::test {
namespace {

// Read in binary so the Shift-JIS bytes arrive unchanged; one CR at the end of a line is cut and
// empty lines are dropped. A file that cannot be opened gives an empty list.
std::vector<std::string> linesOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

}  // namespace

void MemberScreenTest::startOnDemo(bool prefecture) {
    copyDemo(prefecture);
    resetState();
    ASSERT_EQ(tz_Startup((demoRoot() / "BIN").string()), StartupOutcome::Ready);
    // The menu loads the member check messages when the form is chosen.
    ASSERT_TRUE(tz_GetChkErrTxt(tablekind::ErrMsgMember));
    msgbox::clearJournal();
    ProgramState& s = state();
    s.CurrentChosahyoKbn = "3";
    s.CurrentDataFile = s.Settings["CYOSA_DATA_KI"];
    s.ChosahyoCaption = sjis(u8"組合員票");
    s.ShownEraName = sjis(u8"令和");
    s.CurrentNohinDate = s.Settings["VAL_NOHIN_DATE_ASSOC"];
    if (prefecture) {
        s.PickedHokensyaNo = "101";
        s.PickedHokensyaName = sjis(u8"千代田区");
    }
}

std::vector<std::string> MemberScreenTest::sampleMembers(const char* file) const {
    return linesOf(demoRoot() / "samples" / "association" / file);
}

std::string MemberScreenTest::storePath() const {
    return (demoRoot() / "DATA" / state().CurrentDataFile).string();
}

std::vector<std::string> MemberScreenTest::storedLines() const { return linesOf(storePath()); }

void MemberScreenTest::readIntoMemory(const std::string& line) {
    // Cuts the line at the header's size, with the rest as the body. A line shorter than the
    // header makes the second substr throw std::out_of_range.
    member::setCurrentMember({line.substr(0, rec::header::kSize), line.substr(rec::header::kSize)});
}

// The count is built with an explicit length of 2, because it begins with a NUL at which a plain
// literal would end. The rest of the record stays as it was.
frmKumiHyo& MemberScreenTest::open(WorkMode mode) {
    // A new form starts with the household count as the opener leaves it.
    if (mode == WorkMode::New)
        state().CurKumi.replace(rec::member::kPersonCount.offset, 2, std::string("\0 ", 2));
    return openScreen(mode);
}

}  // namespace ostrand::member::test
