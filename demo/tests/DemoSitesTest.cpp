// The demo sites as `make run` leaves them, each started on a copy as the
// program starts: every site opens ready for its clerk's work, its
// processing menu at hand, and the association prints its member forms from
// its own store through its own layouts.
#include <gtest/gtest.h>

#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ScreenJourney.h"
#include "UserInput.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "platform/Cp932.h"
#include "program/ProgramParts.h"
#include "testsupport/Files.h"
#include "testsupport/InstallRoot.h"
#include "testsupport/TempDir.h"
#include "ui/OstrandApp.h"

namespace ostrand::test {
namespace {

namespace fs = std::filesystem;

// The installation of the sites (TZ_DEMO_SITES); the association's and the
// prefecture's copies lie beside it under its name with their suffix.
fs::path sitesRoot() {
    const char* root = std::getenv("TZ_DEMO_SITES");
    if (root == nullptr || !fs::is_directory(root)) {
        ADD_FAILURE() << "no demo sites: run the test through ctest, which lays them out";
        return {};
    }
    return root;
}

std::size_t lineCount(const fs::path& file) {
    return static_cast<std::size_t>(std::ranges::count(testsupport::readFile(file), '\n'));
}

// The texts of the boxes shown, as UTF-8, one a line.
std::string boxesShown() {
    std::string texts;
    for (const msgbox::Box& box : msgbox::journal())
        texts += platform::cp932ToUtf8(box.text).value_or("?") + "\n";
    return texts;
}

std::size_t pdfPages(const fs::path& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"),
            {QString::fromStdString(pdf.string()), QStringLiteral("-")});
    p.waitForFinished(30000);
    return static_cast<std::size_t>(p.readAllStandardOutput().count('\f'));
}

class DemoSiteTest : public ::testing::Test {
  protected:
    // A day inside the demo's survey year, so that no menu asks about the
    // date.
    DemoSiteTest() { ::setenv("TZSYS_FIXED_TIME", "20261214050607", 1); }
    ~DemoSiteTest() override {
        ::unsetenv("TZSYS_FIXED_TIME");
        ::unsetenv("TZSYS_PRINT_PDF");
    }

    fs::path root() const { return copy_.path() / "root"; }

    // Starts the program on a copy of the site with that suffix.
    QMainWindow* startOn(const std::string& site) {
        fs::copy(sitesRoot().string() + site, root(), fs::copy_options::recursive);
        resetState();
        ui::setImmediateExit([this] { ++ends_; });
        registerProgramParts();
        launch_ = ui::launchOstrand(QString::fromStdString((root() / "BIN").string()),
                                    &makeMainWindow, &ui::endProgram);
        EXPECT_EQ(launch_.decision, ui::LaunchDecision::MainWindowShown);
        return launch_.window.get();
    }

    // The settings as saved: the menu is at hand, nothing to register.
    static void openTheMenu(QWidget& config) {
        EXPECT_FALSE(control<QPushButton>(config, "cmdUpdate").isEnabled());
        press(config, "cmdMenu");
    }
    static void goBack(QWidget& screen) { press(screen, "cmdCancel"); }
    static void endTheProgram(QWidget& config) { press(config, "cmdEnd"); }

    int ends_ = 0;

  private:
    testsupport::TempDir copy_;
    testsupport::CurrentFolder cwd_{fs::current_path()};
    ui::Launch launch_{ui::LaunchDecision::FailedBeforeStart, nullptr};
};

struct Site {
    const char* suffix;
    const char* menu;  // the processing menu's screen
};

class EverySite : public DemoSiteTest, public ::testing::WithParamInterface<Site> {};

TEST_P(EverySite, OpensWithItsProcessingMenuAtHand) {
    QMainWindow* program = startOn(GetParam().suffix);
    ASSERT_NE(program, nullptr);
    ScreenJourney journey(*program);
    journey.on("frmConfig", openTheMenu);
    journey.on(GetParam().menu, goBack);
    journey.on("frmConfig", endTheProgram);
    ASSERT_TRUE(journey.run());
    EXPECT_EQ(ends_, 1);
}

INSTANTIATE_TEST_SUITE_P(DemoSites, EverySite,
                         ::testing::Values(Site{"", "frmMenu"}, Site{"-association", "frmMenu"},
                                           Site{"-prefecture", "frmMenuTodofuken"}),
                         [](const auto& info) {
                             const std::string suffix = info.param.suffix;
                             return suffix.empty() ? std::string("insurer") : suffix.substr(1);
                         });

// The member forms the association received, listed under 印　刷 and
// printed: one page each, through the layouts of the site's own folder.
TEST_F(DemoSiteTest, TheAssociationPrintsItsReceivedMemberForms) {
    QMainWindow* program = startOn("-association");
    ASSERT_NE(program, nullptr);
    const fs::path store = root() / "DATA" / state().Settings["CYOSA_DATA_KI"];
    const std::size_t forms = lineCount(store);
    ASSERT_GT(forms, 0u) << store;
    const fs::path pdf = root() / "OUT_DATA" / "members.pdf";
    ::setenv("TZSYS_PRINT_PDF", pdf.c_str(), 1);

    ScreenJourney journey(*program);
    journey.on("frmConfig", openTheMenu);
    journey.on("frmMenu", [](QWidget& menu) {
        press(menu, "optList2");
        press(menu, "cmdMenu0");
    });
    journey.on("frmSagyoKbn", [](QWidget& work) { press(work, "cmdSagyo3"); });
    journey.on("frmSelect", [](QWidget& search) {
        press(search, "cmdPrint");
        goBack(search);
    });
    journey.on("frmSagyoKbn", goBack);
    journey.on("frmMenu", goBack);
    journey.on("frmConfig", endTheProgram);
    ASSERT_TRUE(journey.run());
    ASSERT_TRUE(fs::exists(pdf)) << boxesShown();
    EXPECT_EQ(pdfPages(pdf), forms);
}

}  // namespace
}  // namespace ostrand::test
