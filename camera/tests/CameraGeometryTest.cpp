/*
 * Checks the camera geometry with plain values, with no camera, window or scene. Tables of cases
 * go through the orientation, rotation and area functions, and single examples cover the faces
 * canvas, the face boxes and the choice of camera. The expected numbers are written out by hand,
 * so a change to a formula shows up here as a differing angle or rectangle.
 */
#include "camera/CameraGeometry.h"

#include <gtest/gtest.h>

namespace Quorbel::PhotoChooser {
namespace {

using namespace CameraGeometry;
using Platform::CameraDevice;
using Platform::CameraPanel;

// The initialisers follow the field order Mirrored, External; swapping the two fields would
// silently change the meaning of these three.
constexpr CameraMounting Back{false, false};
constexpr CameraMounting Front{true, false};
constexpr CameraMounting External{false, true};

struct OrientationCase {
    const char* Name;
    SimpleOrientation Device;
    DisplayOrientations Native;
    CameraMounting Mounting;
    SimpleOrientation Camera;
    PhotoOrientation Tag;
};

// Follows each orientation through to its tag. On a portrait-first display an upright back camera
// goes a quarter back, from 0 to 270 degrees, and mirroring swaps that to 90. Faceup passes
// through unchanged and is tagged Normal, while an external camera gives NotRotated even when the
// device is turned.
TEST(CameraGeometryTest, CameraOrientationAndPhotoTag)
{
    const OrientationCase cases[] = {
        {"portrait-first back upright", SimpleOrientation::NotRotated, DisplayOrientations::Portrait, Back,
         SimpleOrientation::Rotated270DegreesCounterclockwise, PhotoOrientation::Rotate270},
        {"portrait-first front upright", SimpleOrientation::NotRotated, DisplayOrientations::Portrait, Front,
         SimpleOrientation::Rotated90DegreesCounterclockwise, PhotoOrientation::Rotate90},
        {"portrait-first back turned", SimpleOrientation::Rotated90DegreesCounterclockwise,
         DisplayOrientations::Portrait, Back, SimpleOrientation::NotRotated, PhotoOrientation::Normal},
        {"portrait-first back upside down", SimpleOrientation::Rotated180DegreesCounterclockwise,
         DisplayOrientations::Portrait, Back, SimpleOrientation::Rotated90DegreesCounterclockwise,
         PhotoOrientation::Rotate90},
        {"landscape-first back upright", SimpleOrientation::NotRotated, DisplayOrientations::Landscape, Back,
         SimpleOrientation::NotRotated, PhotoOrientation::Normal},
        {"landscape-first back upside down", SimpleOrientation::Rotated180DegreesCounterclockwise,
         DisplayOrientations::Landscape, Back, SimpleOrientation::Rotated180DegreesCounterclockwise,
         PhotoOrientation::Rotate180},
        {"lying flat", SimpleOrientation::Faceup, DisplayOrientations::Portrait, Back, SimpleOrientation::Faceup,
         PhotoOrientation::Normal},
        {"external on a portrait-first display", SimpleOrientation::Rotated90DegreesCounterclockwise,
         DisplayOrientations::Portrait, External, SimpleOrientation::NotRotated, PhotoOrientation::Normal},
    };
    for (const OrientationCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const SimpleOrientation camera = CameraOrientation(c.Device, c.Native, c.Mounting);
        EXPECT_EQ(camera, c.Camera);
        EXPECT_EQ(ToPhotoOrientation(camera), c.Tag);
    }
    // CameraPage casts the tag to int for the photo's metadata, so the numbers matter as well as
    // the names. These two quarter turns are easily swapped.
    EXPECT_EQ(static_cast<int>(PhotoOrientation::Rotate270), 6);
    EXPECT_EQ(static_cast<int>(PhotoOrientation::Rotate90), 8);
}

// A mirrored camera turns the other way: Portrait gives 90 for the back and 360 - 90 = 270 for the
// front. A half turn is the same both ways, and None counts as no turn.
TEST(CameraGeometryTest, PreviewRotationFollowsTheDisplayAndTheMirror)
{
    const struct {
        DisplayOrientations Display;
        CameraMounting Mounting;
        int Degrees;
    } cases[] = {
        {DisplayOrientations::Landscape, Back, 0},         {DisplayOrientations::Portrait, Back, 90},
        {DisplayOrientations::Portrait, Front, 270},       {DisplayOrientations::LandscapeFlipped, Front, 180},
        {DisplayOrientations::PortraitFlipped, Back, 270}, {DisplayOrientations::PortraitFlipped, Front, 90},
        {DisplayOrientations::Portrait, External, 0},      {DisplayOrientations::None, Back, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Display));
        EXPECT_EQ(PreviewRotation(c.Display, c.Mounting), c.Degrees);
    }
}

TEST(CameraGeometryTest, LyingFlatKeepsThePreviousOrientation)
{
    const auto turned = SimpleOrientation::Rotated90DegreesCounterclockwise;
    EXPECT_EQ(NextDeviceOrientation(turned, SimpleOrientation::Faceup), turned);
    EXPECT_EQ(NextDeviceOrientation(turned, SimpleOrientation::Facedown), turned);
    // An upright or turned report, unlike a flat one, replaces the previous orientation.
    EXPECT_EQ(NextDeviceOrientation(turned, SimpleOrientation::Rotated180DegreesCounterclockwise),
              SimpleOrientation::Rotated180DegreesCounterclockwise);
}

// Compares with a tolerance, since the expected values are thirds rounded to three decimals, such
// as 533.333.
void ExpectRect(const QRectF& actual, const QRectF& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), 0.01);
    EXPECT_NEAR(actual.y(), expected.y(), 0.01);
    EXPECT_NEAR(actual.width(), expected.width(), 0.01);
    EXPECT_NEAR(actual.height(), expected.height(), 0.01);
}

