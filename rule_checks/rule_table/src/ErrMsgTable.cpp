// The two exports: loading a table file and finding a rule by its key.
#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

#include "ErrMsgLine.h"
#include "TZL_Common.h"
#include "platform/Paths.h"
#include "platform/TextLines.h"

namespace {

constexpr int32_t kCannotOpen = -2;
constexpr int32_t kTooLong = -3;
constexpr int32_t kBadShape = -4;

}  // namespace

TZ_EXPORT int32_t TZL_ErrMsgGet(const char* path, int32_t maxRecords, ErrMsgRec* records,
                                int32_t* count) {
    // These early returns, and those for a file that cannot be opened, leave the count unwritten.
    if (maxRecords < 1 || records == nullptr || count == nullptr) return kBadShape;
    if (path == nullptr) return kCannotOpen;
    const auto existing = platform::existingFile(path);
    if (!existing) return kCannotOpen;
    std::ifstream in(*existing, std::ios::binary);
    if (!in) return kCannotOpen;

    *count = 0;
    platform::LineReader reader(in, errmsg::kMaxLineLength);
    std::string line;
    for (;;) {
        const platform::LineStatus status = reader.next(line);
        if (status == platform::LineStatus::End) return 0;
        if (status == platform::LineStatus::ReadError) return kCannotOpen;
        // Tested only once another line has been read, so a file of exactly maxRecords lines still
        // reaches the end with 0. An extra line gives -4 even if it is also too long.
        if (*count == maxRecords) return kBadShape;
        if (status == platform::LineStatus::TooLong) return kTooLong;
        // A failing line has already overwritten its slot, but the count is not raised, so it
        // covers only complete records.
        if (const int32_t result = errmsg::parseLine(line, records[*count]); result != 0)
            return result;
        ++*count;
    }
}

TZ_EXPORT int32_t TZL_ErrMsgChg(const char* key, int32_t recordCount, const ErrMsgRec* records,
                                int32_t* index) {
    // Set first, so that every failure with a usable index leaves -1 there.
    if (index != nullptr) *index = -1;
    if (key == nullptr || index == nullptr) return -1;
    if (records == nullptr) return -2;
    const std::string_view wanted(key);
    for (int32_t i = 0; i < recordCount; ++i) {
        const char* ruleKey = records[i].head.ruleKey;
        // The length is bounded by the slot, so a key without a NUL is not read past its end.
        // Whole keys are compared: 130 does not match 130-2.
        if (std::string_view(ruleKey, strnlen(ruleKey, sizeof records[i].head.ruleKey)) == wanted) {
            *index = i;
            return 0;
        }
    }
    return -2;
}
