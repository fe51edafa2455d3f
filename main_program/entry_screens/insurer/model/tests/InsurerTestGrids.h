// Plain cell texts standing in for the insurer screen's three grids, and a
// full insurer record line, for the model's tests and benchmark.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "entry/FormRecord.h"
#include "ostrand/InsurerRecordModel.h"

namespace ostrand::insurer::test {

class PlainGrids : public GridTexts {
  public:
    std::string text(int grid, int column, int row) const override {
        const auto it = cells_.find({grid, column, row});
        return it == cells_.end() ? std::string() : it->second;
    }
    void setText(int grid, int column, int row, const std::string& text) override {
        cells_[{grid, column, row}] = text;
    }

  private:
    std::map<std::tuple<int, int, int>, std::string> cells_;
};

inline void putBody(std::string& line, rec::Field bodyField, std::string_view value) {
    rec::putField(line.data(), line.size(), bodyField.shifted(rec::header::kSize), value);
}
inline std::string bodyField(std::string_view line, rec::Field bodyField) {
    return std::string(rec::fieldAt(line, bodyField.shifted(rec::header::kSize)));
}

// A stored insurer form numbered 3 with its counts and incomes in their
// stored form: right-aligned with blanks, some blank.
inline std::string fullLine() {
    std::string line = entry::newRecordHeader(FormKind::Insurer, "2023", 3) +
                       std::string(rec::insurer::kBodySize, ' ');
    putBody(line, rec::insurer::kH01, "13");
    putBody(line, rec::insurer::kH02, "101");
    putBody(line, rec::insurer::kH03, "01");
    int n = 0;
    for (const InsurerCell& cell : insurerCells()) {
        if (cell.rule != CellRule::Count) continue;
        ++n;
        const std::string digits = std::to_string(n * 104729 % 9999999 + 1);
        if (n % 7 == 0) continue;  // blank
        putBody(line, cell.item.field,
                std::string(static_cast<std::size_t>(cell.width()) - digits.size(), ' ') + digits);
    }
    putBody(line, rec::insurer::kH07, "999999999999");
    return line;
}

}  // namespace ostrand::insurer::test
