// The CSV files are replaced only by a whole run: a write-protected folder
// or file is refused before anything is written, and a run that fails at
// any file operation leaves the earlier files byte for byte and no
// temporary file.
#include <cstdlib>
#include <memory>

#include "CsvFixture.h"
#include "FormLines.h"
#include "platform/FaultInjection.h"

namespace ostrand::test {
namespace {

namespace hh = rec::household;

struct Kind {
    const char* name;
    std::vector<std::u8string_view> files;
    std::vector<std::u8string_view> processes;
    std::string procedure;
};

const Kind kInsurer{"insurer", {kInsurerFile}, {u8"保険者票ＣＳＶファイル作成"}, "OutCsvHS"};
const Kind kHousehold{
    "household",
    {kHouseholdFile, kPersonFile},
    {u8"世帯票ＣＳＶファイル作成（世帯）", u8"世帯票ＣＳＶファイル作成（世帯員）"},
    "OutCsvSE"};

class CsvReplaceTest : public CsvTest {
  protected:
    void TearDown() override {
        ::unsetenv("TZSYS_FAULT");
        platform::fault::reset();
    }

    std::unique_ptr<csv::CsvWriter> writer(const Kind& kind) {
        if (&kind == &kInsurer)
            return std::make_unique<csv::InsurerCsvWriter>(setup(u8"保険者票"), opener());
        return std::make_unique<csv::HouseholdCsvWriter>(setup(u8"世帯票"), opener());
    }
    static std::string line(const Kind& kind, std::string_view no) {
        if (&kind == &kInsurer) return formLine(1, no, {{body(rec::insurer::kH02), "101"}});
        return formLine(2, no, {{body(hh::kA02), "101"}, {body(hh::kD00), "02"}});
    }
    // Runs two forms; true when both calls passed.
    bool runTwo(const Kind& kind) {
        const std::unique_ptr<csv::CsvWriter> w = writer(kind);
        return w->write(csv::FirstForm, line(kind, "1310100001")) &&
               w->write(csv::LastForm, line(kind, "1310100002"));
    }
    void writeEarlierFiles(const Kind& kind) {
        for (const std::u8string_view name : kind.files)
            testsupport::writeFile(file(name), "earlier\r\n");
    }
    // The earlier files are the folder's only files, unchanged.
    void expectEarlierFiles(const Kind& kind, const std::string& label) {
        std::vector<std::string> names;
        for (const std::u8string_view name : kind.files) {
            EXPECT_EQ(read(name), "earlier\r\n") << label;
            names.push_back(file(name).filename().string());
        }
        std::sort(names.begin(), names.end());
        EXPECT_EQ(folderNames(), names) << label;
        EXPECT_TRUE(opened_.empty()) << label;
    }
    std::string outputProblem(std::u8string_view process) const {
        return sj(process) + sj(u8"で出力先に問題が発生しました。") +
               sj(u8"出力先に問題（書込み禁止、ﾌｧｲﾙOPEN中、容量不足、媒体未ｾｯﾄ等）が発生してます"
                  u8"。") +
               " " + sj(u8"問題を回避し、再度、保険者一覧リスト作成を行って下さい。");
    }
};

TEST_F(CsvReplaceTest, FilesAreReplacedNeverExtended) {
    for (const Kind* kind : {&kInsurer, &kHousehold}) {
        writeEarlierFiles(*kind);
        ASSERT_TRUE(runTwo(*kind)) << kind->name;
        std::vector<std::string> first;
        for (const std::u8string_view name : kind->files) first.push_back(read(name));
        ASSERT_TRUE(runTwo(*kind)) << kind->name;
        for (std::size_t i = 0; i < kind->files.size(); ++i) {
            EXPECT_EQ(read(kind->files[i]), first[i]) << kind->name;
            EXPECT_EQ(first[i].find("earlier"), std::string::npos) << kind->name;
        }
    }
}

TEST_F(CsvReplaceTest, AWriteProtectedFolderOrFileIsRefusedBeforeAnythingIsWritten) {
    struct Case {
        const Kind* kind;
        int protectedFile;  // -1 the folder
        int refusedProcess;
    };
    const Case cases[] = {
        {&kInsurer, -1, 0},  {&kInsurer, 0, 0},   {&kHousehold, -1, 0},
        {&kHousehold, 0, 0}, {&kHousehold, 1, 1},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.kind->name) + " " + std::to_string(c.protectedFile);
        msgbox::clearJournal();
        emptyFolder();
        writeEarlierFiles(*c.kind);
        makeReadOnly(c.protectedFile < 0 ? folder_ : file(c.kind->files[c.protectedFile]));
        EXPECT_FALSE(runTwo(*c.kind)) << label;
        EXPECT_EQ(boxTexts(),
                  std::vector<std::string>{outputProblem(c.kind->processes[c.refusedProcess])})
            << label;
        expectEarlierFiles(*c.kind, label);
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        for (const std::u8string_view name : c.kind->files) {
            std::filesystem::permissions(file(name), std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::add);
            std::filesystem::remove(file(name));
        }
    }
}

TEST_F(CsvReplaceTest, AFailedFileOperationLeavesTheEarlierFiles) {
    struct Case {
        const Kind* kind;
        const char* fault;
        int refusedProcess;  // -1: a run-time error of the writer (disk full)
    };
    const Case cases[] = {
        {&kInsurer, "open:1", 0},     {&kInsurer, "write:1", -1},   {&kInsurer, "write:3", -1},
        {&kInsurer, "fsync:1", 0},    {&kInsurer, "rename:1", 0},   {&kHousehold, "open:1", 0},
        {&kHousehold, "open:2", 1},   {&kHousehold, "write:2", -1}, {&kHousehold, "write:6", -1},
        {&kHousehold, "fsync:1", 0},  {&kHousehold, "fsync:2", 1},  {&kHousehold, "rename:1", 0},
        {&kHousehold, "rename:2", 1},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.kind->name) + " " + c.fault;
        msgbox::clearJournal();
        emptyFolder();
        writeEarlierFiles(*c.kind);
        platform::fault::reset();
        ::setenv("TZSYS_FAULT", c.fault, 1);
        EXPECT_FALSE(runTwo(*c.kind)) << label;
        ::unsetenv("TZSYS_FAULT");
        ASSERT_EQ(boxes().size(), 1u) << label;
        if (c.refusedProcess < 0) {
            EXPECT_NE(boxes()[0].text.find("frmOutCsvCiSe." + c.kind->procedure), std::string::npos)
                << label;
            EXPECT_NE(boxes()[0].text.find("61"), std::string::npos) << label;
        } else {
            EXPECT_EQ(boxes()[0].text, outputProblem(c.kind->processes[c.refusedProcess])) << label;
        }
        expectEarlierFiles(*c.kind, label);
    }
}

TEST_F(CsvReplaceTest, AHouseholdPairWithoutEarlierFilesLeavesNoneAfterAFailure) {
    platform::fault::reset();
    ::setenv("TZSYS_FAULT", "rename:2", 1);
    EXPECT_FALSE(runTwo(kHousehold));
    EXPECT_TRUE(folderNames().empty());
}

}  // namespace
}  // namespace ostrand::test
