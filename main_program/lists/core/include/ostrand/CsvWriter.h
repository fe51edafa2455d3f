// The prefecture's CSV writers. The CSV screen calls a writer once per
// listed form, in list order, with the form's record line and its place in
// the run (WritePosition). The writer opens its files and writes their
// headings on the first call, adds the form's rows on every call and, on
// the last, replaces the earlier files with the new ones, confirms them,
// reports completion and opens the output folder. Until that last call
// every row goes to temporary files beside the targets: a run that fails
// or ends early leaves the earlier files as they were and no temporary
// file, and the files of a run are replaced together (Replacement). Texts are code page 932;
// messages go through the pending message and the common run-time error handler as every
// procedure's do.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ostrand/CsvReplacement.h"
#include "platform/AtomicFile.h"

namespace ostrand::csv {

// The place of one call within a run.
enum WritePosition : int32_t {
    OnlyForm = 0,    // opens, writes, closes
    FirstForm = 1,   // opens, writes
    MiddleForm = 2,  // writes (also every value not listed here)
    LastForm = 3,    // writes, closes
};

// The position of form `index` (0-based) of `count` in a run.
int32_t writePositionOf(std::size_t index, std::size_t count);

// What a run needs of the screen and the settings.
struct CsvRunSetup {
    std::string folder;         // the output folder, ending in one '/'
    std::string eraName;        // VAL_NENGO_NAME
    std::string eraYear;        // VAL_NENDO, two digits
    std::string prefectureNo;   // VAL_TODOUFUKEN_NO, two digits
    std::string kindCaption;    // the caption of the chosen form-kind option
    std::string buttonCaption;  // the caption of the CSV button
    std::string noteFolder;     // OUT_DATA, where a run notes the files it replaces
};

// Opens the output folder in the desktop's file manager (the screen's);
// tests record the calls.
using FolderOpener = std::function<void(const std::string& folder)>;

// The output folder of a picked folder: blanks trimmed, exactly one
// trailing '/' (a backslash or several slashes at the end count as one).
std::string outputFolder(std::string_view picked);

class CsvWriter {
  public:
    virtual ~CsvWriter();
    CsvWriter(const CsvWriter&) = delete;
    CsvWriter& operator=(const CsvWriter&) = delete;

    // One call of a run for the form of `recordLine` (header and body; a
    // shorter, older line reads as blank-filled). True when its rows were
    // written and, on a closing call, the files replaced and confirmed;
    // false after the failure was reported, the run then ended.
    bool write(int32_t position, std::string_view recordLine);

    // Ends an unfinished run: the temporary files are removed, the earlier
    // files stay. Also done by the destructor.
    void abandon();

    // The path (code page 932) of output `index` as the setup names it.
    std::string targetPath(std::size_t index) const;
    bool isOpen() const { return !files_.empty(); }

  protected:
    struct Output {
        std::u8string_view process;     // the name in its messages
        std::u8string_view nameSuffix;  // after era, year and prefecture
        std::string heading;
    };
    struct Names {
        std::string_view procedure;  // the writer in run-time error reports
        std::u8string_view step;     // its step in those reports
        std::size_t recordLineSize;  // the kind's whole line
    };

    CsvWriter(CsvRunSetup setup, FolderOpener opener, Names names, std::vector<Output> outputs);

    // The lines of one form for each output (CR LF after each line); false
    // after the form was refused with the pending message shown.
    virtual bool formLines(std::string_view recordLine, std::vector<std::string>& lines) = 0;

  private:
    bool run(int32_t position, std::string_view recordLine);
    bool open();
    bool close();
    bool refuse(std::size_t output);
    bool commitAll(std::size_t& failed);

    CsvRunSetup setup_;
    FolderOpener opener_;
    Names names_;
    std::vector<Output> outputs_;
    std::vector<std::string> targets_;  // native paths of an open run
    std::vector<std::unique_ptr<platform::AtomicFileWriter>> files_;
    std::optional<Replacement> replacement_;
};

// The insurer-form file, one row per insurer form.
class InsurerCsvWriter final : public CsvWriter {
  public:
    InsurerCsvWriter(CsvRunSetup setup, FolderOpener opener);

  private:
    bool formLines(std::string_view recordLine, std::vector<std::string>& lines) override;
};

// The household file and its person file: one row per household form, and
// one per person that the form counts (D00), person 0 first.
class HouseholdCsvWriter final : public CsvWriter {
  public:
    HouseholdCsvWriter(CsvRunSetup setup, FolderOpener opener);

  private:
    bool formLines(std::string_view recordLine, std::vector<std::string>& lines) override;
};

}  // namespace ostrand::csv
