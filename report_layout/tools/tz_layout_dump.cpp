// Prints a layout file: its chunks, the report's properties, the five
// layers and each layer's object tree.
//   tz_layout_dump <layout file>
#include <cstdio>
#include <string>

#include "Utf16.h"
#include "report_layout/Report.h"

using namespace report_layout;

namespace {

// When the conversion yields nothing, the whole text prints as a single "?", so one bad name does
// not stop the dump.
std::string utf8(std::u16string_view text) { return utf16ToUtf8(text).value_or("?"); }

const char* kindName(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Line:
            return "line";
        case ObjectKind::Box:
            return "box";
        case ObjectKind::Circle:
            return "circle";
        case ObjectKind::Text:
            return "text";
        case ObjectKind::Number:
            return "number";
        case ObjectKind::Image:
            return "image";
        case ObjectKind::Barcode:
            return "barcode";
        case ObjectKind::Frame:
            return "frame";
        case ObjectKind::Document:
            return "document";
    }
    // Reached only by a kind value that has no case above. Leaving out a default lets a compiler
    // warn when an enumerator is added without a name here.
    return "?";
}

std::string describe(const Value& v) {
    switch (v.type()) {
        case kTypeText:
            // An absent text prints as (none), while a present but empty one prints as a pair of
            // quotes, so the two stay distinguishable.
            return v.asText() ? "\"" + utf8(*v.asText()) + "\"" : "(none)";
        case kTypeInt16:
            return std::to_string(v.asInt16());
        case kTypeInt32:
            return std::to_string(v.asInt32());
        case kTypeUInt16:
            return std::to_string(v.asUInt16());
        case kTypeUInt32:
            return std::to_string(v.asUInt32());
        case kTypeBoolean:
            return v.asBoolean() ? "true" : "false";
        case kTypeDate:
            return std::to_string(v.asDate());
        default:
            return "(object)";
    }
}

// Walks depth first, each object's line before those of its children. A null scope stands for the
// top level of the layer, and positions count from 1 up to and including count(scope).
void printScope(ObjectTree& tree, const LayoutObject* scope, int depth) {
    for (std::int32_t i = 1; i <= tree.count(scope); ++i) {
        LayoutObject* object = nullptr;
        // A failure ends only this scope: the caller's loop still goes on to the next sibling.
        if (tree.at(scope, static_cast<std::uint32_t>(i), object) != status::kOk) return;
        const Rect r = object->rect();
        // "%*s" with an empty text pads to the given width: 4 spaces at depth 0, 8 at depth 2.
        std::printf("%*s%s \"%s\" (%d, %d)-(%d, %d)%s aux %d\n", 4 + 2 * depth, "",
                    kindName(object->kind()), utf8(object->name()).c_str(), r.left, r.top, r.right,
                    r.bottom, object->visible() ? "" : " hidden", object->auxValue());
        printScope(tree, object, depth + 1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tz_layout_dump <layout file>\n");
        return 2;
    }
    const std::u16string path = utf8ToUtf16(argv[1]);
    const auto engine = makeEngine();
    std::unique_ptr<Storage> storage;
    Status st = engine->storages().open(path, kAccessRead, storage);
    if (st != status::kOk) {
        std::fprintf(stderr, "%s: cannot open (%d)\n", argv[1], st);
        return 1;
    }
    std::vector<ChunkInfo> chunks;
    // The status is looked at only after the list is printed, so the chunks gathered before a
    // damaged spot still show.
    st = storage->chunks(chunks);
    std::printf("chunks:\n");
    for (const ChunkInfo& c : chunks) {
        std::printf("  %-16s at %lld, %d bytes\n", utf8(c.name).c_str(),
                    static_cast<long long>(c.headerOffset), c.length);
    }
    if (st != status::kOk) std::printf("  damaged after the last chunk listed (%d)\n", st);
    // Releases the storage before the report loads the same path on its own.
    storage.reset();

    std::unique_ptr<Report> report;
    if (const Status load = engine->createReport(report); load != status::kOk) return 1;
    // A failed load is reported but does not end the dump: whatever the report holds is still
    // printed. From here on st carries the load status, which decides the exit code.
    st = report->load(path);
    if (st != status::kOk) std::printf("load: %d\n", st);
    std::printf("report:\n");
    // Probes each id of the range, both ends included. Ids that getProperty refuses and values of
    // object type are left out of the listing.
    for (std::int32_t id = 5001; id <= 5032; ++id) {
        Value v;
        if (report->getProperty(id, v) == status::kOk && v.type() != kTypeObject) {
            std::printf("  %d = %s\n", id, describe(v).c_str());
        }
    }
    for (int n = 1; n <= kLayerCount; ++n) {
        Layer* layer = nullptr;
        report->layer(n, layer);
        std::printf("layer %d: order %u%s, %d objects\n", n, layer->zOrder(),
                    layer->visible() ? "" : ", hidden", layer->objects().count(nullptr));
        printScope(layer->objects(), nullptr, 0);
    }
    // The load status alone counts here. Damage found while listing the chunks shows in the
    // printout but does not by itself give 1.
    return st == status::kOk ? 0 : 1;
}
