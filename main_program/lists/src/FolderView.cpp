/*
 * Hands a folder to the desktop as a local-file URL, unless a living recorder has pointed the
 * shared recording pointer at its own list, which then takes the path unconverted.
 */
#include "lists/FolderView.h"

#include <QDesktopServices>
#include <QUrl>
#include <optional>

#include "platform/Paths.h"

namespace ostrand::lists {
namespace {

std::vector<std::string>* recording = nullptr;

}  // namespace

void showFolder(const std::string& folder) {
    if (recording != nullptr) {
        recording->push_back(folder);
        return;
    }
    // Without a native path nothing is opened.
    const std::optional<std::string> native = platform::nativePath(folder);
    if (native) QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(*native)));
}

FolderViewRecorder::FolderViewRecorder() { recording = &folders_; }

FolderViewRecorder::~FolderViewRecorder() { recording = nullptr; }

}  // namespace ostrand::lists
