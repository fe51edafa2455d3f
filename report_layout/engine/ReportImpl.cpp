/*
 * Ties a report's properties, layers and file name to the storage they are loaded from and saved
 * to. load() and loadBytes() both open a storage and go through readFrom(); save() builds on
 * saveBytes(), which goes through writeTo(). The properties come before the layers in both
 * directions, as they supply the scale the layers work with. The engine's folder, layer-order flag
 * and report count are shared between reports and are touched only under its mutex, which is not
 * held during file work.
 */
#include "ReportImpl.h"

#include "ReportChunk.h"
#include "platform/AtomicFile.h"
#include "platform/Paths.h"

namespace report_layout {
namespace {

bool isSeparator(char16_t c) { return c == u'\\' || c == u'/'; }

// The container's answers that mean "this storage was used wrongly" reach
// the report's callers as one code.
Status translated(Status st) {
    return st == status::kStreamOpen || st == status::kBadArgument ? status::kBadState : st;
}

}  // namespace

std::u16string resolveLayoutName(const std::optional<std::u16string>& currentPath,
                                 std::u16string_view name) {
    const bool drive = name.size() >= 2 && name[1] == u':';
    const bool unc = name.size() >= 2 && name[0] == u'\\' && name[1] == u'\\';
    const bool absolute = !name.empty() && name[0] == u'/';
    // A single leading backslash does not count as absolute, so such a name is still joined to the
    // folder.
    if (!currentPath || currentPath->empty() || drive || unc || absolute) {
        return std::u16string(name);
    }
    std::u16string joined = *currentPath;
    // Adds a separator only if neither side has one: C:\forms and a.lay give C:\forms/a.lay. The
    // test for an empty name guards name[0].
    if (!isSeparator(joined.back()) && (name.empty() || !isSeparator(name[0]))) joined += u'/';
    return joined.append(name);
}

ReportImpl::ReportImpl(std::shared_ptr<EngineState> engine)
    : engine_(std::move(engine)), layers_(engine_->library) {}

ReportImpl::~ReportImpl() {
    // The lock ends with the destructor's body, before engine_ is released, so the mutex is never
    // destroyed while it is held.
    const std::lock_guard lock(engine_->mutex);
    --engine_->openReports;
}

Status ReportImpl::getProperty(std::int32_t id, Value& out) const {
    switch (id) {
        case report_id::kFileName:
            out = Value::text(fileName_);
            return status::kOk;
        case report_id::kLayers:
            // Passes the address of the report's own member, so it must not be used after the
            // report is gone.
            out = Value::object(&layers_);
            return status::kOk;
        case report_id::kWindow:
            out = Value::uint32(0);
            return status::kOk;
        default:
            return properties_.get(id, out);
    }
}

Status ReportImpl::putProperty(std::int32_t id, const Value& value) {
    switch (id) {
        case report_id::kFileName:
        case report_id::kLayers:
            return status::kNoSuchId;
        case report_id::kWindow:
            // There are no window handles here: only "none" names a window.
            return value.type() == kTypeUInt32 && value.asUInt32() == 0 ? status::kOk
                                                                        : status::kBadArgument;
        default:
            break;
    }
    const Status st = properties_.put(id, value);
    // Unit, CPI and LPI are ordinary properties, so the scale is passed on after each successful
    // put instead of testing for these three.
    if (st == status::kOk) layers_.setScale(properties_.scale());
    return st;
}

Status ReportImpl::layer(std::int32_t number, Layer*& out) {
    if (number < 1 || number > kLayerCount) return status::kOutOfRange;
    out = &layers_.layer(number);
    return status::kOk;
}

Status ReportImpl::readFrom(Storage& storage, bool printOutput) {
    // Forgotten before reading: after a failed load, or one from bytes, save() without a name
    // answers kNoFileName.
    fileName_.reset();
    layers_.setScale(UnitScale{});
    Status st = readReportChunk(storage, properties_);
    if (st == status::kOk) {
        // The scale must be in place before the layers are read. If the report chunk fails,
        // including as too new, the layers are not read at all.
        layers_.setScale(properties_.scale());
        bool keepOrder = false;
        {
            const std::lock_guard lock(engine_->mutex);
            keepOrder = engine_->keepLayerOrder;
        }
        st = layers_.read(storage, printOutput, keepOrder);
        // Layers that end early do not fail the load; what was read until then is kept.
        if (st == status::kEndOfChunk) st = status::kOk;
    }
    return translated(st);
}

Status ReportImpl::writeTo(Storage& storage, bool printOutput) {
    Status st = writeReportChunk(storage, properties_, printOutput);
    if (st == status::kOk) st = layers_.write(storage, printOutput);
    return translated(st);
}

Status ReportImpl::load(std::u16string_view name) {
    std::optional<std::u16string> folder;
    {
        const std::lock_guard lock(engine_->mutex);
        folder = engine_->currentPath;
    }
    const std::u16string resolved = resolveLayoutName(folder, name);
    std::unique_ptr<Storage> storage;
    // Up to here nothing in the report has changed, so a file that cannot be opened leaves the
    // previous layout in place.
    if (const Status st = engine_->storages.open(resolved, kAccessRead, storage);
        st != status::kOk) {
        return st;
    }
    const Status st = readFrom(*storage, false);
    if (st == status::kOk) fileName_ = resolved;
    return st;
}

Status ReportImpl::save(std::optional<std::u16string_view> name, bool overwrite) {
    if (!name && !fileName_) return status::kNoFileName;
    std::optional<std::u16string> folder;
    {
        const std::lock_guard lock(engine_->mutex);
        folder = engine_->currentPath;
    }
    const std::u16string resolved = resolveLayoutName(folder, name ? *name : *fileName_);
    const auto native = nativeLayoutPath(resolved);
    if (!native) return status::kNameNotConvertible;
    const std::string target = platform::resolveForWrite(*native);
    if (platform::resolveExisting(target)) {
        // Applies to a save under the report's own name as well: without `overwrite` an existing
        // file is never replaced.
        if (!overwrite) return status::kExists;
        // Refused as any creation the file system refuses: a file that may
        // not be written, or a name that leads to no regular file.
        if (platform::isReadOnly(target) || !platform::writeTarget(target))
            return status::kCannotOpen;
    }
    // The whole layout is built in memory first, so an error while writing it out leaves the disk
    // untouched.
    std::string bytes;
    if (const Status st = saveBytes(bytes); st != status::kOk) return st;
    // The new file is complete and synced before it replaces the old one.
    platform::AtomicFileWriter writer(target);
    if (!writer.open()) return status::kNoTempFile;
    if (!writer.write(bytes) || !writer.commit()) return status::kReplaceFailed;
    // The report takes the new name only once the file is in place; a failed save keeps the old
    // one.
    if (name) fileName_ = resolved;
    return status::kOk;
}

Status ReportImpl::loadBytes(std::string_view bytes) {
    const auto storage = engine_->storages.openMemory(bytes);
    return readFrom(*storage, false);
}

Status ReportImpl::saveBytes(std::string& bytes) {
    const auto storage = engine_->storages.openMemory({});
    const Status st = writeTo(*storage, false);
    // `bytes` is assigned only on success; on failure the caller's string stays as it was.
    if (st == status::kOk) bytes = storage->bytes();
    return st;
}

}  // namespace report_layout
