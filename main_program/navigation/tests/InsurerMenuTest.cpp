// The insurer's processing menu: counts and dates from the management
// table, the choice of a form kind and what it sets, the work buttons'
// rules, the work screens and the refresh after them, and its end.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "NavigationInstall.h"
#include "navigation/frmMenu.h"
#include "ostrand/Configuration.h"
#include "ostrand/ProgramState.h"
#include "ui/ScreenDirectory.h"
#include "ui/ScreenLook.h"

namespace ostrand::nav::test {
using namespace ostrand::ui;
namespace {

class InsurerMenuTest : public NavigationTest {
  protected:
    ~InsurerMenuTest() override {
        for (const char* name : {"frmNohinList", "frmAppendSe", "frmDataAccept", "frmList"})
            ui::registerScreen(name, {});
    }
    bool start(const std::vector<testsupport::IniSetting>& overrides = {}) {
        if (!startOn(overrides)) return false;
        state().ShownEraName = sj(u8"令和");
        return true;
    }
    frmMenu& menu() {
        if (!menu_) {
            menu_ = std::make_unique<frmMenu>();
            menu_->show();
        }
        return *menu_;
    }
    template <typename W = QLabel>
    W* at(const QString& name) {
        W* w = menu().findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QString text(const QString& name) { return at(name)->text(); }
    QPushButton* work(int i) { return at<QPushButton>(QStringLiteral("cmdMenu%1").arg(i)); }
    QPushButton* option(int i) { return at<QPushButton>(QStringLiteral("optList%1").arg(i)); }
    // The five work buttons as "1" (on) and "0" (off).
    std::string works() {
        std::string on;
        for (int i = 0; i < 5; ++i) on += work(i)->isEnabled() ? '1' : '0';
        return on;
    }

    std::unique_ptr<frmMenu> menu_;
};

TEST_F(InsurerMenuTest, ShowsTheCountsAndSubmissionDatesOfEachKind) {
    ASSERT_TRUE(start({{"VAL", "VAL_NOHIN_DATE_HOSHLD", "2023/10/01"}}));
    writeStore(1, "0");
    writeStore(2, std::string(1234, '1') + "00000D");
    writeStore(3, "12");
    EXPECT_EQ(menu().windowTitle(), QStringLiteral("ケルナ　報告システム (Ver.)"));
    EXPECT_EQ(text("lblItem"), QStringLiteral("令和05年度　東京都　千代田区"));
    const char* counts[] = {"0", "1", "1,234", "5", "2", "0"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(text(QStringLiteral("lblCnt%1").arg(i)), counts[i]);
    EXPECT_EQ(text("lblMakeDate0"), QStringLiteral("―"));
    EXPECT_EQ(text("lblMakeDate1"), QStringLiteral("2023/10/01"));
    EXPECT_EQ(text("lblMakeDate2"), QStringLiteral("―"));
    EXPECT_TRUE(option(0)->isEnabled() && option(1)->isEnabled() && option(2)->isEnabled());
    EXPECT_FALSE(at<QGroupBox>("fraSyori")->isEnabled());
    EXPECT_EQ(works(), "00000");
    EXPECT_TRUE(at<QPushButton>("cmdEnd")->isEnabled());
    EXPECT_TRUE(state().CurrentChosahyoKbn.empty());
    EXPECT_TRUE(boxes().empty());
}

TEST_F(InsurerMenuTest, ChoosingAKindSetsItsWorkAndButtons) {
    ASSERT_TRUE(start({{"VAL", "VAL_NOHIN_DATE_HOSHLD", "2023/10/01"}}));
    writeStore(1, "0");
    writeStore(2, "01");
    writeStore(3, "2");
    struct Case {
        int option;
        const char* works;
    };
    // Insurer form: no list, no attachment sheet; household form with a
    // submission date: all; member form without one: no attachment sheet.
    for (const Case& c : {Case{0, "11010"}, Case{1, "11111"}, Case{2, "11011"}}) {
        option(c.option)->click();
        EXPECT_EQ(works(), c.works) << c.option;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(backColor(option(i)) == fromBgr(bgr::ChosenKind), i == c.option);
    }
    option(1)->click();
    const ProgramState& s = state();
    EXPECT_EQ(s.CurrentChosahyoKbn, "2");
    EXPECT_EQ(s.ChosahyoCaption, sj(u8"世帯票"));
    EXPECT_EQ(s.CurrentDataFile, "TZ_R05_CYOSA_SE.txt");
    EXPECT_EQ(s.CurrentNohinDate, "2023/10/01");
    EXPECT_EQ(s.CurrentReadLog, "DataRead_SE.log");
    EXPECT_TRUE(s.CurrentNohinFile.ends_with("/OUT_DATA/TZ_R05_13101_SE.txt"));
    EXPECT_EQ(s.ChkErrMsgTableSE.count, 2);
    EXPECT_EQ(s.ChkErrMsgTableKI.count, 0);
    EXPECT_EQ(at<QGroupBox>("fraSyori")->title(), QStringLiteral("世帯票登録作業"));

    menu().findChild<QPushButton*>("cmdCancel")->click();
    EXPECT_EQ(menu().result(), QDialog::Rejected);
    EXPECT_EQ(s.ChkErrMsgTableSE.count, 0);
}

// A store that a reception ended midway left aside is put back when its
// kind is chosen: without a word, or, beside a store, with the store found
// kept under its own name and the user told once.
TEST_F(InsurerMenuTest, ChoosingAKindPutsBackAStoreLeftAside) {
    ::setenv("TZSYS_FIXED_TIME", "20240102030405", 1);
    ASSERT_TRUE(start());
    writeStore(2, "01");
    const std::filesystem::path store = install().folder("DATA") / "TZ_R05_CYOSA_SE.txt";
    const std::string setAside = testsupport::readFile(store);
    const std::string backup = store.string() + ".bak";
    const std::string kept = store.string() + ".interrupted-20240102030405";
    for (const bool storeBeside : {false, true}) {
        SCOPED_TRACE(storeBeside ? "a store beside" : "the backup alone");
        msgbox::clearJournal();
        std::filesystem::rename(store, backup);
        if (storeBeside) testsupport::writeFile(store, "unfinished\r\n");
        QTest::mouseClick(option(1), Qt::LeftButton);
        EXPECT_EQ(testsupport::readFile(store), setAside);
        EXPECT_FALSE(std::filesystem::exists(backup));
        EXPECT_EQ(std::filesystem::exists(kept), storeBeside);
        EXPECT_EQ(boxes().size(), storeBeside ? 1u : 0u);
        if (storeBeside) {
            EXPECT_NE(boxes()[0].text.find("TZ_R05_CYOSA_SE.txt.interrupted-20240102030405"),
                      std::string::npos);
        }
    }
    ::unsetenv("TZSYS_FIXED_TIME");
}

TEST_F(InsurerMenuTest, KindsNotSurveyedAreShutAndAMissingStoreIsNoError) {
    ASSERT_TRUE(start({{"VAL", "VAL_INSUR_TAISYO", "1"}, {"VAL", "VAL_ASSOC_TAISYO", "1"}}));
    menu();
    EXPECT_TRUE(boxes().empty());
    EXPECT_FALSE(option(0)->isEnabled());
    EXPECT_TRUE(option(1)->isEnabled());
    EXPECT_FALSE(option(2)->isEnabled());
    for (const char* name : {"lblWaku0", "lblWaku4", "lblCnt0", "lblCnt1", "lblMakeDate2"})
        EXPECT_FALSE(at<QWidget>(name)->isEnabled()) << name;
    // The red count of a kind not surveyed is greyed like the rest of its row.
    const QColor greyed = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText);
    EXPECT_EQ(at<QWidget>("lblCnt0")->palette().color(QPalette::Disabled, QPalette::WindowText),
              greyed);
    EXPECT_TRUE(at<QWidget>("lblCnt2")->isEnabled());
    EXPECT_EQ(text("lblMakeDate0"), QStringLiteral("-"));
    option(1)->click();
    EXPECT_EQ(works(), "10010");

    // With a store file, the kinds not surveyed read 0 and "―".
    writeStore(1, "0");
    writeStore(2, "0");
    menu_.reset();
    EXPECT_EQ(text("lblCnt1"), QStringLiteral("0"));
    EXPECT_EQ(text("lblCnt3"), QStringLiteral("1"));
    EXPECT_EQ(text("lblMakeDate0"), QStringLiteral("―"));
}

TEST_F(InsurerMenuTest, ASubmissionDateWithoutFormsStillOffersTheAttachmentSheet) {
    ASSERT_TRUE(start({{"VAL", "VAL_NOHIN_DATE_HOSHLD", "2023/10/01"}}));
    writeStore(1, "0");
    option(1)->click();
    EXPECT_EQ(works(), "10110");
}

TEST_F(InsurerMenuTest, AMissingCheckMessageTableKeepsTheWorkShut) {
    ASSERT_TRUE(start());
    std::filesystem::remove(install().table("ErrMsg_KI.txt"));
    option(2)->click();
    EXPECT_EQ(lastMessage().rfind("B0010:", 0), 0u);
    EXPECT_EQ(state().CurrentChosahyoKbn, "3");
    EXPECT_FALSE(at<QGroupBox>("fraSyori")->isEnabled());
    EXPECT_EQ(works(), "00000");
}

TEST_F(InsurerMenuTest, WorkScreensOpenOrTellTheyAreNotThereAndTheMenuRefreshes) {
    ASSERT_TRUE(start());
    writeStore(2, "0");
    option(1)->click();
    work(1)->click();
    EXPECT_EQ(lastMessage(), sj(u8"B0900:「提出用調査票ﾌｧｲﾙ作成」/は、まだ利用できません。/"));
    EXPECT_EQ(works(), "11011");

    bool lockedWhileOpen = false;
    ui::registerScreen("frmNohinList", [&](QWidget* opener) {
        lockedWhileOpen = opener == &menu() && !work(0)->isEnabled() &&
                          !at<QPushButton>("cmdEnd")->isEnabled() && !option(0)->isEnabled();
        // The screen made the submission file and a new form was stored.
        testsupport::writeFile(outData("TZ_R05_13101_SE.txt"), "submitted\r\n");
        state().Settings.set("VAL_NOHIN_DATE_HOSHLD", "2024/01/05");
        vn_WriteIni(state().IniFilePath, "VAL", "VAL_NOHIN_DATE_HOSHLD", "2024/01/05");
        writeStore(2, "01");
    });
    work(1)->click();
    EXPECT_TRUE(lockedWhileOpen);
    EXPECT_EQ(text("lblCnt2"), QStringLiteral("1"));
    EXPECT_EQ(text("lblMakeDate1"), QStringLiteral("2024/01/05"));
    EXPECT_EQ(works(), "11111");
    EXPECT_TRUE(option(0)->isEnabled());

    std::string kindSeen;
    ui::registerScreen("frmAppendSe", [&](QWidget*) { kindSeen = state().CurrentChosahyoKbn; });
    work(2)->click();
    EXPECT_EQ(kindSeen, "2");
}

// While this menu shows the household submission's date, another copy of
// the program on the installation changes the submission: it withdraws it
// (the date "―", the file gone), is midway through withdrawing it (the
// file set aside, the date not yet written), or makes it anew. The sheet
// opens only on a submission whose date and file stand; otherwise the menu
// shows what the files say and tells that the file is not there.
TEST_F(InsurerMenuTest, TheAttachmentSheetOpensOnlyOnASubmissionThatStands) {
    ASSERT_TRUE(start());
    writeStore(2, "01");
    const std::filesystem::path file = outData("TZ_R05_13101_SE.txt");
    const auto submit = [&](const char8_t* date, bool withFile) {
        if (withFile)
            testsupport::writeFile(file, "submitted\r\n");
        else
            std::filesystem::remove(file);
        vn_WriteIni(state().IniFilePath, "VAL", "VAL_NOHIN_DATE_HOSHLD", sj(date));
    };
    bool opened = false;
    ui::registerScreen("frmAppendSe", [&](QWidget*) { opened = true; });
    const struct {
        const char* name;
        const char8_t* date;
        bool file;
        bool opens;
        const char* works;
    } cases[] = {{"as shown", u8"2023/10/01", true, true, "11111"},
                 {"made anew", u8"2024/01/05", true, true, "11111"},
                 {"withdrawn", u8"―", false, false, "11011"},
                 {"file set aside", u8"2023/10/01", false, false, "11111"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        submit(u8"2023/10/01", true);
        menu_.reset();
        option(1)->click();
        ASSERT_EQ(works(), "11111");
        msgbox::clearJournal();
        opened = false;

        submit(c.date, c.file);
        work(2)->click();
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(text("lblMakeDate1"), QString::fromUtf8(c.date));
        EXPECT_EQ(works(), c.works);
        EXPECT_EQ(state().CurrentNohinDate, sj(c.date));
        if (c.opens) {
            EXPECT_TRUE(boxes().empty()) << lastMessage();
        } else {
            ASSERT_EQ(boxes().size(), 1u);
            EXPECT_EQ(lastMessage(), sj(u8"B0030:提出用調査票ﾌｧｲﾙ//") + file.string());
        }
        EXPECT_TRUE(menu().isVisible());
        EXPECT_TRUE(option(0)->isEnabled());
    }
}

TEST_F(InsurerMenuTest, ARefreshThatFailsClosesTheMenu) {
    ASSERT_TRUE(start());
    writeStore(2, "0");
    option(1)->click();
    ui::registerScreen("frmDataAccept", [&](QWidget*) {
        testsupport::writeFile(install().folder("DATA") / "TZ_R05_CYOSA_SE.txt", "short\r\n");
    });
    work(3)->click();
    EXPECT_EQ(lastMessage().rfind(sj(u8"B0010:管理情報/tzLH_KnrTblGet/RTN = -"), 0), 0u);
    EXPECT_EQ(menu().result(), QDialog::Rejected);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu().isVisible(); }));

    // A first display that fails closes the menu as soon as it is shown.
    menu_.reset();
    msgbox::clearJournal();
    menu();
    EXPECT_EQ(boxes().size(), 1u);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !menu().isVisible(); }));
}

TEST_F(InsurerMenuTest, TheEndButtonAndEscEndTheProgram) {
    ASSERT_TRUE(start());
    at<QPushButton>("cmdEnd")->click();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(lastLogLine().rfind("End B0040", 0), 0u) << lastLogLine();
    menu().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&menu()));
    QTest::keyClick(&menu(), Qt::Key_Escape);
    EXPECT_EQ(exits, 2);
}

}  // namespace
}  // namespace ostrand::nav::test
