// Writes the submission file of one store file with the data store's own
// submission writer, for the demo's prefecture copy:
//   tz_demo_submission <form kind 1-3> <store file>
// run in the BIN folder of the insurer installation whose settings name the
// insurer. The file goes to that installation's OUT_DATA folder. Exit
// status: 0, or the writer's status made positive.
#include <cstdio>
#include <cstdlib>

#include "TZL_Haifu_Lib.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: tz_demo_submission <form kind> <store file>\n");
        return 2;
    }
    const int32_t status = TZLH_NohinFilMake(std::atoi(argv[1]), 0, argv[2]);
    if (status != 0) std::fprintf(stderr, "tz_demo_submission: status %d\n", status);
    return status < 0 ? -status : status;
}
