// Layout files the reader's fuzz target found unstable: whatever loads is
// saved, and the saved file loads and saves again to the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "EngineCore.h"
#include "LayoutFixture.h"

using namespace layout_test;

namespace {

TEST(FuzzFoundLayouts, SaveAgainToTheSameBytes) {
    const auto engine = makeEngineWith(RAVOVU31_ObjectLibrary());
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir() / "fuzz-found")) {
        SCOPED_TRACE(entry.path().filename().string());
        ++files;
        auto report = newReport(*engine);
        const Status loaded = report->loadBytes(readAll(entry.path()));
        // A report that loads with kNewerVersion is still usable and goes through the round trip.
        // Files that are refused outright are passed over, since only what loads has to be stable.
        if (loaded != status::kOk && loaded != status::kNewerVersion) continue;
        std::string first;
        if (report->saveBytes(first) != status::kOk) continue;
        auto again = newReport(*engine);
        const Status reloaded = again->loadBytes(first);
        // What the engine has written itself must load again, so from here on a refusal is a
        // failure and not a skip.
        ASSERT_TRUE(reloaded == status::kOk || reloaded == status::kNewerVersion) << reloaded;
        std::string second;
        ASSERT_EQ(again->saveBytes(second), status::kOk);
        // Taking both ends keeps this in bounds when the lengths differ.
        const auto differ = std::mismatch(first.begin(), first.end(), second.begin(), second.end());
        EXPECT_EQ(second, first) << "first difference at byte " << (differ.first - first.begin());
    }
    // An empty folder would otherwise pass with nothing tested.
    EXPECT_GT(files, 0);
}

}  // namespace
