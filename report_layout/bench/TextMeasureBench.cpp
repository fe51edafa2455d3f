// Puts a text of 60,000 full-width characters into a text object whose two
// prohibit strings hold 60,000 characters each, as a crafted layout file
// may, and prints the time the put takes to measure and lay it out (goal:
// under 50 ms, so that no layout file can hold a load up).
#include <chrono>
#include <cstdio>
#include <string>

#include "report_layout/ReportObject.h"

using namespace report_layout;

int main() {
    std::unique_ptr<ReportObject> text;
    if (RAVOVU31_ObjectLibrary()->createObject(ObjectKind::Text, text) != status::kOk) return 1;
    Value ignored;
    const auto put = [&](std::int32_t id, std::u16string value) {
        const Value v = Value::text(std::move(value));
        return text->invoke(id, kInvokePut, std::span(&v, 1), ignored, UnitScale{}, nullptr);
    };
    put(316, std::u16string(60000, u'\u3044'));
    put(317, std::u16string(60000, u'\u3046'));
    const auto start = std::chrono::steady_clock::now();
    if (put(300, std::u16string(60000, u'\u3042')) != status::kOk) return 1;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - start);
    std::printf("text of 60000 characters laid out in %lld ms (goal: under 50 ms)\n",
                static_cast<long long>(ms.count()));
    return 0;
}
