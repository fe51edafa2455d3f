// Fuzz target of the check-message table loader: the input is a table file.
// The loader must keep within the caller's records, and a table it accepts
// must hold exactly the input's lines: each record's seven texts and item
// codes the line's fields (a run of commas one separator), the count the
// number of codes, every text ended inside its slot, and each rule found
// again by its key.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#define FUZZ_TARGET_NAME "err_msg_table_fuzz"
#include "Brn_String.h"
#include "FuzzHarness.h"
#include "TZL_Common.h"

namespace {

using fuzz::linesOf;

constexpr int32_t kMaxRecords = 160;  // the largest seed loads whole

const std::string& scratchFile() {
    static const std::string path = [] {
        char name[] = "/tmp/err_msg_table_fuzz_XXXXXX";
        const int fd = ::mkstemp(name);
        FUZZ_CHECK(fd >= 0);
        ::close(fd);
        return std::string(name);
    }();
    return path;
}

// Fields between runs of commas; none empty.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < line.size()) {
        const std::size_t comma = line.find(',', at);
        const std::size_t end = comma == std::string_view::npos ? line.size() : comma;
        if (end > at) fields.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return fields;
}

// The loader's status from the line rules: at most the caller's records
// and 1022 characters a line, seven texts within their widths, a count the
// number reader takes (up to 127 characters, at most 2147483647), item codes
// of at most 7 characters only with a count, fewer than 100 of them, and as
// many as the count says.
int32_t expectedStatus(const std::vector<std::string>& lines) {
    static constexpr std::size_t kWidths[7] = {15, 5, 5, 5, 1, 127, 31};
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (n == kMaxRecords) return -4;
        if (lines[n].size() > 1022 || lines[n].size() < 7) return -3;
        const std::vector<std::string_view> f = fieldsOf(lines[n]);
        int32_t count = 0;
        std::size_t codes = 0;
        for (std::size_t i = 0; i < f.size(); ++i) {
            if (i < 7 && f[i].size() > kWidths[i]) return -3;
            if (i == 7) {
                const std::string text(f[i]);
                double value = 0;
                if (text.size() > 127 ||
                    BNS_AscToBin(static_cast<int32_t>(text.size() + 1), text.c_str(), &value) !=
                        0 ||
                    value > 2147483647.0 || value < -2147483648.0)
                    return -3;
                count = static_cast<int32_t>(value);
            }
            if (i > 7 && (count == 0 || f[i].size() >= kErrMsgItemCodeSize)) return -3;
            if (i > 7 && ++codes == kErrMsgItemSlots) return -4;
        }
        if (f.size() < 7 || count != static_cast<int32_t>(codes)) return -4;
    }
    return 0;
}

template <std::size_t N>
std::string_view slot(const char (&text)[N]) {
    const void* nul = std::memchr(text, '\0', N);
    FUZZ_CHECK(nul != nullptr);
    return std::string_view(text, static_cast<const char*>(nul) - text);
}

void checkRecord(const ErrMsgRec& r, std::string_view line) {
    // A NUL inside a field ends its text in the slot.
    std::vector<std::string_view> f = fieldsOf(line);
    for (std::string_view& field : f) field = field.substr(0, field.find('\0'));
    FUZZ_CHECK(f.size() >= 7);
    const ErrMsgHead& h = r.head;
    FUZZ_CHECK(slot(h.ruleKey) == f[0] && slot(h.enableFlags) == f[1] &&
               slot(h.extraFlags) == f[2]);
    FUZZ_CHECK(slot(h.severity) == f[3] && slot(h.checkLevel) == f[4] && slot(h.message) == f[5]);
    FUZZ_CHECK(slot(h.detailFile) == f[6]);
    const std::size_t codes = f.size() > 8 ? f.size() - 8 : 0;
    FUZZ_CHECK(h.itemCodeCount == static_cast<int32_t>(codes));
    for (std::size_t i = 0; i < kErrMsgItemSlots; ++i) {
        const std::string_view code = slot(r.itemCodes[i]);
        FUZZ_CHECK(i < codes ? code == f[8 + i] : code.empty());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& path = scratchFile();
    FILE* out = std::fopen(path.c_str(), "wb");
    FUZZ_CHECK(out != nullptr);
    FUZZ_CHECK(std::fwrite(data, 1, size, out) == size);
    std::fclose(out);

    std::vector<ErrMsgRec> records(kMaxRecords);
    int32_t count = -1;
    const int32_t status = TZL_ErrMsgGet(path.c_str(), kMaxRecords, records.data(), &count);
    const std::vector<std::string> lines =
        linesOf(std::string_view(reinterpret_cast<const char*>(data), size));
    FUZZ_CHECK(status == expectedStatus(lines));
    FUZZ_CHECK(count >= 0 && count <= kMaxRecords);
    FUZZ_CHECK(status == 0 ? static_cast<std::size_t>(count) == lines.size()
                           : static_cast<std::size_t>(count) < lines.size());
    // The lines before a failing one are loaded as they are.
    for (int32_t i = 0; i < count; ++i) {
        checkRecord(records[static_cast<std::size_t>(i)], lines[static_cast<std::size_t>(i)]);
        int32_t index = -1;
        const char* key = records[static_cast<std::size_t>(i)].head.ruleKey;
        FUZZ_CHECK(TZL_ErrMsgChg(key, count, records.data(), &index) == 0);
        FUZZ_CHECK(index >= 0 && index <= i &&
                   slot(records[static_cast<std::size_t>(index)].head.ruleKey) == key);
    }
    return 0;
}
