// The submission file screen on an insurer installation with the real data
// store library; the picker is a stand-in that hands over the next path.
#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableView>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>

#include "ExchangeFixture.h"
#include "FormRows.h"
#include "ScreenFit.h"
#include "ScreenWalk.h"
#include "TestScreens.h"
#include "exchange/frmNohinList.h"
#include "grid/GridControl.h"
#include "ostrand/Configuration.h"
#include "ostrand/ProgramState.h"
#include "ostrand/SubmissionRun.h"
#include "platform/Cp932.h"
#include "platform/FaultInjection.h"
#include "platform/FileLock.h"
#include "testsupport/Processes.h"
#include "testsupport/SettingsFileRefusal.h"
#include "testsupport/SpecialNodes.h"
#include "ui/ScreenDirectory.h"

namespace ostrand::exchange::test {
namespace {

namespace fs = std::filesystem;

// A form of the installation's insurer (13 101, group 3) unless told.
struct Form {
    // Goes ten digits wide, with leading zeros, into the numbering number at position 4: 2 becomes
    // "0000000002", which is also what the form list's first column shows.
    int number = 1;
    // '0' leaves the list's third column uncoloured, '1' makes it kErrorRed and '2'
    // kWarningOrange.
    char status = '0';
    // Six digits other than "000000" pass. "000000", blanks or a letter among the digits bring up
    // the warning and block the run until the file is taken out.
    std::string extraction = "000123";
    // A deleted form keeps its line in the store but is neither listed nor counted, and the run
    // drops it from the files it writes.
    bool deleted = false;
    // Another insurer than the installation's "101" makes the writer end with RTN = -3.
    std::string insurer = "101";
    // A group other than '3' is marked kMismatchBlue in the form list.
    char group = '3';
    // A file holding a form of another year, such as "2022", is refused when it is added.
    std::string year = "2023";
};

// Builds one fixed-width record by starting from blanks and overwriting slots at byte positions
// counted from 0. A value has to be as wide as its slot, since `replace` with a longer or shorter
// text would shift whatever follows: the year takes 4 bytes, the insurer 3. The two bytes of the
// line end come on top of the size, so a line of kind "2" is 1857 bytes long.
std::string line(const std::string& kind, const Form& f) {
    const std::size_t size = kind == "1" ? 462 : kind == "2" ? 1855 : 287;
    std::string l(size, ' ');
    char number[16];
    std::snprintf(number, sizeof number, "%010d", f.number);
    l.replace(0, 4, f.year);
    l.replace(4, 10, number);
    l.replace(14, 8, "20240101");
    l[22] = kind[0];
    l[24] = f.status;
    l.replace(27, 6, "120000");
    l[35] = f.deleted ? '1' : '0';
    l.replace(50, 2, "13");
    l.replace(52, 3, f.insurer);
    // From here on the layout depends on the kind: the insurer form has no group and no extraction
    // number, and the group of the other two sits at a different position in each.
    if (kind == "1") l.replace(55, 2, "01");
    if (kind == "2") {
        l[57] = f.group;
        l.replace(58, 6, f.extraction);
    }
    if (kind == "3") {
        l[55] = f.group;
        l.replace(56, 5, f.extraction);
    }
    return l + "\r\n";
}

// Keeps the order given, so a test can store forms out of order and see whether the screen sorts
// them. No forms give an empty file.
std::string lines(const std::string& kind, const std::vector<Form>& forms) {
    std::string bytes;
    for (const Form& f : forms) bytes += line(kind, f);
    return bytes;
}

class SubmissionScreenTest : public ExchangeTest {
  protected:
    void SetUp() override {
        // 15 March 2024, 10:10:10: the source of the "2024/03/15" that the tests expect as the
        // date of a finished run.
        setenv("TZSYS_FIXED_TIME", "20240315101010", 1);
        start();
        // Stands in for the picker: it notes the mode it was opened in, then puts the next queued
        // path where the screen looks for the user's choice. With nothing queued it leaves
        // FileSelectPath as it was.
        ui::registerScreen("frmFileSelect", [this](QWidget*) {
            pickModes.push_back(state().FileSelectMode);
            if (picks.empty()) return;
            state().FileSelectPath = picks.front();
            picks.pop_front();
        });
        // `others` takes the files to be added, `chosen` is the usual destination. Both are apart
        // from DATA and OUT_DATA, so a copy into the destination can be told from the file in
        // OUT_DATA.
        others = install().root().root() / "others";
        chosen = install().root().root() / "chosen";
        fs::create_directories(others);
        fs::create_directories(chosen);
    }
    void TearDown() override {
        // The environment and the armed faults belong to the process and would reach the next
        // test. Resetting them here also covers a test that an ASSERT ended early.
        unsetenv("TZSYS_FIXED_TIME");
        platform::fault::reset();
        if (screen) screen->hide();
    }

    // Works on a form kind as the insurer menu leaves it.
    void work(const std::string& kind) {
        ProgramState& s = state();
        // Indexed by the kind's digit, with an empty entry at 0: kind "2" gives CyosaData_SE.txt
        // as the store and TZ_R05_13101_SE.txt as the submission. The kind has to be "1", "2" or
        // "3", as nothing checks the index.
        const char* names[] = {"", "CyosaData_HS.txt", "CyosaData_SE.txt", "CyosaData_KI.txt"};
        const char* suffixes[] = {"", "HS", "SE", "KI"};
        const char* captions[] = {"", "保険者票", "世帯票", "組合員票"};
        const int k = std::stoi(kind);
        s.CurrentChosahyoKbn = kind;
        s.ChosahyoCaption = sj(captions[k]);
        s.CurrentDataFile = names[k];
        // The dash stands for a kind without a dated submission.
        s.CurrentNohinDate = sj("―");
        submissionName = std::string("TZ_R05_13101_") + suffixes[k] + ".txt";
        s.CurrentNohinFile = (install().folder("OUT_DATA") / submissionName).string();
    }
    // This path and the next are worked out from what `work` has set, so they mean nothing before
    // `work` or `open` was called.
    fs::path ownStore() const { return install().folder("DATA") / state().CurrentDataFile; }
    fs::path outData() const { return install().folder("OUT_DATA") / submissionName; }

