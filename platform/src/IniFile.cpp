#include "platform/IniFile.h"

#include <cerrno>
#include <sstream>

#include "platform/AtomicFile.h"
#include "platform/Cp932.h"
#include "platform/FileLock.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

namespace platform {
namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kNewLine = "\r\n";

std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Section and key names compare without regard to ASCII letter case; the
// trail byte of a double-byte character is compared exactly even where it
// looks like a letter.
bool namesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (isLeadByte(static_cast<unsigned char>(a[i])) && i + 1 < a.size()) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
            ++i;
        } else if (lowerAscii(a[i]) != lowerAscii(b[i])) {
            return false;
        }
    }
    return true;
}

// Position of the first single-byte `c` (never a trail byte), or npos.
std::size_t findSingleByte(std::string_view text, char c) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == c) return i;
        if (isLeadByte(static_cast<unsigned char>(text[i]))) ++i;
    }
    return std::string_view::npos;
}

// One physical line: its bytes and its line end ("\r\n", "\n" or none).
struct Line {
    std::string text;
    std::string end;
};

std::vector<Line> splitLines(std::string_view bytes) {
    std::vector<Line> lines;
    while (!bytes.empty()) {
        const auto lf = bytes.find('\n');
        if (lf == std::string_view::npos) {
            lines.push_back({std::string(bytes), ""});
            break;
        }
        const bool cr = lf > 0 && bytes[lf - 1] == '\r';
        lines.push_back({std::string(bytes.substr(0, lf - (cr ? 1 : 0))), cr ? "\r\n" : "\n"});
        bytes.remove_prefix(lf + 1);
    }
    return lines;
}

// What a line means to the profile: a section header, a key entry, or
// anything else (comments, blank lines, lines without '='), which is kept
// but has no meaning.
struct Meaning {
    enum Kind { Other, Section, Entry } kind = Other;
    std::string_view name;       // section or key, trimmed
    std::string_view value;      // trimmed
    std::size_t valueStart = 0;  // just after the '=' of an entry
};

Meaning classify(std::string_view text) {
    const std::string_view body = trim(text);
    if (body.empty() || body.front() == ';') return {};
    if (body.front() == '[') {
        const auto close = findSingleByte(body, ']');
        if (close == std::string_view::npos) return {};
        return {Meaning::Section, trim(body.substr(1, close - 1)), {}, 0};
    }
    const auto equals = text.find('=');  // 0x3D is never a trail byte
    if (equals == std::string_view::npos) return {};
    const std::string_view key = trim(text.substr(0, equals));
    if (key.empty()) return {};
    return {Meaning::Entry, key, trim(text.substr(equals + 1)), equals + 1};
}

bool holdsLineEnd(std::string_view text) {
    return text.find_first_of(kNewLine) != std::string_view::npos;
}

// Names that the reader could never find again are refused, as is a value
// that would break its line.
bool acceptable(const IniAssignment& a) {
    const std::string_view section = trim(a.section);
    const std::string_view key = trim(a.key);
    return !section.empty() && !key.empty() && !holdsLineEnd(a.section) && !holdsLineEnd(a.key) &&
           !holdsLineEnd(a.value) && findSingleByte(section, ']') == std::string_view::npos &&
           key.find('=') == std::string_view::npos && key.front() != ';' && key.front() != '[';
}

void assign(std::vector<Line>& lines, const IniAssignment& a) {
    const std::string_view section = trim(a.section);
    const std::string_view key = trim(a.key);
    bool inSection = false;       // within a section of that name
    bool inFirstSection = false;  // within the first of them
    bool sectionSeen = false;
    std::size_t insertAt = lines.size();  // after the first section's last entry
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Meaning m = classify(lines[i].text);
        if (m.kind == Meaning::Section) {
            inSection = namesEqual(m.name, section);
            inFirstSection = inSection && !sectionSeen;
            if (inFirstSection) insertAt = i + 1;
            sectionSeen = sectionSeen || inSection;
            continue;
        }
        if (m.kind != Meaning::Entry || !inSection) continue;
        if (namesEqual(m.name, key)) {
            lines[i].text.replace(m.valueStart, std::string::npos, a.value);
            return;
        }
        if (inFirstSection) insertAt = i + 1;
    }
    const std::string entry = std::string(key) + "=" + a.value;
    std::vector<Line> added;
    if (!sectionSeen) added.push_back({"[" + std::string(section) + "]", std::string(kNewLine)});
    added.push_back({entry, std::string(kNewLine)});
    // The line before the new ones may be a last line without its line end.
    if (insertAt > 0 && lines[insertAt - 1].end.empty()) lines[insertAt - 1].end = kNewLine;
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(insertAt), added.begin(), added.end());
}

