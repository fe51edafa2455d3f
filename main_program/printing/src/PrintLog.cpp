// The print log block: twelve lines about the last run.
#include <array>

#include "ostrand/FileUtil.h"
#include "ostrand/ProgramState.h"
#include "ostrand/Sjis.h"
#include "printing/PrintRun.h"

namespace ostrand {

namespace {

// Replaces every occurrence. The search goes on behind the inserted value, so a value that holds
// the placeholder itself cannot make it loop for ever. The placeholders start with %, which is no
// trail byte in code page 932, so a match cannot begin inside a two-byte character.
std::string replaced(std::string text, const std::string& placeholder, const std::string& value) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
    return text;
}

std::string resultLine(const PrintRunState& st) {
    switch (st.ResultCode) {
        case print_result::CountFailed:
            return sjis(u8"   ■ ファイル入出力エラー : ファイル[") + st.FileName +
                   sjis(u8"]の件数取得に失敗しました");
        case print_result::ListContent:
            return sjis(u8"   ■ 入力データエラー : リストファイルの内容が不正です");
        case print_result::SetupFailed:
            return sjis(u8"   ■ 印刷設定エラー ： 印刷の初期設定に失敗しました。異常終了します");
        case print_result::PrintFailed:
            return sjis(u8"   ■ 印刷処理エラー : 印刷処理に失敗しました。異常終了します");
        case print_result::FileIo:
            return replaced(
                sjis(u8"   ■ ファイル入出力エラー : ファイル[%FileName%]の読み込みに失敗しました"),
                "%FileName%", st.FileName);
        case print_result::Cancelled:
            return sjis(u8"   ■ 印刷中断 : ユーザーによって印刷処理が中断されました");
        // Ok and EndFailed both come here: in either case the pages were printed.
        default:
            return sjis(u8"   ■ 正常終了");
    }
}

std::array<std::string, 12> block(const PrintRunState& st) {
    const ProgramState& s = state();
    const std::string rule = "   " + std::string(49, '=') + "   ";
    // For example, 令和 and 05 give 令和05年度.
    const std::string nendo = s.ShownEraName + s.Settings["VAL_NENDO"] + sjis(u8"年度");
    return {rule,
            "           " + sjis(u8"ケルナ報告システム") + "            ",
            rule,
            "",
            replaced(replaced(sjis(u8"   ◆◇◆ %ReportName%印刷ログファイル ◆◇◆ (%Nendo%) "),
                              "%ReportName%", st.ReportName),
                     "%Nendo%", nendo),
            "",
            replaced(sjis(u8"   ■ 実行日   : %ExecDate%"), "%ExecDate%", st.ExecDate),
            replaced(replaced(sjis(u8"   ■ 実行時間 : %StartTime% ～ %EndTime%"), "%StartTime%",
                              st.StartTime),
                     "%EndTime%", st.EndTime),
            "",
            replaced(sjis(u8"   ■ 印刷枚数 : %PrintCount%枚"), "%PrintCount%",
                     std::to_string(st.PrintCount)),
            "",
            resultLine(st)};
}

}  // namespace

bool tz_PrintLogWrite() {
    PrintRunState& st = printRunState();
    // Without the handle that tz_PrintBegin opens there is nothing to write, so runPrintProcedure
    // may call this after a failed begin too.
    if (st.LogFile == 0) return false;
    bool written = true;
    try {
        for (const std::string& line : block(st)) {
            if (!vn_PrintLine(st.LogFile, line)) {
                written = false;
                break;
            }
        }
    } catch (...) {
        // Building the block can throw as well; caught here, the file still gets closed.
        written = false;
    }
    // The close stands first in the && so that it runs even after a failed write.
    written = vn_FileClose(st.LogFile) && written;
    // Zero marks the log as closed, so a second call writes nothing.
    st.LogFile = 0;
    return written;
}

}  // namespace ostrand
