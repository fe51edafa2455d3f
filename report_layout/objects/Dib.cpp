/*
 * Measures a packed bitmap from its info header and decides whether its pixel format is taken.
 * readDibInfo has to succeed before dibAccepted is asked, because a false return can leave the
 * info partly filled. The second step looks at bit depth and compression alone and relies on the
 * first for sizes.
 */
#include "Dib.h"

#include "report_layout/ByteCodec.h"

namespace report_layout::objects {
namespace {

namespace bih {
constexpr std::size_t kSize = 0, kWidth = 4, kHeight = 8, kBitCount = 14, kCompression = 16;
constexpr std::size_t kColoursUsed = 32;
constexpr std::size_t kMinimum = 40;
}  // namespace bih

constexpr std::int64_t kMaxSide = 1 << 20;

}  // namespace

bool readDibInfo(std::span<const std::uint8_t> bytes, DibInfo& info) {
    if (bytes.size() < bih::kMinimum) return false;
    info.headerSize = le::u32(bytes, bih::kSize);
    if (info.headerSize != 40 && info.headerSize != 108 && info.headerSize != 124) return false;
    if (bytes.size() < info.headerSize) return false;
    info.width = le::i32(bytes, bih::kWidth);
    info.height = le::i32(bytes, bih::kHeight);
    info.bitCount = le::u16(bytes, bih::kBitCount);
    info.compression = le::u32(bytes, bih::kCompression);
    // A negative height marks rows stored top-down. It is widened before the sign change, since
    // the lowest 32-bit value has no positive counterpart.
    const std::int64_t height = info.height < 0 ? -std::int64_t{info.height} : info.height;
    if (info.width <= 0 || info.width > kMaxSide || height == 0 || height > kMaxSide) return false;
    const std::uint32_t used = le::u32(bytes, bih::kColoursUsed);
    std::int64_t colours = 0;
    // A colour count of 0, or one above the maximum, means the full table: 256 entries at 8 bits.
    if (info.bitCount <= 8) {
        const std::int64_t full = std::int64_t{1} << info.bitCount;
        colours = used == 0 || used > full ? full : used;
    } else {
        colours = used > 256 ? 256 : used;
    }
    // A 40-byte header keeps bit-field masks in three words after it.
    const std::int64_t masks =
        info.compression == kDibBitFields && info.headerSize == bih::kMinimum ? 12 : 0;
    // Rows are padded to whole 4-byte words: 3 pixels of 24 bits are 72 bits, which take 12 bytes.
    const std::int64_t stride = (std::int64_t{info.width} * info.bitCount + 31) / 32 * 4;
    info.packedSize = info.headerSize + masks + 4 * colours + stride * height;
    // A bit count of 0 gets through the arithmetic above and is refused here.
    return info.bitCount > 0 && info.packedSize <= static_cast<std::int64_t>(bytes.size());
}

bool dibAccepted(const DibInfo& info, bool wide) {
    switch (info.bitCount) {
        case 1:
        case 4:
        case 8:
        case 24:
            return info.compression == kDibRgb;
        case 16:
        case 32:
            return wide && (info.compression == kDibRgb || info.compression == kDibBitFields);
        default:
            return false;
    }
}

}  // namespace report_layout::objects
