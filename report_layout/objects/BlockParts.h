// Reading and writing property blocks: the frame every block shares
// (header, optional section table, section header) and the variable parts
// that a section table places. Every offset and length a block gives is
// checked against the block before it is used.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "report_layout/LayoutStream.h"

namespace report_layout::objects {

using ConstBytes = std::span<const std::uint8_t>;

// Format version ((major << 16) | minor) and date of a block, table or run.
struct Stamp {
    std::uint32_t version;
    std::uint16_t year, month, day;
};

inline constexpr Stamp kStamp31 = {0x30001, 2000, 4, 1};
inline constexpr std::int32_t kBlockHeaderSize = 54;
inline constexpr std::int32_t kRunHeaderSize = 14;  // stamp and count

// Stamp fields at `offset`: int32 version, uint16 year, month, day.
Stamp readStamp(ConstBytes bytes, std::size_t offset);
void writeStamp(std::span<std::uint8_t> bytes, std::size_t offset, const Stamp& stamp);
// Version and date both no later than `limit`.
bool notNewer(const Stamp& s, const Stamp& limit);

namespace block_at {
inline constexpr std::size_t kHeaderLength = 0;
inline constexpr std::size_t kStamp = 4;
inline constexpr std::size_t kFixedLength = 14;
inline constexpr std::size_t kVariableLength = 18;
inline constexpr std::size_t kTableOffset = 46;
inline constexpr std::size_t kSectionOffset = 50;
inline constexpr std::size_t kTableStamp = 54;
inline constexpr std::size_t kTableLength = 64;
inline constexpr std::size_t kFirstEntry = 68;
}  // namespace block_at

// Reads a whole block from the stream: the header, its plausibility test
// (when `headerTest`), then fixed + variable length bytes, never more than
// the stream holds (-1 for a block longer than what is left).
Status readBlock(LayoutStream& stream, bool headerTest, std::vector<std::uint8_t>& block);

// Header length 54, the fixed length given and a stamp no later than `limit`.
bool kindMatches(ConstBytes block, std::int32_t fixedLength, const Stamp& limit);
// The section table head: its length and a stamp no later than 3.1 of 2000-04-01.
bool tableMatches(ConstBytes block, std::int32_t tableLength);
// Where the section header lies, found through the block's own offsets;
// nullopt when they do not lead inside the fixed part.
std::optional<std::size_t> runHeaderAt(ConstBytes block);
// That section header: count exactly `count`, stamp no later than 3.1.
bool runHeaderMatches(ConstBytes block, std::int32_t count);

// The part of a section table entry {offset, length} at `entry`: empty when
// the length is 0; -1 when a length comes without an offset or the part
// does not lie inside the block's variable area.
Status readPart(ConstBytes block, std::size_t entry, ConstBytes& part);
// The stored text of entry `at` (text, number and barcode): present only
// when the entry gives both an offset and a length, so that an entry
// without its offset leaves the object's text as it was.
Status readTextPart(ConstBytes block, std::size_t entry, ConstBytes& part);
// The same for a part given by an offset and a length stored apart.
Status partAt(ConstBytes block, std::int32_t offset, std::int32_t length, ConstBytes& part);

// A UTF-16 text part as stored: the code units up to the first NUL.
std::u16string partText(ConstBytes part);
// A stored string: its UTF-16 bytes and NUL, or nothing when absent or empty.
std::vector<std::uint8_t> textPart(const std::optional<std::u16string>& text);

// One variable part of a block being written, in block order, and the
// section table entry that places it (none: written 0/0, as room only).
struct PartOut {
    std::int32_t entry;  // offset of its {offset, length} entry; -1 for none
    ConstBytes bytes;
    std::int32_t zeroLength = 0;  // room of zero bytes instead of `bytes`
};
inline constexpr std::int32_t kNoEntry = -1;

struct BlockFrame {
    std::int32_t fixedLength;
    Stamp stamp;
    std::int32_t tableLength;          // 0: the kind has no section table
    std::int32_t sectionHeaderOffset;  // from the section's start
    std::int32_t runCount;
    std::int32_t sectionOffset() const { return kBlockHeaderSize + tableLength; }
};

// The block of a kind: header, section table head (when it has one), the
// fixed image from the section on, the section header, then the parts with
// their entries (an empty part keeps its entry 0/0). `offsets` receives
// each part's offset.
std::vector<std::uint8_t> assembleBlock(const BlockFrame& frame, ConstBytes image,
                                        std::span<const PartOut> parts,
                                        std::vector<std::int32_t>* offsets = nullptr);

// Writes the block in one write: short write -9.
Status writeBlock(LayoutStream& stream, ConstBytes block);

// Copies the fixed fields of a read block into `image` from `from` to the
// block's fixed end, leaving out the section header and the given words.
void copyFixedFields(ConstBytes block, std::span<std::uint8_t> image, std::size_t from,
                     std::size_t runHeader, std::span<const std::size_t> skipWords);

}  // namespace report_layout::objects
