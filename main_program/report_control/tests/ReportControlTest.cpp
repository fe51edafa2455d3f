// The control's members over a layout written by the layout library:
// loading, lookups on the layer and through frames, puts, clear data,
// release of the reports.
#include "ControlFixture.h"

namespace report_control::test {
namespace {

TEST_F(ControlTest, LoadsByExactOrUniqueCaseInsensitiveNameAndReleases) {
    {
        auto exact = control_.loadReport(layout_.string());
        EXPECT_EQ(exact->title(), QStringLiteral("調査票テスト"));
        auto loose = control_.loadReport((dir_.path() / "SAMPLE_FORM.WR").string());
        EXPECT_EQ(control_.openReports(), 2);
    }
    EXPECT_EQ(control_.openReports(), 0);
}

TEST_F(ControlTest, LoadFailuresRaise) {
    fs::copy_file(layout_, dir_.path() / "sample_form.WR");  // two loose matches
    const fs::path broken = dir_.path() / "broken.wr";
    std::FILE* f = std::fopen(broken.c_str(), "wb");
    std::fputs("not a layout", f);
    std::fclose(f);
    for (const fs::path& path :
         {dir_.path() / "missing.wr", dir_.path() / "SAMPLE_FORM.wr", broken}) {
        EXPECT_THROW(control_.loadReport(path.string()), ControlError) << path;
    }
    EXPECT_EQ(control_.openReports(), 0);
}

TEST_F(ControlTest, FindsObjectsByExactNameOnTheLayerAndThroughFrames) {
    auto report = control_.loadReport(layout_.string());
    ReportLayer layer = report->layer(1);
    EXPECT_EQ(layer.object(QStringLiteral("NAME")).layoutObject().name(), u"NAME");
    EXPECT_EQ(
        layer.object(QStringLiteral("D_F05")).object(QStringLiteral("D08-1")).layoutObject().name(),
        u"D08-1");
}

// Each failing member raises with the layout's status: the name not found,
// the object that is no frame, the object that takes no text.
TEST_F(ControlTest, FailingMembersRaiseWithTheirStatus) {
    auto report = control_.loadReport(layout_.string());
    ReportLayer layer = report->layer(1);
    namespace st = report_layout::status;
    const struct {
        const char* frame;  // null: on the layer
        const char* name;
        bool putText;
        report_layout::Status status;
    } cases[] = {
        {nullptr, "name", false, st::kNameNotFound},         // letter case counts
        {nullptr, "D08-0", false, st::kNameNotFound},        // a child is not on the layer
        {nullptr, "D_F05.D08-0", false, st::kNameNotFound},  // no dotted paths
        {"D_F05", "NAME", false, st::kNameNotFound},         // a frame holds only its children
        {nullptr, "NOWHERE", false, st::kNameNotFound},
        {"NAME", "D08-0", false, st::kNotAFrame},  // a text is no frame
        {"D_F05", "MARK_1", true, st::kNoSuchId},
        {nullptr, "RULE", true, st::kNoSuchId},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            const ReportItem item =
                c.frame ? layer.object(QString::fromUtf8(c.frame)).object(QString::fromUtf8(c.name))
                        : layer.object(QString::fromUtf8(c.name));
            if (c.putText) item.setText(QStringLiteral("x"));
            ADD_FAILURE() << "no failure";
        } catch (const ControlError& error) {
            EXPECT_EQ(error.status(), c.status);
        }
    }
}

TEST_F(ControlTest, ClearDataEmptiesFilledTextsAndKeepsLabelsAndVisibility) {
    auto report = control_.loadReport(layout_.string());
    ReportLayer layer = report->layer(1);
    layer.object(QStringLiteral("NAME")).setText(QStringLiteral("東京都国民健康保険"));
    layer.object(QStringLiteral("SECRET")).setVisible(false);
    report->clearData();
    const auto text = [&](const char* name) {
        report_layout::Value v;
        layer.object(QString::fromUtf8(name)).layoutObject().getProperty(300, v);
        return v.asText().value_or(u"");
    };
    EXPECT_EQ(text("NAME"), u"");
    EXPECT_EQ(text("NAME_L"), u"保険者名");
    EXPECT_EQ(text("TITLE"), u"ケルナ調査 世帯票");
    EXPECT_FALSE(layer.object(QStringLiteral("SECRET")).layoutObject().visible());
}

}  // namespace
}  // namespace report_control::test
