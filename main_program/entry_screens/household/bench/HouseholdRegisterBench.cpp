// Prints the time from the click on the register button to the next form
// ready, on stores of 1,000 and 30,000 households (other counts may be given
// after the BIN folder) whose A21 makes the checks read them all: in new
// mode (required items, check run, write, submission withdrawal, the empty
// form for the next one) and in modify mode (the same, then the next listed
// form read, checked and shown); and the write alone. Runs on a copy of the
// installation, whose own store stays as it is, or on the demo's:
// household_register_bench [BIN folder of an installation] [households...]
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "StoredHouseholds.h"
#include "entry/StoringStep.h"
#include "household/frmSetai.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/OtherHouseholds.h"
#include "ostrand/ProgramState.h"

namespace {

using namespace ostrand;

constexpr int kRegisters = 10;

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

// Lists the stored households 1..count, as the list screen does before it
// opens the first of them for correction.
void listStored(int count) {
    ProgramState& s = state();
    s.SelectedKeys.rows.assign(static_cast<std::size_t>(count), rec::CyosaSearchRec{});
    for (int n = 1; n <= count; ++n) {
        const std::string number = tz_SetZero(std::to_string(n), 10);
        std::memcpy(s.SelectedKeys.rows[static_cast<std::size_t>(n - 1)].numberingNo,
                    number.c_str(), number.size() + 1);
    }
    s.SelectedKeyCount = count;
    s.SelectedKeyPos = 1;
    s.CurrentRecNo = tz_SetZero("1", 10);
}

struct Figures {
    double registerNew = 0;
    double registerModify = 0;
    double write = 0;
};

bool measure(int households, const householdbench::StartedInstallation& install, Figures& f) {
    ProgramState& s = state();
    install.writeStore(households);
    forgetStoredHouseholds();
    bool ok = true;
    {
        s.CurrentSagyoKbn = 1;
        household::frmSetai screen;
        screen.show();
        QApplication::processEvents();
        ok = screen.firstDisplayOk();
        for (int i = 0; ok && i < kRegisters; ++i) {
            household::setCurrentHousehold(householdbench::storedHousehold(households + 1 + i));
            ok = screen.DispData() && screen.cmdChk_Click().gridsTaken;
            msgbox::scriptAnswers({msgbox::AnswerYes});
            auto start = std::chrono::steady_clock::now();
            screen.cmdSave_Click();
            QApplication::processEvents();
            f.registerNew += millisecondsSince(start) / kRegisters;

            // The write alone, of the same household as an update over the
            // form as read.
            int32_t rtn = 0;
            ok =
                ok && tz_TZLH_CyosaDataGet("2", s.CurrentDataFile,
                                           tz_SetZero(std::to_string(households + 1 + i), 10), rtn);
            const std::string asRead = currentRecordLine("2");
            household::setCurrentHousehold(householdbench::storedHousehold(households + 1 + i));
            start = std::chrono::steady_clock::now();
            ok = ok && entry::storeForm("2", entry::StoreWork::Update,
                                        household::currentHouseholdLine(), asRead);
            f.write += millisecondsSince(start) / kRegisters;
        }
        screen.CloseConfirmed = true;
    }
    {
        s.CurrentSagyoKbn = 2;
        listStored(kRegisters + 1);
        int32_t rtn = 0;
        ok = ok && tz_TZLH_CyosaDataGet("2", s.CurrentDataFile, s.CurrentRecNo, rtn);
        household::frmSetai screen;
        screen.show();
        QApplication::processEvents();
        ok = ok && screen.firstDisplayOk();
        for (int i = 0; ok && i < kRegisters; ++i) {
            msgbox::scriptAnswers({msgbox::AnswerYes});
            const auto start = std::chrono::steady_clock::now();
            screen.cmdSave_Click();
            QApplication::processEvents();
            f.registerModify += millisecondsSince(start) / kRegisters;
            ok = s.SelectedKeyPos == i + 2;
        }
        screen.CloseConfirmed = true;
    }
    std::size_t lines = 0;
    std::ifstream in(install.storePath(), std::ios::binary);
    for (std::string line; std::getline(in, line);) ++lines;
    return ok && lines == static_cast<std::size_t>(households + kRegisters);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const char* bin = benchsupport::folderArgument(argc, argv);
    std::vector<int> counts;
    for (int i = bin != nullptr ? 2 : 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
    if (counts.empty()) counts = {1000, 30000};
    if (*std::min_element(counts.begin(), counts.end()) < 1) {
        std::fprintf(stderr, "usage: household_register_bench [BIN folder] [households...]\n");
        return 2;
    }
    const householdbench::StartedInstallation install(bin);
    if (!install.started()) return 1;

    std::printf("%10s %14s %14s %14s\n", "households", "new: next ms", "modify: next", "write ms");
    bool ok = true;
    for (const int households : counts) {
        Figures f;
        const bool measured = measure(households, install, f);
        std::printf("%10d %14.1f %14.1f %14.1f%s\n", households, f.registerNew, f.registerModify,
                    f.write, measured ? "" : "   (a register failed)");
        ok = ok && measured;
    }
    return ok ? 0 : 1;
}
