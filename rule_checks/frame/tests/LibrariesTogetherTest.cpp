// The form check libraries loaded into one process, each by its own path and
// with RTLD_LOCAL, as the reception program has them: every library keeps its
// own check state and shows nothing but its export.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "SurveyRecords.h"
#include "checktest/TestTables.h"

namespace {

using MemberCheck = int32_t (*)(int32_t, const TzMasterTblInfo*, int32_t, const char*, int32_t*);
using InsurerCheck = int32_t (*)(int32_t, const TzMasterTblInfo*, const char*, int32_t*);
using HouseholdCheck = int32_t (*)(int32_t, const TzMasterTblInfo*, int32_t, int32_t, int32_t,
                                   int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                                   const char*, int32_t*);

// The environment variable wins over the directory fixed at build time, so the same test can run
// against libraries in another place.
std::filesystem::path binDir() {
    const char* dir = std::getenv("TZ_BIN_DIR");
    return dir != nullptr ? dir : TZ_BUILT_BIN_DIR;
}

void* open(const std::string& name) {
    // RTLD_NOW resolves every symbol during loading, so an unresolved one shows as a null handle
    // here and not in the middle of a check.
    return dlopen((binDir() / name).c_str(), RTLD_NOW | RTLD_LOCAL);
}

// Rules "01" to the last one, all disabled but "02".
std::string messages(int last, const std::string& severity) {
    std::string text;
    for (int n = 1; n <= last; ++n) {
        // Twelve bytes hold any 32-bit int with its sign and terminator.
        char key[12];
        std::snprintf(key, sizeof key, "%02d", n);
        // The first flag enables the rule in mode 1, the mode both checks are called with.
        text += std::string(key) + (n == 2 ? " 10000 " : " 00000 ") + severity + "\n";
    }
    return text;
}

// A frame function that would be shared between the libraries if it were
// exported: checkframe::hits().
constexpr const char* kFrameSymbol = "_ZN10checkframe4hitsEv";

TEST(LibrariesTogether, EachKeepsItsOwnStateAndShowsOnlyItsExport) {
    void* member = open("libtz_KI_DataChk_v08.so");
    void* insurer = open("libTz_HS_DataChk_v08.so");
    ASSERT_NE(member, nullptr) << dlerror();
    ASSERT_NE(insurer, nullptr) << dlerror();
    auto ki = reinterpret_cast<MemberCheck>(dlsym(member, "tz_KI_DataChk"));
    auto hs = reinterpret_cast<InsurerCheck>(dlsym(insurer, "tz_HS_DataChk"));
    ASSERT_NE(ki, nullptr);
    ASSERT_NE(hs, nullptr);
    // dlsym on a handle searches that library and its dependencies, so null shows that neither
    // library reaches the other's export.
    EXPECT_EQ(dlsym(member, "tz_HS_DataChk"), nullptr);
    EXPECT_EQ(dlsym(insurer, "tz_KI_DataChk"), nullptr);

    const std::filesystem::path householdPath = binDir() / "libtz_SE_DataChk_v08.so";
    // The household library is optional: a null handle leaves its steps out, while the other two
    // must load.
    void* household =
        std::filesystem::exists(householdPath) ? open(householdPath.filename()) : nullptr;
    for (void* lib : {member, insurer, household}) {
        if (lib != nullptr) {
            EXPECT_EQ(dlsym(lib, kFrameSymbol), nullptr);
        }
    }

    // The member check finds an error, the insurer check a warning.
    checktest::TestTables memberTables;
    memberTables.setCodes("todoufuken_cd 13");
    memberTables.setMessages(messages(21, "11111"));
    checktest::Body memberBody(rec::member::kBodySize);
    // K02 is the value that makes rule "02" fire. Severity 1 in all modes makes it an error here,
    // and severity 2 makes the insurer's "02" a warning.
    memberBody.put(rec::member::kK02.offset, "299").put(rec::member::kPersonCount.offset, "00");

    checktest::TestTables insurerTables;
    insurerTables.setCodes("todoufuken_cd 13");
    insurerTables.setMessages(messages(43, "22222"));
    checktest::Body insurerBody(rec::insurer::kBodySize);
    insurerBody.put(rec::insurer::kH02.offset, "000");

    // The calls alternate over two rounds, so a hit count or table pointer shared between the
    // libraries would show up as a wrong count, result or level.
    for (int round = 0; round < 2; ++round) {
        int32_t memberHits = -1;
        int32_t insurerHits = -1;
        memberTables.clearLevels();
        insurerTables.clearLevels();
        EXPECT_EQ(ki(1, &memberTables.info(), 65, memberBody.c_str(), &memberHits),
                  datachk::kErrors);
        if (household != nullptr) {
            auto se = reinterpret_cast<HouseholdCheck>(dlsym(household, "tz_SE_DataChk"));
            ASSERT_NE(se, nullptr);
            int32_t householdHits = -1;
            // A refused call placed between the other two: it must reset its own count to 0 and
            // leave the insurer check that follows unaffected.
            EXPECT_EQ(se(0, &memberTables.info(), 0, 0, 0, 0, 0, 0, 0, 0, 0, "", &householdHits),
                      datachk::kBadMode);
            EXPECT_EQ(householdHits, 0);
        }
        EXPECT_EQ(hs(1, &insurerTables.info(), insurerBody.c_str(), &insurerHits),
                  datachk::kWarningsOnly);
        EXPECT_EQ(memberHits, 1);
        EXPECT_EQ(insurerHits, 1);
        // The same key fires in both libraries, so each table must show its own mark.
        EXPECT_EQ(memberTables.fired(), std::vector<std::string>{"02"});
        EXPECT_EQ(insurerTables.level("02"), "2");
    }
    if (household == nullptr) std::puts("household check library not built: left out");
    // Closing comes last because ki and hs point into the loaded code. A household library that
    // was left out has no handle to close.
    for (void* lib : {member, insurer, household})
        if (lib != nullptr) dlclose(lib);
}

}  // namespace
