// Object trees: a layout written from scratch and read back, lookup by
// dotted name, and the broken-input corpus of the tree reader.
#include <gtest/gtest.h>

#include "EngineCore.h"
#include "LayoutFixture.h"

using namespace layout_test;

namespace {

// One line per object, in stream order, with its depth.
void describe(ObjectTree& tree, const LayoutObject* scope, int depth,
              std::vector<std::string>& out) {
    // Positions are one-based: at() is asked for 1 up to count(scope), and a null scope means the
    // top level. The count takes in direct children alone, so deeper objects are reached through
    // the recursion below.
    for (std::int32_t i = 1; i <= tree.count(scope); ++i) {
        LayoutObject* o = nullptr;
        tree.at(scope, static_cast<std::uint32_t>(i), o);
        const Rect r = o->rect();
        // Each UTF-16 unit is cut to one char here, which keeps ASCII names intact. Two names that
        // differ in their high bytes alone would come out the same.
        std::string name(o->name().begin(), o->name().end());
        // The corpus test compares the start of these lines as text, so depth, kind and name have
        // to stay first and in this order.
        out.push_back(std::to_string(depth) + " " + std::to_string(static_cast<int>(o->kind())) +
                      " " + name + " " + std::to_string(r.left) + "," + std::to_string(r.top) +
                      "," + std::to_string(r.right) + "," + std::to_string(r.bottom) + " " +
                      std::to_string(o->visible()) + " " + std::to_string(o->auxValue()));
        // Descending right after the parent's own line puts a frame's children between the frame
        // and its next sibling, the order in which a saved tree lists them.
        describe(tree, o, depth + 1, out);
    }
}

// Flattens a report to text so that two reports can be compared with one EXPECT_EQ. Each layer
// adds its own line before its objects, so entry 0 is layer 1 itself and entry 1 is the first
// object of layer 1, if it has one.
std::vector<std::string> describe(Report& report) {
    std::vector<std::string> out;
    for (int n = 1; n <= kLayerCount; ++n) {
        Layer* layer = nullptr;
        report.layer(n, layer);
        out.push_back("layer " + std::to_string(n) + " " + std::to_string(layer->visible()));
        describe(layer->objects(), nullptr, 0, out);
    }
    return out;
}

// Takes the sample through save, load and save again. The text comparison shows which object
// differs, while the byte comparison at the end also covers what describe() leaves out.
TEST(ObjectTrees, WrittenFromScratchReadsBackAndSavesIdentically) {
    auto engine = makeEngine();
    auto report = sampleReport(*engine);
    std::string bytes;
    ASSERT_EQ(report->saveBytes(bytes), status::kOk);
    // Comparing inside EXPECT_TRUE keeps the binary contents out of the failure message, where
    // EXPECT_EQ would print both strings.
    EXPECT_TRUE(bytes == golden("sample_layout.wr", bytes));

    auto loaded = newReport(*engine);
    ASSERT_EQ(loaded->loadBytes(bytes), status::kOk);
    EXPECT_EQ(describe(*loaded), describe(*report));
    // The title and an object's own properties are not part of describe(), so one of each is
    // checked by hand, the property on a box inside a frame.
    EXPECT_EQ(loaded->title(), u"健康保険 sample");
    Layer* first = nullptr;
    loaded->layer(1, first);
    LayoutObject* box = nullptr;
    ASSERT_EQ(first->objects().find(nullptr, u"F.a", box), status::kOk);
    Value colour;
    ASSERT_EQ(box->getProperty(100, colour), status::kOk);
    EXPECT_EQ(colour.asUInt32(), 0x00FF00u);
    std::string again;
    ASSERT_EQ(loaded->saveBytes(again), status::kOk);
    EXPECT_TRUE(again == bytes);
}

// A layer without objects still writes its chunks, the last of them with length 0.
TEST(ObjectTrees, EmptyLayersWriteEmptyChunks) {
    auto engine = makeEngine();
    auto report = newReport(*engine);
    std::string bytes;
    ASSERT_EQ(report->saveBytes(bytes), status::kOk);
    EXPECT_TRUE(bytes == golden("empty_layout.wr", bytes));
    const auto storage = engine->storages().openMemory(bytes);
    std::vector<ChunkInfo> chunks;
    ASSERT_EQ(storage->chunks(chunks), status::kOk);
    // Two chunks stand ahead of the layers and each layer adds three, so layer 1 takes indices 2
    // to 4 and its object chunk is index 4.
    ASSERT_EQ(chunks.size(), 2u + 3u * kLayerCount);
    EXPECT_EQ(chunks[2].name, u"WRLAYER30-1");
    EXPECT_EQ(chunks[4].name, u"WROBJECT30-1");
    EXPECT_EQ(chunks[4].length, 0);
}

TEST(ObjectTrees, LookupByDottedName) {
    auto engine = makeEngine();
    auto report = sampleReport(*engine);
    Layer* layer = nullptr;
    report->layer(1, layer);
    ObjectTree& tree = layer->objects();
    struct Case {
        std::u16string name;
        Status expected;
        std::u16string found;
    } cases[] = {
        {u"F", status::kOk, u"F"},
        {u"F.a", status::kOk, u"a"},
        {u"F.G.x", status::kOk, u"x"},
        {u"F.x", status::kNameNotFound, u""},
        {u"T.a", status::kNameNotFound, u""},
        {u"f", status::kNameNotFound, u""},
        {u"nobody", status::kNameNotFound, u""},
        {u"F.", status::kNameNotFound, u""},
    };
    for (const Case& c : cases) {
        LayoutObject* o = nullptr;
        EXPECT_EQ(tree.find(nullptr, c.name, o), c.expected);
        if (c.expected == status::kOk) {
            EXPECT_EQ(o->name(), c.found);
        }
    }
    LayoutObject* frame = nullptr;
    ASSERT_EQ(tree.find(nullptr, u"F", frame), status::kOk);
    // A dotted name is resolved from the scope it is given, so G.x below F reaches the object that
    // F.G.x names from the top.
    LayoutObject* child = nullptr;
    EXPECT_EQ(tree.find(frame, u"G.x", child), status::kOk);
    Layer* other = nullptr;
    report->layer(2, other);
    // A scope must belong to the tree that is asked. An object of layer 1 handed to layer 2 is a
    // bad argument, which differs from a name that is not found.
    EXPECT_EQ(other->objects().find(frame, u"a", child), status::kBadArgument);
    LayoutObject* box = nullptr;
    tree.find(nullptr, u"T", box);
    LayoutObject* made = nullptr;
    EXPECT_EQ(tree.create(ObjectKind::Box, box, {}, made), status::kNotAFrame);
    // In hundredths of a millimetre the 2 m bound is 200000, so 200001 is the first edge to be
    // refused.
    EXPECT_EQ(tree.create(ObjectKind::Box, nullptr, {0, 0, 200001, 10}, made), status::kOutOfRange);
    // A sibling's name and an empty name get the same status here as they do when a file holds
    // them, as the corpus below expects.
    EXPECT_EQ(box->rename(u"F"), status::kObjectRead);
    EXPECT_EQ(box->rename(u""), status::kObjectRead);
    // The same name under another frame is allowed; a copy keeps its name
    // where it is free.
    EXPECT_EQ(tree.copy(frame, *box, made), status::kOk);
    EXPECT_EQ(made->name(), u"T");
    // F is already taken at the top level, so this copy must get another name. It holds four
    // children because T was copied into F just before and is carried along.
    EXPECT_EQ(tree.copy(nullptr, *frame, made), status::kOk);
    EXPECT_NE(made->name(), u"F");
    EXPECT_EQ(tree.count(made), 4);
    // A frame is never copied into itself or below itself.
    LayoutObject* inner = nullptr;
    ASSERT_EQ(tree.find(nullptr, u"F.G", inner), status::kOk);
    EXPECT_EQ(tree.copy(frame, *frame, made), status::kBadArgument);
    EXPECT_EQ(tree.copy(inner, *frame, made), status::kBadArgument);
    // The counts show that the two refused copies left nothing behind: F still has its four
    // children and G its one.
    EXPECT_EQ(tree.count(frame), 4);
    EXPECT_EQ(tree.count(inner), 1);
}

// A stand-in object library whose boxes announce one length and write
// another.
class LyingLibrary : public ObjectLibrary {
  public:
    // Creation is left to the real library and then boxes alone are wrapped, so the other kinds
    // keep announcing their true length.
    Status createObject(ObjectKind kind, std::unique_ptr<ReportObject>& out) const override {
        const Status st = RAVOVU31_ObjectLibrary()->createObject(kind, out);
        if (st == status::kOk && kind == ObjectKind::Box)
            out = std::make_unique<Lying>(std::move(out));
        return st;
    }

