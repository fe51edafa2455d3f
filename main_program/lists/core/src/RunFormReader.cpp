/*
 * Fetches one survey form by its numbering number, either from the store or from a received data
 * file. For a file, fetch checks the arguments, load indexes the lines in files_ on first use, and
 * the line found goes to takeRecordLine. Each index also keeps in beyond the code to return when a
 * number is not in it, so a failed read is remembered just like a good one.
 */
#include "ostrand/RunFormReader.h"

#include <fstream>
#include <iterator>
#include <optional>

#include "SurveyRecords.h"
#include "ostrand/DataStoreWrappers.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "platform/Paths.h"

namespace ostrand::csv {
namespace {

constexpr int32_t kNotFound = -1;
constexpr int32_t kIoError = -2;
constexpr int32_t kBadContent = -3;
constexpr int32_t kBadArgument = -5;

std::string key(const std::string& formKind, const std::string& dataFileName) {
    return formKind + '\t' + dataFileName;
}

}  // namespace

RunFormReader::FileForms& RunFormReader::load(const std::string& formKind,
                                              const std::string& dataFileName) {
    // The entry is made before the file is read, so a file that failed to load is not tried again
    // by this reader.
    auto [at, added] = files_.try_emplace(key(formKind, dataFileName));
    FileForms& forms = at->second;
    if (!added) return forms;
    ++forms.reads;
    // A missing file and a number absent from a fully read file both answer with this code.
    forms.beyond = kNotFound;
    // Dereferenced without a test: fetch must already have refused kinds that rec::formKind does
    // not know.
    const rec::FormKind& kind = *rec::formKind(formKind[0] - '0');
    const std::string path = platform::joinPath(state().Settings["IN_DATA"], "\\" + dataFileName);
    if (path.size() > kStoreCallerPathMax) {
        forms.beyond = kBadArgument;
        return forms;
    }
    const std::optional<std::string> native = platform::existingFile(path);
    if (!native) return forms;
    std::ifstream in(*native, std::ios::binary);
    if (!in) {
        forms.beyond = kIoError;
        return forms;
    }
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        forms.beyond = kIoError;
        return forms;
    }
    // Lines as the store's reader splits them: one CR before the LF belongs
    // to the line end; a last line without LF is a line too.
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t lf = bytes.find('\n', at);
        const std::size_t end = lf == std::string::npos ? bytes.size() : lf;
        std::string_view line(bytes.data() + at, end - at);
        at = lf == std::string::npos ? bytes.size() : lf + 1;
        // A CR is dropped only in front of an LF. A last line "CD\r" without LF keeps its CR,
        // which then counts in the size check.
        if (lf != std::string::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Reading stops at the first line of a wrong size. Numbers indexed before it are still
        // found; others get kBadContent.
        if (!kind.isLineSize(line.size())) {
            forms.beyond = kBadContent;
            return forms;
        }
        // The fetch hands the line over up to a NUL byte, as a C text.
        const std::string_view text = line.substr(0, line.find('\0'));
        // With duplicate numbers the first line wins, since try_emplace leaves an existing entry
        // alone. The number is cut from the whole line, not from the text shortened at a NUL.
        forms.lines.try_emplace(std::string(rec::fieldAt(line, rec::header::kNumberingNo)), text);
    }
    return forms;
}

bool RunFormReader::fetch(const std::string& formKind, const std::string& dataFileName,
                          const std::string& numberingNo, int32_t& rtn) {
    // An insurer installation fetches from its own store, not a received file.
    if (state().Settings["VAL_USER_KBN"] == "1")
        return tz_TZLH_CyosaDataGet(formKind, dataFileName, numberingNo, rtn);
    rtn = 0;
    return trapped({"TZLH_CyosaDataGet", u8"調査票ﾃﾞｰﾀ取得", u8"ﾚｺｰﾄﾞ通番より取得"}, [&] {
        // Blank or overlong arguments return false with rtn still 0, which tells them apart from
        // the negative codes. Past this test formKind is exactly one character, so formKind[0] can
        // be read.
        if (trimBlanks(formKind).empty() || trimBlanks(dataFileName).empty() ||
            trimBlanks(numberingNo).empty() || formKind.size() > 1 || numberingNo.size() > 10)
            return false;
        if (rec::formKind(formKind[0] - '0') == nullptr) {
            rtn = kBadArgument;
            return false;
        }
        const FileForms& forms = load(formKind, dataFileName);
        const auto found = forms.lines.find(numberingNo);
        if (found == forms.lines.end()) {
            rtn = forms.beyond;
            return false;
        }
        takeRecordLine(formKind, found->second);
        return true;
    });
}

int RunFormReader::readsOf(const std::string& formKind, const std::string& dataFileName) const {
    // Uses find so that asking creates no entry; load would take such an entry for a file already
    // read.
    const auto at = files_.find(key(formKind, dataFileName));
    return at == files_.end() ? 0 : at->second.reads;
}

}  // namespace ostrand::csv
