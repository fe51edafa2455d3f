// The controls the shared flow reaches by name, held against the three
// entry screens' tables: each real screen holds what its form needs, and a
// screen built on a table lacking one, or holding it as another kind, fails
// at construction naming it instead of reaching a control that is not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/EntryScreen.h"
#include "common/ErrorListFrame.h"
#include "household/frmSetai.h"
#include "insurer/frmHokenshaHyo.h"
#include "member/frmKumiHyo.h"
#include "ostrand/ProgramState.h"

namespace ostrand::entry {
namespace {

// The shared flow alone on a form, built as the screens build themselves:
// the table, the error list, then the shared buttons.
class BareScreen : public EntryScreen {
  public:
    explicit BareScreen(const EntryForm& form) : EntryScreen(nullptr, form) {
        buildErrorList({});
        completeScreen();
    }
    bool InitDisp() override { return true; }
    bool CreateGrids(bool) override { return true; }
    bool DispData() override { return true; }
    bool SetData() override { return true; }
    bool ChangeChk() override { return true; }
    void SSSetFocus() override {}

  protected:
    FormSnapshot shownForm() const override { return {}; }
    void restoreForm(const FormSnapshot&) override {}
};

// The text of the failure of building a screen on `form`; "" when built.
std::string buildFailure(const EntryForm& form) {
    try {
        BareScreen screen(form);
    } catch (const std::logic_error& failure) {
        return failure.what();
    }
    return "";
}

// The forms of the three entry screens, as each builds itself on its own.
class BaseControls : public ::testing::Test {
  protected:
    BaseControls() {
        resetState();
        household_ = std::make_unique<household::frmSetai>();
        insurer_ = std::make_unique<insurer::frmHokenshaHyo>();
        member_ = std::make_unique<member::frmKumiHyo>();
    }

    const EntryForm& householdForm() const { return household_->form(); }
    const EntryForm& insurerForm() const { return insurer_->form(); }
    const EntryForm& memberForm() const { return member_->form(); }

  private:
    std::unique_ptr<household::frmSetai> household_;
    std::unique_ptr<insurer::frmHokenshaHyo> insurer_;
    std::unique_ptr<member::frmKumiHyo> member_;
};

TEST_F(BaseControls, EveryEntryScreenHoldsWhatItsFormNeeds) {
    for (const EntryForm* form : {&householdForm(), &insurerForm(), &memberForm()}) {
        SCOPED_TRACE(form->name);
        EXPECT_EQ(controlTableFaults(*form), std::vector<std::string>{});
        EXPECT_EQ(buildFailure(*form), "");
    }
}

// A copy of a screen's table without a control, or with one of another
// kind, and what it fails with (nothing for a control its form can do
// without).
TEST_F(BaseControls, ATableLackingANeededControlOrHoldingAnotherKindFailsNamingIt) {
    using ui::ControlKind;
    const struct {
        const char* what;
        const EntryForm& form;
        const char* control;
        std::optional<ControlKind> kind;  // none: the row is left out
        std::vector<std::string> faults;
    } cases[] = {
        {"no history label",
         householdForm(),
         "lblHistory",
         std::nullopt,
         {"frmSetai: the control table lacks lblHistory (a label)"}},
        {"history as a button",
         memberForm(),
         "lblHistory",
         ControlKind::Button,
         {"frmKumiHyo: lblHistory is not a label in the control table"}},
        {"leaving as a label",
         insurerForm(),
         "cmdCancel",
         ControlKind::Label,
         {"frmHokenshaHyo: cmdCancel is not a push button in the control table"}},
        {"update date as a text box", householdForm(), "lblUpdate", ControlKind::TextBox, {}},
        {"no input frame",
         householdForm(),
         "fraSetai",
         std::nullopt,
         {"frmSetai: the control table lacks fraSetai (the input frame)"}},
        {"no list on a listing screen",
         memberForm(),
         "cmdList",
         std::nullopt,
         {"frmKumiHyo: the control table lacks cmdList (a push button)"}},
        {"no list on a screen that lists none", insurerForm(), "cmdList", std::nullopt, {}},
        {"no insurer name on a printout with names",
         householdForm(),
         "lblAssoc",
         std::nullopt,
         {"frmSetai: the control table lacks lblAssoc (a label)"}},
        {"no prefecture on a printout without names",
         memberForm(),
         "lblPrefecture",
         std::nullopt,
         {}},
        {"no recalculation", householdForm(), "cmdCal", std::nullopt, {}},
        {"recalculation as a label",
         insurerForm(),
         "cmdCal",
         ControlKind::Label,
         {"frmHokenshaHyo: cmdCal is not a push button in the control table"}},
        {"no paging", memberForm(), "cmdPage1", std::nullopt, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<ui::ControlRow> rows(c.form.controls.begin(), c.form.controls.end());
        const auto row = std::ranges::find_if(
            rows, [&](const ui::ControlRow& r) { return std::string(r.name) == c.control; });
        ASSERT_NE(row, rows.end()) << "the real table holds " << c.control;
        if (c.kind)
            row->kind = *c.kind;
        else
            rows.erase(row);
        EntryForm form = c.form;
        form.controls = rows;

        EXPECT_EQ(controlTableFaults(form), c.faults);
        EXPECT_EQ(buildFailure(form), c.faults.empty() ? "" : c.faults.front());
    }
}

TEST_F(BaseControls, AFormWithTwoFaultsNamesBoth) {
    std::vector<ui::ControlRow> rows;
    for (const ui::ControlRow& row : householdForm().controls)
        if (std::string(row.name) != "lblBango" && std::string(row.name) != "cmdSave")
            rows.push_back(row);
    EntryForm form = householdForm();
    form.controls = rows;
    EXPECT_EQ(buildFailure(form),
              "frmSetai: the control table lacks lblBango (a control); "
              "frmSetai: the control table lacks cmdSave (a push button)");
}

// An error tool may be the table's or the error list's, which stands only
// once the screen has built it.
TEST_F(BaseControls, AnErrorToolOfNeitherTheTableNorTheErrorListFailsNamingIt) {
    EntryForm form = insurerForm();
    form.errorTools = {"fraErr", "hsbCyosa"};
    EXPECT_EQ(controlTableFaults(form), std::vector<std::string>{});
    EXPECT_EQ(buildFailure(form),
              "frmHokenshaHyo: no control hsbCyosa (an error tool) in the control table or "
              "the error list");
    form.errorTools = {"cmdPrint", "vsbErrMsg"};
    EXPECT_EQ(buildFailure(form), "");
}

}  // namespace
}  // namespace ostrand::entry
