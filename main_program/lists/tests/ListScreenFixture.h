// The list screens' tests run on a started installation (insurer 13101 of
// group 3 unless overridden) with the demo's code table, the real data
// store library, and messages that show their id and parameters
// ("B0030:調査票//"). Store and received files are written from record
// lines built here.
#pragma once

#include <gtest/gtest.h>

#include <QPoint>
#include <QString>
#include <Qt>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "QtValuePrinting.h"
#include "ostrand/MessageBoxSeam.h"
#include "testsupport/ProgramInstall.h"
#include "testsupport/SyntheticForms.h"

class QScreen;
class QWidget;

namespace grid {
class GridControl;
}

namespace ostrand::lists::test {

// The fields of one stored form that the lists show.
struct Form {
    std::string numbering;
    char status = '0';
    std::string extraction = "123456";
    std::string updateDate = "20230901";  // blank for none
    std::string updateTime = "120000";
    std::string insurer = "101";
    char deleted = '0';
    std::string prefecture = "13";
};

// A whole record line of form kind 1 to 3 for survey year 2023.
std::string formLine(int kind, const Form& form);

// A click of the mouse through the window at `point` of `control`, its
// middle when none: what the window shows there takes it, as the user's
// click, and nothing does where the window does not show `control`.
void clickThroughWindow(QWidget& control, std::optional<QPoint> point = {});

// A click through the window on the heading of column `col` of a grid.
void clickHeadingThroughWindow(grid::GridControl& grid, int col);

// Succeeds when `key`, pressed `presses` times on a grid with the focus,
// brings each cell the cursor comes to wholly into sight in its window;
// else names the rows left out of sight.
::testing::AssertionResult cursorKeptInSight(grid::GridControl& grid, Qt::Key key, int presses);

// Succeeds when the screen, shown on `display` and made active, comes
// wholly inside the display's available area and scrolls, with its
// heading whole in sight.
::testing::AssertionResult scrollsInsideWithHeading(QWidget& screen, const QScreen& display);

// The caption of every screen of a started installation.
inline const QString kProgramCaption = QStringLiteral("ケルナ　報告システム (Ver.1.0.0.0)");
using testsupport::numbered;

class ListScreenTest : public ::testing::Test {
  protected:
    ListScreenTest();
    ~ListScreenTest() override;

    // `missingCodeKind`: the code table without that code kind's rows.
    void start(const std::vector<testsupport::IniSetting>& overrides = {},
               std::string_view missingCodeKind = {});
    // Starts the program afresh on the installation at `root` (install_'s,
    // or a copy of it).
    void startProgram(const std::filesystem::path& root);
    // The installation's own store file of a kind (DATA).
    void writeStore(int kind, const std::vector<Form>& forms);
    // A received file of an insurer (IN_DATA), named as the prefecture reads it.
    std::filesystem::path writeReceived(int kind, const std::string& insurer,
                                        const std::vector<Form>& forms);

    // The boxes shown, as UTF-8 ("B0030:調査票//").
    std::vector<std::string> messages() const;
    std::string lastMessage() const;

    // Texts of a grid row, columns 1 to the last, as UTF-8.
    static std::vector<std::string> rowTexts(const grid::GridControl& grid, int row);

    std::unique_ptr<testsupport::ProgramInstall> install_;
};

}  // namespace ostrand::lists::test
