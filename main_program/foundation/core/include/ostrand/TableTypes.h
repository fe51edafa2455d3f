// In-memory tables of the program: a row count and rows indexed from 0.
// Rows are the single-byte records the libraries exchange, kept as they
// are, so nothing is converted on the way in or out; readers go by the row
// count, never by the size of the row array. Every load of a table gives it
// a load number of its own, so that whoever keeps something derived from a
// table can tell that it was loaded again.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "Brn_Table.h"
#include "SurveyRecords.h"
#include "TZL_Common.h"

namespace ostrand {

// A load number no table of the run had before.
inline uint64_t nextTableLoad() {
    static uint64_t last = 0;
    return ++last;
}

template <typename Row>
struct RecordTable {
    int32_t count = 0;
    std::vector<Row> rows;
    // The load the rows come from: a new number at every size() and clear().
    uint64_t load = 0;

    // Sizes the row array for a load of up to `n` rows (rows zero-filled).
    void size(int32_t n) {
        rows.assign(static_cast<std::size_t>(n), Row{});
        load = nextTableLoad();
    }
    void clear() {
        count = 0;
        rows.clear();
        load = nextTableLoad();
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
