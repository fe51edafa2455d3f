// Era dates, ages and levy-limit placeholders on a started installation
// whose calendar holds Showa, Heisei and Reiwa.
#include <cstring>

#include "StateFixture.h"
#include "ostrand/EraDates.h"

namespace ostrand::test {
namespace {

using testsupport::crlf;

// A value that fills its slot has no terminating NUL, so the read stops at the slot's width at the
// latest and never runs into the next field.
std::string slot(const std::array<char, 48>& record, BndSlot s) {
    return std::string(record.data() + s.offset, strnlen(record.data() + s.offset, s.width));
}

// A calendar row of an era code with its dates and base year.
CalInfoRow calRow(const std::string& code, const std::string& start, const std::string& end,
                  const std::string& base) {
    // Starts as all zero bytes, so a value shorter than its slot is ended by the zeros behind it.
    CalInfoRow row{};
    // Copies exactly the length of v, so a value must not be longer than its slot.
    auto put = [&](BntSlot s, const std::string& v) {
        std::memcpy(row.data() + s.offset, v.data(), v.size());
    };
    put(CalInfoRec::EraCode, code);
    put(CalInfoRec::EraName, "X");
    put(CalInfoRec::StartDate, start);
    put(CalInfoRec::EndDate, end);
    put(CalInfoRec::BaseYear, base);
    return row;
}

CalInfoTableT calendarOf(std::vector<CalInfoRow> rows) {
    CalInfoTableT t;
    t.rows = std::move(rows);
    // Counted from t.rows, because rows has already been moved from. Readers are given the count
    // separately, so it has to match the vector.
    t.count = static_cast<int32_t>(t.rows.size());
    return t;
}

class EraDatesTest : public StateTest {
  protected:
    void SetUp() override {
        install_ = std::make_unique<testsupport::ProgramInstall>();
        // The last column is the base year, to which the year of the era is added: Reiwa 5 is 2018
        // + 5 = 2023. The eras follow one another without a gap, Heisei starting the day after
        // Showa ends.
        testsupport::writeFile(install().table("CalInfo.txt"),
                               crlf({sj(u8"3,S,3,昭和,S,19261225,19890107,1925"),
                                     sj(u8"4,H,4,平成,H,19890108,20190430,1988"),
                                     sj(u8"5,R,5,令和,R,20190501,99991231,2018")}));
        ASSERT_EQ(restart(), StartupOutcome::Ready);
    }
};

TEST_F(EraDatesTest, AgesInWholeYears) {
    struct Case {
        std::string birth, reference;
        bool ok;
        std::string age;
        int32_t rtn;
    };
    // A date is one era digit followed by year, month and day. 3500415 is 15 April 1975 (1925 +
    // 50) and 4170415 is 15 April 2005 (1988 + 17), which gives 30; a reference one month earlier
    // gives 29. Reversed dates and the unknown era 9 still return true, with "?" as the age.
    const Case cases[] = {
        {"3500415", "4170415", true, "30", 0}, {"3500415", "4170315", true, "29", 0},
        {"3a00415", "4170415", false, "?", 0}, {"4170415", "3500415", true, "?", -6},
        {"9500415", "4170415", true, "?", 0},
    };
    for (const Case& c : cases) {
        // Cleared so that the -6 of the reversed dates must come from this call.
        state().LastRtn = 0;
        std::string age;
        EXPECT_EQ(tz_GetAge(c.birth, c.reference, age), c.ok) << c.birth;
        EXPECT_EQ(age, c.age) << c.birth << " " << c.reference;
        if (c.rtn != 0) {
            EXPECT_EQ(state().LastRtn, c.rtn);
        }
    }
}

TEST_F(EraDatesTest, WesternYearOfAnEraTheLibraryDoesNotKnow) {
    const EraDateBytes year1 = eraDateRecordOf("6010101", false);
    struct Case {
        const char* name;
        std::vector<CalInfoRow> rows;
        bool ok;
        std::string year;
    };
    // A row fits when 30 September of its base year plus one lies between its start and end. Base
    // 2029 gives 30 September 2030, so a start on 1 October 2030 is one day late and an end in
    // 2029 too early. In the fourth case the first row fails that way and the second gives 2040 +
    // 1 = 2041.
    const Case cases[] = {
        {"starts on 1 May", {calRow("6", "20300501", "99991231", "2029")}, true, "2030"},
        {"starts after 30 September", {calRow("6", "20301001", "99991231", "2029")}, false, ""},
        {"ended before that year", {calRow("6", "20200101", "20291231", "2029")}, false, ""},
        {"first fitting row wins",
         {calRow("6", "20301001", "99991231", "2029"), calRow("6", "20300101", "99991231", "2040"),
          calRow("6", "20300101", "99991231", "2029")},
         true,
         "2041"},
        {"other era codes", {calRow("5", "20190501", "99991231", "2018")}, false, ""},
    };
    for (const Case& c : cases) {
        WesternDateBytes western;
        // The filler shows whether a failed call has written to the result.
        western.fill('#');
        int32_t rtn = 7;
        const CalInfoTableT calendar = calendarOf(c.rows);
        EXPECT_EQ(tz_EraToYear(calendar.count, calendar, year1, western, rtn), c.ok) << c.name;
        EXPECT_EQ(rtn, c.ok ? 0 : 1) << c.name;
        if (c.ok) {
            EXPECT_EQ(slot(western, WesternDateRecord::Year), c.year) << c.name;
            EXPECT_EQ(slot(western, WesternDateRecord::Month), "9");
            EXPECT_EQ(slot(western, WesternDateRecord::Day), "30");
            EXPECT_EQ(slot(western, WesternDateRecord::Text), c.year + sj(u8"年9月30日"));
        } else {
            EXPECT_EQ(western[0], '#') << c.name;
        }
    }
}

TEST_F(EraDatesTest, EraDateCheck) {
    struct Case {
        std::string text;
        bool ok;
        std::string year, month, day;
    };
    // Reiwa 6 is 2024, a leap year, so 29 February passes there and fails in Reiwa 5. Month or day
    // 00, 31 April and a blank among the digits are refused too.
    const Case cases[] = {
        {"4300930", true, "2018", "9", "30"},  {"430093", false, "", "", ""},
        {"4301301", false, "", "", ""},        {"5050101", true, "2023", "1", "1"},
        {"5051231", true, "2023", "12", "31"}, {"5060229", true, "2024", "2", "29"},
        {"5050229", false, "", "", ""},        {"5050230", false, "", "", ""},
        {"5051301", false, "", "", ""},        {"5050001", false, "", "", ""},
        {"5050100", false, "", "", ""},        {"5050431", false, "", "", ""},
        {"50501 1", false, "", "", ""},
    };
    for (const Case& c : cases) {
        // 5 is a marker. A text that is not seven characters long is refused before LastRtn is
        // touched, while one of seven characters sets it to 0 even if the date is invalid.
        state().LastRtn = 5;
        EXPECT_EQ(tz_ChkDate(c.text), c.ok) << c.text;
        EXPECT_EQ(state().LastRtn, c.text.size() == 7 ? 0 : 5) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(slot(state().WesternDateWork, WesternDateRecord::Year), c.year) << c.text;
        // Month and day are stored without leading zeros, so 09 becomes "9".
        EXPECT_EQ(slot(state().WesternDateWork, WesternDateRecord::Month), c.month) << c.text;
        EXPECT_EQ(slot(state().WesternDateWork, WesternDateRecord::Day), c.day) << c.text;
    }
    EXPECT_TRUE(boxes().empty());

    // An era character that is no digit is a run-time error, reported.
    EXPECT_FALSE(tz_ChkDate("x050101"));
    ASSERT_EQ(boxes().size(), 1u);
    EXPECT_NE(boxes()[0].text.find(sj(u8"日付ﾁｪｯｸ")), std::string::npos);
}

TEST_F(EraDatesTest, EraTitleDateOfASurveyYear) {
    std::string text = "old";
    ASSERT_TRUE(tz_ConvertDateForm("2023", text));
    EXPECT_NE(text.find(sj(u8"令和")), std::string::npos) << text;
    EXPECT_EQ(slot(state().EraDateWork, EraDateRecord::Era), "5");
    // Compared as a number, so a padded year would pass as well.
    EXPECT_EQ(std::stoi(slot(state().EraDateWork, EraDateRecord::Year)), 5);

    // 1800 lies before the first era of the calendar. The text must be emptied, or the title of
    // 2023 would remain.
    EXPECT_FALSE(tz_ConvertDateForm("1800", text));
    EXPECT_EQ(text, "");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(EraDatesTest, EraNameOfAWesternYear) {
    // 2019 belongs to two eras, as Heisei ran until 30 April, and the later one is given.
    for (const auto& [year, name] :
         {std::pair{2018, u8"平成"}, {2019, u8"令和"}, {1988, u8"昭和"}}) {
        EXPECT_EQ(eraNameOfYear(year), sj(name)) << year;
    }
    EXPECT_EQ(eraNameOfYear(1800), "");
    EXPECT_TRUE(boxes().empty());
}

TEST_F(EraDatesTest, LevyLimitPlaceholders) {
    ProgramState& s = state();
    s.Settings.set("VAL_IRYO_FUKA", "630000");
    s.Settings.set("VAL_IRYO_FUKA_LAST", "610000");
    s.Settings.set("VAL_KAIGO_FUKA", "170000");
    s.Settings.set("VAL_KOUKI_FUKA", "abc");
    s.Settings.set("VAL_KOUKI_FUKA_LAST", "-x");
    // Numbers are grouped in threes, while values that are not numbers are put in as they stand.
    // Names must match in letter case, and the closing @ keeps VAL_IRYO_FUKA from being taken for
    // the start of VAL_IRYO_FUKA_LAST.
    const std::pair<std::string, std::string> cases[] = {
        {"@VAL_IRYO_FUKA@/@VAL_IRYO_FUKA_LAST@", "630,000/610,000"},
        {"a@VAL_KAIGO_FUKA@b@VAL_KAIGO_FUKA@", "a170,000b170,000"},
        {"@VAL_KOUKI_FUKA@ @VAL_KOUKI_FUKA_LAST@", "abc -x"},
        {"@val_iryo_fuka@", "@val_iryo_fuka@"},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(tz_SetValText(text), shown) << text;
}

}  // namespace
}  // namespace ostrand::test
