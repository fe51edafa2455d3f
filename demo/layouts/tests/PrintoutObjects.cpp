/*
 * Builds, for each printout, the list of objects its layout must offer, with the longest text for
 * each filled one. Small helpers make the widest values (runs of nines, grouped amounts,
 * double-byte names) and append them to a printout's list. One builder per form or sheet combines
 * them, walking rows, persons and blocks in loops that spell out the object paths. The lists keep
 * the order in which they are filled, and the print test relies on it: the first mark listed of a
 * set is the one it shows. A path must match the layout's object names exactly.
 */
#include "PrintoutObjects.h"

namespace layout_check {
namespace {

using report_layout::ObjectKind;

std::string nines(int n) { return std::string(static_cast<std::size_t>(n), '9'); }

// "#,##0" of a number of that many digits: its widest output.
std::string grouped(const std::string& digits) {
    // A comma goes in wherever the digits still to come are a multiple of three: "1234567" gets
    // one before the 2 (six left) and one before the 5 (three left), giving "1,234,567". The test
    // for i > 0 keeps a six-digit number from starting with a comma.
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}
// amount(6) is "999,999"; amount(1) is a plain "9".
std::string amount(int digits) { return grouped(nines(digits)); }
// The total of thirteen persons' fields of that many digits.
std::string personsTotal(int digits) {
    // For six digits, 13 * 999999 = 12999987, shown as "12,999,987": the total can be two digits
    // wider than a person's field.
    return grouped(std::to_string(13 * (std::stoll(nines(digits)))));
}
// Double-byte characters filling a Shift-JIS field of that many bytes.
std::string wide(int bytes) {
    // Each character takes two bytes in Shift-JIS, so wide(10) is five characters; an odd last
    // byte is left unfilled.
    std::string s;
    for (int i = 0; i < bytes / 2; ++i) s += "鬱";
    return s;
}
// Pads to two digits for object names: 3 becomes "03" and 12 stays "12".
std::string two(int n) {
    std::string s = std::to_string(n);
    if (s.size() < 2) s.insert(0, "0");
    return s;
}
// The prefecture as the sheets show it: number, blank, a four-character name.
const std::string kPrefecture = "99 " + wide(8);

void text(Printout& p, const std::string& path, const std::string& widest) {
    p.objects.push_back({path, ObjectKind::Text, widest});
}
// A survey year and its era, of the same number ("WrT01", "NENGO01"); the
// calendar's era names are two characters.
void surveyYear(Printout& p, const std::string& number) {
    text(p, "WrT" + number, "99");
    text(p, "NENGO" + number, wide(4));
}
// Lists an object that gets no text, a frame or a mark, so its widest text stays empty.
void reached(Printout& p, const std::string& path, ObjectKind kind) {
    p.objects.push_back({path, kind, ""});
}
// Adds the marks of one set, both ends included: A06 from 1 to 2 in A_F gives "A_F.A06_C1" and
// "A_F.A06_C2". The print test cuts the path at "_C" to find the set, so that ending must stay.
void marks(Printout& p, const std::string& frame, const std::string& item, int from, int to) {
    for (int d = from; d <= to; ++d) {
        reached(p, frame + "." + item + "_C" + std::to_string(d), ObjectKind::Circle);
    }
}

Printout household() {
    Printout p{"WR_CYOSAHYO_SE_HF", "調査票（世帯票）", 2, {}};
    for (int i = 1; i <= 9; ++i) surveyYear(p, two(i));
    reached(p, "HED_F", ObjectKind::Frame);
    text(p, "HED_F.FUKEN_NAME", wide(10));
    text(p, "HED_F.HOKENSYA_NAME", wide(30));
    reached(p, "A_F", ObjectKind::Frame);
    // The number beside each item is its count of nines: A05 is filled with "999999". These are
    // printed without commas, unlike the amounts below.
    for (const auto& [item, bytes] : std::vector<std::pair<std::string, int>>{{"A01", 2},
                                                                              {"A02", 3},
                                                                              {"A03", 2},
                                                                              {"A04", 1},
                                                                              {"A05", 6},
                                                                              {"A08", 1},
                                                                              {"A09", 1},
                                                                              {"A11", 1},
                                                                              {"A22", 2}}) {
        text(p, "A_F." + item, nines(bytes));
    }
    for (const char* item : {"A13", "A14", "A18", "A19", "A15", "A16"}) {
        text(p, std::string("A_F.") + item, amount(6));
    }
    text(p, "A_F.A23", amount(11));
    text(p, "A_F.A21", amount(1));
    marks(p, "A_F", "A06", 1, 2);
    marks(p, "A_F", "A07", 1, 2);
    marks(p, "A_F", "A20", 1, 3);
    // Digits of each premium column, shared by the three blocks. Blocks E and C have nine columns,
    // so the tenth entry is used by block B alone.
    const int premium[] = {11, 11, 9, 9, 12, 8, 12, 12, 9, 12};
    for (const auto& [block, columns] : {std::pair{"B", 10}, {"E", 9}, {"C", 9}}) {
        for (int row = 0; row < 3; ++row) {
            // Frames are numbered in steps of two and items in steps of twenty: in block B, row 1
            // is frame "B_F2" with items B21 to B30, and row 2 is "B_F4" with B41 to B50.
            const std::string frame = std::string(block) + "_F" + std::to_string(2 * row);
            reached(p, frame, ObjectKind::Frame);
            for (int c = 1; c <= columns; ++c) {
                text(p, frame + "." + block + two(20 * row + c), amount(premium[c - 1]));
            }
        }
    }
    // Digits of each income item; the persons' rows and the total row both read this list, so a
    // changed width reaches both.
    const std::pair<const char*, int> incomes[] = {{"D08-0", 10}, {"D12-0", 8},  {"D13-0", 10},
                                                   {"D15-0", 6},  {"D16-0", 10}, {"D17-0", 10}};
    for (int person = 0; person <= 12; ++person) {
        const std::string frame = "D_F" + two(person);
        reached(p, frame, ObjectKind::Frame);
        for (const char* item : {"YY", "MM"}) text(p, frame + "." + item, "99");
        text(p, frame + ".D06-0", nines(1));
        text(p, frame + ".D07-0", nines(2));
        for (const auto& [item, digits] : incomes) text(p, frame + "." + item, amount(digits));
        // Person 0 has other marks than the rest: D02 runs to 4 instead of 3, D03 has the single
        // mark 0 instead of 1 to 4, and D05 starts at 1 instead of 3.
        const bool head = person == 0;
        marks(p, frame, "D02", 1, head ? 4 : 3);
        marks(p, frame, "D03", head ? 0 : 1, head ? 0 : 4);
        marks(p, frame, "D04", 1, 2);
        marks(p, frame, "D05", head ? 1 : 3, 5);
    }
    // The total row has one field per income item, each wide enough for thirteen full person
    // fields.
    reached(p, "D_FT", ObjectKind::Frame);
    for (const auto& [item, digits] : incomes)
        text(p, std::string("D_FT.") + item, personsTotal(digits));
    return p;
}

Printout insurer() {
    Printout p{"WR_CYOSAHYO_HS_HF", "調査票（保険者票）", 1, {}};
    surveyYear(p, "01");
    surveyYear(p, "02");
    text(p, "H01", nines(2));
    text(p, "H02", nines(3));
    text(p, "H03", nines(2));
    for (int i = 1; i <= 20; ++i) text(p, "K" + two(i), amount(7));
    for (int i = 1; i <= 16; ++i) text(p, "I" + two(i), amount(7));
    // The T items skip number 15, so no T15 is asked of the layout.
    for (int i = 1; i <= 16; ++i) {
        if (i != 15) text(p, "T" + two(i), amount(7));
    }
    for (int i = 4; i <= 7; ++i) text(p, "H" + two(i), amount(12));
    text(p, "FUKEN_NAME", wide(10));
    text(p, "HOKENSYA_NAME", wide(30));
    return p;
}

Printout member() {
    Printout p{"WR_CYOSAHYO_KI_HF", "調査票（組合員票）", 1, {}};
    for (int i = 1; i <= 5; ++i) surveyYear(p, two(i));
    text(p, "K01", nines(2));
    text(p, "K02", nines(3));
    text(p, "K03", nines(1));
    text(p, "K04", nines(5));
    // Block and field number form the name: block 2 fills K21, K22 and K23.
    for (int b = 1; b <= 4; ++b) {
        text(p, "K" + std::to_string(b) + "1", amount(12));
        text(p, "K" + std::to_string(b) + "2", amount(12));
        text(p, "K" + std::to_string(b) + "3", amount(9));
    }
    for (int k = 0; k <= 12; ++k) {
        const std::string frame = "K_F" + two(k);
        reached(p, frame, ObjectKind::Frame);
        text(p, frame + ".YY", "99");
        text(p, frame + ".MM", "99");
        // Row 0 has the single mark 0 in K51, marks 1 to 5 in K53 and a K54 set that the other
        // rows lack.
        const bool self = k == 0;
        marks(p, frame, "K51", self ? 0 : 1, self ? 0 : 4);
        marks(p, frame, "K52", 1, 2);
        marks(p, frame, "K53", self ? 1 : 3, 5);
        if (self) marks(p, frame, "K54", 1, 2);
    }
    return p;
}

// The two entry lists differ in key, title and the digits of column A03, which the last parameter
// gives.
Printout entryList(const char* key, const char* title, int extraction) {
    Printout p{key, title, 1, {}};
    surveyYear(p, "01");
    text(p, "FUKEN_NO", nines(2));
    text(p, "FUKEN_NAME", wide(10));
    text(p, "HOKEN_NO", nines(3));
    text(p, "HOKEN_NAME", wide(30));
    text(p, "N_NUM", nines(4));
    text(p, "T_NUM", nines(4));
    for (int row = 1; row <= 100; ++row) {
        std::string frame = std::to_string(row);
        // Row 7 becomes "F007" and row 100 "F100". The padding count is unsigned, so a row number
        // above 999 would make it wrap.
        frame.insert(0, 3 - frame.size(), '0');
        frame.insert(0, "F");
        reached(p, frame, ObjectKind::Frame);
        text(p, frame + ".A01", nines(6));
        text(p, frame + ".A02", nines(10));
        text(p, frame + ".A03", nines(extraction));
        text(p, frame + ".A04", "1 エラー");
    }
    return p;
}

Printout prefectureSheet() {
    Printout p{"WR_TENPU_KEN_HF", "添付書（都道府県）", 1, {}};
    for (int i = 1; i <= 4; ++i) surveyYear(p, two(i));
    for (const char* name :
         {"CNT", "SHICHOSON", "KOKUHO", "S_DENSI", "CITY_DENSI", "KOKUHO_DENSI"}) {
        text(p, name, amount(8));
    }
    // Survey, group and field join into names such as "SE_A_DENSI". The sums, such as
    // "SE_SUM_CNT", are one digit wider than the group amounts.
    for (const std::string survey : {"SE_", "KI_"}) {
        for (const std::string group : {"A_", "B_", "C_", "D_", "E_"}) {
            for (const char* field : {"DENSI", "CNT", "DENSI_H"}) {
                text(p, survey + group + field, amount(8));
            }
        }
        for (const char* field : {"DENSI", "CNT", "DENSI_H"}) {
            text(p, survey + "SUM_" + field, amount(9));
        }
    }
    text(p, "FUKEN", kPrefecture);
    return p;
}

Printout insurerSheet(const char* key, const char* title) {
    Printout p{key, title, 1, {}};
    // The number is not padded here: these sheets name their objects "WrT1" and "NENGO1", where
    // the other printouts use "WrT01".
    surveyYear(p, "1");
    surveyYear(p, "2");
    text(p, "GUNBETU", nines(1));
    text(p, "SETAI_CNT", amount(8));
    text(p, "DENSI_B", amount(8));
    text(p, "FUKEN", kPrefecture);
    text(p, "HOKENSYA_NO", nines(3));
    text(p, "HOKENSYA_NAME", wide(30));
    return p;
}

}  // namespace

// The print test runs once per entry, so a new printout is covered as soon as it is added here.
// The key must equal the layout's file name without its ending.
std::vector<Printout> printouts() {
    return {household(),
            insurer(),
            member(),
            entryList("WR_ENTRY_ALL_SE_HF", "調査票登録一覧（世帯票）", 6),
            entryList("WR_ENTRY_ALL_KI_HF", "調査票登録一覧（組合員票）", 5),
            prefectureSheet(),
            insurerSheet("WR_TENPU_SE_HF", "添付書（世帯票）"),
            insurerSheet("WR_TENPU_KI_HF", "添付書（組合員票）")};
}

}  // namespace layout_check
