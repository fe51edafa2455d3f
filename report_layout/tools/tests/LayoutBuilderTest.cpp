// The layout builder: what a description makes (seen through the engine and
// through tz_layout_dump), the same bytes every time, and each refusal with
// its line.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "LayoutDescription.h"
#include "Utf16.h"
#include "report_layout/FontDispatch.h"
#include "testsupport/TempDir.h"

using namespace report_layout;
namespace fs = std::filesystem;

namespace {

// In this raw string \n reaches the tokenizer as a backslash and an n. The form has seven objects
// outside any frame: HEAD, HED_F, three D_F frames, the line and the box. D08-0 occurs three times
// without a clash because each one sits in a frame of its own.
constexpr char kDescription[] = R"(# a small form
paper A4 landscape
title "調査票（テスト）"
style cap font=mincho size=7 align=left valign=middle
style val font=gothic size=9 align=right valign=middle border=0.5 margin=0.5

label HEAD 10 10 100 8 @cap size=14 bold "世帯票\n令和"
frame HED_F 10 20 150 30 border=1 {
  label - 2 2 30 6 @cap "都道府県名"
  text FUKEN_NAME 35 2 60 6 @val align=left
}
repeat p 1 3 0 10 {
  frame D_F{p:02} 10 60 150 9 border=0.25 sides=b dash {
    text D08-0 40 1 30 7 @val
    circle D02_C{p*2-1} 80 1 7 7 width=0.5 hidden
  }
}
line - 10 100 160 100 width=1
box - 5 5 287 200 fill=EEEEEE
)";

// Uses EXPECT because ASSERT cannot stand in a function that returns a value. The streamed part is
// evaluated only on failure, so `error` is not dereferenced when it is empty.
std::unique_ptr<Report> build(Engine& engine, std::string_view description) {
    std::unique_ptr<Report> report;
    engine.createReport(report);
    const auto error = tools::buildFromDescription(description, *report);
    EXPECT_FALSE(error) << error->line << ": " << error->message;
    return report;
}

// Searches layer 1, the layer Builder fills. A dot in the path leads into a frame, and the pointer
// starts as null so that callers can assert on it.
LayoutObject* find(Report& report, std::u16string_view path) {
    Layer* layer = nullptr;
    report.layer(1, layer);
    LayoutObject* object = nullptr;
    layer->objects().find(nullptr, path, object);
    return object;
}

// An unknown name fails the test here, with the name in the message, rather than only showing as a
// wrong value later.
Value property(LayoutObject& object, std::u16string_view name) {
    std::int32_t id = 0;
    EXPECT_EQ(object.getIdOfName(name, id), status::kOk) << utf16ToUtf8(name).value_or("");
    Value v;
    object.getProperty(id, v);
    return v;
}

// Takes the font object from property -512, the one apply() uses, and reads a member with
// kInvokeGet and no arguments.
Value fontMember(LayoutObject& object, FontMember member) {
    Value font;
    object.getProperty(-512, font);
    Value v;
    static_cast<FontDispatch*>(const_cast<void*>(font.asObject()))
        ->invoke(member, kInvokeGet, {}, v);
    return v;
}

// Returns what the command writes to standard output. Its exit status is dropped, and error output
// needs 2>&1 in the command.
std::string run(const std::string& command) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        out.append(buffer.data(), n);
    pclose(pipe);
    return out;
}

// Binary mode keeps the bytes as they are, which the comparison of whole files depends on.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The environment variable, when set, takes precedence over the path compiled in.
fs::path binDir() {
    const char* dir = std::getenv("TZ_BIN_DIR");
    return dir ? fs::path(dir) : fs::path(TZ_BIN_DIR_PATH);
}

