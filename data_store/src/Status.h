// Status codes shared by the exports of the survey data store library.
#pragma once

#include <cerrno>
#include <cstdint>

namespace tzlh {

enum Status : int32_t {
    kOk = 0,
    kNotFound = -1,     // a file that must exist is missing; a record or name not found
    kIoError = -2,      // a file cannot be opened, read or written
    kBadContent = -3,   // wrong size or line length, record absent or taken, foreign record
    kTooMany = -4,      // more records than the caller's maximum
    kBadArgument = -5,  // a missing or invalid argument
    kConfig = -6,       // a configuration key missing or too long, a table failed to load
    kWrongYear = -7,    // a record of another survey year
};

// A -2 hands the caller errno as the failed system call set it (`failure`),
// whatever was closed or removed after it; other statuses leave errno alone.
inline int32_t withFailure(int32_t status, int failure) {
    if (status == kIoError) errno = failure;
    return status;
}

}  // namespace tzlh