    // On the test screen `on`, where given: on a screen of a virtual
    // desktop a window is where its place is.
    frmNohinList& open(const std::string& kind, const std::vector<Form>& forms,
                       QScreen* on = nullptr) {
        // The state and the store have to be in place before the screen is made, as it lists the
        // store's forms when it first shows. Opening again writes the store anew and replaces the
        // screen, but leaves the files in OUT_DATA, `others` and `chosen` from before.
        work(kind);
        testsupport::writeFile(ownStore(), lines(kind, forms));
        screen = std::make_unique<frmNohinList>();
        if (on != nullptr) {
            screen->setScreen(on);
            screen->move(on->availableGeometry().topLeft());
        }
        screen->show();
        return *screen;
    }
    // Adds a file through "追加" and the stand-in picker.
    void add(const fs::path& path) {
        picks.push_back(path.string());
        press(screen.get(), "cmdInsert");
    }
    fs::path other(const std::string& name, const std::string& kind,
                   const std::vector<Form>& forms) {
        // Overwrites a file of the same name from an earlier pass. The file is just written here;
        // `add` is what brings it into the list.
        testsupport::writeFile(others / name, lines(kind, forms));
        return others / name;
    }
    void chooseFolder(const fs::path& folder) {
        // The folder alone is handed over; the screen adds the submission's file name to it by
        // itself.
        picks.push_back(folder.string());
        press(screen.get(), "cmdFileSelect");
    }
    // Runs with Yes to every question.
    void run() {
        // The first Yes is for starting the run, the second for overwriting a submission file
        // already in the chosen folder. Queued before the press, since the boxes come up while it
        // is being handled.
        msgbox::scriptAnswers({msgbox::AnswerYes, msgbox::AnswerYes});
        press(screen.get(), "cmdNohin");
    }

    grid::GridControl* grid(const char* name) const {
        return screen->findChild<grid::GridControl*>(QString::fromLatin1(name));
    }
    QLabel* label(const char* name) const {
        return screen->findChild<QLabel*>(QString::fromLatin1(name));
    }
    bool enabled(const char* name) const {
        return screen->findChild<QPushButton*>(QString::fromLatin1(name))->isEnabled();
    }
    QStringList column(const char* gridName, int col) const {
        QStringList out;
        grid::GridControl* g = grid(gridName);
        // Rows count from 1, row 0 being the header, and the first empty cell in column 1 ends the
        // list. Column 1 decides whichever column is read, so blank cells in another column come
        // back as empty strings instead of cutting the result short.
        for (int r = 1; r <= g->maxRows() && !g->text(1, r).isEmpty(); ++r)
            out.push_back(g->text(col, r));
        return out;
    }
    void clickFileRow(int row) {
        grid::GridControl* g = grid("ssFile");
        // Sets the active cell as well as sending the signal, so the screen finds the same row
        // whether it asks the grid or takes the signal's arguments.
        g->setActiveCell(1, row);
        Q_EMIT g->clicked(1, row);
    }
    std::string iniDate() const {
        const std::string ini = testsupport::readFile(install().root().iniPath());
        // Reads the file itself rather than the settings in memory, so a date that was set but not
        // written shows up. The key is that of kind "2". A missing key gives an empty string and
        // bytes that are not CP932 give "?", and neither equals a date or the dash.
        const std::string key = "VAL_NOHIN_DATE_HOSHLD=";
        const std::size_t at = ini.find(key);
        return at == std::string::npos
                   ? std::string()
                   : platform::cp932ToUtf8(
                         ini.substr(at + key.size(), ini.find('\r', at) - at - key.size()))
                         .value_or("?");
    }
    // The numbering numbers of a submission file's lines.
    static std::vector<std::string> numbers(const fs::path& file) {
        const std::string bytes = testsupport::readFile(file);
        std::vector<std::string> out;
        // Skips the four bytes of the year and takes the ten after it, then goes on behind the
        // line end. After the last line fewer than 14 bytes are left, which ends the loop; an
        // empty file gives an empty list.
        for (std::size_t at = 0; at + 14 <= bytes.size(); at = bytes.find("\r\n", at) + 2)
            out.push_back(bytes.substr(at + 4, 10));
        return out;
    }

    std::deque<std::string> picks;
    // The modes the picker was opened in, in order; choosing a folder opens it in mode 1.
    std::vector<int32_t> pickModes;
    fs::path others, chosen;
    std::string submissionName;
    // Owned here and replaced by the next `open`. It goes before the base class's members do, as
    // C++ destroys a derived class's members first.
    std::unique_ptr<frmNohinList> screen;
};

TEST_F(SubmissionScreenTest, OneFileIsWrittenCopiedAndDated) {
    // Four forms out of order, one of them deleted: the list has to show 1, 2 and 4 in order and
    // count 3. Row 1 is thus the form with status '2' and row 2 the one with status '1', which
    // explains the order of the colours below.
    open("2", {{.number = 2, .status = '1'},
               {.number = 1, .status = '2'},
               {.number = 3, .deleted = true},
               {.number = 4}});
    ASSERT_TRUE(screen->firstDisplayOk());
    EXPECT_EQ(column("ssList", 1), (QStringList{"0000000001", "0000000002", "0000000004"}));
    EXPECT_EQ(column("ssList", 2), (QStringList{"000123", "000123", "000123"}));
    EXPECT_EQ(grid("ssList")->foreColor(3, 1), kWarningOrange);
    EXPECT_EQ(grid("ssList")->foreColor(3, 2), kErrorRed);
    EXPECT_EQ(grid("ssList")->foreColor(3, 3), 0u);
    EXPECT_EQ(column("ssList", 4).front(), "2024/01/01 12:00:00");
    EXPECT_EQ(label("lblCnt")->text(), "3");
    EXPECT_EQ(column("ssFile", 2), (QStringList{"3"}));
    EXPECT_FALSE(label("lblWarning")->isVisible());
    // Removal needs a chosen row, and none is chosen after opening.
    EXPECT_FALSE(enabled("cmdDel"));

    chooseFolder(chosen);
    EXPECT_EQ(pickModes, (std::vector<int32_t>{1}));
    EXPECT_EQ(label("lblFileName")->text().toStdString(), (chosen / submissionName).string());
    EXPECT_EQ(QAccessible::queryAccessibleInterface(label("lblFileName"))->text(QAccessible::Name),
              QStringLiteral("提出用調査票ファイルの保存場所 ") + label("lblFileName")->text());
    run();
    EXPECT_EQ(messages(),
              (std::vector<std::string>{
                  "B0091:提出用調査票ﾌｧｲﾙ作成を開始し/よろしいですか/保存調査票枚数 = 3枚",
                  "B0061:提出用調査票ファイル作成//保存調査票枚数 = 3枚"}));
    EXPECT_FALSE(screen->isVisible());
    // The run gives new numbers made of prefecture 13, insurer 101 and a five-digit count from 1.
    // The old numbers 1, 2 and 4 become 1310100001 to 1310100003, without a gap for the deleted
    // form.
    EXPECT_EQ(numbers(outData()),
              (std::vector<std::string>{"1310100001", "1310100002", "1310100003"}));
    EXPECT_EQ(testsupport::readFile(chosen / submissionName), testsupport::readFile(outData()));
    // The store is replaced by the submission as well, so it too loses the deleted form and takes
    // the new numbers.
    EXPECT_EQ(testsupport::readFile(ownStore()), testsupport::readFile(outData()));
    // The date has to agree in three places: the configuration file, the kind's date in the
    // program state and the settings held in memory.
    EXPECT_EQ(iniDate(), "2024/03/15");
    EXPECT_EQ(state().CurrentNohinDate, "2024/03/15");
    EXPECT_EQ(state().Settings["VAL_NOHIN_DATE_HOSHLD"], "2024/03/15");
    const std::vector<std::string> log = logLines();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 6],
              "Start B0050 B0050 提出用調査票ファイル作成/TZLH_NohinFilMake/KBN = 2 FILE = " +
                  ownStore().string());
    EXPECT_EQ(log[log.size() - 5],
              "Successful B0060 B0060 提出用調査票ファイル作成/TZLH_NohinFilMake/RTN = 0");
}

