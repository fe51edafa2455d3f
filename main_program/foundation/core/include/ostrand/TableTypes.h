// In-memory tables of the program: a row count and rows indexed from 0.
// Rows are the single-byte records the libraries exchange, kept as they
// are, so nothing is converted on the way in or out; readers go by the row
// count, never by the size of the row array.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Brn_Table.h"
#include "SurveyRecords.h"
#include "TZL_Common.h"

namespace ostrand {

template <typename Row>
struct RecordTable {
    int32_t count = 0;
    std::vector<Row> rows;

    // Sizes the row array for a load of up to `n` rows (rows zero-filled).
    void size(int32_t n) { rows.assign(static_cast<std::size_t>(n), Row{}); }
    void clear() {
        count = 0;
        rows.clear();
    }
};

// One Brn_Table record as its bytes.
template <int32_t Size>
using TableRow = std::array<char, Size>;

using SysMsgRow = TableRow<SysMsgRec::Size>;
using CodeInfoRow = TableRow<CodeInfoRec::Size>;
using CalInfoRow = TableRow<CalInfoRec::Size>;

using SysMsgTableT = RecordTable<SysMsgRow>;
using CodeInfoTableT = RecordTable<CodeInfoRow>;
using CalInfoTableT = RecordTable<CalInfoRow>;
using HokenInfoTableT = RecordTable<rec::HokenInfoRec>;
// The check-message table of one form kind: whole ErrMsgRec records (head
// and the 100 item-code slots), addressed by position.
using ChkErrMsgTable = RecordTable<ErrMsgRec>;
using KnrTableT = RecordTable<rec::KnrTblRec>;
using SearchHitTable = RecordTable<rec::CyosaSearchRec>;

}  // namespace ostrand
