// Checks 10,000 generated household records with every rule of the seven
// household stages, the other households taken from a store file of the
// same records, and prints the records checked per second (goal: 20,000 on
// one core); then the time of re-checking one open form as the entry screen
// does (goal: under 1 ms). Times are the thread's processor time. A count
// of records as argument checks fewer, as when profiling.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "SurveyRecords.h"
#include "SurveyYearSetup.h"
#include "checktest/TestTables.h"
#include "ostrand/CheckDriver.h"
#include "ostrand/CheckHost.h"
#include "ostrand/CheckResults.h"
#include "ostrand/HouseholdChecks.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/OtherHouseholds.h"
#include "ostrand/OtherHouseholdsSession.h"
#include "ostrand/ProgramState.h"

namespace {

using namespace ostrand;
namespace hh = rec::household;

constexpr int kRepeats = 2000;

class SettingsScreen final : public CheckHost {
  public:
    std::string shownPrefecture() const override { return "13"; }
    std::string shownInsurerNo() const override { return "104"; }
    void setWaitCursor(bool) override {}
};

// Settings of survey year R8 (reference month October), the era calendar,
// the codes the household items use, 579 check-message rows and the insurer.
void setUpProgram() {
    resetState();
    resetCheckSession();
    msgbox::setHeadless(true);
    ProgramState& s = state();
    s.CurrentChosahyoKbn = "2";
    checkstest::setSurveyYearSettings();

    checktest::TestTables tables;
    tables.setCodes(
        "todoufuken_cd 13\nhihokensya_kibo 1 2 3 4 5\nsex 1 2\ns_hiho_kbn 1 2 3 4 5\n"
        "s_keigen_setai_kbn2 1 2 3 4 5 6 7 8\ns_work_kbn2 1 2 3 4 5 6\n"
        "s_fuka_keika_kbn 1 2 3 4 5 6 7 8\ns_tanki_koufu_kbn 1 2\ns_syotoku_umu 1 2 3 4\n"
        "s_syotoku_kind_kbn 01 02 03 04 05 06 07 08 09 10 11\n");
    for (int i = 0; i < 579; ++i) tables.addMessage(std::to_string(i), "1111", "1111", "0");
    checkstest::copyRows(s.CalInfoTable, tables.info().calendar, tables.info().calendarCount);
    checkstest::copyRows(s.CodeInfoTable, tables.info().codes, tables.info().codeCount);
    checkstest::copyRows(s.ChkErrMsgTableSE, tables.messages().data(), 579);
    rec::HokenInfoRec insurer{};
    std::memcpy(insurer.key, "13104", 6);
    insurer.group = 2;
    s.HokenInfoTable.rows.assign(1, insurer);
    s.HokenInfoTable.count = 1;
}

void put(std::string& record, rec::Field field, const std::string& value) {
    std::string aligned(field.width, ' ');
    const std::size_t n = std::min<std::size_t>(value.size(), field.width);
    aligned.replace(field.width - n, n, value.substr(0, n));
    rec::putField(record.data(), record.size(), field, aligned);
}

// One store line: a household of 1 to 6 persons with incomes, premium
// blocks with amounts, and A08 and A21 of every kind, so that every stage
// has rules that fire on some records.
std::string generate(int index, std::mt19937& random) {
    const auto pick = [&](int from, int to) {
        return std::uniform_int_distribution<int>(from, to)(random);
    };
    const auto yen = [&](int from, int to) { return std::to_string(pick(from, to) * 100); };
    std::string header(rec::header::kSize, ' ');
    char number[16];
    std::snprintf(number, sizeof number, "%010d", index + 1);
    put(header, rec::header::kSurveyYear, "2026");
    put(header, rec::header::kNumberingNo, number);
    put(header, rec::header::kFormKind, "2");
    put(header, rec::header::kDeletedFlag, "0");
    put(header, rec::header::kA22, std::to_string(pick(1, 4)));
    put(header, rec::header::kA23, yen(3000, 60000));

    std::string part(hh::kPartSize, ' ');
    const int persons = pick(1, 6);
    const std::pair<rec::Field, std::string> items[] = {
        {hh::kA01, "13"},
        {hh::kA02, "104"},
        {hh::kA03, "01"},
        {hh::kA04, "2"},
        {hh::kA05, std::to_string(100000 + index)},
        {hh::kA06, "2"},
        {hh::kA07, "1"},
        {hh::kA08, pick(0, 3) ? "1" : std::to_string(pick(2, 8))},
        {hh::kA09, std::to_string(pick(1, 6))},
        {hh::kA13, yen(500, 6000)},
        {hh::kA14, yen(100, 500)},
        {hh::kA18, yen(200, 2000)},
        {hh::kA19, yen(50, 200)},
        {hh::kA15, yen(100, 1500)},
        {hh::kA16, yen(50, 100)},
        {hh::kA20, "1"},
        {hh::kA21, std::to_string(pick(1, 8))},
        {hh::kA17, std::to_string(persons)},
        {hh::kD00, std::to_string(persons)}};
    for (const auto& [field, value] : items) put(part, field, value);
    for (const hh::PremiumRow& row : hh::kPremiumRows)
        for (int k = 1; k <= row.items; ++k) put(part, row.item(k), yen(0, 3000));
    // The per-household levies are the insurer's, now and then another.
    for (const hh::PremiumRow& row : hh::kPremiumRows)
        put(part, row.item(4), pick(0, 49) ? std::to_string(30000 / row.items) : yen(0, 300));

    std::string line = header + part;
    for (int p = 0; p < hh::kPersons; ++p) {
        std::string person(hh::kPersonSize, ' ');
        if (p < persons) {
            const int birthYear = p == 0 ? pick(20, 60) : pick(1, 63);
            char birth[8];
            std::snprintf(birth, sizeof birth, "3%02d%02d", birthYear, pick(1, 12));
            put(person, hh::kD01, std::to_string(p + 1));
            put(person, hh::kD02, pick(0, 4) ? "1" : std::to_string(pick(2, 3)));
            put(person, hh::kD03, p == 0 ? "0" : p == 1 ? "1" : "3");
            put(person, hh::kD04, p == 1 ? "2" : "1");
            put(person, hh::kD05, birth);
            put(person, hh::kD06, "1");
            put(person, hh::kD07, "01");
            put(person, hh::kD08, yen(0, 50000));
            put(person, hh::kD15, "330000");
            put(person, hh::kD16, yen(0, 40000));
            put(person, hh::kD17, pick(0, 3) ? "" : yen(0, 20000));
        }
        line += person;
    }
    return line;
}

void take(const std::string& line) {
    ProgramState& s = state();
    s.CurHeader.assign(line, 0, rec::header::kSize);
    s.CurrentRecNo.assign(line, rec::header::kNumberingNo.offset, rec::header::kNumberingNo.width);
    s.CurSetai.assign(line, rec::header::kSize, hh::kPartSize);
    for (int p = 0; p < hh::kPersons; ++p)
        s.CurSetaiin[static_cast<std::size_t>(p)].assign(
            line, rec::header::kSize + hh::personOffset(p), hh::kPersonSize);
}

// The time this thread ran on its core: other work on a busy machine does
// not count.
double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double secondsSince(double start) { return cpuSeconds() - start; }

}  // namespace