// A run killed at any file operation leaves temporary files in OUT_DATA,
// the chosen folder, DATA or BIN that the next run removes; a running
// writer's stay.
TEST_F(SubmissionScreenTest, TheNextRunRemovesWhatAKilledRunLeft) {
    // No screen is opened here: the run is called directly, with its target and source files as
    // arguments.
    work("2");
    testsupport::writeFile(ownStore(), lines("2", {{.number = 1}, {.number = 2}}));
    const std::string target = (chosen / submissionName).string();
    const auto submit = [&] {
        msgbox::scriptAnswers({msgbox::AnswerYes});
        runSubmissionFiles(target, {ownStore().string()});
    };
    // One complete run first, so that the folders hold what a finished run leaves before anything
    // is killed.
    submit();
    ASSERT_TRUE(fs::exists(target));
    // A process that stays alive through the whole loop. The files below carry its id in their
    // names, which marks them as a running writer's and not as leftovers.
    const testsupport::RunningProcess running;
    std::vector<testsupport::WrittenFolder> folders;
    for (const auto& [folder, name] : {std::pair{install().folder("OUT_DATA"), submissionName},
                                       {chosen, submissionName},
                                       {install().folder("DATA"), state().CurrentDataFile},
                                       {install().bin(), "TZ_HF.ini"}}) {
        testsupport::writeFile(folder / testsupport::temporaryName(name, running.id()), "at work");
        // Listed after the finished run and after the living process's file was written, so both
        // belong to what has to be there again at the end.
        folders.push_back({folder, testsupport::hiddenFiles(folder)});
    }
    const testsupport::KillLoopCount count =
        testsupport::expectTheNextRunLeavesNothing(submit, folders);
    // Without a kill that left something behind, the loop would have had nothing to remove and
    // would prove nothing.
    EXPECT_GT(count.leftSomething, 0);
}

TEST_F(SubmissionScreenTest, ThreeFilesAreCombinedAndRenumberedInListOrder) {
    open("2", {{.number = 1}, {.number = 2}});
    add(other("a.txt", "2", {{.number = 1}}));
    add(other("b.txt", "2", {{.number = 7}, {.number = 8}}));
    EXPECT_EQ(column("ssFile", 3), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column("ssFile", 2), (QStringList{"2", "1", "2"}));
    EXPECT_EQ(label("lblCnt")->text(), "5");
    // Sorted by number first and by file second. The own file holds 1 and 2, a.txt holds 1, b.txt
    // holds 7 and 8, so the numbers run 1, 1, 2, 7, 8 and their files 1, 2, 1, 3, 3.
    EXPECT_EQ(column("ssList", 5), (QStringList{"1", "2", "1", "3", "3"}));
    chooseFolder(chosen);
    run();
    EXPECT_FALSE(screen->isVisible());
    const std::vector<std::string> expected = {"1310100001", "1310100002", "1310100003",
                                               "1310100004", "1310100005"};
    EXPECT_EQ(numbers(outData()), expected);
    // The store takes over the forms of the added files too: it had two and ends with all five.
    EXPECT_EQ(numbers(ownStore()), expected);
    EXPECT_EQ(testsupport::readFile(chosen / submissionName), testsupport::readFile(outData()));
}

