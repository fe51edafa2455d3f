/*
 * Runs the basic settings screen: it loads the stored values into the controls, keeps the buttons
 * in step with them, and saves them or opens the menu that fits the stored user type. The
 * constructor builds the controls, InitDisp fills the lists and IniRead restores the stored
 * entries, in that order. From then on a change in a list or box ends in BtnCtrl, which reads the
 * screen through shownSettings and compares it with the mirror in state().Settings. IniWrite
 * checks and saves that same snapshot. Closing the window runs endPath_.
 */
#include "navigation/frmConfig.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include "SettingsCheckHost.h"
#include "ShowMessage.h"
#include "navigation/frmMenu.h"
#include "navigation/frmMenuTodofuken.h"
#include "navigation/frmSelectHokensya.h"
#include "ostrand/CodeLists.h"
#include "ostrand/Configuration.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "ostrand/TextUtil.h"
#include "platform/Clock.h"
#include "ui/CodeBoxes.h"
#include "ui/ProgramCaption.h"
#include "ui/QtText.h"
#include "ui/ScreenLook.h"
#include "ui/WaitCursor.h"

namespace ostrand::nav {
using namespace ostrand::ui;
namespace {

// Text that code page 932 cannot hold becomes an empty string here, so a caller cannot tell it
// from an empty field. IniWrite therefore tests the insurer name on its own before it uses the
// snapshot.
std::string cp932(const QString& text) { return ui::toCp932(text).value_or(std::string()); }
std::string trimmed(const QString& text) { return trimBlanks(cp932(text)); }

// The entry shown by a list, empty when none is chosen.
QString entryOf(const QComboBox* list) {
    return list->currentIndex() < 0 ? QString() : list->currentText();
}

// Chooses no entry, then the first one whose first `chars` characters are
// `value` (code page 932).
void chooseByCode(QComboBox* list, const std::string& value, int chars) {
    // An unknown value leaves the list without an entry. The comparison is on text, not on
    // numbers: with two characters "01" finds an entry starting "01", while "1" finds none.
    list->setCurrentIndex(-1);
    if (value.empty()) return;
    for (int i = 0; i < list->count(); ++i) {
        if (cp932(list->itemText(i).left(chars)) == value) {
            list->setCurrentIndex(i);
            return;
        }
    }
}

// The [VAL] keys the screen reads; an insurer value stored as "NOT FOUND"
// and a target flag stored as "0" are empty on the screen.
struct StoredKey {
    const char* key;
    // Stored text that stands for "not set"; null means the value is taken as it is.
    const char* unset;
};
constexpr StoredKey kStoredKeys[] = {
    {"VAL_USER_KBN", nullptr},         {"VAL_NENGO", nullptr},
    {"VAL_NENGO_NAME", nullptr},       {"VAL_NENDO", nullptr},
    {"VAL_TODOUFUKEN_NO", nullptr},    {"VAL_TODOUFUKEN_NAME", nullptr},
    {"VAL_HOKENSYA_NO", "NOT FOUND"},  {"VAL_HOKENSYA_NAME", "NOT FOUND"},
    {"VAL_HOKENSYA_KBN", "NOT FOUND"}, {"VAL_HIHOKENSYA_KIBO", "NOT FOUND"},
    {"VAL_INSUR_TAISYO", "0"},         {"VAL_HOSHLD_TAISYO", "0"},
    {"VAL_ASSOC_TAISYO", "0"},         {"VAL_MSTGUN", "NOT FOUND"},
};

// The lists filled at load, in order, with the item each failure names.
struct ListSource {
    // A pointer to member, which InitDisp resolves with this->* to reach the list of its own
    // screen.
    QComboBox* frmConfig::*list;
    const char* table;
    const char* codeKind;
    const char* firstCode;
    std::u8string_view item;
};

// The clerk leaving the year within the program: Tab, a click elsewhere in
// it, a box or another screen of it taking the keyboard. Another program,
// or the window system, taking the keyboard is no leaving: the clerk goes
// on typing where he stopped once it comes back. Nor is the field's own
// context menu.
bool leavesTheField(const QFocusEvent& out) {
    if (out.reason() == Qt::PopupFocusReason) return false;
    // With the active-window reason, activeWindow() is null when no window of this program is
    // active, so only a move to another window of the program counts as leaving.
    return out.reason() != Qt::ActiveWindowFocusReason || QApplication::activeWindow() != nullptr;
}

}  // namespace

// The order matters: InitDisp needs the lists from buildScreen, and IniRead can choose only
// entries that InitDisp has already filled in. If filling fails, setUp_ stays false, IniRead is
// skipped and showEvent closes the window. The wait cursor object lives until the constructor
// ends.
frmConfig::frmConfig(std::function<void()> endPath, QWidget* parent)
    : QMainWindow(parent), endPath_(std::move(endPath)) {
    setObjectName(QStringLiteral("frmConfig"));
    buildScreen();
    ui::WaitCursor wait;
    setUp_ = InitDisp();
    if (setUp_) IniRead();
    // Fixed border, sized to the filled lists.
    centralWidget()->layout()->activate();
    // Takes the larger of the layout's wish and the base size, separately for width and height, so
    // long list entries can widen the window but short ones never shrink it.
    setFixedSize(sizeHint().expandedTo(QSize(px(5055), px(4455))));
    checkHost_ = std::make_unique<SettingsCheckHost>(*this);
    // The screen owns the host and registers a bare pointer to it, which the destructor has to
    // take back.
    setCheckHost(checkHost_.get());
}

frmConfig::~frmConfig() {
    // Unregisters the host only if it is still this screen's own; one registered since by someone
    // else stays in place.
    if (&checkHost() == checkHost_.get()) setCheckHost(nullptr);
}

// Fills the four table-driven lists and leaves each without a chosen entry. The first failure
// shows B0010 with the item's name and the return code, and stops the rest. The user list is not
// among them, as buildScreen gives it fixed entries.
bool frmConfig::InitDisp() {
    ProgramState& s = state();
    s.clearPendingMessage();
    setWindowTitle(programCaption());
    const ListSource sources[] = {
        {&frmConfig::cmbNengo_, kCalendarTableName, " ", " ", u8"初期表示-年号設定"},
        {&frmConfig::cmbTodoufuken_, kCodeTableName, "todoufuken_cd", "01",
         u8"初期表示-都道府県設定"},
        {&frmConfig::cmbHokensyaKbn_, kCodeTableName, "s_hokensya_kbn", "01",
         u8"初期表示-保険者区分設定"},
        {&frmConfig::cmbGun_, kCodeTableName, "hihokensya_kibo", "1", u8"初期表示-群別設定"},
    };
    return trapped({"frmConfig.nitDisp", u8"コンボボックス初期表示", u8"InitDisp"}, [&] {
        for (const ListSource& source : sources) {
            QComboBox* list = this->*source.list;
            // Filling a list changes its current index. Without the blocker each change would run
            // BtnCtrl or prefectureChanged while later lists are still empty.
            const QSignalBlocker quiet(list);
            std::string failed;
            if (!ui::tz_SetObject(source.table, source.codeKind, source.firstCode, 1, *list, failed,
                                  s.LastRtn)) {
                showMessage("B0010", sjis(source.item), failed,
                            "RTN = " + std::to_string(s.LastRtn));
                return false;
            }
            // A combo box chooses its first entry when items are added to an empty list; this
            // undoes that, so nothing looks chosen before IniRead.
            list->setCurrentIndex(-1);
        }
        return true;
    });
}

bool frmConfig::IniRead() {
    ProgramState& s = state();
    return trapped({"frmConfig.IniRead", u8"初期表示", u8"IniRead"}, [&] {
        // The whole mirror is filled before any control is touched, because changing a control
        // runs BtnCtrl, which compares the screen with the mirror.
        for (const StoredKey& k : kStoredKeys) {
            std::string value;
            vn_GetIni(s.IniFilePath, "VAL", k.key, value);
            if (k.unset != nullptr && value == k.unset) value.clear();
            s.Settings.set(k.key, value);
        }
        const SettingsMirror& m = s.Settings;
        // The user type comes first: with a type other than "1" chosen, BtnCtrl empties the
        // insurer controls.
        chooseByCode(cmbUser_, trimBlanks(m["VAL_USER_KBN"]), 1);
        chooseByCode(cmbNengo_, trimBlanks(m["VAL_NENGO"]), 1);
        // Taken from the entry found in the list, not from the stored VAL_NENGO_NAME;
        // menuYearUsable puts it before the year in its messages.
        s.ShownEraName = trimmed(entryOf(cmbNengo_).mid(2));
        txtNendo_->setText(ui::fromCp932(m["VAL_NENDO"]));
        // Has to come before the insurer values: choosing a prefecture runs prefectureChanged,
        // which clears number, name, type and group.
        chooseByCode(cmbTodoufuken_, trimBlanks(m["VAL_TODOUFUKEN_NO"]), 2);
        txtHokensyaNo_->setText(ui::fromCp932(m["VAL_HOKENSYA_NO"]));
        txtHokensyaName_->setText(ui::fromCp932(m["VAL_HOKENSYA_NAME"]));
        chooseByCode(cmbHokensyaKbn_, trimBlanks(m["VAL_HOKENSYA_KBN"]), 2);
        chooseByCode(cmbGun_, trimBlanks(m["VAL_HIHOKENSYA_KIBO"]), 1);
        lblHS_->setText(ui::fromCp932(trimBlanks(m["VAL_INSUR_TAISYO"])));
        lblKI_->setText(ui::fromCp932(trimBlanks(m["VAL_ASSOC_TAISYO"])));
        lblSE_->setText(ui::fromCp932(trimBlanks(m["VAL_HOSHLD_TAISYO"])));
        // Setting a label raises no change event, so the three flags need this call to be taken
        // into account.
        BtnCtrl(true);
        return true;
    });
}

// Takes the screen apart into code page 932 values. The entries start with a code of fixed width
// and one separating character, so "1 保険者" gives the code "1" from left(1), and a name after a
// two-character code starts at index 3. A list with no chosen entry gives empty strings.
ShownSettings frmConfig::shownSettings() const {
    ShownSettings shown;
    shown.userKbn = cp932(entryOf(cmbUser_).left(1));
    shown.eraCode = cp932(entryOf(cmbNengo_).left(1));
    shown.eraName = trimmed(entryOf(cmbNengo_).mid(2));
    shown.nendo = trimmed(txtNendo_->text());
    shown.prefectureNo = cp932(entryOf(cmbTodoufuken_).left(2));
    shown.prefectureName = trimmed(entryOf(cmbTodoufuken_).mid(3));
    shown.insurerNo = trimmed(txtHokensyaNo_->text());
    shown.insurerName = trimmed(txtHokensyaName_->text());
    shown.insurerKbn = cp932(entryOf(cmbHokensyaKbn_).left(2));
    shown.group = cp932(entryOf(cmbGun_).left(1));
    shown.insurerFlag = trimmed(lblHS_->text());
    shown.householdFlag = trimmed(lblSE_->text());
    shown.memberFlag = trimmed(lblKI_->text());
    return shown;
}

QString frmConfig::prefectureEntry() const { return entryOf(cmbTodoufuken_); }
QString frmConfig::insurerNumber() const { return txtHokensyaNo_->text(); }

// With false, switches off the four buttons and leaves the other controls alone. With true, it
// does not simply switch them on but works out each button's state from the contents of the
// screen.
void frmConfig::BtnCtrl(bool enable) {
    if (!enable) {
        for (QPushButton* b : {cmdUpdate_, cmdMenu_, cmdEnd_, cmdHokensya_}) b->setEnabled(false);
        return;
    }
    // Emptying a box or a list here runs its own event, which asks again:
    // the buttons end in the state of the final contents.
    if (inBtnCtrl_) {
        // A nested call only leaves a note for the running loop. Example: changing to user type 2
        // with number "123" shown clears the box, its event lands here, and a second pass judges
        // the emptied screen. That pass finds nothing left to clear, so the loop ends.
        btnCtrlAgain_ = true;
        return;
    }
    inBtnCtrl_ = true;
    do {
        btnCtrlAgain_ = false;
        btnCtrlOnce();
    } while (btnCtrlAgain_);
    inBtnCtrl_ = false;
}

void frmConfig::btnCtrlOnce() {
    cmdEnd_->setEnabled(true);
    const ShownSettings shown = shownSettings();
    // Without a user type there is nothing to compare: saving stays possible so that the check can
    // answer, the menu stays shut, and the remaining controls keep their state.
    if (shown.userKbn.empty()) {
        cmdUpdate_->setEnabled(true);
        cmdMenu_->setEnabled(false);
        return;
    }
    // Saving and the menu exclude each other: the menu opens only on settings that are complete
    // and equal to the stored ones, and any difference offers saving instead.
    const bool stored = isComplete(shown) && equalsStored(shown, state().Settings);
    cmdUpdate_->setEnabled(!stored);
    cmdMenu_->setEnabled(stored);

    const QColor face = buttonFace();
    const QColor white = fromBgr(bgr::White);
    for (QLineEdit* box : {txtHokensyaNo_, txtHokensyaName_}) {
        box->setEnabled(false);
        setBackColor(box, face);
    }
    cmbGun_->setEnabled(false);
    setBackColor(cmbGun_, face);
    // Insurer details belong to user type "1" alone. Only controls that still hold something are
    // cleared, since each clearing that raises an event asks for one more pass.
    if (shown.userKbn != "1") {
        for (QLineEdit* box : {txtHokensyaNo_, txtHokensyaName_})
            if (!box->text().isEmpty()) box->clear();
        cmdHokensya_->setEnabled(false);
        cmbHokensyaKbn_->setEnabled(false);
        setBackColor(cmbHokensyaKbn_, face);
        for (QComboBox* list : {cmbHokensyaKbn_, cmbGun_})
            if (list->currentIndex() >= 0) list->setCurrentIndex(-1);
        for (QLabel* flag : {lblHS_, lblKI_, lblSE_}) flag->clear();
        return;
    }
    // An insurer can be picked only once a prefecture is chosen.
    cmdHokensya_->setEnabled(cmbTodoufuken_->currentIndex() >= 0);
    cmbHokensyaKbn_->setEnabled(true);
    setBackColor(cmbHokensyaKbn_, white);
}

// The insurer shown belongs to the former prefecture, so its number, name, type and group go.
// Clearing filled controls already runs BtnCtrl; the last call covers the case where all were
// empty.
void frmConfig::prefectureChanged() {
    txtHokensyaNo_->clear();
    txtHokensyaName_->clear();
    cmbHokensyaKbn_->setCurrentIndex(-1);
    cmbGun_->setCurrentIndex(-1);
    BtnCtrl(true);
}

// Cleans the year after each change, including text set by the program. Surrounding blanks are
// cut, so " 5" becomes "5", and anything other than up to two digits empties the box.
void frmConfig::yearChanged() {
    const QString text = QString::fromStdString(trimmed(txtNendo_->text()));
    static const QRegularExpression digits(QStringLiteral("^[0-9]{0,2}$"));
    const QString kept = digits.match(text).hasMatch() ? text : QString();
    if (kept != txtNendo_->text()) {
        txtNendo_->setText(kept);  // runs this again
        // The nested run has already called BtnCtrl for the cleaned text. It settles there,
        // because cleaned text passes unchanged.
        return;
    }
    BtnCtrl(true);
}

void frmConfig::yearLeft() {
    // Pads a single digit, so "9" becomes "09"; an empty box and two digits stay. setText raises
    // the change event, which updates the buttons.
    if (txtNendo_->text().size() == 1) txtNendo_->setText(u'0' + txtNendo_->text());
}

// Works as yearChanged does, with up to three digits.
void frmConfig::insurerNumberChanged() {
    const QString text = QString::fromStdString(trimmed(txtHokensyaNo_->text()));
    static const QRegularExpression digits(QStringLiteral("^[0-9]{0,3}$"));
    const QString kept = digits.match(text).hasMatch() ? text : QString();
    if (kept != txtHokensyaNo_->text()) {
        txtHokensyaNo_->setText(kept);
        return;
    }
    BtnCtrl(true);
}

void frmConfig::insurerNameChanged() {
    const QString text = ui::fromCp932(trimmed(txtHokensyaName_->text()));
    // Text that code page 932 cannot hold is left as typed. Its trimmed form would be empty, and
    // writing that back would wipe the clerk's whole entry.
    if (ui::toCp932(txtHokensyaName_->text()) && text != txtHokensyaName_->text()) {
        txtHokensyaName_->setText(text);
        return;
    }
    BtnCtrl(true);
}

// Watches the year box alone. Leaving it pads the year, and the event still goes on to the box. A
// key press is turned into a character code for vn_ChkKeyAscii; returning true swallows the key,
// which happens when that check refuses it.
bool frmConfig::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtNendo_ && event->type() == QEvent::FocusOut &&
        leavesTheField(*static_cast<QFocusEvent*>(event)))
        yearLeft();
    if (watched != txtNendo_ || event->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Stays 0 for keys without a single character, such as the arrows, and for characters outside
    // the ranges below; those pass on unchecked.
    int32_t code = 0;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        code = 13;
    } else if (key->key() == Qt::Key_V && key->modifiers() == Qt::ControlModifier) {
        code = 22;  // the control character Ctrl+V types
    } else if (key->text().size() == 1) {
        const char16_t c = key->text().at(0).unicode();
        if (c < 0x80)
            code = c;
        else if (c >= 0xFF61 && c <= 0xFF9F)
            code = c - 0xFF61 + 0xA1;  // half-width kana in code page 932
    }
    return code != 0 && !vn_ChkKeyAscii(code, "0", "1", "0", "0");
}

