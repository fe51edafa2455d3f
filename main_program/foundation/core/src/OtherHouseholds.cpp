#include "ostrand/OtherHouseholds.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "SurveyRecords.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "platform/Paths.h"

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

// The households of one read of the store file, kept up to date with the
// lines this program writes, with what the lists are picked by. A position
// once given stays: a household marked deleted stays in place, not live.
struct StoredHouseholds {
    std::string native;
    FileIdentity identity;
    std::shared_ptr<Households> households = std::make_shared<Households>();
    std::vector<std::string> a21s;                        // trimmed, by position
    std::vector<bool> live;                               // by position
    std::unordered_map<std::string, Positions> byNumber;  // trimmed numbering numbers
    // Numbers of lines read but not kept (marked deleted): a write that
    // brings such a line back is read from the file.
    std::unordered_set<std::string> passedOver;
    std::map<std::vector<std::string>, std::shared_ptr<const Positions>> byCodes;
    std::size_t revision = 0;
};

std::optional<StoredHouseholds>& kept() {
    static std::optional<StoredHouseholds> stored;
    return stored;
}

std::string fieldText(std::string_view line, rec::Field f) {
    return trimBlanks(rec::fieldAt(line, f));
}

const rec::FormKind& householdKind() { return *rec::formKind(2); }

void putHousehold(StoredHouseholds& stored, uint32_t position, std::string_view line) {
    stored.a21s[position] = fieldText(line, rec::inLine(rec::household::kA21));
    stored.live[position] = rec::fieldAt(line, rec::header::kDeletedFlag) != "1";
    OtherSetai& household = (*stored.households)[position];
    household.header.assign(line.substr(0, rec::header::kSize));
    household.setai.assign(line.substr(rec::header::kSize, rec::household::kPartSize));
}

void appendHousehold(StoredHouseholds& stored, std::string_view line) {
    const auto position = static_cast<uint32_t>(stored.households->size());
    stored.byNumber[fieldText(line, rec::header::kNumberingNo)].push_back(position);
    stored.households->emplace_back();
    stored.a21s.emplace_back();
    stored.live.push_back(true);
    putHousehold(stored, position, line);
}

// Hands every line of a file to `take`, a large block at a time: exactly one
// CR before an LF belongs to the line end, and a last line without LF
// counts. A line longer than any household is passed over. 0, or the
// run-time error of a file that cannot be opened or read.
template <typename Take>
int32_t forEachLine(const std::string& native, Take&& take) {
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return rterr::PathFileAccess;
    constexpr std::size_t kBlock = 1 << 20;
    const auto buffer = std::make_unique_for_overwrite<char[]>(kBlock);
    std::string carried;  // the start of a line that runs past a block
    bool overlong = false;
    int32_t failure = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.get(), kBlock);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) failure = rterr::DeviceIo;
        if (n <= 0) break;
        std::string_view unread(buffer.get(), static_cast<std::size_t>(n));
        for (std::size_t lf; (lf = unread.find('\n')) != std::string_view::npos;) {
            if (!overlong) {
                std::string_view line = unread.substr(0, lf);
                if (!carried.empty()) line = carried.append(line);
                if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
                take(line);
            }
            carried.clear();
            overlong = false;
            unread.remove_prefix(lf + 1);
        }
        overlong = overlong || carried.size() + unread.size() > rec::kLongestLine + 1;
        if (overlong)
            carried.clear();
        else
            carried.append(unread);
    }
    ::close(fd);
    if (failure == 0 && !carried.empty()) take(std::string_view(carried));
    return failure;
}

StoredHouseholds read(const std::string& native, const FileIdentity& identity) {
    StoredHouseholds stored;
    stored.native = native;
    stored.identity = identity;
    const rec::FormKind& kind = householdKind();
    // Room for as many households as full lines would fill the file.
    const auto expected = static_cast<std::size_t>(identity.size) / (kind.lineSize + 2) + 1;
    stored.households->reserve(expected);
    stored.a21s.reserve(expected);
    stored.live.reserve(expected);
    stored.byNumber.reserve(expected);
    const int32_t failure = forEachLine(native, [&](std::string_view line) {
        if (!kind.isLineSize(line.size())) return;
        if (rec::fieldAt(line, rec::header::kDeletedFlag) == "1")
            stored.passedOver.insert(fieldText(line, rec::header::kNumberingNo));
        else
            appendHousehold(stored, line);
    });
    if (failure != 0) throw RuntimeError(failure);
    return stored;
}

std::string nativeStore(const std::string& storePath) {
    const std::optional<std::string> converted = platform::nativePath(storePath);
    return converted ? platform::resolveExisting(*converted).value_or(*converted) : std::string();
}

// The kept households of the store, read again when the file changed;
// nothing when there is no such file.
StoredHouseholds* storedHouseholds(const std::string& storePath) {
    std::optional<StoredHouseholds>& stored = kept();
    const std::string native = nativeStore(storePath);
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
            if (stored.live[p] && (codes.empty() || std::find(codes.begin(), codes.end(),
                                                              stored.a21s[p]) != codes.end()))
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
        list.assign(stored->households, picked, std::move(leftOut), stored->revision);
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

void keepWrittenHousehold(const std::string& storePath, std::string_view line, bool added) {
    std::optional<StoredHouseholds>& stored = kept();
    if (!stored || nativeStore(storePath) != stored->native) return;
    const std::optional<FileIdentity> identity = identityOf(stored->native);
    const std::string number = fieldText(line, rec::header::kNumberingNo);
    const auto positions = stored->byNumber.find(number);
    // The file must be the kept one with this one line added or rewritten in
    // place: anything else (another writer in between, line ends or an older
    // layout the write changed, a line not kept) is read again when needed.
    const off_t grown = added ? static_cast<off_t>(line.size() + 2) : 0;
    const bool known =
        added ? positions == stored->byNumber.end() : positions != stored->byNumber.end();
    if (!identity || identity->size != stored->identity.size + grown || !known ||
        stored->passedOver.contains(number) || line.size() != householdKind().lineSize) {
        stored.reset();
        return;
    }
    if (added)
        appendHousehold(*stored, line);
    else
        for (const uint32_t position : positions->second) putHousehold(*stored, position, line);
    // Lists already made keep the positions they were made with.
    stored->byCodes.clear();
    stored->identity = *identity;
    ++stored->revision;
}

void forgetStoredHouseholds() { kept().reset(); }

}  // namespace ostrand
