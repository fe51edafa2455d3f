// Fuzz target of the store and submission file readers of the survey data
// store library. The input is taken as the store file and as the received
// submission file of each form kind, in a temporary installation with an
// insurer and a prefecture BIN folder, and as each table the library reads.
// Every reader must answer with one of its statuses and, where it succeeds,
// with what the lines of the input say:
//   - the search lists the live lines, each hit holding its line's fields;
//     the fetch hands back the first line of the number; the submission
//     check passes exactly files of whole lines of one valid length;
//   - a renewal of a valid record either refuses and leaves the store's
//     bytes as they were, or writes every other line back unchanged (with
//     CR LF) and nothing else beside the store;
//   - a submission file made from the input holds its live lines renumbered,
//     and no file at all when the making fails;
//   - the insurer information loads as its line rules say; every table keeps
//     within the caller's rows.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#define FUZZ_TARGET_NAME "store_reader_fuzz"
#include "FuzzHarness.h"
#include "TZL_Haifu_Lib.h"
#include "TableReaders.h"

namespace fs = std::filesystem;

namespace {

using fuzz::linesOf;
using fuzz::readBytes;
using fuzz::writeBytes;

bool oneOf(int32_t status, std::initializer_list<int32_t> allowed) {
    for (int32_t a : allowed)
        if (status == a) return true;
    return false;
}

std::string crlf(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out.append(line).append("\r\n");
    return out;
}

std::string numberOf(std::string_view line) {
    return std::string(rec::fieldAt(line, rec::header::kNumberingNo));
}

bool deleted(std::string_view line) { return rec::fieldAt(line, rec::header::kDeletedFlag) == "1"; }

// The installation: an insurer's BIN and a prefecture's PBIN beside the data
// folders, both pointing at the same DATA, IN_DATA, OUT_DATA and TXT_DB.
struct Installation {
    fuzz::ScratchRoot scratch{FUZZ_TARGET_NAME,
                              {"BIN", "PBIN", "DATA", "IN_DATA", "OUT_DATA", "TXT_DB"}};
    const fs::path& root = scratch.root();
    Installation() {
        writeBytes(root / "BIN" / "TZ_HF.ini", settings("1"));
        writeBytes(root / "PBIN" / "TZ_HF.ini", settings("2"));
        // Insurer information and code table ("千代田区", "東京都").
        writeBytes(root / "TXT_DB" / "HokensyaInfo.txt",
                   "13101,\x90\xE7\x91\xE3\x93\x63\x8B\xE6,2,2,2,3\r\n");
        writeBytes(root / "TXT_DB" / "CodeInfo.txt",
                   "1,1,todoufuken_cd,13,T,\x93\x8C\x8B\x9E\x93\x73,x\r\n");
        setenv("TZSYS_FIXED_TIME", "20231005123456", 1);
        unsetenv("TZSYS_FAULT");
    }
    static std::string settings(const char* userKbn) {
        return std::string("[DIR]\r\nDATA=\\DATA\r\nIN_DATA=\\IN_DATA\r\nOUT_DATA=\\OUT_DATA\r\n") +
               "TXT_DB=\\TXT_DB\r\n[NAME]\r\nCYOSA_DATA_HS=CyosaData_HS.txt\r\n" +
               "CYOSA_DATA_SE=CyosaData_SE.txt\r\nCYOSA_DATA_KI=CyosaData_KI.txt\r\n" +
               "HOKENSYA_INFO=HokensyaInfo.txt\r\nCODE_INFO=CodeInfo.txt\r\n[LIST]\r\n" +
               "LST_CYOSAHYO_HS_HF=Lst_HS.txt\r\nLST_CYOSAHYO_SE_HF=Lst_SE.txt\r\n" +
               "LST_CYOSAHYO_KI_HF=Lst_KI.txt\r\n[VAL]\r\nVAL_USER_KBN=" + userKbn + "\r\n" +
               "VAL_YEAR=2023\r\nVAL_NENGO=5\r\nVAL_NENGO_NAME=R\r\nVAL_NENDO=05\r\n" +
               "VAL_TODOUFUKEN_NO=13\r\nVAL_HOKENSYA_NO=101\r\nVAL_HOKENSYA_NAME=A\r\n" +
               "VAL_HOKENSYA_KBN=01\r\nVAL_HIHOKENSYA_KIBO=3\r\nVAL_INSUR_TAISYO=2\r\n" +
               "VAL_HOSHLD_TAISYO=2\r\nVAL_ASSOC_TAISYO=2\r\n";
    }
    void enter(const char* bin) const { FUZZ_CHECK(::chdir((root / bin).c_str()) == 0); }
};

const Installation& installation() {
    static const Installation it;
    return it;
}

// A record of the kind as the renewal stamps it at the fixed clock, so that
// the stored line equals it byte for byte.
std::string validRecord(const rec::FormKind& kind, std::string_view number) {
    std::string line(kind.lineSize, ' ');
    auto put = [&](rec::Field f, std::string_view v) {
        rec::putField(line.data(), line.size(), f, v);
    };
    put(rec::header::kSurveyYear, "2023");
    put(rec::header::kNumberingNo, number);
    put(rec::header::kUpdateDate, "20231005");
    put(rec::header::kFormKind, std::string(1, kind.digit));
    put(rec::header::kRecordSource, "2");
    put(rec::header::kCheckStatus, "0");
    put(rec::header::kReserved25, "0");
    put(rec::header::kReserved26, "0");
    put(rec::header::kUpdateTime, "123456");
    put(rec::header::kDeletedFlag, "0");
    put(rec::line::kPrefectureNo, "13");
    put(rec::line::kInsurerNo, "101");
    return line;
}

bool everyLineFits(const rec::FormKind& kind, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        if (!kind.isLineSize(line.size())) return false;
    return true;
}

// Only the store and its lock may be left in the data folder.
void onlyStoresLeft() {
    for (const fs::directory_entry& e : fs::directory_iterator(installation().root / "DATA")) {
        const std::string name = e.path().filename().string();
        FUZZ_CHECK(name.rfind("CyosaData_", 0) == 0 || name.rfind(".CyosaData_", 0) == 0);
        FUZZ_CHECK(name.size() == 16 || name.size() == 22);  // the store or ".<store>.lock"
    }
}

// The text of a NUL-padded slot.
template <std::size_t N>
std::string_view slot(const char (&text)[N]) {
    const void* nul = std::memchr(text, '\0', N);
    FUZZ_CHECK(nul != nullptr);  // every slot ends inside itself
    return std::string_view(text, static_cast<const char*>(nul) - text);
}

// A record text as a NUL-ended slot holds it.
std::string_view cut(std::string_view text) { return text.substr(0, text.find('\0')); }

// The hit of a line: its fields, the update stamp, and the mismatch flag
// against prefecture 13, insurer 101, category 01 (insurer side) and group 3.
void expectHit(const rec::FormKind& kind, std::string_view line, const rec::CyosaSearchRec& hit,
               bool prefectureSide) {
    FUZZ_CHECK(slot(hit.numberingNo) == cut(line.substr(4, 10)));
    FUZZ_CHECK(slot(hit.prefectureNo) == cut(line.substr(50, 2)));
    FUZZ_CHECK(slot(hit.insurerNo) == cut(line.substr(52, 3)));
    FUZZ_CHECK(std::string_view(hit.insurerCategory, 2) ==
               (kind.kind == 1 ? line.substr(55, 2) : std::string_view("\0\0", 2)));
    const std::string_view extraction = kind.kind == 2   ? line.substr(58, 6)
                                        : kind.kind == 3 ? line.substr(56, 5)
                                                         : "";
    FUZZ_CHECK(slot(hit.extractionNo) == cut(extraction));
    FUZZ_CHECK(slot(hit.checkStatus) == cut(line.substr(24, 1)));
    std::string stamp;
    if (line[14] != ' ') {
        const std::string d(line.substr(14, 8)), t(line.substr(27, 6));
        stamp = d.substr(0, 4) + "/" + d.substr(4, 2) + "/" + d.substr(6, 2) + " " +
                t.substr(0, 2) + ":" + t.substr(2, 2) + ":" + t.substr(4, 2);
    }
    FUZZ_CHECK(slot(hit.updated) == cut(stamp));
    bool mismatch = line.substr(50, 2) != "13" || line.substr(52, 3) != "101";
    if (kind.kind == 1 && !prefectureSide) mismatch = mismatch || line.substr(55, 2) != "01";
    if (kind.kind != 1) mismatch = mismatch || line[kind.kind == 2 ? 57 : 55] != '3';
    if (prefectureSide)
        mismatch = mismatch || line.substr(4, 2) != "13" || line.substr(6, 3) != line.substr(52, 3);
    FUZZ_CHECK(hit.mismatch == (mismatch ? 1 : 0));
}

// A search for the live lines of a status (' ' any) with room for four
// hits: the hits are those of the first lines that pass, in file order.
rec::CyosaSearchCond search(const rec::FormKind& kind, const std::string& path,
                            const std::vector<std::string>& lines, char filter,
                            bool prefectureSide) {
    rec::CyosaSearchCond condition{};
    condition.formKind = kind.kind;
    std::memcpy(condition.insurerNo, "101", 4);
    condition.statusFilter = filter;
    condition.maximum = 4;
    std::vector<rec::CyosaSearchRec> hits(4);
    const int32_t found = TZLH_CyosaDataSearch(path.c_str(), &condition, hits.data());
    FUZZ_CHECK(oneOf(found, {0, -3, -4, -7}));
    FUZZ_CHECK(condition.found >= 0 && condition.found <= condition.maximum);
    std::vector<std::string_view> passing;
    for (const std::string& line : lines)
        if (!deleted(line) && (filter == ' ' || rec::fieldAt(line, rec::header::kCheckStatus) ==
                                                    std::string_view(&filter, 1)))
            passing.push_back(line);
    if (found == 0) FUZZ_CHECK(passing.size() == static_cast<std::size_t>(condition.found));
    if (found == -4) FUZZ_CHECK(passing.size() > 4 && condition.found == 4);
    for (std::size_t i = 0; i < static_cast<std::size_t>(condition.found); ++i)
        expectHit(kind, passing[i], hits[i], prefectureSide);
    return condition;
}

void renewal(const rec::FormKind& kind, const fs::path& store, std::string_view input,
             const std::vector<std::string>& lines, int32_t op, const std::string& number) {
    writeBytes(store, input);
    const std::string record = validRecord(kind, number);
    std::string stored = record;  // as the renewal stamps it
    if (op == 3) stored[rec::header::kDeletedFlag.offset] = '1';
    rec::KnrTblRec management{};
    std::memcpy(management.key, "13101", 6);
    const int32_t st = TZLH_CyosaDataRenewal(kind.kind, op, 0, record.c_str(), &management);
    FUZZ_CHECK(oneOf(st, {0, -3}));
    onlyStoresLeft();
    if (st != 0) {
        FUZZ_CHECK(readBytes(store) == input);
        return;
    }
    FUZZ_CHECK(everyLineFits(kind, lines));
    std::vector<std::string> expected = lines;
    for (std::string& line : expected)
        if (numberOf(line) == numberOf(record)) line = stored;
    if (op == 1) expected.push_back(stored);
    FUZZ_CHECK(readBytes(store) == crlf(expected));
}

void insurerSide(const rec::FormKind& kind, std::string_view input,
                 const std::vector<std::string>& lines) {
    const Installation& inst = installation();
    inst.enter("BIN");
    const std::string storeName = "CyosaData" + std::string(kind.suffix) + ".txt";
    const fs::path store = inst.root / "DATA" / storeName;
    const std::string storeArg = "..\\DATA\\" + storeName;
    writeBytes(store, input);

    search(kind, storeArg, lines, ' ', false);

    // The number of the first line, fetched into a buffer of exactly the
    // size the caller must give.
    const std::string number = lines.empty() ? std::string("0000000001") : numberOf(lines[0]);
    std::vector<char> buffer(kind.lineSize + 1);
    const int32_t got = TZLH_CyosaDataGet(kind.kind, nullptr, number.c_str(), buffer.data());
    FUZZ_CHECK(oneOf(got, {0, -1, -3}));
    if (got == 0) {
        const std::string& first = lines[0];
        FUZZ_CHECK(std::string_view(buffer.data(), first.size()) == first &&
                   buffer[first.size()] == '\n');
    }

    // A record holding a NUL or CR is refused before the store is read.
    if (number.size() == 10 &&
        number.find_first_of(std::string_view("\0\r", 2)) == std::string::npos) {
        renewal(kind, store, input, lines, 2, number);
        renewal(kind, store, input, lines, 3, number);
    }
    renewal(kind, store, input, lines, 1, "FUZZ-ADDED");

    writeBytes(store, input);
    const fs::path submission =
        inst.root / "OUT_DATA" / ("TZ_R05_13101" + std::string(kind.suffix) + ".txt");
    fs::remove(submission);
    const int32_t made = TZLH_NohinFilMake(kind.kind, 0, storeArg.c_str());
    FUZZ_CHECK(oneOf(made, {0, -2, -3}));
    if (made != 0) {
        FUZZ_CHECK(!fs::exists(submission));
        return;
    }
    std::vector<std::string> expected;
    for (const std::string& line : lines) {
        FUZZ_CHECK(line.size() == kind.lineSize);
        if (deleted(line)) continue;
        char renumbered[16];
        std::snprintf(renumbered, sizeof renumbered, "13101%05zu", expected.size() + 1);
        expected.push_back(line);
        expected.back().replace(rec::header::kNumberingNo.offset, rec::header::kNumberingNo.width,
                                renumbered);
    }
    FUZZ_CHECK(readBytes(submission) == crlf(expected));
}

void prefectureSide(const rec::FormKind& kind, std::string_view input,
                    const std::vector<std::string>& lines) {
    const Installation& inst = installation();
    inst.enter("PBIN");
    const std::string name = "TZ_R05_13101" + std::string(kind.suffix) + ".txt";
    writeBytes(inst.root / "IN_DATA" / name, input);
    const std::string path = "..\\IN_DATA\\" + name;

    // Whole lines of one of the kind's lengths, all alike.
    bool fits = everyLineFits(kind, lines);
    for (const std::string& line : lines) fits = fits && line.size() == lines[0].size();
    FUZZ_CHECK(TZLH_CyosaDataCheck(path.c_str()) == (fits ? 0 : -3));

    std::vector<char> first(rec::kFormKinds[0].lineSize);
    const int32_t got = TZLH_Insur_DataGet(path.c_str(), first.data());
    FUZZ_CHECK(oneOf(got, {0, -2, -3}));
    if (got == 0) FUZZ_CHECK(std::memcmp(first.data(), input.data(), first.size()) == 0);

    rec::CyosaSearchCond condition = search(kind, "x", lines, '0', true);
    std::vector<rec::CyosaSearchRec> hits(2);
    condition.found = 1;
    hits[0] = rec::CyosaSearchRec{};
    if (!lines.empty()) numberOf(lines[0]).copy(hits[0].numberingNo, 10);
    FUZZ_CHECK(oneOf(TZLH_CyosaLst(kind.kind, &condition, hits.data()), {0, -3}));
}

// The counts over every received file of the prefecture.
void prefectureCounts() {
    installation().enter("PBIN");
    std::vector<rec::KnrTblRec> table(8);
    int32_t count = 0;
    FUZZ_CHECK(oneOf(TZLH_KnrTblGet(8, table.data(), &count), {0, -3}));
    FUZZ_CHECK(count >= 0 && count <= 8);
    std::vector<rec::KenKnrTblRec> prefectures(64);
    FUZZ_CHECK(oneOf(TZLH_Ken_KnrTblGet(64, prefectures.data(), &count), {0, -3}));
    FUZZ_CHECK(count >= 0 && count <= 64);
    rec::TenpusyoRec counts{};
    FUZZ_CHECK(oneOf(TZLH_TenpusyoGet1(&counts), {0, -3}));
}

// Fields between runs of commas; none empty.
std::vector<std::string_view> fieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t at = 0; at < line.size();) {
        const std::size_t end = std::min(line.find(',', at), line.size());
        if (end > at) fields.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return fields;
}

