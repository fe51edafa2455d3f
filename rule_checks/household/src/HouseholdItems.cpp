#include "HouseholdItems.h"

#include <algorithm>
#include <cstring>

#include "Brn_String.h"
#include "SurveyRecords.h"
#include "TzMasterTblInfo.h"

namespace se {
namespace {

namespace hh = rec::household;

struct PartItem {
    rec::Field field;
    int slot;
    bool numeric;
};

constexpr int itemNumber(const rec::Item& item) {
    return (item.code[1] - '0') * 10 + (item.code[2] - '0');
}

// Slot of a household-part item; D00 takes slot 0, which no A item uses.
constexpr int slotOf(const rec::Item& item) {
    switch (item.code[0]) {
        case 'B':
            return kSlotB + itemNumber(item);
        case 'E':
            return kSlotE + itemNumber(item);
        case 'C':
            return kSlotC + itemNumber(item);
        case 'A':
            return kSlotA + itemNumber(item);
        default:
            return 0;
    }
}

// A01, A03, A04, A05, A07 (codes and numbers kept as written) and D00 are
// texts only.
constexpr bool isNumeric(const rec::Item& item) {
    if (item.code[0] == 'D') return false;
    if (item.code[0] != 'A') return true;
    const int n = itemNumber(item);
    return n != 1 && n != 3 && n != 4 && n != 5 && n != 7;
}

// The household part by slot, so that conversion runs A, B, E, C in item order.
constexpr std::array<PartItem, hh::kPartItems.size()> makePartItems() {
    std::array<PartItem, hh::kPartItems.size()> a{};
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = {hh::kPartItems[i].field, slotOf(hh::kPartItems[i]), isNumeric(hh::kPartItems[i])};
    std::sort(a.begin(), a.end(),
              [](const PartItem& x, const PartItem& y) { return x.slot < y.slot; });
    return a;
}
constexpr auto kPart = makePartItems();
static_assert(std::count_if(kPart.begin(), kPart.end(),
                            [](const PartItem& x) { return x.numeric; }) == 98);
static_assert(std::adjacent_find(kPart.begin(), kPart.end(),
                                 [](const PartItem& x, const PartItem& y) {
                                     return x.slot == y.slot;
                                 }) == kPart.end());

constexpr std::array<int, hh::kPersonItems.size()> makePersonSlots() {
    std::array<int, hh::kPersonItems.size()> a{};
    for (std::size_t i = 0; i < a.size(); ++i) a[i] = itemNumber(hh::kPersonItems[i]) - 1;
    return a;
}
constexpr auto kPersonSlotOf = makePersonSlots();

// Copies the bytes of `field` that lie before `length` into `out` (NUL after).
template <std::size_t N>
void copyField(const char* body, std::size_t length, rec::Field field, std::array<char, N>& out) {
    std::size_t n = 0;
    if (field.offset < length) n = std::min<std::size_t>(field.width, length - field.offset);
    std::memcpy(out.data(), body + field.offset, n);
    out[n] = '\0';
}

// One numeric item: a text that does not fit width + 1 fails the check;
// any other refusal leaves the slot not set.
bool convert(const char* text, rec::Field field, double& slot) {
    double v = 0;
    const int32_t status = BNS_AscToBin(field.width + 1, text, &v);
    if (status == -1) return false;
    if (status == 0) slot = v;
    return true;
}

// Leading white space, an optional sign, then digits up to the first other
// character; no digits give 0.
int readCount(const char* text) {
    while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    long long n = 0;
    for (; *text >= '0' && *text <= '9'; ++text) n = std::min(n * 10 + (*text - '0'), 1000LL);
    return static_cast<int>(negative ? -n : n);
}

}  // namespace

void HouseholdItems::unpack(const char* body, std::size_t length) {
    for (auto& t : texts_) t.fill('\0');
    for (const PartItem& item : kPart) copyField(body, length, item.field, texts_[item.slot]);
    for (int p = 0; p < kCheckedPersons; ++p) {
        for (auto& t : persons_[p]) t.fill('\0');
        for (std::size_t i = 0; i < hh::kPersonItems.size(); ++i)
            copyField(body, length, hh::personField(p, hh::kPersonItems[i].field),
                      persons_[p][kPersonSlotOf[i]]);
    }
    personCount_ = std::min(readCount(texts_[0].data()), kCheckedPersons);
    values_.fill(datachk::kNotSetValue);
}

bool HouseholdItems::convertHousehold() {
    for (const PartItem& item : kPart)
        if (item.numeric && !convert(texts_[item.slot].data(), item.field, values_[item.slot]))
            return false;
    return true;
}

bool HouseholdItems::convertPerson(int p, PersonValues& values) const {
    values.fill(datachk::kNotSetValue);
    for (std::size_t i = 0; i < hh::kPersonItems.size(); ++i) {
        const int slot = kPersonSlotOf[i];
        if (!convert(persons_[p][slot].data(), hh::kPersonItems[i].field, values[slot]))
            return false;
    }
    return true;
}

}  // namespace se
