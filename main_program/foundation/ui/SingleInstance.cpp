#include "ui/SingleInstance.h"

#include <QDir>

namespace ostrand::ui {

QString SingleInstance::lockPath(const QString& programFolder) {
    return QDir(programFolder).filePath(QStringLiteral(".Ostrand.lock"));
}

SingleInstance::SingleInstance(const QString& programFolder) : lock_(lockPath(programFolder)) {
    // A lock left by a copy that died is taken over at once.
    lock_.setStaleLockTime(0);
}

bool SingleInstance::acquire() { return lock_.tryLock(0); }

void SingleInstance::release() { lock_.unlock(); }

}  // namespace ostrand::ui
