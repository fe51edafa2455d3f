// Run-time errors of the program: a number and a description, raised as a
// C++ exception by the procedure that meets the failure and caught by the
// trap of the procedure that reports it. Failures of the C++ library and of
// system calls are mapped to the same numbers, so that every trap sees one
// kind of error and callers can branch on the numbers they know.
#pragma once

#include <cstdint>
#include <exception>
#include <string>

namespace ostrand {

namespace rterr {
inline constexpr int32_t InvalidCall = 5;
inline constexpr int32_t Overflow = 6;
inline constexpr int32_t OutOfMemory = 7;
inline constexpr int32_t SubscriptOutOfRange = 9;
inline constexpr int32_t TypeMismatch = 13;
inline constexpr int32_t Internal = 51;
inline constexpr int32_t BadFileNameOrNumber = 52;
inline constexpr int32_t FileNotFound = 53;
inline constexpr int32_t FileAlreadyOpen = 55;
inline constexpr int32_t DeviceIo = 57;
inline constexpr int32_t FileAlreadyExists = 58;
inline constexpr int32_t DiskFull = 61;
inline constexpr int32_t InputPastEnd = 62;
inline constexpr int32_t TooManyFiles = 67;
inline constexpr int32_t PermissionDenied = 70;
inline constexpr int32_t DiskNotReady = 71;
inline constexpr int32_t PathFileAccess = 75;
inline constexpr int32_t PathNotFound = 76;
}  // namespace rterr

// What a trap receives: the number (0 none) and the description (code page
// 932).
struct RuntimeErrorInfo {
    int32_t number = 0;
    std::string description;
};

class RuntimeError : public std::exception {
  public:
    // With the standard description of the number.
    explicit RuntimeError(int32_t number);
    RuntimeError(int32_t number, std::string descriptionCp932);

    int32_t number() const { return info_.number; }
    const std::string& description() const { return info_.description; }
    const RuntimeErrorInfo& info() const { return info_; }
    const char* what() const noexcept override { return info_.description.c_str(); }

  private:
    RuntimeErrorInfo info_;
};

// The standard description of a run-time error number (code page 932).
std::string runtimeErrorDescription(int32_t number);

// The run-time error number of an errno value.
int32_t runtimeErrorNumberOfErrno(int err);

// Raises the run-time error of an errno value.
[[noreturn]] void raiseErrno(int err);

// Inside a catch block: the run-time error that the exception in flight
// stands for (RuntimeError itself, filesystem and system errors by their
// errno, bad_alloc, range errors; anything else is an internal error).
RuntimeErrorInfo currentRuntimeError();

}  // namespace ostrand
