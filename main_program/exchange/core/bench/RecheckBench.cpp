// ostrand_reception_recheck_bench [demo root]: on a copy of the laid-out demo
// root, or on the demo laid out for the run, re-checks household stores of
// 1,000 and 10,000 forms built from the demo's household samples, numbered
// 1 to N as a reception leaves them, and prints the wall time, forms per
// second, the bytes sent to storage over the store's size, and the ratio to checking
// the same forms alone (one read of the store for the other households).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "SurveyRecords.h"
#include "benchsupport/BenchInstallation.h"
#include "ostrand/CheckDriver.h"
#include "ostrand/CheckHost.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/OtherHouseholdsSession.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Startup.h"
#include "ostrand/StoreRecheck.h"
#include "ostrand/TableLoaders.h"

namespace {

namespace fs = std::filesystem;
using namespace ostrand;
using Clock = std::chrono::steady_clock;

class ConfiguredScreen final : public CheckHost {
  public:
    std::string shownPrefecture() const override { return state().Settings["VAL_TODOUFUKEN_NO"]; }
    std::string shownInsurerNo() const override { return state().Settings["VAL_HOKENSYA_NO"]; }
    void setWaitCursor(bool) override {}
};

std::vector<std::string> sampleLines(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() == rec::formKind(2)->lineSize) lines.push_back(line);
    }
    return lines;
}

void writeStore(const fs::path& store, const std::vector<std::string>& samples, int forms) {
    std::ofstream out(store, std::ios::binary | std::ios::trunc);
    for (int i = 0; i < forms; ++i) {
        std::string line = samples[static_cast<std::size_t>(i) % samples.size()];
        char number[16];
        std::snprintf(number, sizeof number, "%010d", i + 1);
        rec::putField(line.data(), line.size(), rec::header::kNumberingNo, number);
        out << line << "\r\n";
    }
}

// Bytes this process has sent to storage so far (not what it keeps in files
// in memory).
long long bytesWritten() {
    std::ifstream io("/proc/self/io");
    for (std::string key; io >> key;) {
        long long value = 0;
        io >> value;
        if (key == "write_bytes:") return value;
    }
    return 0;
}

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The forms checked alone: each taken into the record in work, its other
// households prepared from the store, its check and level.
double checkAlone(const fs::path& store) {
    std::ifstream in(store, std::ios::binary);
    const std::string storePath = store.string();
    const std::string reference = tz_CheckReferenceDate();
    const auto start = Clock::now();
    for (std::string line; std::getline(in, line);) {
        line.pop_back();
        takeRecordLine("2", line);
        prepareOtherHouseholds(storePath);
        int32_t fired = 0;
        tz_DataCheck("2", 1, reference, fired, state().LastRtn);
    }
    return secondsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
    const char* demo = benchsupport::folderArgument(argc, argv);
    if (argc > (demo != nullptr ? 2 : 1)) {
        std::cerr << "usage: ostrand_reception_recheck_bench [laid-out demo root]\n";
        return 2;
    }
    const benchsupport::BenchInstallation install(demo,
                                                  benchsupport::BenchInstallation::Given::Root);
    const fs::path& root = install.root();
    msgbox::setHeadless(true);
    if (!install.ready() || tz_Startup((root / "BIN").string()) != StartupOutcome::Ready) return 1;
    ConfiguredScreen screen;
    setCheckHost(&screen);
    ProgramState& s = state();
    // A temporary: assigning the literal trips a false -Wrestrict of GCC 12.
    s.CurrentChosahyoKbn = std::string("2");
    s.CurrentDataFile = s.Settings["CYOSA_DATA_SE"];
    if (!tz_LoadChkErrTable(tablekind::ErrMsgHousehold)) return 1;
    const std::vector<std::string> samples =
        sampleLines(root / "samples" / "municipality" / "se_findings.txt");
    const fs::path store = root / "DATA" / s.CurrentDataFile;

    std::printf("%8s %10s %10s %14s %12s %8s\n", "forms", "recheck s", "forms/s", "written/store",
                "checking s", "ratio");
    for (const int forms : {1000, 10000}) {
        writeStore(store, samples, forms);
        const double alone = checkAlone(store);
        writeStore(store, samples, forms);
        const auto size = static_cast<double>(fs::file_size(store));
        const long long before = bytesWritten();
        const auto start = Clock::now();
        const RecheckResult r = recheckStore("2", store.string());
        const double wall = secondsSince(start);
        const double written = static_cast<double>(bytesWritten() - before);
        if (!r.written() || r.forms != forms) return 1;
        std::printf("%8d %10.3f %10.0f %14.3f %12.3f %8.2f\n", forms, wall, forms / wall,
                    written / size, alone, wall / alone);
    }
    return 0;
}
