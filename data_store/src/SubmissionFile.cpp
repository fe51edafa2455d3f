// Writing the submission file of a form kind from one or more store files:
// the live records of the own prefecture and insurer, renumbered. The file
// is written under a temporary name and takes its own name only when it is
// closed successfully, so a failed run never leaves a partial file.
#include <cstdio>
#include <memory>

#include "ConfiguredNumbers.h"
#include "FileAccess.h"
#include "LibSettings.h"
#include "NohinFileName.h"
#include "Status.h"
#include "TZL_Haifu_Lib.h"
#include "platform/AtomicFile.h"

using namespace tzlh;

namespace {

constexpr int32_t kMaxSequence = 99999;

enum Mode : int32_t { kOpenCopyClose = 0, kOpenCopy = 1, kCopy = 2, kCopyClose = 3 };

// The submission file open between calls (modes 1 to 3).
struct OpenSubmission {
    std::unique_ptr<platform::AtomicFileWriter> writer;
    int32_t formKind = 0;
    int32_t sequence = 0;
};
OpenSubmission g_open;

// Forgets the open submission file; its temporary file goes with it.
void discard() { g_open.writer.reset(); }

// Closes the open submission file under its own name.
int32_t finish() {
    const bool ok = g_open.writer->commit();
    g_open.writer.reset();
    return ok ? kOk : kIoError;
}

int32_t fail(int32_t status) {
    discard();
    return status;
}

// Copies the live records of one source into the open submission file.
int32_t copySource(const rec::FormKind& kind, const std::string& source,
                   const std::string& prefecture, const std::string& insurer) {
    RecordReader reader(kind, false);
    if (reader.open(source) != kOk) return kIoError;
    std::string_view read;
    std::string line;
    for (;;) {
        const int32_t st = reader.next(read);
        if (st == RecordReader::kEnd) return kOk;
        if (st != kOk) return st;
        if (rec::fieldAt(read, rec::header::kDeletedFlag) == "1") continue;
        if (rec::fieldAt(read, rec::line::kPrefectureNo) != prefecture ||
            rec::fieldAt(read, rec::line::kInsurerNo) != insurer || g_open.sequence == kMaxSequence)
            return kBadContent;
        line.assign(read);
        char number[16];
        std::snprintf(number, sizeof number, "%s%s%05d", prefecture.c_str(), insurer.c_str(),
                      static_cast<int>(++g_open.sequence));
        line.replace(rec::header::kNumberingNo.offset, rec::header::kNumberingNo.width, number);
        if (!g_open.writer->writeLineCrLf(line)) return kIoError;
    }
}

}  // namespace

TZ_EXPORT int32_t TZLH_NohinFilMake(int32_t formKind, int32_t mode, const char* sourcePath) {
    LibSettings s;
    if (libInit(s) != kOk) return kConfig;
    const rec::FormKind* kind = rec::formKind(formKind);
    if (kind == nullptr) return kBadArgument;
    if (mode < kOpenCopyClose || mode > kCopyClose) return fail(kBadArgument);
    const bool opens = mode == kOpenCopyClose || mode == kOpenCopy;
    const bool closes = mode == kOpenCopyClose || mode == kCopyClose;
    if (!opens && (!g_open.writer || g_open.formKind != formKind)) return fail(kBadArgument);
    if (sourcePath == nullptr) return fail(kBadArgument);
    if (!s.insurerInstallation()) {
        if (closes) discard();
        return kOk;
    }

    const std::optional<std::string> source = existingFile(sourcePath);
    if (!source) return fail(notFoundStatus(kNotFound));
    const std::optional<std::uintmax_t> size = fileSize(*source);
    if (!size || *size % (kind->lineSize + 2) != 0) return fail(kIoError);
    std::string prefecture, insurer;
    if (prefectureNumber(s, prefecture) != kOk || insurerNumber(s, insurer) != kOk) return kConfig;

    if (opens) {
        discard();
        const std::optional<std::string> target = fileToWrite(
            s.outDataFolder + "/" + nohinFileName(s.eraTag, prefecture, insurer, formKind));
        if (!target) return kIoError;
        g_open.writer = std::make_unique<platform::AtomicFileWriter>(*target);
        g_open.formKind = formKind;
        g_open.sequence = 0;
        if (!g_open.writer->open()) return fail(kIoError);
    }
    if (const int32_t st = copySource(*kind, *source, prefecture, insurer); st != kOk)
        return fail(st);
    return closes ? finish() : kOk;
}
