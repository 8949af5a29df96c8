/*
 * Turns display and device orientation and the camera's mounting into angles and rectangles for a
 * preview and the face boxes over it. PreviewStreamRect fits the stream into the element, and
 * FaceBoxOnCanvas and FacesCanvasPlace both build on its result, so boxes and canvas agree only
 * when given the same stream, element and display. No state is kept between calls;
 * NextDeviceOrientation gets the earlier value from its caller.
 */
#include "camera/CameraGeometry.h"

#include <utility>

namespace Quorbel::PhotoChooser::CameraGeometry {

int DisplayOrientationToDegrees(DisplayOrientations orientation)
{
    switch (orientation) {
    case DisplayOrientations::Portrait:
        return 90;
    case DisplayOrientations::LandscapeFlipped:
        return 180;
    case DisplayOrientations::PortraitFlipped:
        return 270;
    default:
        return 0;
    }
}

bool IsPortrait(DisplayOrientations orientation)
{
    return orientation == DisplayOrientations::Portrait || orientation == DisplayOrientations::PortraitFlipped;
}

// A portrait-native device has its reading set back by 90 degrees first; a mirrored camera then
// swaps 90 and 270. The order matters: NotRotated becomes 270 and then 90, while swapping first
// would end at 270. Faceup and Facedown pass through unchanged.
SimpleOrientation CameraOrientation(SimpleOrientation device, DisplayOrientations native, CameraMounting mounting)
{
    if (mounting.External)
        return SimpleOrientation::NotRotated;
    SimpleOrientation result = device;
    if (native == DisplayOrientations::Portrait) {
        switch (result) {
        case SimpleOrientation::NotRotated:
            result = SimpleOrientation::Rotated270DegreesCounterclockwise;
            break;
        case SimpleOrientation::Rotated90DegreesCounterclockwise:
            result = SimpleOrientation::NotRotated;
            break;
        case SimpleOrientation::Rotated180DegreesCounterclockwise:
            result = SimpleOrientation::Rotated90DegreesCounterclockwise;
            break;
        case SimpleOrientation::Rotated270DegreesCounterclockwise:
            result = SimpleOrientation::Rotated180DegreesCounterclockwise;
            break;
        default:
            break;
        }
    }
    if (mounting.Mirrored) {
        if (result == SimpleOrientation::Rotated90DegreesCounterclockwise)
            result = SimpleOrientation::Rotated270DegreesCounterclockwise;
        else if (result == SimpleOrientation::Rotated270DegreesCounterclockwise)
            result = SimpleOrientation::Rotated90DegreesCounterclockwise;
    }
    return result;
}

PhotoOrientation ToPhotoOrientation(SimpleOrientation orientation)
{
    switch (orientation) {
    case SimpleOrientation::Rotated90DegreesCounterclockwise:
        return PhotoOrientation::Rotate90;
    case SimpleOrientation::Rotated180DegreesCounterclockwise:
        return PhotoOrientation::Rotate180;
    case SimpleOrientation::Rotated270DegreesCounterclockwise:
        return PhotoOrientation::Rotate270;
    default:
        return PhotoOrientation::Normal;
    }
}

int PreviewRotation(DisplayOrientations display, CameraMounting mounting)
{
    if (mounting.External)
        return 0;
    const int degrees = DisplayOrientationToDegrees(display);
    // Mirroring reverses the turn, so 90 becomes 270; the modulo keeps 0 from becoming 360.
    return mounting.Mirrored ? (360 - degrees) % 360 : degrees;
}

SimpleOrientation NextDeviceOrientation(SimpleOrientation previous, SimpleOrientation reported)
{
    // Lying flat says nothing about rotation, so the last upright reading stays in force.
    if (reported == SimpleOrientation::Faceup || reported == SimpleOrientation::Facedown)
        return previous;
    return reported;
}

namespace {

QSizeF OrientedStream(QSize stream, DisplayOrientations display)
{
    QSizeF size(stream.width(), stream.height());
    if (IsPortrait(display))
        size.transpose();
    return size;
}

} // namespace

QRectF PreviewStreamRect(QSize stream, QSizeF element, DisplayOrientations display)
{
    if (element.width() < 1 || element.height() < 1 || stream.width() <= 0 || stream.height() <= 0)
        return {};
    const QSizeF oriented = OrientedStream(stream, display);
    QRectF rect(0, 0, element.width(), element.height());
    if (element.width() / element.height() <= oriented.width() / oriented.height()) {
        const double scaledHeight = element.width() / oriented.width() * oriented.height();
        // QRectF::setY moves the top edge but not the bottom, which changes the height, so the
        // height must be set after it. A 1920 x 1080 stream in a landscape 800 x 800 element gets
        // height 450 and top 175.
        rect.setY((element.height() - scaledHeight) * 0.5);
        rect.setHeight(scaledHeight);
    } else {
        const double scaledWidth = element.height() / oriented.height() * oriented.width();
        rect.setX((element.width() - scaledWidth) * 0.5);
        rect.setWidth(scaledWidth);
    }
    return rect;
}

QRectF FaceBoxOnCanvas(const QRect& face, QSize stream, QSizeF element, DisplayOrientations display)
{
    if (stream.width() <= 0 || stream.height() <= 0)
        return {};
    const QSizeF oriented = OrientedStream(stream, display);
    const QRectF area = PreviewStreamRect(stream, element, display);
    // The area keeps the oriented stream's proportions, so both axes share one scale and the
    // unrotated frame coordinates hold in portrait too. With 1920 x 1080 in a portrait 540 x 960
    // element the scale is 0.5, and a face at x 200 lands at 100. The area's offset is left out,
    // as FacesCanvasPlace puts it into the canvas position.
    return {face.x() / oriented.width() * area.width(), face.y() / oriented.height() * area.height(),
            face.width() / oriented.width() * area.width(), face.height() / oriented.height() * area.height()};
}

FacesCanvasPlacement FacesCanvasPlace(QSize stream, QSizeF element, DisplayOrientations display,
                                      CameraMounting mounting)
{
    FacesCanvasPlacement placement;
    const int degrees = DisplayOrientationToDegrees(display);
    placement.Degrees = mounting.Mirrored ? (360 - degrees) % 360 : degrees;
    placement.Mirrored = mounting.Mirrored;
    const QRectF area = PreviewStreamRect(stream, element, display);
    // The canvas is laid out unrotated, with the area's sides swapped around the same centre, so a
    // quarter turn about that centre covers the area. An area of 540 x 960 at 0,0 gives 960 x 540
    // at -210,210.
    if (IsPortrait(display))
        placement.Rect = QRectF(area.x() - (area.height() - area.width()) / 2,
                                area.y() - (area.width() - area.height()) / 2, area.height(), area.width());
    else
        placement.Rect = area;
    return placement;
}

std::optional<Platform::CameraDevice> FindCameraByPanel(const QList<Platform::CameraDevice>& devices,
                                                        Platform::CameraPanel desired)
{
    for (const Platform::CameraDevice& device : devices)
        if (device.Panel != Platform::CameraPanel::Unknown && device.Panel == desired)
            return device;
    // Without a match the first device stands in, so only an empty list gives nullopt. Asking for
    // Unknown never matches and also ends here.
    if (devices.isEmpty())
        return std::nullopt;
    return devices.front();
}

CameraMounting MountingOf(const Platform::CameraDevice& device)
{
    // The braces fill CameraMounting by position, so their order must follow its declaration.
    if (device.Panel == Platform::CameraPanel::Unknown)
        return {false, true};
    return {device.Panel == Platform::CameraPanel::Front, false};
}

} // namespace Quorbel::PhotoChooser::CameraGeometry
