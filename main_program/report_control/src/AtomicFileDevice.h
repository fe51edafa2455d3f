// A write-only device that writes a file through the platform's safe
// writer, for Qt's writers that take a device (QPdfWriter): the bytes go
// to a temporary file beside the target, named as every safe write's
// temporary file is, so that a later sweep removes what a killed job left;
// commit() renames it over the target, or handOver() lends it out and
// removes it. A device dropped uncommitted
// removes its temporary file and leaves the target as it was.
#pragma once

#include <QIODevice>
#include <functional>
#include <string>

#include "platform/AtomicFile.h"

namespace report_control {

class AtomicFileDevice : public QIODevice {
  public:
    // A new target gets `newFileMode`, as the safe writer's.
    explicit AtomicFileDevice(std::string targetNative, mode_t newFileMode = 0644);

    // Creates the temporary file; write-only, false on failure (errno set).
    bool open(OpenMode mode) override;
    bool isSequential() const override { return true; }
    // Closes the device and puts the file in place; false when a write or
    // the rename failed (errno set), the target then as it was.
    bool commit();
    // Closes the device and gives the synced file's path to `use`, then
    // removes the file; the target is never written. False, `use` not
    // called, when a write failed (errno set).
    bool handOver(const std::function<void(const std::string& path)>& use);

  protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

  private:
    platform::AtomicFileWriter writer_;
};

}  // namespace report_control
