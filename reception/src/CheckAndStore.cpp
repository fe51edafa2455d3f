/*
 * Checks each line of the input file and adds it, with its check result and a new number, to the
 * store. Control runs as a chain of steps that return 0 to go on: the backup begins, the input
 * opens, the lines are stored one by one, and the writer finishes. The first other value skips the
 * remaining steps and becomes the exit code. Closing the input and finishing the backup happen on
 * every path, so a failed run also reaches them.
 */
#include "CheckAndStore.h"

#include <fstream>
#include <string>

#include "RecordCheck.h"
#include "RunState.h"
#include "StoreBackup.h"
#include "StoreWriter.h"
#include "SurveyRecords.h"
#include "Text.h"
#include "Texts.h"
#include "platform/TextLines.h"

namespace reception {
namespace {

constexpr std::size_t kMaxLine = 3199;

// Older household and member lines get the person slots (household
// entries) of the current layout as blanks.
void widen(int kind, std::string& line) {
    const rec::FormKind& k = *rec::formKind(kind);
    // An older size of 0 means the kind has no older layout; without that test an empty line would
    // match it and be padded into a blank record.
    if (k.olderLineSize != 0 && line.size() == k.olderLineSize) line.resize(k.lineSize, ' ');
}

// Exit codes of the store's statuses.
int storeExit(int32_t status) {
    switch (status) {
        case -2:
            return kFileIoError;
        case -6:
            return kIniError;
        default:  // -3 a number already taken, -5 a bad record, anything else
            return kInternalError;
    }
}

class Run {
  public:
    explicit Run(RunState& state) : state_(state), writer_(state.kind) {}

    int execute() {
        int result = backup_.begin(state_);
        if (result == 0) result = openInput();
        if (result == 0) result = storeRecords();
        if (result == 0) result = finishStore();
        if (result == 0) result = findings_ ? kNormalWithFindings : kNormal;
        input_.close();
        // Findings count as success here: the backup is told of a failure only for the other
        // codes, and separately whether the writer changed the store.
        backup_.finish(result != kNormal && result != kNormalWithFindings, writer_.changedStore());
        return result;
    }

  private:
    // The store is read at the first record, so that a run with nothing to
    // store never needs it; its lines count numbers the records after them.
    int openStore() {
        const int32_t status = writer_.open();
        if (status == 0) return 0;
        // Status -2 is split off only for its log text; storeExit would give the same exit code,
        // but storeResult would report a write error.
        if (status != -2) return storeResult(status);
        putReadLogLine(state_, text::kOpenError, state_.storePath);
        return kFileIoError;
    }

    int openInput() {
        input_.open(state_.inputNative, std::ios::binary);
        if (input_) return 0;
        putReadLogLine(state_, text::kOpenError, state_.inputText);
        return kFileIoError;
    }

    int storeRecords() {
        platform::LineReader reader(input_, kMaxLine);
        std::string line;
        for (;;) {
            const platform::LineStatus status = reader.next(line);
            if (status == platform::LineStatus::End) return 0;
            // Ends the run at the first line that cannot be read. Earlier lines have already gone
            // to the writer, but finishStore is then skipped.
            if (status != platform::LineStatus::Ok) {
                putReadLogLine(state_, text::kOpenError, state_.inputText);
                return kFileIoError;
            }
            // Must come before the check, so that both the check and the store see the current
            // layout.
            widen(state_.kind, line);
            if (const int result = storeRecord(line, reader.lineNumber()); result != 0)
                return result;
        }
    }

    int storeRecord(std::string& line, std::size_t lineNumber) {
        const int32_t check = checkRecord(state_, line);
        switch (check) {
            case datachk::kClean:
            case datachk::kErrors:
            case datachk::kWarningsOnly:
                break;
            case datachk::kMissingTable:
            case datachk::kMissingRule:
                putReadLogLine(state_, text::kCheckTableError, state_.tablePaths[kErrMsgTable]);
                return kMasterError;
            case datachk::kBadNumber:
                putReadLogLine(state_, text::kBadNumberError,
                               rec::fieldAt(line, rec::header::kNumberingNo));
                return kBadItemData;
            default:  // a bad mode or no record: the call itself was wrong
                putReadLogLine(state_, text::kCheckCallError, format("%5zu", lineNumber));
                return kInternalError;
        }
        // Reached only by records that will be stored, findings or not; the counts go up before
        // the store is opened or written, so they include a record whose storing fails.
        ++state_.readCount;
        if (check != datachk::kClean) {
            ++state_.findingCount;
            findings_ = true;
        }
        if (check == datachk::kWarningsOnly) ++state_.warningOnlyCount;
        const int32_t status = check == datachk::kClean ? 0 : check == datachk::kErrors ? 1 : 2;

        if (!writer_.isOpen()) {
            if (const int result = openStore(); result != 0) return result;
        }
        // Replaces the incoming number only after the check has seen it. With 30000 lines stored,
        // the first record gets 30000 + 1, written as 0000030001. The store must be open by now,
        // since its line count is the base.
        rec::putField(line.data(), line.size(), rec::header::kNumberingNo,
                      format("%010d", writer_.storedLines() + ++stored_));
        line[rec::header::kRecordSource.offset] = '3';
        return storeResult(writer_.add(status, line));
    }

    // After an empty input this calls finish() on a writer that was never opened.
    int finishStore() { return storeResult(writer_.finish()); }

    int storeResult(int32_t status) {
        if (status == 0) return 0;
        putReadLogLine(state_, text::kStoreWriteError, state_.storePath);
        return storeExit(status);
    }

    RunState& state_;
    StoreBackup backup_;
    StoreWriter writer_;
    std::ifstream input_;
    int32_t stored_ = 0;
    bool findings_ = false;
};

}  // namespace

int checkAndStore(RunState& state) { return Run(state).execute(); }

}  // namespace reception
