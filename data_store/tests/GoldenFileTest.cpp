// The files the library writes, compared byte for byte with reviewed copies
// in tests/golden: a store file of each form kind built by additions, a
// replacement and a delete-mark, the submission file made from it, and the
// print list of some of its records. Every renewal runs at a fixed clock of
// its own, so the stamps are part of the compared bytes.
//
// TZ_UPDATE_GOLDEN=1 writes the files into tests/golden instead of comparing
// them; a changed golden file is reviewed again before it is committed.
#include <algorithm>
#include <cstdlib>

#include "NohinFileName.h"
#include "StoreFixture.h"

namespace storetest {
namespace {

const std::filesystem::path kGoldenFolder =
    std::filesystem::path(TZ_SOURCE_DIR_PATH) / "data_store" / "tests" / "golden";

// The file names of the three kinds.
std::string storeName(int kind) {
    return std::string("CyosaData") + std::string(rec::formKind(kind)->suffix) + ".txt";
}
std::string listName(int kind) {
    return std::string("LstCyosahyo") + std::string(rec::formKind(kind)->suffix) + ".txt";
}

// A printable picture of a few bytes around a difference.
std::string around(const std::string& bytes, std::size_t at) {
    const std::size_t from = at < 16 ? 0 : at - 16;
    std::string out;
    for (std::size_t i = from; i < bytes.size() && i < at + 16; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02X", c);
        out += (c >= 0x20 && c < 0x7F && c != '\\') ? std::string(1, bytes[i]) : hex;
    }
    return out;
}

void expectGolden(const std::string& name, const std::string& written) {
    const std::filesystem::path golden = kGoldenFolder / name;
    if (const char* update = std::getenv("TZ_UPDATE_GOLDEN"); update && *update == '1') {
        writeFile(golden, written);
        return;
    }
    ASSERT_TRUE(std::filesystem::exists(golden)) << golden;
    const std::string expected = readFile(golden);
    if (written == expected) return;
    std::size_t at = 0;
    while (at < written.size() && at < expected.size() && written[at] == expected[at]) ++at;
    const std::size_t lineStart = expected.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t line = static_cast<std::size_t>(
        std::count(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
    const std::size_t column = lineStart == std::string::npos || at == 0 ? at : at - lineStart - 1;
    ADD_FAILURE() << name << ": first difference at byte " << at << " (line " << line + 1
                  << ", offset " << column << "; sizes " << written.size() << " and "
                  << expected.size() << ")\n  golden:  " << around(expected, at)
                  << "\n  written: " << around(written, at);
}

// The item number of an item code ("B25" 25, "D05-3" 5) right-aligned in
// the width of its field, so that each field shows which item it is.
void putItemNumber(std::string& line, const rec::Item& item, int add = 0) {
    const std::string_view code = item.name();
    const int number = (code[1] - '0') * 10 + (code[2] - '0') + add;
    std::string text = std::to_string(number);
    if (text.size() > item.field.width) text = text.substr(text.size() - item.field.width);
    text.insert(0, item.field.width - text.size(), ' ');
    rec::putField(line.data(), line.size(), rec::inLine(item.field), text);
}

struct Record {
    int number;         // numbering number
    char source = '2';  // record source: entry screen or reception
    std::string insurer = "101";
    std::string prefecture = "13";
    int change = 0;  // added to every item number: a replacement shows other values
};

// A whole record of form kind 1..3 as the entry screen hands it over: the
// header's own fields (the renewal stamps the rest) and a body whose every
// item holds its item number, the key items holding the keys.
std::string record(int kind, const Record& r) {
    std::string line = surveyLine(kind, {.numbering = numbered(r.number),
                                         .prefecture = r.prefecture,
                                         .insurer = r.insurer,
                                         .date = "        ",
                                         .time = "      "});
    line[rec::header::kRecordSource.offset] = r.source;
    auto put = [&](rec::Field bodyField, std::string_view value) {
        rec::putField(line.data(), line.size(), rec::inLine(bodyField), value);
    };
    if (kind == 1) {
        for (const rec::Item& item : rec::insurer::kItems) putItemNumber(line, item, r.change);
        put(rec::insurer::kH03, "01");
    } else if (kind == 2) {
        namespace hh = rec::household;
        for (const rec::Item& item : hh::kPartItems) putItemNumber(line, item, r.change);
        put(hh::kA03, "07");
        put(hh::kA04, "3");
        put(hh::kA05, "000123");
        put(hh::kD00, " 2");
        for (int p = 0; p < 2; ++p) {
            for (const rec::Item& item : hh::kPersonItems)
                putItemNumber(line, {item.code, hh::personField(p, item.field)}, r.change);
            put(hh::personField(p, hh::kD01), p == 0 ? "00" : "01");
        }
        rec::putField(line.data(), line.size(), rec::header::kA22, "22");
        rec::putField(line.data(), line.size(), rec::header::kA23, "23");
    } else {
        namespace mb = rec::member;
        for (const rec::Item& item : mb::kRecordItems) putItemNumber(line, item, r.change);
        put(mb::kK03, "3");
        put(mb::kK04, "00042");
        put(mb::kPersonCount, " 3");
        for (std::size_t i = 0; i < 4 + 3 * 2; ++i)
            putItemNumber(line, mb::kPersonItems[i], r.change);
    }
    put(rec::Field{0, 2}, r.prefecture);
    put(rec::Field{2, 3}, r.insurer);
    return line;
}

class GoldenFileTest : public StoreTest, public ::testing::WithParamInterface<int> {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        // A name of 32 bytes whose cut falls after 30; 表 and ソ end in 0x5C.
        configure({{"VAL", "VAL_HOKENSYA_NAME", sj(u8"千代田区国民健康保険表示ソフト組合")}});
        writeCodeTable(
            {"1,1,todoufuken_cd,13," + sj(u8"東京") + "," + sj(u8"東京都特別区部") + ",x",
             "1,2,todoufuken_cd,14," + sj(u8"神奈川") + "," + sj(u8"神奈川県") + ",x"});
        writeInsurerInfo(
            {"13101," + sj(u8"千代田区") + ",2,2,2,3", "13102," + sj(u8"中央区") + ",2,2,2,3"});
    }

    void renewAt(const char* stamp, int op, int status, const std::string& line) {
        setenv("TZSYS_FIXED_TIME", stamp, 1);
        ASSERT_EQ(renew(GetParam(), op, status, line), 0) << stamp;
    }

    // Three additions, the second record replaced, the third marked deleted.
    void buildStore() {
        const int kind = GetParam();
        renewAt("20231005090001", 1, 0, record(kind, {.number = 1, .source = '3'}));
        renewAt("20231005090002", 1, 1, record(kind, {.number = 2}));
        renewAt("20231005090003", 1, 2, record(kind, {.number = 3}));
        renewAt("20231006101500", 2, 0, record(kind, {.number = 2, .change = 10}));
        renewAt("20231007174530", 3, 1, record(kind, {.number = 3}));
    }
};

TEST_P(GoldenFileTest, StoreSubmissionAndPrintListFiles) {
    const int kind = GetParam();
    buildStore();
    expectGolden(storeName(kind), readFile(storePath(kind)));

    ASSERT_EQ(TZLH_NohinFilMake(kind, 0, relative("DATA", storeName(kind)).c_str()), 0);
    const std::string submission = tzlh::nohinFileName("R05", "13", "101", kind);
    expectGolden(submission, readFile(folder("OUT_DATA") / submission));

    // Records of another insurer of the prefecture and of another
    // prefecture; keys of a deleted and of a missing record print nothing.
    renewAt("20231008080000", 1, 0, record(kind, {.number = 4, .insurer = "102"}));
    renewAt("20231008080001", 1, 0,
            record(kind, {.number = 5, .insurer = "105", .prefecture = "14"}));
    const std::vector<int> keys = {4, 3, 1, 9, 5, 2};
    rec::CyosaSearchCond condition{};
    condition.formKind = kind;
    std::memcpy(condition.insurerNo, "101", 4);
    condition.maximum = condition.found = static_cast<int32_t>(keys.size());
    std::vector<rec::CyosaSearchRec> hits(keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i)
        std::memcpy(hits[i].numberingNo, numbered(keys[i]).c_str(), 10);
    ASSERT_EQ(TZLH_CyosaLst(kind, &condition, hits.data()), 0);
    expectGolden(listName(kind), readFile(folder("OUT_DATA") / listName(kind)));
}

INSTANTIATE_TEST_SUITE_P(Kinds, GoldenFileTest, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace storetest
