#pragma once

#include <QImage>

#include <functional>
#include <memory>

class QIODevice;

namespace Quorbel::Editor {

// What the curves page tells the tone-curve surface when it makes it: the
// surface's size, the picture's pixel size, the points' hit radius and where
// the curve grid lies.
struct CurveSurfaceSetup {
    int size = 0;
    bool isOpaque = true;
    float imagewidth = 0;
    float imageheight = 0;
    int radius = 0;
    int leftoffset = 0;
    int rightoffset = 0;
    float gridheight = 0;
};

// The tone-curve surface as the curves page uses it: the picture with its
// curves applied and the grid in which the user edits them. The page calls
// it on the UI thread only.
class CurveSurface {
public:
    virtual ~CurveSurface() = default;

    virtual void GetStream(QIODevice* imagestream) = 0;
    virtual void SizeChanged(float width, float height) = 0;
    virtual void CreateDeviceIndependentResources() = 0;
    virtual void BeginDraw() = 0;
    virtual void EndDraw() = 0;
    virtual bool InsertInSet(float x, float y) = 0;
    virtual void MoveStarted(float x, float y) = 0;
    virtual void MoveDelta(float x, float y) = 0;
    virtual void MoveEnded(float x, float y) = 0;
    virtual void DeleteActivePoint() = 0;
    virtual void Reset() = 0;
    virtual void SetActiveTag(int index) = 0;
    virtual void Done(bool state) = 0;
    virtual void GetBitmap(QImage& bitmap) = 0;
    virtual void ReleaseResources() = 0;

    // What the surface shows now.
    virtual QImage Image() const = 0;
    // Runs whenever the surface drew anew (also on drags it follows itself).
    std::function<void()> Redrawn;
};

// The program's surface, over our tone-curve component.
std::unique_ptr<CurveSurface> MakeArcwellCurveSurface(const CurveSurfaceSetup& setup);

} // namespace Quorbel::Editor