// The report is saved and loaded into a second one before anything is checked, so the values below
// are those that survive the file format.
TEST(LayoutBuilder, MakesTheObjectsItDescribes) {
    const auto engine = makeEngine();
    std::string bytes;
    ASSERT_EQ(build(*engine, kDescription)->saveBytes(bytes), status::kOk);
    std::unique_ptr<Report> report;
    engine->createReport(report);
    ASSERT_EQ(report->loadBytes(bytes), status::kOk);

    Value v;
    report->getProperty(5011, v);
    // A4 and landscape, as the codes that setting() stores.
    EXPECT_EQ(v.asInt16(), 9);
    report->getProperty(5014, v);
    EXPECT_EQ(v.asInt16(), 2);
    report->getProperty(5003, v);
    EXPECT_EQ(v.asUInt16(), 1);
    EXPECT_EQ(report->title(), u"調査票（テスト）");

    LayoutObject* head = find(*report, u"HEAD");
    ASSERT_TRUE(head);
    EXPECT_TRUE(property(*head, u"Label").asBoolean());
    EXPECT_EQ(property(*head, u"Text").asText(), u"世帯票\r\n令和");
    EXPECT_EQ(fontMember(*head, kFontName).asText(), u"ＭＳ 明朝");
    EXPECT_FLOAT_EQ(fontMember(*head, kFontSize).asSingle(), 14.0f);  // the later setting wins
    EXPECT_TRUE(fontMember(*head, kFontBold).asBoolean());
    // The style cap has no border, so the sides are switched off.
    EXPECT_FALSE(property(*head, u"BorderVisibleTop").asBoolean());

    LayoutObject* value = find(*report, u"HED_F.FUKEN_NAME");
    ASSERT_TRUE(value);
    EXPECT_FALSE(property(*value, u"Label").asBoolean());
    EXPECT_EQ(fontMember(*value, kFontName).asText(), u"ＭＳ ゴシック");
    // The style says right, but align=left follows it in the statement and wins with 0.
    EXPECT_EQ(property(*value, u"TextLayoutHorz").asUInt32(), 0u);
    EXPECT_EQ(property(*value, u"TextLayoutVert").asUInt32(), 2u);
    EXPECT_EQ(property(*value, u"LeftMargin").asInt32(), 50);
    EXPECT_FLOAT_EQ(property(*value, u"BorderWidthLeft").asSingle(), 0.5f);
    // Children are placed from their frame's corner.
    EXPECT_EQ(value->rect(), (Rect{4500, 2200, 10500, 2800}));

    LayoutObject* person = find(*report, u"D_F03");
    ASSERT_TRUE(person);
    // Third pass of the repeat: 6000 plus two steps of 1000 is 8000, and the height adds 900.
    EXPECT_EQ(person->rect(), (Rect{1000, 8000, 16000, 8900}));
    EXPECT_TRUE(property(*person, u"BorderVisibleBottom").asBoolean());
    EXPECT_FALSE(property(*person, u"BorderVisibleTop").asBoolean());
    EXPECT_EQ(property(*person, u"BorderTypeBottom").asUInt32(), 1u);
    // With p = 3, p*2-1 is 5.
    LayoutObject* mark = find(*report, u"D_F03.D02_C5");
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->kind(), ObjectKind::Circle);
    EXPECT_FALSE(mark->visible());
    EXPECT_EQ(mark->rect(), (Rect{9000, 8100, 9700, 8800}));

    // A label's text is part of the form and has to outlast clearData().
    ASSERT_EQ(report->clearData(), status::kOk);
    EXPECT_EQ(property(*head, u"Text").asText(), u"世帯票\r\n令和");
}

// The last number is followed by CR LF; were the CR kept, "4\r" would be refused as no number. The
// second line shows that a comment is skipped.
TEST(LayoutBuilder, TakesAByteOrderMarkAndCrLf) {
    const auto engine = makeEngine();
    const auto report =
        build(*engine, "\xEF\xBB\xBFpaper A3 portrait\r\n# note\r\ntext A 1 2 3 4\r\n");
    Value v;
    report->getProperty(5011, v);
    EXPECT_EQ(v.asInt16(), 8);
    ASSERT_TRUE(find(*report, u"A"));
    // The last two values are a size, so the far corner is (1 + 3, 2 + 4) mm.
    EXPECT_EQ(find(*report, u"A")->rect(), (Rect{100, 200, 400, 600}));
}

