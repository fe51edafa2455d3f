// Shows a folder in the desktop's file manager, as a local-file address
// handed to the desktop (never a command line). Tests record the requests
// in its place.
#pragma once

#include <string>
#include <vector>

namespace ostrand::lists {

// The folder is a code page 932 path.
void showFolder(const std::string& folder);

// While it lives, every request is recorded instead of shown.
class FolderViewRecorder {
  public:
    FolderViewRecorder();
    ~FolderViewRecorder();
    FolderViewRecorder(const FolderViewRecorder&) = delete;
    FolderViewRecorder& operator=(const FolderViewRecorder&) = delete;

    const std::vector<std::string>& folders() const { return folders_; }

  private:
    std::vector<std::string> folders_;
};

}  // namespace ostrand::lists
