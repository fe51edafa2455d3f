/*
 * Forwards what Qt writes to the safe writer. After open() and the writes, either commit() or
 * handOver() ends the job; both close the device first, so a second call returns false.
 */
#include "AtomicFileDevice.h"

#include <string_view>

namespace report_control {

AtomicFileDevice::AtomicFileDevice(std::string targetNative, mode_t newFileMode)
    : writer_(std::move(targetNative), newFileMode) {}

bool AtomicFileDevice::open(OpenMode mode) {
    // ReadWrite is refused too, as it contains the ReadOnly bit.
    if ((mode & ReadOnly) || !writer_.open()) return false;
    return QIODevice::open(mode);
}

bool AtomicFileDevice::commit() {
    if (!isOpen()) return false;
    close();
    return writer_.commit();
}

bool AtomicFileDevice::handOver(const std::function<void(const std::string& path)>& use) {
    if (!isOpen()) return false;
    close();
    // Stays false when the writer fails before it asks the callback.
    bool used = false;
    // Asked once the file is synced, before the rename that is declined.
    writer_.commitIf([&] {
        used = true;
        use(writer_.temporaryPath());
        return false;
    });
    return used;
}

qint64 AtomicFileDevice::readData(char*, qint64) { return -1; }

qint64 AtomicFileDevice::writeData(const char* data, qint64 size) {
    return writer_.write(std::string_view(data, static_cast<std::size_t>(size))) ? size : -1;
}

}  // namespace report_control
