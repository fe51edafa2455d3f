// A reception log or system log that cannot be written leaves the run as it
// was: its records are stored and its exit code is the same. The loss is
// said once on standard error, naming the file and the reason, and a lost
// reception log also in the system log. A log that leads to something other
// than a regular file (a character device aside) is not written, never
// waited on, and stays what it was.
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ReceptionFixture.h"
#include "testsupport/Files.h"

namespace rtest {
namespace {

namespace fs = std::filesystem;

struct Cause {
    const char* what;
    std::string name;                          // the log's configured name in the LOG folder
    std::function<void(const fs::path&)> lay;  // prepares the file at the name
    std::string reason;
};

std::vector<Cause> causes() {
    return {
        {"a folder", "Log.log", [](const fs::path& path) { fs::create_directory(path); },
         "Is a directory"},
        {"read-only", "Log.log",
         [](const fs::path& path) {
             testsupport::writeFile(path, "");
             ::chmod(path.c_str(), 0444);  // owner write bit clear: refused even to root
         },
         "Permission denied"},
        {"full", "Log.log", [](const fs::path& path) { fs::create_symlink("/dev/full", path); },
         "No space left on device"},
        {"a fifo", "Log.log", [](const fs::path& path) { ::mkfifo(path.c_str(), 0644); },
         "Operation not supported"},
        {"a link to a fifo", "Log.log",
         [](const fs::path& path) {
             ::mkfifo((path.string() + ".fifo").c_str(), 0644);
             fs::create_symlink(path.filename().string() + ".fifo", path);
         },
         "Operation not supported"},
        {"name too long", std::string(300, 'x') + ".log", [](const fs::path&) {},
         "File name too long"},
    };
}

class UnwritableLog : public Reception {
  protected:
    UnwritableLog() { deadlineSeconds_ = 60; }

    // Receives one clean household record with the log `key` named as the
    // cause says; the run ends 0 with the record stored.
    void receiveWith(const std::string& key, const Cause& cause) {
        std::vector<testsupport::IniSetting> settings = receptionSettings();
        settings.push_back({"LOG", key, cause.name});
        root_.writeIni(settings);
        fs::remove_all(root_.folder("LOG"));
        fs::create_directory(root_.folder("LOG"));
        fs::remove(storeFile(2));
        const fs::path log = root_.folder("LOG") / cause.name;
        cause.lay(log);
        std::error_code unnamable;  // a name too long has no status
        const fs::file_type kind = fs::status(log, unnamable).type();
        EXPECT_EQ(receive(2, file({record(2)})), 0);
        EXPECT_EQ(storeLines(2).size(), 1u);
        EXPECT_EQ(fs::status(log, unnamable).type(), kind) << "what the log's name leads to stays";
    }

    static std::string nativeName(const Cause& cause) {
        std::string name = cause.name;
        std::replace(name.begin(), name.end(), '\\', '/');
        return "../LOG/" + name;
    }
};

TEST_F(UnwritableLog, ReceptionLogIsSaidOnStandardErrorAndInTheSystemLog) {
    for (const Cause& cause : causes()) {
        SCOPED_TRACE(cause.what);
        receiveWith("DATA_READ_SE_LOG", cause);
        const std::string path = nativeName(cause);
        EXPECT_EQ(errors(), "Tz_Data_Read_HF: cannot write the reception log " + path + ": " +
                                cause.reason + "\n");
        EXPECT_EQ(sysLog(),
                  (std::vector<std::string>{
                      sysLogLine("Start", "C0010", "データ受付プロセス・世帯票データチェック"),
                      sysLogLine("Warning", "C0010",
                                 "受付処理・世帯票データチェック ⇒    ■ ログファイル書き込みエラー "
                                 "--- [" +
                                     path + "] " + cause.reason),
                      sysLogLine("End", "C0010", "受付処理・世帯票データチェック [正常]")}));
    }
}

TEST_F(UnwritableLog, SystemLogIsSaidOnceOnStandardError) {
    for (const Cause& cause : causes()) {
        SCOPED_TRACE(cause.what);
        receiveWith("SYS_LOG", cause);
        EXPECT_EQ(errors(), "Tz_Data_Read_HF: cannot write the system log " + nativeName(cause) +
                                ": " + cause.reason + "\n");
        EXPECT_NE(readLog(2).find("世帯票データ入力件数           1 件"), std::string::npos)
            << readLog(2);
    }
}

}  // namespace
}  // namespace rtest
