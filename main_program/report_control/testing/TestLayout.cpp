/*
 * Builds report layouts through the layout library's numbered properties. The constructor makes an
 * engine and an empty report; each shape method then creates an object on layer 1, sets its
 * properties and returns it, so that it can be the scope of further objects, and save() writes the
 * result. Refused object properties throw, so a test doesn't go on with a half-made layout.
 */
#include "TestLayout.h"

#include <QString>
#include <stdexcept>

#include "report_layout/FontDispatch.h"

namespace report_control::testing {

using namespace report_layout;

namespace {

void put(LayoutObject& object, std::int32_t id, const Value& value) {
    if (object.putProperty(id, value) != status::kOk)
        throw std::runtime_error("test layout: property " + std::to_string(id) + " refused");
}

// A font is an object of its own, fetched as property -512 and changed in place through its
// dispatch interface, so it isn't put back afterwards. The cast is unchecked: that property must
// hold a FontDispatch or nothing, and nothing throws.
void putFont(LayoutObject& object, std::int32_t member, const Value& value) {
    Value font, result;
    object.getProperty(-512, font);
    auto* dispatch = static_cast<FontDispatch*>(const_cast<void*>(font.asObject()));
    const Value params[] = {value};
    if (!dispatch || dispatch->invoke(member, kInvokePut, params, result) != status::kOk)
        throw std::runtime_error("test layout: font member refused");
}

void allBorders(LayoutObject& object, float width) {
    // Each side has two properties, a flag and a width: side 2 uses 263 and 273.
    for (std::int32_t side = 0; side < 4; ++side) {
        put(object, 261 + side, Value::boolean(true));
        put(object, 271 + side, Value::single(width));
    }
}

}  // namespace

TestLayout::TestLayout(std::u16string title, bool landscape) : engine_(makeEngine()) {
    if (engine_->createReport(report_) != status::kOk) throw std::runtime_error("no report");
    report_->putProperty(5002, Value::text(std::move(title)));
    report_->putProperty(5003, Value::uint16(1));
    if (landscape) report_->putProperty(5014, Value::int16(2));
}

// Members are destroyed in reverse order of declaration, so the report goes before the engine that
// created it.
TestLayout::~TestLayout() = default;

// Shared by all the shape methods. A null scope puts the object outside any other; the returned
// pointer is not the caller's to delete, as the layer's collection made it.
LayoutObject* TestLayout::make(ObjectKind kind, LayoutObject* scope, std::u16string name,
                               Rect rect) {
    Layer* layer = nullptr;
    report_->layer(1, layer);
    LayoutObject* object = nullptr;
    if (layer->objects().create(kind, scope, rect, object) != status::kOk ||
        object->rename(name) != status::kOk)
        throw std::runtime_error("test layout: cannot make an object");
    return object;
}

LayoutObject* TestLayout::text(LayoutObject* scope, std::u16string name, Rect rect,
                               const TextStyle& style) {
    LayoutObject* t = make(ObjectKind::Text, scope, std::move(name), rect);
    put(*t, 102, Value::boolean(true));  // transparent background
    putFont(*t, kFontName, Value::text(style.face));
    putFont(*t, kFontSize, Value::single(style.size));
    if (style.bold) putFont(*t, kFontBold, Value::boolean(true));
    if (style.underline) putFont(*t, kFontUnderline, Value::boolean(true));
    put(*t, 309, Value::uint32(style.horizontal));
    put(*t, 308, Value::uint32(style.vertical));
    put(*t, 101, Value::uint32(style.colour));
    // Lengths are in hundredths of a millimetre, so 50 is a margin of 0.5 mm.
    for (std::int32_t margin : {1, 2, 3, 4}) put(*t, margin, Value::length(50));
    if (style.borders) allBorders(*t, 0.5f);
    return t;
}

// Builds on text(), so both look the same for the same style; property 301 and the fixed content
// are what it adds.
LayoutObject* TestLayout::label(LayoutObject* scope, std::u16string name, Rect rect,
                                std::u16string text, const TextStyle& style) {
    LayoutObject* t = this->text(scope, std::move(name), rect, style);
    put(*t, 301, Value::boolean(true));
    put(*t, 300, Value::text(std::move(text)));
    return t;
}

LayoutObject* TestLayout::box(LayoutObject* scope, std::u16string name, Rect rect,
                              std::uint32_t fill) {
    LayoutObject* b = make(ObjectKind::Box, scope, std::move(name), rect);
    put(*b, 100, Value::uint32(fill));
    allBorders(*b, 1.0f);
    return b;
}

LayoutObject* TestLayout::frame(LayoutObject* scope, std::u16string name, Rect rect) {
    LayoutObject* f = make(ObjectKind::Frame, scope, std::move(name), rect);
    put(*f, 102, Value::boolean(true));
    allBorders(*f, 0.75f);
    return f;
}

LayoutObject* TestLayout::line(LayoutObject* scope, std::u16string name, Rect rect,
                               float widthPoints) {
    LayoutObject* l = make(ObjectKind::Line, scope, std::move(name), rect);
    // Property 212 is the line's width in points, which circle() sets to 1 as well.
    put(*l, 212, Value::single(widthPoints));
    return l;
}

LayoutObject* TestLayout::circle(LayoutObject* scope, std::u16string name, Rect rect) {
    LayoutObject* c = make(ObjectKind::Circle, scope, std::move(name), rect);
    put(*c, 102, Value::boolean(true));
    put(*c, 214, Value::boolean(true));
    put(*c, 212, Value::single(1.0f));
    return c;
}

// The library takes UTF-16, so the path goes through QString, which reads its bytes as UTF-8.
void TestLayout::save(const std::filesystem::path& path) {
    const std::u16string name = QString::fromStdString(path.string()).toStdU16String();
    if (const Status st = report_->save(name, true); st != status::kOk)
        throw std::runtime_error("test layout: save failed with " + std::to_string(st));
}

}  // namespace report_control::testing