// Puts a picked insurer on the screen. The insurer type is emptied and left for the clerk to
// choose, while group and flags come from the pick.
void frmConfig::takeInsurer(const PickedInsurer& picked) {
    cmbHokensyaKbn_->setCurrentIndex(-1);
    txtHokensyaNo_->setText(picked.number);
    txtHokensyaName_->setText(picked.name);
    cmbGun_->setCurrentIndex(-1);
    // Goes into the mirror at once, without waiting for the save.
    state().Settings.set("VAL_MSTGUN", std::to_string(picked.group));
    for (int i = 0; i < cmbGun_->count(); ++i) {
        // Compares numbers, not text; if no entry has the picked group, the list stays without a
        // choice.
        if (valInt(cp932(cmbGun_->itemText(i).left(1))) == picked.group) {
            cmbGun_->setCurrentIndex(i);
            break;
        }
    }
    lblHS_->setText(QString::number(picked.insurerFlag));
    lblSE_->setText(QString::number(picked.householdFlag));
    lblKI_->setText(QString::number(picked.memberFlag));
    // The flag labels raise no event, so the buttons are worked out again here.
    BtnCtrl(true);
}

void frmConfig::pickInsurer() {
    frmSelectHokensya picker(this);
    picker.showModal();
}

// Saves in three steps, each of which can stop it: the name must fit code page 932, checkSettings
// must find nothing, and saveSettings must succeed. The western year worked out by the check is
// handed to the save. Returns true only when all three pass.
bool frmConfig::IniWrite() {
    return trapped({"frmConfig.IniWrite", u8"初期情報登録", u8"IniWrite"}, [&] {
        std::string name;
        if (!ui::takeCp932(txtHokensyaName_->text(), QStringLiteral("保険者名"), name))
            return false;
        const ShownSettings shown = shownSettings();
        const Checked checked = checkSettings(shown);
        std::optional<Finding> finding = checked.finding;
        if (!finding) finding = saveSettings(shown, checked.westernYear);
        if (finding) {
            // A finding without an id shows no message but still counts as a failure.
            if (!finding->msgId.empty())
                showMessage(finding->msgId, finding->x, finding->y, finding->z);
            if (finding->focus == Focus::Era) cmbNengo_->setFocus();
            if (finding->focus == Focus::Year) txtNendo_->setFocus();
            return false;
        }
        // The screen is compared with the mirror again, which decides whether the menu button
        // comes on.
        BtnCtrl(true);
        state().clearPendingMessage();
        return true;
    });
}

