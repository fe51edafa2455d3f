// tz_check_record: checks record lines of one form kind against the tables
// of an installation, with the program's own checks, and prints every fired
// row with its level and item codes, then the fired-row count and the check
// status. For the people who maintain the check-message tables.
//
//   tz_check_record <TZ_HF.ini> <form kind 1|2|3> <record file> [<line>]
//
// Without a line number every line of the file is checked in turn. The
// settings screen's prefecture and insurer are those of the configuration,
// and the other households of a household record are those of the record
// file itself, as of a store file. Output is
// UTF-8; the record file is code page 932 with CR LF, one survey record (the
// 50-byte header and the body of its kind) a line. Exit status: 0 every
// record was checked, 1 a check ended on its failure path, 2 bad arguments,
// settings, tables or records.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "SurveyRecords.h"
#include "ostrand/CheckDriver.h"
#include "ostrand/CheckHost.h"
#include "ostrand/CheckResults.h"
#include "ostrand/CheckRows.h"
#include "ostrand/Configuration.h"
#include "ostrand/MessageBoxSeam.h"
#include "ostrand/OtherHouseholdsSession.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Startup.h"
#include "ostrand/TableLoaders.h"
#include "platform/Cp932.h"
#include "platform/Paths.h"
#include "platform/TextLines.h"

