// Prints the time of registering a full household in new mode on a store
// that already holds 10,000 households whose A21 makes the checks read them
// all: the whole register button (required items, check run, write,
// submission withdrawal, the empty form for the next one) and the write
// alone. Runs on a copy of the installation, whose own store stays as it is:
// household_register_bench <BIN folder of an installation>
#include <unistd.h>
#include <QApplication>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "HouseholdLines.h"
#include "entry/StoringStep.h"
#include "household/frmSetai.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Startup.h"
#include "ostrand/TableLoaders.h"
#include "platform/Paths.h"

namespace {

namespace fs = std::filesystem;
using namespace ostrand;

constexpr int kStoredHouseholds = 10000;
constexpr int kRegisters = 20;

// A full household numbered `number` whose A21 lists it for the checks.
std::string storedHousehold(int number) {
    std::string line = setai::test::demoLine();
    rec::putField(line.data(), line.size(), rec::header::kNumberingNo,
                  tz_SetZero(std::to_string(number), 10));
    setai::test::putAt(line, rec::household::kA21, "3");
    return line;
}

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: household_register_bench <BIN folder>\n");
        return 2;
    }
    const fs::path copy =
        fs::temp_directory_path() / ("register-bench-" + std::to_string(::getpid()));
    fs::copy(fs::path(argv[1]).parent_path(), copy, fs::copy_options::recursive);
    const auto cleanUp = [&copy] { fs::remove_all(copy); };
    msgbox::setHeadless(true);
    if (tz_Startup((copy / "BIN").string()) != StartupOutcome::Ready ||
        !tz_GetChkErrTxt(tablekind::ErrMsgHousehold)) {
        std::fprintf(stderr, "start-up failed on a copy of %s\n", argv[1]);
        cleanUp();
        return 1;
    }
    ProgramState& s = state();
    s.CurrentChosahyoKbn = "2";
    s.CurrentDataFile = s.Settings["CYOSA_DATA_SE"];
    s.CurrentSagyoKbn = 1;
    const std::string storePath = *platform::nativePath(entry::currentStorePath());
    {
        std::ofstream store(storePath, std::ios::binary | std::ios::trunc);
        for (int n = 1; n <= kStoredHouseholds; ++n) store << storedHousehold(n) << "\r\n";
    }

    household::frmSetai screen;
    screen.show();
    QApplication::processEvents();
    bool ok = screen.firstDisplayOk();
    double whole = 0;
    double write = 0;
    for (int i = 0; ok && i < kRegisters; ++i) {
        setai::setCurrentHousehold(storedHousehold(kStoredHouseholds + 1 + i));
        ok = screen.DispData() && screen.cmdChk_Click();
        msgbox::scriptAnswers({msgbox::AnswerYes});
        auto start = std::chrono::steady_clock::now();
        screen.cmdSave_Click();
        whole += millisecondsSince(start);

        // The write alone, of the same household as an update.
        setai::setCurrentHousehold(storedHousehold(kStoredHouseholds + 1 + i));
        start = std::chrono::steady_clock::now();
        ok = ok && entry::storeForm("2", entry::StoreWork::Update, setai::currentHouseholdLine());
        write += millisecondsSince(start);
    }
    std::size_t lines = 0;
    std::ifstream in(storePath, std::ios::binary);
    for (std::string line; std::getline(in, line);) ++lines;
    ok = ok && lines == static_cast<std::size_t>(kStoredHouseholds + kRegisters);
    std::printf("register on a store of %d households: %.2f ms (the write alone %.2f ms)\n",
                kStoredHouseholds, whole / kRegisters, write / kRegisters);
    screen.CloseConfirmed = true;
    cleanUp();
    if (!ok) std::fprintf(stderr, "a register failed\n");
    return ok ? 0 : 1;
}
