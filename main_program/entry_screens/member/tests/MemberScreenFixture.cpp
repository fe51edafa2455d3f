#include "MemberScreenFixture.h"

#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "SurveyRecords.h"
#include "ostrand/MemberRecordText.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/Startup.h"
#include "ostrand/TableLoaders.h"
#include "platform/Cp932.h"
#include "testsupport/DemoRoot.h"

namespace ostrand::member::test {
namespace {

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

MemberScreenTest::MemberScreenTest() {
    resetState();
    msgbox::clearJournal();
    msgbox::setHeadless(true);
}

MemberScreenTest::~MemberScreenTest() { closeScreen(); }

void MemberScreenTest::startOnDemo(bool prefecture) {
    demoCopy_ = std::make_unique<testsupport::TempDir>();
    const std::filesystem::path demo = testsupport::demoRoot();
    ASSERT_FALSE(demo.empty());
    const std::filesystem::path source =
        prefecture ? std::filesystem::path(demo.string() + "-prefecture") : demo;
    root_ = *demoCopy_ / "root";
    std::filesystem::copy(source, root_, std::filesystem::copy_options::recursive);
    resetState();
    ASSERT_EQ(tz_Startup((root_ / "BIN").string()), StartupOutcome::Ready);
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
    return linesOf(root_ / "samples" / "association" / file);
}

std::string MemberScreenTest::storePath() const {
    return (root_ / "DATA" / state().CurrentDataFile).string();
}

std::vector<std::string> MemberScreenTest::storedLines() const { return linesOf(storePath()); }

void MemberScreenTest::readIntoMemory(const std::string& line) {
    kumi::setCurrentMember({line.substr(0, rec::header::kSize), line.substr(rec::header::kSize)});
}

frmKumiHyo& MemberScreenTest::open(int32_t sagyoKbn) {
    closeScreen();
    ProgramState& s = state();
    s.CurrentSagyoKbn = sagyoKbn;
    const char* captions[] = {"", "新　規", "修　正", "削　除", "照　会", "印　刷"};
    s.SagyoKbnCaption = sjis(reinterpret_cast<const char8_t*>(captions[sagyoKbn]));
    s.SagyoKbnColor = 0x00FFFFC0;
    if (sagyoKbn == 1)
        s.CurKumi.replace(rec::member::kPersonCount.offset, 2, std::string("\0 ", 2));
    else
        s.resetHistory();
    screen_ = std::make_unique<frmKumiHyo>();
    screen_->show();
    return *screen_;
}

void MemberScreenTest::closeScreen() {
    if (!screen_) return;
    screen_->CloseConfirmed = true;
    screen_->ScreenBusy = false;
    screen_->hide();
    screen_.reset();
}

std::string MemberScreenTest::lastMessage() const {
    const auto& boxes = msgbox::journal();
    return boxes.empty() ? std::string() : platform::cp932ToUtf8(boxes.back().text).value_or("?");
}

void MemberScreenTest::press(const char* name) {
    auto* button = find<QPushButton>(name);
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace ostrand::member::test