namespace {

using namespace ostrand;

struct ToolError {
    std::string text;
};

std::string utf8(const std::string& cp932) { return platform::cp932ToUtf8(cp932).value_or(cp932); }

std::string setting(const std::string& section, const std::string& key) {
    std::string value;
    if (readIniValue(state().IniFilePath, section, key, kIniValueMax, value) != IniRead::Ok)
        throw ToolError{"[" + section + "]" + key + " is missing, empty or too long"};
    return value;
}

// A key that an installation may leave out, empty when it is not there.
std::string optionalSetting(const std::string& section, const std::string& key) {
    std::string value;
    if (readIniValue(state().IniFilePath, section, key, kIniValueMax, value) != IniRead::Ok ||
        value == "NOT FOUND")
        return {};
    return value;
}

// The settings screen as it shows the configured prefecture and insurer.
class ConfiguredScreen final : public CheckHost {
  public:
    std::string shownPrefecture() const override {
        return optionalSetting("VAL", "VAL_TODOUFUKEN_NO");
    }
    std::string shownInsurerNo() const override {
        return optionalSetting("VAL", "VAL_HOKENSYA_NO");
    }
    void setWaitCursor(bool) override {}
};

// The settings and tables the checks read, without touching the
// installation's folders.
void loadInstallation(const std::string& iniPath) {
    resetState();
    resetCheckSession();
    ProgramState& s = state();
    const std::string absolute = std::filesystem::absolute(iniPath).lexically_normal().string();
    s.IniFilePath = platform::utf8ToCp932(absolute).value_or(absolute);
    const std::string folder = s.IniFilePath.substr(0, s.IniFilePath.find_last_of('/'));
    const std::optional<std::string> root = installRootOf(folder, setting("DIR", "BIN"));
    if (!root) throw ToolError{"the folder of " + iniPath + " does not end in [DIR]BIN"};
    s.InstallRoot = *root;
    s.PG_NAME = setting("SYS", "PG_NAME");
    for (const char* key : {"BIN", "LOG", "TXT_DB"})
        s.Settings.set(key, platform::joinPath(s.InstallRoot, setting("DIR", key)));
    s.Settings.set("SYS_LOG", setting("LOG", "SYS_LOG"));
    s.Settings.set("USER_TYPE", setting("FLG", "USER_TYPE"));
    for (const char* key : {"SYS_MSG", "CODE_INFO", "CALENDAR_INFO", "HOKENSYA_INFO",
                            "ERR_MSG_INSUR", "ERR_MSG_HOSHLD", "ERR_MSG_ASSOC"})
        s.Settings.set(key, setting("NAME", key));
    for (const char* key :
         {"VAL_NENGO", "VAL_NENDO", "VAL_USED_YEAR", "VAL_IRYO_FUKA", "VAL_IRYO_FUKA_LAST",
          "VAL_KAIGO_FUKA", "VAL_KAIGO_FUKA_LAST", "VAL_KOUKI_FUKA", "VAL_KOUKI_FUKA_LAST",
          "VAL_KISO_KOUJYO", "VAL_ROUJIN_AGE", "VAL_NENKIN"})
        s.Settings.set(key, setting("VAL", key));

    const struct {
        const char* key;
        int32_t kind;
    } tables[] = {{"SYS_MSG", tablekind::SysMsg},
                  {"CODE_INFO", tablekind::CodeInfo},
                  {"CALENDAR_INFO", tablekind::Calendar},
                  {"HOKENSYA_INFO", tablekind::HokenInfo}};
    for (const auto& t : tables) {
        std::string failed;
        int32_t rtn = 0;
        if (!tz_GetTextData(platform::joinPath(s.Settings["TXT_DB"], s.Settings[t.key]), t.kind,
                            failed, rtn))
            throw ToolError{"the table [NAME]" + std::string(t.key) + " does not load (" + failed +
                            " RTN = " + std::to_string(rtn) + ")"};
    }
}

// Puts one record line into the record in work of its kind; `recordFile`
// holds the other households of a household record.
void takeRecord(int kind, const std::string& line, const std::string& recordFile) {
    ProgramState& s = state();
    s.CurHeader = line.substr(0, rec::header::kSize);
    s.CurrentRecNo = std::string(rec::fieldAt(line, rec::header::kNumberingNo));
    const std::string body = line.substr(rec::header::kSize);
    if (kind == 1) s.CurHokensha = body;
    if (kind == 2) {
        s.CurSetai = body.substr(0, rec::household::kPartSize);
        for (int p = 0; p < rec::household::kPersons; ++p)
            s.CurSetaiin[static_cast<std::size_t>(p)] =
                body.substr(rec::household::personOffset(p), rec::household::kPersonSize);
        prepareOtherHouseholds(platform::utf8ToCp932(recordFile).value_or(recordFile));
    }
    if (kind == 3) {
        s.CurKumi = body.substr(0, rec::member::kRecordSize);
        s.CurKumiMember = body.substr(rec::member::kRecordSize, rec::member::kMemberPartSize);
        for (int e = 1; e <= rec::member::kEntries; ++e)
            s.CurKumiHousehold[static_cast<std::size_t>(e - 1)] =
                body.substr(rec::member::entryOffset(e), rec::member::kEntrySize);
    }
}

const ChkErrMsgTable& tableOf(int kind) {
    const ProgramState& s = state();
    return kind == 1 ? s.ChkErrMsgTableHS : kind == 2 ? s.ChkErrMsgTableSE : s.ChkErrMsgTableKI;
}

void printFindings(int kind, int32_t count) {
    const ChkErrMsgTable& table = tableOf(kind);
    for (int32_t i = 0; i < table.count; ++i) {
        const ErrMsgRec& row = tableRow(table, i);
        const std::string lvl = levelOf(row);
        if (lvl != "1" && lvl != "2") continue;
        std::string codes;
        for (int32_t slot = 0; slot < std::min(row.head.itemCodeCount, kErrMsgItemSlots); ++slot)
            codes += (slot ? " " : "") + itemCodeOf(row, slot);
        const std::string message(row.head.message,
                                  strnlen(row.head.message, sizeof row.head.message));
        std::cout << i << '\t' << ruleKeyOf(row) << '\t' << lvl << '\t' << codes << '\t'
                  << utf8(message) << '\n';
    }
    std::cout << "count " << count << '\n' << "status " << highestLevel(table) << '\n';
}

void printBoxes() {
    for (const msgbox::Box& box : msgbox::journal())
        std::cerr << utf8(box.title) << ": " << utf8(box.text) << '\n';
    msgbox::clearJournal();
}

int run(int argc, char** argv) {
    if (argc < 4 || argc > 5) {
        std::cerr
            << "usage: tz_check_record <TZ_HF.ini> <form kind 1|2|3> <record file> [<line>]\n";
        return 2;
    }
    const std::string kindText = argv[2];
    if (kindText != "1" && kindText != "2" && kindText != "3")
        throw ToolError{"form kind " + kindText + " is not 1, 2 or 3"};
    const int kind = kindText[0] - '0';
    const long wanted = argc == 5 ? std::strtol(argv[4], nullptr, 10) : 0;
    if (argc == 5 && wanted < 1)
        throw ToolError{std::string("line ") + argv[4] + " is not a line number"};

    // Loading the insurer information makes BIN the current folder.
    const std::filesystem::path recordFile = std::filesystem::absolute(argv[3]);
    msgbox::setHeadless(true);
    loadInstallation(argv[1]);
    ConfiguredScreen screen;
    setCheckHost(&screen);
    ProgramState& s = state();
    s.CurrentChosahyoKbn = kindText;
    if (!tz_LoadChkErrTable(tablekind::ErrMsgInsurer + kind - 1)) {
        printBoxes();
        throw ToolError{"the check-message table of form kind " + kindText + " does not load"};
    }

    const std::size_t lineSize = rec::header::kSize + (kind == 1   ? rec::insurer::kBodySize
                                                       : kind == 2 ? rec::household::kBodySize
                                                                   : rec::member::kBodySize);
    std::ifstream in(recordFile, std::ios::binary);
    if (!in) throw ToolError{std::string("cannot read ") + argv[3]};
    platform::LineReader reader(in, lineSize);
    std::string line;
    int status = 0;
    bool found = false;
    for (platform::LineStatus st; (st = reader.next(line)) != platform::LineStatus::End;) {
        const std::size_t number = reader.lineNumber();
        if (wanted != 0 && number != static_cast<std::size_t>(wanted)) continue;
        found = true;
        if (st != platform::LineStatus::Ok || line.size() != lineSize)
            throw ToolError{"line " + std::to_string(number) + ": length " +
                            std::to_string(reader.physicalLength()) + ", expected " +
                            std::to_string(lineSize)};
        takeRecord(kind, line, recordFile.string());
        std::cout << "record " << number << ' ' << s.CurrentRecNo << '\n';
        int32_t count = 0;
        if (tz_DataCheck(kindText, 1, tz_CheckReferenceDate(), count, s.LastRtn)) {
            printFindings(kind, count);
        } else {
            std::cout << "failed RTN = " << s.LastRtn << '\n';
            printBoxes();
            status = 1;
        }
    }
    if (!found) throw ToolError{"no such line in " + std::string(argv[3])};
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const ToolError& e) {
        std::cerr << "tz_check_record: " << e.text << '\n';
        return 2;
    }
}
