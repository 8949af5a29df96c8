/*
 * Loads small SVG drawings into the Svg widget and checks the brushes, sizes and pixels that come
 * out. The fixture writes a document to disk, builds the widget on it and settles its load task,
 * after which the path elements can be inspected. The tests then cover drawing, loads that end
 * early, and tinting, where a new colour is mixed with the colours from the file.
 */
#include "resources/Svg.h"
#include "resources/SvgPathElement.h"

#include "core/tests/async/AsyncTestSupport.h"

#include <QDir>
#include <QFile>
#include <QGradient>
#include <QImage>

#include <gtest/gtest.h>

namespace Quorbel::Svg {
namespace {

// Writes an SVG document into the test's local folder and loads it.
class SvgControl : public testing::Test {
protected:
    // Returns the widget even when its load failed. Without an outcome pointer the load must
    // succeed; with one, the caller gets the result and judges it.
    std::unique_ptr<Svg> Load(const QByteArray& body, TaskOutcome<void>* outcome = nullptr)
    {
        const QString folder = QDir(qEnvironmentVariable("QUORBEL_HOME")).filePath("local");
        QDir().mkpath(folder);
        // Each load overwrites the same file, which works because the task is settled before the
        // widget is returned.
        QFile file(folder + "/drawing.svg");
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<svg xmlns='http://www.w3.org/2000/svg' width='100px' height='80px'>" + body + "</svg>");
        // Closed before loading, as buffered bytes might otherwise not have reached the disk yet.
        file.close();
        auto svg = std::make_unique<Svg>(IO::WFile("drawing.svg"), SVGFileType::SVG);
        const auto settled = Testing::Settle(svg->InitiazlieTask());
        if (outcome)
            *outcome = settled;
        else
            EXPECT_TRUE(settled.IsCompletedSuccessfully());
        return svg;
    }
};

TEST_F(SvgControl, DrawsEveryPathWithItsBrushesOpacityAndOutline)
{
    const auto drawn = Load(R"svg(
        <linearGradient id="g" x1="0" y1="0" x2="100" y2="0" gradientTransform="matrix(2 0 0 1 5 0)">
          <stop offset="0" style="stop-color:#ff0000;stop-opacity:0.2"/><stop offset="1" style="stop-color:#0000ff"/></linearGradient>
        <path d="M0 0h50v50z" style="fill:#00ff00;stroke:#000080" stroke-width="3" stroke-linecap="round" opacity="0.5"/>
        <path d="M0 0h10v10z" fill="url(#g)"/><path d="M0 0h10v10z" fill="url(#g)"/>
        <path d="M0 0h10" style="fill:none;stroke:#ff0000"/>)svg");
    ASSERT_EQ(drawn->Paths().size(), 4);
    EXPECT_EQ(drawn->currentWidth(), 100);
    EXPECT_EQ(drawn->currentHeight(), 80);
    const SvgPathElement& first = *drawn->Paths()[0];
    EXPECT_EQ(first.parentWidget(), drawn->Content());
    EXPECT_EQ(first.Fill().color(), QColor(0, 255, 0, 255));
    EXPECT_EQ(drawn->SourceColors(first.Fill()), (std::vector<quint32>{0x00FF00}));
    EXPECT_EQ(first.Stroke().color(), QColor(0, 0, 128));
    EXPECT_EQ(first.StrokeThickness(), 3);
    EXPECT_EQ(first.LineCap(), Qt::RoundCap);
    // Opacity is held in whole steps of 255: 0.5 * 255 = 127.5 is cut to 127, so the widget gets
    // about 0.498.
    EXPECT_DOUBLE_EQ(first.Opacity(), 127 / 255.0);
    EXPECT_EQ(first.StringData(), "M0 0h50v50z");

    const QBrush& gradient = drawn->Paths()[1]->Fill();
    ASSERT_NE(gradient.gradient(), nullptr);
    EXPECT_EQ(gradient.gradient()->stops().size(), 2);
    EXPECT_EQ(gradient.gradient()->stops()[0].second, QColor(255, 0, 0, 255));  // drawn opaque
    EXPECT_EQ(gradient.transform(), QTransform(2, 0, 0, 1, 5, 0));
    // SourceColors keeps the stop opacity that the brush leaves out: 0.2 * 255 = 51 = 0x33 in the
    // top byte. A stop without an opacity has 0 there.
    EXPECT_EQ(drawn->SourceColors(gradient), (std::vector<quint32>{0x33FF0000, 0x000000FF}));
    EXPECT_EQ(drawn->Paths()[3]->Fill().style(), Qt::NoBrush);

    // The pixels: the half-transparent green triangle over the transparent grid.
    QImage picture(drawn->size(), QImage::Format_ARGB32);
    // A new QImage has undefined content, so it is cleared before the alpha checks.
    picture.fill(Qt::transparent);
    // DrawChildren without the window background flag leaves the widget's own background out of
    // the picture.
    drawn->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
    // The triangle has corners (0,0), (50,0) and (50,50), so (40,10) lies inside it and beyond the
    // 10 pixel wide shapes; (20,70) lies below everything.
    const QColor inside = picture.pixelColor(40, 10);
    EXPECT_NEAR(inside.alpha(), 127, 3);
    EXPECT_GT(inside.green(), 200);
    EXPECT_EQ(picture.pixelColor(20, 70).alpha(), 0);
}

TEST_F(SvgControl, ABinFileOrAFailedReadEndsTheLoadWithoutDrawing)
{
    // The load succeeds and leaves no paths, so a caller cannot take success as proof that
    // something was drawn.
    Svg bin(QStringLiteral("ms-appx:///Assets/none.bin"), SVGFileType::Bin);
    EXPECT_TRUE(Testing::Settle(bin.InitiazlieTask()).IsCompletedSuccessfully());
    EXPECT_TRUE(bin.Paths().isEmpty());

    TaskOutcome<void> outcome = TaskOutcome<void>::FromValue();
    // A fill that names a gradient the document does not have makes the load fail.
    const auto missingGradient = Load(R"svg(<path d="M0 0h1" fill="url(#gone)"/>)svg", &outcome);
    EXPECT_TRUE(outcome.IsFaulted());
    // An empty drawing is no error; it also replaces the faulted outcome of the load before.
    EXPECT_TRUE(Load("", &outcome)->Paths().isEmpty());
    EXPECT_TRUE(outcome.IsCompletedSuccessfully());

    Svg missing(IO::WFile("absent.svg"), SVGFileType::SVG);
    EXPECT_TRUE(Testing::Settle(missing.InitiazlieTask()).IsFaulted());
}

TEST_F(SvgControl, TintsBlendWithTheFileColoursAndNeverPileUp)
{
    // The mix is 0.7 of the first colour and 0.3 of the second, cut to whole numbers: red 200 *
    // 0.7 = 140, green 100 * 0.7 = 70, blue 255 * 0.3 = 76.5, giving 76.
    EXPECT_EQ(Svg::CompositeColors(QColor(200, 100, 0, 255), QColor(0, 0, 255, 255)), QColor(140, 70, 76, 255));

    const auto svg = Load(R"svg(
        <linearGradient id="g" x1="0" y1="0" x2="10" y2="0"><stop offset="0" stop-color="#ff0000"/>
          <stop offset="0.5" stop-color="#00ff00"/><stop offset="1" stop-color="#0000ff"/></linearGradient>
        <path d="M0 0h10v10z" style="fill:#ffffff;stroke:#000000" stroke-width="2"/>
        <path d="M0 0h10v10z" fill="url(#g)"/><path d="M0 0h10v10z" style="fill:#ffffff"/>)svg");
    svg->Paths()[2]->SetFill(QBrush(Qt::magenta));  // a brush the caller put there stays

    svg->SetFillColor(QColor(10, 20, 30));
    // The second tint must start from the file's white again: red is 100 * 0.7 + 255 * 0.3 =
    // 146.5, giving 146. Mixed with the first tint's result it would differ.
    svg->SetFillColor(QColor(100, 0, 200));
    svg->SetStrokeColor(QColor(255, 255, 255));
    EXPECT_EQ(svg->Paths()[0]->Fill().color(), Svg::CompositeColors(QColor(100, 0, 200), QColor(255, 255, 255)));
    EXPECT_EQ(svg->Paths()[0]->Fill().color(), QColor(146, 76, 216));
    EXPECT_EQ(svg->Paths()[0]->Stroke().color(), QColor(178, 178, 178));
    const QGradientStops stops = svg->Paths()[1]->Fill().gradient()->stops();
    ASSERT_EQ(stops.size(), 3);
    // Each stop is mixed with its own file colour, so the gradient survives the tint: the red stop
    // gets 70 + 76.5 in red and 140 in blue.
    EXPECT_EQ(stops[0].second, QColor(146, 0, 140));
    EXPECT_EQ(stops[1].second, QColor(70, 76, 140));
    EXPECT_EQ(stops[2].second, QColor(70, 0, 216));
    EXPECT_EQ(svg->Paths()[2]->Fill().color(), QColor(Qt::magenta));

    // With this set, the colour is taken as it is, and a gradient stop gets the plain colour too.
    svg->AbsoluteColorsEnabled = true;
    svg->SetFillColor(QColor(1, 2, 3));
    EXPECT_EQ(svg->Paths()[0]->Fill().color(), QColor(1, 2, 3));
    EXPECT_EQ(svg->Paths()[1]->Fill().gradient()->stops()[2].second, QColor(1, 2, 3));
}

} // namespace
} // namespace Quorbel::Svg
