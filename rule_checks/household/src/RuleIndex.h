// Finds rule rows by key in one call without walking the whole check-message
// table for each of the several hundred rules a household runs.
//
// The frame reads the check messages through the TzMasterTblInfo it was
// given, so the library hands it a copy of the caller's block. A lookup
// first finds the key's first row in an index made at the start of the call,
// then lets the frame's ErrRuleGet (and with it TZL_ErrMsgChg) confirm that
// row on the table narrowed to begin there: the frame still decides whether
// the rule is active, and a key listed twice still answers with its first row.
#pragma once

#include <cstdint>
#include <vector>

#include "TzMasterTblInfo.h"

namespace se {

class RuleIndex {
  public:
    // The block to hand to the frame for this call: a copy of `caller`.
    TzMasterTblInfo* attach(const TzMasterTblInfo& caller);
    // Indexes the rule keys of the attached table (after the frame accepted it).
    void build();
    // ErrRuleGet through the index: 0 with the row's index in the whole table
    // and whether it is active, or 5 when the key is missing.
    int32_t get(const char* key, int32_t* index, int32_t* active);

  private:
    int32_t find(const char* key, std::uint32_t hash) const;

    TzMasterTblInfo view_{};
    ErrMsgRec* rows_ = nullptr;
    int32_t count_ = 0;
    std::vector<int32_t> slots_;  // open addressing: row index + 1, 0 free
    std::uint32_t mask_ = 0;
};

}  // namespace se
