/*
 * Follows SVG text through SvgParser into the engine's beans and, for shapes, on to painted
 * pixels. The first tests compare command codes, coordinates and paint in the nodes; later ones
 * paint the bean on a small image and probe single points, which keeps them independent of how a
 * shape is turned into commands. Several tests pass one parser through more than one document, so
 * what it remembers must not leak from one to the next. The last test reads real files from disk.
 */
#include "resources/SvgParser.h"

#include "resources/SvgElement.h"
#include "core/tests/async/AsyncTestSupport.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace Quorbel::Lumetra {
namespace {

using LumetraC::SVGNodeCommands;

// Reduces a node to its command codes, so that the kind and order of the commands can be compared
// in one step.
std::vector<int> Codes(const LumetraC::SVGNodeBean& node)
{
    std::vector<int> codes;
    for (const SVGNodeCommands& command : node.Commands())
        codes.push_back(command.Command);
    return codes;
}

// Takes the parser from the caller, so a test can send several documents through the same one. The
// root mixes a px size and a bare one.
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
    // An empty path draws nothing and is left out.
    const auto& nodes = bean->Nodes();
    ASSERT_EQ(nodes.size(), 3);
    // Here 1 is a move and 2 a line. A path left open ends in -256, while one closed by z ends in
    // 5.
    EXPECT_EQ(Codes(*nodes[0]), (std::vector<int>{1, 2, -256}));
    EXPECT_EQ(nodes[0]->Commands()[1].X, 20.0f);
    // A second pair of numbers after M is a line, so this path gives the same first two commands
    // without an L.
    EXPECT_EQ(Codes(*nodes[1]), (std::vector<int>{1, 2, 5}));
    // The half-turn arc takes two quarter-turn curves.
    EXPECT_EQ(Codes(*nodes[2]), (std::vector<int>{1, 3, 3, 3, 3, -256}));
    const SVGNodeCommands& quadratic = nodes[2]->Commands()[1];
    // A quadratic curve becomes a cubic whose first control point lies two thirds of the way to
    // the old one: from (0,0) towards (10,10) that is 20/3. X2 holds the end point.
    EXPECT_NEAR(quadratic.X, 20.0 / 3, 1e-5);
    EXPECT_NEAR(quadratic.Y, 20.0 / 3, 1e-5);
    EXPECT_EQ(quadratic.X2, 20.0f);
    // The arc runs from (20,0) to (40,0) with radius 10, so its first quarter ends at the top,
    // (30,-10).
    EXPECT_NEAR(nodes[2]->Commands()[2].X2, 30, 1e-4);
    EXPECT_NEAR(nodes[2]->Commands()[2].Y2, -10, 1e-4);
    EXPECT_NEAR(nodes[2]->Commands()[4].X2, 60, 1e-4);
}

