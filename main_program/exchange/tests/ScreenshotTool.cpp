// Reaches the submission file screen from the insurer menu of an
// installation, opens the picker in both modes from it and saves pictures
// of the three, for a look at how they come out in a real window:
// exchange_screenshots <BIN folder of an installation> <picture folder>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <functional>

#include "exchange/ExchangeScreens.h"
#include "exchange/FileBrowser.h"
#include "navigation/frmConfig.h"
#include "navigation/frmMenu.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Startup.h"

namespace {

bool save(QWidget& screen, const QString& folder, const char* name) {
    QTest::qWait(300);
    const QString path = QDir(folder).filePath(QString::fromLatin1(name) + ".png");
    if (screen.grab().save(path, "PNG")) return true;
    std::fprintf(stderr, "picture not saved: %s\n", qPrintable(path));
    return false;
}

// Runs `act` on the next modal window named `name` once it is up.
void onModal(const char* name, std::function<void(QWidget*)> act) {
    auto* timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, name, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal->objectName() != QLatin1String(name) || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start(20);
}

void click(QWidget* window, const char* name) {
    if (auto* b = window->findChild<QPushButton*>(QString::fromLatin1(name))) b->click();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: exchange_screenshots <BIN folder> <picture folder>\n");
        return 2;
    }
    using namespace ostrand;
    msgbox::setHeadless(true);
    QApplication::setFont(QFont(QStringLiteral("IPAPGothic"), 10));
    if (tz_Startup(argv[1]) != StartupOutcome::Ready) {
        std::fprintf(stderr, "start-up failed on %s\n", argv[1]);
        return 1;
    }
    exchange::registerExchangeScreens();
    const QString folder = QString::fromLocal8Bit(argv[2]);
    const QString data = QString::fromStdString(state().Settings["DATA"]);
    QDir().mkpath(folder);
    bool ok = true;
    int reached = 0;

    nav::frmConfig config([] {});
    nav::frmMenu menu(&config);
    menu.show();
    click(&menu, "optList1");
    onModal("frmNohinList", [&](QWidget* screen) {
        ++reached;
        ok = save(*screen, folder, "frmNohinList") && ok;
        onModal("frmFileSelect", [&, screen](QWidget* picker) {
            ++reached;
            picker->findChild<exchange::FileBrowser*>()->openFolder(data);
            ok = save(*picker, folder, "frmFileSelect-folder") && ok;
            click(picker, "cmdOk");
            QTimer::singleShot(100, screen, [&, screen] {
                ok = save(*screen, folder, "frmNohinList-folder-chosen") && ok;
                onModal("frmFileSelect", [&, screen](QWidget* files) {
                    ++reached;
                    files->findChild<exchange::FileBrowser*>()->openFolder(data);
                    auto* list = files->findChild<QListWidget*>("filSelect");
                    if (list->count() > 0) list->setCurrentRow(0);
                    ok = save(*files, folder, "frmFileSelect-file") && ok;
                    click(files, "cmdCancel");
                    QTimer::singleShot(100, screen, [screen] { click(screen, "cmdCancel"); });
                });
                click(screen, "cmdInsert");
            });
        });
        click(screen, "cmdFileSelect");
    });
    click(&menu, "cmdMenu1");
    for (const msgbox::Box& box : msgbox::journal())
        std::fprintf(stderr, "box shown: %s\n", box.text.c_str());
    if (reached != 3) std::fprintf(stderr, "%d of the 3 screens were reached\n", reached);
    return ok && reached == 3 && msgbox::journal().empty() ? 0 : 1;
}
