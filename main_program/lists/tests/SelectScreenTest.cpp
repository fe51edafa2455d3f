// The form search screen on insurer and prefecture installations: what it
// lists, the rows that open the entry screens (doubles registered by name),
// the single insurer form opened directly, the failures of the search and
// of a row, the bulk correction and deletion against the real store, and
// the printing of the listed forms.
#include <sys/stat.h>

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <cerrno>
#include <cstdlib>
#include <optional>

#include "ListScreenFixture.h"
#include "NohinFileName.h"
#include "OtherCopy.h"
#include "ScreenWalk.h"
#include "TestScreens.h"
#include "grid/GridControl.h"
#include "lists/ListScreens.h"
#include "lists/frmSelect.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/HitRules.h"
#include "ostrand/ProgramState.h"
#include "ostrand/SettingsAsRead.h"
#include "ostrand/Sjis.h"
#include "ostrand/SubmissionWithdrawal.h"
#include "platform/Cp932.h"
#include "platform/FaultInjection.h"
#include "platform/FileLock.h"
#include "platform/IniFile.h"
#include "testsupport/Files.h"
#include "testsupport/Processes.h"
#include "testsupport/SettingsFileRefusal.h"
#include "ui/PrintSeam.h"
#include "ui/ScreenDirectory.h"

