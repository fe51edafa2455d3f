#include "ostrand/OtherHouseholds.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "HouseholdNumberIndex.h"
#include "SurveyRecords.h"
#include "ostrand/ProgramState.h"
#include "ostrand/RuntimeError.h"
#include "ostrand/Sjis.h"
#include "ostrand/SysErr.h"
#include "platform/AtomicFile.h"
#include "platform/FileIdentity.h"
#include "platform/Paths.h"
#include "platform/SystemErrorText.h"

namespace ostrand {
namespace {

using Positions = OtherHouseholdList::Positions;
namespace hh = rec::household;

using platform::FileIdentity;
using platform::identityOf;

// The regular file on disk: a replaced or rewritten store gives another
// identity.
std::optional<FileIdentity> regularFileIdentity(const std::string& native) {
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return identityOf(st);
}

// The compared items side by side in a household's slot.
constexpr std::size_t kB44InSlot = hh::kA21.width;
constexpr std::size_t kE44InSlot = kB44InSlot + hh::kB44.width;
constexpr std::size_t kSlotSize = kE44InSlot + hh::kE44.width;

// The households of one read of the store file, kept up to date with the
// lines this program writes. Of each it keeps where its line lies and what
// the check compares; the texts are read back from the file when asked, or
// taken from the few lines this program wrote. A position once given stays:
// a household marked deleted stays in place, not live.
class StoreFileHouseholds final : public OtherHouseholdSource {
  public:
    StoreFileHouseholds(std::string native, const FileIdentity& identity)
        : native_(std::move(native)), identity_(identity) {}

    std::size_t size() const override { return kept_.size(); }
    ComparedItems compared(std::size_t position) const override {
        const std::string_view slot(kept_[position].slot.data(), kSlotSize);
        return {slot.substr(0, hh::kA21.width), slot.substr(kB44InSlot, hh::kB44.width),
                slot.substr(kE44InSlot, hh::kE44.width)};
    }
    OtherSetai household(std::size_t position) const override {
        const auto written = written_.find(static_cast<uint32_t>(position));
        const std::string line =
            written != written_.end() ? written->second : readBack(kept_[position]);
        return {line.substr(0, rec::header::kSize), line.substr(rec::header::kSize, hh::kPartSize)};
    }

    const std::string& native() const { return native_; }
    const FileIdentity& identity() const { return identity_; }
    void setIdentity(const FileIdentity& identity) { identity_ = identity; }
    void reserve(std::size_t households) { kept_.reserve(households); }

    bool live(std::size_t position) const { return kept_[position].live; }
    std::string_view a21(std::size_t position) const {
        return blankTrimmed(compared(position).a21);
    }
    std::size_t lineLength(std::size_t position) const { return kept_[position].length; }

    // A live household line at `offset` of the file, at the next position.
    void add(std::string_view line, uint64_t offset) {
        const auto position = static_cast<uint32_t>(kept_.size());
        kept_.push_back({offset, static_cast<uint32_t>(line.size())});
        take(position, line);
    }
    // A line this program wrote at `position` (a new one at the end of the
    // file: size()).
    void write(uint32_t position, std::string_view line) {
        if (position == kept_.size())
            kept_.push_back(
                {static_cast<uint64_t>(identity_.size), static_cast<uint32_t>(line.size())});
        take(position, line);
        written_.insert_or_assign(position, std::string(line));
    }

  private:
    struct Kept {
        uint64_t offset = 0;
        uint32_t length = 0;
        bool live = true;
        std::array<char, kSlotSize> slot{};
    };

    void take(uint32_t position, std::string_view line) {
        Kept& kept = kept_[position];
        kept.live = rec::fieldAt(line, rec::header::kDeletedFlag) != "1";
        const ComparedItems items = comparedItems(line.substr(rec::header::kSize));
        items.a21.copy(kept.slot.data(), hh::kA21.width);
        items.b44.copy(kept.slot.data() + kB44InSlot, hh::kB44.width);
        items.e44.copy(kept.slot.data() + kE44InSlot, hh::kE44.width);
    }

    // The line as stored, while the file is still the one kept.
    std::string readBack(const Kept& kept) const {
        const int fd = ::open(native_.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) throw RuntimeError(rterr::PathFileAccess);
        struct stat st {};
        const bool same = ::fstat(fd, &st) == 0 && identityOf(st) == identity_;
        std::string line(kept.length, '\0');
        const bool read = same && platform::readAt(fd, line.data(), line.size(), kept.offset);
        ::close(fd);
        if (!same) throw RuntimeError(rterr::PathFileAccess);
        if (!read) throw RuntimeError(rterr::DeviceIo);
        return line;
    }

