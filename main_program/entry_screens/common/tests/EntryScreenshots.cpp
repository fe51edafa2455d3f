/*
 * Helpers that bring entry screens into a known state for screenshots. One clicks through the
 * menus to a new form and saves its picture; another writes the shared program state directly,
 * with no menu involved; the last reads a sample line from disk.
 */
#include "EntryScreenshots.h"

#include <QTimer>
#include <filesystem>
#include <fstream>

#include "navigation/frmMenu.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/WorkMode.h"

namespace ostrand::test {

bool saveNewFormFromMenu(ScreenshotSession& session, QWidget* config, const char* kindOption,
                         const char* screenName, const char* picture) {
    // Stays false if the named screen never appears, so the caller can tell that no picture was
    // taken.
    bool reached = false;
    nav::frmMenu menu(config);
    menu.show();
    click(&menu, kindOption);
    onModal("frmSagyoKbn", [&](QWidget* work) {
        onModal(screenName, [&](QWidget* screen) {
            reached = true;
            session.save(*screen, picture);
            click(screen, "cmdCancel");
            // Delayed so the inner screen can close before its parent is cancelled; with work as
            // context, Qt drops the call if that dialog is destroyed first.
            QTimer::singleShot(50, work, [work] { click(work, "cmdCancel"); });
        });
        click(work, "cmdSagyo0");
    });
    click(&menu, "cmdMenu0");
    return reached;
}

void enterModifyMode(const char* chosahyoKbn, int32_t pos, int32_t count) {
    ProgramState& s = state();
    s.CurrentChosahyoKbn = chosahyoKbn;
    s.CurrentSagyoKbn = static_cast<int32_t>(WorkMode::Modify);
    s.SagyoKbnCaption = sjis(u8"修　正");
    s.SagyoKbnColor = 0x00C0FFC0;
    s.SelectedKeyPos = pos;
    s.SelectedKeyCount = count;
    s.resetHistory();
}

std::string firstSampleLine(const char* binFolder, const char* folder, const char* file) {
    std::ifstream in(std::filesystem::path(binFolder) / ".." / "samples" / folder / file);
    std::string line;
    std::getline(in, line);
    // Strips the carriage return getline leaves from CRLF files; a missing file gives an empty
    // string.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

}  // namespace ostrand::test
