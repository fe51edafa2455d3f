#include "platform/Paths.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>

#include "platform/Cp932.h"
#include "platform/RegularFile.h"

namespace platform {
namespace {

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Names on disk are UTF-8: only ASCII letters fold, multi-byte sequences
// (all bytes >= 0x80) compare exactly.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lowerAscii(x) == lowerAscii(y); });
}

bool lessIgnoreCase(const std::string& a, const std::string& b) {
    const bool less =
        std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return static_cast<unsigned char>(lowerAscii(x)) <
                   static_cast<unsigned char>(lowerAscii(y));
        });
    if (less || !equalsIgnoreCase(a, b)) return less;
    return a < b;  // case variants in a fixed order
}

// Length of the UTF-8 character starting at `text[pos]` (1 for stray bytes).
std::size_t utf8Length(std::string_view text, std::size_t pos) {
    const auto c = static_cast<unsigned char>(text[pos]);
    const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return std::min(length, text.size() - pos);
}

// '*' any run of characters, '?' exactly one character, letters folded.
bool wildcardMatch(std::string_view pattern, std::string_view name) {
    std::size_t p = 0, n = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() && pattern[p] == '?') {
            ++p;
            n += utf8Length(name, n);
        } else if (p < pattern.size() && lowerAscii(pattern[p]) == lowerAscii(name[n])) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            starN += utf8Length(name, starN);
            n = starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

// Windows lets a final ".*" also match a name without any dot ("*.*" is
// every file).
bool windowsMatch(std::string_view pattern, std::string_view name) {
    if (wildcardMatch(pattern, name)) return true;
    return pattern.ends_with(".*") && name.find('.') == std::string_view::npos &&
           wildcardMatch(pattern.substr(0, pattern.size() - 2), name);
}

struct DirCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

std::vector<std::string> entryNames(const std::string& folder) {
    std::vector<std::string> names;
    std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (!dir) return names;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") names.emplace_back(name);
    }
    return names;
}

bool exists(const std::string& native) {
    struct stat st;
    return lstat(native.c_str(), &st) == 0;
}

// True when the file `name` of `folder` (with its separator) is a store set
// aside: its backup is there, and so is its lock file, under which alone a
// store is set aside.
bool setAsideStore(const std::string& folder, const std::string& name) {
    return exists(folder + setAsideName(name)) && exists(folder + lockFileName(name));
}

// Each component that does not exist as given becomes the one entry of its
// (resolved) folder that matches it without regard to letter case; from
// the first component with none, or with two, the rest stays as given.
ResolvedName resolveLoosely(const std::string& native) {
    if (native.empty()) return {native, NameLookup::Missing};
    if (exists(native)) return {native, NameLookup::Found};
    const auto slash = native.rfind('/');
    const std::string name = native.substr(slash + 1);  // npos + 1 == 0
    ResolvedName folder{"", NameLookup::Found};         // the current folder
    if (slash == 0) {
        folder.path = "/";
    } else if (slash != std::string::npos) {
        folder = resolveLoosely(native.substr(0, slash));
        folder.path += '/';
    }
    if (folder.lookup != NameLookup::Found || name.empty())
        return {folder.path + name, folder.lookup};
    if (exists(folder.path + name)) return {folder.path + name, NameLookup::Found};
    // A store set aside under this very name stays this name while it is away.
    const std::string setAside = setAsideName(name);
    if (setAsideStore(folder.path, name)) return {folder.path + name, NameLookup::Missing};

    std::optional<std::string> found;
    std::optional<std::string> backup;
    bool oneBackup = true;
    for (const std::string& entry : entryNames(folder.path.empty() ? "." : folder.path)) {
        if (equalsIgnoreCase(entry, setAside)) {
            oneBackup = !backup;
            backup = entry;
        }
        if (!equalsIgnoreCase(entry, name)) continue;
        // Two case variants and no exact name: no way to choose, and none
        // may be taken as missing either.
        if (found) return {folder.path + name, NameLookup::Ambiguous};
        found = entry;
    }
    // Set aside under the name in another letter case, which is still free:
    // the file comes back there.
    if (backup && oneBackup) {
        const std::string own = backup->substr(0, backup->size() - setAsideName("").size());
        if (!exists(folder.path + own) && setAsideStore(folder.path, own))
            return {folder.path + own, NameLookup::Missing};
    }
    return {folder.path + found.value_or(name), found ? NameLookup::Found : NameLookup::Missing};
}

// As many links in a chain as the kernel follows; a loop ends there.
constexpr int kLinkHopsMax = 40;

