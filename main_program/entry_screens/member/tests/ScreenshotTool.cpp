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

#include "EntryScreenshots.h"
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
    test::ScreenshotSession session(argc, argv, "member_screenshots");
    if (!session.started()) return 1;
    member::registerMemberScreens();
    nav::frmConfig config([] {});
    const bool reached =
        test::saveNewFormFromMenu(session, &config, "optList2", "frmKumiHyo", "frmKumiHyo-new");
    const std::string sample = sampleMember(argv[1]);
    if (sample.empty()) {
        std::fprintf(stderr, "no sample member form beside %s\n", argv[1]);
        return 1;
    }
    {
        // A stored form as the search screen opens it.
        test::enterModifyMode("3", 2, 3);
        // The menu let its check tables go when it closed.
        tz_GetChkErrTxt(tablekind::ErrMsgMember);
        member::setCurrentMember({sample.substr(0, 50), sample.substr(50)});
        member::frmKumiHyo screen(&config);
        session.save(screen, "frmKumiHyo-modify");
        if (auto* list = screen.findChild<grid::GridControl*>(QStringLiteral("ssErrLst")))
            Q_EMIT list->clicked(2, 1);
        session.save(screen, "frmKumiHyo-modify-chosen");
        screen.CloseConfirmed = true;
    }
    if (!reached) std::fprintf(stderr, "the member screen was not reached from the menu\n");
    return session.finish(reached);
}
