// A layout stream over bytes in memory: the block copies of the object tree,
// and the tests' and fuzzers' stand-in for a chunk.
#pragma once

#include <cstdint>
#include <vector>

#include "report_layout/LayoutStream.h"

namespace report_layout {

class MemoryStream : public LayoutStream {
  public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    Status read(std::span<std::uint8_t> buffer, std::int32_t& got) override;
    Status write(std::span<const std::uint8_t> bytes, std::int32_t& written) override;
    Status seek(std::int32_t offset, std::int32_t origin, std::int32_t& position) override;

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
    std::int32_t position_ = 0;
};

}  // namespace report_layout
