/*
 * Builds the input side of a reception run: settings, master tables, check-message tables and
 * survey lines with chosen values. Table text is written as UTF-8 in the source and converted on
 * the way to TXT_DB. A RuleSet goes through checkMessageTable, which writes a row for the keys its
 * form kind can ask for. The rules that standardRules enables and the values that recordWithError
 * and recordWithWarning place belong together, so a change to one side needs the matching change
 * on the other.
 */
#include "Installation.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "SurveyRecords.h"
#include "testsupport/Files.h"

namespace rtest {
namespace {

using testsupport::sj;

using testsupport::sj;

// Pads with zeros on the left, so key(7, 3) gives "007". The buffer holds at most seven
// characters.
std::string key(int n, int width) {
    char text[8];
    std::snprintf(text, sizeof text, "%0*d", width, n);
    return text;
}

// Every rule key each check library may ask for (persons up to ten).
std::vector<std::string> ruleKeys(int kind) {
    std::vector<std::string> keys;
    if (kind == 1) {
        for (int n = 1; n <= 43; ++n) keys.push_back(key(n, 2));
    } else if (kind == 2) {
        // The plain keys run from "000" to "189" without gaps. The rules listed next get ten more
        // keys apiece, such as "124-0" to "124-9", one per person slot.
        for (int n = 0; n <= 189; ++n) keys.push_back(key(n, 3));
        for (const char* rule :
             {"124", "126", "130", "131", "133", "135", "136", "137", "138", "139", "140", "141",
              "142", "143", "144", "145", "146", "147", "148", "149", "150", "151", "152"})
            for (int p = 0; p < 10; ++p)
                keys.push_back(std::string(rule) + "-" + std::to_string(p));
    } else {
        for (int n : {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                      15, 16, 17, 18, 19, 20, 21, 23, 26, 28, 33, 34, 35})
            keys.push_back(key(n, 2));
        // These two rules have suffixed keys from "22-0" to "22-9" and no plain key, which is why
        // the list above skips 22 and 24.
        for (const char* rule : {"22", "24"})
            for (int i = 0; i < 10; ++i)
                keys.push_back(std::string(rule) + "-" + std::to_string(i));
        // The suffix starts at 1 here, so rule 25 gives "25-1" to "25-9".
        for (const char* rule : {"25", "27", "29", "30", "31", "32"})
            for (int i = 1; i < 10; ++i)
                keys.push_back(std::string(rule) + "-" + std::to_string(i));
    }
    return keys;
}

void put(std::string& line, std::size_t offset, const std::string& value) {
    // Overwrites in place, so later offsets stay put. The value must fit in the line, because text
    // running past the end would lengthen it.
    line.replace(offset, value.size(), value);
}

}  // namespace

std::string checkMessageTable(const RuleSet& rules) {
    // The household library reads mode 1's enable flag as the 4th character,
    // the others as the 1st; the severity digit of mode 1 is the 1st.
    const std::string on = rules.kind == 2 ? "0001" : "10000";
    const std::string off = rules.kind == 2 ? "0000" : "00000";
    std::string text;
    for (const std::string& k : ruleKeys(rules.kind)) {
        // A key in leftOut gets no row at all, even if it is also in enabled.
        if (std::find(rules.leftOut.begin(), rules.leftOut.end(), k) != rules.leftOut.end())
            continue;
        const auto enabled = rules.enabled.find(k);
        // The severity digit is repeated for all modes, so it holds whichever position a library
        // reads. A rule that is not enabled gets '1'.
        const std::string severity(on.size(),
                                   enabled != rules.enabled.end() ? enabled->second[0] : '1');
        // With the standard household rules, key 012 gives "012,0001,0,2222,0,チェック012,detail.txt".
        text += k + "," + (enabled != rules.enabled.end() ? on : off) + ",0," + severity + ",0," +
                sj("チェック") + k + ",detail.txt\r\n";
    }
    return text;
}

RuleSet standardRules(int kind) {
    switch (kind) {
        case 1:
            return {1, {{"42", "1"}, {"12", "2"}}, {}};
        case 2:
            return {2, {{"000", "1"}, {"012", "2"}}, {}};
        default:
            return {3, {{"05", "1"}, {"04", "2"}}, {}};
    }
}

std::string record(int kind, const std::map<int, std::string>& items) {
    // The lookup result is dereferenced unchecked, so the kind must be one that formKind knows.
    const rec::FormKind& k = *rec::formKind(kind);
    std::string line(k.lineSize, ' ');
    put(line, 0, "20230000000000");
    line[22] = k.digit;
    put(line, 50, "13101");
    if (kind == 1) put(line, 55, "01");
    if (kind == 2) {
        put(line, 57, "3");
        // The pre-check matches the count against the person numbers, so a count of 2 needs slots
        // numbered "00" and "01". A test that changes the count must renumber the slots too.
        put(line, 50 + 932, " 2");
        put(line, 50 + 934, "00");
        put(line, 50 + 934 + 67, "01");
    }
    if (kind == 3) {
        put(line, 55, "300123");
        put(line, 50 + 143, "03");
    }
    // The items go in last so that they can override any default above, including the header and
    // the count.
    for (const auto& [offset, value] : items) put(line, offset, value);
    return line;
}

std::string recordWithError(int kind) {
    // Insurer H07 negative; household a letter in A05; member K11 negative.
    if (kind == 1) return record(1, {{50 + 400, "          -1"}});
    if (kind == 2) return record(2, {{50 + 8, "00X001"}});
    return record(3, {{50 + 11, "          -5"}});
}

std::string recordWithWarning(int kind) {
    // Insurer K20 negative; household A18 not 0; member extraction number 0.
    if (kind == 1) return record(1, {{50 + 140, "     -1"}});
    if (kind == 2) return record(2, {{50 + 31, "     5"}});
    return record(3, {{50 + 6, "00000"}});
}

std::string file(const std::vector<std::string>& lines) { return testsupport::crlf(lines); }

std::vector<testsupport::IniSetting> receptionSettings() {
    return {{"VAL", "VAL_IRYO_FUKA", "630000"},   {"VAL", "VAL_IRYO_FUKA_LAST", "610000"},
            {"VAL", "VAL_KAIGO_FUKA", "170000"},  {"VAL", "VAL_KAIGO_FUKA_LAST", "160000"},
            {"VAL", "VAL_KOUKI_FUKA", "190000"},  {"VAL", "VAL_KOUKI_FUKA_LAST", "180000"},
            {"VAL", "VAL_KISO_KOUJYO", "430000"}, {"VAL", "VAL_NENKIN", "5000000"},
            {"VAL", "VAL_ROUJIN_AGE", "75"}};
}

void writeTables(const testsupport::InstallRoot& root) {
    // The log lines the tests expect use both codes: C0010 for start and end, C0011 for a
    // cancelled reception.
    writeTable(root, "SysMsg.txt", "C0010,04,受付処理,受付\nC0011,03,受付中止,中止\n");
    // Prefecture 13 has to be listed here because record() writes insurer number 13101.
    writeTable(root, "CodeInfo.txt",
               "1,1,todoufuken_cd,13,東京都,東京都,-\n1,2,hihokensya_kibo,3,3群,3群,-\n");
    // The 令和 row covers the fixed run date, and its base year 2018 turns 2023 into year 05 of the
    // log title.
    writeTable(root, "CalInfo.txt",
               "4,H,4,平成,H,19890108,20190430,1988\n5,R,5,令和,R,20190501,99991231,2018\n");
    for (int kind = 1; kind <= 3; ++kind) writeCheckMessages(root, standardRules(kind));
}

void writeTable(const testsupport::InstallRoot& root, const std::string& name,
                const std::string& utf8Lines) {
    std::string text;
    std::istringstream in(utf8Lines);
    // getline drops the LF, and CR LF takes its place.
    for (std::string line; std::getline(in, line);) text += sj(line) + "\r\n";
    testsupport::writeFile(root.folder("TXT_DB") / name, text);
}

void writeCheckMessages(const testsupport::InstallRoot& root, const RuleSet& rules) {
    static const char* const kNames[] = {"ErrMsg_HS.txt", "ErrMsg_SE.txt", "ErrMsg_KI.txt"};
    testsupport::writeFile(root.folder("TXT_DB") / kNames[rules.kind - 1],
                           checkMessageTable(rules));
}

}  // namespace rtest
