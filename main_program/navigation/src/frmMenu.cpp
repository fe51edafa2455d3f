/*
 * Builds the processing menu: three buttons that choose a kind of form, five that open the work on
 * it, and rows of counts and submission dates. InitDisp loads the dates and the management table,
 * showCounts puts them on the screen and BtnCtrl derives from them which buttons can be pressed.
 * chooseKind stores the chosen kind, its files and its captions in the shared ProgramState and
 * opens the work buttons. openWork shuts the menu while another screen is up and runs InitDisp
 * again afterwards, so the numbers and buttons follow what was done there.
 */
#include "navigation/frmMenu.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "MenuKinds.h"
#include "ShowMessage.h"
#include "navigation/frmSagyoKbn.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/FileUtil.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/StoreLeftovers.h"
#include "ostrand/SubmissionWithdrawal.h"
#include "ostrand/SysErr.h"
#include "ostrand/TableLoaders.h"
#include "ostrand/TextUtil.h"
#include "platform/Paths.h"
#include "ui/QtText.h"
#include "ui/ScreenDirectory.h"
#include "ui/ScreenLook.h"
#include "ui/WaitCursor.h"

namespace ostrand::nav {
using namespace ostrand::ui;
namespace {

// The position of an entry is its Work value and its index in cmdMenu_. The first entry names no
// screen because openWork builds frmSagyoKbn itself.
const WorkButton kWorkButtons[] = {
    {"調査票登録", "作業区分画面を表示します", {}},
    {"提出用調査票ﾌｧｲﾙ作成", "提出用調査票ﾌｧｲﾙ作成画面を表示します", "frmNohinList"},
    {"添付書作成", "添付書作成画面を表示します", "frmAppendSe"},
    {"データ受付", "データ受付画面を表示します", "frmDataAccept"},
    {"調査票登録一覧", "調査票登録一覧画面を表示します", "frmList"},
};
// Unscoped, so that the values serve directly as indices into cmdMenu_ and kWorkButtons; the order
// has to match that table.
enum Work { Register, Submission, Attachment, Reception, List };

QString q(std::u8string_view text) {
    return QString::fromUtf8(reinterpret_cast<const char*>(text.data()),
                             static_cast<qsizetype>(text.size()));
}

std::string cp(std::u8string_view text) { return sjis(text); }

// Only the setting "2" counts as surveyed. For other values the kind's button and rows are greyed,
// its counts show 0 and its date a dash.
bool surveyed(const MenuKind& kind) { return state().Settings[kind.flagKey] == "2"; }

// Runs when a kind is chosen and when the menu closes, so check messages of one kind do not stay
// behind for the next.
void discardCheckTables() {
    ProgramState& s = state();
    for (ChkErrMsgTable* t : {&s.ChkErrMsgTableHS, &s.ChkErrMsgTableSE, &s.ChkErrMsgTableKI})
        t->clear();
}

QString countText(int32_t n) {
    std::string text = std::to_string(n);
    return QString::fromStdString(tz_FormatComma(text));
}

// Fixed column widths shared by the heading and the rows of the counts.
constexpr int kNameWidth = 76;
constexpr int kColonWidth = 12;
constexpr int kCountWidth = 64;
constexpr int kSlashWidth = 18;

// Each row has a layout of its own, so only these fixed widths keep the columns of different rows
// in line.
QLabel* columnLabel(QWidget* parent, const QString& text, int width, Qt::Alignment align) {
    auto* label = new QLabel(text, parent);
    label->setFixedWidth(width);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

}  // namespace

frmMenu::frmMenu(QWidget* parent) : ProcessingMenu("frmMenu", 90, parent) {
    QWidget* body = this->body();
    auto* choose = new QHBoxLayout;
    auto* fraList = new QGroupBox(QStringLiteral("調査票選択"), body);
    fraList->setObjectName(QStringLiteral("fraList"));
    auto* options = new QVBoxLayout(fraList);
    auto* group = new QButtonGroup(this);
    // The button's id in the group is also its index in optList_ and kMenuKinds; idClicked hands
    // that number to chooseKind.
    for (int i = 0; i < 3; ++i) {
        const MenuKind& k = kMenuKinds[static_cast<std::size_t>(i)];
        QPushButton* o = makeButton(fraList, qPrintable(QStringLiteral("optList%1").arg(i)),
                                    q(k.caption), q(k.tip), 11.25);
        o->setCheckable(true);
        // Option buttons: announced as such, not as check boxes.
        o->setAutoExclusive(true);
        o->setMinimumSize(px(1800), px(600));
        group->addButton(o, i);
        options->addWidget(o);
        optList_[static_cast<std::size_t>(i)] = o;
    }
    connect(group, &QButtonGroup::idClicked, this, &frmMenu::chooseKind);
    choose->addWidget(fraList);

    fraSyori_ = new QGroupBox(QStringLiteral("調査票登録作業"), body);
    fraSyori_->setObjectName(QStringLiteral("fraSyori"));
    auto* works = new QVBoxLayout(fraSyori_);
    for (int i = 0; i < 5; ++i) {
        QPushButton* b = makeWorkButton(fraSyori_, i, kWorkButtons[i], 9.75);
        b->setMinimumSize(px(2900), px(375));
        works->addWidget(b);
        cmdMenu_[static_cast<std::size_t>(i)] = b;
    }
    choose->addWidget(fraSyori_, 1);
    content()->addLayout(choose);

    // Counts of each kind, with errors or warnings (red) and normal, then
    // the dates of the submission files, framed by brackets.
    auto* counts = new QVBoxLayout;
    counts->setSpacing(px(30));
    auto* heading = new QHBoxLayout;
    heading->setSpacing(0);
    // Skips the name and the colon, 76 + 12 = 88 pixels, so that the headings stand over the count
    // columns.
    heading->addSpacing(kNameWidth + kColonWidth);
    const struct {
        const char* name;
        QString text;
        int width;
    } heads[] = {{"lblSubTitle0", QStringLiteral("ｴﾗｰ･警告"), kCountWidth},
                 {"lblSubTitle1", QStringLiteral("/"), kSlashWidth},
                 {"lblSubTitle2", QStringLiteral("正常"), kCountWidth}};
    for (const auto& h : heads) {
        // The width tells the slash from the two count headings, so kSlashWidth and kCountWidth
        // must stay different.
        QLabel* l = columnLabel(body, h.text, h.width,
                                h.width == kSlashWidth ? Qt::AlignHCenter : Qt::AlignRight);
        l->setObjectName(QString::fromLatin1(h.name));
        heading->addWidget(l);
    }
    // Found by its object name, so this has to come after the loop that names the labels.
    setTextColor(body->findChild<QLabel*>(QStringLiteral("lblSubTitle0")), fromBgr(bgr::Red));
    heading->addSpacing(kSlashWidth);
    counts->addLayout(heading);
    // Rows 0 to 2 hold counts and rows 3 to 5 dates, both in the order of kMenuKinds: i = 4 is the
    // date row of kind 1.
    for (int i = 0; i < 6; ++i) {
        const bool countRow = i < 3;
        const std::size_t kind = static_cast<std::size_t>(i % 3);
        auto* row = new QWidget(body);
        // The names skip number 3: the count rows are lblWaku0 to lblWaku2, the date rows lblWaku4
        // to lblWaku6.
        row->setObjectName(QStringLiteral("lblWaku%1").arg(countRow ? i : i + 1));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(0);
        line->addWidget(
            columnLabel(row, u'[' + q(kMenuKinds[kind].caption), kNameWidth, Qt::AlignLeft));
        line->addWidget(columnLabel(row, QStringLiteral(":"), kColonWidth, Qt::AlignHCenter));
        if (countRow) {
            for (int j = 0; j < 2; ++j) {
                QLabel* c = columnLabel(row, QStringLiteral("0"), kCountWidth, Qt::AlignRight);
                c->setObjectName(QStringLiteral("lblCnt%1").arg(2 * i + j));
                setTextColor(c, j == 0 ? fromBgr(bgr::Red) : QColor(Qt::black));
                // Two labels to a kind, errors and warnings at the even index and normal at the
                // odd one: kind 1 owns 2 and 3. showCounts relies on this layout.
                lblCnt_[2 * kind + static_cast<std::size_t>(j)] = c;
                line->addWidget(c);
                if (j == 0)
                    line->addWidget(
                        columnLabel(row, QStringLiteral("/"), kSlashWidth, Qt::AlignHCenter));
            }
            countRows_[kind] = row;
        } else {
            // As wide as both counts and their slash, 2 * 64 + 18 = 146 pixels, so that the
            // closing brackets line up in all six rows.
            QLabel* date = columnLabel(row, QStringLiteral("-"), 2 * kCountWidth + kSlashWidth,
                                       Qt::AlignHCenter);
            date->setObjectName(QStringLiteral("lblMakeDate%1").arg(kind));
            lblMakeDate_[kind] = date;
            line->addWidget(date);
            dateRows_[kind] = row;
        }
        line->addWidget(columnLabel(row, QStringLiteral("］"), kSlashWidth, Qt::AlignHCenter));
        if (i == 3) counts->addSpacing(px(90));
        counts->addWidget(row);
    }
    auto* centred = new QHBoxLayout;
    centred->addStretch(1);
    centred->addLayout(counts);
    centred->addStretch(1);
    content()->addLayout(centred);
}

// Serves the first display and every refresh. A false result means the menu cannot go on; openWork
// and submissionStands then close it with reject().
bool frmMenu::InitDisp() {
    ui::WaitCursor wait;
    ProgramState& s = state();
    return trapped({"frmMenu.InitDisp", u8"初期表示", u8"InitDisp"}, [&] {
        s.clearPendingMessage();
        for (QLabel* c : lblCnt_) c->setText(QStringLiteral("0"));
        // Done until a first load has succeeded. Later refreshes skip it, which keeps the chosen
        // kind and the open work group.
        if (!loaded_) {
            showTitles(cp(u8"　") + s.Settings["VAL_HOKENSYA_NAME"]);
            s.CurrentChosahyoKbn.clear();
            for (std::size_t i = 0; i < kMenuKinds.size(); ++i) {
                countRows_[i]->setEnabled(surveyed(kMenuKinds[i]));
                dateRows_[i]->setEnabled(surveyed(kMenuKinds[i]));
            }
            syoriEnabled_ = false;
            fraSyori_->setEnabled(false);
        }
        // Another copy of the program on the installation may have made or
        // withdrawn a submission since the last display: the dates are read
        // afresh, as the counts are.
        readSubmissionDates();
        // Three outcomes: a table that was read is shown; a failure with a nonzero LastRtn is
        // reported and ends the display; a false result with LastRtn 0 is no error and leaves the
        // counts at the zeros set above.
        if (tz_TZLH_KnrTblGet(s.LastRtn)) {
            showCounts();
        } else if (s.LastRtn != 0) {
            showMessage("B0010", cp(u8"管理情報"), "tzLH_KnrTblGet",
                        "RTN = " + std::to_string(s.LastRtn));
            return false;
        }
        loaded_ = true;
        // Comes last because it judges by the dates and the table loaded above.
        BtnCtrl();
        return true;
    });
}

// Needs at least one row in KnrTable, since front() on an empty table is undefined; InitDisp calls
// it only after a successful read.
void frmMenu::showCounts() {
    const ProgramState& s = state();
    const rec::KnrTblRec& row = s.KnrTable.rows.front();
    for (std::size_t i = 0; i < kMenuKinds.size(); ++i) {
        const MenuKind& k = kMenuKinds[i];
        // One table row carries the counts of all kinds; the member pointer in the MenuKind picks
        // the group that belongs to this one.
        const rec::KnrKindCounts& n = row.*k.counts;
        const bool on = surveyed(k);
        lblCnt_[2 * i]->setText(on ? countText(n.notNormal) : QStringLiteral("0"));
        lblCnt_[2 * i + 1]->setText(on ? countText(n.normal) : QStringLiteral("0"));
        lblMakeDate_[i]->setText(on ? ui::fromCp932(s.Settings[k.dateKey]) : QStringLiteral("―"));
    }
}

// Works from the state alone, so it can run after any change to the table, the dates or
// syoriEnabled_.
void frmMenu::BtnCtrl() {
    const ProgramState& s = state();
    for (std::size_t i = 0; i < kMenuKinds.size(); ++i)
        optList_[i]->setEnabled(surveyed(kMenuKinds[i]));
    if (!syoriEnabled_) {
        for (QPushButton* b : cmdMenu_) b->setEnabled(false);
        return;
    }
    // openWork switches these off before it opens a screen, and this is where they come back.
    // Registering and receiving data need no stored records.
    for (QPushButton* b : {cmdEnd(), cmdCancel(), cmdMenu_[Register], cmdMenu_[Reception]})
        b->setEnabled(true);
    // Has to stand before the use of rows.front() below. Without a table row there is nothing to
    // submit, attach or list.
    if (s.KnrTable.count == 0) {
        for (Work w : {Submission, Attachment, List}) cmdMenu_[w]->setEnabled(false);
        return;
    }
    const MenuKind* kind = currentMenuKind();
    if (kind == nullptr) return;
    const int32_t n = (s.KnrTable.rows.front().*kind->counts).records;
    // The insurer kind gets neither list nor attachment: with one insurer record only the
    // submission button of these three is on.
    const bool forms = kind->kind != FormKind::Insurer;
    cmdMenu_[Submission]->setEnabled(n > 0);
    cmdMenu_[List]->setEnabled(forms && n > 0);
    // Depends on a submission having been made, not on the number of records.
    cmdMenu_[Attachment]->setEnabled(forms && s.Settings[kind->dateKey] != noSubmissionDate());
}

void frmMenu::chooseKind(int index) {
    ProgramState& s = state();
    for (std::size_t i = 0; i < optList_.size(); ++i)
        setBackColor(optList_[i],
                     static_cast<int>(i) == index ? fromBgr(bgr::ChosenKind) : buttonFace());
    optList_[static_cast<std::size_t>(index)]->setChecked(true);
    // A run-time error here leaves the work shut without a word.
    bool chosen = false;
    try {
        const MenuKind& k = kMenuKinds.at(static_cast<std::size_t>(index));
        const SettingsMirror& m = s.Settings;
        // The order of the steps matters from here on: the submission path is built from
        // CurrentChosahyoKbn, and the recovery works on the data file just stored.
        discardCheckTables();
        fraSyori_->setTitle(q(k.workCaption));
        s.CurrentChosahyoKbn = kindDigit(k.kind);
        s.CurrentDataFile = m[k.dataKey];
        s.CurrentNohinDate = m[k.dateKey];
        s.CurrentReadLog = m[k.logKey];
        s.CurrentNohinFile = submissionFilePath(s.CurrentChosahyoKbn);
        recoverStoreLeftovers(platform::joinPath(m["DATA"], "\\" + s.CurrentDataFile));
        // The kind counts as chosen only once its check texts are loaded. On failure the state
        // above is already changed, but the work group stays shut.
        if (tz_GetChkErrTxt(k.errMsgKind)) {
            s.ChosahyoCaption = cp(k.caption);
            chosen = true;
        }
    } catch (...) {
        chosen = false;
    }
    // Set before BtnCtrl, which turns every work button off while this is false.
    syoriEnabled_ = chosen;
    fraSyori_->setEnabled(chosen);
    BtnCtrl();
}

// Tells whether the current kind's submission is both recorded and on disk. If not, it refreshes
// the menu and reports the path, or closes the menu when the refresh fails.
bool frmMenu::submissionStands() {
    const MenuKind* kind = currentMenuKind();
    if (kind == nullptr) return false;
    readSubmissionDates();
    const std::string path = submissionFilePath(kindDigit(kind->kind));
    std::string file;
    // The return value tells whether the check itself worked; the answer comes back in file, with
    // "1" for a file that exists.
    if (state().Settings[kind->dateKey] != noSubmissionDate() && vn_ChkExistFile(path, file) &&
        file == "1")
        return true;
    if (!InitDisp()) {
        reject();
        return false;
    }
    showMessage("B0030", cp(u8"提出用調査票ﾌｧｲﾙ"), {}, path);
    return false;
}

void frmMenu::openWork(int index) {
    ProgramState& s = state();
    // Only the household and member buttons are looked at, as BtnCtrl keeps the attachment off for
    // the insurer kind. Leaving here happens before anything is disabled, so the menu stays
    // usable.
    if (index == Attachment) {
        if (optList_[1]->isChecked())
            s.CurrentChosahyoKbn = kindDigit(FormKind::Household);
        else if (optList_[2]->isChecked())
            s.CurrentChosahyoKbn = kindDigit(FormKind::Member);
        if (!submissionStands()) return;
    }
    for (std::size_t i = 0; i < optList_.size(); ++i)
        if (!optList_[i]->isChecked()) optList_[i]->setEnabled(false);
    for (QPushButton* b : cmdMenu_) b->setEnabled(false);
    cmdEnd()->setEnabled(false);
    cmdCancel()->setEnabled(false);
    body()->setEnabled(false);

    const QString caption = cmdMenu_[static_cast<std::size_t>(index)]->text();
    if (index == Register) {
        frmSagyoKbn dialog(this);
        dialog.showModal();
    } else {
        ui::openScreen(kWorkButtons[index].screen, this, caption);
    }
    // The work may have changed records or submissions. When the reload fails the menu closes and
    // its body is left disabled.
    if (!InitDisp()) {
        reject();
        return;
    }
    // Enabling the body does not override buttons disabled one by one, so what BtnCtrl decided in
    // InitDisp holds.
    body()->setEnabled(true);
}

// Both accept() and reject() of a QDialog pass through here, so the tables are cleared whichever
// way the menu is left.
void frmMenu::done(int result) {
    discardCheckTables();
    ModalScreen::done(result);
}

}  // namespace ostrand::nav
