// The reception program's own texts: exit-code texts, messages, reception
// log lines and system log texts, written here in UTF-8 and held as code page
// 932 bytes from the program's start on. Blank runs, trailing blanks
// included, are part of them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "Text.h"

namespace reception::text {

// --- Exit codes 0 to 15, as the End line names them ------------------------
inline const std::array<std::string, 16> kExitTexts{
    cp932Text("正常"),
    cp932Text("正常（チェックエラーあり）"),
    cp932Text("パラメータエラー"),
    cp932Text("調査票ファイル未存在"),
    cp932Text("内部処理エラー"),
    cp932Text("ファイルＩ／Ｏエラー"),
    cp932Text("メモリー領域不足（連続領域未確保）"),
    cp932Text("マスターファイル群読込みエラー"),
    cp932Text("ＩＮＩファイルデータ取得エラー"),
    cp932Text("入力ファイルサイズエラー"),
    cp932Text("不正文字データあり"),
    cp932Text("都道府県・保険者番号スペース"),
    cp932Text("項目データ不正 "),
    cp932Text("調査票コード不正 "),
    cp932Text("都道府県番号不正 "),
    cp932Text("入力データ事前チェックエラー "),
};

// --- Start-up failures -------------------------------------------------------
inline const std::string kParamError = cp932Text("    ■ パラメータエラー         --- [%s] ");
// The three reasons are bare words without mark, brackets or conversion, shaped to fill the [%s]
// of a line such as kParamError.
inline const std::string kReasonCount = cp932Text("パラメータ個数エラー");
inline const std::string kReasonFlag = cp932Text("配布用フラグエラー");
inline const std::string kReasonKind = cp932Text("調査票種別エラー");
inline const std::string kNoInputFile = cp932Text("    ■ 入力調査票ファイルなし   --- [%s] ");
inline const std::string kIniError = cp932Text("    ■ ＩＮＩファイル取得エラー --- [%s] ");
// This line, kTextGetError and kCheckTableError share their wording about the master tables; only
// the word in parentheses tells them apart in a log.
inline const std::string kRecordGetError =
    cp932Text("    ■ マスター群読込みエラー(RecordGet) --- [%s] ");
inline const std::string kMemoryError = cp932Text("    ■ メモリー領域不足         --- [%s] ");
inline const std::string kTextGetError =
    cp932Text("    ■ マスター群読込みエラー(TextGet) --- [%s] ");

// --- Input pre-check ---------------------------------------------------------
inline const std::string kFileSizeError =
    cp932Text("    ■ 入力ファイル[%s]        --- ファイルサイズエラー ");
inline const std::string kInsurerCountError =
    cp932Text("      ◇ 保険者票 調査票データ件数（枚数）エラー ");
// Not only for the input file: StoreBackup::begin also logs it with the store's path, when the
// store's lock cannot be taken or a store left aside cannot be put back.
inline const std::string kOpenError = cp932Text("    ■ ファイルオープンエラー   --- [%s] ");
// The finding lines from here to kNumberingFinding take the number as text (%s). An integer has to
// be made a string first, because the variadic format() does not check its arguments.
inline const std::string kLengthFinding =
    cp932Text("      ◇ １レコードサイズ不正              --- レコード番号 [%s] ");
inline const std::string kKindFinding =
    cp932Text("      ◇ 調査票種別不正                    --- レコード番号 [%s] ");
inline const std::string kYearFinding =
    cp932Text("      ◇ 調査年度不正                      --- レコード番号 [%s] ");
inline const std::string kPrefectureFinding =
    cp932Text("      ◇ 都道府県番号不正                  --- レコード番号 [%s] ");
inline const std::string kInsurerFinding =
    cp932Text("      ◇ 保険者番号不正                    --- レコード番号 [%s] ");
inline const std::string kCategoryFinding =
    cp932Text("      ◇ 保険者区分不正                    --- レコード番号 [%s] ");
inline const std::string kGroupFinding =
    cp932Text("      ◇ 群別エラー                        --- レコード番号 [%s] ");
inline const std::string kCountFinding =
    cp932Text("      ◇ 個人レコード数範囲エラー          --- レコード通番 [%s] ");
inline const std::string kNumberingFinding =
    cp932Text("      ◇ 個人レコード数と世帯主・世帯員数が不一致  --- レコード通番 [%s] ");

// --- Check and store run -----------------------------------------------------
inline const std::string kBadNumberError =
    cp932Text("    ■ 項目データ不正  --- ナンバリング番号 [%s] ");
inline const std::string kStoreWriteError =
    cp932Text("    ■ 調査票データ書き込みエラー  --- [%s] ");
inline const std::string kCheckTableError =
    cp932Text("    ■ マスター群読込みエラー(DataChk) --- [%s] ");
inline const std::string kCheckCallError =
    cp932Text("    ■ 内部処理エラー(DataChk)    --- レコード番号 [%s] ");
// Filled with the path of the backup, not of the store. It also covers a backup whose size differs
// from the store's.
inline const std::string kBackupError = cp932Text("    ■ バックアップ作成エラー     --- [%s] ");

// Goes to standard error, not into a log; the caller adds the line end.
inline const std::string kStoreLockWait =
    cp932Text("    ■ 調査票データファイルのロック待ち   --- [%s] ");

// --- Reception log -----------------------------------------------------------
inline const std::string kRule = cp932Text("   ================================================ ");
inline const std::string kSystemTitle = cp932Text("      ケルナ報告システム ");
// Takes three strings, the last two forming the year, where kTitleYear takes one string and an
// integer.
inline const std::string kTitleEra =
    cp932Text("   ◆◇◆ データ受付 「%s」処理 ログファイル ◆◇◆ （%s%s年度版）");
inline const std::string kTitleYear =
    cp932Text("   ◆◇◆ データ受付 「%s」処理 ログファイル ◆◇◆ （%d年度版）");
inline const std::string kRunDate = cp932Text("    ■ 実行日　： %d年%2d月%2d日（%s) ");
// Takes seven arguments for the start and the same seven for the end. Month, day and hour are
// padded with a blank, minute and second with a zero: five past nine is " 9:05:00".
inline const std::string kRunTime = cp932Text(
    "    ■ 実行時間： %d年%2d月%2d日（%s) %2d:%02d:%02d ～ %d年%2d月%2d日（%s) %2d:%02d:%02d ");
inline const std::string kInputFileName = cp932Text("    ■ 入力ファイル名： %s ");
inline const std::string kPreCheckBanner =
    cp932Text("    ★★ 調査票データ（他システムデータ） 事前チェックエラー ★★ ");
inline const std::string kEndLine = cp932Text("                             －－－  End －－－  ");
inline const std::string kReadCount = cp932Text("    ■ %sデータ入力件数      %6d 件 ");
// The SE lines have two blanks fewer than the Other lines, which keeps the figures under those of
// kReadCount. A form name of six bytes, such as 世帯票, puts 33 bytes before the count there, as
// here; a name of eight bytes, such as 保険者票, puts 35, as in kWarningOther. A changed blank run
// breaks the column.
inline const std::string kWarningSE = cp932Text("      ◇  ワーニング             %6d 件 ");
inline const std::string kWarningOther = cp932Text("      ◇  ワーニング               %6d 件 ");
inline const std::string kErrorSE = cp932Text("      ◇  エラー件数             %6d 件 ");
inline const std::string kErrorOther = cp932Text("      ◇  エラー件数               %6d 件 ");

// Weekday names of the reception log, Sunday first.
inline const std::array<std::string, 7> kWeekdays{cp932Text("日"), cp932Text("月"), cp932Text("火"),
                                                  cp932Text("水"), cp932Text("木"), cp932Text("金"),
                                                  cp932Text("土")};

// The reception log cannot be written: its path and the reason.
inline const std::string kLogWriteError = cp932Text("    ■ ログファイル書き込みエラー --- [%s] %s");

// --- Form kinds, indexed by the run's kind (0 before it is known) ----------
inline const std::array<std::string, 4> kKindNames{"NONE", cp932Text("保険者票"),
                                                   cp932Text("世帯票"), cp932Text("組合員票")};

// --- System log lines --------------------------------------------------------
inline const std::string kReceptionProcess = cp932Text("データ受付プロセス");
// The three system log texts begin with the process name and then the form kind's name;
// writeSysLog passes them in that order.
inline const std::string kStartText = cp932Text("%s・%sデータチェック");
// The last string is the entry of kExitTexts at the exit code: code 0 for kind 2 ends in
// "世帯票データチェック [正常]".
inline const std::string kEndText = cp932Text("%s・%sデータチェック [%s]");
// Serves both Cancel and Warning lines, which differ in status word and message id; the last
// string is the caller's message.
inline const std::string kCancelText = cp932Text("%s・%sデータチェック ⇒%s");

}  // namespace reception::text
