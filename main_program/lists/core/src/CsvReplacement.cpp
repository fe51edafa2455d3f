#include "ostrand/CsvReplacement.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "platform/AtomicFile.h"
#include "platform/Paths.h"
#include "platform/WriterTag.h"

namespace ostrand::csv {
namespace {

constexpr std::string_view kNotePrefix = ".csv-run-";
constexpr std::string_view kStagedMark = ".next-";

std::string folderOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }
std::string nameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

std::string stagedPrefix(const std::string& target) {
    return "." + nameOf(target) + std::string(kStagedMark);
}
std::string stagedPath(const std::string& target, const std::string& writer) {
    return folderOf(target) + stagedPrefix(target) + writer;
}
std::string notePath(const std::string& folder, const std::string& writer) {
    return folder + "/" + std::string(kNotePrefix) + writer;
}

// The writers' tags that follow one of `prefixes` in the names in `folder`
// (the older names' bare process ids among them).
std::vector<std::string> writersIn(const std::string& folder,
                                   const std::vector<std::string>& prefixes) {
    std::vector<std::string> writers;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        for (const std::string& prefix : prefixes)
            if (name.size() > prefix.size() && name.starts_with(prefix)) {
                std::string writer = name.substr(prefix.size());
                if (std::find(writers.begin(), writers.end(), writer) == writers.end())
                    writers.push_back(std::move(writer));
            }
    }
    return writers;
}

// A run of this computer whose process has ended is over, and so are this
// process's earlier ones; any other may still be at work, here or on
// another computer writing the same folder, and the names without a
// computer's name are an older program's, perhaps on another computer.
bool over(const std::string& writer) {
    return writer == platform::writerTag() || platform::writerEnded(writer);
}

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Finishes a writer's replacement when its last staged file is there,
// else undoes it; false, with the index, at a move that failed.
bool settleStaged(const std::vector<std::string>& targets, const std::string& writer,
                  std::size_t* failed) {
    const bool complete = !targets.empty() && exists(stagedPath(targets.back(), writer));
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const std::string staged = stagedPath(targets[i], writer);
        if (!exists(staged)) continue;
        if (!complete) {
            ::unlink(staged.c_str());
        } else if (!platform::moveOver(staged, targets[i])) {
            if (failed) *failed = i;
            return false;
        }
    }
    return true;
}

// The targets a note names, separated by NUL bytes.
std::vector<std::string> notedTargets(const std::string& note) {
    std::string text;
    std::vector<std::string> targets;
    if (!platform::readFile(note, text)) return targets;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = std::min(text.find('\0', at), text.size());
        targets.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return targets;
}

}  // namespace

Replacement::Replacement(std::string noteFolder, std::vector<std::string> targets)
    : noteFolder_(std::move(noteFolder)), targets_(std::move(targets)) {}

void Replacement::begin() {
    finishInterruptedRuns(noteFolder_);
    std::vector<std::string> prefixes;
    for (const std::string& target : targets_) prefixes.push_back(stagedPrefix(target));
    if (!targets_.empty())
        for (const std::string& writer : writersIn(folderOf(targets_.front()), prefixes))
            if (over(writer)) settleStaged(targets_, writer, nullptr);
    for (const std::string& target : targets_) platform::removeLeftoverTemporaries(target);
    if (noteFolder_.empty()) return;
    std::string note;
    for (const std::string& target : targets_) note.append(target).push_back('\0');
    // Without the note the next run into the same folder still settles it.
    platform::replaceFileContents(notePath(noteFolder_, platform::writerTag()), note);
}

std::string Replacement::stagedPath(std::size_t index) const {
    return csv::stagedPath(targets_.at(index), platform::writerTag());
}

bool Replacement::settle(std::size_t* failed) {
    if (!settleStaged(targets_, platform::writerTag(), failed)) return false;
    if (!noteFolder_.empty()) ::unlink(notePath(noteFolder_, platform::writerTag()).c_str());
    return true;
}

void finishInterruptedRuns(const std::string& noteFolder) {
    if (noteFolder.empty()) return;
    platform::removeLeftoverTemporariesIn(noteFolder);
    for (const std::string& writer : writersIn(noteFolder, {std::string(kNotePrefix)})) {
        if (!over(writer)) continue;
        const std::string note = notePath(noteFolder, writer);
        const std::vector<std::string> targets = notedTargets(note);
        for (const std::string& target : targets) platform::removeLeftoverTemporaries(target);
        if (settleStaged(targets, writer, nullptr)) ::unlink(note.c_str());
    }
}

}  // namespace ostrand::csv
