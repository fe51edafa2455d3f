#include "ui/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <string>

#include "platform/RuntimeFolder.h"

namespace ostrand::ui {

std::optional<QString> SingleInstance::lockPath(const QString& programFolder) {
    // A folder nobody else may write to, so nobody else can take or fake
    // the lock.
    const std::optional<std::string> folder = platform::privateRuntimeFolder();
    if (!folder) return std::nullopt;
    // One lock per program folder, however the folder is reached.
    QString real = QFileInfo(programFolder).canonicalFilePath();
    if (real.isEmpty()) real = QDir(programFolder).absolutePath();
    const QByteArray hash =
        QCryptographicHash::hash(QFile::encodeName(real), QCryptographicHash::Sha256).toHex();
    return QDir(QFile::decodeName(folder->c_str()))
        .filePath(QStringLiteral("Ostrand-%1.lock").arg(QString::fromLatin1(hash.left(16))));
}

SingleInstance::SingleInstance(const QString& programFolder) {
    const std::optional<QString> path = lockPath(programFolder);
    if (!path) return;
    path_ = *path;
    lock_ = std::make_unique<QLockFile>(path_);
    // A lock left by a copy that died is taken over at once.
    lock_->setStaleLockTime(0);
}

SingleInstance::Result SingleInstance::acquire() {
    if (!lock_) return Result::CannotBeMade;
    if (lock_->tryLock(0)) return Result::Acquired;
    return lock_->error() == QLockFile::LockFailedError ? Result::HeldByAnotherCopy
                                                        : Result::CannotBeMade;
}

}  // namespace ostrand::ui
