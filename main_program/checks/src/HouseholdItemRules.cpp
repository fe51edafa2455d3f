// Stage 1 of the household check: the household items (codes, the insurer
// number, the three amount pairs against last year's caps), then the
// medical and later-elderly support premium blocks.
#include <limits>

#include "HouseholdItems.h"
#include "PremiumBlockRules.h"
#include "ostrand/CheckPredicates.h"
#include "ostrand/HouseholdChecks.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"

namespace ostrand {
namespace {

namespace hh = rec::household;
using household::isBlank;
using household::isNumeric;
using household::isZeroText;
using household::partItem;
using household::valueOf;

// A02 read as a 16-bit integer; a blank or other text that is no number, or
// one outside 16 bits, is a run-time error.
int32_t int16Of(std::string_view text) {
    const int32_t value = toInt32(text);
    if (value < std::numeric_limits<int16_t>::min() || value > std::numeric_limits<int16_t>::max())
        throw RuntimeError(rterr::Overflow);
    return value;
}

// Associations number their insurers from 300 to 399; a municipality's
// household form never carries such a number.
bool notAssociationNumber(std::string_view a02) {
    const int32_t number = int16Of(a02);
    return number < 300 || number > 399;
}

bool oneOrTwo(std::string_view item) { return item == "1" || item == "2"; }

// A one-item rule: the item, as stored, must pass `valid` or be a code of
// `codeKind`.
struct ItemRule {
    int32_t row;
    rec::Field item;
    const char* code;
    bool (*valid)(std::string_view stored);
    std::string_view codeKind;
};

// Rows 1 to 8 come before the amount pairs, rows 18 and 19 after them.
constexpr ItemRule kItemRules[] = {
    {1, hh::kA01, "A01", nullptr, codekind::Prefecture},
    {2, hh::kA02, "A02", notAssociationNumber, {}},
    {3, hh::kA04, "A04", nullptr, codekind::InsuredSize},
    {4, hh::kA06, "A06", oneOrTwo, {}},
    {5, hh::kA07, "A07", oneOrTwo, {}},
    {6, hh::kA08, "A08", nullptr, codekind::ReducedHousehold},
    {7, hh::kA09, "A09", nullptr, codekind::WorkKind},
    {8, hh::kA11, "A11", isBlankOrNul, codekind::WorkKind},
};
constexpr ItemRule kLaterItemRules[] = {
    {18, hh::kA20, "A20", nullptr, codekind::ShortCard},
    {19, hh::kA21, "A21", nullptr, codekind::LevyMeasure},
};

// When the order of a pair is tested: the medical and care pairs skip a
// second item that is no number; the support pair reads it regardless.
enum class OrderWhen { BothNumeric, NeitherBlank };

// One premium portion: its first and second amounts and last year's cap.
struct AmountPair {
    rec::Field first;
    const char* firstCode;
    rec::Field second;
    const char* secondCode;
    const char* capSetting;
    int32_t rangeRow;  // then the zero row and the order row
    OrderWhen orderWhen;
};

constexpr AmountPair kAmountPairs[] = {
    {hh::kA13, "A13", hh::kA14, "A14", "VAL_IRYO_FUKA_LAST", 9, OrderWhen::BothNumeric},
    {hh::kA18, "A18", hh::kA19, "A19", "VAL_KOUKI_FUKA_LAST", 12, OrderWhen::NeitherBlank},
    {hh::kA15, "A15", hh::kA16, "A16", "VAL_KAIGO_FUKA_LAST", 15, OrderWhen::BothNumeric},
};

void itemRule(const HouseholdCheckInput& check, RuleRows& rows, const ItemRule& rule) {
    const std::string_view stored = partItem(rule.item);
    const bool valid = (rule.valid != nullptr && rule.valid(stored)) ||
                       (!rule.codeKind.empty() && check.isCode(rule.codeKind, stored));
    if (!valid) rows.fire(rule.row, level::Error, {rule.code});
}

void amountPairRules(RuleRows& rows, const AmountPair& pair) {
    const std::string_view first = partItem(pair.first);
    const std::string_view second = partItem(pair.second);
    if (!isBlank(first)) {
        const Fixed4 value = valueOf(first);
        const Fixed4 cap = valueOf(state().Settings[pair.capSetting]);
        if (value < Fixed4{} || value > cap)
            rows.fire(pair.rangeRow, level::Error, {pair.firstCode});
    }
    const auto none = [](std::string_view t) { return isBlank(t) || isZeroText(t); };
    if (none(first) && !none(second))
        rows.fire(pair.rangeRow + 1, level::Error, {pair.firstCode, pair.secondCode});
    const bool ordered = pair.orderWhen == OrderWhen::BothNumeric
                             ? isNumeric(first) && isNumeric(second)
                             : !isBlank(first) && !isBlank(second);
    if (ordered && valueOf(first) > Fixed4{}) {
        const Fixed4 value = valueOf(second);
        if (value < Fixed4{} || value > valueOf(first))
            rows.fire(pair.rangeRow + 2, level::Error, {pair.firstCode, pair.secondCode});
    }
}

}  // namespace

void householdStage1Rules(HouseholdCheckInput& check, RuleRows& rows) {
    for (const ItemRule& rule : kItemRules) itemRule(check, rows, rule);
    for (const AmountPair& pair : kAmountPairs) amountPairRules(rows, pair);
    for (const ItemRule& rule : kLaterItemRules) itemRule(check, rows, rule);
    premiumBlockRules(check, rows, PremiumBlock::Medical);
    premiumBlockRules(check, rows, PremiumBlock::Support);
}

}  // namespace ostrand
