// Builds a layout file from its description (LAYOUT_DESCRIPTION.md):
//   tz_layout_build <description> <layout file>
// A fault in the description is reported with its line; no file is written.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "LayoutDescription.h"
#include "Utf16.h"

using namespace report_layout;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tz_layout_build <description> <layout file>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    const auto engine = makeEngine();
    std::unique_ptr<Report> report;
    if (engine->createReport(report) != status::kOk) {
        std::fprintf(stderr, "tz_layout_build: the engine makes no report\n");
        return 1;
    }
    if (const auto error = tools::buildFromDescription(text.str(), *report)) {
        std::fprintf(stderr, "%s:%d: %s\n", argv[1], error->line, error->message.c_str());
        return 1;
    }
    if (const Status st = report->save(utf8ToUtf16(argv[2]), true); st != status::kOk) {
        std::fprintf(stderr, "%s: cannot write (%d)\n", argv[2], st);
        return 1;
    }
    return 0;
}
