// Unpacking and converting the insurer-form body.
#include "InsurerForm.h"

#include "Brn_String.h"
#include "CheckFrame.h"
#include "SurveyRecords.h"

namespace insurer {
namespace {

namespace ins = rec::insurer;

InsurerForm state;
// The item texts, in the order of rec::insurer::kItems.
std::array<std::string, ins::kItems.size()> texts;

// Conversion buffer sizes (text and terminator).
constexpr int32_t kCodeSize = 3;
constexpr int32_t kInsurerNoSize = 4;
constexpr int32_t kCountSize = 8;
constexpr int32_t kAmountSize = 13;

// Searches kItems for the field and returns the text at the same index. A field not listed there
// gives a shared empty string, static so that the returned reference stays valid.
const std::string& textOf(rec::Field field) {
    for (std::size_t n = 0; n < ins::kItems.size(); ++n)
        if (ins::kItems[n].field == field) return texts[n];
    static const std::string none;
    return none;
}

// One item's value: false when its text does not fit the size.
bool convert(rec::Field field, int32_t size, double& value) {
    // Set first, so that a text that cannot be read leaves the marker and not the value of an
    // earlier call.
    value = datachk::kNotSetValue;
    double read = 0;
    const int32_t status = BNS_AscToBin(size, textOf(field).c_str(), &read);
    if (status == 0) value = read;
    // Only -1 counts as a misfit. Any other non-zero status returns true with the value not set,
    // so the group's rules still run on it.
    return status != -1;
}

struct Conversion {
    rec::Field field;
    int32_t size;
    double* value;
};

template <std::size_t N>
int32_t convertAll(const std::array<Conversion, N>& items) {
    // Stops at the first misfit; the items after it keep the not-set value from unpack.
    for (const Conversion& c : items)
        if (!convert(c.field, c.size, *c.value)) return datachk::kBadNumber;
    return 0;
}

}  // namespace

const InsurerForm& form() { return state; }

// Must run before the convert functions, which read the texts stored here and write into the same
// state.
void unpack(const char* body) {
    const checkframe::BodyText text(body, ins::kBodySize);
    state = InsurerForm{};
    // InsurerForm{} leaves the count arrays at 0, which would pass as a real count, so each slot
    // gets the not-set value. Slots without an item, such as index 0 and T15, keep it, and no rule
    // reads them.
    state.k.fill(datachk::kNotSetValue);
    state.i.fill(datachk::kNotSetValue);
    state.t.fill(datachk::kNotSetValue);
    for (std::size_t n = 0; n < ins::kItems.size(); ++n)
        texts[n] = text.field(ins::kItems[n].field);
    state.prefecture = textOf(ins::kH01);
    state.category = textOf(ins::kH03);
}

int32_t convertIdentification() {
    return convertAll(std::array<Conversion, 3>{{{ins::kH01, kCodeSize, &state.h01},
                                                 {ins::kH02, kInsurerNoSize, &state.h02},
                                                 {ins::kH03, kCodeSize, &state.h03}}});
}

int32_t convertCounts() {
    for (int n = 1; n <= 20; ++n)
        if (!convert(ins::kCount(n), kCountSize, state.k[n])) return datachk::kBadNumber;
    for (int n = 1; n <= 16; ++n)
        if (!convert(ins::iCount(n), kCountSize, state.i[n])) return datachk::kBadNumber;
    for (int n = 1; n <= 14; ++n)
        if (!convert(ins::tCount(n), kCountSize, state.t[n])) return datachk::kBadNumber;
    // T16 is the total of T01 to T14 and has its own field constant, so it is read apart from the
    // loop.
    if (!convert(ins::kT16, kCountSize, state.t[16])) return datachk::kBadNumber;
    return 0;
}

int32_t convertAmounts() {
    return convertAll(std::array<Conversion, 4>{{{ins::kH04, kAmountSize, &state.h04},
                                                 {ins::kH05, kAmountSize, &state.h05},
                                                 {ins::kH06, kAmountSize, &state.h06},
                                                 {ins::kH07, kAmountSize, &state.h07}}});
}

}  // namespace insurer
