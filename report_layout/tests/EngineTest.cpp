// The engine's table of reports, loading and saving layout files on disk.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <cstdlib>
#include "LayoutFixture.h"
#include "testsupport/Files.h"
#include "testsupport/SpecialNodes.h"
#include "testsupport/TempDir.h"

using namespace layout_test;

namespace {

TEST(Engine, ReleasedReportsLeaveTheTable) {
    auto engine = makeEngine();
    const std::u16string sample = utf8ToPath(dataDir() / "sample_layout.wr");
    for (int i = 0; i < kMaxReports + 200; ++i) {
        std::unique_ptr<Report> report;
        ASSERT_EQ(engine->createReportFromFile(sample, report), status::kOk) << i;
    }
    EXPECT_EQ(engine->openReports(), 0);
    std::vector<std::unique_ptr<Report>> held(kMaxReports);
    for (auto& r : held) ASSERT_EQ(engine->createReport(r), status::kOk);
    std::unique_ptr<Report> extra;
    EXPECT_EQ(engine->createReport(extra), status::kReportTableFull);
    held.pop_back();
    EXPECT_EQ(engine->createReport(extra), status::kOk);
}

TEST(Engine, FailedLoadsHandOutNoReport) {
    auto engine = makeEngine();
    std::unique_ptr<Report> report;
    EXPECT_EQ(engine->createReportFromFile(u"/nonexistent/x.wr", report), status::kNotFound);
    EXPECT_FALSE(report);
    EXPECT_EQ(engine->openReports(), 0);
}

// The engine library keeps its own copy of the file layer: its faults are
// armed through the environment.
void failNth(const char* value) { setenv("TZSYS_FAULT", value, 1); }

class Saving : public ::testing::Test {
  protected:
    void TearDown() override { unsetenv("TZSYS_FAULT"); }
    testsupport::TempDir dir;
    std::unique_ptr<Engine> engine = makeEngine();
};

TEST_F(Saving, WritesThroughTheCurrentFolderAndRecordsTheName) {
    engine->setCurrentPath(utf8ToPath(dir.path()));
    auto report = sampleReport(*engine);
    EXPECT_EQ(report->save(std::nullopt, false), status::kNoFileName);
    ASSERT_EQ(report->save(u"out.wr", false), status::kOk);
    EXPECT_TRUE(testsupport::readFile(dir / "out.wr") == readAll(dataDir() / "sample_layout.wr"));
    EXPECT_EQ(report->fileName(), utf8ToPath(dir / "out.wr"));
    EXPECT_EQ(report->save(u"out.wr", false), status::kExists);
    EXPECT_EQ(report->save(std::nullopt, true), status::kOk);
    auto loaded = newReport(*engine);
    ASSERT_EQ(loaded->load(u"out.wr"), status::kOk);
    EXPECT_EQ(loaded->title(), report->title());
    EXPECT_EQ(testsupport::listFolder(dir.path()), std::vector<std::string>{"out.wr"});
}

TEST_F(Saving, AFailedSaveLeavesTheDestinationWhole) {
    const auto target = dir / "keep.wr";
    testsupport::writeFile(target, "previous layout");
    auto report = sampleReport(*engine);
    for (const char* fault : {"write:1", "fsync:1", "rename:1"}) {
        failNth(fault);
        EXPECT_EQ(report->save(utf8ToPath(target), true), status::kReplaceFailed) << fault;
        EXPECT_EQ(testsupport::readFile(target), "previous layout");
        EXPECT_EQ(testsupport::listFolder(dir.path()), std::vector<std::string>{"keep.wr"});
    }
    failNth("open:1");
    EXPECT_EQ(report->save(utf8ToPath(target), true), status::kNoTempFile);
    unsetenv("TZSYS_FAULT");
    std::filesystem::permissions(target, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    // Creating over a file that may not be written is refused as any
    // creation the file system refuses.
    EXPECT_EQ(report->save(utf8ToPath(target), true), status::kCannotOpen);
    EXPECT_EQ(testsupport::readFile(target), "previous layout");
}

// A name that matches two layout files by letter case and neither exactly
// is neither of them: saving or creating there makes no third.
TEST_F(Saving, ANameOfTwoLetterCaseVariantsMakesNoThird) {
    testsupport::writeFile(dir / "Two.wr", "upper");
    testsupport::writeFile(dir / "two.WR", "lower");
    auto report = sampleReport(*engine);
    const std::u16string name = utf8ToPath(dir / "TWO.wr");
    EXPECT_NE(report->save(name, true), status::kOk);
    for (const std::int32_t disposition : {kCreateNew, kCreateAlways}) {
        std::unique_ptr<Storage> storage;
        EXPECT_EQ(engine->storages().create(name, disposition, kAccessWrite, storage),
                  status::kCannotOpen)
            << disposition;
    }
    EXPECT_EQ(testsupport::listFolder(dir.path()), (std::vector<std::string>{"Two.wr", "two.WR"}));
    EXPECT_EQ(testsupport::readFile(dir / "Two.wr"), "upper");
    EXPECT_EQ(testsupport::readFile(dir / "two.WR"), "lower");
}

// A layout file's name that leads, directly or through links, to a device, a
// fifo, a socket or a folder is never replaced, written in place nor waited
// on: saving and creating there are refused as any creation the file system
// refuses, opening fails at once, and the node stays as it was.
TEST_F(Saving, ANameLeadingToWhatIsNoRegularFileIsNeverWrittenNorWaitedOn) {
    auto report = sampleReport(*engine);
    const StorageFactory& storages = engine->storages();
    const struct {
        const char* what;
        std::function<Status(const std::u16string&)> call;
    } calls[] = {
        {"save", [&](const std::u16string& name) { return report->save(name, true); }},
        {"create",
         [&](const std::u16string& name) {
             std::unique_ptr<Storage> storage;
             return storages.create(name, kCreateAlways, kAccessWrite, storage);
         }},
        {"open to write",
         [&](const std::u16string& name) {
             std::unique_ptr<Storage> storage;
             return storages.open(name, kAccessRead | kAccessWrite, storage);
         }},
        {"open to read",
         [&](const std::u16string& name) {
             std::unique_ptr<Storage> storage;
             return storages.open(name, kAccessRead, storage);
         }},
    };
    int made = 0;
    for (const testsupport::NodeKind kind : testsupport::kNodeKinds) {
        for (const testsupport::Reach reach : testsupport::kReaches) {
            for (const auto& c : calls) {
                SCOPED_TRACE(c.what + (" " + testsupport::nameOf(kind)) + " " +
                             testsupport::nameOf(reach));
                const testsupport::NodeBehindName node(dir / std::to_string(++made), "x.wr", kind,
                                                       reach);
                const std::string before = node.state();
                const testsupport::ChildCall result = testsupport::callInChild(
                    [&] { return c.call(utf8ToPath(node.name())) == status::kCannotOpen; });
                ASSERT_TRUE(result.returned) << "blocked";
                EXPECT_TRUE(result.answer);
                EXPECT_EQ(node.state(), before);
            }
        }
    }
}

}  // namespace
