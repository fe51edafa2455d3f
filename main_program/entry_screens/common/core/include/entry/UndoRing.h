// The undo ring of the entry screens: every successful check run keeps a
// snapshot of the record on the screen, undo and redo step through the
// last ten. The position on the screen, the newest sequence number and
// whether the ring is empty live in the program state (one entry screen is
// open at a time), so that every opener empties the ring through the one
// reset of the program state; the snapshots live with the screen.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace ostrand::entry {

inline constexpr int32_t kUndoRingSize = 10;

// Where a ring stands: the slot on the screen, the newest sequence number
// (pushes counted from 0) and the empty flag. The counter grows without
// bound and never stands for emptiness.
struct UndoPosition {
    int32_t& slot;
    int32_t& seq;
    bool& empty;
};

struct UndoButtons {
    bool undo = false;
    bool redo = false;
    bool operator==(const UndoButtons&) const = default;
};

template <typename Snapshot>
class UndoRing {
  public:
    explicit UndoRing(UndoPosition position) : at_(position) {}

    // Keeps the snapshot as the newest, in the slot after the one on the
    // screen (what redo would have shown is replaced). True when the push
    // opened a new ring after a reset: the caller then renews its baseline
    // outside new mode.
    bool push(Snapshot snapshot) {
        const bool opened = at_.empty;
        if (opened) {
            at_.empty = false;
            at_.seq = 0;
            at_.slot = 0;
            entries_.assign(1, Entry{});
        } else {
            if (entries_.size() < kUndoRingSize) entries_.emplace_back();
            at_.slot = next(at_.slot, true);
            ++at_.seq;
        }
        entries_[static_cast<std::size_t>(at_.slot)] = Entry{at_.seq, std::move(snapshot)};
        return opened;
    }

    // Undo (false) or redo (true) when the button rule allows it: the
    // snapshot now on the screen; nullptr, nothing moved, otherwise.
    const Snapshot* step(bool redo) {
        const UndoButtons allowed = buttons();
        if (redo ? !allowed.redo : !allowed.undo) return nullptr;
        at_.slot = next(at_.slot, redo);
        return &entries_[static_cast<std::size_t>(at_.slot)].snapshot;
    }

    // The sequence number of the snapshot on the screen; nullopt when empty.
    std::optional<int32_t> shownSeq() const {
        const Entry* shown = entryAt(at_.slot);
        return shown ? std::optional<int32_t>(shown->seq) : std::nullopt;
    }

    // Which of the two buttons may step: neither on an empty ring or a ring
    // of one; undo stops at the oldest snapshot still kept, redo at the
    // newest.
    UndoButtons buttons() const {
        const Entry* shown = entryAt(at_.slot);
        if (at_.empty || !shown || at_.seq == 0) return {false, false};
        if (shown->seq == 0) return {false, true};
        if (shown->seq == at_.seq) return {true, false};
        const Entry* before = entryAt(next(at_.slot, false));
        if (!before || before->seq > shown->seq) return {false, true};
        return {true, true};
    }

  private:
    struct Entry {
        int32_t seq = 0;
        Snapshot snapshot{};
    };

    static int32_t next(int32_t slot, bool forward) {
        return forward ? (slot + 1) % kUndoRingSize : (slot + kUndoRingSize - 1) % kUndoRingSize;
    }
    const Entry* entryAt(int32_t slot) const {
        if (at_.empty || slot < 0 || static_cast<std::size_t>(slot) >= entries_.size())
            return nullptr;
        return &entries_[static_cast<std::size_t>(slot)];
    }

    UndoPosition at_;
    std::vector<Entry> entries_;
};

}  // namespace ostrand::entry