    std::string native_;
    FileIdentity identity_;
    std::vector<Kept> kept_;
    std::unordered_map<uint32_t, std::string> written_;
};

// The read store file with what the lists are picked by.
struct StoredHouseholds {
    std::shared_ptr<StoreFileHouseholds> households;
    HouseholdNumberIndex byNumber;  // the households' positions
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

// Hands every line of the open file `fd` with its offset in the file to
// `take`, a large block at a time: exactly one CR before an LF belongs to
// the line end, and a last line without LF counts. A line longer than any
// household is passed over. 0, or the run-time error of a failed read.
template <typename Take>
int32_t forEachLine(int fd, Take&& take) {
    // A block that stays in the processor's caches while it is scanned.
    constexpr std::size_t kBlock = 64 * 1024;
    const auto buffer = std::make_unique_for_overwrite<char[]>(kBlock);
    std::string carried;  // the start of a line that runs past a block
    bool overlong = false;
    uint64_t blockAt = 0, lineAt = 0;
    for (;;) {
        const ssize_t n = ::read(fd, buffer.get(), kBlock);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return rterr::DeviceIo;
        if (n == 0) break;
        std::string_view unread(buffer.get(), static_cast<std::size_t>(n));
        for (std::size_t lf; (lf = unread.find('\n')) != std::string_view::npos;) {
            if (!overlong) {
                std::string_view line = unread.substr(0, lf);
                if (!carried.empty()) line = carried.append(line);
                if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
                take(line, lineAt);
            }
            carried.clear();
            overlong = false;
            unread.remove_prefix(lf + 1);
            lineAt = blockAt + static_cast<uint64_t>(unread.data() - buffer.get());
        }
        blockAt += static_cast<uint64_t>(n);
        overlong = overlong || carried.size() + unread.size() > rec::kLongestLine + 1;
        if (overlong)
            carried.clear();
        else
            carried.append(unread);
    }
    if (!carried.empty()) take(std::string_view(carried), lineAt);
    return 0;
}

StoredHouseholds read(const std::string& native) {
    const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        if (fd >= 0) ::close(fd);
        throw RuntimeError(rterr::PathFileAccess);
    }
    StoredHouseholds stored;
    stored.households = std::make_shared<StoreFileHouseholds>(native, identityOf(st));
    const rec::FormKind& kind = householdKind();
    // Room for as many households as full lines would fill the file.
    const auto expected = static_cast<std::size_t>(st.st_size) / (kind.lineSize + 2) + 1;
    stored.households->reserve(expected);
    stored.byNumber.reserve(expected);
    const int32_t failure = forEachLine(fd, [&](std::string_view line, uint64_t offset) {
        if (!kind.isLineSize(line.size())) return;
        if (rec::fieldAt(line, rec::header::kDeletedFlag) == "1") {
            stored.passedOver.insert(fieldText(line, rec::header::kNumberingNo));
            return;
        }
        stored.households->add(line, offset);
        stored.byNumber.add(rec::fieldAt(line, rec::header::kNumberingNo));
    });
    ::close(fd);
    if (failure != 0) throw RuntimeError(failure);
    return stored;
}

// The store's native name as the file layer finds it (one not there as
// given); nullopt when the name matches two files by letter case and none
// exactly, which is neither of them.
std::optional<std::string> nativeStore(const std::string& storePath) {
    const std::optional<std::string> converted = platform::nativePath(storePath);
    if (!converted) return std::string();
    const platform::ResolvedName name = platform::lookUpName(*converted);
    if (name.lookup == platform::NameLookup::Ambiguous) return std::nullopt;
    return name.lookup == platform::NameLookup::Found ? name.path : *converted;
}

// The kept households of the store, read again when the file changed;
// nothing when there is no such file. A store named by two files of other
// letter cases is no missing one: its households are not to be passed over.
StoredHouseholds* storedHouseholds(const std::string& storePath) {
    std::optional<StoredHouseholds>& stored = kept();
    const std::optional<std::string> found = nativeStore(storePath);
    if (!found)
        throw RuntimeError(rterr::PathFileAccess,
                           platform::systemErrorText(ENOTUNIQ) + sjis(u8"。"));
    const std::string& native = *found;
    const std::optional<FileIdentity> identity = regularFileIdentity(native);
    if (!identity) {
        stored.reset();
        return nullptr;
    }
    if (!stored || stored->households->native() != native ||
        !(stored->households->identity() == *identity)) {
        stored.reset();
        stored = read(native);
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
        const StoreFileHouseholds& households = *stored.households;
        for (std::size_t p = 0; p < households.size(); ++p)
            if (households.live(p) &&
                (codes.empty() ||
                 std::find(codes.begin(), codes.end(), households.a21(p)) != codes.end()))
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
        for (const uint32_t position : stored->byNumber.positionsOf(blankTrimmed(numberingNo)))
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
    if (!stored || nativeStore(storePath) != stored->households->native()) return;
    StoreFileHouseholds& households = *stored->households;
    const std::optional<FileIdentity> identity = regularFileIdentity(households.native());
    const std::string number = fieldText(line, rec::header::kNumberingNo);
    const std::vector<uint32_t> positions = stored->byNumber.positionsOf(number);
    // The file must be the kept one with this one line added or rewritten in
    // place: anything else (another writer in between, line ends or an older
    // layout the write changed, a line not kept) is read again when needed.
    // A line rewritten in place keeps its length, so that the kept lines
    // after it stay where they were.
    const off_t grown = added ? static_cast<off_t>(line.size() + 2) : 0;
    const bool known =
        added ? positions.empty()
              : !positions.empty() && std::ranges::all_of(positions, [&](uint32_t position) {
                    return households.lineLength(position) == line.size();
                });
    if (!identity || identity->size != households.identity().size + grown || !known ||
        stored->passedOver.contains(number) || line.size() != householdKind().lineSize) {
        stored.reset();
        return;
    }
    if (added) {
        households.write(static_cast<uint32_t>(households.size()), line);
        stored->byNumber.add(rec::fieldAt(line, rec::header::kNumberingNo));
    } else {
        for (const uint32_t position : positions) households.write(position, line);
    }
    // Lists already made keep the positions they were made with.
    stored->byCodes.clear();
    households.setIdentity(*identity);
    ++stored->revision;
}

void forgetStoredHouseholds() { kept().reset(); }

}  // namespace ostrand
