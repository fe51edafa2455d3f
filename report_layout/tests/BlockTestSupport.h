// Helpers of the property block tests: objects made by the object library,
// their blocks saved to and loaded from memory, values read at offsets, and
// blocks re-assembled with one variable part replaced.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "report_layout/ReportObject.h"

namespace block_test {

using namespace report_layout;
using Block = std::vector<std::uint8_t>;

std::unique_ptr<ReportObject> create(ObjectKind kind);
Block save(const ReportObject& object);
Status load(ReportObject& object, const Block& block);
Status put(ReportObject& object, std::int32_t id, const Value& value, PutEffect* effect = nullptr);
Value get(ReportObject& object, std::int32_t id);

std::int32_t i32(const Block& b, std::size_t at);
std::uint32_t u32(const Block& b, std::size_t at);
std::uint16_t u16(const Block& b, std::size_t at);
float f32(const Block& b, std::size_t at);
void setI32(Block& b, std::size_t at, std::int32_t v);
// The {offset, length} entry at `at`.
std::pair<std::int32_t, std::int32_t> entry(const Block& b, std::size_t at);

// The block with the part of entry `at` replaced by `part` (appended at the
// end; the header's variable length follows).
Block withPart(const Block& b, std::size_t at, const Block& part);

Block utf16(std::u16string_view text);  // with its NUL

// A packed 24-bit DIB of width × height pixels.
Block dib24(std::int32_t width, std::int32_t height);

}  // namespace block_test