TEST_F(SubmissionScreenTest, FailedRunsLeaveNoSubmissionFileAndADash) {
    const struct {
        const char* name;
        // Spoils the added file after it was listed.
        std::function<void(const fs::path&)> spoil;
        std::string message;
    } cases[] = {
        {"missing", [](const fs::path& p) { fs::remove(p); }, "B0030:調査票ファイル//"},
        {"two letter cases",
         [](const fs::path& p) {
             // Leaves A.txt and a.TXT but no a.txt, so the listed name fits two files equally
             // well. Both stay for the later cases, where the rewritten a.txt has to be found by
             // its exact spelling. This needs a file system that tells letter cases apart.
             fs::rename(p, p.parent_path() / "A.txt");
             testsupport::writeFile(p.parent_path() / "a.TXT", "");
         },
         "B0010:提出用調査票ファイル作成/"
         "大文字と小文字だけが異なる同じ名前のファイル又はフォルダが複"
         "数あります/"},
        {"foreign",
         [](const fs::path& p) { testsupport::writeFile(p, lines("2", {{.insurer = "102"}})); },
         "B0080:基本設定と異なる都道府県･保険者が含まれる為、\r提出用調査票ﾌｧｲﾙの作成/"
         "TZLH_NohinFilMake/RTN = -3"},
        {"torn", [](const fs::path& p) { testsupport::writeFile(p, "short\r\n"); },
         "B0010:提出用調査票ファイル作成/TZLH_NohinFilMake/RTN = -2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        msgbox::clearJournal();
        open("2", {{.number = 1}});
        // An earlier submission is laid out so that its absence afterwards shows the failed run
        // removed it, and not merely that nothing was written.
        testsupport::writeFile(outData(), "an earlier submission\r\n");
        const fs::path added = other("a.txt", "2", {{.number = 1}});
        add(added);
        chooseFolder(chosen);
        // Spoiled after listing and before the run: the screen accepted the file in good order,
        // and the run has to notice the change by itself.
        c.spoil(added);
        run();
        std::string message = c.message;
        // The first two messages end with the added file's path, known only here; the writer's two
        // end with its return value instead.
        if (!message.ends_with("-2") && !message.ends_with("-3")) message += added.string();
        // The question, the reason for the failure and the closing notice with 0 forms.
        ASSERT_EQ(messages().size(), 3u);
        EXPECT_EQ(messages()[1], message);
        EXPECT_EQ(messages()[2], "B0061:提出用調査票ファイル作成//保存調査票枚数 = 0枚");
        EXPECT_TRUE(screen->isVisible());
        EXPECT_TRUE(enabled("cmdNohin"));
        EXPECT_FALSE(fs::exists(outData()));
        EXPECT_FALSE(fs::exists(chosen / submissionName));
        EXPECT_EQ(iniDate(), "―");
        EXPECT_EQ(state().CurrentNohinDate, sj("―"));
    }
}

// A submission file whose name leads, directly or through links, to a
// device, a fifo, a socket or a folder is neither replaced nor deleted: the
// run fails as a failed write does, and the node stays as it was.
TEST_F(SubmissionScreenTest, ASubmissionFileThatIsNoRegularFileStaysAsItWas) {
    for (const testsupport::NodeKind kind : testsupport::kNodeKinds) {
        for (const testsupport::Reach reach : testsupport::kReaches) {
            SCOPED_TRACE(testsupport::nameOf(kind) + " " + testsupport::nameOf(reach));
            msgbox::clearJournal();
            open("2", {{.number = 1}});
            // Put in place after the screen is open and before the run, at the very name the
            // writer is to write.
            const testsupport::NodeBehindName node(install().folder("OUT_DATA"), submissionName,
                                                   kind, reach);
            const std::string before = node.state();
            chooseFolder(chosen);
            run();
            ASSERT_EQ(messages().size(), 3u);
            EXPECT_EQ(messages()[1], "B0010:提出用調査票ファイル作成/TZLH_NohinFilMake/RTN = -2");
            // Compared with its state before the run, so a node that was replaced, removed or
            // written to would show, even if something of the same name were there.
            EXPECT_EQ(node.state(), before);
            EXPECT_FALSE(fs::exists(chosen / submissionName));
            EXPECT_EQ(iniDate(), "―");
            // Frees the name and the folder "nodes" for the next combination. `remove_all` does
            // not follow a link, so the first call takes away the link alone and the second what
            // lies in "nodes".
            fs::remove_all(outData());
            fs::remove_all(install().folder("OUT_DATA") / "nodes");
        }
    }
}

TEST_F(SubmissionScreenTest, AMissingFileStopsTheRunBeforeTheWriterStarts) {
    open("2", {{.number = 1}});
    const fs::path a = other("a.txt", "2", {{.number = 1}});
    add(a);
    add(other("b.txt", "2", {{.number = 1}}));
    chooseFolder(chosen);
    // Removed after both files were listed. The second is still there, so one missing file among
    // good ones is enough to stop the run.
    fs::remove(a);
    run();
    // B0050 is what the log holds when the writer starts, as the first test shows. No line may
    // have it, so the files are checked before the writer is called.
    for (const std::string& l : logLines()) EXPECT_EQ(l.find("B0050"), std::string::npos) << l;
    EXPECT_EQ(logLines().back(), "Unsuccessful B0030 B0030 調査票ファイル//" + a.string());
}

TEST_F(SubmissionScreenTest, RefusalsBeforeTheRunKeepTheDate) {
    open("2", {{.number = 1}});
    // Compared byte for byte at the end: none of the three refusals may get as far as replacing
    // the date by the dash.
    const std::string before = testsupport::readFile(install().root().iniPath());
    press(screen.get(), "cmdNohin");
    EXPECT_EQ(lastMessage(), "B0120:提出用調査票ファイルの保存場所/選択/");

    chooseFolder(chosen);
    testsupport::writeFile(chosen / submissionName, "old");
    msgbox::clearJournal();
    // Yes to starting, No to overwriting: the file in the chosen folder has to survive, and the
    // run reports 0 forms.
    msgbox::scriptAnswers({msgbox::AnswerYes, msgbox::AnswerNo});
    press(screen.get(), "cmdNohin");
    EXPECT_EQ(messages().at(1), "B0091:存在している提出用調査票ファイルに上書きし/よろしいですか/" +
                                    (chosen / submissionName).string());
    EXPECT_EQ(lastMessage(), "B0061:提出用調査票ファイル作成//保存調査票枚数 = 0枚");

    // Takes away the write permission, so that even Yes to both questions ends in a refusal. It
    // comes third in the journal, behind the two questions.
    fs::permissions(chosen / submissionName, fs::perms::owner_write, fs::perm_options::remove);
    msgbox::clearJournal();
    run();
    EXPECT_EQ(messages().at(2),
              "B0140:存在している提出用調査票ファイル/読み取り専用になっています/"
              "ファイルの属性を変更するか、削除");
    EXPECT_EQ(testsupport::readFile(install().root().iniPath()), before);
    EXPECT_EQ(testsupport::readFile(chosen / submissionName), "old");
    EXPECT_TRUE(screen->isVisible());
}

TEST_F(SubmissionScreenTest, FilesThatCannotBeAddedAreRefused) {
    open("2", {{.number = 1}});
    // A well-formed file of the right kind and year, so the one thing against adding it is where
    // it lies.
    testsupport::writeFile(outData(), lines("2", {{.number = 1}}));
    std::string ownUpper = ownStore().string();
    // The path ends in "SE.txt", six characters, of which the first two change case. It is
    // compared as the same file as the store, although the spelling differs.
    ownUpper.replace(ownUpper.size() - 6, 2, "se");  // CyosaData_se.txt
    testsupport::writeFile(others / "x_SE.txt", "not a form\r\n");
    // One form more than a search takes.
    std::vector<Form> tooMany(10001);
    // Different numbers, so that the amount of forms is what the search objects to and not a
    // repeated number.
    for (std::size_t i = 0; i < tooMany.size(); ++i) tooMany[i].number = static_cast<int>(i) + 1;
    const struct {
        fs::path path;
        std::string message;
    } cases[] = {
        {others / "none.txt", "B0030:調査票//"},
        {others / "x_SE.txt",
         "B0140:追加しようとしたファイル/世帯票ファイルでない可能性があります/確認"},
        {other("old.txt", "2", {{.year = "2022"}}),
         "B0140:追加しようとしたファイルに令和05年度以外の世帯票/含まれています/確認"},
        {other("many.txt", "2", tooMany),
         "B0080:調査票データ取込み処理/tzLH_CyosaDataSearch/RTN = -4"},
        {ownUpper, "B0900:ファイルは既に選択済みです。//"},
        {outData(), "B0140:追加しようとしたファイル/提出用調査票ファイルの為、追加できません/確認"},
    };
    for (const auto& c : cases) {
        // The journal is not cleared between the cases. Each expects another message than the one
        // before it, so a file accepted without a word would still fail the comparison.
        add(c.path);
        EXPECT_EQ(lastMessage(), c.message) << c.path;
        EXPECT_EQ(column("ssFile", 1).size(), 1) << c.path;
        EXPECT_EQ(label("lblCnt")->text(), "1") << c.path;
    }
    const fs::path a = other("a.txt", "2", {{.number = 1}});
    add(a);
    std::string upper = a.string();
    // Turns a.txt into a.txT: an added file, like the store, is recognised whatever the case of
    // its letters.
    upper.back() = 'T';
    add(upper);
    EXPECT_EQ(lastMessage(), "B0900:ファイルは既に選択済みです。//");
    EXPECT_EQ(column("ssFile", 1).size(), 2);
}

TEST_F(SubmissionScreenTest, TheHighestFileNumberIsReusedAfterItsRemoval) {
    open("2", {{.number = 1}});
    add(other("a.txt", "2", {{.number = 1}}));
    add(other("b.txt", "2", {{.number = 2}}));
    // Row 3 holds file 3. With it gone the highest number is 2, so c.txt gets 3 again.
    clickFileRow(3);
    ASSERT_TRUE(enabled("cmdDel"));
    press(screen.get(), "cmdDel");
    EXPECT_EQ(column("ssList", 5), (QStringList{"1", "2"}));
    add(other("c.txt", "2", {{.number = 3}}));
    EXPECT_EQ(column("ssFile", 3), (QStringList{"1", "2", "3"}));
    // Removes file 2 from the middle. The gap is not filled: the highest number is still 3, so
    // d.txt gets 4 and the numbers run 1, 3, 4.
    clickFileRow(2);
    press(screen.get(), "cmdDel");
    add(other("d.txt", "2", {{.number = 4}}));
    EXPECT_EQ(column("ssFile", 3), (QStringList{"1", "3", "4"}));
    EXPECT_EQ(label("lblCnt")->text(), "3");
    // The own store file cannot be chosen for removal.
    clickFileRow(1);
    EXPECT_FALSE(enabled("cmdDel"));
}

TEST_F(SubmissionScreenTest, LongPathsKeepTheirFileNameInSightAndShowWholeInTheirTips) {
    open("2", {{.number = 1}});
    // Two folder names of 80 characters: each within what a file system takes as one name,
    // together too long for the cell.
    const fs::path deep = others / std::string(80, 'd') / std::string(80, 'e');
    fs::create_directories(deep);
    testsupport::writeFile(deep / "b.txt", lines("2", {{.number = 2}}));
    add(deep / "b.txt");
    grid::GridControl* files = grid("ssFile");
    // The cell holds the whole path; the shortening is done by the view when it draws.
    ASSERT_EQ(files->text(1, 2), QString::fromStdString((deep / "b.txt").string()));
    // Cut in the middle, the end with the file name stays.
    EXPECT_EQ(files->view()->textElideMode(), Qt::ElideMiddle);
    const std::optional<grid::TextTip> tip = files->tipFor(1, 2);
    ASSERT_TRUE(tip.has_value());
    EXPECT_EQ(tip->text, files->text(1, 2));
    EXPECT_EQ(files->tipFor(1, 1)->text, files->text(1, 1));
    // The columns with the number of forms and the file number have no tip, as their short texts
    // are not cut.
    EXPECT_FALSE(files->tipFor(2, 2).has_value());
    EXPECT_FALSE(files->tipFor(1, 3).has_value());
}

TEST_F(SubmissionScreenTest, MarksComeFromEveryListedFile) {
    open("2", {{.number = 1}});
    // Chosen at the start, so that the empty label further down shows the warning took the choice
    // back.
    chooseFolder(chosen);
    EXPECT_FALSE(label("lblFileName")->text().isEmpty());
    const struct {
        std::string extraction;
        bool bad;
    } extractions[] = {{"000000", true}, {"      ", true}, {"12A456", true}, {"000001", false}};
    for (const auto& e : extractions) {
        // The form has number 5 and so stands in row 2 of the form list, below the store's number
        // 1. e.txt is row 2 of the file list as well, which is the row removed at the end of the
        // pass; left in, it would be refused as already chosen in the next.
        add(other("e.txt", "2", {{.number = 5, .extraction = e.extraction}}));
        EXPECT_EQ(label("lblWarning")->isVisible(), e.bad) << e.extraction;
        EXPECT_EQ(grid("ssList")->foreColor(1, 2), e.bad ? kBadExtractionMagenta : 0u)
            << e.extraction;
        clickFileRow(2);
        press(screen.get(), "cmdDel");
    }
    add(other("bad.txt", "2", {{.number = 5, .extraction = "000000"}}));
    EXPECT_EQ(label("lblWarning")->text(), "※必須項目 = 抽出番号の不正です");
    EXPECT_FALSE(enabled("cmdNohin"));
    EXPECT_FALSE(enabled("picPrint"));
    EXPECT_FALSE(enabled("cmdFileSelect"));
    // A warning also drops the chosen folder, so the user has to choose again once the file is
    // gone.
    EXPECT_TRUE(label("lblFileName")->text().isEmpty());
    add(other("group.txt", "2", {{.number = 6, .group = '1'}}));
    EXPECT_EQ(label("lblWarning")->text(),
              "※青文字 = 都道府県又は保険者又は群別が基本情報と一致していません");
    EXPECT_EQ(grid("ssList")->foreColor(2, 3), kMismatchBlue);
    // A mismatch anywhere wins; removing it brings the other mark back.
    add(other("fine.txt", "2", {{.number = 7}}));
    EXPECT_EQ(label("lblWarning")->text(),
              "※青文字 = 都道府県又は保険者又は群別が基本情報と一致していません");
    // The file list now reads store, bad.txt, group.txt, fine.txt. Removing row 3 takes out the
    // mismatch and leaves bad.txt in row 2, whose warning has to return: the marks are worked out
    // from the files still listed.
    clickFileRow(3);
    press(screen.get(), "cmdDel");
    EXPECT_EQ(label("lblWarning")->text(), "※必須項目 = 抽出番号の不正です");
    clickFileRow(2);
    press(screen.get(), "cmdDel");
    EXPECT_FALSE(label("lblWarning")->isVisible());
    EXPECT_TRUE(enabled("cmdNohin"));
    EXPECT_TRUE(enabled("cmdFileSelect"));
}

TEST_F(SubmissionScreenTest, AFailedCopyKeepsTheStoreAndRecordsNoDate) {
    open("2", {{.number = 3}, {.number = 4}});
    const std::string store = testsupport::readFile(ownStore());
    chooseFolder(chosen);
    // Renames of this process: the configuration file's "―", the copy into
    // the chosen folder, then the copy over the store.
    platform::fault::failNth(platform::fault::Op::Rename, 3);
    run();
    EXPECT_EQ(testsupport::readFile(ownStore()), store);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(iniDate(), "―");
    EXPECT_EQ(state().CurrentNohinDate, sj("―"));
    EXPECT_EQ(lastMessage().substr(0, 5), "B0081");
    // The copy made before the failure stays in the chosen folder. The dash in the configuration
    // file tells that the run did not finish.
    EXPECT_TRUE(fs::exists(chosen / submissionName));
}

TEST_F(SubmissionScreenTest, ARunKilledAtAnyFileOperationDatesOnlyFilesAllInPlace) {
    work("2");
    const std::string earlier = "an earlier submission\r\n";
    const fs::path target = chosen / submissionName;
    const std::string store = lines("2", {{.number = 3}, {.number = 4}});
    const fs::path ini = install().root().iniPath();
    ASSERT_TRUE(vn_WriteIni(ini.string(), "VAL", "VAL_NOHIN_DATE_HOSHLD", "2024/01/10"));
    // The file's bytes with the earlier date, to be put back before each killed run.
    const std::string dated = testsupport::readFile(ini);
    auto submit = [&] {
        msgbox::scriptAnswers({msgbox::AnswerYes});
        return runSubmissionFiles(target.string(), {ownStore().string()}) == SubmissionEnd::Done;
    };
    // Each run starts as the last run left the work, a dated submission
    // everywhere, laid out past the fault seam.
    auto submitOverADatedSubmission = [&] {
        for (const auto& [file, bytes] :
             {std::pair{ownStore(), store}, {outData(), earlier}, {target, earlier}, {ini, dated}})
            testsupport::writeFile(file, bytes);
        // The settings in memory have to match the file just laid out, or the run would start from
        // the previous run's date.
        state().Settings.set("VAL_NOHIN_DATE_HOSHLD", "2024/01/10");
        state().CurrentNohinDate = "2024/01/10";
        submit();
    };
    const std::vector<std::string> renumbered = {"1310100001", "1310100002"};
    const int kills = testsupport::killAtEveryOperation(
        submitOverADatedSubmission, [&](const std::string& fault) {
            SCOPED_TRACE(fault);
            const std::string date = iniDate();
            // The date vouches for the files. The earlier one may stand only while all three files
            // are still the earlier ones.
            if (date == "2024/01/10") {
                EXPECT_EQ(testsupport::readFile(outData()), earlier);
                EXPECT_EQ(testsupport::readFile(target), earlier);
                // The new date may stand only when the submission, its copy and the store are all
                // in place and equal. In between, the file has to hold the dash.
                EXPECT_EQ(testsupport::readFile(ownStore()), store);
            } else if (date == "2024/03/15") {
                EXPECT_EQ(numbers(outData()), renumbered);
                EXPECT_EQ(testsupport::readFile(target), testsupport::readFile(outData()));
                EXPECT_EQ(testsupport::readFile(ownStore()), testsupport::readFile(outData()));
            } else {
                EXPECT_EQ(date, "―");
            }
            // The same work again completes it.
            ASSERT_TRUE(submit());
            EXPECT_EQ(iniDate(), "2024/03/15");
            EXPECT_EQ(numbers(target), renumbered);
            EXPECT_EQ(testsupport::readFile(ownStore()), testsupport::readFile(target));
        });
    EXPECT_GT(kills, 0);
}

// The store's lock is taken once the user has said yes: the user who stops
// waiting for another program, and a lock file that cannot be opened, end
// the run before it changes anything, the screen open for another try.
TEST_F(SubmissionScreenTest, ARunThatCannotHoldTheStoreChangesNothing) {
    const struct {
        const char* name;
        bool heldElsewhere;  // else the lock file's place is taken by a folder
        std::string shown;   // what the box after the question holds
    } cases[] = {
        {"stopped waiting", true, "CyosaData_SE.txt"},
        {"no lock file", false, "B0080:提出用調査票ファイル作成//"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open("2", {{.number = 1}});
        chooseFolder(chosen);
        const fs::path ini = install().root().iniPath();
        // Dated in the file and in memory, so that a run which replaced the date by the dash
        // before it held the lock would be noticed.
        ASSERT_TRUE(vn_WriteIni(ini.string(), "VAL", "VAL_NOHIN_DATE_HOSHLD", "2024/01/10"));
        state().Settings.set("VAL_NOHIN_DATE_HOSHLD", "2024/01/10");
        testsupport::writeFile(outData(), "an earlier submission\r\n");
        const std::string iniBefore = testsupport::readFile(ini);
        const std::string storeBefore = testsupport::readFile(ownStore());
        // For kind "2" this is .CyosaData_SE.txt.lock, beside the store.
        const fs::path lockFile =
            install().folder("DATA") / ("." + state().CurrentDataFile + ".lock");
        platform::FileLock other;
        if (c.heldElsewhere) {
            ASSERT_TRUE(other.acquire(ownStore().string()));
        } else {
            // An earlier pass may have left the lock file. A folder in its place cannot be opened
            // as a file, so the lock fails outright instead of waiting.
            fs::remove(lockFile);
            fs::create_directory(lockFile);
        }
        msgbox::clearJournal();
        // Yes starts the run; Cancel gives up waiting for the lock's holder.
        msgbox::scriptAnswers({msgbox::AnswerYes, msgbox::AnswerCancel});
        press(screen.get(), "cmdNohin");
        // The question and one box about the lock, with no closing notice about 0 forms.
        ASSERT_EQ(messages().size(), 2u);
        EXPECT_NE(messages()[1].find(c.shown), std::string::npos) << messages()[1];
        EXPECT_TRUE(screen->isVisible());
        EXPECT_TRUE(enabled("cmdNohin"));
        EXPECT_EQ(testsupport::readFile(ini), iniBefore);
        EXPECT_EQ(state().Settings["VAL_NOHIN_DATE_HOSHLD"], "2024/01/10");
        EXPECT_EQ(testsupport::readFile(ownStore()), storeBefore);
        EXPECT_EQ(testsupport::readFile(outData()), "an earlier submission\r\n");
        EXPECT_FALSE(fs::exists(chosen / submissionName));
        // Released and removed, whether file or empty folder, so that the next pass finds the lock
        // free.
        other.release();
        fs::remove(lockFile);
    }
}

// The run's first step makes the kind's date "―": a user who stops waiting
// for another program's rewrite of the configuration file, or a file that
// cannot be written, ends the run there, with the earlier submission (or
// none) and the store as they were and no second notice.
TEST_F(SubmissionScreenTest, ARunThatCannotWithdrawTheDateChangesNothing) {
    // Parts of the boxes expected after the question: one when the user stops waiting, two when
    // the file cannot be written. The cases below hold references to these lists, which therefore
    // have to outlive them.
    const std::vector<std::string> stopped = {"他のプログラムがＩＮＩファイルを使用中です。"};
    const std::vector<std::string> failed = {
        "B0080:提出用調査票ファイル作成/vn_WriteIni/FILE = ",
        "B0061:提出用調査票ファイル作成//保存調査票枚数 = 0枚"};
    const struct {
        const char* name;
        bool rewrittenElsewhere;                // else the configuration file is read-only
        const char* earlierDate;                // nullptr: no earlier submission
        const std::vector<std::string>& shown;  // the boxes after the question
    } cases[] = {
        {"stopped, earlier submission", true, "2024/01/10", stopped},
        {"stopped, none before", true, nullptr, stopped},
        {"read-only, earlier submission", false, "2024/01/10", failed},
        {"read-only, none before", false, nullptr, failed},
    };
    const fs::path ini = install().root().iniPath();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open("2", {{.number = 3}, {.number = 4}});
        chooseFolder(chosen);
        const std::string date = c.earlierDate ? c.earlierDate : "―";
        ASSERT_TRUE(vn_WriteIni(ini.string(), "VAL", "VAL_NOHIN_DATE_HOSHLD", sj(date)));
        state().Settings.set("VAL_NOHIN_DATE_HOSHLD", sj(date));
        state().CurrentNohinDate = sj(date);
        // Clears what the previous pass laid out, as both files outlive the reopened screen and
        // the cases without an earlier submission need them gone.
        fs::remove(outData());
        fs::remove(chosen / submissionName);
        if (c.earlierDate) testsupport::writeFile(outData(), "an earlier submission\r\n");
        const std::string iniBefore = testsupport::readFile(ini);
        const std::string storeBefore = testsupport::readFile(ownStore());
        // Takes hold after the test's own writes to the configuration file, which it would refuse
        // as well, and lasts to the end of the pass.
        const testsupport::SettingsFileRefusal refusal(
            c.rewrittenElsewhere ? testsupport::SettingsFileRefusal::Way::HeldByAnotherProgram
                                 : testsupport::SettingsFileRefusal::Way::ReadOnly,
            ini);
        msgbox::clearJournal();
        // Stops at every notice, so that a second one cannot wait for ever.
        msgbox::scriptAnswers({msgbox::AnswerYes, msgbox::AnswerCancel, msgbox::AnswerCancel});
        press(screen.get(), "cmdNohin");
        const std::vector<std::string> shown = messages();
        // The question comes first, so the expected boxes start at index 1: two expected ones make
        // three in all. The loop below stops at the shorter list, as a wrong count does not end
        // the test here.
        EXPECT_EQ(shown.size(), c.shown.size() + 1);
        for (std::size_t i = 0; i < c.shown.size() && i + 1 < shown.size(); ++i)
            EXPECT_NE(shown[i + 1].find(c.shown[i]), std::string::npos) << shown[i + 1];
        EXPECT_TRUE(screen->isVisible());
        EXPECT_TRUE(enabled("cmdNohin"));
        EXPECT_EQ(testsupport::readFile(ini), iniBefore);
        EXPECT_EQ(state().Settings["VAL_NOHIN_DATE_HOSHLD"], sj(date));
        EXPECT_EQ(state().CurrentNohinDate, sj(date));
        EXPECT_EQ(testsupport::readFile(ownStore()), storeBefore);
        // Either way nothing changes: an earlier submission is still there, and where there was
        // none, none has appeared.
        EXPECT_EQ(fs::exists(outData()), c.earlierDate != nullptr);
        if (c.earlierDate && fs::exists(outData())) {
            EXPECT_EQ(testsupport::readFile(outData()), "an earlier submission\r\n");
        }
        EXPECT_FALSE(fs::exists(chosen / submissionName));
    }
}

// A run that fails once the writer has run leaves the kind no submission
// file in OUT_DATA: without its date it would pass for a finished run's.
TEST_F(SubmissionScreenTest, ARunThatFailsLateLeavesNoSubmissionFileInOutData) {
    const struct {
        const char* name;
        int rename;  // the rename of this process that fails
        std::string message;
    } cases[] = {
        // The configuration file's "―", the copy into the chosen folder,
        // the copy over the store, the date.
        {"the copy over the store", 3, "B0081"},
        {"the date", 4, "B0080:提出用調査票ファイル作成/vn_WriteIni/FILE = "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open("2", {{.number = 3}, {.number = 4}});
        chooseFolder(chosen);
        testsupport::writeFile(outData(), "an earlier submission\r\n");
        msgbox::clearJournal();
        // Armed last, after the test's own files are written, so that the count fits the run's
        // four renames.
        platform::fault::failNth(platform::fault::Op::Rename, c.rename);
        run();
        // Disarmed before the next pass, whose own setup must not run into it.
        platform::fault::reset();
        // `rfind` from position 0 asks whether the message starts with the text; what follows,
        // such as the file's path, is left open.
        EXPECT_EQ(lastMessage().rfind(c.message, 0), 0u) << lastMessage();
        EXPECT_TRUE(screen->isVisible());
        EXPECT_FALSE(fs::exists(outData()));
        // In the second case it is the writing of the new date that fails, so the dash from the
        // run's first step is what remains.
        EXPECT_EQ(iniDate(), "―");
        EXPECT_EQ(state().CurrentNohinDate, sj("―"));
        EXPECT_EQ(state().Settings["VAL_NOHIN_DATE_HOSHLD"], sj("―"));
    }
}

TEST_F(SubmissionScreenTest, ACopyOntoTheSubmissionFileItselfCountsAsDone) {
    open("2", {{.number = 1}});
    // The target is then the very file the writer makes, so there is nothing to copy, and the run
    // has to end as done with its form counted.
    chooseFolder(install().folder("OUT_DATA"));
    run();
    EXPECT_EQ(lastMessage(), "B0061:提出用調査票ファイル作成//保存調査票枚数 = 1枚");
    EXPECT_FALSE(screen->isVisible());
}

TEST_F(SubmissionScreenTest, TheInsurerFormHasNoExtractionNumberNorAdditions) {
    open("1", {{.number = 1}});
    EXPECT_FALSE(enabled("cmdInsert"));
    EXPECT_EQ(grid("ssList")->text(2, 0), " ");
    // One row whose extraction number is empty, not an empty list: column 1 is filled, so the row
    // counts.
    EXPECT_EQ(column("ssList", 2), (QStringList{""}));
    bool cancel = false;
    // The grid's signal is sent directly and the screen answers through the pointer before the
    // call returns. Sorting by the blank column is refused, by the numbering number allowed.
    Q_EMIT grid("ssList")->beforeUserSort(2, &cancel);
    EXPECT_TRUE(cancel);
    cancel = false;
    Q_EMIT grid("ssList")->beforeUserSort(1, &cancel);
    EXPECT_FALSE(cancel);
    grid::TextTip tip;
    Q_EMIT grid("ssList")->textTipRequested(1, 0, &tip);
    EXPECT_EQ(tip.text, "ナンバリング番号にてソート");
    // Emptied, so that the first tip's text cannot pass for the answer to the next request.
    tip = {};
    Q_EMIT grid("ssList")->textTipRequested(2, 0, &tip);
    EXPECT_FALSE(tip.show);
    Q_EMIT grid("ssList")->textTipRequested(2, 1, &tip);
    EXPECT_EQ(tip.text, "上記の調査票ﾌｧｲﾙの登録内容です");
}

TEST_F(SubmissionScreenTest, AnOwnStoreWithoutFormsClosesTheScreen) {
    // The store has a line, but its form is deleted, so for the screen it counts as empty.
    open("2", {{.number = 1, .deleted = true}});
    EXPECT_FALSE(screen->firstDisplayOk());
    EXPECT_EQ(lastMessage(), "B0030:調査票//");
}

TEST_F(SubmissionScreenTest, WalkedByTabAndByAnnouncedNames) {
    open("2", {{.number = 1}, {.number = 2}});
    ASSERT_TRUE(screen->firstDisplayOk());
    EXPECT_TRUE(
        ostrand::test::announcesEveryControl(*screen, QStringLiteral("提出用調査票ファイル作成")));
    // cmdDel is not among the stops: it is disabled until the row of an added file is chosen, and
    // Tab passes over disabled controls.
    EXPECT_TRUE(ostrand::test::walksInOrder(
        *screen, {"ssFile", "cmdInsert", "ssList", "cmdFileSelect", "cmdNohin", "cmdCancel"}));
}

// On a netbook's screen, lower than the screen: ↑ or PgUp on the file
// list's first row and ↓ or PgDn on its last move neither its cursor nor
// the window's view.
TEST_F(SubmissionScreenTest, KeysAtTheFileListsEndsLeaveTheView) {
    QScreen* netbook = ostrand::test::testScreen(ostrand::test::kNetbookScreen);
    // Needs the virtual desktop's low screen; elsewhere the test is skipped, not failed.
    if (netbook == nullptr) GTEST_SKIP() << "not on the test screens";
    open("2", {{.number = 1}}, netbook);
    ASSERT_TRUE(screen->firstDisplayOk());
    // Key presses need the active window, so the test waits until it is.
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen.get()));
    // Without a scroll area there would be no view to move, and the check below would hold for
    // nothing.
    ASSERT_NE(screen->findChild<QScrollArea*>(), nullptr);
    // With one file listed its row is first and last at once, so one row serves for both ends.
    EXPECT_TRUE(ostrand::test::keysAtTheEndsLeaveTheView(*grid("ssFile")->view(), 0));
}

