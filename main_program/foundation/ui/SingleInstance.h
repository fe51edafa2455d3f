// One running copy per program file: a lock file beside the program (a dot
// file, so no listing of the BIN folder shows it), held for the run.
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

namespace ostrand::ui {

class SingleInstance {
  public:
    explicit SingleInstance(const QString& programFolder);

    // False when another copy holds the lock.
    bool acquire();
    void release();

    static QString lockPath(const QString& programFolder);

  private:
    QLockFile lock_;
};

}  // namespace ostrand::ui
