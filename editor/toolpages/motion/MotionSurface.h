#pragma once

#include <QImage>

#include <functional>
#include <memory>

class QIODevice;

namespace Quorbel::Editor {

// What the motion page tells the motion surface when it makes it: the
// surface's size bound, the picture's pixel size and the longest outline or
// path it keeps.
struct MotionSurfaceSetup {
    int size = 0;
    float imagewidth = 0;
    float imageheight = 0;
    int maxlength = 0;
};

// The motion-trail surface as the motion page uses it: the user outlines an
// area, then drags it; the surface repeats the area along the drag. The page
// calls it on the UI thread only, and after every change BeginDraw and then
// EndDraw.
class MotionSurface {
public:
    virtual ~MotionSurface() = default;

    virtual void SetImageStream(QIODevice* imagestream) = 0;
    virtual void SizeChanged(float width, float height) = 0;
    virtual void BeginDraw() = 0;
    virtual void EndDraw() = 0;
    // A panel position of a one-finger gesture: type 0 starts it, 1 moves, 2 releases.
    virtual void OnPressed(double x, double y, int type) = 0;
    virtual void Zoom(double scale, double centerX, double centerY) = 0;
    virtual void Translate(double translateX, double translateY) = 0;
    virtual void SetShapesCount(int count) = 0;
    virtual void SetMotionMode(bool linear) = 0;
    // A LumetraC::BlendModes value.
    virtual void SetBlendMode(int mode) = 0;
    virtual bool GeometryIsFinished() = 0;
    virtual bool MotionMode() = 0;
    // True when no further timed redraw is needed.
    virtual bool StopDraw() = 0;
    virtual void Done(bool doneclick) = 0;
    virtual void GetBitmap(QImage& bitmap) = 0;
    virtual void ReleaseResources() = 0;

    // What the surface shows now.
    virtual QImage Image() const = 0;
    // Runs whenever the surface drew anew.
    std::function<void()> Redrawn;
};

// The program's surface, over our motion-trail component.
std::unique_ptr<MotionSurface> MakeDriftelMotionSurface(const MotionSurfaceSetup& setup);

} // namespace Quorbel::Editor
