#include "composition/resources/SvgParser.h"

#include "composition/resources/SvgElement.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace Quorbel::Lumetra {
namespace {

using LumetraC::SVGNodeCommands;

std::vector<int> Codes(const LumetraC::SVGNodeBean& node)
{
    std::vector<int> codes;
    for (const SVGNodeCommands& command : node.Commands())
        codes.push_back(command.Command);
    return codes;
}

std::shared_ptr<LumetraC::SVGBean> Parse(SvgParser& parser, const QByteArray& body)
{
    return parser.Parse("<svg width='64px' height='32'>" + body + "</svg>");
}

TEST(SvgParser, PathsBecomeEngineCommandsWithQuadraticsAndArcsAsCubics)
{
    SvgParser parser;
    const auto bean = Parse(parser, R"svg(<path d="M 10 10 L 20 20"/><path d="M10 10 20 20z"/><path d=""/>
        <path d="M0 0 Q10 10 20 0 A10 10 0 0 1 40 0 T60 0"/>)svg");
    EXPECT_EQ(bean->Width, 64.0f);
    EXPECT_EQ(bean->Height, 32.0f);
    const auto& nodes = bean->Nodes();
    ASSERT_EQ(nodes.size(), 4);
    EXPECT_EQ(Codes(*nodes[0]), (std::vector<int>{1, 2, -256}));
    EXPECT_EQ(nodes[0]->Commands()[1].X, 20.0f);
    EXPECT_EQ(Codes(*nodes[1]), (std::vector<int>{1, 2, 5}));
    EXPECT_EQ(Codes(*nodes[2]), (std::vector<int>{-256}));
    // The half-turn arc takes two quarter-turn curves.
    EXPECT_EQ(Codes(*nodes[3]), (std::vector<int>{1, 3, 3, 3, 3, -256}));
    const SVGNodeCommands& quadratic = nodes[3]->Commands()[1];
    EXPECT_NEAR(quadratic.X, 20.0 / 3, 1e-5);
    EXPECT_NEAR(quadratic.Y, 20.0 / 3, 1e-5);
    EXPECT_EQ(quadratic.X2, 20.0f);
    EXPECT_NEAR(nodes[3]->Commands()[2].X2, 30, 1e-4);
    EXPECT_NEAR(nodes[3]->Commands()[2].Y2, -10, 1e-4);
    EXPECT_NEAR(nodes[3]->Commands()[4].X2, 60, 1e-4);
}

TEST(SvgParser, EveryFileAndPathStartsAtTheOrigin)
{
    SvgParser parser;
    Parse(parser, R"svg(<path d="M100 100 l5 5"/>)svg");
    const auto bean = Parse(parser, R"svg(<path d="m5 5 l1 1"/><path d="m7 7"/>)svg");
    EXPECT_EQ(bean->Nodes()[0]->Commands()[0].X, 5.0f);
    EXPECT_EQ(bean->Nodes()[0]->Commands()[1].X, 6.0f);
    EXPECT_EQ(bean->Nodes()[1]->Commands()[0].X, 7.0f);
}

TEST(SvgParser, GroupsPaintAndGradientsReachTheEngineBeans)
{
    SvgParser parser;
    const auto bean = Parse(parser, R"svg(
        <radialGradient id="g1" cx="1" cy="2" r="3" gradientTransform="matrix(1 0 0 1 5 6)">
          <stop offset="0" style="stop-color:#00ff00;stop-opacity:0.5"/></radialGradient>
        <g style="fill:#336699" opacity="0.5"><path d="M0 0" stroke="#ff0000" stroke-linecap="square"/></g>
        <path style="fill:url(#g1)" d="M0 0"/><path style="fill:#010203" opacity="1" d="M0 0"/>)svg");
    const auto& nodes = bean->Nodes();
    ASSERT_EQ(nodes.size(), 4);
    EXPECT_TRUE(nodes[0]->Commands().empty());
    EXPECT_EQ(nodes[0]->FillColor, 0x336699);
    EXPECT_EQ(nodes[1]->FillColor, LumetraC::SVGNodeBean::Unset);
    EXPECT_EQ(nodes[1]->Opacity, 127);
    EXPECT_EQ(nodes[1]->StrokeColor, 0xFF0000);
    EXPECT_EQ(nodes[1]->StrokeWidth, 1.0f);
    EXPECT_EQ(nodes[1]->StrokeCapStyle, 1);
    EXPECT_EQ(nodes[2]->GradientID, "g1");
    EXPECT_EQ(nodes[3]->FillColor, 0x010203);
    EXPECT_EQ(nodes[3]->Opacity, 255);
    const auto gradient = bean->GetGradientWithID("g1");
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->GradientType, LumetraC::SVGGradient::Radial);
    EXPECT_EQ(gradient->Radius, 3.0f);
    ASSERT_EQ(gradient->Stops().size(), 1);
    EXPECT_EQ(static_cast<quint32>(gradient->Stops()[0].second), 0x8000FF00u);
    EXPECT_EQ(gradient->TransformMatrix(), (std::vector<float>{1, 0, 0, 1, 5, 6}));

    EXPECT_THROW(Parse(parser, "<path/>"), Svg::SvgFormatError);
    EXPECT_THROW(Parse(parser, "<g style='fill:'/>"), Svg::SvgFormatError);
    EXPECT_THROW(Parse(parser, "<path d='M0 0 L1'/>"), Svg::SvgFormatError);
}

TEST(SvgParser, ReadsPackagedAndLocalFilesAndFailsOnAMissingOne)
{
    for (const char* name : {"heart.svg", "star.svg", "sun.svg", "cloud.svg"}) {
        QFile source(QStringLiteral(QUORBEL_RESOURCES_TEST_DATA "/%1").arg(QLatin1String(name)));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QString local = QDir(qEnvironmentVariable("QUORBEL_HOME")).filePath("local/stickers");
        QDir().mkpath(local);
        QFile::copy(source.fileName(), local + u'/' + QLatin1String(name));
        SvgParser parser;
        const auto outcome = Testing::Settle(parser.ParseSvgFile(IO::WFile(QStringLiteral("stickers/%1").arg(QLatin1String(name)))));
        ASSERT_TRUE(outcome.IsCompletedSuccessfully()) << name;
        EXPECT_FALSE(outcome.Value()->Nodes().empty()) << name;
        EXPECT_GT(outcome.Value()->ViewBox().width(), 0) << name;
    }
    SvgParser parser;
    const auto missing = Testing::Settle(parser.ParseSvgFile(IO::WFile(QStringLiteral("stickers/none.svg"))));
    EXPECT_FALSE(missing.IsCompletedSuccessfully());
    EXPECT_FALSE(QFile::exists(IO::WFile(QStringLiteral("stickers/none.svg")).FileFullPath()));
}

} // namespace
} // namespace Quorbel::Lumetra
