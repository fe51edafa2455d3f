// Fuzz target of the reception program's pre-check: the input is the input
// file of each form kind. The pre-check must answer 0, 9 or 15 as the size
// and the lines of the file say, and report exactly the findings the line
// rules give, in file order, each in the reception log and as one system log
// line, the reception log closed with its end line.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#define FUZZ_TARGET_NAME "reception_input_fuzz"
#include "FuzzHarness.h"
#include "PreCheck.h"
#include "RunState.h"
#include "SurveyRecords.h"
#include "Texts.h"
#include "platform/NumberText.h"

namespace fs = std::filesystem;

namespace reception {

// The run's clock, fixed: the program takes it from its run.
std::tm now() {
    std::tm t{};
    t.tm_year = 123;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 9;
    return t;
}

}  // namespace reception

namespace {

using fuzz::linesOf;
using fuzz::readBytes;
using fuzz::writeBytes;

struct Installation {
    fuzz::ScratchRoot scratch{FUZZ_TARGET_NAME, {"BIN", "LOG", "IN_DATA"}};
    const fs::path& root = scratch.root();
    Installation() {
        writeBytes(root / "BIN" / "TZ_HF.ini",
                   "[DIR]\r\nLOG=\\LOG\r\n[LOG]\r\nSYS_LOG=SysLog.log\r\n"
                   "DATA_READ_HS_LOG=Read.log\r\nDATA_READ_SE_LOG=Read.log\r\n"
                   "DATA_READ_KI_LOG=Read.log\r\n");
    }
};

const Installation& installation() {
    static const Installation it;
    return it;
}

bool sizeFits(const rec::FormKind& kind, std::size_t size) {
    return size % (kind.lineSize + 2) == 0 ||
           (kind.olderLineSize != 0 && size % (kind.olderLineSize + 2) == 0);
}

std::string numbered(std::string_view message, std::size_t line) {
    char number[16];
    std::snprintf(number, sizeof number, "%5zu", line);
    std::string text(message);
    return text.replace(text.find("%s"), 2, number);
}

// The findings of the lines, in file order, from the line rules: the length
// (one for every line, fixed by the first valid one without a NUL or CR) and, for a line of that
// length, the kind, year, prefecture, insurer and the kind's own items.
std::vector<std::string> expectedFindings(const rec::FormKind& kind,
                                          const std::vector<std::string>& lines) {
    namespace t = reception::text;
    namespace hh = rec::household;
    std::vector<std::string> findings;
    std::size_t length = 0;
    for (std::size_t n = 1; n <= lines.size(); ++n) {
        const std::string_view line = lines[n - 1];
        auto found = [&](std::string_view message) { findings.push_back(numbered(message, n)); };
        // A NUL or a CR makes a line no record, whatever its length.
        const bool breaking = line.find_first_of(std::string_view("\0\r", 2)) != line.npos;
        if (!breaking && length == 0 && kind.isLineSize(line.size())) length = line.size();
        if (breaking || length == 0 || line.size() != length) {
            found(t::kLengthFinding);
            continue;
        }
        auto at = [&](std::size_t offset, std::size_t width) {
            return offset >= line.size() ? std::string_view() : line.substr(offset, width);
        };
        if (line[22] != kind.digit) found(t::kKindFinding);
        if (at(0, 4) != "2023") found(t::kYearFinding);
        if (at(50, 2) != "13") found(t::kPrefectureFinding);
        if (at(52, 3) != "101") found(t::kInsurerFinding);
        if (kind.kind == 1 && at(55, 2) != "01") found(t::kCategoryFinding);
        if (kind.kind == 1) continue;
        if (at(kind.kind == 2 ? 57 : 55, 1) != "3") found(t::kGroupFinding);
        const std::string_view count = at(kind.kind == 2 ? 50 + 932 : 50 + 143, 2);
        const int32_t persons = platform::leadingNumber(count);
        if (persons < 1 || persons > 13 || count[1] == ' ') found(t::kCountFinding);
        // Slots past the thirteenth do not exist; past the line they read empty.
        for (int32_t i = 0; kind.kind == 2 && i < std::min(persons, hh::kPersons); ++i) {
            const std::string_view d01 = at(50 + 934 + 67 * static_cast<std::size_t>(i), 2);
            if (platform::leadingNumber(d01) != i || d01 == "  ") found(t::kNumberingFinding);
        }
    }
    return findings;
}

void preCheckAs(const rec::FormKind& kind, std::string_view input,
                const std::vector<std::string>& lines) {
    const Installation& inst = installation();
    const fs::path readLog = inst.root / "LOG" / "Read.log";
    const fs::path sysLog = inst.root / "LOG" / "SysLog.log";
    fs::remove(readLog);
    fs::remove(sysLog);

    reception::RunState state;
    state.kind = kind.kind;
    state.inputNative = (inst.root / "IN_DATA" / "input.txt").string();
    state.inputText = state.inputNative;
    state.logFolder = "..\\LOG";
    state.surveyYear = "2023";
    state.prefectureNo = "13";
    state.insurerNo = "101";
    state.insurerCategory = "01";
    state.group = "3";
    state.startTime = reception::now();
    const int status = reception::preCheck(state);
    FUZZ_CHECK(!state.readLog.isOpen());
    const std::size_t cancelLines = linesOf(readBytes(sysLog), "\r\n").size();

    if (!sizeFits(kind, input.size())) {
        FUZZ_CHECK(status == reception::kInputSizeError && cancelLines == 1);
        return;
    }
    if (kind.kind == 1 && input.size() != kind.lineSize + 2) {
        FUZZ_CHECK(status == reception::kPreCheckError && cancelLines == 1);
        return;
    }
    const std::vector<std::string> findings = expectedFindings(kind, lines);
    if (findings.empty()) {
        FUZZ_CHECK(status == 0 && cancelLines == 0 && !fs::exists(readLog));
        return;
    }
    FUZZ_CHECK(status == reception::kPreCheckError && cancelLines == findings.size());
    // The log after its header: the banner, every finding, the end line.
    std::string tail = std::string(reception::text::kPreCheckBanner) + "\r\n\r\n";
    for (const std::string& finding : findings) tail += finding + "\r\n";
    tail += "\r\n" + std::string(reception::text::kEndLine) + "\r\n\r\n";
    const std::string log = readBytes(readLog);
    FUZZ_CHECK(log.size() > tail.size() &&
               log.compare(log.size() - tail.size(), tail.size(), tail) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Installation& inst = installation();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    writeBytes(inst.root / "IN_DATA" / "input.txt", input);
    const std::vector<std::string> lines = linesOf(input);
    FUZZ_CHECK(::chdir((inst.root / "BIN").c_str()) == 0);
    for (const rec::FormKind& kind : rec::kFormKinds) preCheckAs(kind, input, lines);
    fs::current_path(fuzz::startFolder());  // libFuzzer writes its findings there
    return 0;
}
