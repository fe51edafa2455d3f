// After a box of the program over an entry form is answered, the keys go
// on where the code behind the box put the cursor, or where it was, as the
// window manager hands the keyboard back: under Xvfb with openbox, on an
// installation that holds the sample household forms, round after round.
// On a new form from 作業区分's 新　規 the extraction number is typed
// where the form opens with the cursor, ★エラーチェック★ and 登　録 are
// clicked, and the box naming the first required item missing is answered
// (by Return and by a click on OK in turn): the cursor must be on that
// item, and the next key and Return choose it, the extraction number as
// typed. On the household form a click elsewhere, the registered-form list
// opened and closed, then 7 and Return must go into the extraction number;
// and a stored form opened from 修　正's search, changed and checked, a
// cell of another grid clicked and 登　録's question answered いいえ (by N
// and by a click in turn) must keep the keyboard on 登　録: 6 and Return
// then change no cell.
// entry_box_focus <BIN folder> <picture folder> <rounds per form>
// Prints each round and the failures counted, with a picture of each form
// as the keyboard came back in the first round and after each failed
// round; exits 1 when a round failed.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "EntryRounds.h"
#include "ScreenshotSession.h"
#include "XActivation.h"
#include "grid/GridControl.h"
#include "household/frmSetai.h"
#include "lists/ListScreens.h"
#include "member/frmKumiHyo.h"
#include "ostrand/DataStoreWrappers.h"
#include "platform/Paths.h"

