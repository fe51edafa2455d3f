#include "CheckFixture.h"

#include <cstring>

#include "Brn_Table.h"
#include "SurveyYearSetup.h"
#include "checktest/TestTables.h"
#include "ostrand/CheckDriver.h"
#include "ostrand/CheckRows.h"
#include "ostrand/MessageBoxSeam.h"
#include "testsupport/Files.h"

namespace checkstest {

using namespace ostrand;

namespace {

void addSysMsg(SysMsgTableT& table, std::string_view id, std::string_view lvl,
               std::string_view text) {
    SysMsgRow row{};
    bnt::putText(row.data(), SysMsgRec::MsgId, id);
    bnt::putText(row.data(), SysMsgRec::Level, lvl);
    bnt::putText(row.data(), SysMsgRec::MsgText, text);
    bnt::putText(row.data(), SysMsgRec::LogText, text);
    table.rows.push_back(row);
    table.count = static_cast<int32_t>(table.rows.size());
}

}  // namespace

void CheckFixture::SetUp() {
    resetState();
    resetCheckSession();
    msgbox::setHeadless(true);
    msgbox::clearJournal();
    ProgramState& s = state();
    s.PG_NAME = "TZ";
    s.Settings.set("LOG", dir_.str());
    s.Settings.set("SYS_LOG", "system.log");
    setSurveyYearSettings();

    checktest::TestTables standard;
    copyRows(s.CalInfoTable, standard.info().calendar, standard.info().calendarCount);
    setCodes(
        "todoufuken_cd 01 13 47\n"
        "s_hokensya_kbn 01 02 03 04 05 06 07\n"
        "hihokensya_kibo 1 2 3 4 5\n"
        "sex 1 2\n");
    addSysMsg(s.SysMsgTable, "B0010", "03", "XXXX failed (YYYY ZZZZ)");
    addSysMsg(s.SysMsgTable, "B0080", "03", "XXXX failed (YYYY ZZZZ)");
    fillTable(s.ChkErrMsgTableHS, 49);
    fillTable(s.ChkErrMsgTableSE, 579);
    fillMemberTable(s.ChkErrMsgTableKI);
}

void CheckFixture::TearDown() { msgbox::clearJournal(); }

void CheckFixture::setCodes(std::string_view text) {
    checktest::TestTables t;
    t.setCodes(text);
    copyRows(state().CodeInfoTable, t.info().codes, t.info().codeCount);
}

void CheckFixture::fillTable(ChkErrMsgTable& table, int rows, std::string_view severity) {
    checktest::TestTables t;
    for (int i = 0; i < rows; ++i) t.addMessage(std::to_string(i), "11111", severity, "0");
    for (ErrMsgRec& row : t.messages()) {
        const std::string code = "L" + ruleKeyOf(row);
        for (auto& slot : row.itemCodes) writeTerminated(slot, sizeof slot, code);
        row.head.itemCodeCount = 3;
    }
    copyRows(table, t.messages().data(), rows);
}

void CheckFixture::fillMemberTable(ChkErrMsgTable& table) {
    std::vector<std::string> keys;
    const auto add = [&](const std::string& key) { keys.push_back(key); };
    const auto family = [&](int key, int from) {
        add(std::to_string(key));
        for (int i = from; i <= 12; ++i) add(std::to_string(key) + "-" + std::to_string(i));
    };
    for (int k = 1; k <= 21; ++k) add((k < 10 ? "0" : "") + std::to_string(k));
    family(22, 0);
    add("23");
    family(24, 0);
    family(25, 1);
    add("26");
    family(27, 1);
    add("28");
    for (int k = 29; k <= 32; ++k) family(k, 1);
    for (int k = 33; k <= 39; ++k) add(std::to_string(k));
    checktest::TestTables t;
    for (const std::string& key : keys)
        t.addMessage(key, "11111", key.rfind("32", 0) == 0 ? "22222" : "11111", "0");
    copyRows(table, t.messages().data(), static_cast<int32_t>(keys.size()));
}

std::set<int> CheckFixture::fired(const ChkErrMsgTable& table) {
    std::set<int> rows;
    for (int i = 0; i < table.count; ++i) {
        const std::string lvl = levelOf(table.rows[static_cast<std::size_t>(i)]);
        if (lvl == "1" || lvl == "2") rows.insert(i);
    }
    return rows;
}

std::string CheckFixture::level(const ChkErrMsgTable& table, int row) {
    return levelOf(table.rows.at(static_cast<std::size_t>(row)));
}

std::vector<std::string> CheckFixture::codes(const ChkErrMsgTable& table, int row, int n) {
    std::vector<std::string> out;
    for (int slot = 0; slot < n; ++slot)
        out.push_back(itemCodeOf(table.rows.at(static_cast<std::size_t>(row)), slot));
    return out;
}

std::string CheckFixture::systemLog() const {
    const auto path = dir_ / "system.log";
    return std::filesystem::exists(path) ? testsupport::readFile(path) : std::string();
}

}  // namespace checkstest
