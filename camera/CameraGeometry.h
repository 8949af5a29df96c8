#pragma once

#include "editor/popups/CameraOrientations.h"
#include "platform/camera/CameraDevice.h"

#include <QList>
#include <QRectF>
#include <QSize>

#include <optional>

namespace Quorbel::PhotoChooser {

using Editor::SimpleOrientation;

// The display's orientation, as the windowing system reports it.
enum class DisplayOrientations { None = 0, Landscape = 1, Portrait = 2, LandscapeFlipped = 4, PortraitFlipped = 8 };

// The orientation tag written into a photo's EXIF data.
enum class PhotoOrientation {
    Unspecified = 0,
    Normal = 1,
    FlipHorizontal = 2,
    Rotate180 = 3,
    FlipVertical = 4,
    Transpose = 5,
    Rotate270 = 6,
    Transverse = 7,
    Rotate90 = 8,
};

// How the camera sits: mirrored for a front camera, never turned for one
// whose panel nobody knows (a webcam on a stand).
struct CameraMounting {
    bool Mirrored = false;
    bool External = false;
};

// The geometry of the camera page: the orientations, the preview's place
// in its element and the face boxes over it. Pure functions, so that the
// page and its tests share them.
namespace CameraGeometry {

int DisplayOrientationToDegrees(DisplayOrientations orientation);
bool IsPortrait(DisplayOrientations orientation);

// The device's orientation turned into the camera's: a quarter back on a
// portrait-first display, the quarter turns swapped when mirrored.
SimpleOrientation CameraOrientation(SimpleOrientation device, DisplayOrientations native, CameraMounting mounting);
PhotoOrientation ToPhotoOrientation(SimpleOrientation orientation);

// The clockwise turn that keeps the preview upright; none for an external
// camera.
int PreviewRotation(DisplayOrientations display, CameraMounting mounting);

// A sensor report: lying flat keeps the orientation the device had before.
SimpleOrientation NextDeviceOrientation(SimpleOrientation previous, SimpleOrientation reported);

// Where a stream of this size shows inside an element of this size, bars
// around it; empty for an element under 1 or an empty stream.
QRectF PreviewStreamRect(QSize stream, QSizeF element, DisplayOrientations display);

// A face box in stream pixels on the faces canvas (which itself sits at
// the preview area, so the area's origin is not added).
QRectF FaceBoxOnCanvas(const QRect& face, QSize stream, QSizeF element, DisplayOrientations display);

// The faces canvas laid over the preview: its rectangle before the turn and
// the turn in degrees about its top left.
struct FacesCanvasPlacement {
    QRectF Rect;
    int Degrees = 0;
    bool Mirrored = false;
};
FacesCanvasPlacement FacesCanvasPlace(QSize stream, QSizeF element, DisplayOrientations display,
                                      CameraMounting mounting);

// The camera to use: the first whose panel is known and equals the wanted
// one, else the first of the list.
std::optional<Platform::CameraDevice> FindCameraByPanel(const QList<Platform::CameraDevice>& devices,
                                                        Platform::CameraPanel desired);
CameraMounting MountingOf(const Platform::CameraDevice& device);

} // namespace CameraGeometry

} // namespace Quorbel::PhotoChooser
