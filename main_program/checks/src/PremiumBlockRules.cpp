// The three premium blocks share one shape: a first row (general insured
// persons), a second row (retired insured persons) and their total row, by
// nine columns (ten in the medical block). One table gives each block its
// rows of the household table; the rules run over it in one loop. Stage 2
// of the household check is the care block.
#include "PremiumBlockRules.h"

#include <algorithm>
#include <string>
#include <vector>

#include "HouseholdItems.h"
#include "ostrand/HouseholdChecks.h"
#include "ostrand/ProgramState.h"

namespace ostrand {
namespace {

using household::yen;

struct BlockRows {
    char letter;
    int columns;
    int32_t itemBase;   // the item rules of lines 1 and 2
    int32_t totalBase;  // the total line against the two above, by column
    int32_t sumBase;    // calculated premium of lines 1, 2, 3; levied of lines 1, 2, 3
    int32_t limitRow;   // then the warning row
    const char* limitSetting;
    // The medical block lets a difference equal to its tolerance pass; the
    // other two report it.
    bool toleranceItselfPasses;
    // The care block reports its total levied premium with the calculated
    // premium last.
    bool totalLeviedCalculatedLast;
};

constexpr BlockRows kBlocks[] = {
    {'B', 10, 20, 38, 48, 54, "VAL_IRYO_FUKA", true, false},
    {'E', 9, 56, 72, 81, 87, "VAL_KOUKI_FUKA", false, false},
    {'C', 9, 89, 105, 114, 120, "VAL_KAIGO_FUKA", false, true},
};

// Item numbers: line 1 holds 01-10, line 2 21-30, the total line 41-50.
constexpr int kLineStep = 20;
constexpr int kTotalLine = 2;
constexpr int kCalculated = 5;
constexpr int kLevied = 9;

class Block {
  public:
    Block(HouseholdCheckInput& check, const BlockRows& rows) : check_(check), rows_(rows) {}

    const BlockRows& rows() const { return rows_; }
    NumberReading number(int number) const {
        return check_.partReading(household::premium(rows_.letter, number));
    }
    std::string code(int number) const { return household::premiumCode(rows_.letter, number); }

  private:
    HouseholdCheckInput& check_;
    const BlockRows& rows_;
};

// Every entered amount of lines 1 and 2 is a number not below 0; the
// calculated premiums are left to the sum rules.
void itemRules(RuleRows& rows, const Block& block) {
    int32_t row = block.rows().itemBase;
    for (int column = 1; column <= block.rows().columns; ++column) {
        if (column == kCalculated) continue;
        for (int number : {column, column + kLineStep}) {
            const NumberReading amount = block.number(number);
            if (!amount.blank && amount.numericValue() < Fixed4{})
                rows.fire(row, level::Error, {block.code(number)});
            ++row;
        }
    }
}

// The total line equals lines 1 and 2 added; an item that is no number
// counts as not entered.
void totalLineRules(RuleRows& rows, const Block& block) {
    for (int column = 1; column <= block.rows().columns; ++column) {
        const int p = column, q = column + kLineStep, t = column + 2 * kLineStep;
        const NumberReading first = block.number(p), second = block.number(q),
                            total = block.number(t);
        const bool partEntered = first.numeric || second.numeric;
        bool fires = false;
        if (total.numeric)
            fires = first.valueOrZero() + second.valueOrZero() != total.numericValue();
        else
            fires = partEntered;
        if (fires)
            rows.fire(block.rows().totalBase + column - 1, level::Error,
                      {block.code(t), block.code(p), block.code(q)});
    }
}

// Per line: the calculated premium against the four levies added, then the
// levied premium against the calculated one less reduction, exemptions and
// the part above the limit; within 100 yen on lines 1 and 2, 200 on the
// total line.
void sumRules(RuleRows& rows, const Block& block) {
    int32_t row = block.rows().sumBase;
    for (bool levied : {false, true}) {
        for (int line = 0; line <= kTotalLine; ++line) {
            const int first = (levied ? kCalculated : 1) + line * kLineStep;
            const int result = (levied ? kLevied : kCalculated) + line * kLineStep;
            Fixed4 parts = block.number(first).valueOrZero();
            for (int number = first + 1; number < first + 4; ++number) {
                const Fixed4 part = block.number(number).valueOrZero();
                parts = levied ? parts - part : parts + part;
            }
            const Fixed4 difference = block.number(result).valueOrZero() - parts;
            const Fixed4 tolerance = yen(line == kTotalLine ? 200 : 100);
            const Fixed4 negativeTolerance = Fixed4{} - tolerance;
            const bool fires = block.rows().toleranceItselfPasses
                                   ? difference < negativeTolerance || difference > tolerance
                                   : difference <= negativeTolerance || difference >= tolerance;
            if (fires) {
                std::vector<std::string> codes;
                for (int number = first; number < first + 4; ++number)
                    codes.push_back(block.code(number));
                codes.push_back(block.code(result));
                if (levied && line == kTotalLine && block.rows().totalLeviedCalculatedLast)
                    std::rotate(codes.begin(), codes.begin() + 1, codes.end());
                rows.fire(row, level::Error, codes);
            }
            ++row;
        }
    }
}

// The total levied premium lies from 0 to the portion's levy limit; a
// negative one beside a positive calculated premium is also a warning.
void limitRules(RuleRows& rows, const Block& block) {
    const int levied = kLevied + kTotalLine * kLineStep;
    const int calculated = kCalculated + kTotalLine * kLineStep;
    const NumberReading total = block.number(levied);
    if (total.numeric) {
        const Fixed4 value = total.numericValue();
        if (value < Fixed4{} ||
            value > household::valueOf(state().Settings[block.rows().limitSetting]))
            rows.fire(block.rows().limitRow, level::Error, {block.code(levied)});
    }
    const NumberReading calculatedTotal = block.number(calculated);
    if (calculatedTotal.numeric && total.numeric && calculatedTotal.numericValue() > Fixed4{} &&
        total.numericValue() < Fixed4{})
        rows.fire(block.rows().limitRow + 1, level::Warning,
                  {block.code(levied), block.code(calculated)});
}

}  // namespace

void premiumBlockRules(HouseholdCheckInput& check, RuleRows& rows, PremiumBlock which) {
    const Block block(check, kBlocks[static_cast<int>(which)]);
    itemRules(rows, block);
    totalLineRules(rows, block);
    sumRules(rows, block);
    limitRules(rows, block);
}

void householdStage2Rules(HouseholdCheckInput& check, RuleRows& rows) {
    premiumBlockRules(check, rows, PremiumBlock::Care);
}

}  // namespace ostrand
