// An insurer installation in a temporary folder with BIN as the current
// folder and a fixed clock, and builders of survey record lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TZL_Haifu_Lib.h"
#include "platform/FaultInjection.h"
#include "testsupport/Files.h"
#include "testsupport/InstallRoot.h"
#include "testsupport/SyntheticForms.h"

namespace storetest {

using testsupport::crlf;
using testsupport::readFile;
using testsupport::sj;
using testsupport::writeFile;

// Gives a test its own installation tree and enters BIN there, so library calls with relative
// paths land in a tree that goes away with the test. SetUp fixes the clock and clears faults
// before it makes the tree; the write helpers then put files into its folders, and renew passes a
// record line to the library. A fixture that overrides SetUp has to call this one first, because
// folder() and storePath() go through root_.
inline constexpr const char* kFixedTime = "20231005123456";

using LineSpec = testsupport::SurveyLineFields;
using testsupport::numbered;
using testsupport::surveyLine;

class StoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("TZSYS_FIXED_TIME", kFixedTime, 1);
        unsetenv("TZSYS_FAULT");
        platform::fault::reset();
        root_ = std::make_unique<testsupport::InstallRoot>();
        cwd_ = std::make_unique<testsupport::CurrentFolder>(root_->bin());
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the current folder is given up before the tree that holds BIN
        // goes.
        cwd_.reset();
        root_.reset();
        platform::fault::reset();
        unsetenv("TZSYS_FAULT");
        unsetenv("TZSYS_FIXED_TIME");
    }

    // Rewrites the configuration with overrides of the default settings.
    void configure(const std::vector<testsupport::IniSetting>& overrides) {
        root_->writeIni(overrides);
    }
    void prefectureInstallation(std::vector<testsupport::IniSetting> more = {}) {
        more.push_back({"VAL", "VAL_USER_KBN", "2"});
        configure(more);
    }

    std::filesystem::path folder(const std::string& name) const { return root_->folder(name); }
    std::filesystem::path storePath(int kind) const {
        static const char* names[] = {"CyosaData_HS.txt", "CyosaData_SE.txt", "CyosaData_KI.txt"};
        // The kind has to be 1 to 3, as it indexes the table without a check: 2 gives
        // CyosaData_SE.txt.
        return folder("DATA") / names[kind - 1];
    }
    void writeStore(int kind, const std::vector<std::string>& lines) const {
        writeFile(storePath(kind), crlf(lines));
    }
    // A path as the callers hand it to the library (relative to BIN).
    static std::string relative(const std::string& folderName, const std::string& name) {
        // Joined with backslashes: DATA and a.txt give ..\DATA\a.txt.
        return "..\\" + folderName + "\\" + name;
    }

    int32_t renew(int kind, int op, int status, const std::string& line,
                  rec::KnrTblRec* knr = nullptr) {
        rec::KnrTblRec local{};
        // Six bytes take the closing NUL along with the five digits. This record serves callers
        // that pass none, and its counts are dropped on return.
        std::memcpy(local.key, "13101", 6);
        return TZLH_CyosaDataRenewal(kind, op, status, line.c_str(), knr ? knr : &local);
    }

    void writeInsurerInfo(const std::vector<std::string>& lines) const {
        writeFile(folder("TXT_DB") / "HokensyaInfo.txt", crlf(lines));
    }
    void writeCodeTable(const std::vector<std::string>& lines) const {
        writeFile(folder("TXT_DB") / "CodeInfo.txt", crlf(lines));
    }

    std::unique_ptr<testsupport::InstallRoot> root_;
    // Declared after root_ so that it is destroyed first even if TearDown did not reset it.
    std::unique_ptr<testsupport::CurrentFolder> cwd_;
};

}  // namespace storetest