namespace ostrand::lists::test {
namespace {

namespace fs = std::filesystem;
using testsupport::sj;
using Texts = std::vector<std::string>;

// Indexed by form kind 1 to 3. Slot 0 is an empty name, which TearDown has to skip when it takes
// the doubles out of the directory.
constexpr const char* kEntryScreens[] = {"", "frmHokenshaHyo", "frmSetai", "frmKumiHyo"};
// Must name the same files as ListScreenFixture's writeStore, because store() reads back through
// this table what writeStore put on disk.
constexpr const char* kStores[] = {"", "CyosaData_HS.txt", "CyosaData_SE.txt", "CyosaData_KI.txt"};

// What an entry screen double saw when it was opened.
struct Opened {
    std::string screen;
    // CurrentRecNo as the search screen left it for the entry screen, here the numbering number of
    // the clicked row.
    std::string recNo;
    std::vector<std::string> keys;  // numbering numbers of SelectedKeys
    // Position of the form among the selected keys, counted from 1: a click on the second row
    // gives 2.
    int pos = 0;
    int count = 0;
    // Copy of HistoryEmpty, which shows whether the search screen emptied the history before it
    // opened the form.
    bool ringEmpty = false;
};

// Drives one search screen at a time, held in screen_, against entry screens replaced by recording
// doubles. A test starts an installation, writes its store or received files, and then calls
// open(), because the search runs while the screen loads. The doubles add to opened_ and do not
// clear it, so tests that loop over cases empty it themselves.
class SelectScreenTest : public ListScreenTest {
  protected:
    // An insurer installation in a work mode on the store of a kind.
    void startInsurer(int kind, int mode, const std::vector<testsupport::IniSetting>& ini = {}) {
        // Comes first, as it resets the program state that the lines below fill in the way the
        // menu would.
        start(ini);
        ProgramState& s = state();
        s.CurrentChosahyoKbn = std::to_string(kind);
        s.ChosahyoCaption = sjis(kind == 1 ? u8"保険者票" : kind == 2 ? u8"世帯票" : u8"組合員票");
        s.CurrentDataFile = kStores[kind];
        s.CurrentSagyoKbn = mode;
        // Modes other than 2 and 3 share the caption for printing, so mode 4 and mode 5 look alike
        // here and differ in CurrentSagyoKbn alone.
        s.SagyoKbnCaption = sjis(mode == 2 ? u8"修　正" : mode == 3 ? u8"削　除" : u8"印　刷");
        s.SagyoKbnColor = 0x00C0FFC0;
        // The submission's date and file are looked up by kind, so CurrentChosahyoKbn has to be
        // set before these two.
        s.CurrentNohinDate = s.Settings[submissionDateKey(s.CurrentChosahyoKbn)];
        s.CurrentNohinFile = submissionFilePath(s.CurrentChosahyoKbn);
        registerDoubles();
    }
    // A prefecture installation in inquiry mode with insurer 205 picked,
    // whose management row counts the kinds given.
    void startPrefecture(int32_t insurerForms, int32_t households, int32_t members) {
        // This override is what turns the installation into a prefecture's; without it the screen
        // would list the installation's own store.
        start({{"VAL", "VAL_USER_KBN", "2"}});
        ProgramState& s = state();
        s.CurrentSagyoKbn = 4;
        s.SagyoKbnCaption = sjis(u8"照　会");
        s.SagyoKbnColor = static_cast<int32_t>(0x8000000F);
        // A zero-based index into KnrTable, so it points at rows[1], the row filled below. Row 0
        // is there to show that the screen reads the picked row and not the first.
        s.PickedHokensyaIndex = 1;
        s.PickedHokensyaNo = "205";
        s.PickedHokensyaName = sjis(u8"青梅市");
        s.KnrTable.size(2);
        s.KnrTable.count = 2;
        // The counts decide which kinds cmbList offers: 0, 3 and 1 leave out the insurer form and
        // offer kinds 2 and 3. The received files themselves are written by the test.
        s.KnrTable.rows[1].insurerForm.records = insurerForms;
        s.KnrTable.rows[1].householdForm.records = households;
        s.KnrTable.rows[1].memberForm.records = members;
        registerDoubles();
    }
    // Entry screen doubles that record what they were opened with and
    // page forward by `paging`.
    void registerDoubles() {
        for (int kind = 1; kind <= 3; ++kind) {
            const std::string name = kEntryScreens[kind];
            // The name is captured by value because the double outlives this loop. It also holds
            // `this`, which is why TearDown has to unregister it before the fixture goes.
            ui::registerScreen(name, [this, name](QWidget*) {
                ProgramState& s = state();
                Opened o{name,          s.CurrentRecNo, {}, s.SelectedKeyPos, s.SelectedKeyCount,
                         s.HistoryEmpty};
                // The keys are copied while the double is open, since the search screen empties
                // SelectedKeys when it closes.
                for (int i = 0; i < s.SelectedKeys.count; ++i)
                    o.keys.push_back(
                        std::string(s.SelectedKeys.rows[static_cast<std::size_t>(i)].numberingNo));
                opened_.push_back(o);
                // Moves the position after it was recorded, as a user paging inside the entry
                // screen would. Opened at 2 with paging_ 2, the double records 2 and returns with
                // 4, and the search screen then marks row 4.
                s.SelectedKeyPos += paging_;
            });
        }
    }
    void TearDown() override {
        // A screen that is printing refuses to close, so a flag left by a failed test is taken
        // back before the screen goes.
        if (screen_) screen_->PrintRunning = false;
        screen_.reset();
        for (const char* name : kEntryScreens)
            if (*name) ui::registerScreen(name, {});
        // Handlers set by a test capture its local variables by reference and must not outlast it.
        setPrintReportHandler({});
        ::unsetenv("TZSYS_FIXED_TIME");
        ::unsetenv("TZSYS_FAULT");
    }
    // On the test screen `on`, where given, as over an opener there.
    bool open(QScreen* on = nullptr) {
        screen_ = std::make_unique<frmSelect>();
        // Set before Form_Load and show(), so that the screen finds its display when it works out
        // its size and place.
        if (on != nullptr) screen_->setScreen(on);
        // False means the screen is not to be shown, as when the single insurer form was opened
        // directly. screen_ stays set, so a test can still look at its controls.
        if (!screen_->Form_Load()) return false;
        screen_->show();
        return true;
    }
    grid::GridControl& list() { return screen_->list(); }
    template <typename T = QWidget>
    T* child(const char* name) {
        return screen_->findChild<T*>(QString::fromLatin1(name));
    }
    void press(const char* name) {
        auto* b = child<QPushButton>(name);
        // A click on a hidden or disabled button does nothing, which would make a test that
        // expects no effect pass for the wrong reason.
        ASSERT_TRUE(b->isVisible() && b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    void clickHeading(int col) {
        QHeaderView* headings = list().view()->horizontalHeader();
        const int x =
            headings->sectionViewportPosition(col - 1) + headings->sectionSize(col - 1) / 2;
        // Goes straight to the header's viewport, so it works even where the heading is scrolled
        // out of the window; clickHeadingThroughWindow is the one that needs it in sight.
        QTest::mouseClick(headings->viewport(), Qt::LeftButton, {},
                          QPoint(x, headings->height() / 2));
    }
    Texts column(int col) {
        Texts texts;
        // Ends at the last row with data. The grid keeps blank rows below it, 30 rows in total for
        // a list of five forms.
        for (int row = 1; row <= list().lastDataRow(); ++row)
            texts.push_back(list().text(col, row).toStdString());
        return texts;
    }
    std::string store(int kind) {
        // Raw bytes, CP932 with CRLF, so that a comparison also catches a change in line ends or
        // record length.
        return testsupport::readFile(install_->folder("DATA") / kStores[kind]);
    }
    std::string log() { return testsupport::readFile(sysLogPath()); }
    bool rowColoured(int row, grid::Bgr back) {
        // Columns 1 to 4 must agree, so a row that is coloured in part does not count.
        for (int c = 1; c <= 4; ++c)
            if (list().backColor(c, row) != back) return false;
        return true;
    }

    std::unique_ptr<frmSelect> screen_;
    // In the order of opening, over the whole test unless cleared.
    std::vector<Opened> opened_;
    // Number of forms a double pages forward before it returns; 0 leaves the position as opened.
    int paging_ = 0;
};

// Five household forms, two of another insurer (mismatched, blue).
std::vector<Form> fiveHouseholds() {
    // Stored out of order as 5, 2, 4, 1, 3, so a sorted list is the search's work. Number 2
    // differs by insurer and number 3 by prefecture: these two are the mismatched ones. Number 4
    // has error status 1 and the extraction number 000000 but matches the installation, and number
    // 1 has an older update date.
    return {{.numbering = numbered(5), .status = '2'},
            {.numbering = numbered(2), .insurer = "102"},
            {.numbering = numbered(4), .status = '1', .extraction = "000000"},
            {.numbering = numbered(1), .updateDate = "20220101"},
            {.numbering = numbered(3), .prefecture = "14"}};
}

TEST_F(SelectScreenTest, InsurerSideListsTheMenuKindWithItsColoursAndButtons) {
    startInsurer(2, 2);
    writeStore(2, fiveHouseholds());
    ASSERT_TRUE(open());
    EXPECT_EQ(screen_->windowTitle(), kProgramCaption);
    EXPECT_EQ(child<QLabel>("lblListName")->text().toStdString(), "世帯票");
    EXPECT_FALSE(child("cmbList")->isVisible());
    EXPECT_EQ(child<QLabel>("lblSagyouKbn")->text().toStdString(), "修　正");
    EXPECT_EQ(child<QLabel>("lblItem")->text().toStdString(), "令和05年度　東京都　千代田区");
    EXPECT_EQ(child<QComboBox>("cmbErrKbn")->itemText(0).toStdString(), "指定なし");
    // The grid has 30 rows although five forms were found; column() reads the filled ones.
    EXPECT_EQ(list().maxRows(), 30);
    EXPECT_EQ(column(1), (Texts{numbered(1), numbered(2), numbered(3), numbered(4), numbered(5)}));
    // Colours are in BGR order: 16711680 is 0xFF0000, blue, for the mismatched numbers 2 and 3,
    // and 16711935 is 0xFF00FF, magenta, for number 4 with its extraction number 000000.
    EXPECT_EQ(list().foreColor(1, 2), 16711680u);
    EXPECT_EQ(list().foreColor(1, 3), 16711680u);
    EXPECT_EQ(list().foreColor(1, 4), 16711935u);
    EXPECT_EQ(child<QLabel>("lblWarning")->text().toStdString(),
              "※青文字 = 都道府県又は保険者又は群別が基本情報と一致していません");
    EXPECT_EQ(child<QLabel>("lblCnt")->text(), QStringLiteral("5"));
    auto* del = child<QPushButton>("cmdDel");
    EXPECT_EQ(del->text().toStdString(), "不一致分一括修正");
    EXPECT_EQ(del->toolTip().toStdString(), "不一致分を一括削除します");
    EXPECT_TRUE(del->isVisible() && del->isEnabled());
    EXPECT_FALSE(child("cmdPrint")->isVisible());
    EXPECT_EQ(child("cmdCancel")->toolTip().toStdString(), "作業区分画面へ戻ります");

    // An error kind lists only its forms, and no mismatch leaves cmdDel off.
    auto* errKbn = child<QComboBox>("cmbErrKbn");
    // The item is looked up by the code at the start of its text, so the test does not depend on
    // the item's position.
    errKbn->setCurrentIndex(errKbn->findText(QStringLiteral("1"), Qt::MatchStartsWith));
    // The handler is called by hand after the index is set, so the test decides when the new
    // search runs.
    screen_->cmbErrKbn_Click();
    // Number 4 is the one form with status 1. It matches the installation, so the filtered list
    // has nothing for the bulk run and the button goes off.
    EXPECT_EQ(column(1), (Texts{numbered(4)}));
    EXPECT_FALSE(del->isEnabled());
    EXPECT_EQ(child<QLabel>("lblWarning")->text().toStdString(), "※必須項目 = 抽出番号の不正です");
    EXPECT_TRUE(messages().empty());
}

TEST_F(SelectScreenTest, RowClickOpensTheEntryScreenInDisplayOrderAndMarksTheListStale) {
    startInsurer(2, 3);
    writeStore(2, fiveHouseholds());
    ASSERT_TRUE(open());
    // The search lists in ascending order and the first click sorts ascending too, so it takes a
    // second one to get an order that differs from the search's.
    clickHeading(1);
    clickHeading(1);  // the second click sorts descending
    const Texts shown = column(1);
    ASSERT_EQ(shown, (Texts{numbered(5), numbered(4), numbered(3), numbered(2), numbered(1)}));
    // Set to false so that the true seen by the double can come from the search screen alone.
    state().HistoryEmpty = false;
    paging_ = 2;
    // Row 2 of the descending list is number 4. The double records position 2 of 5, pages on by 2
    // and returns at 4.
    screen_->ssList_Click(1, 2);
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].screen, "frmSetai");
    EXPECT_EQ(opened_[0].recNo, shown[1]);
    EXPECT_EQ(opened_[0].keys, shown);
    EXPECT_EQ(opened_[0].pos, 2);
    EXPECT_EQ(opened_[0].count, 5);
    EXPECT_TRUE(opened_[0].ringEmpty);
    // 12648384 is 0xC0FFC0, the value startInsurer gives SagyoKbnColor. The row where the paging
    // ended takes the work mode's colour, and the clicked row 2 stays white.
    EXPECT_TRUE(rowColoured(4, 12648384u));
    EXPECT_TRUE(rowColoured(2, 0x00FFFFFFu));
    EXPECT_TRUE(screen_->ListStale);
    // The list goes stale without a new search, so the user's sort order survives the visit to the
    // entry screen.
    EXPECT_EQ(column(1), shown);  // no new search
    press("cmdSearch");
    EXPECT_FALSE(screen_->ListStale);

