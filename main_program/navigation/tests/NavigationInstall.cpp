/*
 * Lays out an installation, starts the program on it and gives the navigation tests their readings
 * of boxes, log lines and modal screens. The constructor makes message boxes headless and turns a
 * program exit into a count, so a test outlives both. A test calls startOn first: install_ is null
 * until then, and the store writer and log reader go through it. Boxes are read from a journal
 * shared by the whole process, which is why it is cleared before each test and again after
 * start-up.
 */
#include "NavigationInstall.h"

#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "SurveyRecords.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Startup.h"
#include "platform/Cp932.h"
#include "ui/OstrandApp.h"

namespace ostrand::nav::test {
namespace {

// The third field becomes the box text, with the parameters in place of XXXX, YYYY and ZZZZ. B0120
// with two parameters shows as "B0120:ユーザー/入力/", the unused third one leaving nothing after the
// last slash.
std::vector<std::string> messageLines() {
    std::vector<std::string> lines;
    const char* levels[][2] = {{"B0010", "03"}, {"B0030", "02"}, {"B0040", "04"},
                               {"B0080", "03"}, {"B0100", "02"}, {"B0120", "04"},
                               {"B0140", "02"}, {"B0150", "01"}, {"B0900", "04"}};
    for (const auto& [id, level] : levels)
        lines.push_back(std::string(id) + "," + level + "," + id + ":XXXX/YYYY/ZZZZ," + id +
                        " XXXX YYYY ZZZZ");
    return lines;
}

std::vector<std::string> codeLines() {
    return {sj(u8"001,0,todoufuken_cd,01,01 北海道,北海道,0"),
            sj(u8"001,1,todoufuken_cd,13,13 東京都,東京都,0"),
            sj(u8"001,2,todoufuken_cd,14,14 神奈川県,神奈川県,0"),
            sj(u8"002,1,s_hokensya_kbn,01,01 特別区・政令指定都市,特別区,0"),
            sj(u8"002,4,s_hokensya_kbn,04,04 村,村,0"),
            sj(u8"002,5,s_hokensya_kbn,05,05 医師国保組合,医師国保組合,0"),
            sj(u8"003,1,hihokensya_kibo,1,1 A群,A群,0"),
            sj(u8"003,2,hihokensya_kibo,2,2 B群,B群,0"),
            sj(u8"003,3,hihokensya_kibo,3,3 C群,C群,0")};
}

// Numbers run from 13101 (i = 1) to 13140 (i = 40), named 区1 to 区40; the three of prefecture 14
// follow.
std::vector<std::string> insurerLines() {
    std::vector<std::string> lines;
    for (int i = 1; i <= 40; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "13%03d,", 100 + i);
        lines.push_back(line + sj(u8"区") + std::to_string(i) + ",2,2,2,3");
    }
    lines.push_back(sj(u8"14101,横浜市,2,1,2,2"));
    lines.push_back(sj(u8"14102,川崎市,1,2,1,5"));
    lines.push_back(sj(u8"14301,医師国保,2,2,2,1"));
    return lines;
}

}  // namespace

NavigationTest::NavigationTest() : cwd_(std::filesystem::current_path()) {
    resetState();
    msgbox::clearJournal();
    msgbox::setHeadless(true);
    ui::setImmediateExit([this] { ++exits; });
}

// This body runs before the members are destroyed, so the process has left the installation's
// folders before install_ goes.
NavigationTest::~NavigationTest() {
    std::filesystem::current_path(cwd_);
    // A screen a failed test left open must not hold the next one.
    for (int i = 0; i < 10 && QApplication::activeModalWidget() != nullptr; ++i)
        QApplication::activeModalWidget()->hide();
}

