// The drawing engine's reader draws each construct of SVG as QtSvg draws the
// same file: one small picture per construct, compared pixel by pixel.
#include "resources/SvgElement.h"
#include "resources/SvgParser.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <cstdlib>

namespace Quorbel::Lumetra {
namespace {

// Equals the width, height and view box of the test files, so one SVG unit covers one pixel and
// coordinates in the markup can be read as pixel positions.
constexpr int Side = 64;

// Both renderers start from this same opaque white, so pixels that neither touches compare equal.
// It also stands for a picture in which nothing was drawn.
QImage Blank()
{
    QImage image(Side, Side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

QImage ByQtSvg(const QByteArray& file)
{
    QImage image = Blank();
    QSvgRenderer renderer(file);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, Side, Side));
    return image;
}

// Takes the result of Parse as well as that of ParseDrawing, and paints it into the same rectangle
// that ByQtSvg uses.
QImage ByBean(const LumetraC::SVGBean& bean)
{
    QImage image = Blank();
    QPainter painter(&image);
    bean.Paint(painter, QRectF(0, 0, Side, Side), false);
    return image;
}

// Pixels whose colour differs by more than the smoothing of an edge.
int DifferentPixels(const QImage& a, const QImage& b)
{
    int differ = 0;
    for (int y = 0; y < Side; ++y) {
        for (int x = 0; x < Side; ++x) {
            // A pixel counts once, however many of its channels are off. A difference of exactly
            // 40 still passes: 255 against 215 is equal enough, 255 against 214 is not. Alpha is
            // left out because both images start opaque.
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 40 || std::abs(qGreen(p) - qGreen(q)) > 40
                || std::abs(qBlue(p) - qBlue(q)) > 40)
                ++differ;
        }
    }
    return differ;
}

// The body is only the markup between the svg tags; the test adds the root element. The name
// labels failures and the printed line.
struct Construct {
    const char* name;
    const char* body;
};

TEST(SvgReaderMatchesQtSvg, EachConstructDrawsAsQtSvgDrawsIt)
{
    // In the first case the circle inside defs must stay invisible. In the nested groups the
    // transforms multiply: the inner square at x 14, y 2 is doubled and then moved by 4, so it
    // covers 32 to 52 across and 8 to 28 down, at half opacity.
    const Construct constructs[] = {
        {"defs", R"svg(<defs><circle id="c" cx="32" cy="32" r="20" fill="#000000"/></defs>
                   <rect x="4" y="4" width="20" height="20" fill="#2080e0"/>)svg"},
        {"use", R"svg(<defs><circle id="dot" cx="10" cy="10" r="8" style="fill:#e02020"/></defs>
                  <use href="#dot"/><use xlink:href="#dot" x="30" y="20"/>
                  <use href="#dot" transform="translate(10 40)"/>)svg"},
        {"class", R"svg(<style>.warm { fill: #f08010; } rect.cold, #third { fill: #1060f0; stroke: #103010; stroke-width: 3 }</style>
                    <circle class="warm" cx="16" cy="16" r="12"/><rect class="cold" x="34" y="6" width="24" height="20"/>
                    <rect id="third" x="10" y="38" width="44" height="18"/>)svg"},
        {"transform", R"svg(<rect width="16" height="16" fill="#20a040" transform="translate(40 6)"/>
                        <rect x="-8" y="-8" width="16" height="16" fill="#a02040" transform="translate(20 44) rotate(30)"/>
                        <path d="M0 0 L10 0 L10 10 Z" fill="#4040c0" transform="matrix(2 0 0 2 36 36)"/>)svg"},
        {"nested groups", R"svg(<g fill="#c03030" transform="translate(4 4)"><rect width="20" height="20"/>
                              <g fill="#3030c0" opacity="0.5" transform="scale(2)"><rect x="14" y="2" width="10" height="10"/></g>
                              <rect y="30" width="20" height="20"/></g>)svg"},
        {"gradient", R"svg(<defs><linearGradient id="g" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="64" y2="0">
                          <stop offset="0" style="stop-color:#ff0000"/><stop offset="1" style="stop-color:#0000ff"/></linearGradient></defs>
                       <rect x="0" y="8" width="64" height="48" fill="url(#g)"/>)svg"},
        {"text", R"svg(<g transform="translate(6 0)"><text x="0" y="40" style="font-size:28px;font-family:sans-serif" fill="#202020">Ab</text></g>)svg"},
    };
    for (const Construct& c : constructs) {
        SCOPED_TRACE(c.name);
        // Both namespaces are declared because the bodies use href as well as xlink:href.
        const QByteArray file = QByteArray("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'"
                                           " width='64px' height='64px' viewBox='0 0 64 64'>")
                              + c.body + "</svg>";
        const QImage expected = ByQtSvg(file);
        SvgParser reader;
        const auto shapes = reader.Parse(file);
        ASSERT_NE(shapes, nullptr);
        // The limit for this count is 64 * 64 / 100, which integer division makes 40 of 4096
        // pixels.
        const int shapesDiffer = DifferentPixels(ByBean(*shapes), expected);
        const auto drawing = SvgParser::ParseDrawing(file);
        const int drawingDiffers = DifferentPixels(ByBean(*drawing), expected);
        std::printf("%-14s reader %3d, whole drawing %3d of %d pixels differ\n", c.name, shapesDiffer, drawingDiffers,
                    Side * Side);
        // Edges smoothed a little otherwise may differ; a misplaced or
        // miscoloured shape differs over its whole area.
        EXPECT_LE(shapesDiffer, Side * Side / 100);
        // The whole drawing gets no allowance for edges beyond the channel tolerance of 40 in
        // DifferentPixels.
        EXPECT_EQ(drawingDiffers, 0);
    }
}

QByteArray Picture(const char* body)
{
    return QByteArray("<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink'"
                      " width='64px' height='64px' viewBox='0 0 64 64'>")
         + body + "</svg>";
}

// QtSvg of this Qt draws no symbol; the whole drawing draws each use of one
// as the same picture written without it, and refuses what would still draw
// nothing rather than hand over an empty sticker.
TEST(SvgReaderMatchesQtSvg, SymbolUsesDrawAsTheirContentWrittenInPlace)
{
    // The symbols go through ParseDrawing and the plain version through QtSvg. In the first case a
    // view box of 10 fills a use of 20, so the scale is 2. In the wide one, 20 by 10 goes into 64
    // by 64 at the smaller scale 3.2, giving 64 by 32 with 16 left above and below. The turned dot
    // lands at 8 + 40 = 48 across and 8 + 10 + 30 = 48 down.
    struct Case {
        const char* name;
        const char* withSymbols;
        const char* inPlace;
    } const cases[] = {
        {"view box fitted into the use",
         R"svg(<symbol id="s" viewBox="0 0 10 10"><rect width="10" height="10" fill="#e02020"/></symbol>
               <use href="#s" x="20" y="20" width="20" height="20"/>)svg",
         R"svg(<rect x="20" y="20" width="20" height="20" fill="#e02020"/>)svg"},
        {"used twice, one turned, its paint inherited",
         R"svg(<defs><symbol id="dot" fill="#2040e0"><circle cx="8" cy="8" r="6"/></symbol></defs>
               <use xlink:href="#dot"/><use href="#dot" x="40" y="10" transform="translate(0 30)"/>)svg",
         R"svg(<g fill="#2040e0"><circle cx="8" cy="8" r="6"/><circle cx="48" cy="48" r="6"/></g>)svg"},
        {"wide view box centred",
         R"svg(<symbol id="bar" viewBox="0 0 20 10"><rect width="20" height="10" fill="#20a040"/></symbol>
               <use href="#bar" width="64" height="64"/>)svg",
         R"svg(<rect y="16" width="64" height="32" fill="#20a040"/>)svg"},
        {"a symbol using a symbol",
         R"svg(<symbol id="inner"><rect width="8" height="8" fill="#c0c020"/></symbol>
               <symbol id="outer"><use href="#inner" x="4" y="4"/><use href="#inner" x="30" y="30"/></symbol>
               <use href="#outer" x="10"/>)svg",
         R"svg(<rect x="14" y="4" width="8" height="8" fill="#c0c020"/><rect x="40" y="30" width="8" height="8" fill="#c0c020"/>)svg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage expected = ByQtSvg(Picture(c.inPlace));
        // Guards the comparison itself: if the reference were empty, an empty drawing would match
        // it.
        ASSERT_NE(expected, Blank());
        const auto drawing = SvgParser::ParseDrawing(Picture(c.withSymbols));
        ASSERT_NE(drawing, nullptr);
        EXPECT_EQ(DifferentPixels(ByBean(*drawing), expected), 0);
    }

    // Four ways to end up with nothing drawn: a use without a target, a symbol that uses itself,
    // content of zero opacity, and a symbol that no use refers to.
    const char* const refused[] = {
        R"svg(<use href="#missing"/>)svg",
        R"svg(<symbol id="loop"><use href="#loop"/></symbol><use href="#loop"/>)svg",
        R"svg(<symbol id="s"><rect width="10" height="10" fill="#e02020" opacity="0"/></symbol><use href="#s"/>)svg",
        R"svg(<symbol id="s"><rect width="10" height="10" fill="#e02020"/></symbol>)svg",
    };
    for (const char* body : refused) {
        SCOPED_TRACE(body);
        EXPECT_THROW(SvgParser::ParseDrawing(Picture(body)), Svg::SvgUndrawableError);
    }
}

}  // namespace
}  // namespace Quorbel::Lumetra