  private:
    // Owns the real object and forwards its kind, load, save, names and property calls to it. The
    // state calls answer success without reaching it, and the announced size is the one answer
    // that is made up.
    class Lying : public ReportObject {
      public:
        explicit Lying(std::unique_ptr<ReportObject> real) : real_(std::move(real)) {}
        ObjectKind kind() const override { return real_->kind(); }
        std::int32_t isDirty() const override { return 0; }
        Status clearDirty() override { return status::kOk; }
        Status initNew() override { return status::kOk; }
        Status load(LayoutStream& s) override { return real_->load(s); }
        Status save(LayoutStream& s) const override { return real_->save(s); }
        Status getSizeMax(std::int32_t& size) const override {
            // A default box block is 252 bytes long and save() still writes the real block, so 100
            // cannot match what arrives in the stream.
            size = 100;
            return status::kOk;
        }
        Status getIdOfName(std::u16string_view n, std::int32_t& id) const override {
            return real_->getIdOfName(n, id);
        }
        Status invoke(std::int32_t id, std::int32_t k, std::span<const Value> p, Value& r,
                      const UnitScale& s, PutEffect* e) override {
            return real_->invoke(id, k, p, r, s, e);
        }
        Status clearContents() override { return status::kOk; }

      private:
        std::unique_ptr<ReportObject> real_;
    };
};

TEST(ObjectTrees, WriterRefusesABlockOfAnotherLength) {
    // The engine gets a plain pointer to the library. Declared first, the library is destroyed
    // last and so outlives the engine and the report.
    LyingLibrary library;
    auto engine = makeEngineWith(&library);
    auto report = newReport(*engine);
    make(*report, 1, nullptr, ObjectKind::Box, u"B", {});
    std::string bytes;
    EXPECT_EQ(report->saveBytes(bytes), status::kObjectWrite);
}

// Builds a chain in which each frame is the only child of the one before: nested(3) gives depths
// 0, 1 and 2. All may be called N because each stands alone in its parent. In the corpus
// nested(256) ends at depth 255 and loads, while nested(257) reaches depth 256 and is refused.
std::string nested(int levels) {
    const std::string frame = defaultBlock(ObjectKind::Frame);
    std::string tree;
    for (int d = 0; d < levels; ++d) {
        tree += objectItems(static_cast<std::uint16_t>(d), ObjectKind::Frame, u"N", frame);
    }
    return tree;
}

TEST(ObjectTrees, BrokenInputCorpus) {
    const std::string box = defaultBlock(ObjectKind::Box);
    // The edits below rely on the item layout: a 12-byte head whose last four bytes, at offset 8,
    // are the size of the data, then the data itself. The first item starts at 0 and has its kind
    // at offset 12.
    const std::string one = objectItems(0, ObjectKind::Box, u"B", box);
    const std::string datedLater = [&] {
        std::string b = box;
        b[10] = 5;  // May 2000
        return b;
    }();
    std::string negativeItem = one;
    negativeItem.replace(8, 4, int32Bytes(-8));
    std::string pastChunk = one;
    pastChunk.replace(8, 4, int32Bytes(1 << 20));
    std::string longBlockItem = one;  // the block item claims more than the chunk holds
    // The block is the last item, so its size field is the four bytes just before it. The item
    // claims 262 bytes where 252 are left.
    longBlockItem.replace(one.size() - box.size() - 4, 4,
                          int32Bytes(static_cast<std::int32_t>(box.size()) + 10));
    // Here the item is sound, with 100 announced and 100 present, but the block inside still gives
    // its fixed part as 252. That is why a short block is expected and not a damaged tree.
    std::string shortBlockItem =
        one.substr(0, one.size() - box.size() - 4) + int32Bytes(100) + box.substr(0, 100);
    std::string smallFixed = box;
    // Offset 14 holds the length of the fixed part, and 40 is less than the 54 bytes of the
    // block's header.
    smallFixed.replace(14, 4, int32Bytes(40));
    std::string wrongKind = one;
    wrongKind.replace(12, 4, int32Bytes(0x12340000));
    const std::string unnamed = objectItems(0, ObjectKind::Box, u"", box);
    // Drops the second item, bytes 20 to 35: a 12-byte head and a 4-byte value. The first item
    // before it is 12 + 8 bytes long.
    const std::string sevenItems = one.substr(0, 12 + 8) + one.substr(12 + 8 + 12 + 4);
    // An unknown tag is passed over and not counted. The known tag 9003 put in the same place does
    // count and makes the block come one item too late.
    const std::string withExtraTag = items({{0, 4242, "zz"}}) + one;
    // The step from depth 1 back to 0 closes the frame. The last box can therefore be called B
    // like the one inside F, since the two have different parents.
    const std::string frameThenChildren =
        objectItems(0, ObjectKind::Frame, u"F", defaultBlock(ObjectKind::Frame)) +
        objectItems(1, ObjectKind::Box, u"B", box) + objectItems(1, ObjectKind::Box, u"C", box) +
        one;
    struct Case {
        const char* what;
        std::string tree;
        Status expected;
    } cases[] = {
        {"one box", one, status::kOk},
        {"a frame, its children, then a top-level box", frameThenChildren, status::kOk},
        {"unknown tags between items", withExtraTag, status::kOk},
        {"negative item size", negativeItem, status::kDamaged},
        {"item size past the chunk", pastChunk, status::kDamaged},
        {"block item past the chunk", longBlockItem, status::kDamaged},
        {"block larger than its item", shortBlockItem, status::kShortBlock},
        {"fixed part below 54", objectItems(0, ObjectKind::Box, u"B", smallFixed),
         status::kShortBlock},
        {"head cut short", one + std::string(7, '\0'), status::kDamaged},
        // The tree answers the end of its chunk, which the report counts as
        // success: the unfinished object is not made.
        {"chunk ends between an object's items", one + one.substr(0, 36), status::kOk},
        {"chunk ends inside an item", one.substr(0, 60), status::kDamaged},
        {"block after seven items", sevenItems, status::kDamaged},
        {"block after nine items", items({{0, 9003, int32Bytes(1)}}) + one, status::kDamaged},
        {"no name", unnamed, status::kObjectRead},
        {"name taken", one + one, status::kObjectRead},
        {"unknown kind", wrongKind, status::kNotAFrame},
        {"child of a box", one + objectItems(1, ObjectKind::Box, u"C", box), status::kNotAFrame},
        {"newer block, reading goes on", objectItems(0, ObjectKind::Box, u"A", datedLater) + one,
         status::kNewerVersion},
        {"255 levels of frames", nested(256), status::kOk},
        {"257 levels of frames", nested(257), status::kDamaged},
    };
    auto engine = makeEngine();
    for (const Case& c : cases) {
        // A fresh report for each case keeps objects of an earlier load from clashing with the
        // names of the next.
        auto report = newReport(*engine);
        EXPECT_EQ(report->loadBytes(layoutWithLayer1(c.tree)), c.expected) << c.what;
    }
    auto report = newReport(*engine);
    ASSERT_EQ(report->loadBytes(layoutWithLayer1(frameThenChildren)), status::kOk);
    // Entry 0 is the line of layer 1, so 1 is F, 2 and 3 are its children B and C, and 4 is the
    // box back at the top level. 16720 and 16385 are the frame and box kinds in decimal.
    EXPECT_EQ(describe(*report)[1].substr(0, 8), "0 16720 ");
    EXPECT_EQ(describe(*report)[2].substr(0, 10), "1 16385 B ");
    EXPECT_EQ(describe(*report)[4].substr(0, 10), "0 16385 B ");
}

}  // namespace
