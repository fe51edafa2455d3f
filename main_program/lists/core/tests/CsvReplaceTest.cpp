// The CSV files are replaced only by a whole run: a write-protected folder
// or file is refused before anything is written, a run that fails before
// its files are finished leaves the earlier files byte for byte and no
// temporary file, and a run killed at any instant leaves, after the next
// run or opening of the screen, all earlier files or all new ones. Only
// this computer's runs whose process ended are finished or undone: a run of
// another computer sharing the folder is left alone.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <set>

#include "CsvFixture.h"
#include "FormLines.h"
#include "platform/FaultInjection.h"
#include "testsupport/Processes.h"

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

constexpr const char* kHostVariable = "TZSYS_HOST_NAME";

// How the process of a run ends before the next opening or run.
enum class WriterEnd {
    Reaped,
    Unreaped,  // ended, never waited for: a zombie
    Running,
};

// A run of `targets` in a child process on the computer `host` (as
// TZSYS_HOST_NAME names it) that stops once it has staged its new files
// ("new <index>"), the last one only when `complete`, and then ends as `end`
// says; a running or unreaped child stays so until the object goes.
class StagedRun {
  public:
    StagedRun(const std::string& noteFolder, const std::vector<std::string>& targets,
              const char* host, bool complete, WriterEnd end)
        : end_(end) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::setenv(kHostVariable, host, 1);
            csv::Replacement run(noteFolder, targets);
            run.begin();
            for (std::size_t i = 0; i + (complete ? 0 : 1) < targets.size(); ++i)
                testsupport::writeFile(run.stagedPath(i), "new " + std::to_string(i));
            (void)!::write(ready[1], "y", 1);
            if (end == WriterEnd::Running)
                for (;;) ::pause();
            ::_exit(0);
        }
        ::close(ready[1]);  // a child that dies before it has staged ends the read
        char staged = 0;
        staged_ = pid_ > 0 && ::read(ready[0], &staged, 1) == 1;
        ::close(ready[0]);
        if (end == WriterEnd::Reaped) {
            ::waitpid(pid_, nullptr, 0);
        } else if (end == WriterEnd::Unreaped) {
            siginfo_t info{};
            ::waitid(P_PID, pid_, &info, WEXITED | WNOWAIT);
        }
    }
    ~StagedRun() {
        if (pid_ <= 0 || end_ == WriterEnd::Reaped) return;
        if (end_ == WriterEnd::Running) ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    StagedRun(const StagedRun&) = delete;
    StagedRun& operator=(const StagedRun&) = delete;
    bool staged() const { return staged_; }

  private:
    WriterEnd end_;
    pid_t pid_ = -1;
    bool staged_ = false;
};

class CsvReplaceTest : public CsvTest {
  protected:
    void TearDown() override {
        ::unsetenv(kHostVariable);
        ::unsetenv("TZSYS_FAULT");
        platform::fault::reset();
    }

