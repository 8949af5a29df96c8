/*
 * Checks how SVG text becomes a bean tree: SvgElement parses the document under its limits, and
 * Svg2BeanConverter turns the elements into sizes, paths, paint and gradients. The small helpers
 * build a document around a body or turn a format error into its message, so most tests are a
 * document followed by the values expected from it. Refused input is tested beside accepted input,
 * because the border between the two is what a change here is most likely to move.
 */
#include "resources/Svg2BeanConverter.h"
#include "resources/XAtrExt.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace Quorbel::Svg {
namespace {

// The root is passed without its closing bracket, which is added here, so a test can give the root
// other attributes.
SvgBean Read(const QByteArray& body, const QByteArray& root = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="100px" height="100px")svg")
{
    return Svg2BeanConverter().Parse(SvgElement::Parse(root + ">" + body + "</svg>"));
}

// Gives the message of a format error, or "no error" when the document is read. Exceptions of
// other types are not caught and fail the test.
std::string ErrorOf(const QByteArray& document)
{
    try {
        Svg2BeanConverter().Parse(SvgElement::Parse(document));
    } catch (const SvgFormatError& error) {
        return error.what();
    }
    return "no error";
}

TEST(SvgDocumentReader, SizesInPixelsInchesAndBareNumbers)
{
    // Bare numbers are pixels and inches may be fractional, as SVG files are written; read as 0 or refused, common stickers would not draw.
    const struct {
        const char* text;
        // An inch counts as 120 pixels, so 1.5in gives 180, and fractions of a pixel are cut:
        // 300.7px gives 300. Units such as % and pt give 0, as does an empty text.
        int pixels;
    } cases[] = {{"300px", 300}, {"300.7px", 300}, {"2inch", 240}, {"2in", 240}, {"1.5in", 180},
                 {"100", 100},   {" 64 ", 64},     {"50%", 0},      {"12pt", 0},   {"", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(XAtrExt::SizeComponent(QString::fromLatin1(c.text)), c.pixels) << c.text;
    }
    // A text with no number in it throws, unlike an unknown unit after a number, which gives 0.
    EXPECT_THROW(XAtrExt::SizeComponent("wide"), SvgFormatError);
    const SvgBean bean = Read("", R"svg(<svg width="300px" height="2inch" dist="1.5")svg");
    EXPECT_EQ(bean.originalWidth, 300);
    EXPECT_EQ(bean.originalHeight, 240);
    // The current size starts out equal to the original one, hence the scale of 1 below.
    EXPECT_EQ(bean.currentHeight, 240.0f);
    EXPECT_EQ(bean.distance, 1.5f);
    EXPECT_EQ(bean.scaleProportionX, 1.0f);
}

TEST(SvgDocumentReader, AcceptsAPlainDoctypeAndRefusesEntitiesAndOtherDocuments)
{
    // This doctype names an outside DTD but declares nothing itself, which is common in drawing
    // files and must not stop the read.
    const QByteArray doctype = R"svg(<?xml version="1.0"?>
<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG 1.1//EN" "http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd">
<svg width="10px" height="10px"><path d="M0 0 L1 1"/></svg>)svg";
    EXPECT_EQ(Svg2BeanConverter().Parse(SvgElement::Parse(doctype)).nodeList.size(), 1);

    // Entity b repeats entity a, so expanding it would multiply the text; the declaration itself
    // is refused.
    const QByteArray laughs = R"svg(<?xml version="1.0"?>
<!DOCTYPE svg [<!ENTITY a "hahahahahahahahahaha"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">]>
<svg><text>&b;</text></svg>)svg";
    EXPECT_NE(ErrorOf(laughs).find("declares entities"), std::string::npos);
    const QByteArray external = R"svg(<?xml version="1.0"?>
<!DOCTYPE svg [<!ENTITY secret SYSTEM "file:///etc/hostname">]><svg><text>&secret;</text></svg>)svg";
    EXPECT_NE(ErrorOf(external).find("declares entities"), std::string::npos);
    // The wording of this error and the next is left open; what counts is that the document is
    // refused.
    EXPECT_NE(ErrorOf("<svg><text>&undeclared;</text></svg>"), "no error");
    EXPECT_NE(ErrorOf("<svg><path d='M0 0'></svg>"), "no error");
    EXPECT_EQ(ErrorOf("<html><path d='M0 0'/></html>"), "file not svg");
}

// Elements nested `depth` deep: the root, groups, and a path in the
// innermost group; padding adds a comment of that many bytes before the end.
QByteArray Nested(int depth, qsizetype padding = 0)
{
    QByteArray document = R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="10px" height="10px">)svg";
    // Starts at 2 because the root is level 1 and the path takes the last level: a depth of 256
    // gives 254 groups, and a depth of 2 gives none.
    for (int level = 2; level < depth; ++level)
        document += "<g>";
    document += "<path d='M0 0 L1 1'/>";
    if (padding > 0)
        document += "<!--" + QByteArray(padding, 'x') + "-->";
    for (int level = 2; level < depth; ++level)
        document += "</g>";
    return document + "</svg>";
}

