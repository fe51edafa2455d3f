// Each printout's layout against what its printout fills: every object it
// reaches is there with its kind, every other text is a label, printed
// texts are in Mincho and filled ones in Gothic at legible sizes, every
// filled text holds the widest text its field can produce and every label
// its own text, measured with the fonts the report control prints with;
// and the laid-out demo installation holds it under its [WR] name. The
// program runs its own GUI application without a display, so that text is
// measured with the IPA fonts.
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "PrintoutObjects.h"
#include "Utf16.h"
#include "report_layout/FontDispatch.h"
#include "report_layout/Report.h"

namespace {

using namespace report_layout;
using layout_check::Printout;
using layout_check::Reached;

const std::u16string kMincho = u"ＭＳ 明朝";
const std::u16string kGothic = u"ＭＳ ゴシック";

Value property(LayoutObject& object, std::u16string_view name) {
    std::int32_t id = 0;
    Value v;
    if (object.getIdOfName(name, id) == status::kOk) object.getProperty(id, v);
    return v;
}

Value fontMember(LayoutObject& object, FontMember member) {
    Value font;
    object.getProperty(-512, font);
    Value v;
    static_cast<FontDispatch*>(const_cast<void*>(font.asObject()))
        ->invoke(member, kInvokeGet, {}, v);
    return v;
}

// Every object of the layer by its dotted path.
void collect(ObjectTree& tree, const LayoutObject* scope, const std::string& prefix,
             std::map<std::string, LayoutObject*>& out) {
    for (std::int32_t i = 1; i <= tree.count(scope); ++i) {
        LayoutObject* object = nullptr;
        tree.at(scope, static_cast<std::uint32_t>(i), object);
        const std::string path = prefix + utf16ToUtf8(object->name()).value_or("?");
        out[path] = object;
        collect(tree, object, path + ".", out);
    }
}

class LayoutCheck : public ::testing::TestWithParam<Printout> {};

TEST_P(LayoutCheck, HoldsWhatItsPrintoutFills) {
    const Printout& p = GetParam();
    const auto engine = makeEngine();
    std::unique_ptr<Report> report;
    const std::string file = std::string(TZ_LAYOUT_DIR_PATH) + "/" + p.key + ".wr3";
    ASSERT_EQ(engine->createReportFromFile(utf8ToUtf16(file), report), status::kOk) << file;
    Value v;
    report->getProperty(5011, v);
    EXPECT_EQ(v.asInt16(), 9) << "A4";
    report->getProperty(5014, v);
    EXPECT_EQ(v.asInt16(), p.orientation);
    EXPECT_EQ(report->title(), utf8ToUtf16(p.title));

    Layer* layer = nullptr;
    report->layer(1, layer);
    std::map<std::string, LayoutObject*> objects;
    collect(layer->objects(), nullptr, "", objects);
    std::map<std::string, const Reached*> filled;
    for (const Reached& r : p.objects) {
        const auto it = objects.find(r.path);
        ASSERT_NE(it, objects.end()) << r.path;
        EXPECT_EQ(it->second->kind(), r.kind) << r.path;
        if (r.kind == ObjectKind::Text) filled[r.path] = &r;
        LayoutObject* found = nullptr;
        EXPECT_EQ(layer->objects().find(nullptr, utf8ToUtf16(r.path), found), status::kOk)
            << r.path;
    }

    for (const auto& [path, object] : objects) {
        if (object->kind() != ObjectKind::Text) continue;
        const auto it = filled.find(path);
        const bool isFilled = it != filled.end();
        EXPECT_EQ(property(*object, u"Label").asBoolean(), !isFilled) << path;
        EXPECT_EQ(fontMember(*object, kFontName).asText(), isFilled ? kGothic : kMincho) << path;
        EXPECT_GE(fontMember(*object, kFontSize).asSingle(), isFilled ? 8.0f : 7.0f) << path;
        // A label is measured again with its own text, a filled text with
        // the widest its field gives.
        const std::u16string shown = isFilled ? utf8ToUtf16(it->second->widest)
                                              : property(*object, u"Text").asText().value_or(u"");
        std::int32_t id = 0;
        object->getIdOfName(u"Text", id);
        ASSERT_EQ(object->putProperty(id, Value::text(shown)), status::kOk);
        const Rect r = object->rect();
        const std::string what = path + " \"" + utf16ToUtf8(shown).value_or("?") + "\"";
        ASSERT_GT(property(*object, u"ReqWidth").asInt32(), 0) << what << " was not measured";
        // The layout measures in whole dots at 300 dpi, the control prints
        // unrounded: a few hundredths of a millimetre a character more.
        EXPECT_LE(property(*object, u"ReqWidth").asInt32() * 103 / 100, r.right - r.left) << what;
        EXPECT_LE(property(*object, u"ReqHeight").asInt32() * 103 / 100, r.bottom - r.top) << what;
    }
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string("(missing)");
}

// The [WR] names of the demo's configuration.
std::map<std::string, std::string> layoutNames() {
    std::ifstream ini(std::string(TZ_SOURCE_DIR_PATH) + "/demo/root/BIN/TZ_HF.ini");
    std::map<std::string, std::string> names;
    bool inSection = false;
    for (std::string line; std::getline(ini, line);) {
        if (line.starts_with("[")) inSection = line == "[WR]";
        const std::size_t eq = line.find('=');
        if (inSection && eq != std::string::npos) names[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return names;
}

TEST_P(LayoutCheck, IsLaidOutInTheDemoUnderItsName) {
    const Printout& p = GetParam();
    const std::map<std::string, std::string> names = layoutNames();
    ASSERT_TRUE(names.count(p.key)) << p.key;
    EXPECT_EQ(readFile(std::string(std::getenv("TZ_DEMO_ROOT")) + "/WR/" + names.at(p.key)),
              readFile(std::string(TZ_LAYOUT_DIR_PATH) + "/" + p.key + ".wr3"));
}

INSTANTIATE_TEST_SUITE_P(Printouts, LayoutCheck, ::testing::ValuesIn(layout_check::printouts()),
                         [](const auto& info) { return std::string(info.param.key); });

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
