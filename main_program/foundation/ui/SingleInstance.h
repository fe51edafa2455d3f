// One running copy per program file: a lock file in the user's runtime
// folder, named after the program folder, held for the run. It never lies
// in the program folder, which an installation may keep read-only.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>
#include <optional>

namespace ostrand::ui {

class SingleInstance {
  public:
    enum class Result {
        Acquired,
        HeldByAnotherCopy,  // another copy of this program file runs
        CannotBeMade,       // no runtime folder, or the lock file cannot be written
    };

    explicit SingleInstance(const QString& programFolder);

    // Held until this object is destroyed.
    Result acquire();
    // Where the lock lies, for the message of a lock that cannot be made.
    QString where() const { return path_; }

    // The lock file of the program living in `programFolder`; nullopt when
    // the user has no runtime folder that is safe to use.
    static std::optional<QString> lockPath(const QString& programFolder);

  private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
};

}  // namespace ostrand::ui
