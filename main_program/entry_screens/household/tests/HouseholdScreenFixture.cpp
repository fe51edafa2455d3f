/*
 * Brings the program to the state in which a household screen can be opened, in one of two ways.
 * One writes a small installation with its own message texts and the demo's code table and
 * calendar; the other copies the whole demo installation, check tables included. Both reset the
 * program state, run the startup, empty the message journal and then set by hand the form kind,
 * data file and captions that the screens read. That order matters, since the startup reads the
 * tables and the reset would wipe the settings.
 */
#include "HouseholdScreenFixture.h"

#include <filesystem>
#include <fstream>

#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/Startup.h"
#include "ostrand/TableLoaders.h"
#include "platform/Cp932.h"
#include "testsupport/Files.h"

namespace ostrand::household::test {
namespace {

// Reads from the source tree, not from an installation. Empty lines are dropped, and a file that
// cannot be opened gives an empty list.
std::vector<std::string> demoLines(const char* name) {
    std::ifstream in(std::string(TZ_SOURCE_DIR_PATH) + "/demo/root/TXT_DB/" + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// The demo's tables are UTF-8 while the installed ones are CP932; value() throws on a line that
// cannot be converted.
std::vector<std::string> toCp932(const std::vector<std::string>& utf8) {
    std::vector<std::string> out;
    for (const std::string& line : utf8) out.push_back(platform::utf8ToCp932(line).value());
    return out;
}

}  // namespace

std::vector<std::string> HouseholdScreenTest::demoCodeLines() {
    return demoLines("tz_code_info.txt");
}

void HouseholdScreenTest::start(const std::vector<testsupport::IniSetting>& overrides,
                                const std::vector<std::string>* codeLines) {
    install_ = std::make_unique<testsupport::ProgramInstall>(overrides);
    std::vector<std::string> messages;
    // Gives lines such as "B0100,03,B0100:XXXX/YYYY/ZZZZ,B0100 XXXX YYYY ZZZZ". The three marks
    // take the parameters, so a message with two ends in a bare slash.
    for (const char* id : {"B0010", "B0080", "B0100", "B0900"})
        messages.push_back(std::string(id) + ",03," + id + ":XXXX/YYYY/ZZZZ," + id +
                           " XXXX YYYY ZZZZ");
    testsupport::writeFile(install_->table("SysMsg.txt"), testsupport::crlf(messages));
    testsupport::writeFile(install_->table("CodeInfo.txt"),
                           testsupport::crlf(toCp932(codeLines ? *codeLines : demoCodeLines())));
    testsupport::writeFile(install_->table("CalInfo.txt"),
                           testsupport::crlf(toCp932(demoLines("tz_calendar_info.txt"))));
    // Tests may start the program several times, so what an earlier start left in the shared state
    // is cleared first.
    resetState();
    ASSERT_EQ(tz_Startup(install_->bin().string()), StartupOutcome::Ready);
    msgbox::clearJournal();
    ProgramState& s = state();
    s.CurrentChosahyoKbn = "2";
    s.CurrentDataFile = "TZ_R05_CYOSA_SE.txt";
    s.ChosahyoCaption = sjis(u8"世帯票");
    s.ShownEraName = sjis(u8"令和");
}

void HouseholdScreenTest::startOnDemo() {
    copyDemo();
    resetState();
    ASSERT_EQ(tz_Startup((demoRoot() / "BIN").string()), StartupOutcome::Ready);
    // The menu loads the household check messages when the form is chosen.
    ASSERT_TRUE(tz_GetChkErrTxt(tablekind::ErrMsgHousehold));
    msgbox::clearJournal();
    ProgramState& s = state();
    s.CurrentChosahyoKbn = "2";
    s.CurrentDataFile = "TZ_R08_CYOSA_SE.txt";
    s.ChosahyoCaption = sjis(u8"世帯票");
    s.ShownEraName = sjis(u8"令和");
}

// Reads from the copied demo, so startOnDemo comes first. The bytes are returned unconverted,
// ready to be set as the current household.
std::vector<std::string> HouseholdScreenTest::sampleHouseholds(const char* file) const {
    std::ifstream in(demoRoot() / "samples" / "municipality" / file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        // getline leaves the CR of a CR LF ending; it is removed before the empty check so that a
        // blank line is dropped too.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

}  // namespace ostrand::household::test
