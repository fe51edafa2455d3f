/*
 * Turns one comma-separated line into an ErrMsgRec. The position of a field decides its treatment:
 * seven texts are copied into the head, the eighth field is the item-code count, and the rest are
 * item codes. The count is read before the codes and compared with their number at the end. On
 * failure the record may be partly filled, so a caller must use it only after status 0.
 */
#include "ErrMsgLine.h"

#include <array>
#include <cstring>
#include <limits>
#include <string>

#include "Brn_String.h"
#include "platform/TextLines.h"

namespace errmsg {
namespace {

constexpr int32_t kTooLong = -3;
constexpr int32_t kBadShape = -4;

// The seven text fields in line order: where each goes and how many
// characters it may hold (one less than its slot).
struct TextField {
    char* (*slot)(ErrMsgHead&);
    std::size_t maxLength;
};

const std::array<TextField, 7> kTextFields{{
    {[](ErrMsgHead& h) { return h.ruleKey; }, sizeof(ErrMsgHead::ruleKey) - 1},
    {[](ErrMsgHead& h) { return h.enableFlags; }, sizeof(ErrMsgHead::enableFlags) - 1},
    {[](ErrMsgHead& h) { return h.extraFlags; }, sizeof(ErrMsgHead::extraFlags) - 1},
    {[](ErrMsgHead& h) { return h.severity; }, sizeof(ErrMsgHead::severity) - 1},
    {[](ErrMsgHead& h) { return h.checkLevel; }, sizeof(ErrMsgHead::checkLevel) - 1},
    {[](ErrMsgHead& h) { return h.message; }, sizeof(ErrMsgHead::message) - 1},
    {[](ErrMsgHead& h) { return h.detailFile; }, sizeof(ErrMsgHead::detailFile) - 1},
}};

// The number reader takes texts of up to 127 characters.
constexpr std::size_t kMaxCountLength = 127;

int32_t readCount(std::string_view field, int32_t& count) {
    if (field.size() > kMaxCountLength) return kTooLong;
    const std::string text(field);
    double value = 0;
    // The length passed includes the terminating NUL.
    if (BNS_AscToBin(static_cast<int32_t>(text.size() + 1), text.c_str(), &value) != 0)
        return kTooLong;
    // Checked before the cast, because converting a double outside the int32_t range is undefined
    // behaviour.
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min())
        return kTooLong;
    count = static_cast<int32_t>(value);
    return 0;
}

}  // namespace

int32_t parseLine(std::string_view line, ErrMsgRec& record) {
    // The copies below add no NUL. Each text ends inside its slot because the record is zeroed and
    // the length limits leave at least one byte free.
    std::memset(&record, 0, sizeof record);
    if (line.size() < kTextFields.size()) return kTooLong;

    std::size_t fields = 0;
    int32_t codes = 0;
    for (const std::string_view field : platform::splitCommaFields(line)) {
        if (fields < kTextFields.size()) {
            const TextField& text = kTextFields[fields];
            if (field.size() > text.maxLength) return kTooLong;
            std::memcpy(text.slot(record.head), field.data(), field.size());
        } else if (fields == kTextFields.size()) {
            if (const int32_t status = readCount(field, record.head.itemCodeCount); status != 0)
                return status;
        } else {
            // A code after a count of 0 fails at once; another wrong count, such as 2 before three
            // codes, is found only after the loop.
            if (record.head.itemCodeCount == 0 || field.size() >= kErrMsgItemCodeSize)
                return kTooLong;
            std::memcpy(record.itemCodes[codes], field.data(), field.size());
            // The 100th code still fits its slot but is refused, so an accepted line has at most
            // 99 and the index stays in range.
            if (++codes == kErrMsgItemSlots) return kBadShape;
        }
        ++fields;
    }
    // A line of exactly seven fields passes, since the zeroed count equals zero codes.
    if (fields < kTextFields.size() || record.head.itemCodeCount != codes) return kBadShape;
    return 0;
}

}  // namespace errmsg
