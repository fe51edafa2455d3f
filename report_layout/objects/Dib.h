// Packed device-independent bitmaps as the image object keeps them: the
// info header (40, 108 or 124 bytes), its colour table or bit-field masks,
// then the pixel rows.
#pragma once

#include <cstdint>
#include <span>

namespace report_layout::objects {

inline constexpr std::uint32_t kDibRgb = 0, kDibBitFields = 3;

struct DibInfo {
    std::uint32_t headerSize = 0;
    std::int32_t width = 0, height = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
    std::int64_t packedSize = 0;  // header, colour table and rows
};

// Reads the header of the DIB in `bytes`; false when it is not a DIB
// header or the DIB it describes is longer than `bytes`.
bool readDibInfo(std::span<const std::uint8_t> bytes, DibInfo& info);

// The DIB kinds the image takes: uncompressed 1, 4, 8 or 24 bits per pixel;
// with `wide` also 16 and 32 bits, uncompressed or as bit fields.
bool dibAccepted(const DibInfo& info, bool wide);

}  // namespace report_layout::objects
