// The reception program's own texts as code page 932 bytes (each comment
// shows its text in UTF-8): exit-code texts, messages, reception log lines
// and system log texts. Blank runs, trailing blanks included, are part of
// them. Formats take their arguments in the order the comments show.
#pragma once

#include <array>
#include <string_view>

namespace reception::text {

// --- Exit codes 0 to 15, as the End line names them ------------------------
// 正常
inline constexpr std::string_view kExit0 = "\x90\xB3\x8F\xED";
// 正常（チェックエラーあり）
inline constexpr std::string_view kExit1 =
    "\x90\xB3\x8F\xED\x81i\x83`\x83"
    "F\x83"
    "b\x83N\x83G\x83\x89\x81[\x82\xA0\x82\xE8\x81j";
// パラメータエラー
inline constexpr std::string_view kExit2 = "\x83p\x83\x89\x83\x81\x81[\x83^\x83G\x83\x89\x81[";
// 調査票ファイル未存在
inline constexpr std::string_view kExit3 =
    "\x92\xB2\x8D\xB8\x95[\x83t\x83@\x83"
    "C\x83\x8B\x96\xA2\x91\xB6\x8D\xDD";
// 内部処理エラー
inline constexpr std::string_view kExit4 = "\x93\xE0\x95\x94\x8F\x88\x97\x9D\x83G\x83\x89\x81[";
// ファイルＩ／Ｏエラー
inline constexpr std::string_view kExit5 =
    "\x83t\x83@\x83"
    "C\x83\x8B\x82h\x81^\x82n\x83G\x83\x89\x81[";
// メモリー領域不足（連続領域未確保）
inline constexpr std::string_view kExit6 =
    "\x83\x81\x83\x82\x83\x8A\x81[\x97\xCC\x88\xE6\x95s\x91\xAB\x81i\x98"
    "A\x91\xB1\x97\xCC\x88\xE6\x96\xA2\x8Am\x95\xDB\x81j";
// マスターファイル群読込みエラー
inline constexpr std::string_view kExit7 =
    "\x83}\x83X\x83^\x81[\x83t\x83@\x83"
    "C\x83\x8B\x8CQ\x93\xC7\x8D\x9E\x82\xDD\x83G\x83\x89\x81[";
// ＩＮＩファイルデータ取得エラー
inline constexpr std::string_view kExit8 =
    "\x82h\x82m\x82h\x83t\x83@\x83"
    "C\x83\x8B\x83"
    "f\x81[\x83^\x8E\xE6\x93\xBE\x83G\x83\x89\x81[";
// 入力ファイルサイズエラー
inline constexpr std::string_view kExit9 =
    "\x93\xFC\x97\xCD\x83t\x83@\x83"
    "C\x83\x8B\x83T\x83"
    "C\x83Y\x83G\x83\x89\x81[";
// 不正文字データあり
inline constexpr std::string_view kExit10 =
    "\x95s\x90\xB3\x95\xB6\x8E\x9A\x83"
    "f\x81[\x83^\x82\xA0\x82\xE8";
// 都道府県・保険者番号スペース
inline constexpr std::string_view kExit11 =
    "\x93s\x93\xB9\x95{\x8C\xA7\x81"
    "E\x95\xDB\x8C\xAF\x8E\xD2\x94\xD4\x8D\x86\x83X\x83y\x81[\x83X";
// 項目データ不正
inline constexpr std::string_view kExit12 =
    "\x8D\x80\x96\xDA\x83"
    "f\x81[\x83^\x95s\x90\xB3 ";
// 調査票コード不正
inline constexpr std::string_view kExit13 = "\x92\xB2\x8D\xB8\x95[\x83R\x81[\x83h\x95s\x90\xB3 ";
// 都道府県番号不正
inline constexpr std::string_view kExit14 =
    "\x93s\x93\xB9\x95{\x8C\xA7\x94\xD4\x8D\x86\x95s\x90\xB3 ";
// 入力データ事前チェックエラー
inline constexpr std::string_view kExit15 =
    "\x93\xFC\x97\xCD\x83"
    "f\x81[\x83^\x8E\x96\x91O\x83`\x83"
    "F\x83"
    "b\x83N\x83G\x83\x89\x81[ ";

inline constexpr std::array<std::string_view, 16> kExitTexts{
    kExit0, kExit1, kExit2,  kExit3,  kExit4,  kExit5,  kExit6,  kExit7,
    kExit8, kExit9, kExit10, kExit11, kExit12, kExit13, kExit14, kExit15};

// --- Start-up failures -------------------------------------------------------
//     ■ パラメータエラー         --- [%s]
inline constexpr std::string_view kParamError =
    "    \x81\xA1 \x83p\x83\x89\x83\x81\x81[\x83^\x83G\x83\x89\x81[         --- [%s] ";
// パラメータ個数エラー
inline constexpr std::string_view kReasonCount =
    "\x83p\x83\x89\x83\x81\x81[\x83^\x8C\xC2\x90\x94\x83G\x83\x89\x81[";
// 配布用フラグエラー
inline constexpr std::string_view kReasonFlag =
    "\x94z\x95z\x97p\x83t\x83\x89\x83O\x83G\x83\x89\x81[";
// 調査票種別エラー
inline constexpr std::string_view kReasonKind =
    "\x92\xB2\x8D\xB8\x95[\x8E\xED\x95\xCA\x83G\x83\x89\x81[";
//     ■ 入力調査票ファイルなし   --- [%s]
inline constexpr std::string_view kNoInputFile =
    "    \x81\xA1 \x93\xFC\x97\xCD\x92\xB2\x8D\xB8\x95[\x83t\x83@\x83"
    "C\x83\x8B\x82\xC8\x82\xB5   --- [%s] ";
//     ■ ＩＮＩファイル取得エラー --- [%s]
inline constexpr std::string_view kIniError =
    "    \x81\xA1 \x82h\x82m\x82h\x83t\x83@\x83"
    "C\x83\x8B\x8E\xE6\x93\xBE\x83G\x83\x89\x81[ --- [%s] ";
//     ■ マスター群読込みエラー(RecordGet) --- [%s]
inline constexpr std::string_view kRecordGetError =
    "    \x81\xA1 \x83}\x83X\x83^\x81[\x8CQ\x93\xC7\x8D\x9E\x82\xDD\x83G\x83\x89\x81[(RecordGet) "
    "--- [%s] ";
//     ■ メモリー領域不足         --- [%s]
inline constexpr std::string_view kMemoryError =
    "    \x81\xA1 \x83\x81\x83\x82\x83\x8A\x81[\x97\xCC\x88\xE6\x95s\x91\xAB         --- [%s] ";
//     ■ マスター群読込みエラー(TextGet) --- [%s]
inline constexpr std::string_view kTextGetError =
    "    \x81\xA1 \x83}\x83X\x83^\x81[\x8CQ\x93\xC7\x8D\x9E\x82\xDD\x83G\x83\x89\x81[(TextGet) --- "
    "[%s] ";

// --- Input pre-check ---------------------------------------------------------
//     ■ 入力ファイル[%s]        --- ファイルサイズエラー
inline constexpr std::string_view kFileSizeError =
    "    \x81\xA1 \x93\xFC\x97\xCD\x83t\x83@\x83"
    "C\x83\x8B[%s]        --- \x83t\x83@\x83"
    "C\x83\x8B\x83T\x83"
    "C\x83Y\x83G\x83\x89\x81[ ";
//       ◇ 保険者票 調査票データ件数（枚数）エラー
inline constexpr std::string_view kInsurerCountError =
    "      \x81\x9E \x95\xDB\x8C\xAF\x8E\xD2\x95[ \x92\xB2\x8D\xB8\x95[\x83"
    "f\x81[\x83^\x8C\x8F\x90\x94\x81i\x96\x87\x90\x94\x81j\x83G\x83\x89\x81[ ";
//     ■ ファイルオープンエラー   --- [%s]
inline constexpr std::string_view kOpenError =
    "    \x81\xA1 \x83t\x83@\x83"
    "C\x83\x8B\x83I\x81[\x83v\x83\x93\x83G\x83\x89\x81[   --- [%s] ";
//       ◇ １レコードサイズ不正              --- レコード番号 [%s]
inline constexpr std::string_view kLengthFinding =
    "      \x81\x9E \x82P\x83\x8C\x83R\x81[\x83h\x83T\x83"
    "C\x83Y\x95s\x90\xB3              --- \x83\x8C\x83R\x81[\x83h\x94\xD4\x8D\x86 [%s] ";
//       ◇ 調査票種別不正                    --- レコード番号 [%s]
inline constexpr std::string_view kKindFinding =
    "      \x81\x9E \x92\xB2\x8D\xB8\x95[\x8E\xED\x95\xCA\x95s\x90\xB3                    --- "
    "\x83\x8C\x83R\x81[\x83h\x94\xD4\x8D\x86 [%s] ";
//       ◇ 調査年度不正                      --- レコード番号 [%s]
inline constexpr std::string_view kYearFinding =
    "      \x81\x9E \x92\xB2\x8D\xB8\x94N\x93x\x95s\x90\xB3                      --- "
    "\x83\x8C\x83R\x81[\x83h\x94\xD4\x8D\x86 [%s] ";
//       ◇ 都道府県番号不正                  --- レコード番号 [%s]
inline constexpr std::string_view kPrefectureFinding =
    "      \x81\x9E \x93s\x93\xB9\x95{\x8C\xA7\x94\xD4\x8D\x86\x95s\x90\xB3                  --- "
    "\x83\x8C\x83R\x81[\x83h\x94\xD4\x8D\x86 [%s] ";
//       ◇ 保険者番号不正                    --- レコード番号 [%s]
inline constexpr std::string_view kInsurerFinding =
    "      \x81\x9E \x95\xDB\x8C\xAF\x8E\xD2\x94\xD4\x8D\x86\x95s\x90\xB3                    --- "
    "\x83\x8C\x83R\x81[\x83h\x94\xD4\x8D\x86 [%s] ";
//       ◇ 保険者区分不正                    --- レコード番号 [%s]
inline constexpr std::string_view kCategoryFinding =
    "      \x81\x9E \x95\xDB\x8C\xAF\x8E\xD2\x8B\xE6\x95\xAA\x95s\x90\xB3                    --- "
    "\x83\x8C\x83R\x81[\x83h\x94\xD4\x8D\x86 [%s] ";
//       ◇ 群別エラー                        --- レコード番号 [%s]
inline constexpr std::string_view kGroupFinding =
    "      \x81\x9E \x8CQ\x95\xCA\x83G\x83\x89\x81[                        --- "
    "\x83\x8C\x83R\x81[\x83h\x94\xD4\x8D\x86 [%s] ";
//       ◇ 個人レコード数範囲エラー          --- レコード通番 [%s]
inline constexpr std::string_view kCountFinding =
    "      \x81\x9E \x8C\xC2\x90l\x83\x8C\x83R\x81[\x83h\x90\x94\x94\xCD\x88\xCD\x83G\x83\x89\x81[ "
    "         --- \x83\x8C\x83R\x81[\x83h\x92\xCA\x94\xD4 [%s] ";
//       ◇ 個人レコード数と世帯主・世帯員数が不一致  --- レコード通番 [%s]
inline constexpr std::string_view kNumberingFinding =
    "      \x81\x9E "
    "\x8C\xC2\x90l\x83\x8C\x83R\x81[\x83h\x90\x94\x82\xC6\x90\xA2\x91\xD1\x8E\xE5\x81"
    "E\x90\xA2\x91\xD1\x88\xF5\x90\x94\x82\xAA\x95s\x88\xEA\x92v  --- "
    "\x83\x8C\x83R\x81[\x83h\x92\xCA\x94\xD4 [%s] ";

// --- Check and store run -----------------------------------------------------
//     ■ 項目データ不正  --- ナンバリング番号 [%s]
inline constexpr std::string_view kBadNumberError =
    "    \x81\xA1 \x8D\x80\x96\xDA\x83"
    "f\x81[\x83^\x95s\x90\xB3  --- \x83i\x83\x93\x83o\x83\x8A\x83\x93\x83O\x94\xD4\x8D\x86 [%s] ";
//     ■ 調査票データ書き込みエラー  --- [%s]
inline constexpr std::string_view kStoreWriteError =
    "    \x81\xA1 \x92\xB2\x8D\xB8\x95[\x83"
    "f\x81[\x83^\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x83G\x83\x89\x81[  --- [%s] ";
//     ■ マスター群読込みエラー(DataChk) --- [%s]
inline constexpr std::string_view kCheckTableError =
    "    \x81\xA1 \x83}\x83X\x83^\x81[\x8CQ\x93\xC7\x8D\x9E\x82\xDD\x83G\x83\x89\x81[(DataChk) --- "
    "[%s] ";
//     ■ 内部処理エラー(DataChk)    --- レコード番号 [%s]
inline constexpr std::string_view kCheckCallError =
    "    \x81\xA1 \x93\xE0\x95\x94\x8F\x88\x97\x9D\x83G\x83\x89\x81[(DataChk)    --- "
    "\x83\x8C\x83R\x81[\x83h\x94\xD4\x8D\x86 [%s] ";
//     ■ バックアップ作成エラー     --- [%s]
inline constexpr std::string_view kBackupError =
    "    \x81\xA1 \x83o\x83"
    "b\x83N\x83"
    "A\x83"
    "b\x83v\x8D\xEC\x90\xAC\x83G\x83\x89\x81[     --- [%s] ";

//     ■ 調査票データファイルのロック待ち   --- [%s]
inline constexpr std::string_view kStoreLockWait =
    "    \x81\xA1 \x92\xB2\x8D\xB8\x95[\x83"
    "f\x81[\x83^\x83t\x83@\x83"
    "C\x83\x8B\x82\xCC\x83\x8D\x83"
    "b\x83N\x91\xD2\x82\xBF   --- [%s] ";

// --- Reception log -----------------------------------------------------------
//    ================================================
inline constexpr std::string_view kRule = "   ================================================ ";
//       ケルナ報告システム
inline constexpr std::string_view kSystemTitle =
    "      \x83P\x83\x8B\x83i\x95\xF1\x8D\x90\x83V\x83X\x83"
    "e\x83\x80 ";
//    ◆◇◆ データ受付 「%s」処理 ログファイル ◆◇◆ （%s%s年度版）
inline constexpr std::string_view kTitleEra =
    "   \x81\x9F\x81\x9E\x81\x9F \x83"
    "f\x81[\x83^\x8E\xF3\x95t \x81u%s\x81v\x8F\x88\x97\x9D \x83\x8D\x83O\x83t\x83@\x83"
    "C\x83\x8B \x81\x9F\x81\x9E\x81\x9F \x81i%s%s\x94N\x93x\x94\xC5\x81j";
//    ◆◇◆ データ受付 「%s」処理 ログファイル ◆◇◆ （%d年度版）
inline constexpr std::string_view kTitleYear =
    "   \x81\x9F\x81\x9E\x81\x9F \x83"
    "f\x81[\x83^\x8E\xF3\x95t \x81u%s\x81v\x8F\x88\x97\x9D \x83\x8D\x83O\x83t\x83@\x83"
    "C\x83\x8B \x81\x9F\x81\x9E\x81\x9F \x81i%d\x94N\x93x\x94\xC5\x81j";
//     ■ 実行日　： %d年%2d月%2d日（%s)
inline constexpr std::string_view kRunDate =
    "    \x81\xA1 \x8E\xC0\x8Ds\x93\xFA\x81@\x81"
    "F %d\x94N%2d\x8C\x8E%2d\x93\xFA\x81i%s) ";
//     ■ 実行時間： %d年%2d月%2d日（%s) %2d:%02d:%02d ～ %d年%2d月%2d日（%s) %2d:%02d:%02d
inline constexpr std::string_view kRunTime =
    "    \x81\xA1 \x8E\xC0\x8Ds\x8E\x9E\x8A\xD4\x81"
    "F %d\x94N%2d\x8C\x8E%2d\x93\xFA\x81i%s) %2d:%02d:%02d \x81` "
    "%d\x94N%2d\x8C\x8E%2d\x93\xFA\x81i%s) %2d:%02d:%02d ";
//     ■ 入力ファイル名： %s
inline constexpr std::string_view kInputFileName =
    "    \x81\xA1 \x93\xFC\x97\xCD\x83t\x83@\x83"
    "C\x83\x8B\x96\xBC\x81"
    "F %s ";
//     ★★ 調査票データ（他システムデータ） 事前チェックエラー ★★
inline constexpr std::string_view kPreCheckBanner =
    "    \x81\x9A\x81\x9A \x92\xB2\x8D\xB8\x95[\x83"
    "f\x81[\x83^\x81i\x91\xBC\x83V\x83X\x83"
    "e\x83\x80\x83"
    "f\x81[\x83^\x81j \x8E\x96\x91O\x83`\x83"
    "F\x83"
    "b\x83N\x83G\x83\x89\x81[ \x81\x9A\x81\x9A ";
//                              －－－  End －－－
inline constexpr std::string_view kEndLine =
    "                             \x81|\x81|\x81|  End \x81|\x81|\x81|  ";
//     ■ %sデータ入力件数      %6d 件
inline constexpr std::string_view kReadCount =
    "    \x81\xA1 %s\x83"
    "f\x81[\x83^\x93\xFC\x97\xCD\x8C\x8F\x90\x94      %6d \x8C\x8F ";
//       ◇  ワーニング             %6d 件
inline constexpr std::string_view kWarningSE =
    "      \x81\x9E  \x83\x8F\x81[\x83j\x83\x93\x83O             %6d \x8C\x8F ";
//       ◇  ワーニング               %6d 件
inline constexpr std::string_view kWarningOther =
    "      \x81\x9E  \x83\x8F\x81[\x83j\x83\x93\x83O               %6d \x8C\x8F ";
//       ◇  エラー件数             %6d 件
inline constexpr std::string_view kErrorSE =
    "      \x81\x9E  \x83G\x83\x89\x81[\x8C\x8F\x90\x94             %6d \x8C\x8F ";
//       ◇  エラー件数               %6d 件
inline constexpr std::string_view kErrorOther =
    "      \x81\x9E  \x83G\x83\x89\x81[\x8C\x8F\x90\x94               %6d \x8C\x8F ";

// Weekday names of the reception log, Sunday first.
// 日
inline constexpr std::string_view kSun = "\x93\xFA";
// 月
inline constexpr std::string_view kMon = "\x8C\x8E";
// 火
inline constexpr std::string_view kTue = "\x89\xCE";
// 水
inline constexpr std::string_view kWed = "\x90\x85";
// 木
inline constexpr std::string_view kThu = "\x96\xD8";
// 金
inline constexpr std::string_view kFri = "\x8B\xE0";
// 土
inline constexpr std::string_view kSat = "\x93y";
inline constexpr std::array<std::string_view, 7> kWeekdays{kSun, kMon, kTue, kWed,
                                                           kThu, kFri, kSat};

// --- Form kinds, indexed by the run's kind (0 before it is known) ----------
// 保険者票
inline constexpr std::string_view kKindInsurer = "\x95\xDB\x8C\xAF\x8E\xD2\x95[";
// 世帯票
inline constexpr std::string_view kKindHousehold = "\x90\xA2\x91\xD1\x95[";
// 組合員票
inline constexpr std::string_view kKindMember = "\x91g\x8D\x87\x88\xF5\x95[";
inline constexpr std::array<std::string_view, 4> kKindNames{"NONE", kKindInsurer, kKindHousehold,
                                                            kKindMember};

// --- System log lines --------------------------------------------------------
// データ受付プロセス
inline constexpr std::string_view kReceptionProcess =
    "\x83"
    "f\x81[\x83^\x8E\xF3\x95t\x83v\x83\x8D\x83Z\x83X";
// %s・%sデータチェック
inline constexpr std::string_view kStartText =
    "%s\x81"
    "E%s\x83"
    "f\x81[\x83^\x83`\x83"
    "F\x83"
    "b\x83N";
// %s・%sデータチェック [%s]
inline constexpr std::string_view kEndText =
    "%s\x81"
    "E%s\x83"
    "f\x81[\x83^\x83`\x83"
    "F\x83"
    "b\x83N [%s]";
// %s・%sデータチェック ⇒%s
inline constexpr std::string_view kCancelText =
    "%s\x81"
    "E%s\x83"
    "f\x81[\x83^\x83`\x83"
    "F\x83"
    "b\x83N \x81\xCB%s";

}  // namespace reception::text
