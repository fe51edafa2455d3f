// Opens the list screens on the prefecture copy of the demo installation
// and saves pictures of them, for a look at how they come out in a real
// window: lists_screenshots <BIN folder of the prefecture copy> <picture folder>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <cstdio>

#include "lists/frmList.h"
#include "lists/frmOutCsvCiSe.h"
#include "navigation/ScreenDirectory.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/Startup.h"

namespace {

bool save(QWidget& screen, const QString& folder, const char* name) {
    QTest::qWait(300);
    const QString path = QDir(folder).filePath(QString::fromLatin1(name) + ".png");
    if (screen.grab().save(path, "PNG")) return true;
    std::fprintf(stderr, "picture not saved: %s\n", qPrintable(path));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: lists_screenshots <BIN folder> <picture folder>\n");
        return 2;
    }
    using namespace ostrand;
    msgbox::setHeadless(true);
    QApplication::setFont(QFont(QStringLiteral("IPAPGothic"), 10));
    if (tz_Startup(argv[1]) != StartupOutcome::Ready) {
        std::fprintf(stderr, "start-up failed on %s\n", argv[1]);
        return 1;
    }
    ProgramState& s = state();
    s.ShownEraName = sjis(u8"令和");
    int32_t rtn = 0;
    if (!tz_TZLH_KnrTblGet(rtn)) {
        std::fprintf(stderr, "no management table: %d\n", rtn);
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(folder);
    bool ok = true;
    {
        // The CSV screen as the insurer list opens it, then the household
        // forms with an output folder.
        nav::registerScreen("frmFileSelect", [&](QWidget*) {
            s.FileSelectMode = 0;
            s.FileSelectPath = QDir(folder).absolutePath().toStdString();
        });
        lists::frmOutCsvCiSe screen;
        ok = screen.Form_Load() && ok;
        screen.show();
        ok = save(screen, folder, "frmOutCsvCiSe-insurer") && ok;
        screen.optList_Click(1);
        screen.cmdFileSelect_Click();
        ok = save(screen, folder, "frmOutCsvCiSe-household") && ok;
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
        screen.show();
        ok = save(screen, folder, "frmList-household") && ok;
    }
    for (const msgbox::Box& box : msgbox::journal())
        std::fprintf(stderr, "box shown: %s\n", box.text.c_str());
    return ok && msgbox::journal().empty() ? 0 : 1;
}