// The status of the insurer information rules over the lines: lines of at
// most 255 bytes, at most six fields, a key of 5 and a name of 37 bytes at
// most, the three target flags "1" or "2", the group "0" to "5".
int32_t expectedInsurers(const std::vector<std::string>& lines, std::size_t rows) {
    if (lines.empty()) return -3;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (n == rows) return -4;
        const std::vector<std::string_view> f = fieldsOf(lines[n]);
        if (lines[n].size() > 255 || f.size() > 6) return -3;
        for (std::size_t i = 0; i < f.size(); ++i) {
            const bool fits = i == 0   ? f[i].size() <= 5
                              : i == 1 ? f[i].size() <= 37
                              : i == 5 ? f[i].size() == 1 && f[i][0] >= '0' && f[i][0] <= '5'
                                       : f[i] == "1" || f[i] == "2";
            if (!fits) return -3;
        }
    }
    return 0;
}

// The input as each table the library reads: the insurer information and
// the code, calendar and system message tables. A table loads whole or
// fails, and never writes past the caller's rows.
void tables(std::string_view input, const std::vector<std::string>& lines) {
    constexpr int32_t kRows = 160;  // the largest seed loads whole
    const fs::path path = installation().root / "TXT_DB" / "Fuzzed.txt";
    writeBytes(path, input);

    std::vector<rec::HokenInfoRec> insurers(kRows);
    int32_t count = -1;
    const int32_t st = TZLH_HokenInfoGet(path.c_str(), kRows, insurers.data(), &count);
    FUZZ_CHECK(st == expectedInsurers(lines, kRows));
    FUZZ_CHECK(count >= 0 && count <= kRows);
    FUZZ_CHECK(st != 0 || static_cast<std::size_t>(count) == lines.size());
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i) {
        const std::vector<std::string_view> f = fieldsOf(lines[i]);
        const rec::HokenInfoRec& row = insurers[i];
        const int32_t flags[] = {row.insurerFormFlag, row.householdFormFlag, row.memberFormFlag};
        FUZZ_CHECK(slot(row.key) == cut(f.size() > 0 ? f[0] : ""));
        FUZZ_CHECK(slot(row.name) == cut(f.size() > 1 ? f[1] : ""));
        for (std::size_t k = 0; k < 3; ++k)
            FUZZ_CHECK(flags[k] == (f.size() > 2 + k ? f[2 + k][0] - '0' : 0));
        FUZZ_CHECK(row.group == (f.size() > 5 ? f[5][0] - '0' : 0));
    }

    for (tablefiles::Table table :
         {tablefiles::Table::Code, tablefiles::Table::Calendar, tablefiles::Table::SysMsg}) {
        std::vector<char> rows(tablefiles::recordSize(table) * kRows);
        count = -1;
        const int32_t loaded = tablefiles::readTable(table, path, kRows, rows.data(), count);
        FUZZ_CHECK(oneOf(loaded, {0, -3, -4}) && count >= 0 && count <= kRows);
        FUZZ_CHECK(loaded != 0 || static_cast<std::size_t>(count) == lines.size());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> lines = linesOf(input);
    for (const rec::FormKind& kind : rec::kFormKinds) {
        insurerSide(kind, input, lines);
        prefectureSide(kind, input, lines);
    }
    prefectureCounts();
    tables(input, lines);
    fs::current_path(fuzz::startFolder());  // libFuzzer writes its findings there
    return 0;
}
