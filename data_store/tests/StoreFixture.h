// An insurer installation in a temporary folder with BIN as the current
// folder and a fixed clock, and builders of survey record lines.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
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

namespace storetest {

using testsupport::crlf;
using testsupport::readFile;
using testsupport::sj;
using testsupport::writeFile;

inline constexpr const char* kFixedTime = "20231005123456";

struct LineSpec {
    std::string numbering = "0000000001";
    std::string prefecture = "13";
    std::string insurer = "101";
    char status = '0';
    char deleted = '0';
    char group = '3';
    std::string year = "2023";
    std::string date = "20230901";
    std::string time = "081530";
    bool older = false;  // the older, shorter layout
};

// A full line of form kind 1..3, blank except for the fields of `spec`.
inline std::string surveyLine(int kind, const LineSpec& spec = {}) {
    const rec::FormKind& k = *rec::formKind(kind);
    std::string line(spec.older ? k.olderLineSize : k.lineSize, ' ');
    auto put = [&](rec::Field f, std::string_view v) {
        rec::putField(line.data(), line.size(), f, v);
    };
    put(rec::header::kSurveyYear, spec.year);
    put(rec::header::kNumberingNo, spec.numbering);
    put(rec::header::kUpdateDate, spec.date);
    put(rec::header::kFormKind, std::string(1, k.digit));
    put(rec::header::kRecordSource, "2");
    put(rec::header::kCheckStatus, std::string(1, spec.status));
    put(rec::header::kUpdateTime, spec.time);
    put(rec::header::kDeletedFlag, std::string(1, spec.deleted));
    put(rec::line::kPrefectureNo, spec.prefecture);
    put(rec::line::kInsurerNo, spec.insurer);
    if (kind == 1) put(rec::line::kInsurerCategory, "01");
    if (kind == 2) put(rec::line::kHouseholdGroup, std::string(1, spec.group));
    if (kind == 2) put(rec::line::kHouseholdExtraction, "123456");
    if (kind == 3) put(rec::line::kMemberGroup, std::string(1, spec.group));
    if (kind == 3) put(rec::line::kMemberExtraction, "54321");
    return line;
}

inline std::string numbered(int n) {
    char text[16];
    std::snprintf(text, sizeof text, "%010d", n);
    return text;
}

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
        return folder("DATA") / names[kind - 1];
    }
    void writeStore(int kind, const std::vector<std::string>& lines) const {
        writeFile(storePath(kind), crlf(lines));
    }
    // A path as the callers hand it to the library (relative to BIN).
    static std::string relative(const std::string& folderName, const std::string& name) {
        return "..\\" + folderName + "\\" + name;
    }

    int32_t renew(int kind, int op, int status, const std::string& line,
                  rec::KnrTblRec* knr = nullptr) {
        rec::KnrTblRec local{};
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
    std::unique_ptr<testsupport::CurrentFolder> cwd_;
};

}  // namespace storetest