void frmConfig::openMenu() {
    const bool usable =
        trapped({"frmConfig.cmdMenu_Click", u8"処理メニュー表示", u8"cmdMenu_Click"},
                [this] { return menuYearUsable(); });
    if (!usable) return;
    // Keeps the buttons off while the menu is up; the call at the end works them out afresh
    // instead of restoring the former state.
    BtnCtrl(false);
    // Reads the stored user type, not the list. The two agree, since the menu button is on only
    // while screen and store match.
    if (state().Settings["VAL_USER_KBN"] == "1") {
        frmMenu menu(this);
        menu.showModal();
    } else {
        frmMenuTodofuken menu(this);
        menu.showModal();
    }
    BtnCtrl(true);
}

// Refuses years up to 2007 outright. For later ones it asks when today lies outside the business
// year, and any answer but No lets the clerk go on.
bool frmConfig::menuYearUsable() {
    ProgramState& s = state();
    const std::string yearText = trimBlanks(s.Settings["VAL_YEAR"]);
    const int year = valInt(yearText);
    const std::string shownYear = s.ShownEraName + s.Settings["VAL_NENDO"];
    if (year <= 2007) {
        showMessage("B0140", sjis(u8"調査年度"),
                    sjis(u8"「") + shownYear + sjis(u8"年度」は、報告システムの利用はできません"),
                    sjis(u8"「平成20年度」以降を指定"));
        return false;
    }
    // The survey's business year runs from April of its year to March of
    // the next.
    const std::optional<std::tm> now = platform::localNow();
    // Without a readable clock both stay 0, which counts as outside and leads to the question.
    const int todayYear = now ? now->tm_year + 1900 : 0;
    const int todayMonth = now ? now->tm_mon + 1 : 0;
    // Example for 2024: April to December 2024 and January to March 2025 are inside; March 2024
    // and April 2025 are outside.
    const bool outside =
        todayYear == year ? todayMonth < 4 : !(todayYear == year + 1 && todayMonth <= 3);
    if (!outside) return true;
    showMessage(
        "B0150", sjis(u8"調査年度がパソコンの日付・時刻設定で設定されている年と一致していません"),
        sjis(u8"作成する調査票の年度は「") + shownYear + sjis(u8"年度」で間違いはありませんか"));
    return s.MsgAnswer != msgbox::AnswerNo;
}

void frmConfig::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!setUp_) {
        // Closing waits until the event loop runs again, so the window is not closed in the middle
        // of being shown. It still goes through closeEvent and so runs endPath_.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    centreOnScreen(*this);
}

// Reached from the end button, the title bar and a failed set-up alike; the close is never
// refused, so unsaved changes are dropped without a question.
void frmConfig::closeEvent(QCloseEvent* event) {
    event->accept();
    endPath_();
}

}  // namespace ostrand::nav
