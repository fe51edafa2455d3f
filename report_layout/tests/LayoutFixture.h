// Helpers of the layout tests: a sample report built through the public
// interface, hand-made chunk files, and the golden files under tests/data.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "report_layout/Report.h"

namespace layout_test {

using namespace report_layout;

std::filesystem::path dataDir();
// The committed golden file `name`; with TZ_UPDATE_GOLDEN=1 the test writes
// `bytes` there first (then review and commit).
std::string golden(const std::string& name, const std::string& bytes);

std::unique_ptr<Report> newReport(Engine& engine);
LayoutObject* make(Report& report, int layer, LayoutObject* scope, ObjectKind kind,
                   std::u16string_view name, Rect rect);
// A report with properties set, five layers, a frame holding a box, a circle,
// a line and a nested frame, and boxes, circles and lines on the layers.
std::unique_ptr<Report> sampleReport(Engine& engine);

// One object's items and block, written as the object tree stores them.
struct ItemSpec {
    std::uint16_t depth;
    std::int32_t tag;
    std::string value;
};
std::string int32Bytes(std::int32_t v);
std::string objectItems(std::uint16_t depth, ObjectKind kind, std::u16string_view name,
                        const std::string& block);
std::string items(const std::vector<ItemSpec>& list);
std::string layoutItem(std::int32_t tag, const std::string& value);
// The default block of a kind, as the object library saves it.
std::string defaultBlock(ObjectKind kind);

// A chunk header and its data, exactly as the container lays them out.
std::string chunk(std::u16string_view name, const std::string& data);
// A minimal layout whose layer 1 holds `objectTree` as its WROBJECT30-1 data.
std::string layoutWithLayer1(const std::string& objectTree);

std::string readAll(const std::filesystem::path& path);
// A file system path as the engine's UTF-16 names.
std::u16string utf8ToPath(const std::filesystem::path& path);

}  // namespace layout_test
