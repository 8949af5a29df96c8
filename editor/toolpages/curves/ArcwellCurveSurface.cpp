/*
 * Lets the curves page draw through the Arcwell tone-curve component without knowing its type.
 * Calls pass unchanged to one owned component, so the order in which the page calls is the order
 * the component sees. In the other direction, the component's change signal becomes the Redrawn
 * callback, which the page uses to fetch the new image.
 */
#include "editor/toolpages/curves/CurveSurface.h"

#include "platform/tool-libraries/Arcwell/CurvesMain.h"

namespace Quorbel::Editor {
namespace {

class ArcwellCurveSurface final : public CurveSurface {
public:
    explicit ArcwellCurveSurface(const CurveSurfaceSetup& s)
        : m_curves(s.size, s.isOpaque, s.imagewidth, s.imageheight, s.radius, s.leftoffset, s.rightoffset,
                   s.gridheight)
    {
        // The connection names no receiver, so it lasts as long as its sender. That sender is a
        // member, destroyed before the base part that holds Redrawn, so the captured pointer does
        // not outlive its object.
        QObject::connect(&m_curves, &Arcwell::CurvesMain::Changed, [this] {
            // Redrawn is empty until the page sets it after construction, and calling an empty
            // std::function throws.
            if (Redrawn)
                Redrawn();
        });
    }

    void GetStream(QIODevice* imagestream) override { m_curves.GetStream(imagestream); }
    void SizeChanged(float width, float height) override { m_curves.SizeChanged(width, height); }
    void CreateDeviceIndependentResources() override { m_curves.CreateDeviceIndependentResources(); }
    void BeginDraw() override { m_curves.BeginDraw(); }
    void EndDraw() override { m_curves.EndDraw(); }
    bool InsertInSet(float x, float y) override { return m_curves.InsertInSet(x, y); }
    void MoveStarted(float x, float y) override { m_curves.MoveStarted(x, y); }
    void MoveDelta(float x, float y) override { m_curves.MoveDelta(x, y); }
    void MoveEnded(float x, float y) override { m_curves.MoveEnded(x, y); }
    void DeleteActivePoint() override { m_curves.DeleteActivePoint(); }
    void Reset() override { m_curves.Reset(); }
    void SetActiveTag(int index) override { m_curves.SetActiveTag(index); }
    void Done(bool state) override { m_curves.Done(state); }
    void GetBitmap(QImage& bitmap) override { m_curves.GetBitmap(bitmap); }
    void ReleaseResources() override { m_curves.ReleaseResources(); }
    QImage Image() const override { return m_curves.Image(); }

private:
    Arcwell::CurvesMain m_curves;
};

} // namespace

std::unique_ptr<CurveSurface> MakeArcwellCurveSurface(const CurveSurfaceSetup& setup)
{
    return std::make_unique<ArcwellCurveSurface>(setup);
}

} // namespace Quorbel::Editor