// Where the symbolic link `native` points, as a path: a relative link is
// relative to the link's folder. nullopt when `native` is no link.
std::optional<std::string> linkTarget(const std::string& native) {
    struct stat st;
    if (lstat(native.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return std::nullopt;
    // Some file systems give a link no size: a path's longest then.
    std::string target(st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : PATH_MAX, '\0');
    const ssize_t n = readlink(native.c_str(), target.data(), target.size());
    // A link changed between the two calls is read as no link.
    if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return std::nullopt;
    target.resize(static_cast<std::size_t>(n));
    if (target.front() == '/') return target;
    return native.substr(0, native.rfind('/') + 1) + target;  // npos + 1 == 0
}

// resolveForWrite's path, and Ambiguous when a name on the way (in a link's
// target too) matched two entries by letter case and none exactly.
ResolvedName followForWrite(const std::string& native) {
    ResolvedName resolved = resolveLoosely(native);
    for (int hop = 0; hop < kLinkHopsMax && resolved.lookup != NameLookup::Ambiguous; ++hop) {
        const std::optional<std::string> target = linkTarget(resolved.path);
        if (!target) break;
        resolved = resolveLoosely(*target);
    }
    return resolved;
}

}  // namespace

std::string toSlashes(std::string_view cp932Path) {
    std::string out(cp932Path);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (isLeadByte(static_cast<unsigned char>(out[i]))) {
            ++i;  // the trail byte may be 0x5C and is no separator
        } else if (out[i] == '\\') {
            out[i] = '/';
        }
    }
    return out;
}

std::string joinPath(std::string_view base, std::string_view windowsValue) {
    std::string head = toSlashes(base);
    std::string tail = toSlashes(windowsValue);
    if (head.empty()) return tail;
    if (tail.empty()) return head;
    // Base and value each have their own separators at the seam; one stays.
    // A trailing '/' of the base is always a separator: after toSlashes no
    // trail byte is '/' (0x2F lies below every trail byte).
    while (!head.empty() && head.back() == '/') head.pop_back();
    const auto start = tail.find_first_not_of('/');
    tail.erase(0, start == std::string::npos ? tail.size() : start);
    return head + "/" + tail;
}

std::optional<std::string> nativePath(std::string_view cp932Path) {
    return cp932ToUtf8(toSlashes(cp932Path));
}

std::string setAsideName(const std::string& fileNative) { return fileNative + ".bak"; }

std::string lockFileName(const std::string& fileNative) {
    const std::size_t nameStart = fileNative.rfind('/') + 1;  // npos + 1 == 0
    return fileNative.substr(0, nameStart) + "." + fileNative.substr(nameStart) + ".lock";
}

ResolvedName lookUpName(const std::string& native) { return resolveLoosely(native); }

bool namesSeveralByCase(std::string_view cp932Path) {
    const std::optional<std::string> native = nativePath(cp932Path);
    return native && resolveLoosely(*native).lookup == NameLookup::Ambiguous;
}

std::optional<std::string> resolveExisting(const std::string& native) {
    ResolvedName resolved = resolveLoosely(native);
    if (resolved.lookup == NameLookup::Found) return std::move(resolved.path);
    errno = resolved.lookup == NameLookup::Ambiguous ? ENOTUNIQ : ENOENT;
    return std::nullopt;
}

std::optional<std::string> existingFile(std::string_view cp932Path) {
    // Every nullopt says why: a caller tells a missing file from an
    // ambiguous one by errno alone, and must not read a stale one.
    const std::optional<std::string> native = nativePath(cp932Path);
    if (!native || native->empty()) {
        errno = native ? ENOENT : EILSEQ;
        return std::nullopt;
    }
    std::optional<std::string> found = resolveExisting(*native);
    if (!found) return std::nullopt;  // errno says whether missing or ambiguous
    struct stat st;
    if (stat(found->c_str(), &st) != 0) return std::nullopt;
    if (!S_ISREG(st.st_mode)) {
        errno = notRegularError(st.st_mode);
        return std::nullopt;
    }
    return found;
}

std::string resolveForWrite(const std::string& native) { return followForWrite(native).path; }

std::optional<std::string> writeTarget(const std::string& native) {
    ResolvedName target = followForWrite(native);
    if (target.lookup == NameLookup::Ambiguous) {
        errno = ENOTUNIQ;
        return std::nullopt;
    }
    if (refusedAsNotRegular(target.path)) return std::nullopt;
    return std::move(target.path);
}

std::vector<std::string> listMatching(const std::string& folderNative, std::string_view pattern) {
    const std::string folder = resolveExisting(folderNative).value_or(folderNative);
    std::vector<std::string> names;
    for (std::string& name : entryNames(folder)) {
        // Dot files are hidden (the temporary files of safe writes among them).
        if (name.starts_with('.') || !windowsMatch(pattern, name)) continue;
        struct stat st;
        if (stat((folder + "/" + name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), lessIgnoreCase);
    return names;
}

bool isReadOnly(const std::string& native) {
    struct stat st;
    return stat(native.c_str(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

}  // namespace platform
