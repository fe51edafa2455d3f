// Writes the household CSV pair of 10,000 household forms of 20 insurers,
// three persons each, as one run of the CSV screen does, and prints the
// time (goal: under 2 s). A count of forms as argument writes fewer.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FormLines.h"
#include "ostrand/CsvWriter.h"
#include "ostrand/MessageBoxSeam.h"
#include "testsupport/TempDir.h"

int main(int argc, char** argv) {
    using namespace ostrand;
    namespace hh = rec::household;
    using test::body;
    using test::person;
    const int forms = argc > 1 ? std::atoi(argv[1]) : 10000;
    constexpr int kInsurers = 20;
    msgbox::setHeadless(true);

    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(forms));
    for (int i = 0; i < forms; ++i) {
        char insurer[16];
        char numbering[32];
        char extraction[16];
        std::snprintf(insurer, sizeof insurer, "%03d", 101 + i % kInsurers);
        std::snprintf(numbering, sizeof numbering, "13%s%05d", insurer, i / kInsurers + 1);
        std::snprintf(extraction, sizeof extraction, "%06d", i / kInsurers + 1);
        lines.push_back(test::formLine(2, numbering,
                                       {{body(hh::kA01), "13"},
                                        {body(hh::kA02), insurer},
                                        {body(hh::kA05), extraction},
                                        {body(hh::kA17), "03"},
                                        {body(hh::kPremiumRows[0].item(1)), "   12345678"},
                                        {body(hh::kPremiumRows[6].item(5)), "     -123456"},
                                        {body(hh::kD00), "03"},
                                        {person(0, hh::kD01), "01"},
                                        {person(1, hh::kD01), "02"},
                                        {person(2, hh::kD08), "   1200000"}}));
    }

    testsupport::TempDir folder;
    csv::HouseholdCsvWriter writer({folder.str() + "/", "R", "05", "13", "世帯票", "CSV"},
                                   [](const std::string&) {});
    const auto start = std::chrono::steady_clock::now();
    bool ok = true;
    for (std::size_t i = 0; ok && i < lines.size(); ++i)
        ok = writer.write(csv::writePositionOf(i, lines.size()), lines[i]);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::uintmax_t bytes = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        bytes += entry.file_size();
    std::printf("household CSV pair: %d forms of %d insurers, %ju bytes in %.3f s (goal < 2 s)%s\n",
                forms, kInsurers, bytes, seconds, ok ? "" : " FAILED");
    return ok ? 0 : 1;
}
