// Reaches the member screen from the insurer menu of an installation and
// saves pictures of it, for a look at how it comes out in a real window: a
// new form, and a sample member form with findings and several household
// entries in work mode 2, also with a finding chosen:
// member_screenshots <BIN folder of an installation> <picture folder>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "ScreenshotSession.h"
#include "SurveyRecords.h"
#include "grid/GridControl.h"
#include "member/frmKumiHyo.h"
#include "navigation/frmConfig.h"
#include "navigation/frmMenu.h"
#include "ostrand/MemberRecordText.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/TableLoaders.h"

namespace {

// The sample member form with findings that has the most household entries.
std::string sampleMember(const char* binFolder) {
    std::string best;
    {
        std::ifstream in(std::filesystem::path(binFolder) / ".." / "samples" / "association" /
                         "ki_findings.txt");
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const auto entries = [](const std::string& l) {
                return l.size() < 287 ? 0 : std::count_if(l.begin() + 203, l.end(), [](char c) {
                    return c != ' ';
                });
            };
            if (line.size() == 287 && entries(line) > entries(best)) best = line;
        }
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    using namespace ostrand;
    using test::click;
    using test::onModal;
    test::ScreenshotSession session(argc, argv, "member_screenshots");
    if (!session.started()) return 1;
    member::registerMemberScreens();
    bool reached = false;

    nav::frmConfig config([] {});
    {
        // The insurer menu: 組合員票, 調査票登録, then 新　規.
        nav::frmMenu menu(&config);
        menu.show();
        click(&menu, "optList2");
        onModal("frmSagyoKbn", [&](QWidget* work) {
            onModal("frmKumiHyo", [&](QWidget* screen) {
                reached = true;
                session.save(*screen, "frmKumiHyo-new");
                click(screen, "cmdCancel");
                QTimer::singleShot(50, work, [work] { click(work, "cmdCancel"); });
            });
            click(work, "cmdSagyo0");
        });
        click(&menu, "cmdMenu0");
    }
    const std::string sample = sampleMember(argv[1]);
    if (sample.empty()) {
        std::fprintf(stderr, "no sample member form beside %s\n", argv[1]);
        return 1;
    }
    {
        // A stored form as the search screen opens it.
        ProgramState& s = state();
        s.CurrentChosahyoKbn = "3";
        s.CurrentSagyoKbn = 2;
        s.SagyoKbnCaption = sjis(u8"修　正");
        s.SagyoKbnColor = 0x00C0FFC0;
        s.SelectedKeyPos = 2;
        s.SelectedKeyCount = 3;
        s.resetHistory();
        // The menu let its check tables go when it closed.
        tz_GetChkErrTxt(tablekind::ErrMsgMember);
        kumi::setCurrentMember({sample.substr(0, 50), sample.substr(50)});
        member::frmKumiHyo screen(&config);
        session.save(screen, "frmKumiHyo-modify");
        if (auto* list = screen.findChild<grid::GridControl*>(QStringLiteral("ssErrLst")))
            Q_EMIT list->clicked(2, 1);
        session.save(screen, "frmKumiHyo-modify-chosen");
        screen.CloseOk = true;
    }
    if (!reached) std::fprintf(stderr, "the member screen was not reached from the menu\n");
    return session.finish(reached);
}
