/*
 * Creates objects, moves their property blocks through memory streams and patches those blocks, so
 * that a test can compare exact bytes or load damaged ones. A test usually creates an object,
 * saves it, changes the bytes and loads them into another object. Failures in save and get are not
 * reported: they show as an empty block or whatever value was left.
 */
#include "BlockTestSupport.h"

#include "MemoryStream.h"
#include "report_layout/ByteCodec.h"

namespace block_test {

std::unique_ptr<ReportObject> create(ObjectKind kind) {
    std::unique_ptr<ReportObject> object;
    RAVOVU31_ObjectLibrary()->createObject(kind, object);
    return object;
}

Block save(const ReportObject& object) {
    MemoryStream stream;
    if (object.save(stream) != status::kOk) return {};
    return stream.bytes();
}

Status load(ReportObject& object, const Block& block) {
    MemoryStream stream(block);
    return object.load(stream);
}

Status put(ReportObject& object, std::int32_t id, const Value& value, PutEffect* effect) {
    Value ignored;
    return object.invoke(id, kInvokePut, std::span(&value, 1), ignored, UnitScale{}, effect);
}

Value get(ReportObject& object, std::int32_t id) {
    Value out;
    object.invoke(id, kInvokeGet, {}, out, UnitScale{}, nullptr);
    return out;
}

std::int32_t i32(const Block& b, std::size_t at) { return le::i32(b, at); }
std::uint32_t u32(const Block& b, std::size_t at) { return le::u32(b, at); }
std::uint16_t u16(const Block& b, std::size_t at) { return le::u16(b, at); }
float f32(const Block& b, std::size_t at) { return le::f32(b, at); }
void setI32(Block& b, std::size_t at, std::int32_t v) { le::putI32(b, at, v); }

std::pair<std::int32_t, std::int32_t> entry(const Block& b, std::size_t at) {
    return {le::i32(b, at), le::i32(b, at + 4)};
}

Block withPart(const Block& b, std::size_t at, const Block& part) {
    Block out = b;
    // The offset is the size before the insert, so it must be written first.
    setI32(out, at, static_cast<std::int32_t>(out.size()));
    setI32(out, at + 4, static_cast<std::int32_t>(part.size()));
    out.insert(out.end(), part.begin(), part.end());
    // The variable length is the total less the fixed length at 14: a 330-byte block given 12
    // bytes gets 342 - 330 = 12.
    setI32(out, 18, static_cast<std::int32_t>(out.size()) - le::i32(out, 14));
    return out;
}

Block utf16(std::u16string_view text) {
    const std::string s = le::text16WithNul(text);
    return {s.begin(), s.end()};
}

Block dib24(std::int32_t width, std::int32_t height) {
    // Rows are padded to four bytes: width 3 needs 9 bytes and gets (72 + 31) / 32 * 4 = 12.
    const std::int32_t stride = (width * 24 + 31) / 32 * 4;
    Block dib(40 + static_cast<std::size_t>(stride * height), 0);
    le::putU32(dib, 0, 40);
    le::putI32(dib, 4, width);
    le::putI32(dib, 8, height);
    le::putU16(dib, 12, 1);
    le::putU16(dib, 14, 24);
    for (std::size_t i = 40; i < dib.size(); ++i) dib[i] = static_cast<std::uint8_t>(i * 7);
    return dib;
}

}  // namespace block_test
