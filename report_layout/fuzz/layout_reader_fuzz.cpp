// Fuzz target of the layout reader: any bytes are loaded as a layout file;
// whatever loads is saved, and the saved file must load and save again to
// the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "EngineCore.h"

using namespace report_layout;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto engine = makeEngineWith(RAVOVU31_ObjectLibrary());
    std::unique_ptr<Report> report;
    if (engine->createReport(report) != status::kOk) std::abort();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const Status loaded = report->loadBytes(input);
    if (loaded != status::kOk && loaded != status::kNewerVersion) return 0;
    std::string first;
    if (report->saveBytes(first) != status::kOk) return 0;
    std::unique_ptr<Report> again;
    if (engine->createReport(again) != status::kOk) std::abort();
    const Status reloaded = again->loadBytes(first);
    if (reloaded != status::kOk && reloaded != status::kNewerVersion) std::abort();
    std::string second;
    if (again->saveBytes(second) != status::kOk || second != first) std::abort();
    return 0;
}