    // Clicks that open nothing: the heading and rows below the data.
    screen_->ssList_Click(1, 0);
    // Five forms are listed, so row 6 is the first blank one, and row 0 is the heading.
    screen_->ssList_Click(1, 6);
    EXPECT_EQ(opened_.size(), 1u);
    EXPECT_TRUE(messages().empty());
}

TEST_F(SelectScreenTest, RowsThatCannotOpenTellWhyAndLeaveTheListAsItWas) {
    startInsurer(3, 2);
    writeStore(3, {{.numbering = numbered(1)}, {.numbering = numbered(2)}});
    ASSERT_TRUE(open());
    // Deleted meanwhile, then the whole file gone.
    writeStore(3, {{.numbering = numbered(1), .deleted = '1'}, {.numbering = numbered(2)}});
    // The row is still listed from the search before, so the message shows that the click reads
    // the form from the store again.
    screen_->ssList_Click(1, 1);
    EXPECT_EQ(lastMessage(), "B0030:削除済みの為、データ//");
    fs::remove(install_->folder("DATA") / kStores[3]);
    screen_->ssList_Click(2, 2);
    EXPECT_EQ(lastMessage(), "B0030:データ//");
    EXPECT_TRUE(opened_.empty());
    EXPECT_FALSE(screen_->ListStale);
    // An entry screen not there yet: B0900 and the list not stale.
    writeStore(3, {{.numbering = numbered(1)}});
    // An empty function takes the double out of the directory. Opening then fails, and as no form
    // can have been changed the list must not count as stale.
    ui::registerScreen("frmKumiHyo", {});
    screen_->ssList_Click(1, 1);
    // rfind with position 0 tests for a prefix: the message number is checked and the rest of the
    // text left open.
    EXPECT_EQ(lastMessage().rfind("B0900:", 0), 0u) << lastMessage();
    EXPECT_FALSE(screen_->ListStale);
}

TEST_F(SelectScreenTest, InPrintModeARowOpensNothing) {
    startInsurer(2, 5);
    writeStore(2, fiveHouseholds());
    ASSERT_TRUE(open());
    EXPECT_FALSE(child("cmdDel")->isVisible());
    EXPECT_TRUE(child("cmdPrint")->isEnabled());
    // The handler is called directly, so it is the handler itself that has to refuse the row in
    // this mode.
    screen_->ssList_Click(1, 1);
    EXPECT_TRUE(opened_.empty());
    EXPECT_FALSE(screen_->ListStale);
}

TEST_F(SelectScreenTest, TheSingleInsurerFormOpensDirectlyOnlyWhenItMatches) {
    // `direct` is expected when the form matches the installation and the mode is one that changes
    // forms. A mismatched form stays in the list for the bulk correction, and in print mode the
    // list is what the user prints from.
    struct Case {
        const char* name;
        int mode;
        std::string insurer;
        bool direct;
    } const cases[] = {
        {"matching, modify", 2, "101", true},
        {"matching, delete", 3, "101", true},
        {"mismatched", 2, "102", false},
        {"matching, print", 5, "101", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The doubles add to the same vector in each case, and the counts below are per case.
        opened_.clear();
        startInsurer(1, c.mode);
        writeStore(1, {{.numbering = numbered(1), .insurer = c.insurer}});
        // Form_Load answers false when it opened the entry screen itself, so open() and the direct
        // opening are opposites.
        EXPECT_EQ(open(), !c.direct);
        EXPECT_EQ(opened_.size(), c.direct ? 1u : 0u);
        // There is at most one insurer form, so searching and filtering are off whether or not it
        // was opened directly.
        EXPECT_FALSE(child("cmdSearch")->isEnabled());
        EXPECT_FALSE(child("cmbErrKbn")->isEnabled());
        EXPECT_EQ(list().text(2, 0), QStringLiteral(" "));
        EXPECT_EQ(column(1), (Texts{numbered(1)}));
        screen_.reset();
    }
    // Through the directory, the direct opening never shows the screen and
    // empties the search state on its way out.
    startInsurer(1, 2);
    // Puts the real search screen into the directory. The entry screens still have to be the
    // doubles, as the count of opened_ shows.
    registerListScreens();
    writeStore(1, {{.numbering = numbered(1)}});
    opened_.clear();
    ASSERT_TRUE(ui::openScreen("frmSelect", nullptr, QString()));
    EXPECT_EQ(opened_.size(), 1u);
    // The screen was not shown and so not closed by a user; it must still release the hits and
    // keys it gathered.
    EXPECT_EQ(state().SearchHits.count, 0);
    EXPECT_EQ(state().SelectedKeys.count, 0);
}

// A household line of another survey year.
std::string lastYearsLine() {
    std::string line = formLine(2, {.numbering = numbered(1)});
    // The field is overwritten in place, so the record keeps its length and the search stops at
    // the year and not at the file size.
    rec::putField(line.data(), line.size(), rec::header::kSurveyYear, "2022");
    return line + "\r\n";
}

// More household lines than a search gives.
std::string overMaximumLines() {
    std::string bytes;
    // One more than kSearchMaximum, the smallest count that goes over the limit.
    for (int n = 1; n <= kSearchMaximum + 1; ++n)
        bytes += formLine(2, {.numbering = numbered(n)}) + "\r\n";
    return bytes;
}

TEST_F(SelectScreenTest, SearchFailuresGiveTheirMessages) {
    struct Case {
        const char* name;
        // Left empty the file is not written at all, which is how the missing file is set up.
        std::string storeBytes;  // none: no file
        Texts shown;
        bool sizeLogged;
    } const cases[] = {
        {"no form",
         formLine(2, {.numbering = numbered(1), .deleted = '1'}) + "\r\n",
         {"B0030:データ//"},
         false},
        {"file missing", "", {"B0030:調査票ファイル//TZ_13101"}, false},
        {"size",
         formLine(2, {.numbering = numbered(1)}) + "x\r\n",
         {"B0140:検索対象の調査票ファイル（CyosaData_SE.txt）のサイズ/間違ってます/確認"},
         true},
        {"other survey year",
         lastYearsLine(),
         {"B0010:検索処理/tzLH_CyosaDataSearch/RTN = -7"},
         false},
        // More forms than the list shows is no system failure.
        {"over the maximum",
         overMaximumLines(),
         {"B0140:世帯票の件数/一覧に表示できる10,000件を超えています/エラー区分を指定して検索"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startInsurer(2, 2);
        if (!c.storeBytes.empty())
            testsupport::writeFile(install_->folder("DATA") / kStores[2], c.storeBytes);
        // A failed search does not keep the screen from opening: it comes up with an empty list
        // and a count of 0, and the message tells why.
        ASSERT_TRUE(open());
        EXPECT_EQ(messages(), c.shown);
        EXPECT_EQ(child<QLabel>("lblCnt")->text(), QStringLiteral("0"));
        EXPECT_EQ(
            log().find("B0010 " + sj(u8"検索処理") + " tzLH_CyosaDataSearch RTN = -3 " +
                       sj(u8"ﾌｧｲﾙｻｲｽﾞｴﾗｰ / FILE = ") + "CyosaData_SE.txt") != std::string::npos,
            c.sizeLogged);
        screen_.reset();
        msgbox::clearJournal();
    }
}

TEST_F(SelectScreenTest, AnErrorKindListThatCannotBeFilledClosesTheScreen) {
    // Starts with a code table that has no err_kbn rows. startInsurer does not take a missing
    // kind, so the state the menu would set follows by hand.
    start({}, "err_kbn");
    state().CurrentChosahyoKbn = "2";
    state().CurrentDataFile = kStores[2];
    state().CurrentSagyoKbn = 2;
    writeStore(2, {{.numbering = numbered(1)}});
    registerListScreens();
    // openScreen answers true although the screen closed itself, because the screen was found and
    // run; the failure shows in the message alone.
    ASSERT_TRUE(ui::openScreen("frmSelect", nullptr, QString()));
    // The search still ran, found the form and so gave no notice.
    EXPECT_EQ(messages(), (Texts{"B0020:初期表示-エラー区分/vn_BNT_TxtCodeInfoChg/RTN = -2"}));
    EXPECT_EQ(state().SearchHits.count, 0);
}

TEST_F(SelectScreenTest, PrefectureSideOffersTheKindsThePickedInsurerHas) {
    // The insurer form count is 0, so kind 1 is not offered and the list begins with households.
    startPrefecture(0, 3, 1);
    // Written in the order 2, 1, so the ascending list below is the search's work. The form
    // without an extraction number is listed too.
    writeReceived(2, "205",
                  {{.numbering = "1320500002", .insurer = "205"},
                   {.numbering = "1320500001", .extraction = "", .insurer = "205"}});
    writeReceived(3, "205", {{.numbering = "1320500009", .insurer = "205"}});
    ASSERT_TRUE(open());
    auto* kinds = child<QComboBox>("cmbList");
    ASSERT_EQ(kinds->count(), 2);
    EXPECT_TRUE(kinds->itemText(0).startsWith(QLatin1Char('2')));
    EXPECT_TRUE(kinds->itemText(1).startsWith(QLatin1Char('3')));
    EXPECT_FALSE(child("lblListName")->isVisible());
    EXPECT_EQ(child("cmdCancel")->toolTip().toStdString(), "登録保険者一覧画面へ戻ります");
    EXPECT_EQ(child<QLabel>("lblItem")->text().toStdString(), "令和05年度　東京都　青梅市");
    EXPECT_EQ(column(1), (Texts{"1320500001", "1320500002"}));
    EXPECT_EQ(child<QLabel>("lblWarning")->text().toStdString(),
              "■選択した保険者以外又は群別不正又は報告ｼｽﾃﾑを利用してない調査票");
    // Made of the era and year R05, the prefecture 13, the insurer 205 and the suffix for
    // households. Choosing the other kind has to exchange this file for that of the members.
    EXPECT_EQ(state().CurrentDataFile, "TZ_R05_13205_SE.txt");
    EXPECT_FALSE(child("cmdDel")->isVisible());
    EXPECT_TRUE(child("cmdPrint")->isEnabled());

    kinds->setCurrentIndex(1);
    screen_->cmbList_Click();
    EXPECT_EQ(column(1), (Texts{"1320500009"}));
    EXPECT_EQ(state().CurrentChosahyoKbn, "3");
    // An item is the kind's digit, one separator and the name. mid(2) leaves the name, which is
    // turned into CP932 because the program state holds its texts in that encoding.
    EXPECT_EQ(state().ChosahyoCaption,
              platform::utf8ToCp932(kinds->itemText(1).mid(2).trimmed().toStdString()).value());

    // A row opens the member form for inquiry.
    screen_->ssList_Click(1, 1);
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].screen, "frmKumiHyo");
    // Each kind chosen loads its check messages (here missing, so named).
    const auto loaded = [](const char8_t* kind) {
        return "B0010:チェックエラーメッセージ（" +
               std::string(reinterpret_cast<const char*>(kind)) +
               "）の構造体作成/vn_BNT_RecordGet/RTN = -2";
    };
    // One message per kind chosen: households when the screen opened, members after the change.
    // The row click in between adds none.
    EXPECT_EQ(messages(), (Texts{loaded(u8"世帯票"), loaded(u8"組合員票")}));
    // Loading failed and left the table without rows, so one is put in by hand; otherwise the
    // check after closing would hold without the screen doing anything.
    state().ChkErrMsgTableKI.size(1);
    state().ChkErrMsgTableKI.count = 1;
    screen_->reject();
    EXPECT_EQ(state().ChkErrMsgTableKI.count, 0);
}

TEST_F(SelectScreenTest, APickedInsurerNumberOfAnotherFormIsRefused) {
    startPrefecture(1, 1, 1);
    // The middle character is the letter O and not a zero. Such a number must be refused before a
    // file name is made of it, so CurrentDataFile keeps the value set here.
    state().PickedHokensyaNo = "2O5";
    state().CurrentDataFile = "kept.txt";
    ASSERT_TRUE(open());
    EXPECT_EQ(lastMessage(), "B0030:データ//");
    EXPECT_EQ(state().CurrentDataFile, "kept.txt");
}

TEST_F(SelectScreenTest, PrintingFollowsTheDisplayAndThisScreensOwnSearch) {
    startPrefecture(0, 2, 0);
    writeReceived(2, "205",
                  {{.numbering = "1320500001", .status = '1', .insurer = "205"},
                   {.numbering = "1320500002", .insurer = "205"}});
    writeReceived(2, "206", {{.numbering = "1320600001", .insurer = "206"}});
    ASSERT_TRUE(open());
    // Form 1 has status 1 and form 2 the default 0, so sorting by this column gives 2, 1. That
    // differs from the order of the search, and the print below has to follow it.
    clickHeading(3);  // by error kind: the form of status "0" first
    const Texts shown = column(1);
    ASSERT_EQ(shown, (Texts{"1320500002", "1320500001"}));
    // The registered list searched another file meanwhile.
    int32_t rtn = 0;
    // This search overwrites the shared result in the program state with the form of insurer 206.
    // If printing used that result and not the screen's own, 1320600001 would turn up in the
    // printed list.
    ASSERT_TRUE(tz_TZLH_CyosaDataSearch(
        0, "206", "2", " ",
        (install_->folder("IN_DATA") / tzlh::nohinFileName("R05", "13", "206", 2)).string(), rtn));
    PrintRecorder recorder;
    press("picPrint");
    ASSERT_EQ(recorder.calls().size(), 1u);
    EXPECT_EQ(recorder.calls()[0].kind, PrintKind::HouseholdForm);
    EXPECT_EQ(recorder.calls()[0].window, screen_.get());
    const std::string& bytes = recorder.calls()[0].listBytes;
    ASSERT_FALSE(bytes.empty());
    // The numbers are looked up in the bytes handed to printing, and their positions give the
    // printing order without relying on the list's layout.
    const std::size_t first = bytes.find(shown[0]);
    const std::size_t second = bytes.find(shown[1]);
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    EXPECT_LT(first, second);
    EXPECT_EQ(bytes.find("1320600001"), std::string::npos);
    EXPECT_FALSE(screen_->PrintRunning);
    EXPECT_EQ(messages().size(), 1u);  // the missing check messages
}

TEST_F(SelectScreenTest, ClosingIsRefusedWhilePrintingAndAStaleListIsSearchedFirst) {
    startInsurer(2, 5);
    writeStore(2, fiveHouseholds());
    ASSERT_TRUE(open());
    // Set by hand, as if an entry screen had been open. The first press then searches again and
    // tells the user to press once more, and the second press prints.
    screen_->ListStale = true;
    PrintRecorder recorder;
    press("cmdPrint");
    EXPECT_TRUE(recorder.calls().empty());
    EXPECT_EQ(lastMessage(),
              "B0900:情報が古い可能性があります。\r再検索を行いますので、再度、"
              "\"調査票印刷ボタン\"を押下して下さい。//");
    EXPECT_FALSE(screen_->ListStale);

    bool visibleDuringPrint = false, buttonsOff = false;
    // Runs in the middle of the print call, the moment when closing must be refused. It notes
    // whether the buttons are off and then tries to close the screen.
    setPrintReportHandler([&](PrintKind, QWidget*) {
        buttonsOff = !child("cmdCancel")->isEnabled() && !child("cmdSearch")->isEnabled();
        screen_->reject();
        visibleDuringPrint = screen_->isVisible();
        return true;
    });
    press("cmdPrint");
    EXPECT_TRUE(buttonsOff);
    EXPECT_TRUE(visibleDuringPrint);
    // Once the print call has returned the same request goes through, and closing empties the
    // hits.
    QTest::keyClick(screen_.get(), Qt::Key_Escape);
    EXPECT_FALSE(screen_->isVisible());
    EXPECT_EQ(state().SearchHits.count, 0);
}

// The bulk run against the real store, with the clock fixed.
class BulkRunTest : public SelectScreenTest {
  protected:
    // The store stamps a form with this time when it writes it, so expected lines can be given
    // byte for byte. The base class's TearDown removes the variable.
    void SetUp() override { ::setenv("TZSYS_FIXED_TIME", "20231115093000", 1); }
    // A form line as the store writes it back at the fixed time.
    static std::string stored(int kind, Form form) {
        // The clock's 20231115093000 split into date and time. The form is a copy, so the caller's
        // one keeps its old stamp.
        form.updateDate = "20231115";
        form.updateTime = "093000";
        std::string line = formLine(kind, form);
        // The store leaves "0" in these two fields when it writes a form, while a line straight
        // from formLine has not been through the store.
        for (const rec::Field f : {rec::header::kReserved25, rec::header::kReserved26})
            rec::putField(line.data(), line.size(), f, "0");
        return line;
    }
    // Scripts a single answer, for the question at the start of a run. Without it the question
    // counts as declined.
    void yesToConfirmation() { msgbox::scriptAnswers({msgbox::AnswerYes}); }
};

TEST_F(BulkRunTest, DeletionMarksExactlyTheMismatchedFormsAndSearchesSilently) {
    startInsurer(2, 3);
    const std::vector<Form> forms = fiveHouseholds();
    writeStore(2, forms);
    ASSERT_TRUE(open());
    yesToConfirmation();
    press("cmdDel");
    std::string expected;
    for (Form f : forms) {
        // The rule the screen goes by, written out for these forms: numbers 2 and 3 are deleted.
        // The others must keep their bytes, old update stamps included, and their place in the
        // file.
        const bool mismatched = f.insurer != "101" || f.prefecture != "13";
        if (mismatched) f.deleted = '1';
        expected += (mismatched ? stored(2, f) : formLine(2, f)) + "\r\n";
    }
    EXPECT_EQ(store(2), expected);
    // The confirmation and the result are the two boxes shown; the search after the run adds none
    // of its own.
    EXPECT_EQ(messages(), (Texts{"B0090:都道府県番号・保険者番号・群別の不一致分一括削除//",
                                 "B0060:不一致分一括削除//"}));
    // Deleted forms stay in the file with their mark but are gone from the list, which shows that
    // it was searched again.
    EXPECT_EQ(column(1), (Texts{numbered(1), numbered(4), numbered(5)}));
    const std::string text = log();
    EXPECT_NE(text.find("B0050 " + sj(u8"不一致分一括削除") + " TZLH_CyosaDataRenewal"),
              std::string::npos);
    EXPECT_NE(text.find("B0060 " + sj(u8"不一致分一括削除") + " TZLH_CyosaDataRenewal RTN =  0"),
              std::string::npos);
}

TEST_F(BulkRunTest, CorrectionWritesTheSettingsIntoTheMismatchedForms) {
    for (int kind = 1; kind <= 3; ++kind) {
        SCOPED_TRACE(kind);
        startInsurer(kind, 2);
        // Both numbers differ from the settings, so even the insurer form of kind 1 is listed and
        // not opened directly, which the bulk button needs.
        const Form mismatched{
            .numbering = numbered(7), .status = '1', .insurer = "1", .prefecture = "4"};
        writeStore(kind, {mismatched});
        ASSERT_TRUE(open());
        yesToConfirmation();
        press("cmdDel");
        // Insurer and prefecture are taken from the settings and the form gets a new stamp. The
        // error status stays 1, as the correction does not check the form again.
        Form corrected = mismatched;
        corrected.insurer = "101";
        corrected.prefecture = "13";
        EXPECT_EQ(store(kind), stored(kind, corrected) + "\r\n");
        EXPECT_EQ(lastMessage(), "B0060:不一致分一括修正//");
        // 0 is black: after the new search the form no longer counts as mismatched.
        EXPECT_EQ(list().foreColor(1, 1), 0u);
        EXPECT_EQ(list().foreColor(2, 1), 0u);
        screen_.reset();
        msgbox::clearJournal();
    }
}

TEST_F(BulkRunTest, NoToTheConfirmationOrAStaleListChangesNothing) {
    startInsurer(2, 3);
    writeStore(2, fiveHouseholds());
    const std::string before = store(2);
    ASSERT_TRUE(open());
    // Read after the screen has opened, so what the first search may log does not count.
    const std::string logBefore = log();
    // No answer is scripted, so the question is declined.
    press("cmdDel");
    EXPECT_EQ(messages(), (Texts{"B0090:都道府県番号・保険者番号・群別の不一致分一括削除//"}));
    screen_->ListStale = true;
    press("cmdDel");
    // The stale list is noticed before the question is put: the run ends with the notice and a new
    // search, and the user has to press again.
    EXPECT_EQ(lastMessage(),
              "B0900:情報が古い可能性があります。\r再検索を行いますので、再度、"
              "\"不一致分一括削除ボタン\"を押下して下さい。//");
    EXPECT_FALSE(screen_->ListStale);
    EXPECT_EQ(store(2), before);
    EXPECT_EQ(log(), logBefore);
}

TEST_F(BulkRunTest, AFormDeletedMeanwhileEndsTheRunWithTheEarlierFormsKept) {
    startInsurer(2, 3);
    std::vector<Form> forms = fiveHouseholds();
    writeStore(2, forms);
    ASSERT_TRUE(open());
    forms[4].deleted = '1';  // numbered(3), the second mismatched in search order
    // Changes the file behind the open screen, whose list still has the form. The run has to
    // notice by reading each form again before writing it.
    writeStore(2, forms);
    yesToConfirmation();
    press("cmdDel");
    EXPECT_EQ(lastMessage(), "B0030:削除済みの為、データ//");
    EXPECT_NE(log().find("B0060 " + sj(u8"不一致分一括削除") + " TZLH_CyosaDataRenewal " +
                         sj(u8"削除済み")),
              std::string::npos);
    // Number 2 comes first and was stored before the run met the deleted number 3. The run does
    // not take it back.
    Form first = forms[1];
    first.deleted = '1';
    EXPECT_NE(store(2).find(stored(2, first)), std::string::npos);
    EXPECT_EQ(list().lastDataRow(), 5);  // not searched again
}

TEST_F(BulkRunTest, AStoreRefusalWithoutALibraryCodeIsCountedAsAFailure) {
    startInsurer(2, 3);
    writeStore(2, fiveHouseholds());
    ASSERT_TRUE(open());
    int calls = 0;
    screen_->storeForm = [&](const std::string& kind, int32_t& rtn) {
        // A refusal with code 0 is not a library failure, so the run notes it and goes on. The
        // second form goes to the real store.
        if (++calls == 1) {
            rtn = 0;
            return false;
        }
        return tz_TZLH_CyosaDataRenewal(kind, rtn);
    };
    yesToConfirmation();
    press("cmdDel");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(lastMessage(), "B0080:不一致分一括削除/TZLH_CyosaDataRenewal/未更新 = 1");
    // Number 2 was refused and stays, while number 3 was deleted and left the list. The run still
    // ended with a new search.
    EXPECT_EQ(column(1), (Texts{numbered(1), numbered(2), numbered(4), numbered(5)}));
    const std::string text = log();
    EXPECT_NE(text.find("B0060 " + sj(u8"不一致分一括削除") + " TZLH_CyosaDataRenewal RTN =  0"),
              std::string::npos);
}

TEST_F(BulkRunTest, AStoreOrReadFailureWithACodeEndsTheRunAtOnce) {
    startInsurer(2, 2);
    writeStore(2, fiveHouseholds());
    ASSERT_TRUE(open());
    int calls = 0;
    screen_->storeForm = [&](const std::string&, int32_t& rtn) {
        ++calls;
        // Unlike a refusal with 0, a code ends the run at the first form: one call for two
        // mismatched forms.
        rtn = -9;
        return false;
    };
    yesToConfirmation();
    press("cmdDel");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lastMessage(), "B0010:不一致分一括修正/TZLH_CyosaDataRenewal/RTN = -9");
    EXPECT_NE(log().find("B0060 " + sj(u8"不一致分一括修正") +
                         " TZLH_CyosaDataRenewal RTN = -9 CYOUSA_CD = 2 REC_NO = " + numbered(2)),
              std::string::npos);

    // The store file gone before the run: the first read says so.
    fs::remove(install_->folder("DATA") / kStores[2]);
    yesToConfirmation();
    press("cmdDel");
    EXPECT_EQ(lastMessage(), "B0030:データ//");
    // Still the one call from the first run: the read fails before storing is tried.
    EXPECT_EQ(calls, 1);
}

TEST_F(BulkRunTest, AStopWhileAnotherProgramHoldsTheStoreEndsTheRunWithNothingChanged) {
    startInsurer(2, 3, {{"VAL", "VAL_NOHIN_DATE_HOSHLD", "2023/10/01"}});
    writeStore(2, fiveHouseholds());
    const fs::path submission = submissionFilePath("2");
    testsupport::writeFile(submission, "household\r\n");
    const std::string before = store(2);
    ASSERT_TRUE(open());
    platform::FileLock otherProgram;
    // Held by this process, but the store has to wait for it as for another program's lock.
    ASSERT_TRUE(otherProgram.acquire((install_->folder("DATA") / kStores[2]).string()));
    // Yes starts the run, and Cancel answers the notice that the store is in use.
    msgbox::scriptAnswers({msgbox::AnswerYes, msgbox::AnswerCancel});
    press("cmdDel");
    const Texts shown = messages();
    ASSERT_EQ(shown.size(), 2u) << "the confirmation and the notice alone";
    EXPECT_EQ(shown[1].rfind("他のプログラムが調査票ファイルを使用中です。", 0), 0u) << shown[1];
    EXPECT_EQ(store(2), before);
    // The run was stopped before it got the store, so the submission must not have been withdrawn
    // for a write that did not take place.
    EXPECT_TRUE(fs::exists(submission));
    EXPECT_EQ(state().Settings["VAL_NOHIN_DATE_HOSHLD"], "2023/10/01");
    EXPECT_EQ(list().lastDataRow(), 5);  // not searched again
    EXPECT_NE(log().find("B0060 " + sj(u8"不一致分一括削除") + " TZLH_CyosaDataRenewal " +
                         hits::rtnText(kRenewalStopped) + " CYOUSA_CD = 2"),
              std::string::npos);
}

// The configuration file does not take the withdrawal of the submission
// for the first form's write: another program holds it and the user stops
// at its notice, or it is read-only. The run ends with nothing written and
// the submission as it was.
TEST_F(BulkRunTest, AWithdrawalTheConfigurationFileDoesNotTakeEndsTheRunWithNothingChanged) {
    using Way = testsupport::SettingsFileRefusal::Way;
    for (const bool stopped : {true, false}) {
        SCOPED_TRACE(stopped ? "stopped at the notice" : "read-only");
        startInsurer(2, 3, {{"VAL", "VAL_NOHIN_DATE_HOSHLD", "2023/10/01"}});
        writeStore(2, fiveHouseholds());
        const fs::path submission = submissionFilePath("2");
        testsupport::writeFile(submission, "household\r\n");
        const std::string before = store(2);
        const fs::path ini = install_->bin() / "TZ_HF.ini";
        const std::string iniBefore = testsupport::readFile(ini);
        ASSERT_TRUE(open());
        // An optional, so that the refusal can be lifted at a chosen point before the files are
        // compared, and set up anew for the second round.
        std::optional<testsupport::SettingsFileRefusal> refusal;
        refusal.emplace(stopped ? Way::HeldByAnotherProgram : Way::ReadOnly, ini);
        // The confirmation, then a stop for each of the five forms, should
        // the run go on past the first.
        msgbox::scriptAnswers({msgbox::AnswerYes, msgbox::AnswerCancel, msgbox::AnswerCancel,
                               msgbox::AnswerCancel, msgbox::AnswerCancel, msgbox::AnswerCancel});
        press("cmdDel");
        refusal.reset();
        const Texts shown = messages();
        // When stopped: the confirmation, the notice that the file is in use, and the word that
        // nothing was updated. When read-only there is nothing to wait for, so the failure follows
        // the confirmation directly.
        ASSERT_EQ(shown.size(), stopped ? 3u : 2u) << "the confirmation and what ended the run";
        if (stopped) {
            EXPECT_EQ(shown[1].rfind("他のプログラムがＩＮＩファイルを使用中です。", 0), 0u)
                << shown[1];
            EXPECT_NE(shown[2].find("何も更新せずに中止しました。"), std::string::npos) << shown[2];
        } else {
            EXPECT_EQ(shown[1], "B0080:不一致分一括削除/vn_WriteIni/FILE = " +
                                    *platform::cp932ToUtf8(state().IniFilePath));
        }
        EXPECT_EQ(store(2), before);
        EXPECT_EQ(testsupport::readFile(submission), "household\r\n");
        // File, configuration and the settings in memory must agree again; a date missing from one
        // of them would leave the submission half withdrawn.
        EXPECT_EQ(testsupport::readFile(ini), iniBefore);
        EXPECT_EQ(state().Settings["VAL_NOHIN_DATE_HOSHLD"], "2023/10/01");
        EXPECT_EQ(list().lastDataRow(), 5);  // not searched again
    }
}

TEST_F(BulkRunTest, AFullDiskEndsTheRunSayingSoWithTheFailureLogged) {
    startInsurer(2, 3);
    writeStore(2, fiveHouseholds());
    const std::string before = store(2);
    ASSERT_TRUE(open());
    yesToConfirmation();
    // Set just around the press, so the writes that lay out the installation and its store go
    // through and the fault meets the run.
    setenv("TZSYS_FAULT", "write:1", 1);
    press("cmdDel");
    unsetenv("TZSYS_FAULT");
    EXPECT_EQ(lastMessage(),
              "B0081:不一致分一括削除処理/ディスクの空き容量が足りません。/"
              "問題を回避し、再度、不一致分一括削除を行って下さい。");
    EXPECT_EQ(store(2), before);
    EXPECT_NE(log().find("B0010 " + sj(u8"不一致分一括削除") + " TZLH_CyosaDataRenewal RTN = -2"),
              std::string::npos);
}

// A run whose writes leave the store as it was keeps the submission file
// byte for byte and its date, in memory and in the configuration file.
TEST_F(BulkRunTest, ARunThatLeavesTheStoreAsItWasKeepsTheSubmission) {
    const struct {
        const char* name;
        // The three ways a run can end without a write: a code that together with errno means a
        // full disk, a refusal with 0 that lets the run go on to the next form, and a code that
        // stops it.
        int32_t rtn;  // the answer of a store call that writes nothing
        int err;      // and its errno
    } cases[] = {
        {"the disk full", kStoreIoError, ENOSPC},
        {"refusals without a library code", 0, 0},
        {"a failure with a code", -9, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startInsurer(2, 3, {{"VAL", "VAL_NOHIN_DATE_HOSHLD", "2023/10/01"}});
        writeStore(2, fiveHouseholds());
        const std::string before = store(2);
        const fs::path submission = submissionFilePath("2");
        testsupport::writeFile(submission, "household\r\n");
        const fs::path ini = install_->bin() / "TZ_HF.ini";
        const std::string iniBefore = testsupport::readFile(ini);
        ASSERT_TRUE(open());
        screen_->storeForm = [&](const std::string&, int32_t& rtn) {
            rtn = c.rtn;
            // Set last, directly before the return, because calls in between could change errno,
            // and the screen reads it to tell a full disk from other failures.
            errno = c.err;
            return false;
        };
        yesToConfirmation();
        press("cmdDel");
        EXPECT_EQ(store(2), before);
        EXPECT_EQ(testsupport::readFile(submission), "household\r\n");
        // The submission is set aside while the run is on. After it was put back, no hidden file
        // may remain in its folder.
        EXPECT_EQ(testsupport::hiddenFiles(submission.parent_path()), Texts{});
        EXPECT_EQ(testsupport::readFile(ini), iniBefore);
        EXPECT_EQ(state().Settings["VAL_NOHIN_DATE_HOSHLD"], "2023/10/01");
        EXPECT_EQ(state().CurrentNohinDate, "2023/10/01");
        for (const std::string& m : messages())
            EXPECT_EQ(m.find("FILE = "), std::string::npos) << "nothing told of the submission";
        screen_.reset();
        msgbox::clearJournal();
    }
}

TEST_F(BulkRunTest, TheSubmissionIsGoneBeforeAnyFormIsStored) {
    startInsurer(2, 3, {{"VAL", "VAL_NOHIN_DATE_HOSHLD", "2023/10/01"}});
    writeStore(2, fiveHouseholds());
    const fs::path submission = submissionFilePath("2");
    testsupport::writeFile(submission, "household\r\n");
    ASSERT_TRUE(open());
    // One entry per form stored, noting what was on disk at that moment: the submission file and
    // its date in the configuration file.
    std::vector<std::string> seenAtEachStore;
    screen_->storeForm = [&](const std::string& kind, int32_t& rtn) {
        // Read from disk and not from the settings in memory, because what counts is what would be
        // found if the program ended here.
        const std::string ini = testsupport::readFile(install_->bin() / "TZ_HF.ini");
        seenAtEachStore.push_back(std::string(fs::exists(submission) ? "file" : "no file") +
                                  (ini.find("VAL_NOHIN_DATE_HOSHLD=2023/10/01") != std::string::npos
                                       ? ", date"
                                       : ", no date"));
        return tz_TZLH_CyosaDataRenewal(kind, rtn);
    };
    yesToConfirmation();
    press("cmdDel");
    // Two mismatched forms, and the submission was already gone at the first of them.
    EXPECT_EQ(seenAtEachStore, (std::vector<std::string>{"no file, no date", "no file, no date"}));
}

TEST_F(BulkRunTest, TheSubmissionIsWithdrawnOnceAndAKeptFileNamedOnce) {
    enum class File { Writable, ReadOnly, Missing };
    struct Case {
        const char* name;
        // How the submission file is set up: writable, with mode 0444, or not there at all.
        File file;
        bool iniFails;
        bool dateKept;
        std::size_t warnings;
    } const cases[] = {
        {"writable", File::Writable, false, false, 0},
        {"read-only", File::ReadOnly, false, true, 1},
        {"missing", File::Missing, false, false, 0},
        {"configuration not written", File::Writable, true, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startInsurer(2, 3, {{"VAL", "VAL_NOHIN_DATE_HOSHLD", "2023/10/01"}});
        writeStore(2, fiveHouseholds());
        const fs::path submission = submissionFilePath("2");
        if (c.file != File::Missing) testsupport::writeFile(submission, "household\r\n");
        // The withdrawal leaves a read-only file where it is. The run goes on, keeps the date
        // along with the file and gives one warning for the two forms.
        if (c.file == File::ReadOnly) ::chmod(submission.c_str(), 0444);
        ASSERT_TRUE(open());
        yesToConfirmation();
        // The program's own second rename: the configuration file's, after
        // the submission file was set aside.
        if (c.iniFails) platform::fault::failNth(platform::fault::Op::Rename, 2);
        press("cmdDel");
        // Ends the fault before the next case sets up its installation, which may need renames of
        // its own.
        platform::fault::reset();
        std::size_t warnings = 0;
        // Adds 1 for a text that begins with B0080. The message that ends the run when the
        // configuration is not written has that number too and is the one warning of its case.
        for (const std::string& m : messages()) warnings += m.rfind("B0080:", 0) == 0;
        EXPECT_EQ(warnings, c.warnings);
        // The file remains if it was read-only, or if it was put back because the configuration
        // file did not take the change.
        EXPECT_EQ(fs::exists(submission), c.file == File::ReadOnly || c.iniFails);
        EXPECT_EQ(state().Settings["VAL_NOHIN_DATE_HOSHLD"] == "2023/10/01", c.dateKept);
        // A withdrawal the configuration file refuses ends the run there.
        EXPECT_EQ(lastMessage(), c.iniFails ? "B0080:不一致分一括削除/vn_WriteIni/FILE = " +
                                                  *platform::cp932ToUtf8(state().IniFilePath)
                                            : "B0060:不一致分一括削除//");
        screen_.reset();
        msgbox::clearJournal();
    }
}

// Another copy of the program on the installation saved a new survey year
// or another insurer while this one was held before the store's lock: the
// correction writes nothing and says the settings changed.
TEST_F(BulkRunTest, SettingsChangedByAnotherCopyStopTheCorrectionWithNothingWritten) {
    // A new year also brings a new store name, so a correction that went by the new settings would
    // write to CyosaData_R06_SE.txt.
    const std::vector<platform::IniAssignment> newYear = {
        {"VAL", "VAL_NENDO", "06"},
        {"VAL", "VAL_YEAR", "2024"},
        {"NAME", "CYOSA_DATA_SE", "CyosaData_R06_SE.txt"}};
    const std::vector<platform::IniAssignment> otherInsurer = {{"VAL", "VAL_HOKENSYA_NO", "102"}};
    for (const auto* settings : {&newYear, &otherInsurer}) {
        SCOPED_TRACE(settings == &newYear ? "a new survey year" : "another insurer");
        startInsurer(2, 2);
        writeStore(2, fiveHouseholds());
        const std::string before = store(2);
        const fs::path data = install_->folder("DATA");
        const auto storesIn = [](const fs::path& folder) {
            Texts names = testsupport::listFolder(folder);
            // Lock files come and go with the locking itself and say nothing about stores, so they
            // are left out of the comparison.
            std::erase_if(names, [](const std::string& name) { return name.ends_with(".lock"); });
            return names;
        };
        const Texts storesBefore = storesIn(data);
        ASSERT_TRUE(open());
        yesToConfirmation();
        {
            // Runs the callback at the point where the run is about to take the store's lock. The
            // user has confirmed by then, so the settings change between the question and the
            // first write.
            ostrand::test::HeldBeforeStoreLock held(data / kStores[2], [&] {
                const fs::path ini = install_->bin() / "TZ_HF.ini";
                ASSERT_TRUE(ostrand::test::inAnotherCopy([&] {
                    return platform::writeIniValues(ini.string(), *settings) ==
                           platform::IniWriteStatus::Ok;
                }));
            });
            press("cmdDel");
            // Without this check the test could pass although the settings had not been changed at
            // all.
            EXPECT_TRUE(held.ran());
        }
        EXPECT_EQ(store(2), before);
        // The old store is unchanged, and no file under a new name was made beside it.
        EXPECT_EQ(storesIn(data), storesBefore) << "no store of the new settings";
        EXPECT_EQ(lastMessage().rfind("B0900:他のプログラムで基本情報が変更されました。", 0), 0u)
            << lastMessage();
        EXPECT_NE(log().find("B0060 " + sj(u8"不一致分一括修正") + " TZLH_CyosaDataRenewal " +
                             hits::rtnText(kSettingsChanged)),
                  std::string::npos);
        screen_.reset();
        msgbox::clearJournal();
    }
}

// A submission file that cannot go is told once the store is free:
// another program's save need not wait on the box.
TEST_F(BulkRunTest, TheWithdrawalIsToldWithTheStoreFree) {
    startInsurer(2, 2, {{"VAL", "VAL_NOHIN_DATE_HOSHLD", "2023/10/01"}});
    writeStore(2, fiveHouseholds());
    const fs::path submission = submissionFilePath("2");
    testsupport::writeFile(submission, "household\r\n");
    ::chmod(submission.c_str(), 0444);
    ASSERT_TRUE(open());
    yesToConfirmation();
    Texts lockWhileShown;
    // Boxes have to reach the presenter here, since the test looks at the lock while a box is up.
    msgbox::setHeadless(false);
    msgbox::setPresenter([&](const msgbox::Box& box) {
        platform::FileLock other;
        // Tries for the lock without waiting. Held means that this attempt got it, so the run had
        // let go of the store; it is released again when `other` goes out of scope.
        const bool free =
            other.tryAcquire((install_->folder("DATA") / kStores[2]).string(),
                             std::chrono::milliseconds{0}) == platform::FileLock::Attempt::Held;
        // The first five characters are the message number. The confirmation is not among the
        // entries, as its scripted answer is taken without the presenter.
        lockWhileShown.push_back(box.text.substr(0, 5) + (free ? " free" : " held"));
        return msgbox::defaultAnswer(box.style);
    });
    press("cmdDel");
    // The presenter refers to this test's local variables and has to go before they do.
    msgbox::setHeadless(true);
    msgbox::setPresenter(nullptr);
    EXPECT_EQ(lockWhileShown, (Texts{"B0080 free", "B0060 free"}));
}

// A netbook's screen holds less than the search: it opens inside the
// available area and scrolls, its heading in sight. Tab walks it as
// designed, each stop coming into sight; clicks on a heading sort, a click
// on a row opens its form, "不一致分一括修正" comes into sight at the scroll
// bar's end, and Esc closes the screen.
TEST_F(SelectScreenTest, OnASmallScreenTheSearchScrollsAndStaysUsable) {
    using ostrand::test::whollyInSight;
    // Null where the tests run without the special displays; the test is then skipped and not
    // failed.
    QScreen* netbook = ostrand::test::testScreen(ostrand::test::kNetbookScreen);
    if (netbook == nullptr) GTEST_SKIP() << "not on the test screens";
    startInsurer(2, 2);
    writeStore(2, fiveHouseholds());
    ASSERT_TRUE(open(netbook));
    ASSERT_TRUE(scrollsInsideWithHeading(*screen_, *netbook));

    const QStringList order{"cmbErrKbn", "cmdSearch", "ssList", "cmdDel", "cmdCancel"};
    ASSERT_TRUE(ostrand::test::tabsThroughInSight(*screen_, order));
    EXPECT_TRUE(ostrand::test::walksInOrder(*screen_, order));

    // Back to the start, because the walk by Tab left the window scrolled and a click through the
    // window needs the heading in sight.
    ostrand::test::scrollWindow(*screen_, false);
    clickHeadingThroughWindow(list(), 1);
    clickHeadingThroughWindow(list(), 1);
    const Texts shown = column(1);
    ASSERT_EQ(shown, (Texts{numbered(5), numbered(4), numbered(3), numbered(2), numbered(1)}));
    QTableView* rows = list().view();
    // The model counts rows from 0, so index 1 is grid row 2, the second form shown.
    clickThroughWindow(*rows->viewport(), rows->visualRect(list().model()->index(1, 0)).center());
    ASSERT_EQ(opened_.size(), 1u);
    EXPECT_EQ(opened_[0].screen, "frmSetai");
    EXPECT_EQ(opened_[0].recNo, shown[1]);

    ostrand::test::scrollWindow(*screen_, true);
    EXPECT_TRUE(whollyInSight(*child("cmdDel")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(screen_->isVisible());
}

// The hit list scrolling in a window lower than its rows, as on a
// netbook's screen made lower still: the cursor, brought to the list by
// Tab, moved down the rows by ↓ stays in sight at every step.
TEST_F(SelectScreenTest, TheViewFollowsTheCursorDownTheHitList) {
    QScreen* netbook = ostrand::test::testScreen(ostrand::test::kNetbookScreen);
    if (netbook == nullptr) GTEST_SKIP() << "not on the test screens";
    startInsurer(2, 2);
    std::vector<Form> forms;
    // More forms than the 30 rows of a short list, so the grid has to grow for them.
    for (int i = 1; i <= 40; ++i) forms.push_back({.numbering = numbered(i)});
    writeStore(2, forms);
    ASSERT_TRUE(open(netbook));
    ASSERT_TRUE(scrollsInsideWithHeading(*screen_, *netbook));
    screen_->resize(screen_->width(), screen_->height() / 2);
    ASSERT_EQ(list().lastDataRow(), 40);
    QTableView* rows = list().view();
    // Makes sure that row 30 is out of sight at first; if the rows fitted the window, the walk
    // below would prove nothing about scrolling.
    ASSERT_FALSE(ostrand::test::whollyInSight(*rows->viewport(),
                                              rows->visualRect(list().model()->index(29, 0))));
    ASSERT_TRUE(ostrand::test::tabTo(QStringLiteral("ssList")));
    // The cursor starts on row 1, so 39 presses bring it to row 40.
    EXPECT_TRUE(cursorKeptInSight(list(), Qt::Key_Down, 39));
    EXPECT_EQ(list().activeRow(), 40);
    // Moving the cursor must not open a form, as a click on a row does.
    EXPECT_TRUE(opened_.empty());
}

TEST_F(SelectScreenTest, EveryWorkModeIsWalkedByTabAndByAnnouncedNames) {
    const struct {
        int mode;  // 0: the prefecture's look-up
        QStringList order;
    } cases[] = {
        {2, {"cmbErrKbn", "cmdSearch", "ssList", "cmdDel", "cmdCancel"}},
        {3, {"cmbErrKbn", "cmdSearch", "ssList", "cmdDel", "cmdCancel"}},
        {4, {"cmbErrKbn", "cmdSearch", "ssList", "cmdPrint", "picPrint", "cmdCancel"}},
        {0, {"cmbList", "cmbErrKbn", "cmdSearch", "ssList", "cmdPrint", "picPrint", "cmdCancel"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        if (c.mode == 0) {
            // Both kinds with a count get a received file, so the search finds forms whichever
            // kind is chosen.
            startPrefecture(0, 3, 1);
            writeReceived(2, "205", {{.numbering = "1320500001", .insurer = "205"}});
            writeReceived(3, "205", {{.numbering = "1320500009", .insurer = "205"}});
        } else {
            startInsurer(2, c.mode);
            writeStore(2, fiveHouseholds());
        }
        ASSERT_TRUE(open());
        EXPECT_TRUE(ostrand::test::announcesEveryControl(*screen_,
                                                         QStringLiteral("調査票登録　データ検索")));
        EXPECT_TRUE(ostrand::test::walksInOrder(*screen_, c.order));
        screen_->PrintRunning = false;
        screen_.reset();
    }
}

}  // namespace
}  // namespace ostrand::lists::test
