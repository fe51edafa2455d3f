// Opens the list screens on the prefecture copy of the demo installation
// and the search screen also on a copy of the insurer installation, and
// saves pictures of them, for a look at how they come out in a real window:
// lists_screenshots <prefecture BIN folder> <insurer BIN folder> <picture folder>
#include <QApplication>
#include <QDir>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "NohinFileName.h"
#include "ScreenshotSession.h"
#include "lists/frmList.h"
#include "lists/frmOutCsvCiSe.h"
#include "lists/frmSelect.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/Startup.h"
#include "ui/ScreenDirectory.h"

namespace {

// The insurer's household store made from its submission received by the
// prefecture: the second form of another insurer (listed blue), the third
// without an extraction number (listed magenta).
bool writeInsurerStore(const std::string& received, const std::string& store) {
    std::ifstream in(received, std::ios::binary);
    std::ostringstream out;
    int n = 0;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        ++n;
        if (n == 2) rec::putField(line.data(), line.size(), rec::line::kInsurerNo, "102");
        if (n == 3) rec::putField(line.data(), line.size(), rec::line::kHouseholdExtraction, "");
        out << line << "\r\n";
    }
    std::ofstream(store, std::ios::binary) << out.str();
    return n >= 3;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: lists_screenshots <prefecture BIN> <insurer BIN> <picture folder>\n");
        return 2;
    }
    using namespace ostrand;
    test::ScreenshotSession session(argv[1], argv[3]);
    if (!session.started()) return 1;
    ProgramState& s = state();
    s.ShownEraName = sjis(u8"令和");
    int32_t rtn = 0;
    if (!tz_TZLH_KnrTblGet(rtn)) {
        std::fprintf(stderr, "no management table: %d\n", rtn);
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[3]);
    bool ok = true;
    {
        // The CSV screen as the insurer list opens it, then the household
        // forms with an output folder.
        ui::registerScreen("frmFileSelect", [&](QWidget*) {
            s.FileSelectMode = 0;
            s.FileSelectPath = QDir(folder).absolutePath().toStdString();
        });
        lists::frmOutCsvCiSe screen;
        ok = screen.Form_Load() && ok;
        session.save(screen, "frmOutCsvCiSe-insurer");
        screen.optList_Click(1);
        screen.cmdFileSelect_Click();
        session.save(screen, "frmOutCsvCiSe-household");
    }
    {
        // The registered-form list of an insurer picked on the prefecture
        // side whose forms do not match its group.
        s.PickedHokensyaNo = "101";
        s.PickedHokensyaName = sjis(u8"千代田区");
        s.CurrentChosahyoKbn = "2";
        s.ChosahyoCaption = sjis(u8"世帯票");
        lists::frmList screen;
        ok = screen.Form_Load() && ok;
        session.save(screen, "frmList-household");
    }
    {
        // The search screen for inquiry into the insurer 104 picked on the
        // prefecture side: the kinds it has forms of.
        for (int32_t i = 0; i < s.KnrTable.count; ++i) {
            const rec::KnrTblRec& row = s.KnrTable.rows[static_cast<std::size_t>(i)];
            if (std::strcmp(row.key, "13104") != 0) continue;
            s.PickedHokensyaIndex = i;
            s.PickedHokensyaName = row.name;
        }
        s.PickedHokensyaNo = "104";
        s.CurrentSagyoKbn = 4;
        s.SagyoKbnCaption = sjis(u8"照　会");
        s.SagyoKbnColor = static_cast<int32_t>(0x8000000F);
        lists::frmSelect screen;
        ok = screen.Form_Load() && ok;
        session.save(screen, "frmSelect-prefecture");
    }
    const std::string received =
        s.InstallRoot + "/IN_DATA/" +
        tzlh::nohinFileName(s.Settings["VAL_NENGO_NAME"] + s.Settings["VAL_NENDO"],
                            s.Settings["VAL_TODOUFUKEN_NO"], "104", 2);
    resetState();
    if (tz_Startup(argv[2]) != StartupOutcome::Ready) {
        std::fprintf(stderr, "start-up failed on %s\n", argv[2]);
        return 1;
    }
    s.ShownEraName = sjis(u8"令和");
    {
        // The insurer's household forms to correct, one of another insurer
        // and one without its extraction number.
        s.CurrentChosahyoKbn = "2";
        s.ChosahyoCaption = sjis(u8"世帯票");
        s.CurrentDataFile = s.Settings["CYOSA_DATA_SE"];
        s.CurrentSagyoKbn = 2;
        s.SagyoKbnCaption = sjis(u8"修　正");
        s.SagyoKbnColor = 0x00C0FFC0;
        ok = writeInsurerStore(received, s.InstallRoot + "/DATA/" + s.CurrentDataFile) && ok;
        lists::frmSelect screen;
        ok = screen.Form_Load() && ok;
        session.save(screen, "frmSelect-insurer");
    }
    return session.finish(ok);
}
