// The second program of the concurrency tests: saves household forms of
// the installation's insurer, one after another, through the data store
// library as an entry screen of another installation sharing the data
// folder does, and prints "<numbering number> <status>" for each save as
// soon as it returns. Each form carries the last six digits of its
// numbering number as its extraction number, so that it can be found again
// once a submission run has renumbered it.
//
//   store_saver <BIN folder> <first number> <forms> <delay ms> <pause ms>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

#include "SurveyRecords.h"
#include "TZL_Haifu_Lib.h"
#include "platform/IniFile.h"
#include "testsupport/SyntheticForms.h"

int main(int argc, char** argv) {
    if (argc != 6 || ::chdir(argv[1]) != 0) {
        std::fputs("usage: store_saver <BIN folder> <first number> <forms> <delay ms> <pause ms>\n",
                   stderr);
        return 2;
    }
    const long long first = std::atoll(argv[2]);
    const int forms = std::atoi(argv[3]);
    const std::chrono::milliseconds delay(std::atoi(argv[4]));
    const std::chrono::milliseconds pause(std::atoi(argv[5]));
    const std::optional<platform::IniFile> settings =
        platform::IniFile::load(std::string(platform::kSettingsFile));
    testsupport::HouseholdLineFields fields;
    if (settings) fields.insurerNo = settings->value("VAL", "VAL_HOKENSYA_NO", fields.insurerNo);
    std::this_thread::sleep_for(delay);
    for (int i = 0; i < forms; ++i) {
        char number[16];
        std::snprintf(number, sizeof number, "%010lld", first + i);
        fields.numbering = number;
        fields.extraction = fields.numbering.substr(4);
        const std::string line = testsupport::householdLine(fields);
        rec::KnrTblRec management{};
        const int32_t status = TZLH_CyosaDataRenewal(2, 1, 0, line.c_str(), &management);
        std::printf("%s %d\n", number, status);
        std::fflush(stdout);
        std::this_thread::sleep_for(pause);
    }
    return 0;
}
