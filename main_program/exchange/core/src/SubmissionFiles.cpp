/*
 * Ties submission file names to form kinds and brings lines of an older, shorter layout to the
 * present length. filePattern goes from kind to name, using the era and prefecture in the
 * settings, and kindOfName goes from name to kind. widenFile splits a whole file into lines and
 * passes each through widenedLine; the other functions split, join and compare paths.
 */
#include "ostrand/SubmissionFiles.h"

#include <sys/stat.h>

#include <optional>

#include "NohinFileName.h"
#include "ostrand/FormKind.h"
#include "ostrand/ProgramState.h"
#include "platform/Paths.h"

namespace ostrand::submission {
namespace {

std::string eraTag() {
    const SettingsMirror& m = state().Settings;
    return m["VAL_NENGO_NAME"] + m["VAL_NENDO"];
}

// Folds only ASCII A to Z, whatever the locale. A text shorter than `end` never matches.
bool endsWithIgnoringCase(std::string_view text, std::string_view end) {
    if (text.size() < end.size()) return false;
    text.remove_prefix(text.size() - end.size());
    for (std::size_t i = 0; i < end.size(); ++i) {
        auto lower = [](char c) {
            return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(text[i]) != lower(end[i])) return false;
    }
    return true;
}

std::optional<struct stat> statOf(const std::string& path) {
    const std::optional<std::string> native = platform::nativePath(path);
    if (!native) return std::nullopt;
    struct stat st {};
    if (::stat(platform::resolveExisting(*native).value_or(*native).c_str(), &st) != 0)
        return std::nullopt;
    return st;
}

}  // namespace

std::string filePattern(int formKind) {
    const std::string prefecture = state().Settings["VAL_TODOUFUKEN_NO"];
    if (formKind != kAllKinds) return tzlh::nohinFilePattern(eraTag(), prefecture, formKind);
    // The pattern of one kind with its kind letters as a wildcard.
    std::string pattern = tzlh::nohinFilePattern(eraTag(), prefecture, 1);
    // Counted from the end, because the front varies with era and prefecture. The suffix's first
    // character stays: with a pattern of 20 characters, an extension of 4 and a suffix of 3, the 2
    // characters at 14 become "*".
    const std::size_t letters =
        pattern.size() - tzlh::kNohinExtension.size() - (rec::kFormKinds[0].suffix.size() - 1);
    return pattern.replace(letters, rec::kFormKinds[0].suffix.size() - 1, "*");
}

// The result points into the kFormKinds table, so the caller must not free it; null means that no
// kind's ending fits.
const rec::FormKind* kindOfName(std::string_view name) {
    for (const rec::FormKind& kind : rec::kFormKinds)
        if (endsWithIgnoringCase(name,
                                 std::string(kind.suffix) + std::string(tzlh::kNohinExtension)))
            return &kind;
    return nullptr;
}

std::string baseName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string joinName(std::string_view folder, std::string_view name) {
    std::string path(folder);
    if (path.empty() || path.back() != '/') path += '/';
    return path.append(name);
}

// Compares device and inode, so two different paths or links to one file count as the same. If
// either file cannot be found the answer is false.
bool isSameFile(const std::string& pathA, const std::string& pathB) {
    const std::optional<struct stat> a = statOf(pathA);
    const std::optional<struct stat> b = statOf(pathB);
    return a && b && a->st_dev == b->st_dev && a->st_ino == b->st_ino;
}

std::string widenedLine(const rec::FormKind& kind, std::string_view line) {
    std::string out(line);
    // Only a line of exactly the older length is changed; olderLineSize 0 means the kind has no
    // older layout.
    if (kind.olderLineSize == 0 || line.size() != kind.olderLineSize) return out;
    if (static_cast<FormKind>(kind.kind) == FormKind::Household) {
        // The added persons carry their number (10 to 12) and nothing else.
        for (int person = rec::household::kOlderPersons; person < rec::household::kPersons;
             ++person) {
            const std::string number = std::to_string(person);
            out += number;
            out.append(rec::household::kPersonSize - number.size(), ' ');
        }
    } else {
        out.append(kind.lineSize - line.size(), ' ');
    }
    return out;
}

bool widenFile(const rec::FormKind& kind, std::string_view bytes, std::string& out) {
    std::string widened;
    widened.reserve(bytes.size() + bytes.size() / 8);
    bool anyOlder = false;
    while (!bytes.empty()) {
        const std::size_t lf = bytes.find('\n');
        // Without a further line feed the length is npos, which takes the rest, so a last line
        // without an ending is handled too.
        std::string_view line = bytes.substr(0, lf);
        bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
        // The carriage return must go before the length is compared, or an older line would seem
        // one byte too long.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        anyOlder = anyOlder || (kind.olderLineSize != 0 && line.size() == kind.olderLineSize);
        widened += widenedLine(kind, line);
        widened += "\r\n";
    }
    // With no older line `out` is left untouched, and the caller goes on with its own bytes and
    // their line endings.
    if (!anyOlder) return false;
    out = std::move(widened);
    return true;
}

}  // namespace ostrand::submission