TEST(SvgParser, EveryFileAndPathStartsAtTheOrigin)
{
    SvgParser parser;
    // The result is dropped; this call is here to leave the pen away from the origin in the same
    // parser.
    Parse(parser, R"svg(<path d="M100 100 l5 5"/>)svg");
    const auto bean = Parse(parser, R"svg(<path d="m5 5 l1 1"/><path d="m7 7"/>)svg");
    EXPECT_EQ(bean->Nodes()[0]->Commands()[0].X, 5.0f);
    EXPECT_EQ(bean->Nodes()[0]->Commands()[1].X, 6.0f);
    // The small m is relative, but a new path starts at the origin: 7 is expected, not 13, which
    // is what counting on from the first path would give.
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
    // The group's paint and opacity reach the path inside it.
    const auto& nodes = bean->Nodes();
    ASSERT_EQ(nodes.size(), 3);
    EXPECT_EQ(nodes[0]->FillColor, 0x336699);
    EXPECT_EQ(nodes[0]->Opacity, 127);
    EXPECT_EQ(nodes[0]->StrokeColor, 0xFF0000);
    EXPECT_EQ(nodes[0]->StrokeWidth, 1.0f);
    EXPECT_EQ(nodes[0]->StrokeCapStyle, 1);
    EXPECT_EQ(nodes[1]->GradientID, "g1");
    // The third path sets its own paint and lies outside the group, so neither the group's colour
    // nor its opacity may reach it.
    EXPECT_EQ(nodes[2]->FillColor, 0x010203);
    EXPECT_EQ(nodes[2]->Opacity, 255);
    const auto gradient = bean->GetGradientWithID("g1");
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->GradientType, LumetraC::SVGGradient::Radial);
    EXPECT_EQ(gradient->Radius, 3.0f);
    ASSERT_EQ(gradient->Stops().size(), 1);
    // Opacity 0.5 is 0x80 in the top byte. That makes the stored number negative if it is signed,
    // hence the cast before comparing.
    EXPECT_EQ(static_cast<quint32>(gradient->Stops()[0].second), 0x8000FF00u);
    EXPECT_EQ(gradient->TransformMatrix(), (std::vector<float>{1, 0, 0, 1, 5, 6}));

    // A path without d is an error, although one with an empty d is just left out.
    EXPECT_THROW(Parse(parser, "<path/>"), Svg::SvgFormatError);
    EXPECT_THROW(Parse(parser, "<g style='fill:'/>"), Svg::SvgFormatError);
    // L needs two numbers; a lone coordinate refuses the document instead of being dropped.
    EXPECT_THROW(Parse(parser, "<path d='M0 0 L1'/>"), Svg::SvgFormatError);
}

