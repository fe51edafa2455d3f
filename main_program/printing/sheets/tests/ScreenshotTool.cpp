// Shows both attachment-sheet screens on a copy of the demo installation
// and saves a picture of each, for a look at them in a real window:
// sheet_screenshots <BIN folder of a demo copy> <picture folder>
// The insurer's screen shows the household form of the store file that the
// script put in DATA; the copy then becomes the prefecture's installation,
// which receives the insurer's submission files, for the prefecture's one.
#include <QApplication>
#include <QDir>
#include <QTableView>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "frmAppendKmIdSe.h"
#include "frmAppendSe.h"
#include "grid/GridControl.h"
#include "ostrand/Configuration.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/Startup.h"
#include "platform/Paths.h"

namespace {

// Shows the screen, fills its entries and saves its picture.
bool save(QWidget& screen, const QString& folder, const char* name,
          const std::function<void()>& fill) {
    screen.show();
    QTest::qWait(300);
    fill();
    QTest::qWait(100);
    const QString path = QDir(folder).filePath(QString::fromLatin1(name) + ".png");
    if (screen.grab().save(path, "PNG")) return true;
    std::fprintf(stderr, "picture not saved: %s\n", qPrintable(path));
    return false;
}

bool start(const char* bin) {
    using namespace ostrand;
    resetState();
    if (tz_Startup(bin) != StartupOutcome::Ready) {
        std::fprintf(stderr, "start-up failed on %s\n", bin);
        return false;
    }
    state().ShownEraName = sjis(u8"令和");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: sheet_screenshots <BIN folder> <picture folder>\n");
        return 2;
    }
    using namespace ostrand;
    namespace fs = std::filesystem;
    msgbox::setHeadless(true);
    QApplication::setFont(QFont(QStringLiteral("IPAPGothic"), 10));
    // Absolute: start-up makes BIN the current folder.
    const QString folder = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    QDir().mkpath(folder);
    if (!start(argv[1])) return 1;

    ProgramState& s = state();
    // A temporary: assigning the literal trips a false -Wrestrict of GCC 12.
    s.CurrentChosahyoKbn = std::string("2");
    s.ChosahyoCaption = sjis(u8"世帯票");
    int32_t rtn = 0;
    tz_TZLH_KnrTblGet(rtn);
    bool ok = true;
    {
        sheets::frmAppendSe screen;
        ok = save(screen, folder, "frmAppendSe",
                  [&] { screen.ssList(2).setText(2, 1, QStringLiteral("1234")); }) &&
             ok;
    }

    // The insurer submits its household forms to the prefecture.
    const fs::path root = fs::path(argv[1]).parent_path();
    const std::string store = platform::joinPath(s.Settings["DATA"], s.Settings["CYOSA_DATA_SE"]);
    ok = tz_TZLH_NohinFilMake(2, 0, store, rtn) && ok;
    for (const auto& entry : fs::directory_iterator(root / "OUT_DATA"))
        fs::rename(entry.path(), root / "IN_DATA" / entry.path().filename());
    vn_WriteIni(s.IniFilePath, "VAL", "VAL_USER_KBN", "2");
    if (!start(argv[1])) return 1;
    {
        sheets::frmAppendKmIdSe screen;
        // The widest entries, typed as a user does, so that the picture
        // also shows which cells look current after the walk.
        ok = save(screen, folder, "frmAppendKmIdSe",
                  [&] {
                      screen.activateWindow();
                      if (!QTest::qWaitForWindowActive(&screen)) return;
                      // Key by key: the first key opens the cell's editor.
                      const auto enter = [](const char* text) {
                          for (const char* c = text; *c != '\0'; ++c)
                              QTest::keyClick(QApplication::focusWidget(), *c);
                          QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                      };
                      for (const char* entry : {"999", "999", "999", "", "99999999", "", "", "", "",
                                                "", "", "", "99999999"})
                          enter(entry);
                  }) &&
             ok;
    }
    for (const msgbox::Box& box : msgbox::journal())
        std::fprintf(stderr, "box shown: %s\n", box.text.c_str());
    return ok && msgbox::journal().empty() ? 0 : 1;
}
