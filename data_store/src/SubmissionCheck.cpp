// Checks of received submission files, which need no configuration.
#include <cstring>
#include <fstream>

#include "FileAccess.h"
#include "NohinFileName.h"
#include "Status.h"
#include "TZL_Haifu_Lib.h"
#include "platform/Paths.h"
#include "platform/TextLines.h"

using namespace tzlh;

namespace {

// Judges a received file by its name and line lengths alone, and hands out the first line of a
// file to a caller. The check takes the form kind from the end of the base name and then holds
// each line to the lengths of that kind. The fetch looks at no name and takes the length of the
// first kind in the table. Both resolve the path first and read through a line reader bounded by
// kMaxLine.
constexpr std::size_t kBaseNameLength = kNohinFileNameLength - kNohinExtension.size();
constexpr std::size_t kMaxLine = 3199;

// The form kind named by the last two characters of a base name, any case.
const rec::FormKind* kindOfName(std::string_view baseName) {
    for (const rec::FormKind& kind : rec::kFormKinds) {
        const std::string_view tag = kind.suffix.substr(1);
        // Needs a name of at least two characters, or the subtraction wraps and substr throws; the
        // caller compares the full length first.
        const std::string_view end = baseName.substr(baseName.size() - 2);
        bool same = true;
        // Adding 32 to a capital gives its small letter, so for the tag "SE" the endings "SE",
        // "se" and "Se" all match.
        for (std::size_t i = 0; i < 2; ++i)
            same = same && (end[i] == tag[i] || end[i] == tag[i] + ('a' - 'A'));
        if (same) return &kind;
    }
    return nullptr;
}

// The result is a view into `path`, which must outlive it. "in/TZ_R05_13101_SE.txt" gives
// "TZ_R05_13101_SE"; the extension is dropped without being compared.
std::string_view baseNameOf(std::string_view path) {
    const std::size_t sep = path.find_last_of('/');
    std::string_view name = sep == std::string_view::npos ? path : path.substr(sep + 1);
    const std::size_t dot = name.find_last_of('.');
    return dot == std::string_view::npos ? name : name.substr(0, dot);
}

}  // namespace

TZ_EXPORT int32_t TZLH_CyosaDataCheck(const char* path) {
    if (path == nullptr) return kBadArgument;
    const std::optional<std::string> native = existingFile(path);
    if (!native) return kNotFound;
    const std::string slashed = platform::toSlashes(path);
    const std::string_view base = baseNameOf(slashed);
    // A name of the wrong form gets the same status as a missing file.
    if (base.size() != kBaseNameLength) return kNotFound;
    const rec::FormKind* kind = kindOfName(base);
    if (kind == nullptr) return kNotFound;

    std::ifstream in(*native, std::ios::binary);
    if (!in) return kIoError;
    platform::LineReader reader(in, kMaxLine);
    std::string line;
    std::size_t firstLength = 0;
    for (;;) {
        const platform::LineStatus st = reader.next(line);
        // A file that ends before its first line also passes.
        if (st == platform::LineStatus::End) return kOk;
        if (st == platform::LineStatus::ReadError) return kIoError;
        if (st == platform::LineStatus::TooLong || !kind->isLineSize(line.size()))
            return kBadContent;
        if (firstLength == 0) firstLength = line.size();
        // Where a kind allows more than one length, a file must still keep to that of its first
        // line.
        if (line.size() != firstLength) return kBadContent;
    }
}

TZ_EXPORT int32_t TZLH_Insur_DataGet(const char* path, char* buffer) {
    if (path == nullptr || buffer == nullptr) return kBadArgument;
    const std::optional<std::string> native = existingFile(path);
    if (!native) return kNotFound;
    std::ifstream in(*native, std::ios::binary);
    if (!in) return kIoError;
    platform::LineReader reader(in, kMaxLine);
    std::string line;
    const platform::LineStatus st = reader.next(line);
    // Here an empty file is an error, as there is no line to hand out.
    if (st == platform::LineStatus::End || st == platform::LineStatus::ReadError) return kIoError;
    const std::size_t size = rec::kFormKinds[0].lineSize;
    // A longer line is accepted and cut to `size`. The buffer needs room for that many bytes and
    // gets no terminating null.
    if (line.size() < size) return kBadContent;
    std::memcpy(buffer, line.data(), size);
    return kOk;
}
