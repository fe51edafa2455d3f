// The shape of a master table file: one line per record, fields separated by
// commas, each field stored into one slot of a fixed-size record.
#pragma once

#include <cstdint>
#include <span>

#include "Brn_Table.h"

namespace brn_table {

enum class FieldKind { Text, Int32, Float64 };

struct FieldRule {
    FieldKind kind;
    BntSlot slot;
    int32_t maxChars;  // longest text the file field may hold
};

struct TableFormat {
    int32_t recordSize;
    int32_t minLineLength;  // shorter lines are malformed
    std::span<const FieldRule> fields;
};

// Longest numeric text the string library's number reader takes.
inline constexpr int32_t kNumberTextMax = 127;

constexpr FieldRule textField(BntSlot slot) { return {FieldKind::Text, slot, slot.width - 1}; }
constexpr FieldRule intField(BntSlot slot, int32_t maxChars = kNumberTextMax) {
    return {FieldKind::Int32, slot, maxChars};
}
constexpr FieldRule valueField(BntSlot slot) { return {FieldKind::Float64, slot, 12}; }

// Loads the file into `records`; the status of the loader exports.
int32_t loadTable(const TableFormat& format, const char* path, int32_t maxRows, void* records,
                  int32_t* rowCount);

}  // namespace brn_table