    std::unique_ptr<csv::CsvWriter> writer(const Kind& kind) {
        if (&kind == &kInsurer)
            return std::make_unique<csv::InsurerCsvWriter>(setup(u8"保険者票"), opener());
        return std::make_unique<csv::HouseholdCsvWriter>(setup(u8"世帯票"), opener());
    }
    static std::string line(const Kind& kind, std::string_view no,
                            std::string_view insurer = "101") {
        if (&kind == &kInsurer) return formLine(1, no, {{body(rec::insurer::kH02), insurer}});
        return formLine(2, no, {{body(hh::kA02), insurer}, {body(hh::kD00), "02"}});
    }
    // Runs two forms; true when both calls passed.
    bool runTwo(const Kind& kind, std::string_view insurer = "101") {
        const std::unique_ptr<csv::CsvWriter> w = writer(kind);
        return w->write(csv::FirstForm, line(kind, "1310100001", insurer)) &&
               w->write(csv::LastForm, line(kind, "1310100002", insurer));
    }
    std::vector<std::string> targets(const Kind& kind) const {
        std::vector<std::string> paths;
        for (const std::u8string_view name : kind.files) paths.push_back(file(name).string());
        return paths;
    }
    std::vector<std::string> files(const Kind& kind) const {
        std::vector<std::string> bytes;
        for (const std::u8string_view name : kind.files) bytes.push_back(read(name));
        return bytes;
    }
    void writeFiles(const Kind& kind, const std::vector<std::string>& bytes) const {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            testsupport::writeFile(file(kind.files[i]), bytes[i]);
    }
    std::filesystem::path notes() { return install().folder("OUT_DATA"); }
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
    // The first operation of each kind is the run's note's.
    const Case cases[] = {
        {&kInsurer, "open:2", 0},     {&kInsurer, "write:2", -1},   {&kInsurer, "write:4", -1},
        {&kInsurer, "fsync:2", 0},    {&kInsurer, "rename:2", 0},   {&kHousehold, "open:2", 0},
        {&kHousehold, "open:3", 1},   {&kHousehold, "write:3", -1}, {&kHousehold, "write:7", -1},
        {&kHousehold, "fsync:2", 0},  {&kHousehold, "fsync:3", 1},  {&kHousehold, "rename:2", 0},
        {&kHousehold, "rename:3", 1},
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
    ::setenv("TZSYS_FAULT", "rename:3", 1);
    EXPECT_FALSE(runTwo(kHousehold));
    EXPECT_TRUE(folderNames().empty());
}

// A failure while the finished files are moved over the earlier ones is
// said, and the move is taken up again at once: every new file is in
// place, as after a run, or (when it fails again) after the next opening.
TEST_F(CsvReplaceTest, AFailedMoveStillEndsWithTheNewFilesTogether) {
    for (const auto& [kind, faults] : {std::pair{&kHousehold, "rename:4"},
                                       {&kHousehold, "rename:5"},
                                       {&kHousehold, "rename:4,rename:5"},
                                       {&kInsurer, "rename:3"}}) {
        const std::string label = std::string(kind->name) + " " + faults;
        ASSERT_TRUE(runTwo(*kind));
        const std::vector<std::string> fresh = files(*kind);
        writeEarlierFiles(*kind);
        msgbox::clearJournal();
        platform::fault::reset();
        ::setenv("TZSYS_FAULT", faults, 1);
        EXPECT_FALSE(runTwo(*kind)) << label;
        ::unsetenv("TZSYS_FAULT");
        EXPECT_EQ(boxes().size(), 1u) << label;
        csv::finishInterruptedRuns(notes().string());
        EXPECT_EQ(files(*kind), fresh) << label;
        EXPECT_EQ(testsupport::hiddenFiles(folder_), std::vector<std::string>{}) << label;
        EXPECT_EQ(testsupport::hiddenFiles(notes()), std::vector<std::string>{}) << label;
    }
}

// A run killed before any file operation: the next opening of the screen
// or the next run leaves the earlier pair or the new pair, never one file
// of each, and nothing of the killed run.
TEST_F(CsvReplaceTest, AKilledRunLeavesAMatchedPairAfterTheNextOpeningOrRun) {
    for (const Kind* kind : {&kHousehold, &kInsurer}) {
        ASSERT_TRUE(runTwo(*kind, "102"));
        const std::vector<std::string> earlier = files(*kind);
        ASSERT_TRUE(runTwo(*kind));
        const std::vector<std::string> fresh = files(*kind);
        for (std::size_t i = 0; i < fresh.size(); ++i) ASSERT_NE(earlier[i], fresh[i]);
        const struct {
            const char* name;
            std::function<void()> next;
        } thens[] = {
            {"opening", [&] { csv::finishInterruptedRuns(notes().string()); }},
            {"run", [&] { EXPECT_TRUE(runTwo(*kind)); }},
        };
        for (const auto& then : thens) {
            std::set<std::string> found;
            const int kills = testsupport::killAtEveryOperation(
                [&] {
                    writeFiles(*kind, earlier);
                    runTwo(*kind);
                },
                [&](const std::string& fault) {
                    SCOPED_TRACE(std::string(kind->name) + " " + then.name + " " + fault);
                    then.next();
                    const std::vector<std::string> after = files(*kind);
                    EXPECT_TRUE(after == earlier || after == fresh);
                    found.insert(after == earlier ? "earlier" : "new");
                    EXPECT_EQ(testsupport::hiddenFiles(folder_), std::vector<std::string>{});
                    EXPECT_EQ(testsupport::hiddenFiles(notes()), std::vector<std::string>{});
                });
            EXPECT_GT(kills, 10) << kind->name;
            EXPECT_EQ(found,
                      (std::string(then.name) == "opening" ? std::set<std::string>{"earlier", "new"}
                                                           : std::set<std::string>{"new"}))
                << kind->name << " " << then.name;
        }
    }
}

// A run still at work in another process keeps its files and its note
// through an opening of the screen and a run of its own; once it has
// ended, the next opening removes them.
TEST_F(CsvReplaceTest, ARunStillAtWorkElsewhereIsLeftAlone) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        const std::unique_ptr<csv::CsvWriter> w = writer(kHousehold);
        const char started = w->write(csv::FirstForm, line(kHousehold, "1310100001")) ? 'y' : 'n';
        (void)!::write(ready[1], &started, 1);
        for (;;) ::pause();
    }
    char started = 0;
    ASSERT_EQ(::read(ready[0], &started, 1), 1);
    ASSERT_EQ(started, 'y');
    const std::vector<std::string> atWork = testsupport::hiddenFiles(folder_);
    const std::vector<std::string> noted = testsupport::hiddenFiles(notes());
    EXPECT_EQ(atWork.size(), 2u);
    EXPECT_EQ(noted.size(), 1u);
    csv::finishInterruptedRuns(notes().string());
    ASSERT_TRUE(runTwo(kHousehold));
    EXPECT_EQ(testsupport::hiddenFiles(folder_), atWork);
    EXPECT_EQ(testsupport::hiddenFiles(notes()), noted);

    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    csv::finishInterruptedRuns(notes().string());
    EXPECT_EQ(testsupport::hiddenFiles(folder_), std::vector<std::string>{});
    EXPECT_EQ(testsupport::hiddenFiles(notes()), std::vector<std::string>{});
}

