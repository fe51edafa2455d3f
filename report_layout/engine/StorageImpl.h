// The container's storages, streams and factory.
#pragma once

#include <optional>
#include <string>

#include "report_layout/Storage.h"

namespace report_layout {

class StorageFactoryImpl : public StorageFactory {
  public:
    Status create(std::u16string_view name, std::int32_t disposition, std::int32_t access,
                  std::unique_ptr<Storage>& out) const override;
    Status open(std::u16string_view name, std::int32_t access,
                std::unique_ptr<Storage>& out) const override;
    std::unique_ptr<Storage> openMemory(std::string_view bytes) const override;
};

// The file system's name of a layout path: UTF-8, backslashes as '/';
// nullopt when the text is no valid UTF-16.
std::optional<std::string> nativeLayoutPath(std::u16string_view name);

}  // namespace report_layout
