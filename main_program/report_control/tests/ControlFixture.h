// The layout the control tests print: a title label, filled texts on the
// layer and in a frame, marks, a line and a circle; and the tools that read
// a PDF back (pdftotext, pdftoppm).
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <filesystem>

#include "PrintSystemDouble.h"
#include "TestLayout.h"
#include "report_control/PrintSeams.h"
#include "report_control/ReportControl.h"
#include "testsupport/TempDir.h"

namespace report_control::test {

namespace fs = std::filesystem;

// Writes the sample form to `path`.
void writeSampleForm(const fs::path& path);

// The text pdftotext finds in a PDF; empty when it cannot be read.
QString pdfText(const fs::path& pdf);

class ControlTest : public ::testing::Test {
  protected:
    void SetUp() override {
        seam::setScripted(true);
        seam::clearJournal();
        printSystem_ = &testing::PrintSystemDouble::install();
        layout_ = dir_.path() / "Sample_Form.wr";
        writeSampleForm(layout_);
    }
    void TearDown() override {
        seam::setScripted(true);
        setPrintSystem(nullptr);
    }

    testsupport::TempDir dir_;
    fs::path layout_;
    ReportControl control_;
    // No test reaches the print system of the computer.
    testing::PrintSystemDouble* printSystem_ = nullptr;
};

}  // namespace report_control::test
