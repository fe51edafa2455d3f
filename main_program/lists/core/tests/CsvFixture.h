// The CSV writers' tests run on a started program (message table with the
// texts the writers use) and write into a folder of their own, recording
// every opening of the output folder.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "StateFixture.h"
#include "ostrand/CsvWriter.h"
#include "testsupport/Files.h"

namespace ostrand::test {

class CsvTest : public StateTest {
  protected:
    void SetUp() override {
        install_ = std::make_unique<testsupport::ProgramInstall>();
        std::vector<std::string> messages = testsupport::ProgramInstall::sysMsgLines();
        for (const char8_t* line :
             {u8"B0030,02,XXXXが存在しません。YYYY ZZZZ,データなし XXXX YYYY ZZZZ",
              u8"B0060,04,XXXXが終了しました。,XXXX 正常終了 YYYY ZZZZ",
              u8"B0080,03,XXXXに失敗しました。（YYYY ZZZZ）,XXXX 異常終了 YYYY ZZZZ",
              u8"B0081,02,XXXXで出力先に問題が発生しました。YYYY ZZZZ,XXXX 出力先エラー"})
            messages.push_back(sj(line));
        // The message table has to be in place before restart, which starts the program that uses
        // it.
        testsupport::writeFile(install().table("SysMsg.txt"), testsupport::crlf(messages));
        ASSERT_EQ(restart(), StartupOutcome::Ready);
        folder_ = install().folder("OUT_DATA") / "csv";
        std::filesystem::create_directories(folder_);
    }

    csv::CsvRunSetup setup(std::u8string_view kindCaption) {
        // "R", "05" and "13" become the R05_13_ prefix of the file names expected below. The last
        // member is the parent of the CSV folder, where the replacement tests look for the notes
        // of a run, apart from its staged files.
        return {folder_.string() + "/",
                "R",
                "05",
                "13",
                sj(kindCaption),
                sj(u8"ＣＳＶファイル作成"),
                install().folder("OUT_DATA").string()};
    }
    csv::FolderOpener opener() {
        // Only records the folder instead of opening it. The lambda holds this, so a writer using
        // it must not outlive the fixture.
        return [this](const std::string& folder) { opened_.push_back(folder); };
    }

    std::filesystem::path file(std::u8string_view name) const { return folder_ / name; }
    std::string read(std::u8string_view name) const { return testsupport::readFile(file(name)); }
    std::vector<std::string> folderNames() const { return testsupport::listFolder(folder_); }
    void emptyFolder() const {
        // Removes the folder itself too, hence the new creation afterwards.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    // Read permission stays, and for a folder also the right to enter it, so a test can still list
    // and compare the files while writing is refused.
    void makeReadOnly(const std::filesystem::path& path) const {
        ::chmod(path.c_str(), std::filesystem::is_directory(path) ? 0555 : 0444);
    }

    // The texts of the boxes shown so far.
    std::vector<std::string> boxTexts() const {
        std::vector<std::string> texts;
        for (const msgbox::Box& b : boxes()) texts.push_back(b.text);
        return texts;
    }

    std::filesystem::path folder_;
    // One entry per call of the opener; still empty after a refused run, which shows that the
    // folder was not opened.
    std::vector<std::string> opened_;
};

// The parts of a text between separators.
inline std::vector<std::string> split(std::string_view text, std::string_view separator) {
    // There is always one part more than there are separators: "a,b," gives "a", "b" and an empty
    // part, and an empty text gives one empty part. The separator must not be empty, because the
    // search moves on by its length.
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find(separator, at)) != std::string_view::npos;
         at = end + separator.size())
        parts.emplace_back(text.substr(at, end - at));
    parts.emplace_back(text.substr(at));
    return parts;
}

// These names join the prefix from setup() to the endings given in the writers' constructors, so a
// change to either must be made here too.
inline constexpr std::u8string_view kInsurerFile = u8"R05_13_保険者票ﾃﾞｰﾀ.csv";
inline constexpr std::u8string_view kHouseholdFile = u8"R05_13_世帯票ﾃﾞｰﾀ.csv";
inline constexpr std::u8string_view kPersonFile = u8"R05_13_世帯票ﾃﾞｰﾀ(世帯員).csv";

}  // namespace ostrand::test