// The runs an opening of the screen or a run of the same files finishes or
// undoes: this computer's whose process ended, reaped or not; never a run
// still at work, nor one of another computer sharing the folder, whose
// process id means nothing here.
TEST_F(CsvReplaceTest, OnlyThisComputersEndedRunsAreSettled) {
    enum class Outcome { Finished, Undone, LeftAlone };
    const struct {
        const char* label;
        const char* host;
        bool complete;
        WriterEnd end;
        Outcome outcome;
    } cases[] = {
        {"ended, every file staged", "pc-A", true, WriterEnd::Reaped, Outcome::Finished},
        {"ended midway", "pc-A", false, WriterEnd::Reaped, Outcome::Undone},
        {"unreaped, every file staged", "pc-A", true, WriterEnd::Unreaped, Outcome::Finished},
        {"unreaped midway", "pc-A", false, WriterEnd::Unreaped, Outcome::Undone},
        {"running", "pc-A", true, WriterEnd::Running, Outcome::LeftAlone},
        {"another computer's, every file staged", "pc-B", true, WriterEnd::Reaped,
         Outcome::LeftAlone},
        {"another computer's, midway", "pc-B", false, WriterEnd::Reaped, Outcome::LeftAlone},
        {"another computer's, its process id unreaped here", "pc-B", true, WriterEnd::Unreaped,
         Outcome::LeftAlone},
    };
    ::setenv(kHostVariable, "pc-A", 1);
    ASSERT_TRUE(runTwo(kHousehold));
    const std::vector<std::string> fresh = files(kHousehold);
    const std::vector<std::string> earlier = {"earlier 0", "earlier 1"};
    const std::vector<std::string> staged = {"new 0", "new 1"};
    for (const auto& c : cases) {
        for (const bool byRun : {false, true}) {
            SCOPED_TRACE(std::string(c.label) + (byRun ? ", then a run" : ", then an opening"));
            for (const std::filesystem::path& folder : {folder_, notes()})
                for (const std::string& name : testsupport::hiddenFiles(folder))
                    std::filesystem::remove(folder / name);
            writeFiles(kHousehold, earlier);
            const StagedRun run(notes().string(), targets(kHousehold), c.host, c.complete, c.end);
            ASSERT_TRUE(run.staged());
            const std::vector<std::string> plantedFiles = testsupport::hiddenFiles(folder_);
            const std::vector<std::string> plantedNote = testsupport::hiddenFiles(notes());
            ASSERT_EQ(plantedFiles.size(), c.complete ? 2u : 1u);
            ASSERT_EQ(plantedNote.size(), 1u);

            if (byRun)
                EXPECT_TRUE(runTwo(kHousehold));
            else
                csv::finishInterruptedRuns(notes().string());

            const bool leftAlone = c.outcome == Outcome::LeftAlone;
            EXPECT_EQ(files(kHousehold), byRun                            ? fresh
                                         : c.outcome == Outcome::Finished ? staged
                                                                          : earlier);
            EXPECT_EQ(testsupport::hiddenFiles(folder_),
                      leftAlone ? plantedFiles : std::vector<std::string>{});
            EXPECT_EQ(testsupport::hiddenFiles(notes()),
                      leftAlone ? plantedNote : std::vector<std::string>{});
        }
    }
}

// The names without a computer's name are an older program's, which may
// be at work on another computer: an ended process id here says nothing.
TEST_F(CsvReplaceTest, ARunNamedByItsProcessIdAloneIsLeftAlone) {
    const std::string ended = std::to_string(testsupport::endedProcessId());
    std::string note;
    for (const std::string& target : targets(kHousehold)) note.append(target).push_back('\0');
    const std::vector<std::filesystem::path> planted = {
        folder_ / ("." + file(kHouseholdFile).filename().string() + ".next-" + ended),
        folder_ / ("." + file(kPersonFile).filename().string() + ".next-" + ended),
        notes() / (".csv-run-" + ended),
    };
    for (const bool byRun : {false, true}) {
        SCOPED_TRACE(byRun ? "a run" : "an opening");
        writeEarlierFiles(kHousehold);
        testsupport::writeFile(planted[0], "new 0");
        testsupport::writeFile(planted[1], "new 1");
        testsupport::writeFile(planted[2], note);
        if (byRun)
            EXPECT_TRUE(runTwo(kHousehold));
        else
            csv::finishInterruptedRuns(notes().string());
        if (!byRun) {
            EXPECT_EQ(read(kHouseholdFile), "earlier\r\n");
            EXPECT_EQ(read(kPersonFile), "earlier\r\n");
        }
        for (const std::filesystem::path& path : planted)
            EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }
}

}  // namespace
}  // namespace ostrand::test
