// One CSV run of the prefecture's household forms: 10,000 forms of 20
// insurers' received files, three persons each, searched file by file,
// fetched through the run's reader and written as the household CSV pair,
// as the CSV screen does. Prints the time (goal: under 2 s) and how often
// each received file was read (goal: once), then the same fetches through
// the store's one-record fetch for comparison. A count of forms as first
// argument writes fewer; "--no-compare" leaves the comparison out.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "FormLines.h"
#include "NohinFileName.h"
#include "ostrand/CsvWriter.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RunFormReader.h"
#include "ostrand/Startup.h"
#include "platform/Paths.h"
#include "testsupport/Files.h"
#include "testsupport/ProgramInstall.h"

namespace {

using namespace ostrand;
namespace hh = rec::household;
using Clock = std::chrono::steady_clock;
// Shared by the writing, the search and the read count, which must all cover the same files;
// 10,000 forms make 500 per insurer.
constexpr int kInsurers = 20;

// Seconds since `start`, from a clock that never runs backwards.
double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Three digits starting at 101, so 0 gives "101" and 19 gives "120".
std::string insurerNo(int i) {
    char text[12];
    std::snprintf(text, sizeof text, "%03d", 101 + i);
    return text;
}

// The received files: form i belongs to insurer i % 20.
void writeReceivedFiles(const testsupport::ProgramInstall& install, int forms) {
    // Each insurer's text is gathered in memory and written in one go after the loop, since
    // consecutive forms go to different files.
    std::vector<std::string> files(kInsurers);
    for (int i = 0; i < forms; ++i) {
        const std::string insurer = insurerNo(i % kInsurers);
        char numbering[32];
        char extraction[16];
        // Numbers run per insurer from 1: form 25 goes to insurer 5 ("106") as its second form,
        // numbered "1310600002" with extraction "000002".
        std::snprintf(numbering, sizeof numbering, "13%s%05d", insurer.c_str(), i / kInsurers + 1);
        std::snprintf(extraction, sizeof extraction, "%06d", i / kInsurers + 1);
        files[static_cast<std::size_t>(i % kInsurers)] +=
            test::formLine(2, numbering,
                           {{rec::header::kSurveyYear, "2023"},
                            {rec::header::kFormKind, "2"},
                            {rec::header::kCheckStatus, "0"},
                            {rec::header::kDeletedFlag, "0"},
                            {test::body(hh::kA01), "13"},
                            {test::body(hh::kA02), insurer},
                            {test::body(hh::kA04), "3"},
                            {test::body(hh::kA05), extraction},
                            {test::body(hh::kA17), "03"},
                            {test::body(hh::kPremiumRows[0].item(1)), "   12345678"},
                            {test::body(hh::kPremiumRows[6].item(5)), "     -123456"},
                            {test::body(hh::kD00), "03"},
                            {test::person(0, hh::kD01), "01"},
                            {test::person(1, hh::kD01), "02"},
                            {test::person(2, hh::kD08), "   1200000"}}) +
            "\r\n";
    }
    for (int k = 0; k < kInsurers; ++k)
        testsupport::writeFile(
            install.folder("IN_DATA") / tzlh::nohinFileName("R05", "13", insurerNo(k), 2),
            files[static_cast<std::size_t>(k)]);
}

// What a later fetch needs to find one form: its file and its number in it.
struct Listed {
    std::string dataFile;
    std::string numberingNo;
};

// The search of every insurer's file, as the screen lists them.
std::vector<Listed> search() {
    ProgramState& s = state();
    std::vector<Listed> listed;
    for (int k = 0; k < kInsurers; ++k) {
        // Built from the same parts as in writeReceivedFiles and in the read count of main; a
        // differing part would name another file.
        const std::string file = tzlh::nohinFileName("R05", "13", insurerNo(k), 2);
        int32_t rtn = 0;
        // One failed search discards the whole list, and main takes an empty list as a failed run.
        if (!tz_TZLH_CyosaDataSearch(-1, insurerNo(k), "2", " ",
                                     platform::joinPath(s.Settings["IN_DATA"], "\\" + file), rtn))
            return {};
        // Hits are copied out of the shared program state before the next insurer's search. The
        // result is ordered file by file.
        for (int32_t h = 0; h < s.SearchHits.count; ++h)
            listed.push_back({file, s.SearchHits.rows[static_cast<std::size_t>(h)].numberingNo});
    }
    return listed;
}

}  // namespace

