#include "ostrand/OtherHouseholdsSession.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <string_view>
#include <tuple>
#include <vector>

#include "HouseholdRuleReading.h"
#include "SurveyRecords.h"
#include "ostrand/CheckHost.h"
#include "ostrand/CheckPredicates.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/SysErr.h"
#include "platform/Paths.h"
#include "platform/TextLines.h"

namespace ostrand {
namespace {

namespace hh = rec::household;
using household::premium;

std::string trimmedText(std::string_view text) { return std::string(household::trimmed(text)); }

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

// Live households that the cross-household rules cannot tell apart: the
// same trimmed A21 and the same numbers of B44 and E44. The first of them
// stands for the kind, or, for the record in work itself, the first one
// with another numbering number.
using KindKey = std::tuple<std::string, double, double>;
struct Kind {
    std::string a21;
    double b44 = 0;
    double e44 = 0;
    std::vector<OtherSetai> households;  // at most two
    std::vector<std::string> numbers;    // their trimmed numbering numbers
};

struct StoredHouseholds {
    std::string native;
    FileIdentity identity;
    std::vector<Kind> kinds;  // in the order of their first household
    std::map<KindKey, std::size_t> kindIndex;
};

std::optional<StoredHouseholds>& kept() {
    static std::optional<StoredHouseholds> stored;
    return stored;
}

void add(StoredHouseholds& stored, const std::string& line) {
    const std::string_view header = std::string_view(line).substr(0, rec::header::kSize);
    if (rec::fieldAt(header, rec::header::kDeletedFlag) == "1") return;
    const std::string_view part = std::string_view(line).substr(rec::header::kSize, hh::kPartSize);
    KindKey key{trimmedText(rec::fieldAt(part, hh::kA21)),
                tz_ValNum(rec::fieldAt(part, premium('B', 44))),
                tz_ValNum(rec::fieldAt(part, premium('E', 44)))};
    const auto [at, added] = stored.kindIndex.try_emplace(key, stored.kinds.size());
    if (added)
        stored.kinds.push_back(Kind{std::get<0>(key), std::get<1>(key), std::get<2>(key), {}, {}});
    Kind& kind = stored.kinds[at->second];
    std::string number = trimmedText(rec::fieldAt(header, rec::header::kNumberingNo));
    if (kind.numbers.size() == 2 || (kind.numbers.size() == 1 && kind.numbers[0] == number)) return;
    kind.households.push_back(OtherSetai{std::string(header), std::string(part)});
    kind.numbers.push_back(std::move(number));
}

StoredHouseholds read(const std::string& native, const FileIdentity& identity) {
    WaitCursor wait;
    std::ifstream in(native, std::ios::binary);
    if (!in) throw RuntimeError(rterr::PathFileAccess);
    StoredHouseholds stored{native, identity, {}, {}};
    const rec::FormKind& kind = *rec::formKind(2);
    platform::LineReader reader(in, rec::kLongestLine);
    std::string line;
    for (platform::LineStatus st; (st = reader.next(line)) != platform::LineStatus::End;) {
        if (st == platform::LineStatus::ReadError) throw RuntimeError(rterr::DeviceIo);
        if (st == platform::LineStatus::Ok && kind.isLineSize(line.size())) add(stored, line);
    }
    return stored;
}

// The kept households of the store, read again when the file changed.
const StoredHouseholds* storedHouseholds(const std::string& storePath) {
    const std::optional<std::string> converted = platform::nativePath(storePath);
    if (!converted) return nullptr;
    const std::string native = platform::resolveExisting(*converted).value_or(*converted);
    const std::optional<FileIdentity> identity = identityOf(native);
    std::optional<StoredHouseholds>& stored = kept();
    if (!identity) {
        stored.reset();
        return nullptr;
    }
    if (!stored || stored->native != native || !(stored->identity == *identity))
        stored = read(native, *identity);
    return &*stored;
}

std::string currentStorePath() {
    const ProgramState& s = state();
    const std::string& folder =
        s.Settings["VAL_USER_KBN"] == "1" ? s.Settings["DATA"] : s.Settings["IN_DATA"];
    return platform::joinPath(folder, "\\" + s.CurrentDataFile);
}

}  // namespace

bool prepareOtherHouseholds(const std::string& storePath) {
    ProgramState& s = state();
    std::vector<OtherSetai>& list = s.OtherSetaiList;
    list.assign(1, OtherSetai{});
    const std::string a21 = trimmedText(rec::fieldAt(s.CurSetai, hh::kA21));
    const std::vector<std::string_view> codes = a21 == "3" || a21 == "5"
                                                    ? std::vector<std::string_view>{"3", "5"}
                                                : a21 == "1" ? std::vector<std::string_view>{"1"}
                                                             : std::vector<std::string_view>{};
    if (codes.empty()) return true;
    try {
        const StoredHouseholds* stored = storedHouseholds(storePath);
        if (stored == nullptr) return false;
        const std::string own = trimmedText(rec::fieldAt(s.CurHeader, rec::header::kNumberingNo));
        // Two different values of an item among the other households make
        // it differ from the record's whatever it holds; one value does when
        // the record's is another. So households with up to two values of
        // B44 and of E44 are all that the rules need.
        std::vector<double> b44s, e44s;
        const auto isNew = [](const std::vector<double>& seen, double value) {
            return seen.size() < 2 && std::find(seen.begin(), seen.end(), value) == seen.end();
        };
        for (const Kind& kind : stored->kinds) {
            if (b44s.size() == 2 && e44s.size() == 2) break;
            const bool newB44 = isNew(b44s, kind.b44), newE44 = isNew(e44s, kind.e44);
            if ((!newB44 && !newE44) ||
                std::find(codes.begin(), codes.end(), kind.a21) == codes.end())
                continue;
            const auto other = std::find_if(kind.numbers.begin(), kind.numbers.end(),
                                            [&](const std::string& n) { return n != own; });
            if (other == kind.numbers.end()) continue;
            list.push_back(kind.households[static_cast<std::size_t>(other - kind.numbers.begin())]);
            if (newB44) b44s.push_back(kind.b44);
            if (newE44) e44s.push_back(kind.e44);
        }
        return true;
    } catch (...) {
        list.assign(1, OtherSetai{});
        reportRuntimeError({"tz_GetOtherSetaiData", u8"他保険者情報取得", u8"配列作成失敗"},
                           currentRuntimeError());
        return false;
    }
}

bool prepareOtherHouseholds() { return prepareOtherHouseholds(currentStorePath()); }

void forgetStoredHouseholds() { kept().reset(); }

}  // namespace ostrand