namespace {

using namespace ostrand;
using test::RoundEnd;

// A form kind with the required item a new form with only its extraction
// number lacks first, and the key that chooses the item's first code; and
// whether its registered-form list is opened over the new form too.
struct RequiredItem {
    test::EntryForm form;
    grid::GridControl& (*grid)(QWidget& form, int index);
    int numberGrid;
    int numberCol;
    const char* number;  // typed, as the cell shows it
    int itemGrid;
    int itemCol;
    const char* box;
    Qt::Key choice;
    const char* chosen;
    bool throughTheList;
};
grid::GridControl& householdGrid(QWidget& form, int index) {
    return static_cast<household::frmSetai&>(form).ssSetai(index);
}
const RequiredItem kHousehold{
    .form = {"optList1", "frmSetai"},
    .grid = householdGrid,
    .numberGrid = 1,
    .numberCol = 3,
    .number = "123456",
    .itemGrid = 1,
    .itemCol = 4,
    .box = "擬制世帯であるかを選択して下さい。",
    .choice = Qt::Key_1,
    .chosen = "1 擬制世帯",
    .throughTheList = true,
};
const RequiredItem kMember{
    .form = {"optList2", "frmKumiHyo"},
    .grid = [](QWidget& form, int index) -> grid::GridControl& {
        return static_cast<member::frmKumiHyo&>(form).ssKumi(index);
    },
    .numberGrid = 0,
    .numberCol = 4,
    .number = "12345",
    .itemGrid = 5,
    .itemCol = 3,
    .box = "組合員との続柄を選択して下さい。",
    .choice = Qt::Key_0,
    .chosen = "0 組合員",
    .throughTheList = false,
};

void typeText(const char* text) {
    for (const char* c = text; *c != '\0'; ++c) test::typeKeys({static_cast<Qt::Key>(*c)});
}

void click(QWidget& window, const char* name) {
    QTest::mouseClick(test::button(window, name), Qt::LeftButton);
}

bool hasKeyboardOn(grid::GridControl& grid, int col, int row) {
    return grid.isAncestorOf(QApplication::focusWidget()) && grid.activeCol() == col &&
           grid.activeRow() == row;
}

// How one step of a round ended.
RoundEnd report(bool reached, bool held, const char* screen, const QString& what) {
    if (!reached) {
        std::printf("%s: %s: not reached as a clerk reaches it\n", screen, qPrintable(what));
        std::fflush(stdout);
        return RoundEnd::NotReached;
    }
    std::printf("%s: %s: %s\n", held ? "ok" : "FAILED", screen, qPrintable(what));
    std::fflush(stdout);
    return held ? RoundEnd::Held : RoundEnd::Failed;
}

// The worse of two ends of a round.
RoundEnd worse(RoundEnd a, RoundEnd b) {
    if (a == RoundEnd::NotReached || b == RoundEnd::NotReached) return RoundEnd::NotReached;
    return a == RoundEnd::Failed || b == RoundEnd::Failed ? RoundEnd::Failed : RoundEnd::Held;
}

// The required item's box on the new form, answered by Return or a click
// on OK.
RoundEnd answerRequiredItem(test::EntryRounds& rounds, QWidget& form, const RequiredItem& kind,
                            bool byKey, bool first) {
    const char* screen = kind.form.screen;
    grid::GridControl& number = kind.grid(form, kind.numberGrid);
    grid::GridControl& item = kind.grid(form, kind.itemGrid);
    const bool openedOnNumber = hasKeyboardOn(number, kind.numberCol, 1);
    typeText(kind.number);
    test::typeKeys({Qt::Key_Return});
    click(form, "cmdChk");
    QString box;
    const bool boxUp =
        rounds.answerBox([&form] { click(form, "cmdSave"); },
                         [&box, byKey](QMessageBox& shown) {
                             box = shown.text();
                             if (byKey)
                                 test::typeKeys({Qt::Key_Return});
                             else
                                 QTest::mouseClick(shown.button(QMessageBox::Ok), Qt::LeftButton);
                         });
    const bool back = boxUp && test::comesUp(form);
    const bool onItem = hasKeyboardOn(item, kind.itemCol, 1);
    if (first) rounds.picture(form, QStringLiteral("after-the-box-%1").arg(screen));
    test::typeKeys({kind.choice, Qt::Key_Return});
    const QString chosen = item.text(kind.itemCol, 1);
    const QString typed = number.text(kind.numberCol, 1);
    const bool held = openedOnNumber && onItem && box == QString::fromUtf8(kind.box) &&
                      chosen == QString::fromUtf8(kind.chosen) &&
                      typed == QLatin1String(kind.number) && rounds.strayBoxes() == 0;
    if (back && !held) rounds.pictureOfFailure(&form);
    return report(
        back, held, screen,
        QStringLiteral("「%1」 answered by %2: the cursor %3 the item; it holds "
                       "「%4」, the extraction number 「%5」")
            .arg(box, byKey ? QStringLiteral("Return") : QStringLiteral("a click"),
                 onItem ? QStringLiteral("on") : QStringLiteral("NOT on"), chosen, typed));
}

// The registered-form list opened over the household form and closed:
// the keys go into the extraction number.
RoundEnd backFromTheList(test::EntryRounds& rounds, QWidget& form, bool first) {
    grid::GridControl& household = householdGrid(form, 1);
    test::clickCell(household, 11, 1);
    bool listUp = false;
    test::onModal("frmList", [&listUp](QWidget* list) {
        listUp = test::comesUp(*list);
        click(*list, "cmdCancel");
    });
    click(form, "cmdList");
    const bool back = listUp && test::comesUp(form);
    const bool onNumber = hasKeyboardOn(household, 3, 1);
    if (first) rounds.picture(form, QStringLiteral("after-the-list-frmSetai"));
    test::typeKeys({Qt::Key_7, Qt::Key_Return});
    const QString number = household.text(3, 1);
    const bool held = onNumber && number == QLatin1String("000007") && rounds.strayBoxes() == 0;
    if (back && !held) rounds.pictureOfFailure(&form);
    return report(back, held, "frmSetai",
                  QStringLiteral("back from the list: the cursor %1 the extraction number, "
                                 "7 made it 「%2」")
                      .arg(onNumber ? QStringLiteral("on") : QStringLiteral("NOT on"), number));
}

// A new form: its required item, and the list where the kind says so.
RoundEnd onANewForm(test::EntryRounds& rounds, QWidget& work, const RequiredItem& kind, int round,
                    bool first) {
    RoundEnd end = RoundEnd::NotReached;
    test::onNewForm(work, kind.form.screen, [&](QWidget& form) {
        if (!test::comesUp(form)) return;
        end = answerRequiredItem(rounds, form, kind, round % 2 == 0, first);
        if (end != RoundEnd::NotReached && kind.throughTheList)
            end = worse(end, backFromTheList(rounds, form, first));
        rounds.closeUnsaved(form);
    });
    return end;
}

// A stored household form from 修　正's search, changed, checked and a cell
// of another grid clicked: 登　録's question answered いいえ, by N or a
// click, leaves the keyboard on 登　録, and the next keys change no cell.
RoundEnd registerAnsweredNo(test::EntryRounds& rounds, QWidget& work, int round, bool first) {
    const bool byKey = round % 2 == 0;
    RoundEnd end = RoundEnd::NotReached;
    test::onModal("frmSelect", [&](QWidget* select) {
        if (!test::comesUp(*select)) return;
        test::onModal("frmSetai", [&](QWidget* shown) {
            auto& form = static_cast<household::frmSetai&>(*shown);
            if (!test::comesUp(form)) return;
            test::clickCell(form.ssSetai(1), 11, 1);
            test::typeKeys({Qt::Key_4, Qt::Key_Return});
            click(form, "cmdChk");
            test::clickCell(form.ssSetai(2), 1, 1);
            QPushButton* save = test::button(form, "cmdSave");
            const bool boxUp = rounds.answerBox(
                [save] { QTest::mouseClick(save, Qt::LeftButton); },
                [byKey](QMessageBox& box) {
                    if (byKey)
                        test::typeKeys({Qt::Key_N});
                    else
                        QTest::mouseClick(box.button(QMessageBox::No), Qt::LeftButton);
                });
            const bool back = boxUp && test::comesUp(form);
            const bool onSave = QApplication::focusWidget() == save;
            if (first) rounds.picture(form, QStringLiteral("after-no-frmSetai"));
            form.SetData();
            const std::string before = currentRecordLine("2");
            test::typeKeys({Qt::Key_6, Qt::Key_Return});
            form.SetData();
            const bool unchanged = currentRecordLine("2") == before;
            const bool held = onSave && unchanged && rounds.strayBoxes() == 0;
            if (back && !held) rounds.pictureOfFailure(&form);
            end = report(back, held, "frmSetai",
                         QStringLiteral("stored form, 登　録 answered いいえ by %1: the keyboard "
                                        "%2 登　録, 6 %3")
                             .arg(byKey ? QStringLiteral("N") : QStringLiteral("a click"),
                                  onSave ? QStringLiteral("on") : QStringLiteral("NOT on"),
                                  unchanged ? QStringLiteral("changed no cell")
                                            : QStringLiteral("CHANGED a cell")));
            rounds.closeUnsaved(form);
        });
        grid::GridControl* listed = select->findChild<grid::GridControl*>(QStringLiteral("ssList"));
        if (listed != nullptr) test::clickCell(*listed, 1, 1);
        click(*select, "cmdCancel");
    });
    click(work, "cmdSagyo1");
    return end;
}

// The sample household forms into the installation's store, counted as
// the program counts them.
bool storeSampleHouseholds(const char* binFolder) {
    namespace fs = std::filesystem;
    const std::optional<std::string> store = platform::nativePath(storePathOfKind("2"));
    const fs::path samples =
        fs::path(binFolder) / ".." / "samples" / "municipality" / "se_clean.txt";
    std::error_code failed;
    if (!store || !fs::copy_file(samples, *store, fs::copy_options::overwrite_existing, failed)) {
        std::printf("the sample households could not be stored\n");
        return false;
    }
    int32_t rtn = 0;
    return tz_TZLH_KnrTblGet(rtn);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    test::EntryRounds rounds(argc, argv, "entry_box_focus");
    if (!rounds.started()) return 1;
    lists::registerListScreens();
    if (!storeSampleHouseholds(argv[1])) return 1;
    int round = 0;
    rounds.onForm(kHousehold.form, [&](QWidget& work, bool first) {
        if (first) round = 0;
        const RoundEnd onNew = onANewForm(rounds, work, kHousehold, round, first);
        if (onNew == RoundEnd::NotReached || !test::comesUp(work)) return RoundEnd::NotReached;
        return worse(onNew, registerAnsweredNo(rounds, work, round++, first));
    });
    rounds.onForm(kMember.form, [&](QWidget& work, bool first) {
        if (first) round = 0;
        return onANewForm(rounds, work, kMember, round++, first);
    });
    return rounds.finish("rounds lost the cursor to a box");
}
