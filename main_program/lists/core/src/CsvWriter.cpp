/*
 * Writes the CSV files of one run side by side, one record per call of write. The position of the
 * record steers the run: the first opens the files and writes the headings, the last replaces the
 * targets, and an only record does both. Writers, targets and outputs share one index. A failure
 * on the way abandons the run, and the next run has to start with a first or only record again.
 */
#include "ostrand/CsvWriter.h"

#include <filesystem>
#include <optional>

#include "ostrand/FileOps.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "platform/Paths.h"

namespace ostrand::csv {
namespace {

constexpr std::u8string_view kProcess = u8"出力調査票一覧";

bool isDigits(std::string_view text, std::size_t count) {
    if (text.size() != count) return false;
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

int32_t writePositionOf(std::size_t index, std::size_t count) {
    // A single record must be tested first, since index 0 would otherwise make it a first form and
    // the run would never close.
    if (count == 1) return OnlyForm;
    if (index == 0) return FirstForm;
    return index + 1 == count ? LastForm : MiddleForm;
}

// The result ends in exactly one slash, because targetPath appends the file name directly; a blank
// choice stays empty.
std::string outputFolder(std::string_view picked) {
    std::string folder = platform::toSlashes(trimBlanks(picked));
    if (folder.empty()) return folder;
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    return folder + '/';
}

CsvWriter::CsvWriter(CsvRunSetup setup, FolderOpener opener, Names names,
                     std::vector<Output> outputs)
    : setup_(std::move(setup)),
      opener_(std::move(opener)),
      names_(names),
      outputs_(std::move(outputs)) {}

CsvWriter::~CsvWriter() { abandon(); }

void CsvWriter::abandon() {
    // The writers go before the staged files are settled. With the last staged file missing,
    // settle deletes the others; after a finished run it finds none left.
    files_.clear();
    if (replacement_) replacement_->settle();
    replacement_.reset();
    targets_.clear();
}

std::string CsvWriter::targetPath(std::size_t index) const {
    return setup_.folder + setup_.eraName + setup_.eraYear + "_" + setup_.prefectureNo +
           sjis(outputs_.at(index).nameSuffix);
}

bool CsvWriter::write(int32_t position, std::string_view recordLine) {
    const bool ok = trapped({names_.procedure, kProcess, names_.step},
                            [&] { return run(position, recordLine); });
    if (!ok) abandon();
    return ok;
}

bool CsvWriter::run(int32_t position, std::string_view recordLine) {
    const bool opening = position == OnlyForm || position == FirstForm;
    const bool closing = position == OnlyForm || position == LastForm;
    if (opening && !open()) return false;
    // A middle or last form cannot start a run, so it raises an error when no first form has
    // opened one.
    if (!isOpen()) throw RuntimeError(rterr::BadFileNameOrNumber);
    std::string line(recordLine);
    // An older, shorter record is filled with blanks so that the fields past its end read as
    // empty; a longer one is kept whole.
    if (line.size() < names_.recordLineSize) line.resize(names_.recordLineSize, ' ');
    std::vector<std::string> lines(outputs_.size());
    if (!formLines(line, lines)) return false;
    // An empty slot means that this record adds nothing to that output.
    for (std::size_t i = 0; i < files_.size(); ++i)
        if (!lines[i].empty() && !files_[i]->write(lines[i])) raiseErrno(errno);
    return !closing || close();
}

bool CsvWriter::open() {
    abandon();
    // The settings' values become a file name: none may hold a separator
    // that would put the file into another folder.
    const std::string_view era = setup_.eraName;
    // The explicit length of 2 keeps the NUL in the search set; as a plain literal the set would
    // end at the slash.
    if (era.empty() ||
        platform::toSlashes(era).find_first_of(std::string_view("/\0", 2)) != std::string::npos ||
        !isDigits(setup_.eraYear, 2) || !isDigits(setup_.prefectureNo, 2)) {
        setPendingMessage("B0080", sjis(names_.step), sjis(u8"ファイル名"),
                          "VAL_NENGO_NAME = " + setup_.eraName + " / VAL_NENDO = " +
                              setup_.eraYear + " / VAL_TODOUFUKEN_NO = " + setup_.prefectureNo);
        tz_DispMsgBox();
        return false;
    }
    // A write-protected folder or file is refused before anything is
    // written, root included.
    const std::optional<std::string> folder = platform::nativePath(setup_.folder);
    // With an error code, a folder that cannot be looked up counts as no directory and is refused
    // instead of throwing.
    std::error_code ec;
    if (!folder || !std::filesystem::is_directory(*folder, ec) || platform::isReadOnly(*folder))
        return refuse(0);
    // All targets are checked before the first writer opens, so a refusal here has no staged file
    // to undo.
    for (std::size_t i = 0; i < outputs_.size(); ++i) {
        const std::optional<std::string> target = platform::nativePath(targetPath(i));
        if (!target) return refuse(i);
        targets_.push_back(platform::resolveForWrite(*target));
        if (platform::isReadOnly(targets_.back())) return refuse(i);
    }
    const std::optional<std::string> noteFolder = platform::nativePath(setup_.noteFolder);
    replacement_.emplace(noteFolder.value_or(std::string()), targets_);
    // This has to run before the writers open, as it clears leftover temporaries of the same
    // targets and settles runs that have ended.
    replacement_->begin();
    for (std::size_t i = 0; i < outputs_.size(); ++i) {
        files_.push_back(std::make_unique<platform::AtomicFileWriter>(targets_[i]));
        if (!files_.back()->open()) return refuse(i);
    }
    for (std::size_t i = 0; i < outputs_.size(); ++i)
        if (!files_[i]->writeLineCrLf(outputs_[i].heading)) raiseErrno(errno);
    return true;
}

bool CsvWriter::refuse(std::size_t output) {
    // The run is undone before the message appears, so nothing stays open while the user reads it.
    abandon();
    setPendingMessage(
        "B0081", sjis(outputs_.at(output).process),
        sjis(u8"出力先に問題（書込み禁止、ﾌｧｲﾙOPEN中、容量不足、媒体未ｾｯﾄ等）が発生してます。"),
        sjis(u8"問題を回避し、再度、保険者一覧リスト作成を行って下さい。"));
    tz_DispMsgBox();
    return false;
}

bool CsvWriter::close() {
    std::size_t failed = 0;
    if (!commitAll(failed)) return refuse(failed);
    // The targets are already replaced here, so this only releases the run's state. A failed check
    // below returns false but does not bring the earlier files back.
    abandon();
    for (std::size_t i = 0; i < outputs_.size(); ++i)
        if (!tz_ChkLstFile(sjis(outputs_[i].process), targetPath(i))) return false;
    setPendingMessage("B0060", setup_.kindCaption + trimBlanks(setup_.buttonCaption), "", "");
    tz_DispMsgBox();
    if (opener_) opener_(setup_.folder);
    return true;
}

// The files of a run are replaced together (Replacement): each is finished
// under its staged name, then all are moved over their targets.
bool CsvWriter::commitAll(std::size_t& failed) {
    // The order matters: the last output's staged file is what marks the set as complete. A run
    // broken off before it is undone later, one broken off after it is finished.
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (files_[i]->commitAs(replacement_->stagedPath(i))) continue;
        failed = i;
        return false;
    }
    return replacement_->settle(&failed);
}

}  // namespace ostrand::csv
