#include "ostrand/OtherHouseholds.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "SurveyRecords.h"
#include "ostrand/FileUtil.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "platform/Paths.h"
#include "platform/TextLines.h"

namespace ostrand {
namespace {

// Longer lines than any store line are not records.
constexpr std::size_t kLineLimit = 4096;
constexpr std::size_t kHouseholdEnd = rec::header::kSize + rec::household::kPartSize;

std::vector<std::string> splitCodes(const std::string& list) {
    std::vector<std::string> codes;
    if (list.empty()) return codes;
    std::size_t at = 0;
    for (;;) {
        const std::size_t comma = list.find(',', at);
        codes.push_back(trimBlanks(std::string_view(list).substr(at, comma - at)));
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return codes;
}

std::string fieldText(std::string_view line, rec::Field f) {
    return trimBlanks(rec::fieldAt(line, f));
}

}  // namespace

bool tz_GetOtherSetaiData(const std::string& numberingNo, const std::string& codeList) {
    ProgramState& s = state();
    s.OtherSetaiList.assign(1, OtherSetai{});
    return trapped({"tz_GetOtherSetaiData", u8"他保険者情報取得", u8"配列作成失敗"}, [&] {
        const std::string folder =
            s.Settings["VAL_USER_KBN"] == "1" ? s.Settings["DATA"] : s.Settings["IN_DATA"];
        const std::string path = platform::joinPath(folder, "\\" + s.CurrentDataFile);
        std::string exists;
        if (!vn_ChkExistFile(path, exists) || exists != "1") return false;
        const std::optional<std::string> native = platform::nativePath(path);
        std::ifstream in(platform::resolveExisting(native.value_or("")).value_or(""),
                         std::ios::binary);
        if (!in) throw RuntimeError(rterr::PathFileAccess);
        const std::vector<std::string> codes = splitCodes(codeList);
        const std::string self = trimBlanks(numberingNo);
        const rec::Field a21 = rec::inLine(rec::household::kA21);
        platform::LineReader reader(in, kLineLimit);
        std::string line;
        for (;;) {
            const platform::LineStatus status = reader.next(line);
            if (status == platform::LineStatus::End) break;
            if (status == platform::LineStatus::ReadError) throw RuntimeError(rterr::DeviceIo);
            if (status == platform::LineStatus::TooLong || line.size() < kHouseholdEnd) continue;
            if (rec::fieldAt(line, rec::header::kDeletedFlag) == "1") continue;
            if (fieldText(line, rec::header::kNumberingNo) == self) continue;
            const std::string code = fieldText(line, a21);
            if (!codes.empty() && std::find(codes.begin(), codes.end(), code) == codes.end())
                continue;
            s.OtherSetaiList.push_back(
                {line.substr(0, rec::header::kSize),
                 line.substr(rec::header::kSize, rec::household::kPartSize)});
        }
        return true;
    });
}

}  // namespace ostrand
