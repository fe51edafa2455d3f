// Paths as the system's configuration writes them (Windows style, code page
// 932) and as Linux stores them (UTF-8, '/').
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Joins a base folder and a configured value such as "\DATA" or "..\TXT_DB":
// every backslash that is not the second byte of a double-byte character
// becomes '/', and exactly one separator stands between the two parts.
// Both parts and the result are code page 932 bytes.
std::string joinPath(std::string_view base, std::string_view windowsValue);

// Turns every separator backslash of a code page 932 path into '/', leaving
// trail bytes 0x5C of double-byte characters (表, ソ, ―) alone.
std::string toSlashes(std::string_view cp932Path);

// The name the file system stores for a code page 932 path (UTF-8, '/').
// nullopt when the bytes are not valid code page 932.
std::optional<std::string> nativePath(std::string_view cp932Path);

// The names kept beside a data file (native; its name as resolved): the
// backup a store is set aside as while a reception rebuilds it
// ("<name>.bak", StoreAside.h) and the lock file of its writers
// (".<name>.lock", FileLock.h).
std::string setAsideName(const std::string& fileNative);
std::string lockFileName(const std::string& fileNative);

// How a name was found on disk.
enum class NameLookup {
    Found,
    Missing,    // some component has no entry of that name in any letter case
    Ambiguous,  // some component matches two or more entries by letter case
                // and none exactly: no way to choose, and never missing
};
struct ResolvedName {
    std::string path;  // as found; from the first component not found, as given
    NameLookup lookup;
};

// Resolves a native path the way Windows did, component by component (so that a folder's letter
// case is resolved as a file's is): the exact name when it exists, else the one entry of its folder
// whose name matches it case-insensitively (ASCII letters); a symbolic link is the name found, not
// followed. A store set aside keeps its name while away: a missing name whose backup
// (setAsideName; its one letter-case variant) is there beside its lock file (a store is set aside
// only under its lock) is that name, never a copy in another case. A backup alone, beside a file
// no writer locks (one made by hand), leaves the name to the usual rules.
ResolvedName lookUpName(const std::string& native);

// True when the name of a code page 932 path is Ambiguous: neither of the
// entries it matches is the one meant, nor is it missing.
bool namesSeveralByCase(std::string_view cp932Path);

// lookUpName's path when found; nullopt when not, with errno ENOENT for a
// missing name and ENOTUNIQ for an ambiguous one.
std::optional<std::string> resolveExisting(const std::string& native);

// The native name of the existing regular file that a code page 932 path
// names, resolved like resolveExisting; nullopt when there is none, errno
// saying why: as resolveExisting leaves it (ENOTUNIQ for an ambiguous
// name), ENOENT also for an empty path and for a symbolic link whose
// target is missing, EILSEQ for bytes that are not code page 932, EISDIR
// for a folder and ENOTSUP for anything else that is no regular file.
std::optional<std::string> existingFile(std::string_view cp932Path);

// The file that a write of `native` replaces or creates: resolved like
// resolveExisting, but from the first component not found on the path
// stays as given (a file about to be created in a folder of another letter
// case is created in that folder), and a symbolic link to the file it
// points to (followed along a chain, a relative link from the link's
// folder; a dangling link to the path it names), so that every writer of a
// file meets on the link's target, its temporary files and its lock
// beside it, and the link stays a link. A loop of links ends after 40.
std::string resolveForWrite(const std::string& native);

// resolveForWrite's file when a write may replace or create it: nullopt
// with errno ENOTUNIQ when a name on the way, in a link's target too, is
// ambiguous (a write would create a third variant beside the two), EISDIR
// when it is a folder and ENOTSUP when it is anything else but a regular
// file (a device, a fifo, a socket), which no write may replace or remove.
std::optional<std::string> writeTarget(const std::string& native);

// Names (not paths) of the regular files of `folder` (resolved like
// resolveExisting) that match a Windows wildcard pattern ('*' and '?',
// case-insensitive; "*.*" is every file), sorted by name without regard to
// letter case. Hidden (dot) files, among them the temporary files of
// AtomicFileWriter, are never listed. A folder that is missing or
// ambiguous lists nothing: a caller to whom that differs from an empty
// folder looks the folder up first (lookUpName).
std::vector<std::string> listMatching(const std::string& folder, std::string_view pattern);

// Read-only means the owner's write bit is clear (an access test is no use:
// the tests run as root, who may write anything).
bool isReadOnly(const std::string& native);

}  // namespace platform
