// A picture of the data reception screen in a real window on an
// installation, with the household work chosen and an input file typed:
// data_accept_screenshot <BIN folder of an installation> <picture file>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <cstdio>

#include "exchange/frmDataAccept.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/Startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: data_accept_screenshot <BIN folder> <picture file>\n");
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
    s.CurrentChosahyoKbn = std::string(1, '2');
    s.ChosahyoCaption = sjis(u8"世帯票");
    // The era name as the settings screen shows it.
    s.ShownEraName = sjis(u8"令和");
    s.CurrentDataFile = s.Settings["CYOSA_DATA_SE"];
    s.CurrentReadLog = s.Settings["DATA_READ_SE_LOG"];
    exchange::frmDataAccept screen;
    screen.show();
    QTest::qWait(200);
    if (auto* input = screen.findChild<QLineEdit*>(QStringLiteral("txtIn")))
        input->setText(QString::fromUtf8(argv[1]) +
                       QStringLiteral("/../samples/municipality/se_findings.txt"));
    QTest::qWait(300);
    if (!screen.grab().save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "picture not saved: %s\n", argv[2]);
        return 1;
    }
    return 0;
}
