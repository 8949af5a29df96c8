/*
 * Adapts the ::Driftel::DriftelMain component to the MotionSurface interface, so the motion page
 * can work without knowing the component's type. Calls go down to the component with their
 * arguments unchanged, and its Changed signal comes back up as the Redrawn callback.
 * MakeDriftelMotionSurface hands the adapter out as a MotionSurface that the caller owns.
 */
#include "editor/toolpages/motion/MotionSurface.h"

#include "platform/tool-libraries/Driftel/DriftelMain.h"

namespace Quorbel::Editor {
namespace {

class DriftelMotionSurface final : public MotionSurface {
public:
    explicit DriftelMotionSurface(const MotionSurfaceSetup& s)
        : m_motion(s.size, s.imagewidth, s.imageheight, s.maxlength)
    {
        // The lambda captures this without a context object. That holds because the sender is a
        // member: the connection ends with m_motion, which is destroyed before the base class's
        // Redrawn.
        QObject::connect(&m_motion, &::Driftel::DriftelMain::Changed, [this] {
            // Redrawn is looked up at each signal, so it may be set or replaced after
            // construction; calling an empty std::function would throw.
            if (Redrawn)
                Redrawn();
        });
    }

    void SetImageStream(QIODevice* imagestream) override { m_motion.SetImageStream(imagestream); }
    void SizeChanged(float width, float height) override { m_motion.SizeChanged(width, height); }
    void BeginDraw() override { m_motion.BeginDraw(); }
    void EndDraw() override { m_motion.EndDraw(); }
    void OnPressed(double x, double y, int type) override { m_motion.OnPressed(x, y, type); }
    void Zoom(double scale, double centerX, double centerY) override { m_motion.Zoom(scale, centerX, centerY); }
    void Translate(double translateX, double translateY) override { m_motion.Translate(translateX, translateY); }
    void SetShapesCount(int count) override { m_motion.SetShapesCount(count); }
    void SetMotionMode(bool linear) override { m_motion.SetMotionMode(linear); }
    void SetBlendMode(int mode) override { m_motion.SetBlendMode(mode); }
    bool GeometryIsFinished() override { return m_motion.GeometryIsFinished(); }
    bool MotionMode() override { return m_motion.MotionMode(); }
    bool StopDraw() override { return m_motion.StopDraw(); }
    void Done(bool doneclick) override { m_motion.Done(doneclick); }
    void GetBitmap(QImage& bitmap) override { m_motion.GetBitmap(bitmap); }
    void ReleaseResources() override { m_motion.ReleaseResources(); }
    QImage Image() const override { return m_motion.Image(); }

private:
    ::Driftel::DriftelMain m_motion;
};

} // namespace

std::unique_ptr<MotionSurface> MakeDriftelMotionSurface(const MotionSurfaceSetup& setup)
{
    return std::make_unique<DriftelMotionSurface>(setup);
}

} // namespace Quorbel::Editor
