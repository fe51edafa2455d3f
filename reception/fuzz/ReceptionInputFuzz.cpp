// Fuzz target of the reception program's pre-check: the input is the input
// file of each form kind. The pre-check must answer 0, 9 or 15 as the size
// and the lines of the file say, report its findings in file order with
// record numbers of lines that exist, one system log line for each, and
// close the reception log with its end line.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "PreCheck.h"
#include "RunState.h"
#include "SurveyRecords.h"
#include "Texts.h"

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

// The folder the fuzzer started in, where it keeps its findings.
const fs::path g_start = fs::current_path();

[[noreturn]] void broken(int line, const char* what) {
    std::fprintf(stderr, "reception_input_fuzz:%d: %s\n", line, what);
    fs::current_path(g_start);
    std::abort();
}
#define CHECK(condition) \
    if (!(condition)) broken(__LINE__, #condition)

void writeBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    CHECK(static_cast<bool>(out));
}

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Lines split at `end`; at LF, one CR before it is dropped as the readers do.
std::vector<std::string> linesOf(std::string_view bytes, std::string_view end = "\n") {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t at = bytes.find(end);
        std::string_view line = bytes.substr(0, at);
        if (end == "\n" && at != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        bytes = at == std::string_view::npos ? std::string_view() : bytes.substr(at + end.size());
    }
    return lines;
}

struct Installation {
    fs::path root;
    Installation() {
        const char* base = fs::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::string name = std::string(base) + "/reception_input_fuzz_XXXXXX";
        CHECK(::mkdtemp(name.data()) != nullptr);
        root = name;
        for (const char* folder : {"BIN", "LOG", "IN_DATA"}) fs::create_directory(root / folder);
        writeBytes(root / "BIN" / "TZ_HF.ini",
                   "[DIR]\r\nLOG=\\LOG\r\n[LOG]\r\nSYS_LOG=SysLog.log\r\n"
                   "DATA_READ_HS_LOG=Read.log\r\nDATA_READ_SE_LOG=Read.log\r\n"
                   "DATA_READ_KI_LOG=Read.log\r\n");
    }
    ~Installation() {
        std::error_code ignored;
        fs::current_path(g_start, ignored);
        fs::remove_all(root, ignored);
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

// The record numbers of the findings of a reception log, in log order.
std::vector<int> findingNumbers(const std::string& log) {
    std::vector<int> numbers;
    for (const std::string& line : linesOf(log, "\r\n")) {
        if (line.size() < 8 || line.compare(line.size() - 2, 2, "] ") != 0 ||
            line[line.size() - 8] != '[')
            continue;
        numbers.push_back(std::atoi(line.substr(line.size() - 7, 5).c_str()));
    }
    return numbers;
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
    CHECK(!state.readLog.isOpen());
    const std::size_t cancelLines = linesOf(readBytes(sysLog), "\r\n").size();

    if (!sizeFits(kind, input.size())) {
        CHECK(status == reception::kInputSizeError && cancelLines == 1);
        return;
    }
    if (kind.kind == 1 && input.size() != kind.lineSize + 2) {
        CHECK(status == reception::kPreCheckError && cancelLines == 1);
        return;
    }
    // One length for every line: the first valid one (the insurer form has
    // only one).
    std::size_t length = 0;
    for (const std::string& line : lines)
        if (length == 0 && kind.isLineSize(line.size())) length = line.size();
    bool lengthsFit = true;
    for (const std::string& line : lines) lengthsFit = lengthsFit && line.size() == length;
    if (status == 0) {
        CHECK(lengthsFit && cancelLines == 0 && !fs::exists(readLog));
        return;
    }
    CHECK(status == reception::kPreCheckError);
    const std::string log = readBytes(readLog);
    const std::string end = "\r\n" + std::string(reception::text::kEndLine) + "\r\n\r\n";
    CHECK(log.size() >= end.size() && log.compare(log.size() - end.size(), end.size(), end) == 0);
    const std::vector<int> numbers = findingNumbers(log);
    CHECK(!numbers.empty() && numbers.size() == cancelLines);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        CHECK(numbers[i] >= 1 && static_cast<std::size_t>(numbers[i]) <= lines.size());
        CHECK(i == 0 || numbers[i - 1] <= numbers[i]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Installation& inst = installation();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    writeBytes(inst.root / "IN_DATA" / "input.txt", input);
    const std::vector<std::string> lines = linesOf(input);
    CHECK(::chdir((inst.root / "BIN").c_str()) == 0);
    for (const rec::FormKind& kind : rec::kFormKinds) preCheckAs(kind, input, lines);
    fs::current_path(g_start);  // libFuzzer writes its findings there
    return 0;
}
