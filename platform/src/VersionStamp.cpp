/*
 * Finds a version number kept in a named section of a 64-bit little-endian ELF file and turns such
 * a number into dotted text. readVersionStamp goes from the file header to the section headers,
 * from there to the table of section names, and last to the bytes of the matching section. The
 * offsets it finds on the way go through ElfFile::read, which refuses a range outside the file. A
 * file that does not fit the expected layout gives nullopt, never a partly filled version.
 */
#include "platform/VersionStamp.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/Paths.h"

namespace platform {
namespace {

static_assert(std::endian::native == std::endian::little,
              "the ELF headers are read in place as little-endian");

constexpr std::string_view kSectionName = ".tz_version";
constexpr std::string_view kMagic = "TZV1";
constexpr std::size_t kStampSize = 12;
constexpr std::uint64_t kNamesMax = 16 * 1024 * 1024;  // section names, not code

// An open file read at offsets; every read is checked against its size.
class ElfFile {
  public:
    // A path that cannot be opened or is no regular file leaves size_ at 0, so the first read of a
    // header fails and no separate error state is needed.
    explicit ElfFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        struct stat st;
        if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
            size_ = static_cast<std::uint64_t>(st.st_size);
        }
    }
    ~ElfFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    ElfFile(const ElfFile&) = delete;
    ElfFile& operator=(const ElfFile&) = delete;

    bool read(std::uint64_t offset, std::uint64_t length, void* out) const {
        // Compares with the bytes left, since offset + length could wrap around: with size 100 and
        // offset 90, a length of 20 exceeds the 10 left.
        if (fd_ < 0 || offset > size_ || length > size_ - offset) return false;
        auto* bytes = static_cast<char*>(out);
        while (length > 0) {
            const ssize_t n = ::pread(fd_, bytes, length, static_cast<off_t>(offset));
            if (n < 0 && errno == EINTR) continue;
            // A return of 0 means the file became shorter after its size was taken; going on would
            // loop forever.
            if (n <= 0) return false;
            bytes += n;
            offset += static_cast<std::uint64_t>(n);
            length -= static_cast<std::uint64_t>(n);
        }
        return true;
    }

    std::uint64_t size() const { return size_; }

  private:
    int fd_;
    std::uint64_t size_ = 0;
};

bool readSectionHeader(const ElfFile& file, const Elf64_Ehdr& header, std::uint64_t index,
                       Elf64_Shdr& section) {
    return file.read(header.e_shoff + index * header.e_shentsize, sizeof section, &section);
}

}  // namespace

std::optional<FileVersion> readVersionStamp(const std::string& nativePath) {
    const ElfFile file(resolveExisting(nativePath).value_or(nativePath));
    Elf64_Ehdr header;
    if (!file.read(0, sizeof header, &header)) return std::nullopt;
    // Entries larger than Elf64_Shdr are accepted, because readSectionHeader steps by e_shentsize
    // and reads just the known part. The bound on e_shoff keeps the subtraction further down from
    // wrapping.
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB ||
        header.e_shoff == 0 || header.e_shentsize < sizeof(Elf64_Shdr) ||
        header.e_shoff > file.size()) {
        return std::nullopt;
    }

    // With many sections the count and the names' index live in section 0.
    std::uint64_t count = header.e_shnum;
    std::uint64_t namesIndex = header.e_shstrndx;
    if (count == 0 || namesIndex == SHN_XINDEX) {
        Elf64_Shdr first;
        if (!readSectionHeader(file, header, 0, first)) return std::nullopt;
        if (count == 0) count = first.sh_size;
        if (namesIndex == SHN_XINDEX) namesIndex = first.sh_link;
    }
    // The count comes from the file and is held to what fits in it: 1000 bytes with e_shoff 360
    // and entries of 64 leave room for 10.
    if (count > (file.size() - header.e_shoff) / header.e_shentsize || namesIndex >= count) {
        return std::nullopt;
    }

    Elf64_Shdr namesSection;
    // The size is capped before the vector is allocated, so a damaged header cannot ask for a huge
    // block.
    if (!readSectionHeader(file, header, namesIndex, namesSection) ||
        namesSection.sh_type == SHT_NOBITS || namesSection.sh_size > kNamesMax) {
        return std::nullopt;
    }
    std::vector<char> names(namesSection.sh_size);
    if (!file.read(namesSection.sh_offset, names.size(), names.data())) return std::nullopt;

    for (std::uint64_t i = 0; i < count; ++i) {
        Elf64_Shdr section;
        if (!readSectionHeader(file, header, i, section)) return std::nullopt;
        if (section.sh_name >= names.size()) continue;
        const char* name = names.data() + section.sh_name;
        // The last name may lack its NUL, so the search for it stops at the end of the table.
        const std::string_view sectionName(name, strnlen(name, names.size() - section.sh_name));
        if (sectionName != kSectionName || section.sh_type == SHT_NOBITS ||
            section.sh_size < kStampSize) {
            continue;
        }
        unsigned char stamp[kStampSize];
        // A section that has the name and size but not the magic ends the search; later sections
        // are not tried.
        if (!file.read(section.sh_offset, kStampSize, stamp) ||
            std::memcmp(stamp, kMagic.data(), kMagic.size()) != 0) {
            return std::nullopt;
        }
        FileVersion version;
        for (std::size_t part = 0; part < version.size(); ++part) {
            // The parts follow the magic, two bytes each with the low byte first: 02 01 gives 258.
            const unsigned char* field = stamp + kMagic.size() + 2 * part;
            version[part] = static_cast<std::uint16_t>(field[0] | (field[1] << 8));
        }
        return version;
    }
    return std::nullopt;
}

std::string formatVersion(const FileVersion& version) {
    std::string text;
    for (std::size_t part = 0; part < version.size(); ++part) {
        if (part > 0) text += '.';
        text += std::to_string(version[part]);
    }
    return text;
}

}  // namespace platform
