#include "ostrand/OtherHouseholds.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <unordered_map>
#include <vector>

#include "SurveyRecords.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "platform/Paths.h"
#include "platform/TextLines.h"

namespace ostrand {
namespace {

using Households = OtherHouseholdList::Households;
using Positions = OtherHouseholdList::Positions;

// The file on disk: a replaced or rewritten store gives another identity.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    int64_t modifiedNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identityOf(const std::string& native) {
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileIdentity{st.st_dev, st.st_ino, st.st_size,
                        int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec};
}

// The live households of one read of the store file, with what the lists
// are picked by.
struct StoredHouseholds {
    std::string native;
    FileIdentity identity;
    std::shared_ptr<Households> households = std::make_shared<Households>();
    std::vector<std::string> a21s;                        // trimmed, by position
    std::unordered_map<std::string, Positions> byNumber;  // trimmed numbering numbers
    std::map<std::vector<std::string>, std::shared_ptr<const Positions>> byCodes;
};

std::optional<StoredHouseholds>& kept() {
    static std::optional<StoredHouseholds> stored;
    return stored;
}

std::string fieldText(std::string_view line, rec::Field f) {
    return trimBlanks(rec::fieldAt(line, f));
}

StoredHouseholds read(const std::string& native, const FileIdentity& identity) {
    std::ifstream in(native, std::ios::binary);
    if (!in) throw RuntimeError(rterr::PathFileAccess);
    StoredHouseholds stored;
    stored.native = native;
    stored.identity = identity;
    const rec::FormKind& kind = *rec::formKind(2);
    const rec::Field a21 = rec::inLine(rec::household::kA21);
    platform::LineReader reader(in, rec::kLongestLine);
    std::string line;
    for (platform::LineStatus st; (st = reader.next(line)) != platform::LineStatus::End;) {
        if (st == platform::LineStatus::ReadError) throw RuntimeError(rterr::DeviceIo);
        if (st != platform::LineStatus::Ok || !kind.isLineSize(line.size())) continue;
        if (rec::fieldAt(line, rec::header::kDeletedFlag) == "1") continue;
        const auto position = static_cast<uint32_t>(stored.households->size());
        stored.byNumber[fieldText(line, rec::header::kNumberingNo)].push_back(position);
        stored.a21s.push_back(fieldText(line, a21));
        stored.households->push_back({line.substr(0, rec::header::kSize),
                                      line.substr(rec::header::kSize, rec::household::kPartSize)});
    }
    return stored;
}

// The kept households of the store, read again when the file changed;
// nothing when there is no such file.
StoredHouseholds* storedHouseholds(const std::string& storePath) {
    std::optional<StoredHouseholds>& stored = kept();
    const std::optional<std::string> converted = platform::nativePath(storePath);
    const std::string native =
        converted ? platform::resolveExisting(*converted).value_or(*converted) : std::string();
    const std::optional<FileIdentity> identity = identityOf(native);
    if (!identity) {
        stored.reset();
        return nullptr;
    }
    if (!stored || stored->native != native || !(stored->identity == *identity)) {
        stored.reset();
        stored = read(native, *identity);
    }
    return &*stored;
}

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

// Positions of the households whose A21 is one of `codes` (all for none),
// worked out once per code list.
const std::shared_ptr<const Positions>& matching(StoredHouseholds& stored,
                                                 const std::vector<std::string>& codes) {
    std::shared_ptr<const Positions>& known = stored.byCodes[codes];
    if (!known) {
        auto positions = std::make_shared<Positions>();
        for (std::size_t p = 0; p < stored.a21s.size(); ++p)
            if (codes.empty() ||
                std::find(codes.begin(), codes.end(), stored.a21s[p]) != codes.end())
                positions->push_back(static_cast<uint32_t>(p));
        known = std::move(positions);
    }
    return known;
}

}  // namespace

bool tz_GetOtherSetaiData(const std::string& storePath, const std::string& numberingNo,
                          const std::string& codeList) {
    OtherHouseholdList& list = state().OtherSetaiList;
    list.reset();
    return trapped({"tz_GetOtherSetaiData", u8"他保険者情報取得", u8"配列作成失敗"}, [&] {
        StoredHouseholds* stored = storedHouseholds(storePath);
        if (stored == nullptr) return false;
        const std::shared_ptr<const Positions>& picked = matching(*stored, splitCodes(codeList));
        // The record in work itself is left out.
        std::vector<std::size_t> leftOut;
        if (const auto own = stored->byNumber.find(trimBlanks(numberingNo));
            own != stored->byNumber.end())
            for (const uint32_t position : own->second)
                if (const auto at = std::lower_bound(picked->begin(), picked->end(), position);
                    at != picked->end() && *at == position)
                    leftOut.push_back(static_cast<std::size_t>(at - picked->begin()));
        list.assign(stored->households, picked, std::move(leftOut));
        return true;
    });
}

bool tz_GetOtherSetaiData(const std::string& numberingNo, const std::string& codeList) {
    return tz_GetOtherSetaiData(householdStorePath(), numberingNo, codeList);
}

std::string householdStorePath() {
    const ProgramState& s = state();
    const std::string& folder =
        s.Settings["VAL_USER_KBN"] == "1" ? s.Settings["DATA"] : s.Settings["IN_DATA"];
    return platform::joinPath(folder, "\\" + s.CurrentDataFile);
}

void forgetStoredHouseholds() { kept().reset(); }

}  // namespace ostrand
