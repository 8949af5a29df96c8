#include "effects/point-retouch/ColorEye_Page.h"

#include "controls/sliders/SliderControl.h"
#include "effects-core/Const_String.h"
#include "effects/point-retouch/CircleCrop.h"
#include "effects-core/settings/EffectSettingsControl.h"

#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorbel::Editor::Effects {

ColorEye_Page::ColorEye_Page(QWidget* parent) : RingRetouchPage(parent)
{
    gridSettings = new EffectSettingsControl(LayoutRoot);
    column->addWidget(gridSettings);
    connect(replaceBtn, &QPushButton::clicked, this, &ColorEye_Page::replaceBtn_Click_1);
}

QCoro::Task<void> ColorEye_Page::OnPictureLoaded()
{
    const QPointer<ColorEye_Page> self = this;
    auto ring = RingRetouchPage::OnPictureLoaded();
    co_await ring;
    if (!self)
        co_return;
    gridSettings->InitSlider(std::vector<QString>{QStringLiteral("Hue"), Const_String::Saturation()},
                             std::vector<float>{defaultValue[0], defaultValue[1]}, std::vector<int32_t>{360, 100},
                             std::vector<int32_t>{0, 0});
    for (Controls::SliderControl* row : gridSettings->slider)
        connect(row->PropsSlider, &Platform::Slider::ValueChanged, this, [this, row] { SliderValueChanges(row); });
    gridSettings->isNull();
    // The sliders are the page's whole point: the panel opens with it.
    if (gridSettings->toggleButton)
        gridSettings->toggleButton->setChecked(true);
}

std::function<bool(QImage&)> ColorEye_Page::Recolour(std::vector<QPointF> points, std::vector<float> radii) const
{
    return [engine = CurrentEngine(), hue = defaultValue[0], saturation = defaultValue[1] - 50,
            points = std::move(points), radii = std::move(radii)](QImage& pixels) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Each eye is coloured on the result of the one before.
            const bool fine = RunInCircle(pixels, points[i], radii[i], [&](const QImage& src, QImage& dst, QPointF local) {
                return engine->effect_coloreye(uint32_t(src.sizeInBytes()), src.constBits(), src.width(), src.height(),
                                               uint32_t(dst.sizeInBytes()), dst.bits(), dst.width(), dst.height(), hue,
                                               saturation, int32_t(local.x()), int32_t(local.y()), radii[i], 1, true,
                                               -1)
                       >= 0;
            });
            if (!fine)
                return false;
        }
        return true;
    };
}

void ColorEye_Page::replaceBtn_Click_1()
{
    if (!IsLoaded() || !OffersRing())
        return;
    const std::optional<RetouchRing::Circle> circle =
        Ring().GetCordinateMyPath(Frame(), EditorBitmapImage.width(), brushZoom);
    if (!circle)
        return;
    Enqueue({[this, circle = *circle]() -> std::optional<Work> {
        std::vector<QPointF> points = pointsList;
        std::vector<float> radii = radiusList;
        points.push_back(circle.point);
        radii.push_back(float(circle.radius));
        return Work{_sours_image, Recolour(std::move(points), std::move(radii)), [this, circle](QImage result) {
                        pointsList.push_back(circle.point);
                        radiusList.push_back(float(circle.radius));
                        _dest_image = std::move(result);
                        ShowResult(_dest_image);
                    }};
    }});
}

void ColorEye_Page::SliderValueChanges(Controls::SliderControl* row)
{
    const std::optional<std::size_t> index = SliderIndex(*gridSettings, row);
    if (!index || *index >= defaultValue.size())
        return;
    defaultValue[*index] = float(row->PropsSlider->Value());
    // A newer slider value makes a waiting re-application pointless.
    Enqueue({[this]() -> std::optional<Work> {
                 if (pointsList.empty())
                     return std::nullopt;
                 return Work{_sours_image, Recolour(pointsList, radiusList), [this](QImage result) {
                                 _dest_image = std::move(result);
                                 ShowResult(_dest_image);
                             }};
             },
             true});
}

void ColorEye_Page::PopStep()
{
    pointsList.pop_back();
    radiusList.pop_back();
}

void ColorEye_Page::ClearSteps()
{
    pointsList.clear();
    radiusList.clear();
}

std::function<bool(QImage&)> ColorEye_Page::ReplayBody(std::size_t count)
{
    return Recolour(std::vector<QPointF>(pointsList.begin(), pointsList.begin() + count),
                    std::vector<float>(radiusList.begin(), radiusList.begin() + count));
}

} // namespace Quorbel::Editor::Effects