int main(int argc, char** argv) {
    const int records = argc > 1 ? std::max(std::atoi(argv[1]), 2) : 10000;
    setUpProgram();
    SettingsScreen screen;
    setCheckHost(&screen);

    std::mt19937 random(20261001);
    std::vector<std::string> lines;
    for (int i = 0; i < records; ++i) lines.push_back(generate(i, random));
    char folder[] = "/tmp/ostrand-bench-XXXXXX";
    if (mkdtemp(folder) == nullptr) return 1;
    const std::string store = std::string(folder) + "/TZ_R08_CYOSA_SE.txt";
    {
        std::ofstream out(store, std::ios::binary);
        for (const std::string& line : lines) out << line << "\r\n";
    }
    const std::string reference = tz_CheckReferenceDate();

    // The reception's re-check: every stored record, the store read once.
    int errors = 0, warnings = 0;
    double start = cpuSeconds();
    for (const std::string& line : lines) {
        take(line);
        prepareOtherHouseholds(store);
        tz_DataChk_SE();
        const std::string level = tz_GetChkLevel_SE();
        errors += level == "1";
        warnings += level == "2";
    }
    const double recheck = secondsSince(start);
    std::printf(
        "re-check of %d stored household records: %.3f s, %.0f records per second "
        "(%d with errors, %d with warnings only)\n",
        records, recheck, records / recheck, errors, warnings);

    // The same through the check driver, as the entry screens check.
    int32_t count = 0, fired = 0;
    start = cpuSeconds();
    for (const std::string& line : lines) {
        take(line);
        prepareOtherHouseholds(store);
        tz_DataCheck("2", 1, reference, count, state().LastRtn);
        fired += count;
    }
    const double driver = secondsSince(start);
    std::printf("through tz_DataCheck: %.3f s, %.0f records per second (%d rows fired)\n", driver,
                records / driver, fired);

    // One open form re-checked: the first time of the session reads the store.
    forgetStoredHouseholds();
    std::string openForm = lines[records / 2];
    std::memcpy(openForm.data() + rec::header::kSize + hh::kA21.offset, "3", 1);
    take(openForm);
    start = cpuSeconds();
    prepareOtherHouseholds(store);
    tz_DataCheck("2", 1, reference, count, state().LastRtn);
    const double first = secondsSince(start);
    start = cpuSeconds();
    for (int i = 0; i < kRepeats; ++i) {
        prepareOtherHouseholds(store);
        tz_DataCheck("2", 1, reference, count, state().LastRtn);
    }
    const double again = secondsSince(start) / kRepeats;
    std::printf(
        "re-check of one open form (A21 3, %zu other households listed): %.3f ms; the "
        "first of the session, reading the store: %.1f ms\n",
        state().OtherSetaiList.size() - 1, again * 1000, first * 1000);

    // The rules of the seven stages alone, without the stage frame's
    // keeping of the table (last, since it leaves the table as it is).
    {
        const std::vector<void (*)(HouseholdCheckInput&, RuleRows&)> stages = {
            householdStage1Rules, householdStage2Rules, householdStage3Rules, householdStage4Rules,
            householdStage5Rules, householdStage6Rules, householdStage7Rules};
        start = cpuSeconds();
        for (const std::string& line : lines) {
            take(line);
            prepareOtherHouseholds(store);
            HouseholdCheckInput check;
            RuleRows rows(state().ChkErrMsgTableSE);
            for (auto stage : stages) try {
                    stage(check, rows);
                } catch (...) {
                }
        }
        const double alone = secondsSince(start);
        std::printf("the rules alone, without the stage frame: %.3f s, %.0f records per second\n",
                    alone, records / alone);
    }

    std::filesystem::remove_all(folder);
    return 0;
}
