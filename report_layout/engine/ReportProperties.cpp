/*
 * Keeps the report's properties in slots driven by one table, kRows. A row gives a property's
 * public id, its tag in the stream, its storage form, default and limits, and slots_ runs parallel
 * to the table, so one index serves both. Callers reach a slot by id through get() and put(),
 * which convert between Value and the stored bytes. The stream reaches it by tag through
 * readItem() and writeItems(), which move those bytes unchanged. scale() is derived from three of
 * the slots, and paper sizes depend on it.
 */
#include "ReportProperties.h"

#include <cmath>

#include "PaperSizes.h"
#include "report_layout/ByteCodec.h"

namespace report_layout {
namespace {

enum class Form : std::uint8_t {
    Text,  // UTF-16 text with NUL, absent as size 0
    UInt16,
    Int16,
    UInt32,
    Flag,        // Boolean stored as int32 1 or 0
    SignedFlag,  // Boolean stored as int32 -1 or 0
    Date,
    Paper,      // int16 tenths of a millimetre, public in the report's unit
    ShortText,  // up to 12 characters and a NUL in 26 bytes
};

struct Row {
    std::int32_t id;
    std::int32_t tag;
    Form form;
    // Bytes the item takes in the stream; 0 for Text, whose length varies. It also decides how
    // setDefault() and fixedValue() treat the slot.
    std::uint8_t width;
    std::int32_t fallback;  // default
    // These limits are checked only for the UInt16 and Int16 forms, and not for the paper size,
    // which is checked against the paper codes.
    std::int32_t min, max;  // put range; both 0: none
    bool reset;             // returned to its default by a load
    bool printOutput;       // written into the engine's print-output files
};

// In the order of the stream; CPI and LPI have crossed tags.
constexpr std::array<Row, 24> kRows = {{
    {5002, 5002, Form::Text, 0, 0, 0, 0, true, false},
    {5003, 5003, Form::UInt16, 2, 1, 1, 3, true, true},
    {5004, 5004, Form::Flag, 4, 0, 0, 0, true, false},
    {5005, 5005, Form::Flag, 4, 1, 0, 0, true, false},
    {5006, 5006, Form::UInt32, 4, 65537, 0, 0, true, false},
    {5007, 5007, Form::UInt32, 4, 655370, 0, 0, true, false},
    {5009, 5008, Form::UInt16, 2, 1, 1, 20, true, true},
    {5008, 5009, Form::UInt16, 2, 1, 1, 20, true, true},
    {5010, 5010, Form::UInt16, 2, 1, 1, 3, true, false},
    {5011, 5011, Form::Int16, 2, 9, 0, 0, true, true},
    {5012, 5012, Form::Paper, 2, 2970, 0, 0, true, true},
    {5013, 5013, Form::Paper, 2, 2100, 0, 0, true, true},
    {5014, 5014, Form::Int16, 2, 1, 1, 2, true, true},
    {5015, 5015, Form::Text, 0, 0, 0, 0, true, false},
    {5019, 5019, Form::ShortText, 26, 0, 0, 0, true, true},
    {5020, 5020, Form::Flag, 4, 0, 0, 0, true, true},
    {5021, 5021, Form::Text, 0, 0, 0, 0, true, true},
    {5022, 5022, Form::UInt32, 4, 0, 0, 0, true, false},
    {5023, 5023, Form::Date, 8, 0, 0, 0, true, false},
    {5027, 5027, Form::Text, 0, 0, 0, 0, true, false},
    {5029, 5029, Form::UInt16, 2, 0, 0, 0, false, false},
    {5030, 5030, Form::UInt16, 2, 0, 0, 0, false, false},
    {5031, 5031, Form::UInt16, 2, 100, 0, 0, false, false},
    {5032, 5032, Form::SignedFlag, 4, 0, 0, 0, false, false},
}};

// Twelve characters and a NUL are 13 units of 2 bytes, the 26 bytes of the row's width.
constexpr std::size_t kShortTextMax = 12;
// In tenths of a millimetre, thus 2 m; it also keeps the value within an int16.
constexpr std::int32_t kPaperLimit = 20000;

// `index` is the place in slots_ as well. If nothing matches, the result is nullptr and index
// equals the table's size, so it must not be used then.
const Row* rowById(std::int32_t id, std::size_t& index) {
    for (index = 0; index < kRows.size(); ++index) {
        if (kRows[index].id == id) return &kRows[index];
    }
    return nullptr;
}

// Not interchangeable with rowById(): tag 5008 leads to the row with id 5009, and 5009 to that
// with id 5008.
const Row* rowByTag(std::int32_t tag, std::size_t& index) {
    for (index = 0; index < kRows.size(); ++index) {
        if (kRows[index].tag == tag) return &kRows[index];
    }
    return nullptr;
}

std::uint16_t typeOf(Form form) {
    switch (form) {
        case Form::Text:
        case Form::ShortText:
            return kTypeText;
        case Form::UInt16:
            return kTypeUInt16;
        case Form::Int16:
            return kTypeInt16;
        case Form::UInt32:
            return kTypeUInt32;
        case Form::Flag:
        case Form::SignedFlag:
            return kTypeBoolean;
        case Form::Date:
            return kTypeDate;
        case Form::Paper:
            // Paper is stored as an int16 but handed out as an int32, since the public number is
            // larger: 2970 tenths become 29700.
            return kTypeInt32;
    }
    return kTypeEmpty;
}

}  // namespace

ReportProperties::ReportProperties() : slots_(kRows.size()) {
    for (std::size_t row = 0; row < kRows.size(); ++row) setDefault(row);
}

void ReportProperties::setDefault(std::size_t row) {
    Slot& slot = slots_[row];
    slot = Slot{};
    const Row& r = kRows[row];
    // Only widths 2 and 4 take the fallback. Text, dates and short text keep what a fresh Slot
    // holds.
    if (r.width == 2) le::putU16(slot.bytes, 0, static_cast<std::uint16_t>(r.fallback));
    if (r.width == 4) le::putI32(slot.bytes, 0, r.fallback);
}

void ReportProperties::reset() {
    for (std::size_t row = 0; row < kRows.size(); ++row) {
        // The last four rows are left out: they keep their value through a load unless the file
        // has an item for them.
        if (kRows[row].reset) setDefault(row);
    }
}

std::int32_t ReportProperties::fixedValue(std::int32_t id) const {
    std::size_t row = 0;
    // The result of the search is not tested, so the id must be one of the table, with a width of
    // 2 or 4.
    rowById(id, row);
    // Two-byte values come back signed: a stored 65535 gives -1, and the cast to uint16 in scale()
    // turns it into 65535 again.
    return kRows[row].width == 2 ? le::i16(slots_[row].bytes, 0) : le::i32(slots_[row].bytes, 0);
}

UnitScale ReportProperties::scale() const {
    return {static_cast<std::uint16_t>(fixedValue(report_id::kUnit)),
            static_cast<std::uint16_t>(fixedValue(report_id::kLpi)),
            static_cast<std::uint16_t>(fixedValue(report_id::kCpi))};
}

Status ReportProperties::get(std::int32_t id, Value& out) const {
    std::size_t index = 0;
    const Row* row = rowById(id, index);
    if (!row) return status::kNoSuchId;
    const Slot& slot = slots_[index];
    const auto bytes = le::Bytes(slot.bytes);
    switch (row->form) {
        case Form::Text:
            out = Value::text(slot.text);
            break;
        case Form::ShortText: {
            std::u16string text = le::text16(bytes);
            // An empty short text is reported as absent; the slot has no separate mark for the
            // two.
            out = Value::text(text.empty() ? std::nullopt : std::optional(std::move(text)));
            break;
        }
        case Form::UInt16:
            out = Value::uint16(le::u16(bytes, 0));
            break;
        case Form::Int16:
            out = Value::int16(le::i16(bytes, 0));
            break;
        case Form::UInt32:
            out = Value::uint32(le::u32(bytes, 0));
            break;
        case Form::Flag:
        case Form::SignedFlag:
            // Any value but zero is true, so the one test serves flags stored as 1 and as -1.
            out = Value::boolean(le::i32(bytes, 0) != 0);
            break;
        case Form::Date:
            out = Value::date(le::f64(bytes, 0));
            break;
        case Form::Paper: {
            const std::int32_t tenths = le::i16(bytes, 0);
            // Unit 1 means hundredths of a millimetre here; any other unit takes the inch branch.
            // 2970 tenths are 29700 in the first and 297000 / 25.4 = 11692, cut off, in
            // thousandths of an inch.
            const bool metric = scale().unit == 1;
            out =
                Value::int32(metric ? tenths * 10 : static_cast<std::int32_t>(tenths * 100 / 25.4));
            break;
        }
    }
    return status::kOk;
}

Status ReportProperties::put(std::int32_t id, const Value& value) {
    std::size_t index = 0;
    const Row* row = rowById(id, index);
    if (!row) return status::kNoSuchId;
    // The type has to match exactly; no conversion is tried. Every refusal in this method comes
    // before the first write, so a failed put changes nothing.
    if (value.type() != typeOf(row->form)) return status::kBadArgument;
    Slot& slot = slots_[index];
    const auto bytes = le::MutableBytes(slot.bytes);
    const auto inRange = [row](std::int32_t v) {
        return (row->min == 0 && row->max == 0) || (v >= row->min && v <= row->max);
    };
    switch (row->form) {
        case Form::Text:
            slot.text = value.asText();
            break;
        case Form::ShortText: {
            const std::u16string text = value.asText().value_or(u"");
            if (text.size() > kShortTextMax) return status::kOutOfRange;
            le::putText16(bytes, 0, text);
            break;
        }
        case Form::UInt16:
            if (!inRange(value.asUInt16())) return status::kOutOfRange;
            le::putU16(bytes, 0, value.asUInt16());
            break;
        case Form::Int16:
            if (id == report_id::kPaperSize) {
                const std::int16_t code = value.asInt16();
                const auto standard = standardPaper(code);
                if (!standard && code != kUserPaperSize) return status::kOutOfRange;
                // A standard code also overwrites the stored length and width. kUserPaperSize
                // leaves them as they are, so the custom size starts from the last one.
                if (standard) {
                    std::size_t lengthRow = 0, widthRow = 0;
                    rowById(report_id::kPaperLength, lengthRow);
                    rowById(report_id::kPaperWidth, widthRow);
                    le::putI16(slots_[lengthRow].bytes, 0, standard->length);
                    le::putI16(slots_[widthRow].bytes, 0, standard->width);
                }
            } else if (!inRange(value.asInt16())) {
                return status::kOutOfRange;
            }
            le::putI16(bytes, 0, value.asInt16());
            break;
        case Form::UInt32:
            le::putU32(bytes, 0, value.asUInt32());
            break;
        case Form::Flag:
            le::putI32(bytes, 0, value.asBoolean() ? 1 : 0);
            break;
        case Form::SignedFlag:
            le::putI32(bytes, 0, value.asInt16());
            break;
        case Form::Date:
            le::putF64(bytes, 0, value.asDate());
            break;
        case Form::Paper: {
            // Length and width can be set only after the paper size was put to kUserPaperSize;
            // under a standard code they belong to that code.
            if (fixedValue(report_id::kPaperSize) < kUserPaperSize) return status::kPaperSizeFixed;
            const std::int32_t v = value.asInt32();
            if (v <= 0) return status::kOutOfRange;
            const bool metric = scale().unit == 1;
            // Adding 0.5 before the cast rounds to the nearest tenth. It undoes the cut in get():
            // 11692 * 25.4 / 100 is 2969.77, which becomes 2970 again.
            const auto tenths =
                static_cast<std::int64_t>(metric ? v / 10.0 + 0.5 : v * 25.4 / 100 + 0.5);
            // Tested in 64 bits before the value is narrowed to the int16 of the slot.
            if (tenths < -kPaperLimit || tenths > kPaperLimit) return status::kOutOfRange;
            le::putI16(bytes, 0, static_cast<std::int16_t>(tenths));
            break;
        }
    }
    return status::kOk;
}

Status ReportProperties::readItem(ChunkStream& stream, const ItemHead& head) {
    std::size_t index = 0;
    const Row* row = rowByTag(head.tag, index);
    // An unknown tag is stepped over by its size, so items this table does not know do not stop a
    // load.
    if (!row) return skipValue(stream, head.size);
    Slot& slot = slots_[index];
    if (row->form != Form::Text) {
        return readFixedValue(stream, head.size, le::MutableBytes(slot.bytes).first(row->width));
    }
    // Size 0 is how writeItems() stores an absent text, so it clears the slot instead of setting
    // an empty string.
    if (head.size == 0) {
        slot.text.reset();
        return status::kOk;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(head.size));
    if (const Status st = readExactly(stream, bytes, status::kDamaged); st != status::kOk)
        return st;
    slot.text = le::text16(bytes);
    return status::kOk;
}

Status ReportProperties::writeItems(ChunkStream& stream, bool printOutput) const {
    // The table's order is the order in the file, so moving a row changes the files written.
    for (std::size_t index = 0; index < kRows.size(); ++index) {
        const Row& row = kRows[index];
        if (printOutput && !row.printOutput) continue;
        const Slot& slot = slots_[index];
        Status st = status::kOk;
        if (row.form != Form::Text) {
            st = writeItem(stream, row.tag, le::Bytes(slot.bytes).first(row.width));
        } else {
            // A present text is written with its NUL even if it is empty, which keeps it distinct
            // from an absent one of size 0.
            const std::string bytes = slot.text ? le::text16WithNul(*slot.text) : std::string();
            st = writeItem(stream, row.tag, le::asBytes(bytes));
        }
        if (st != status::kOk) return st;
    }
    return status::kOk;
}

}  // namespace report_layout