// Builds the file in two separate runs of the tool and once in this process, so that neither a new
// process nor the tool itself may change the bytes.
TEST(LayoutBuilder, SameDescriptionSameBytes) {
    const testsupport::TempDir temp;
    const fs::path& dir = temp.path();
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the tool reads it.
    std::ofstream(dir / "form.txt", std::ios::binary) << kDescription;
    const std::string tool = (binDir() / "tz_layout_build").string();
    for (const char* out : {"a.wr3", "b.wr3"}) {
        ASSERT_EQ(
            std::system(
                (tool + " " + (dir / "form.txt").string() + " " + (dir / out).string()).c_str()),
            0);
    }
    const std::string first = readFile(dir / "a.wr3");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, readFile(dir / "b.wr3"));
    const auto engine = makeEngine();
    std::string bytes;
    build(*engine, kDescription)->saveBytes(bytes);
    EXPECT_EQ(bytes, first);
}

TEST(LayoutBuilder, DumpShowsTheDescription) {
    const testsupport::TempDir temp;
    const fs::path& dir = temp.path();
    std::ofstream(dir / "form.txt", std::ios::binary) << kDescription;
    ASSERT_EQ(std::system(((binDir() / "tz_layout_build").string() + " " +
                           (dir / "form.txt").string() + " " + (dir / "form.wr3").string())
                              .c_str()),
              0);
    const std::string dump =
        run((binDir() / "tz_layout_dump").string() + " " + (dir / "form.wr3").string());
    // Cuts out the part between the two headings, so the comparison covers layer 1 alone.
    const std::string layer1 =
        dump.substr(dump.find("layer 1:"), dump.find("layer 2:") - dump.find("layer 1:"));
    // Objects named "-" appear under the engine's names Text1, Line1 and Box1. The 7 counts
    // top-level objects, not the children indented below their frames.
    EXPECT_EQ(layer1,
              "layer 1: order 1, 7 objects\n"
              "    text \"HEAD\" (1000, 1000)-(11000, 1800) aux 0\n"
              "    frame \"HED_F\" (1000, 2000)-(16000, 5000) aux 0\n"
              "      text \"Text1\" (1200, 2200)-(4200, 2800) aux 0\n"
              "      text \"FUKEN_NAME\" (4500, 2200)-(10500, 2800) aux 0\n"
              "    frame \"D_F01\" (1000, 6000)-(16000, 6900) aux 0\n"
              "      text \"D08-0\" (5000, 6100)-(8000, 6800) aux 0\n"
              "      circle \"D02_C1\" (9000, 6100)-(9700, 6800) hidden aux 0\n"
              "    frame \"D_F02\" (1000, 7000)-(16000, 7900) aux 0\n"
              "      text \"D08-0\" (5000, 7100)-(8000, 7800) aux 0\n"
              "      circle \"D02_C3\" (9000, 7100)-(9700, 7800) hidden aux 0\n"
              "    frame \"D_F03\" (1000, 8000)-(16000, 8900) aux 0\n"
              "      text \"D08-0\" (5000, 8100)-(8000, 8800) aux 0\n"
              "      circle \"D02_C5\" (9000, 8100)-(9700, 8800) hidden aux 0\n"
              "    line \"Line1\" (1000, 10000)-(16000, 10000) aux 0\n"
              "    box \"Box1\" (500, 500)-(29200, 20500) aux 0\n");
    EXPECT_NE(dump.find("5002 = \"調査票（テスト）\""), std::string::npos) << dump;
}

