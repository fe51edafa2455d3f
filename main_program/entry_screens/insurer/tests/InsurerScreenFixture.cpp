#include "InsurerScreenFixture.h"

#include <QPushButton>
#include <QTest>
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
#include "testsupport/DemoRoot.h"
#include "testsupport/Files.h"

namespace ostrand::hoken::test {
namespace {

std::vector<std::string> demoTable(const char* name) {
    std::ifstream in(std::string(TZ_SOURCE_DIR_PATH) + "/demo/root/TXT_DB/" + name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(platform::utf8ToCp932(line).value());
    return lines;
}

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

InsurerScreenTest::InsurerScreenTest() {
    resetState();
    msgbox::clearJournal();
    msgbox::setHeadless(true);
}

InsurerScreenTest::~InsurerScreenTest() { closeScreen(); }

void InsurerScreenTest::start(const std::vector<testsupport::IniSetting>& overrides) {
    install_ = std::make_unique<testsupport::ProgramInstall>(overrides);
    std::vector<std::string> messages;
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
    demoCopy_ = std::make_unique<testsupport::TempDir>();
    const std::filesystem::path demo = testsupport::demoRoot();
    ASSERT_FALSE(demo.empty());
    std::filesystem::copy(demo, *demoCopy_ / "root", std::filesystem::copy_options::recursive);
    // The demo's messages at their levels, each showing its id and
    // parameters.
    const std::filesystem::path messages = *demoCopy_ / "root" / "TXT_DB" / "tz_sys_msg.txt";
    std::vector<std::string> lines;
    std::ifstream in(messages);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string id = line.substr(0, line.find(','));
        const std::string level = line.substr(id.size() + 1, 2);
        if (!id.empty()) lines.push_back(id + "," + level + "," + id + ":XXXX/YYYY/ZZZZ," + id);
    }
    in.close();
    testsupport::writeFile(messages, testsupport::crlf(lines));
    resetState();
    ASSERT_EQ(tz_Startup((*demoCopy_ / "root" / "BIN").string()), StartupOutcome::Ready);
    // The menu loads the insurer check messages when the form is chosen.
    ASSERT_TRUE(tz_GetChkErrTxt(tablekind::ErrMsgInsurer));
    msgbox::clearJournal();
    chooseInsurerForm();
}

std::string InsurerScreenTest::storePath() const {
    return platform::joinPath(state().Settings["DATA"], state().CurrentDataFile);
}

frmHokenshaHyo& InsurerScreenTest::open(int32_t sagyoKbn, const std::string& line) {
    closeScreen();
    ProgramState& s = state();
    s.CurrentSagyoKbn = sagyoKbn;
    const char* captions[] = {"", "新　規", "修　正", "削　除", "照　会", "印　刷"};
    s.SagyoKbnCaption = sjis(reinterpret_cast<const char8_t*>(captions[sagyoKbn]));
    s.SagyoKbnColor = 0x00FFFFC0;
    if (sagyoKbn > 1) {
        if (!line.empty()) setCurrentInsurer(line);
        s.resetHistory();
    }
    screen_ = std::make_unique<frmHokenshaHyo>();
    screen_->show();
    return *screen_;
}

void InsurerScreenTest::closeScreen() {
    if (!screen_) return;
    screen_->CloseConfirmed = true;
    screen_->ScreenBusy = false;
    screen_->hide();
    screen_.reset();
}

std::string InsurerScreenTest::lastMessage() const {
    const auto& boxes = msgbox::journal();
    return boxes.empty() ? std::string() : platform::cp932ToUtf8(boxes.back().text).value_or("?");
}

void InsurerScreenTest::press(const char* name) {
    auto* button = find<QPushButton>(name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace ostrand::hoken::test
