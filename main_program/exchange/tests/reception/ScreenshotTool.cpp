// A picture of the data reception screen in a real window on an
// installation, with the household work chosen and an input file typed:
// data_accept_screenshot <BIN folder of an installation> <picture folder>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "ScreenshotSession.h"
#include "exchange/frmDataAccept.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    using namespace ostrand;
    test::ScreenshotSession session(argc, argv, "data_accept_screenshot");
    if (!session.started()) return 1;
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
    session.save(screen, "frmDataAccept");
    return session.finish();
}
