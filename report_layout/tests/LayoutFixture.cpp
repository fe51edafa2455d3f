/*
 * Builds the input of the layout tests in two ways. Reports are made through the engine's own
 * calls, with make placing each object on a layer and sampleReport combining them into a full
 * report. Layout files are put together as bytes: integers go into items, items into chunk data,
 * and chunks joined in reading order form a file. The second way can produce damaged or incomplete
 * files that the engine itself would not be asked to save. Golden files lie in the source tree,
 * where a test run can also rewrite them.
 */
#include "LayoutFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "MemoryStream.h"
#include "Utf16.h"
#include "report_layout/ByteCodec.h"

namespace layout_test {

// The build has to define TZ_SOURCE_DIR_PATH as the root of the source tree.
std::filesystem::path dataDir() {
    return std::filesystem::path(TZ_SOURCE_DIR_PATH) / "report_layout" / "tests" / "data";
}

std::string readAll(const std::filesystem::path& path) {
    // Binary mode keeps line-end bytes unchanged on every platform. A file that cannot be opened
    // gives an empty string and no error, so a missing golden file shows up as a mismatch in the
    // test.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::u16string utf8ToPath(const std::filesystem::path& path) { return utf8ToUtf16(path.string()); }

std::string golden(const std::string& name, const std::string& bytes) {
    const auto path = dataDir() / name;
    const char* update = std::getenv("TZ_UPDATE_GOLDEN");
    // Only the exact value 1 turns on the rewrite. The temporary stream is closed before readAll,
    // so the result comes from disk in both modes.
    if (update && std::string(update) == "1") {
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
    }
    return readAll(path);
}

std::unique_ptr<Report> newReport(Engine& engine) {
    std::unique_ptr<Report> report;
    engine.createReport(report);
    return report;
}

LayoutObject* make(Report& report, int layer, LayoutObject* scope, ObjectKind kind,
                   std::u16string_view name, Rect rect) {
    // The layer must be 1 to 5, because the status is not looked at and the pointer is used right
    // away. A null scope puts the object at the top level of the layer. When the object cannot be
    // created the result is null, which sampleReport does not test for.
    Layer* l = nullptr;
    report.layer(layer, l);
    LayoutObject* object = nullptr;
    if (l->objects().create(kind, scope, rect, object) != status::kOk) return nullptr;
    object->rename(name);
    return object;
}

std::unique_ptr<Report> sampleReport(Engine& engine) {
    auto report = newReport(engine);
    report->putProperty(5002, Value::text(u"健康保険 sample"));
    report->putProperty(5021, Value::text(u"layout tests"));
    report->putProperty(5008, Value::uint16(10));
    report->putProperty(5009, Value::uint16(6));
    report->putProperty(5019, Value::text(u"short"));
    report->putProperty(5014, Value::int16(2));
    report->putProperty(5031, Value::uint16(120));

    LayoutObject* frame =
        make(*report, 1, nullptr, ObjectKind::Frame, u"F", {1000, 1000, 9000, 6000});
    LayoutObject* box = make(*report, 1, frame, ObjectKind::Box, u"a", {1100, 1100, 2000, 2000});
    box->putProperty(100, Value::uint32(0x00FF00));
    box->putProperty(271, Value::single(1.5f));
    make(*report, 1, frame, ObjectKind::Circle, u"b", {2100, 1100, 3000, 2000});
    // A frame inside a frame gives the object tree a second level, and the line x inside it a
    // third. Each child's rectangle lies within that of its frame.
    LayoutObject* inner =
        make(*report, 1, frame, ObjectKind::Frame, u"G", {3100, 1100, 5000, 3000});
    LayoutObject* line = make(*report, 1, inner, ObjectKind::Line, u"x", {3200, 1200, 4800, 1200});
    line->putProperty(212, Value::single(3.0f));
    line->putProperty(211, Value::uint32(8));
    make(*report, 1, nullptr, ObjectKind::Box, u"T", {0, 0, 500, 500})->setAuxValue(7);
    // Top and bottom are equal, so this rectangle has no height and the line is horizontal.
    make(*report, 1, nullptr, ObjectKind::Line, u"L1", {0, 7000, 20000, 7000});
    LayoutObject* hidden =
        make(*report, 1, nullptr, ObjectKind::Circle, u"C1", {100, 100, 900, 900});
    hidden->setVisible(false);
    make(*report, 2, nullptr, ObjectKind::Box, u"Back", {0, 0, 21000, 29700});
    make(*report, 4, nullptr, ObjectKind::Line, u"Rule", {0, 100, 21000, 100});
    make(*report, 5, nullptr, ObjectKind::Circle, u"Stamp", {19000, 100, 20900, 2000});
    Layer* fifth = nullptr;
    // Layer 5 is hidden as a whole, whereas C1 above is hidden by its own flag on a visible layer.
    report->layer(5, fifth);
    fifth->putVisible(false);
    return report;
}

std::string int32Bytes(std::int32_t v) {
    std::string s(4, '\0');
    le::putI32(le::MutableBytes(reinterpret_cast<std::uint8_t*>(s.data()), 4), 0, v);
    return s;
}

// Each item is depth, tag and value length as three 32-bit numbers, followed by the value. An
// empty value still takes 12 bytes.
std::string items(const std::vector<ItemSpec>& list) {
    std::string out;
    for (const ItemSpec& i : list) {
        out += int32Bytes(i.depth) + int32Bytes(i.tag) +
               int32Bytes(static_cast<std::int32_t>(i.value.size())) + i.value;
    }
    return out;
}

// Items outside the object tree have no depth, so their header is 8 bytes: layoutItem(6001,
// int32Bytes(3)) gives 12 bytes in all.
std::string layoutItem(std::int32_t tag, const std::string& value) {
    return int32Bytes(tag) + int32Bytes(static_cast<std::int32_t>(value.size())) + value;
}

std::string objectItems(std::uint16_t depth, ObjectKind kind, std::u16string_view name,
                        const std::string& block) {
    // The code item is 8 bytes, with the kind in the upper 16 bits of the first number. The shift
    // is done unsigned, so a large kind cannot overflow a signed value.
    const std::string code =
        int32Bytes(static_cast<std::int32_t>(static_cast<std::uint32_t>(kind) << 16)) +
        int32Bytes(0x100);
    // The item with tag -1 opens the object and the one with tag 0 closes it with the block. An
    // empty name is written as a value of no bytes, not as a lone terminator.
    return items({{depth, -1, code},
                  {depth, 9002, name.empty() ? std::string() : le::text16WithNul(name)},
                  {depth, 9005, int32Bytes(0)},
                  {depth, 9004, int32Bytes(0)},
                  {depth, 9007, int32Bytes(100)},
                  {depth, 9006, int32Bytes(100)},
                  {depth, 9003, int32Bytes(1)},
                  {depth, 9009, int32Bytes(0)},
                  {depth, 0, block}});
}

std::string defaultBlock(ObjectKind kind) {
    std::unique_ptr<ReportObject> object;
    RAVOVU31_ObjectLibrary()->createObject(kind, object);
    MemoryStream stream;
    object->save(stream);
    return std::string(stream.bytes().begin(), stream.bytes().end());
}

std::string chunk(std::u16string_view name, const std::string& data) {
    // The header is 48 zero bytes with the mark at 0, the name at 10 and the data length at 44.
    // The name therefore has 34 bytes, or 16 UTF-16 units and a terminator. The length counts the
    // data without the header.
    std::string header(48, '\0');
    const auto bytes = le::MutableBytes(reinterpret_cast<std::uint8_t*>(header.data()), 48);
    le::putText16(bytes, 0, u"WR30");
    le::putText16(bytes, 10, name);
    le::putI32(bytes, 44, static_cast<std::int32_t>(data.size()));
    return header + data;
}

std::string layoutWithLayer1(const std::string& objectTree) {
    // Layers 2 to 5 are left out, which the reader accepts. The two object chunks of layer 1 have
    // to follow its layer chunk.
    return chunk(u"WRREPORT30", "") + chunk(u"WRLAYERS30", "") + chunk(u"WRLAYER30-1", "") +
           chunk(u"WROBJECTS30-1", "") + chunk(u"WROBJECT30-1", objectTree);
}

}  // namespace layout_test
