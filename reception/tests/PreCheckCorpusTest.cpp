// Broken input files that the pre-check fuzzer turned up, each with the
// findings the line rules give for it.
#include <string>
#include <vector>

#include "ReceptionFixture.h"
#include "testsupport/Files.h"

namespace rtest {
namespace {

const char* const kLength = "      ◇ １レコードサイズ不正              --- レコード番号 [%5d] ";

std::string at(const char* format, int line) {
    char text[256];
    std::snprintf(text, sizeof text, format, line);
    return text;
}

// The finding lines of a pre-check log (UTF-8), between banner and end line.
std::vector<std::string> findingsOf(const std::string& log) {
    const std::string banner = "事前チェックエラー ★★ \r\n\r\n";
    const std::size_t from = log.find(banner);
    const std::size_t to = log.find("\r\n                             －－－  End");
    if (from == std::string::npos || to == std::string::npos) return {"<no pre-check log>"};
    std::vector<std::string> lines;
    for (std::size_t at = from + banner.size(); at < to;) {
        const std::size_t end = log.find("\r\n", at);
        lines.push_back(log.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

class PreCheckCorpus : public Reception {};

TEST_F(PreCheckCorpus, AnEmptyLineIsALengthFindingWhereverItStands) {
    const struct {
        const char* what;
        int kind;
        std::string bytes;
        std::vector<std::string> findings;
    } cases[] = {
        // Found by the fuzzer: CR LF, then a lone LF; 268 bytes fit the
        // older member layout's size.
        {"short line, then an empty one",
         3,
         record(3).substr(0, 265) + "\r\n\n",
         {at(kLength, 1), at(kLength, 2)}},
        {"empty line first",
         2,
         "\r\n" + record(2).substr(0, 1853) + "\r\n",
         {at(kLength, 1), at(kLength, 2)}},
        {"empty line after a record",
         3,
         file({record(3), "", record(3).substr(0, 285)}),
         {at(kLength, 2), at(kLength, 3)}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(receive(c.kind, c.bytes), 15) << c.what;
        EXPECT_EQ(findingsOf(readLog(c.kind)), c.findings) << c.what;
        EXPECT_EQ(sysLog().size(), c.findings.size() + 2) << c.what;  // Start, End
        EXPECT_EQ(store(c.kind), "") << c.what;
        std::filesystem::remove(root_.folder("LOG") / "SysLog.log");
    }
}

}  // namespace
}  // namespace rtest
