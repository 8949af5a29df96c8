#include "effects/point-retouch/RedEye_Page.h"

#include "effects/point-retouch/CircleCrop.h"

#include <QPushButton>

namespace Quorbel::Editor::Effects {

RedEye_Page::RedEye_Page(QWidget* parent) : RingRetouchPage(parent)
{
    connect(replaceBtn, &QPushButton::clicked, this, &RedEye_Page::replaceBtn_Click_1);
}

bool RedEye_Page::ApplyEffect(Filterwerk::IEffectsWrapperStatics& engine, const QImage& src, QImage& dst,
                              QPointF cord, double rad)
{
    const int32_t result = engine.effect_redeye(
        uint32_t(src.sizeInBytes()), src.constBits(), src.width(), src.height(), uint32_t(dst.sizeInBytes()),
        dst.bits(), dst.width(), dst.height(), int32_t(cord.x()), int32_t(cord.y()), int32_t(rad), true, -1);
    // The red-eye call answers 1 for a failed run, negative codes for arrays
    // it refused.
    return result == 0;
}

bool RedEye_Page::ApplyCircle(Filterwerk::IEffectsWrapperStatics& engine, QImage& pixels, QPointF cord, double rad)
{
    return RunInCircle(pixels, cord, rad, [&engine, rad](const QImage& src, QImage& dst, QPointF local) {
        return ApplyEffect(engine, src, dst, local, rad);
    });
}

void RedEye_Page::replaceBtn_Click_1()
{
    if (!IsLoaded())
        return;
    const std::optional<RetouchRing::Circle> circle =
        Ring().GetCordinateMyPath(Frame(), EditorBitmapImage.width(), brushZoom);
    if (!circle)
        return;
    Filterwerk::IEffectsWrapperStatics* engine = CurrentEngine();
    Enqueue({[this, engine, circle = *circle]() -> std::optional<Work> {
        return Work{_dest_image,
                    [engine, circle](QImage& pixels) { return ApplyCircle(*engine, pixels, circle.point, circle.radius); },
                    [this, circle](QImage result) {
                        pointsList.push_back(circle.point);
                        radiusList.push_back(circle.radius);
                        _dest_image = std::move(result);
                        ShowResult(_dest_image);
                    }};
    }});
}

void RedEye_Page::PopStep()
{
    pointsList.pop_back();
    radiusList.pop_back();
}

void RedEye_Page::ClearSteps()
{
    pointsList.clear();
    radiusList.clear();
}

std::function<bool(QImage&)> RedEye_Page::ReplayBody(std::size_t count)
{
    return [engine = CurrentEngine(), points = std::vector<QPointF>(pointsList.begin(), pointsList.begin() + count),
            radii = radiusList](QImage& pixels) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (!ApplyCircle(*engine, pixels, points[i], radii[i]))
                return false;
        }
        return true;
    };
}

} // namespace Quorbel::Editor::Effects