// Reads the file, applies the acceptable assignments and replaces it; the
// caller holds the file's lock.
IniWriteStatus rewrite(const std::string& path, const std::vector<IniAssignment>& assignments) {
    std::string bytes;  // a missing file is written anew
    if (resolveExisting(path) && !readFile(path, bytes)) return IniWriteStatus::ReadError;
    const auto out = applyIniAssignments(bytes, assignments);
    return replaceFileContents(path, *out) ? IniWriteStatus::Ok : IniWriteStatus::WriteError;
}

}  // namespace

std::optional<IniFile> IniFile::load(const std::string& nativePath) {
    std::string bytes;
    const auto path = resolveExisting(nativePath);
    if (!path || !readFile(*path, bytes)) return std::nullopt;
    return parse(bytes);
}

IniFile IniFile::parse(std::istream& in) {
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return parse(bytes.view());
}

IniFile IniFile::parse(std::string_view bytes) {
    IniFile file;
    std::optional<std::string> section;  // keys before any section belong nowhere
    for (const Line& line : splitLines(bytes)) {
        const Meaning m = classify(line.text);
        if (m.kind == Meaning::Section) {
            section = std::string(m.name);
        } else if (m.kind == Meaning::Entry && section) {
            file.entries_.push_back({*section, std::string(m.name), std::string(m.value)});
        }
    }
    return file;
}

std::optional<std::string> IniFile::value(std::string_view section, std::string_view key) const {
    section = trim(section);
    key = trim(key);
    for (const Entry& entry : entries_) {
        if (namesEqual(entry.section, section) && namesEqual(entry.key, key)) return entry.value;
    }
    return std::nullopt;
}

std::string IniFile::value(std::string_view section, std::string_view key,
                           std::string_view fallback) const {
    return value(section, key).value_or(std::string(fallback));
}

std::optional<std::string> IniFile::setting(std::string_view section, std::string_view key) const {
    std::optional<std::string> v = value(section, key);
    if (!v || v->empty() || *v == "NONE") return std::nullopt;
    return v;
}

IniWriteStatus writeIniValue(const std::string& nativePath, std::string_view section,
                             std::string_view key, std::string_view value) {
    return writeIniValues(nativePath,
                          {{std::string(section), std::string(key), std::string(value)}});
}

std::optional<std::string> applyIniAssignments(std::string_view bytes,
                                               const std::vector<IniAssignment>& assignments) {
    for (const IniAssignment& a : assignments) {
        if (!acceptable(a)) return std::nullopt;
    }
    std::vector<Line> lines = splitLines(bytes);
    for (const IniAssignment& a : assignments) assign(lines, a);
    std::string out;
    out.reserve(bytes.size() + 64 * assignments.size());
    for (const Line& line : lines) out.append(line.text).append(line.end);
    return out;
}

IniWriteStatus writeIniValues(const std::string& nativePath,
                              const std::vector<IniAssignment>& assignments) {
    if (!applyIniAssignments({}, assignments)) return IniWriteStatus::BadValue;
    const std::string path = resolveForWrite(nativePath);
    if (refusedAsNotRegular(path)) return IniWriteStatus::ReadError;
    if (isReadOnly(path)) {
        errno = EACCES;
        return IniWriteStatus::WriteError;
    }
    // Taking the lock also removes what a writer killed midway left.
    FileLock lock;
    if (!lock.acquire(path)) return IniWriteStatus::WriteError;
    return rewrite(path, assignments);
}

IniWriteStatus writeIniValues(const FileLock& held, const std::string& nativePath,
                              const std::vector<IniAssignment>& assignments) {
    if (!applyIniAssignments({}, assignments)) return IniWriteStatus::BadValue;
    if (!held.held()) return IniWriteStatus::WriteError;
    return rewrite(resolveForWrite(nativePath), assignments);
}

}  // namespace platform
