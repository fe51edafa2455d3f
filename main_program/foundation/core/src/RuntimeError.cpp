/*
 * Gives failures of different origins one form: a number from rterr and a CP932 description. Code
 * that knows the number throws RuntimeError directly, code holding an errno goes through
 * raiseErrno, and a catch-all handler calls currentRuntimeError to translate whatever is in
 * flight. Two tables drive this, one from number to text and one from errno to number, and both
 * have a fallback, so a lookup always yields a result.
 */
#include "ostrand/RuntimeError.h"

#include <cerrno>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

#include "ostrand/Sjis.h"

namespace ostrand {
namespace {

struct Described {
    int32_t number;
    const char8_t* text;
};

// Texts are kept in UTF-8 and converted at lookup. A number without a row here still gets the
// general text of runtimeErrorDescription.
constexpr Described kDescriptions[] = {
    {rterr::InvalidCall, u8"プロシージャの呼び出し、または引数が不正です。"},
    {rterr::Overflow, u8"オーバーフローしました。"},
    {rterr::OutOfMemory, u8"メモリが不足しています。"},
    {rterr::SubscriptOutOfRange, u8"インデックスが有効範囲にありません。"},
    {rterr::TypeMismatch, u8"型が一致しません。"},
    {rterr::Internal, u8"内部エラーです。"},
    {rterr::BadFileNameOrNumber, u8"ファイル名または番号が不正です。"},
    {rterr::FileNotFound, u8"ファイルが見つかりません。"},
    {rterr::FileAlreadyOpen, u8"ファイルは既に開かれています。"},
    {rterr::DeviceIo, u8"デバイス I/O エラーです。"},
    {rterr::FileAlreadyExists, u8"既に同名のファイルが存在しています。"},
    {rterr::DiskFull, u8"ディスクの空き容量が不足しています。"},
    {rterr::InputPastEnd, u8"ファイルにこれ以上データがありません。"},
    {rterr::TooManyFiles, u8"ファイルが多すぎます。"},
    {rterr::PermissionDenied, u8"書き込みできません。"},
    {rterr::DiskNotReady, u8"ディスクが準備されていません。"},
    {rterr::PathFileAccess, u8"パス名が無効です。"},
    {rterr::PathNotFound, u8"パスが見つかりません。"},
};

struct ErrnoNumber {
    int err;
    int32_t number;
};

// Several errno values may share one number: ENOSPC, EDQUOT and EFBIG all become DiskFull, so the
// original errno cannot be recovered from the result.
constexpr ErrnoNumber kErrnoNumbers[] = {
    {ENOENT, rterr::FileNotFound},
    {ENOSPC, rterr::DiskFull},
    {EDQUOT, rterr::DiskFull},
    {EFBIG, rterr::DiskFull},
    {EACCES, rterr::PermissionDenied},
    {EPERM, rterr::PermissionDenied},
    {EROFS, rterr::PermissionDenied},
    {ETXTBSY, rterr::PermissionDenied},
    {EIO, rterr::DiskNotReady},
    {ENXIO, rterr::DiskNotReady},
    {ENODEV, rterr::DiskNotReady},
    {ENOMEDIUM, rterr::DiskNotReady},
    {ENOTDIR, rterr::PathNotFound},
    {EISDIR, rterr::PathFileAccess},
    {ENAMETOOLONG, rterr::BadFileNameOrNumber},
    {EBADF, rterr::BadFileNameOrNumber},
    {EEXIST, rterr::FileAlreadyExists},
    {EMFILE, rterr::TooManyFiles},
    {ENFILE, rterr::TooManyFiles},
    {ENOMEM, rterr::OutOfMemory},
    {EINVAL, rterr::InvalidCall},
    {EILSEQ, rterr::BadFileNameOrNumber},
};

}  // namespace

std::string runtimeErrorDescription(int32_t number) {
    for (const Described& d : kDescriptions)
        if (d.number == number) return sjis(d.text);
    return sjis(u8"アプリケーション定義またはオブジェクト定義のエラーです。");
}

RuntimeError::RuntimeError(int32_t number) : info_{number, runtimeErrorDescription(number)} {}

// Takes a ready text instead of looking one up; it must already be CP932, as no conversion happens
// here.
RuntimeError::RuntimeError(int32_t number, std::string descriptionCp932)
    : info_{number, std::move(descriptionCp932)} {}

int32_t runtimeErrorNumberOfErrno(int err) {
    for (const ErrnoNumber& e : kErrnoNumbers)
        if (e.err == err) return e.number;
    // Any errno without a row, 0 included, counts as a path access error.
    return rterr::PathFileAccess;
}

void raiseErrno(int err) { throw RuntimeError(runtimeErrorNumberOfErrno(err)); }

// Call it only while an exception is being handled: the bare throw below raises that exception
// again to sort it by type, and with none active it would end the program through std::terminate.
RuntimeErrorInfo currentRuntimeError() {
    try {
        throw;
    } catch (const RuntimeError& e) {
        return e.info();
    } catch (const std::system_error& e) {  // filesystem_error included
        // Only codes of these two categories are looked up as errno values: ENOSPC becomes
        // DiskFull. A code of another category could share the value but mean something else, so
        // it becomes Internal.
        const int32_t n = e.code().category() == std::generic_category() ||
                                  e.code().category() == std::system_category()
                              ? runtimeErrorNumberOfErrno(e.code().value())
                              : rterr::Internal;
        return {n, runtimeErrorDescription(n)};
    } catch (const std::bad_alloc&) {
        return {rterr::OutOfMemory, runtimeErrorDescription(rterr::OutOfMemory)};
    } catch (const std::out_of_range&) {
        // A failed at(), as in printListKey for a kind outside its range, arrives here and reads
        // as a subscript error.
        return {rterr::SubscriptOutOfRange, runtimeErrorDescription(rterr::SubscriptOutOfRange)};
    } catch (const std::length_error&) {
        return {rterr::SubscriptOutOfRange, runtimeErrorDescription(rterr::SubscriptOutOfRange)};
    } catch (...) {
        // Everything else, including thrown objects that are not standard exceptions, is reported
        // as internal.
        return {rterr::Internal, runtimeErrorDescription(rterr::Internal)};
    }
}

}  // namespace ostrand
