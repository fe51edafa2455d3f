/*
 * Answers a rule lookup from a hash table of row numbers, then has the frame confirm the row. The
 * calls go in a fixed order: attach() stores the table, build() indexes it, and get() relies on
 * both. get() narrows the shared view for one frame call and widens it again before going on.
 */
#include "RuleIndex.h"

#include <cstring>
#include <string_view>

#include "CheckFrame.h"

namespace se {
namespace {

std::string_view keyOf(const ErrMsgRec& row) {
    return {row.head.ruleKey, ::strnlen(row.head.ruleKey, sizeof row.head.ruleKey)};
}

std::uint32_t hashOf(std::string_view key) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (const char c : key) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

}  // namespace

TzMasterTblInfo* RuleIndex::attach(const TzMasterTblInfo& caller) {
    view_ = caller;
    rows_ = caller.errMsgs;
    count_ = caller.errMsgCount;
    return &view_;
}

void RuleIndex::build() {
    // The size is a power of two, so mask_ acts as the remainder, and at least twice the row
    // count, so a free slot ends each probe: 300 rows give 1024 slots.
    std::uint32_t size = 16;
    while (size < 2u * static_cast<std::uint32_t>(count_)) size *= 2;
    slots_.assign(size, 0);
    mask_ = size - 1;
    for (int32_t i = 0; i < count_; ++i) {
        const std::string_view key = keyOf(rows_[i]);
        std::uint32_t at = hashOf(key) & mask_;
        while (slots_[at] != 0) {
            if (keyOf(rows_[slots_[at] - 1]) == key) break;  // keep the first row of a key
            at = (at + 1) & mask_;
        }
        if (slots_[at] == 0) slots_[at] = i + 1;
    }
}

int32_t RuleIndex::find(const char* key, std::uint32_t hash) const {
    const std::string_view wanted(key);
    for (std::uint32_t at = hash & mask_; slots_[at] != 0; at = (at + 1) & mask_)
        if (keyOf(rows_[slots_[at] - 1]) == wanted) return slots_[at] - 1;
    return -1;
}

int32_t RuleIndex::get(const char* key, int32_t* index, int32_t* active) {
    const int32_t first = find(key, hashOf(key));
    if (first >= 0) {
        view_.errMsgs = rows_ + first;
        view_.errMsgCount = count_ - first;
        const int32_t status = checkframe::ErrRuleGet(key, index, active);
        view_.errMsgs = rows_;
        view_.errMsgCount = count_;
        // Index 0 of the narrowed table is row `first` of the whole one. Other answers fall
        // through to a lookup over the full table.
        if (status == 0 && *index == 0) {
            *index = first;
            return 0;
        }
    }
    return checkframe::ErrRuleGet(key, index, active);
}

}  // namespace se
