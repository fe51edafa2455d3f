/*
 * Puts a program installation on disk, starts the program on it and leaves the state as if the
 * insurer form had been chosen in the menu, so a test can open the screen at once. Both ways of
 * starting write their message and table files first, reset the state, run the startup that reads
 * those files, empty the message journal and choose the form last. The screen and the store path
 * then work from that shared state, so neither is usable before a start.
 */
#include "InsurerScreenFixture.h"

#include <filesystem>
#include <fstream>

#include "ostrand/InsurerRecordModel.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/Startup.h"
#include "ostrand/SubmissionWithdrawal.h"
#include "ostrand/TableLoaders.h"
#include "platform/Cp932.h"
#include "platform/Paths.h"
#include "testsupport/Files.h"

namespace ostrand::insurer::test {
namespace {

// Reads a table from the source tree as UTF-8 and returns its lines in CP932, without the empty
// ones. A file that cannot be opened gives an empty list.
std::vector<std::string> demoTable(const char* name) {
    std::ifstream in(std::string(TZ_SOURCE_DIR_PATH) + "/demo/root/TXT_DB/" + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(platform::utf8ToCp932(line).value());
    return lines;
}

// Needs the settings that startup loads, and fills the data file name that storePath() relies on.
void chooseInsurerForm() {
    ProgramState& s = state();
    s.CurrentChosahyoKbn = "1";
    // As the menu chooses the form kind.
    s.CurrentDataFile = s.Settings["CYOSA_DATA_HS"];
    s.CurrentNohinDate = s.Settings["VAL_NOHIN_DATE_INSUR"];
    s.CurrentNohinFile = submissionFilePath("1");
    s.ChosahyoCaption = sjis(u8"保険者票");
    s.ShownEraName = sjis(u8"令和");
}

}  // namespace

void InsurerScreenTest::start(const std::vector<testsupport::IniSetting>& overrides) {
    install_ = std::make_unique<testsupport::ProgramInstall>(overrides);
    std::vector<std::string> messages;
    // B0100 becomes "B0100,03,B0100:XXXX/YYYY/ZZZZ,B0100 XXXX YYYY ZZZZ", so a box shows which
    // message came up and with what parameters.
    for (const char* id : {"B0010", "B0030", "B0080", "B0090", "B0100", "B0110", "B0500", "B0900"})
        messages.push_back(std::string(id) + ",03," + id + ":XXXX/YYYY/ZZZZ," + id +
                           " XXXX YYYY ZZZZ");
    testsupport::writeFile(install_->table("SysMsg.txt"), testsupport::crlf(messages));
    testsupport::writeFile(install_->table("CodeInfo.txt"),
                           testsupport::crlf(demoTable("tz_code_info.txt")));
    testsupport::writeFile(install_->table("CalInfo.txt"),
                           testsupport::crlf(demoTable("tz_calendar_info.txt")));
    resetState();
    ASSERT_EQ(tz_Startup(install_->bin().string()), StartupOutcome::Ready);
    msgbox::clearJournal();
    chooseInsurerForm();
}

void InsurerScreenTest::startOnDemo() {
    copyDemo();
    // The demo's messages at their levels, each showing its id and
    // parameters.
    const std::filesystem::path messages = demoRoot() / "TXT_DB" / "tz_sys_msg.txt";
    std::vector<std::string> lines;
    std::ifstream in(messages);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // "B0080,03,text" gives the id B0080 and, from the two characters after the comma, the
        // level 03. The wording is replaced, so tests don't depend on it.
        const std::string id = line.substr(0, line.find(','));
        const std::string level = line.substr(id.size() + 1, 2);
        if (!id.empty()) lines.push_back(id + "," + level + "," + id + ":XXXX/YYYY/ZZZZ," + id);
    }
    // The same file is written next, so it is read to its end and closed first.
    in.close();
    testsupport::writeFile(messages, testsupport::crlf(lines));
    resetState();
    ASSERT_EQ(tz_Startup((demoRoot() / "BIN").string()), StartupOutcome::Ready);
    // The menu loads the insurer check messages when the form is chosen.
    ASSERT_TRUE(tz_GetChkErrTxt(tablekind::ErrMsgInsurer));
    // Drops boxes from the startup and loading, so a test finds only its own.
    msgbox::clearJournal();
    chooseInsurerForm();
}

std::string InsurerScreenTest::storePath() const {
    return platform::joinPath(state().Settings["DATA"], state().CurrentDataFile);
}

frmHokenshaHyo& InsurerScreenTest::open(WorkMode mode, const std::string& line) {
    // The record must be in place before the screen opens on it. With an empty line the current
    // record stays, so a test may set it beforehand.
    if (mode != WorkMode::New && !line.empty()) setCurrentInsurer(line);
    return openScreen(mode);
}

}  // namespace ostrand::insurer::test
