/*
 * Lists the submission files of a form kind in a folder and copies chosen ones to a destination.
 * Names are handled as CP932 text and turned into native paths only where the file system is
 * asked. runSave takes each name through a same-file test, a check and the copy, and its Result
 * tells how many were copied and whether a failed copy ended the run.
 */
#include "ostrand/SubmissionSave.h"

#include <optional>

#include "ostrand/FileOps.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/Messages.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SubmissionFiles.h"
#include "platform/AtomicFile.h"
#include "platform/Cp932.h"
#include "platform/Paths.h"

namespace ostrand::filesave {

std::string processName() { return sjis(u8"提出用調査票ファイル保存"); }

std::vector<std::string> filesOfKind(const std::string& inDataFolder, int formKind) {
    std::vector<std::string> names;
    const std::optional<std::string> folder = platform::nativePath(inDataFolder);
    const std::optional<std::string> pattern =
        platform::nativePath(submission::filePattern(formKind));
    // A folder or pattern without a native form gives an empty list, just as a folder without a
    // match does.
    if (!folder || !pattern) return names;
    // A file whose name has no CP932 form is left out.
    for (const std::string& native : platform::listMatching(*folder, *pattern))
        if (std::optional<std::string> name = platform::utf8ToCp932(native))
            names.push_back(std::move(*name));
    return names;
}

Result runSave(const std::vector<std::string>& names, const std::string& inDataFolder,
               const std::string& destination) {
    ProgramState& s = state();
    Result result;
    for (const std::string& name : names) {
        const std::string source = submission::joinName(inDataFolder, name);
        const std::string target = submission::joinName(destination, trimBlanks(name));
        if (submission::isSameFile(source, target)) {
            setPendingMessage(
                "B0900",
                sjis(u8"保存先のファイルは保存対象のファイルそのものです。保存しません。\r(") +
                    target + ")",
                "", "");
            tz_DispMsgBox();
            continue;
        }
        // Cleared first, so that a Cancel from an earlier message box is not taken for an answer
        // about this file.
        s.MsgAnswer = msgbox::AnswerNone;
        if (!tz_ChkFile(source, target, processName())) {
            // Cancel ends the whole run, any other refusal only skips this file; neither counts as
            // a failure in the result.
            if (s.MsgAnswer == msgbox::AnswerCancel) break;
            continue;
        }
        if (const std::optional<std::string> native = platform::nativePath(target))
            platform::removeLeftoverTemporaries(*native);  // of a copy killed midway
        if (tz_CopyFile(source, target, processName())) {
            ++result.saved;
            continue;
        }
        if (s.MsgId.empty()) setPendingMessage("B0080", processName(), "", "");
        tz_DispMsgBox();
        // The names after a failed copy are not tried: if the first of three is saved and the
        // second fails, saved stays 1.
        result.stoppedOnFailure = true;
        break;
    }
    return result;
}

}  // namespace ostrand::filesave