int main(int argc, char** argv) {
    // Only a first argument starting with a digit is a count, so "--no-compare" alone keeps the
    // 10,000 forms. The cast keeps isdigit within its allowed range for negative chars.
    const int forms = argc > 1 && std::isdigit(static_cast<unsigned char>(argv[1][0]))
                          ? std::atoi(argv[1])
                          : 10000;
    bool compare = true;
    for (int i = 1; i < argc; ++i) compare = compare && std::strcmp(argv[i], "--no-compare") != 0;
    msgbox::setHeadless(true);
    testsupport::ProgramInstall install({{"VAL", "VAL_USER_KBN", "2"}});
    // One line for each insurer used here, written before tz_Startup is called.
    std::string info;
    for (int k = 0; k < kInsurers; ++k) info += "13" + insurerNo(k) + ",X,2,2,2,3\r\n";
    testsupport::writeFile(install.table("HokensyaInfo.txt"), info);
    if (tz_Startup(install.bin().string()) != StartupOutcome::Ready) return 1;
    writeReceivedFiles(install, forms);
    // A folder of its own below OUT_DATA, so that the byte count at the end sums only what lies
    // there; the run's note goes to OUT_DATA itself.
    const std::filesystem::path folder = install.folder("OUT_DATA") / "csv";
    std::filesystem::create_directories(folder);

    // Started after the received files are written, so making the test data is not timed.
    const auto start = Clock::now();
    const std::vector<Listed> listed = search();
    const double searched = since(start);
    // The opener does nothing, which keeps the closing call from opening a file manager.
    csv::HouseholdCsvWriter writer(
        {folder.string() + "/", "R", "05", "13", "世帯票", "CSV", install.folder("OUT_DATA")},
        [](const std::string&) {});
    csv::RunFormReader reader;
    bool ok = !listed.empty();
    for (std::size_t i = 0; ok && i < listed.size(); ++i) {
        int32_t rtn = 0;
        // The fetch must come first: currentRecordLine takes no form, only the kind, and so
        // depends on the record just fetched. The position tells the writer when to open and when
        // to replace the files; of 10,000 forms, index 0 is FirstForm and 9999 is LastForm. The
        // first failure ends the loop.
        ok = reader.fetch("2", listed[i].dataFile, listed[i].numberingNo, rtn) &&
             writer.write(csv::writePositionOf(i, listed.size()), currentRecordLine("2"));
    }
    // Covers search, fetches and writing together, as `start` was taken before the search.
    const double seconds = since(start);
    // The highest count over all the files, so a single file read twice shows up.
    int mostReads = 0;
    for (int k = 0; k < kInsurers; ++k)
        mostReads = std::max(
            mostReads, reader.readsOf("2", tzlh::nohinFileName("R05", "13", insurerNo(k), 2)));
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        bytes += entry.file_size();
    std::printf(
        "household CSV run: %zu forms of %d insurers listed in %.3f s, %ju CSV bytes written in "
        "%.3f s in all (goal < 2 s); reads per received file: %d (goal 1)%s\n",
        listed.size(), kInsurers, searched, bytes, seconds, mostReads, ok ? "" : " FAILED");

    // Compared only after a successful run. A failing fetch here also turns the exit code to 1,
    // whereas the time and read goals are just printed.
    if (compare && ok) {
        const auto again = Clock::now();
        for (const Listed& l : listed) {
            int32_t rtn = 0;
            ok = ok && tz_TZLH_CyosaDataGet("2", l.dataFile, l.numberingNo, rtn);
        }
        // The read count is worked out, not measured: one read per fetch makes 10000 / 20 = 500
        // for each file.
        std::printf("the same fetches form by form: %.3f s, reads per received file: %zu\n",
                    since(again), listed.size() / kInsurers);
    }
    return ok ? 0 : 1;
}
