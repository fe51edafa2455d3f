// Prints the time of record -> grid texts and of grid texts -> record on a
// household with every item and all thirteen persons filled.
#include <chrono>
#include <cstdio>

#include "HouseholdLines.h"

using namespace ostrand::household;

namespace {

template <typename F>
double microsecondsPerCall(int calls, F&& f) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < calls; ++i) f();
    const std::chrono::duration<double, std::micro> spent =
        std::chrono::steady_clock::now() - start;
    return spent.count() / calls;
}

}  // namespace

int main() {
    const std::string line = test::demoLine();
    PersonAges ages;
    ages.fill("42");
    constexpr int kCalls = 2000;
    std::size_t sink = 0;
    const double display = microsecondsPerCall(kCalls, [&] {
        sink += displayHousehold(line, ages, test::listOf).grids.text(5, 17, 14).size();
    });
    const HouseholdDisplay shown = displayHousehold(line, ages, test::listOf);
    const double read = microsecondsPerCall(
        kCalls, [&] { sink += readHousehold(shown.grids, shown.keptCodes, line).line.size(); });
    std::printf("household record -> grid texts: %.1f us per household\n", display);
    std::printf("grid texts -> household record: %.1f us per household\n", read);
    return sink == 0 ? 1 : 0;
}
