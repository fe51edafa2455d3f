/*
 * Sets up a scratch installation for screen tests, starts the program on it, and gives back the
 * shown boxes and the system log as UTF-8. The constructor and destructor keep process-wide state
 * such as the working directory and open dialogs from leaking between tests; a test calls start
 * before it uses the installation.
 */
#include "ExchangeFixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "ostrand/ProgramState.h"
#include "ostrand/Startup.h"
#include "platform/Cp932.h"

namespace ostrand::exchange::test {
namespace {

// Each line has an id, a level and two texts built from the id and the three placeholders, for
// example "B0030,02,B0030:XXXX/YYYY/ZZZZ,B0030 XXXX/YYYY/ZZZZ". A message newly used by a screen
// needs an entry here.
std::vector<std::string> messageLines() {
    const char* levels[][2] = {{"B0010", "03"}, {"B0030", "02"}, {"B0050", "04"}, {"B0060", "04"},
                               {"B0061", "04"}, {"B0080", "03"}, {"B0081", "02"}, {"B0091", "01"},
                               {"B0100", "02"}, {"B0120", "02"}, {"B0140", "02"}, {"B0900", "04"}};
    std::vector<std::string> lines;
    for (const auto& [id, level] : levels)
        lines.push_back(std::string(id) + "," + level + "," + id + ":XXXX/YYYY/ZZZZ," + id +
                        " XXXX/YYYY/ZZZZ");
    return lines;
}

std::string utf8(const std::string& cp932) { return platform::cp932ToUtf8(cp932).value_or("?"); }

}  // namespace

ExchangeTest::ExchangeTest() : cwd_(std::filesystem::current_path()) {
    resetState();
    msgbox::clearJournal();
    msgbox::setHeadless(true);
}

ExchangeTest::~ExchangeTest() {
    std::filesystem::current_path(cwd_);
    // Limited to ten rounds, so a dialog that stays active cannot hang the test run.
    for (int i = 0; i < 10 && QApplication::activeModalWidget() != nullptr; ++i)
        QApplication::activeModalWidget()->hide();
}

void ExchangeTest::start(const std::vector<testsupport::IniSetting>& overrides) {
    install_ = std::make_unique<testsupport::ProgramInstall>(overrides);
    // The tables must be in place before tz_Startup.
    testsupport::writeFile(install_->table("SysMsg.txt"), testsupport::crlf(messageLines()));
    testsupport::writeFile(
        install_->table("CodeInfo.txt"),
        testsupport::crlf({sj(u8"001,1,todoufuken_cd,13,東京,東京都,0"),
                           sj(u8"006,1,err_kbn,0,0 正常,正常,0"),
                           sj(u8"006,2,err_kbn,1,1 エラー,エラーあり,0"),
                           sj(u8"006,3,err_kbn,2,2 ワーニング,ワーニングのみ,0")}));
    resetState();
    ASSERT_EQ(tz_Startup(install_->bin().string()), StartupOutcome::Ready);
    // Drops boxes shown during startup, so that tests count only their own.
    msgbox::clearJournal();
    ProgramState& s = state();
    s.ShownEraName = sj(u8"令和");
}

std::vector<std::string> ExchangeTest::messages() const {
    std::vector<std::string> out;
    for (const msgbox::Box& box : msgbox::journal()) out.push_back(utf8(box.text));
    return out;
}

std::string ExchangeTest::lastMessage() const {
    const auto& boxes = msgbox::journal();
    return boxes.empty() ? std::string() : utf8(boxes.back().text);
}

std::vector<std::string> ExchangeTest::logLines() const {
    std::vector<std::string> out;
    for (const std::string& line : install_->sysLogLines()) {
        // The columns are byte positions in the CP932 line, so it is cut before it is converted.
        std::string text = line.substr(26, line.find(' ', 26) - 26) + " " +
                           line.substr(59, line.find(' ', 59) - 59) + " " + line.substr(68);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        out.push_back(utf8(text));
    }
    return out;
}

void ExchangeTest::press(QWidget* window, const char* name) {
    auto* button = window->findChild<QPushButton*>(QString::fromLatin1(name));
    // A failed ASSERT leaves only press, not the calling test.
    ASSERT_NE(button, nullptr) << name;
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

}  // namespace ostrand::exchange::test
