#include "ostrand/FileUtil.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <ext/stdio_filebuf.h>

#include <cerrno>
#include <iostream>
#include <map>
#include <memory>
#include <optional>

#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"
#include "platform/LogAppend.h"
#include "platform/Paths.h"
#include "platform/RegularFile.h"

namespace ostrand {
namespace {

// A stream on a descriptor the file layer opened, so that the file written
// is the very one whose kind it looked at.
struct Channel {
    Channel(int fd, std::ios::openmode how) : file(fd, how), stream(&file) {}
    __gnu_cxx::stdio_filebuf<char> file;  // closes the descriptor
    std::iostream stream;
    bool reading = false;
};

std::map<int32_t, std::unique_ptr<Channel>>& channels() {
    static std::map<int32_t, std::unique_ptr<Channel>> open;
    return open;
}

// The native path of a code page 932 path, as the file layer resolves
// existing names (a missing one as given); raises for bytes that are not
// code page 932 and for a name that matches two entries by letter case and
// none exactly, which is neither of them and no missing name either.
std::string resolved(const std::string& cp932Path) {
    const std::optional<std::string> native = platform::nativePath(cp932Path);
    if (!native) throw RuntimeError(rterr::BadFileNameOrNumber);
    const platform::ResolvedName name = platform::lookUpName(*native);
    if (name.lookup == platform::NameLookup::Ambiguous) raiseErrno(ENOTUNIQ);
    return name.lookup == platform::NameLookup::Found ? name.path : *native;
}

std::string lastComponent(const std::string& native) {
    std::string trimmed = native;
    while (trimmed.size() > 1 && trimmed.back() == '/') trimmed.pop_back();
    const std::size_t slash = trimmed.rfind('/');
    return slash == std::string::npos ? trimmed : trimmed.substr(slash + 1);
}

// stat(); nullopt when nothing of that name exists, raises on other errors.
std::optional<struct stat> statOf(const std::string& native) {
    struct stat st {};
    if (::stat(native.c_str(), &st) == 0) return st;
    if (errno == ENOENT || errno == ENOTDIR) return std::nullopt;
    raiseErrno(errno);
}

Channel& channel(int32_t fileNo) {
    const auto it = channels().find(fileNo);
    if (it == channels().end()) throw RuntimeError(rterr::BadFileNameOrNumber);
    return *it->second;
}

}  // namespace

bool vn_ChkExistFile(const std::string& path, std::string& answer) {
    answer.clear();
    const std::string trimmed = trimBlanks(path);
    if (trimmed.empty()) return false;
    try {
        const std::string native = resolved(trimmed);
        const std::optional<struct stat> st = statOf(native);
        const bool found = st && S_ISREG(st->st_mode) && !lastComponent(native).starts_with('.');
        answer = found ? "1" : "0";
        return true;
    } catch (...) {
        answer.clear();
        return false;
    }
}

bool vn_ChkExistDir(const std::string& path, std::string& answer) {
    answer.clear();
    const std::string trimmed = trimBlanks(path);
    if (trimmed.empty()) return false;
    try {
        const std::string native = resolved(trimmed);
        const std::string name = lastComponent(native);
        const std::optional<struct stat> st = statOf(native);
        answer = st && S_ISDIR(st->st_mode) && name != "." && name != ".." ? "1" : "0";
        return true;
    } catch (...) {
        answer.clear();
        return false;
    }
}

bool vn_DeleteFile(const std::string& path) {
    try {
        const std::string native = resolved(trimBlanks(path));
        return platform::removeRegularFile(native);
    } catch (...) {
        return false;
    }
}

bool vn_FileOpen(const std::string& path, int32_t& fileNo, const std::string& mode) {
    fileNo = 0;
    try {
        if (mode != "0" && mode != "1" && mode != "2") return false;
        const std::optional<std::string> native = platform::nativePath(path);
        if (!native) return false;
        // What is written is a regular file (a line appended may also go to
        // the character device a log is linked to), never waited on.
        int fd = -1;
        if (mode == "0") {
            fd = ::open(platform::resolveExisting(*native).value_or(*native).c_str(),
                        O_RDONLY | O_CLOEXEC);
        } else if (mode == "1") {
            const std::optional<std::string> target = platform::writeTarget(*native);
            if (target) fd = platform::openRegularFile(*target, O_WRONLY | O_CREAT | O_TRUNC);
        } else {
            fd = platform::openForAppending(*native);
        }
        if (fd < 0) return false;
        auto ch = std::make_unique<Channel>(fd, mode == "0" ? std::ios::in : std::ios::out);
        if (!ch->file.is_open()) {
            ::close(fd);
            return false;
        }
        ch->reading = mode == "0";
        int32_t next = 1;
        while (channels().contains(next)) ++next;
        channels().emplace(next, std::move(ch));
        fileNo = next;
        return true;
    } catch (...) {
        fileNo = 0;
        return false;
    }
}

bool vn_FileClose(int32_t fileNo) {
    const auto it = channels().find(fileNo);
    if (it == channels().end()) return false;
    const bool ok = it->second->file.close() != nullptr;  // written out and closed
    channels().erase(it);
    return ok;
}

bool vn_LineInput(int32_t fileNo, std::string& line) {
    line.clear();
    try {
        Channel& ch = channel(fileNo);
        if (!ch.reading || !std::getline(ch.stream, line)) return false;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        return true;
    } catch (...) {
        return false;
    }
}

bool vn_PrintLine(int32_t fileNo, const std::string& line) {
    try {
        Channel& ch = channel(fileNo);
        if (ch.reading) return false;
        ch.stream << line << "\r\n";
        return static_cast<bool>(ch.stream.flush());
    } catch (...) {
        return false;
    }
}

bool vn_ReadFile(const std::string& path, std::string& text) {
    text.clear();
    int32_t fileNo = 0;
    if (!vn_FileOpen(path, fileNo, "0")) return false;
    std::string line;
    while (vn_LineInput(fileNo, line)) text += line + "\r\n";
    const bool bad = channel(fileNo).stream.bad();
    if (!vn_FileClose(fileNo) || bad) {
        text.clear();
        return false;
    }
    return true;
}

}  // namespace ostrand