// Messages are compared in full, so rewording a fault in LayoutDescription.cpp means changing its
// case here.
TEST(LayoutBuilder, RefusesWithTheLine) {
    const struct {
        const char* description;
        // Line of the statement at fault, blank lines counted. For a repeated text R it is the
        // line inside the block, where the second pass finds the name taken. A missing } is
        // reported at the line that opened the block.
        int line;
        const char* message;
    } cases[] = {
        {"paper A4 portrait\nnumber N 0 0 10 10\n", 2,
         "number objects are not drawn by the report control: use label, text, box, frame, line "
         "or circle"},
        {"image P 0 0 10 10\n", 1,
         "image objects are not drawn by the report control: use label, text, box, frame, line or "
         "circle"},
        {"text A.B 0 0 10 5\n", 1, "the name A.B holds a \".\""},
        {"text A 0 0 10 5\n\nbox A 0 0 1 1\n", 3, "the name A is taken in its scope"},
        {"frame F 0 0 50 50 {\n  text A 0 0 5 5\n  text A 5 0 5 5\n}\n", 3,
         "the name A is taken in its scope"},
        {"repeat r 1 2 0 5 {\n  text R 0 0 5 5\n}\n", 2, "the name R is taken in its scope"},
        {"repeat r 1 2 0 5 {\n  text R{s} 0 0 5 5\n}\n", 2, "no repeat names the variable s"},
        {"repeat r 1 2 0 5 {\n  text R{r/2} 0 0 5 5\n}\n", 2,
         "a pattern's term is no whole number: r/2"},
        {"repeat r 1 2 0 5 {\n  text R{r*9000000000*9000000000} 0 0 5 5\n}\n", 2,
         "a pattern's value is too large"},
        {"repeat r 1 2 0 5 {\n  text R{r:03 0 0 5 5\n}\n", 2,
         "the name R{r:03 holds a pattern without its closing }"},
        {"repeat r 1 2 0 5 {\n  text R{r:3} 0 0 5 5\n}\n", 2,
         "a pattern's width reads :0W, as :03"},
        {"text R{r} 0 0 5 5\n", 1, "no repeat names the variable r"},
        {"frame F 0 0 50 50 {\n  text A 0 0 5 5\n", 1, "a { without its closing }"},
        {"}\n", 1, "a } that closes no block"},
        {"label L 0 0 10 5\n", 1, "a label needs its text"},
        {"text T 0 0 10 5 \"x\"\n", 1, "only a label has a text of its own"},
        {"box B 0 0 10 5 size=9\n", 1, "size does not apply to a box"},
        {"text T 0 0 ten 5\n", 1, "the width is no number: ten"},
        {"text T 0 0 10 5 @nothing\n", 1, "no style named nothing"},
        {"text T 0 0 10 5 align=middle\n", 1, "align takes no value middle"},
        {"box B 0 0 10 5 fill=#FFF\n", 1, "a colour reads RRGGBB in hexadecimal: #FFF"},
        {"paper A4 upright\n", 1, "paper reads: paper A3|A4|A5|B4|B5 portrait|landscape"},
        {"frame F 0 0 5 5 {\n  paper A4 portrait\n}\n", 2, "paper belongs at the top level"},
        {"label L 0 0 10 5 \"open\n", 1, "a text without its closing \""},
        {"table T 0 0 1 1\n", 1, "unknown statement table"},
        {"box B 0 0 10 5 {\n}\n", 1, "only a frame holds objects"},
    };
    const auto engine = makeEngine();
    for (const auto& c : cases) {
        // A new report for each case: a refused description may leave objects behind, whose names
        // could clash with those of the next one.
        std::unique_ptr<Report> report;
        engine->createReport(report);
        const auto error = tools::buildFromDescription(c.description, *report);
        // Ends the test when a description is accepted, because the checks below dereference
        // `error`.
        ASSERT_TRUE(error) << c.description;
        EXPECT_EQ(error->line, c.line) << c.description;
        EXPECT_EQ(error->message, c.message) << c.description;
    }
}

TEST(LayoutBuilder, ToolNamesTheFileAndLineAndWritesNothing) {
    const testsupport::TempDir temp;
    const fs::path& dir = temp.path();
    std::ofstream(dir / "bad.txt", std::ios::binary) << "paper A4 portrait\ntext A.B 0 0 1 1\n";
    // 2>&1 brings the error output into the result; the comparison below then also proves that
    // nothing else was printed.
    const std::string out =
        run((binDir() / "tz_layout_build").string() + " " + (dir / "bad.txt").string() + " " +
            (dir / "bad.wr3").string() + " 2>&1");
    EXPECT_EQ(out, (dir / "bad.txt").string() + ":2: the name A.B holds a \".\"\n");
    EXPECT_FALSE(fs::exists(dir / "bad.wr3"));
}

}  // namespace
