/*
 * Passes each print request to the one installed handler, or shows B0900 when there is none. The
 * handler lives in a function-local static shared by the dispatcher and PrintRecorder, so
 * whichever was installed last gets the calls.
 */
#include "ui/PrintSeam.h"

#include <fstream>
#include <iterator>
#include <utility>

#include <QWidget>
#include "ostrand/Messages.h"
#include "ostrand/PrintKinds.h"
#include "ostrand/Sjis.h"

#include "platform/Paths.h"

namespace ostrand {
namespace {

PrintReportHandler& handler() {
    static PrintReportHandler installed;
    return installed;
}

std::string fileBytes(const std::string& path) {
    const std::optional<std::string> native = platform::nativePath(path);
    if (!native) return {};
    std::ifstream in(*native, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

void setPrintReportHandler(PrintReportHandler h) { handler() = std::move(h); }

bool tz_PrintReport(PrintKind kind, QWidget* window) {
    // A copy: the dispatcher may install another handler while it runs.
    const PrintReportHandler print = handler();
    if (!print) {
        setPendingMessage("B0900", sjis(u8"「印刷」"), sjis(u8"は、まだ利用できません。"), "");
        tz_DispMsgBox();
        return false;
    }
    return print(kind, window);
}

PrintRecorder::PrintRecorder() {
    // The handler holds `this`, which is why the recorder cannot be copied and must remove the
    // handler when it ends.
    setPrintReportHandler([this](PrintKind kind, QWidget* window) {
        calls_.push_back({kind, window, fileBytes(printListPath(kind))});
        return true;
    });
}

// Leaves no handler at all: one installed before the recorder does not come back.
PrintRecorder::~PrintRecorder() { setPrintReportHandler({}); }

}  // namespace ostrand