TEST(SvgDocumentReader, RefusesDocumentsPastItsDepthAndLength)
{
    // The deepest document read whole, then one level more, then the depth
    // that took the whole stack when each level cost a frame unbounded.
    EXPECT_EQ(Svg2BeanConverter().Parse(SvgElement::Parse(Nested(SvgElement::MaxDepth))).nodeList.size(), 1);
    for (const int depth : {SvgElement::MaxDepth + 1, 50'000, 1'000'000}) {
        // Written as a try block because EXPECT_THROW would not let the message be checked.
        try {
            SvgElement::Parse(Nested(depth));
            ADD_FAILURE() << depth << " levels read";
        } catch (const SvgLimitError& error) {
            EXPECT_NE(std::string(error.what()).find("nested deeper than 256"), std::string::npos) << error.what();
        }
    }
    // The comment alone is as long as the limit, so the tags around it push the document past it.
    // The next line shows that a comment of one mebibyte is still accepted.
    EXPECT_THROW(SvgElement::Parse(Nested(2, SvgElement::MaxDocumentBytes)), SvgLimitError);
    EXPECT_NO_THROW(SvgElement::Parse(Nested(2, 1024 * 1024)));
}

TEST(SvgDocumentReader, PathPaintFromStyleAndAttributes)
{
    // The rows vary the order, spacing and letter case of the style text. Where both are given,
    // style wins over the attribute: the fourth path takes the gradient and the sixth has no fill,
    // despite fill="#123456".
    const SvgBean bean = Read(R"svg(
        <path style="fill:#ff0000;stroke:#00ff00" d="M0 0"/>
        <path style="stroke: #00ff00 ; fill:#FF0000" stroke-linecap="round" stroke-linejoin="bevel"/>
        <path fill="url(#grad1)" stroke="#0000ff" stroke-width="2.5" blurRadius="3"/>
        <path style="fill:url(#grad1)" fill="#123456"/>
        <path fill="#123456" stroke="none" stroke-width="4"/>
        <path style="fill:none" fill="#123456"/>
        <path/>)svg");
    ASSERT_EQ(bean.nodeList.size(), 7);
    const Paint& first = *bean.nodeList[0]->paint;
    EXPECT_EQ(first.fillColor, 0xFF0000u);
    EXPECT_EQ(first.strokeColor, 0x00FF00u);
    // A stroke without a width is 1 wide.
    EXPECT_EQ(first.lineWidth, 1.0f);
    EXPECT_EQ(bean.nodeList[0]->pathData, "M0 0");
    const Paint& second = *bean.nodeList[1]->paint;
    EXPECT_EQ(second.fillColor, 0xFF0000u);
    EXPECT_EQ(second.strokeColor, 0x00FF00u);
    EXPECT_EQ(second.lineCapStyle, Qt::RoundCap);
    EXPECT_EQ(second.lineJoinStyle, Qt::BevelJoin);
    EXPECT_EQ(bean.nodeList[2]->shader, "grad1");
    EXPECT_EQ(bean.nodeList[2]->paint->lineWidth, 2.5f);
    EXPECT_TRUE(bean.nodeList[2]->isBlurred());
    EXPECT_EQ(bean.nodeList[3]->shader, "grad1");
    EXPECT_EQ(bean.nodeList[4]->paint->fillColor, 0x123456u);
    // stroke="none" brings the width to 0 even though stroke-width says 4.
    EXPECT_EQ(bean.nodeList[4]->paint->lineWidth, 0.0f);
    EXPECT_TRUE(bean.nodeList[5]->paint->fillNone);
    const NodeBean& plain = *bean.nodeList[6];
    EXPECT_EQ(plain.shader, NodeBean::NoShader);
    EXPECT_EQ(plain.paint->fillColor, 0u);
    // Colour 0 is also black, so this flag is what tells a missing fill from a black one.
    EXPECT_FALSE(plain.paint->fillSet);
    EXPECT_EQ(plain.paint->lineCapStyle, Qt::FlatCap);
    EXPECT_EQ(plain.paint->lineJoinStyle, Qt::MiterJoin);
    EXPECT_EQ(plain.opacity, 255);
    EXPECT_TRUE(plain.pathData.isEmpty());
}

TEST(SvgDocumentReader, AGroupOpacityHoldsForLaterPathsWithoutTheirOwn)
{
    const SvgBean bean = Read(R"svg(<path d="M0 0"/><g opacity="0.5"><path d="M0 0"/></g>
        <defs><symbol><path d="M0 0" opacity="0.2"/></symbol></defs><path d="M0 0"/>
        <rect width="5" height="5"/><circle r="3"/><g><path d="M0 0"/></g>)svg");
    std::vector<int> opacities;
    for (const auto& node : bean.nodeList)
        opacities.push_back(node->opacity);
    // Traced in document order: 255 by default, 127 from the group, 51 of the path's own, then 127
    // again because the group's value still holds after it closes. The last group has no opacity
    // and brings 255 back. The rect and the circle add no nodes.
    EXPECT_EQ(opacities, (std::vector<int>{255, 127, 51, 127, 255}));
    EXPECT_NE(ErrorOf(R"svg(<svg><path opacity="half"/></svg>)svg").find("opacity"), std::string::npos);
}

TEST(SvgDocumentReader, GradientsWithStopsAndMatrices)
{
    // Percentage offsets and matrices with spaces are valid SVG and are read, and a gradient without an id is passed over: refused, the whole picture was lost.
    const SvgBean bean = Read(R"svg(<defs>
        <linearGradient id="lin" x1="0" y1="1" x2="10" y2="20" gradientTransform="matrix(1, 0, 0, 1, 20, 30)">
          <stop offset="0" style="stop-color:#00ff00;stop-opacity:0.5"/>
          <stop offset="50%" stop-color="#ff0000"/>
        </linearGradient>
        <radialGradient id="rad" cx="5" cy="6" r="7" gradientTransform="matrix(2 0 0 2 0 0)"><stop offset="1"/></radialGradient>
        <linearGradient x1="0" y1="0" x2="1" y2="0"/>
      </defs><path fill="url(#rad)" d="M0 0"/>)svg");
    // The gradient without an id is not counted, as no path could refer to it.
    EXPECT_EQ(bean.GradientCount(), 2);
    const auto lin = bean.getShader("lin");
    ASSERT_NE(lin, nullptr);
    EXPECT_EQ(lin->gradientType, GradientType::Linear);
    EXPECT_EQ(lin->y, 1.0f);
    EXPECT_EQ(lin->x1, 10.0f);
    EXPECT_EQ(lin->y1, 20.0f);
    // A stop opacity is rounded up here, 0.5 * 255 = 127.5 to 0x80, whereas a path opacity of 0.5
    // gives 127. A stop without an opacity has 0 in the top byte.
    EXPECT_EQ(lin->colors, (std::vector<quint32>{0x8000FF00u, 0x00FF0000u}));
    EXPECT_EQ(lin->positions, (std::vector<float>{0, 0.5f}));
    // The six numbers keep the order in which they are written, whether separated by commas or by
    // spaces.
    EXPECT_EQ(lin->gradientTransformMatrix, (std::vector<float>{1, 0, 0, 1, 20, 30}));
    const auto rad = bean.getShader("rad");
    ASSERT_NE(rad, nullptr);
    EXPECT_EQ(rad->gradientType, GradientType::Radial);
    EXPECT_EQ(rad->r, 7.0f);
    EXPECT_EQ(rad->gradientTransformMatrix, (std::vector<float>{2, 0, 0, 2, 0, 0}));
    // An unknown id gives null, so callers have to check before using the shader.
    EXPECT_EQ(bean.getShader("none"), nullptr);

    const struct {
        const char* gradient;
        // A part of the expected message, enough to tell which rule refused the gradient.
        const char* error;
    } broken[] = {
        {R"svg(<linearGradient id="a" x1="0" y1="0" x2="1"/>)svg", "no \"y2\""},
        {R"svg(<linearGradient id="a" x1="0%" y1="0" x2="1" y2="1"/>)svg", "not a number"},
        {R"svg(<radialGradient id="a" cx="0" cy="0" r="1"><stop/></radialGradient>)svg", "no offset"},
        {R"svg(<radialGradient id="a" cx="0" cy="0" r="1" gradientTransform="matrix(1 0 0 1)"/>)svg", "six numbers"},
        {R"svg(<radialGradient id="a" cx="0" cy="0" r="1"/><radialGradient id="a" cx="0" cy="0" r="1"/>)svg", "two gradients"},
        {R"svg(<path fill="url(#a"/>)svg", "no \")\""},
    };
    for (const auto& c : broken) {
        EXPECT_NE(ErrorOf(QByteArray("<svg>") + c.gradient + "</svg>").find(c.error), std::string::npos) << c.gradient;
    }
}

TEST(SvgDocumentReader, ColoursAndNumbersReadTheSameEverywhere)
{
    EXPECT_EQ(XAtrExt::HexToUInt("#FF8000"), 0xFF8000u);
    // The three digit form is not expanded; like a colour name, it gives 0 and does not throw.
    EXPECT_EQ(XAtrExt::HexToUInt("#fff"), 0u);
    EXPECT_EQ(XAtrExt::HexToUInt("red"), 0u);
    // As long as a proper colour with its seven characters, so a check of the length alone would
    // let the minus sign through.
    EXPECT_EQ(XAtrExt::HexToUInt("#-12345"), 0u);
    EXPECT_EQ(XAtrExt::ToColor(0x123456, 0x80), QColor(0x12, 0x34, 0x56, 0x80));
    const QLocale previous;
    // German writes a decimal comma, so a reader that followed the default locale would not take
    // "0.5" as one half.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(XAtrExt::FloatValue("0.5", "test"), 0.5f);
    // The default locale belongs to the whole process and has to be put back for the tests that
    // follow.
    QLocale::setDefault(previous);
    EXPECT_THROW(XAtrExt::FloatValue("", "test"), SvgFormatError);
    EXPECT_THROW(XAtrExt::IntValue("1.5", "test"), SvgFormatError);
}

} // namespace
} // namespace Quorbel::Svg
