#pragma once

namespace Quorbel::Editor {

// How the device is held, from an orientation sensor.
enum class SimpleOrientation {
    NotRotated = 0,
    Rotated90DegreesCounterclockwise = 1,
    Rotated180DegreesCounterclockwise = 2,
    Rotated270DegreesCounterclockwise = 3,
    Faceup = 4,
    Facedown = 5,
};

// The clockwise turn given to a photo written to file.
enum class BitmapRotation { None = 0, Clockwise90Degrees = 1, Clockwise180Degrees = 2, Clockwise270Degrees = 3 };

} // namespace Quorbel::Editor
