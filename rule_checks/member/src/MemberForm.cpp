// Unpacking the member-form body into the call's state.
#include "MemberForm.h"

#include <algorithm>

#include "CheckFrame.h"
#include "DecimalText.h"
#include "SurveyRecords.h"

namespace member {
namespace {

MemberForm state;

struct BlockFields {
    rec::Field first, second, third;
};
// Block n here fills blocks[n], and the rules derive their keys from the same index, so the order
// of the rows decides which keys a block gets: the first row gives "05" to "08".
constexpr std::array<BlockFields, 4> kBlocks{{
    {rec::member::kK11, rec::member::kK12, rec::member::kK13},
    {rec::member::kK21, rec::member::kK22, rec::member::kK23},
    {rec::member::kK31, rec::member::kK32, rec::member::kK33},
    {rec::member::kK41, rec::member::kK42, rec::member::kK43},
}};

}  // namespace

// Not const, because the person rules write ages, the member's data and the spouse count into it.
MemberForm& form() { return state; }

void unpack(const char* body, int32_t oldAgeThreshold) {
    namespace m = rec::member;
    const checkframe::BodyText text(body, m::kBodySize);
    auto value = [&](rec::Field f) { return decimalValue(text.field(f)); };

    // Also clears what the rules of the last call recorded; a spouse count left over would fire
    // "23" for the next form.
    state = MemberForm{};
    state.oldAgeThreshold = oldAgeThreshold;
    state.prefecture = text.field(m::kK01);
    state.group = text.field(m::kK03);
    state.insurerNo = value(m::kK02);
    state.extractionNo = value(m::kK04);
    for (std::size_t n = 0; n < kBlocks.size(); ++n)
        state.blocks[n] = {value(kBlocks[n].first), value(kBlocks[n].second),
                           value(kBlocks[n].third)};
    // The record holds up to twelve entries, the check examines nine of them.
    state.personCount = std::min(platform::leadingNumber(text.field(m::kPersonCount)), kMaxPersons);

    // Fills all ten slots whatever the person count says; the rules look only at the first
    // personCount of them. Slot 0 has its own fields, slots 1 to 9 use the entry fields.
    for (int i = 0; i < kMaxPersons; ++i) {
        Person& p = state.persons[i];
        p.relationship = text.field(i == 0 ? m::kK51Member : m::entryRelationship(i));
        p.sex = text.field(i == 0 ? m::kK52Member : m::entrySex(i));
        p.birth = text.field(i == 0 ? m::kK53Member : m::entryBirth(i));
        // Entries keep an empty text here and so the value 0.
        if (i == 0) p.insured = text.field(m::kK54);
        p.relationshipValue = decimalValue(p.relationship);
        p.sexValue = decimalValue(p.sex);
        p.insuredValue = decimalValue(p.insured);
    }
}

}  // namespace member