TEST_F(SubmissionScreenTest, ShowsItsControlsWholeAndApart) {
    open("2", {{.number = 1}});
    chooseFolder(chosen);
    EXPECT_TRUE(showsWholeAndApart(*screen));
    // The longer of the two warnings beside the count.
    add(other("group.txt", "2", {{.number = 6, .group = '1'}}));
    ASSERT_TRUE(label("lblWarning")->isVisible());
    EXPECT_TRUE(showsWholeAndApart(*screen));

    // A folder whose path the label cannot hold: shown shortened with the
    // whole at hand, the file written under the whole path.
    open("2", {{.number = 1}});
    const fs::path deep = longFolder(chosen);
    chooseFolder(deep);
    // Comes before the check of the layout, which also looks at whether the shortened path has its
    // whole text at hand.
    EXPECT_TRUE(describesWhole(*label("lblFileName"),
                               QString::fromStdString((deep / submissionName).string())));
    EXPECT_TRUE(showsWholeAndApart(*screen));
    msgbox::clearJournal();
    run();
    EXPECT_EQ(lastMessage(), "B0061:提出用調査票ファイル作成//保存調査票枚数 = 1枚");
    // The shortening is a matter of display alone: the file lies under the full path.
    EXPECT_TRUE(fs::exists(deep / submissionName));
}

}  // namespace
}  // namespace ostrand::exchange::test