// The image and the target are both 40 by 40, the size of the test drawings, so one SVG unit falls
// on one pixel and points can be given in drawing coordinates.
QImage Drawn(const LumetraC::SVGBean& bean)
{
    QImage picture(40, 40, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    bean.Paint(painter, QRectF(0, 0, 40, 40), false);
    return picture;
}

TEST(SvgParser, BasicShapesAndTextDrawWhereSvgPutsThem)
{
    // Rectangles, circles, ellipses, lines, polygons and text draw, where a reader of paths alone left such stickers blank.
    struct Case {
        const char* name;
        const char* body;
        // A point that must be fully red. The text row leaves it at (0,0), which QPoint counts as
        // null and which selects the pixel count below.
        QPoint inside;
        // A point that must stay transparent. For rounded corners it is (1,1): inside the plain
        // rectangle, but cut off by the radius.
        QPoint outside;
    } const cases[] = {
        {"rect", R"(<rect x="10" y="10" width="20" height="20" fill="#ff0000"/>)", {20, 20}, {5, 5}},
        {"rect with rounded corners", R"(<rect width="40" height="40" rx="15" fill="#ff0000"/>)", {20, 1}, {1, 1}},
        {"rect with ry alone", R"(<rect width="40px" height="40" ry="15" style="fill:#ff0000"/>)", {1, 20}, {1, 1}},
        {"rect with radii past its half", R"(<rect width="40" height="20" rx="99" ry="99" fill="#ff0000"/>)", {20, 10},
         {2, 2}},
        {"circle", R"(<circle cx="20" cy="20" r="10" fill="#ff0000"/>)", {20, 12}, {28, 28}},
        {"ellipse", R"(<ellipse cx="20" cy="20" rx="18" ry="6" fill="#ff0000"/>)", {36, 20}, {20, 28}},
        {"line", R"(<line x1="0" y1="20" x2="40" y2="20" stroke="#ff0000" stroke-width="4"/>)", {20, 21}, {20, 10}},
        {"polyline", R"(<polyline points="2,2 38,2 38,38" fill="none" stroke="#ff0000" stroke-width="4"/>)", {38, 20},
         {20, 20}},
        {"polygon", R"(<polygon points="20,0 40,40 0,40" fill="#ff0000"/>)", {20, 30}, {5, 5}},
        {"text", R"(<text x="0" y="36" font-size="40" font-family="sans-serif" fill="#ff0000">W</text>)", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SvgParser parser;
        const auto bean = parser.Parse(QByteArray("<svg width='40px' height='40px'>") + c.body + "</svg>");
        const QImage picture = Drawn(*bean);
        if (c.inside.isNull()) {
            // Glyph shapes depend on the installed font, so no single pixel can be relied on;
            // opaque reddish pixels are counted instead.
            int red = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x)
                    red += qAlpha(picture.pixel(x, y)) == 255 && qRed(picture.pixel(x, y)) > 200 ? 1 : 0;
            EXPECT_GT(red, 60) << "the glyph is drawn in the text's colour";
            continue;
        }
        EXPECT_EQ(picture.pixel(c.inside), qRgb(255, 0, 0));
        EXPECT_EQ(qAlpha(picture.pixel(c.outside)), 0);
    }
}

TEST(SvgParser, ShapesTakeTheirPlaceInDocumentOrderAndEmptyOnesDrawNothing)
{
    SvgParser parser;
    const auto bean = parser.Parse(R"(<svg width="40px" height="40px">
        <rect width="40" height="40" fill="#0000ff"/><circle cx="20" cy="20" r="10" fill="#00ff00"/>
        <rect width="0" height="40" fill="#ff0000"/><circle r="0"/><text x="0" y="9"></text></svg>)");
    // Zero width, zero radius and empty text leave no node behind, so two of the five elements
    // remain.
    ASSERT_EQ(bean->Nodes().size(), 2);
    const QImage picture = Drawn(*bean);
    // The circle comes later in the document and must cover the rectangle; the corner pixel shows
    // the rectangle is still there.
    EXPECT_EQ(picture.pixel(20, 20), qRgb(0, 255, 0));
    EXPECT_EQ(picture.pixel(2, 2), qRgb(0, 0, 255));
}

TEST(SvgParser, APictureWithWhatItCannotDrawOrWithNothingToDrawIsRefused)
{
    struct Case {
        const char* name;
        // All rows but the last hold a drawable path, so the refusal comes from the other element:
        // a picture with a part missing is not accepted. A use that points into its own group
        // would otherwise never stop expanding.
        const char* body;
    } const cases[] = {
        {"image", R"(<path d="M0 0 L9 9"/><image href="a.png" width="9" height="9"/>)"},
        {"use of another file", R"(<path id="a" d="M0 0 L9 9"/><use xlink:href="other.svg#a" x="9"/>)"},
        {"use of nothing", R"(<path id="a" d="M0 0 L9 9"/><use href="#b"/>)"},
        {"use of itself", R"(<g id="a"><path d="M0 0 L9 9"/><use href="#a"/></g>)"},
        {"foreign object", R"(<path d="M0 0 L9 9"/><foreignObject width="9" height="9"/>)"},
        {"nothing", R"(<g fill="#ff0000"><desc>empty</desc></g>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SvgParser parser;
        // The xlink prefix is declared on the root, so the row with xlink:href is refused for what
        // it refers to and not as malformed XML.
        EXPECT_THROW(parser.Parse(QByteArray("<svg xmlns:xlink='http://www.w3.org/1999/xlink' width='9px' height='9px'>") +
                                  c.body + "</svg>"),
                     Svg::SvgUndrawableError);
    }
    SvgParser parser;
    // A bad value is a format error, a different type from the one for valid content that cannot
    // be drawn.
    EXPECT_THROW(parser.Parse("<svg><circle r='5%'/></svg>"), Svg::SvgFormatError) << "a unit the reader does not know";
}

TEST(SvgParser, ReadsPackagedAndLocalFilesAndFailsOnAMissingOne)
{
    for (const char* name : {"heart.svg", "star.svg", "sun.svg", "cloud.svg"}) {
        QFile source(QStringLiteral(QUORBEL_RESOURCES_TEST_DATA "/%1").arg(QLatin1String(name)));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QString local = QDir(qEnvironmentVariable("QUORBEL_HOME")).filePath("local/stickers");
        QDir().mkpath(local);
        // QFile::copy does not overwrite, so if the file is already there, that copy is the one
        // read.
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
    // A failed read must not leave an empty file behind, which a later read would find.
    EXPECT_FALSE(QFile::exists(IO::WFile(QStringLiteral("stickers/none.svg")).FileFullPath()));
}

} // namespace
} // namespace Quorbel::Lumetra
