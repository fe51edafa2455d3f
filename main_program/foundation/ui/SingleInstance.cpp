#include "ui/SingleInstance.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace ostrand::ui {
namespace {

// A folder fit to hold the lock: a real folder (no link) of this user that
// nobody else may write to, so nobody else can take or fake the lock.
bool isPrivateFolder(const QByteArray& path) {
    struct stat status {};
    return ::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::geteuid() && (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// The user's runtime folder; without a fit one, a folder of the user's own
// in the temporary folder (TMPDIR, else /tmp), made when missing.
std::optional<QString> runtimeFolder() {
    const QByteArray xdg = qgetenv("XDG_RUNTIME_DIR");
    if (xdg.startsWith('/') && isPrivateFolder(xdg)) return QFile::decodeName(xdg);
    QByteArray fallback = qgetenv("TMPDIR");
    if (!fallback.startsWith('/')) fallback = "/tmp";
    fallback += "/runtime-" + QByteArray::number(::geteuid());
    if (::mkdir(fallback.constData(), 0700) != 0 && errno != EEXIST) return std::nullopt;
    if (!isPrivateFolder(fallback)) return std::nullopt;
    return QFile::decodeName(fallback);
}

}  // namespace

std::optional<QString> SingleInstance::lockPath(const QString& programFolder) {
    const std::optional<QString> folder = runtimeFolder();
    if (!folder) return std::nullopt;
    // One lock per program folder, however the folder is reached.
    QString real = QFileInfo(programFolder).canonicalFilePath();
    if (real.isEmpty()) real = QDir(programFolder).absolutePath();
    const QByteArray hash =
        QCryptographicHash::hash(QFile::encodeName(real), QCryptographicHash::Sha256).toHex();
    return QDir(*folder).filePath(
        QStringLiteral("Ostrand-%1.lock").arg(QString::fromLatin1(hash.left(16))));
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
