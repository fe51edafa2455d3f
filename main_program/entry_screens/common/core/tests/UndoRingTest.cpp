// The undo ring on its own: pushes, steps to each end, a push after undo,
// a long run of checks and the empty ring, each step checked against the
// snapshot shown and the two buttons.
#include "entry/UndoRing.h"

#include <gtest/gtest.h>

#include <string>

namespace ostrand::entry {
namespace {

struct Ring {
    int32_t slot = 0;
    int32_t seq = 0;
    bool empty = true;
    UndoRing<std::string> ring{{slot, seq, empty}};

    // Pushes the snapshots "s<first>" .. "s<last>".
    void pushRun(int first, int last) {
        for (int i = first; i <= last; ++i) ring.push("s" + std::to_string(i));
    }
    // Steps by a script of 'u' (undo) and 'r' (redo): the snapshots shown,
    // "-" for a refused step.
    std::string steps(const std::string& script) {
        std::string shown;
        for (char c : script) {
            const std::string* s = ring.step(c == 'r');
            shown += (shown.empty() ? "" : " ") + (s ? *s : std::string("-"));
        }
        return shown;
    }
    std::string buttons() const {
        const UndoButtons b = ring.buttons();
        return std::string(b.undo ? "U" : "u") + (b.redo ? "R" : "r");
    }
};

TEST(UndoRing, StepsThroughTheLastTenChecks) {
    struct Case {
        const char* what;
        int pushes;
        const char* script;
        const char* shown;
        const char* buttonsAfter;
    };
    const Case cases[] = {
        {"empty ring", 0, "ur", "- -", "ur"},
        {"one check", 1, "ur", "- -", "ur"},
        {"two checks", 2, "uur", "s0 - s1", "Ur"},
        {"back to the first and forward", 5, "uuuuurrrrr", "s3 s2 s1 s0 - s1 s2 s3 s4 -", "Ur"},
        {"eleven checks keep the last ten", 11, "uuuuuuuuuu", "s9 s8 s7 s6 s5 s4 s3 s2 s1 -", "uR"},
        {"twenty-five checks, then to the newest again", 25, "uuuuuuuuurrrrrrrrrr",
         "s23 s22 s21 s20 s19 s18 s17 s16 s15 s16 s17 s18 s19 s20 s21 s22 s23 s24 -", "Ur"},
    };
    for (const Case& c : cases) {
        Ring r;
        r.pushRun(0, c.pushes - 1);
        EXPECT_EQ(r.steps(c.script), c.shown) << c.what;
        EXPECT_EQ(r.buttons(), c.buttonsAfter) << c.what;
    }
}

TEST(UndoRing, APushAfterUndoReplacesWhatRedoWouldShow) {
    Ring r;
    r.pushRun(0, 4);
    EXPECT_EQ(r.steps("uu"), "s3 s2");
    EXPECT_EQ(r.buttons(), "UR");
    EXPECT_FALSE(r.ring.push("new"));
    EXPECT_EQ(r.seq, 5);
    EXPECT_EQ(r.ring.shownSeq(), 5);
    EXPECT_EQ(r.buttons(), "Ur");
    EXPECT_EQ(r.steps("uuuur"), "s2 s1 s0 - s1");
}

TEST(UndoRing, OnlyTheResetEmptiesTheRingNotTheNumberOfChecks) {
    Ring r;
    EXPECT_TRUE(r.ring.push("first"));  // opens the ring: the baseline is renewed
    r.pushRun(1, 150);
    EXPECT_FALSE(r.empty);
    EXPECT_EQ(r.seq, 150);
    EXPECT_EQ(r.ring.shownSeq(), 150);
    EXPECT_EQ(r.buttons(), "Ur");

    // The program state's reset: the next push opens a new ring.
    r.slot = 0;
    r.seq = 0;
    r.empty = true;
    EXPECT_EQ(r.ring.shownSeq(), std::nullopt);
    EXPECT_EQ(r.buttons(), "ur");
    EXPECT_EQ(r.steps("ur"), "- -");
    EXPECT_TRUE(r.ring.push("again"));
    EXPECT_FALSE(r.ring.push("then"));
    EXPECT_EQ(r.steps("u"), "again");
}

}  // namespace
}  // namespace ostrand::entry