// False only tells that start-up was not Ready; a box shown on the way fails the test even when
// this returns true. State is reset just before the start, so a second call in one test begins
// afresh.
bool NavigationTest::startOn(const std::vector<testsupport::IniSetting>& overrides) {
    std::vector<testsupport::IniSetting> all = {
        {"NAME", "CYOSA_DATA_HS", "TZ_R05_CYOSA_HS.txt"},
        {"NAME", "CYOSA_DATA_SE", "TZ_R05_CYOSA_SE.txt"},
        {"NAME", "CYOSA_DATA_KI", "TZ_R05_CYOSA_KI.txt"},
    };
    all.insert(all.end(), overrides.begin(), overrides.end());
    install_ = std::make_unique<testsupport::ProgramInstall>(all);
    testsupport::writeFile(install_->table("SysMsg.txt"), testsupport::crlf(messageLines()));
    testsupport::writeFile(install_->table("CodeInfo.txt"), testsupport::crlf(codeLines()));
    testsupport::writeFile(install_->table("HokensyaInfo.txt"), testsupport::crlf(insurerLines()));
    for (const char* name : {"ErrMsg_HS.txt", "ErrMsg_SE.txt", "ErrMsg_KI.txt"})
        testsupport::writeFile(install_->table(name),
                               testsupport::crlf({"01,10000,00000,12222,0,Message,d.txt,2,A01,A02",
                                                  "02,01000,1,2,1,Other,d.txt"}));
    resetState();
    const bool ready = tz_Startup(install_->bin().string()) == StartupOutcome::Ready;
    for (const msgbox::Box& box : boxes())
        ADD_FAILURE() << "start-up box: " << platform::cp932ToUtf8(box.text).value_or("?");
    msgbox::clearJournal();
    return ready;
}

// Statuses "0D1" give three records: normal, deleted (status 0, deleted flag 1) and with errors.
// An empty string writes an empty file.
void NavigationTest::writeStore(int formKind, const std::string& statuses) const {
    const rec::FormKind* kind = rec::formKind(formKind);
    std::string bytes;
    for (char status : statuses) {
        std::string line(kind->lineSize, ' ');
        line[rec::header::kFormKind.offset] = kind->digit;
        line[rec::header::kCheckStatus.offset] = status == 'D' ? '0' : status;
        line[rec::header::kDeletedFlag.offset] = status == 'D' ? '1' : '0';
        // Five characters replace five, so the record keeps its kind's line size.
        line.replace(50, 5, "13101");
        bytes += line + "\r\n";
    }
    // The empty first entry lets form kinds 1 to 3 index directly; the names match those startOn
    // sets.
    const char* keys[] = {"", "TZ_R05_CYOSA_HS.txt", "TZ_R05_CYOSA_SE.txt", "TZ_R05_CYOSA_KI.txt"};
    testsupport::writeFile(install_->folder("DATA") / keys[formKind], bytes);
}

std::string NavigationTest::lastMessage() const {
    return boxes().empty() ? std::string() : boxes().back().text;
}

// Cuts by fixed columns: the status word from 26, the message id from 59, the text from 68,
// trailing blanks dropped. A test can then compare with "End B0040" without the columns in
// between.
std::string NavigationTest::lastLogLine() const {
    const std::vector<std::string> lines = install_->sysLogLines();
    if (lines.empty()) return {};
    const std::string& line = lines.back();
    std::string out = line.substr(26, line.find(' ', 26) - 26) + " " +
                      line.substr(59, line.find(' ', 59) - 59) + " " + line.substr(68);
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Call it before the click that opens the screen: a modal screen blocks its caller, and the timer
// fires inside that screen's own event loop. A screen already modal at the call is passed over.
void NavigationTest::onNextModal(std::function<void(QWidget*)> act, std::vector<QString>* shown) {
    auto* timer = new QTimer(&watchers_);
    QWidget* before = QApplication::activeModalWidget();
    QObject::connect(timer, &QTimer::timeout, [timer, before, act, shown] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == before || !modal->isVisible()) return;
        // Stopped before `act`, which may run an event loop of its own and would otherwise be
        // entered again.
        timer->stop();
        timer->deleteLater();
        if (shown != nullptr) shown->push_back(modal->objectName());
        act(modal);
    });
    timer->start(5);
}

}  // namespace ostrand::nav::test