// The smaller of the two ratios sets the scale. For 640 by 480 in 500 by 300 it is 300 / 480 =
// 0.625, giving 400 by 300 and bars of (500 - 400) / 2 = 50. In portrait the stream counts as 480
// by 640, so 400 by 600 gives 400 by 533.333 with bars of 33.333.
TEST(CameraGeometryTest, PreviewAreaLeavesBarsAroundTheStream)
{
    const QSize stream(640, 480);
    const struct {
        QSizeF Element;
        DisplayOrientations Display;
        QRectF Area;
    } cases[] = {
        {{500, 300}, DisplayOrientations::Landscape, {50, 0, 400, 300}},
        {{400, 400}, DisplayOrientations::Landscape, {0, 50, 400, 300}},
        {{400, 600}, DisplayOrientations::Portrait, {0, 33.333, 400, 533.333}},
        {{0.5, 300}, DisplayOrientations::Landscape, {}},
        {{500, 0}, DisplayOrientations::Landscape, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Element.width());
        ExpectRect(PreviewStreamRect(stream, c.Element, c.Display), c.Area);
    }
    ExpectRect(PreviewStreamRect({}, {500, 300}, DisplayOrientations::Landscape), {});
    ExpectRect(PreviewStreamRect({640, 0}, {500, 300}, DisplayOrientations::Landscape), {});
}

// The rectangle is given before the turn and shares its centre with the preview area: 533.333 by
// 400 around (200, 300) starts at (-66.667, 100). Mirroring leaves the rectangle alone and only
// sets the flag.
TEST(CameraGeometryTest, FacesCanvasCoversTheAreaTurnedWithTheDisplay)
{
    const FacesCanvasPlacement portrait =
        FacesCanvasPlace({640, 480}, {400, 600}, DisplayOrientations::Portrait, Back);
    ExpectRect(portrait.Rect, {-66.667, 100, 533.333, 400});
    EXPECT_EQ(portrait.Degrees, 90);
    EXPECT_FALSE(portrait.Mirrored);

    const FacesCanvasPlacement mirrored =
        FacesCanvasPlace({640, 480}, {500, 300}, DisplayOrientations::Landscape, Front);
    ExpectRect(mirrored.Rect, {50, 0, 400, 300});
    EXPECT_EQ(mirrored.Degrees, 0);
    EXPECT_TRUE(mirrored.Mirrored);
}

// At the scale of 0.625, x = 320 becomes 200 and a width of 64 becomes 40. The bar of 50 on the
// left is not part of the result.
TEST(CameraGeometryTest, FaceBoxScalesFromStreamPixels)
{
    ExpectRect(FaceBoxOnCanvas({320, 120, 64, 48}, {640, 480}, {500, 300}, DisplayOrientations::Landscape),
               {200, 75, 40, 30});
    // Without a running stream the box has no size and no place.
    ExpectRect(FaceBoxOnCanvas({320, 120, 64, 48}, {}, {500, 300}, DisplayOrientations::Landscape), {});
}

// The list's order matters only when no known panel matches: front wins from second place, but
// with none present the first entry is taken, even a webcam. An empty list gives no camera.
TEST(CameraGeometryTest, CameraChoicePrefersTheWantedPanel)
{
    const CameraDevice front{"f", "Front", CameraPanel::Front};
    const CameraDevice back{"b", "Back", CameraPanel::Back};
    const CameraDevice webcam{"w", "Webcam", CameraPanel::Unknown};

    EXPECT_EQ(FindCameraByPanel({back, front}, CameraPanel::Front), front);
    EXPECT_EQ(FindCameraByPanel({back}, CameraPanel::Front), back);
    EXPECT_EQ(FindCameraByPanel({webcam, back}, CameraPanel::Front), webcam);
    EXPECT_EQ(FindCameraByPanel({}, CameraPanel::Front), std::nullopt);
    // A camera of unknown panel never counts as the wanted one.
    EXPECT_EQ(FindCameraByPanel({back, webcam}, CameraPanel::Unknown), back);

    // Only the front panel is mirrored, and only an unknown panel counts as external.
    const CameraMounting f = MountingOf(front);
    const CameraMounting b = MountingOf(back);
    const CameraMounting w = MountingOf(webcam);
    EXPECT_TRUE(f.Mirrored && !f.External);
    EXPECT_TRUE(!b.Mirrored && !b.External);
    EXPECT_TRUE(!w.Mirrored && w.External);
}

} // namespace
} // namespace Quorbel::PhotoChooser
