#include "effects-core/EffectParameterTable.h"

#include "effects-core/Const_String.h"
#include "effects-core/EfectCategoris.h"
#include "effects-core/EffectOperationTable.h"
#include "texts/AppResources.h"

#include <QColor>
#include <QHash>

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Quorbel {

namespace {

using CS = Editor::Effects::Const_String;

struct SliderSpec {
    QString label;
    float value;
    int32_t min;
    int32_t max;
};

// What an effect changes besides its parameter arrays.
enum class Further {
    Nothing,
    CentreCursor,
    FocalZoom,
    None,
    PopartColors,
    GradientColor,
    Shears,
    BlackAndWhite,
    Mipmap,
    MipmapCentreCursor,
    Spotted,
    Motion,
};

struct ParamRow {
    std::vector<SliderSpec> sliders{};
    Parametrs::Array<QString> radio{};
    Parametrs::Array<std::vector<QString>> radioTwo{};
    Parametrs::Array<int32_t> btnValues{};
    std::vector<QColor> fills{};
    Parametrs::Array<int32_t> colorBtns{};
    // Ranges that differ from the sliders' own ("Blur" gives one extra).
    Parametrs::Array<int32_t> minValue{};
    Parametrs::Array<int32_t> maxValue{};
    QStringList overlays{};
    bool noSettings = false;
    Further further = Further::Nothing;
    bool EffectParameterTable::*flag = nullptr;
};

QString Literal(const char* text)
{
    return QString::fromUtf8(text);
}

QString Localized(const char* key, const char* english)
{
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromUtf8(english));
}

std::vector<QString> Labels(std::initializer_list<const char*> texts)
{
    std::vector<QString> labels;
    for (const char* text : texts) {
        labels.push_back(Literal(text));
    }
    return labels;
}

SliderSpec Fade(float value = 0)
{
    return {CS::fade(), value, 0, 100};
}

QColor Rgb(uint32_t rgb)
{
    return QColor::fromRgb(static_cast<QRgb>(0xFF000000u | rgb));
}

ParamRow FadeRow()
{
    return {.sliders = {Fade()}};
}

ParamRow ThreeLevels(float lines, float brightness, float contrast, QStringList overlays = {})
{
    return {.sliders = {{CS::Lines(), lines, 0, 100},
                        {CS::Brightness(), brightness, 0, 100},
                        {CS::Contrast(), contrast, 0, 100},
                        Fade()},
            .overlays = std::move(overlays)};
}

ParamRow SketcherRow()
{
    return {.sliders = {{CS::Mask() + Literal(" 1"), 21, 0, 255},
                        {CS::Mask() + Literal(" 2"), 7, 0, 255},
                        {CS::Magic1(), 160, 0, 255},
                        {CS::Magic2(), 224, 0, 255},
                        Fade()},
            .fills = {Rgb(0x000000), Rgb(0xFFFFFF)},
            .colorBtns = std::vector<int32_t>{0x000000, 0xFFFFFF}};
}

ParamRow HdrRow()
{
    return {.sliders = {{CS::Blur(), 23, 0, 100}, {CS::Unsharp(), 90, 0, 100}, {CS::Saturation(), 0, 0, 100}}};
}

ParamRow FattalRow()
{
    return {.sliders = {{CS::Magic(), 10, 0, 100}, {CS::Magic1(), 90, 0, 100}, {CS::Magic2(), 0, 0, 100}}};
}

ParamRow FilmRow()
{
    return {.sliders = {{Literal("InputShift"), 42, 0, 100}, {Literal("OutputShift"), 92, 0, 100}}};
}

ParamRow StencilerRow(int number, float intensity, float gamma, uint32_t color)
{
    return {.sliders = {{CS::Intensity(), intensity, 0, 100},
                        {CS::Gamma(), gamma, 0, 255},
                        {CS::Median(), 3, 0, 100},
                        {CS::Borders(), 100, 0, 100},
                        Fade(30)},
            .fills = {Rgb(color)},
            .colorBtns = std::vector<int32_t>{static_cast<int32_t>(color)},
            .overlays = {QStringLiteral("paper%1.jpg").arg(number)}};
}

ParamRow CentreRow(std::vector<SliderSpec> sliders, bool EffectParameterTable::*flag)
{
    return {.sliders = std::move(sliders), .further = Further::CentreCursor, .flag = flag};
}

QHash<QString, ParamRow> BuildRows()
{
    QHash<QString, ParamRow> rows;
    const auto add = [&rows](const char* title, ParamRow row) { rows.insert(Literal(title), std::move(row)); };
    using T = EffectParameterTable;

    // FX
    add("None", {.noSettings = true, .further = Further::None});
    add("Light Cross", {.sliders = {{CS::Brightness(), 50, 0, 100}, {CS::Contrast(), 50, 0, 100}, Fade()}});
    add("B&W", {.sliders = {{CS::Intensity(), 0, 0, 100}, Fade()},
                .btnValues = std::vector<int32_t>{1},
                .fills = {Rgb(0xFF0000), Rgb(0xFFA500), Rgb(0xFFFF00), Rgb(0x008000), Rgb(0x00FFFF), Rgb(0x0000FF),
                          Rgb(0x800080), Rgb(0xFF00FF)},
                .further = Further::BlackAndWhite});
    for (const char* title : {"Twilight", "Seafoam", "Dodger", "Drama", "Retro", "Cinerama", "Warm Amber",
                              "Warm Color", "Sunny", "Vintage Ivory", "Crisp", "Vibrant", "Sharpen", "Emboss"}) {
        add(title, FadeRow());
    }
    add("Film", FilmRow());
    add("Film B&W", FilmRow());
    add("Vintage", {.sliders = {{CS::Amount(), 50, 0, 100}, Fade()},
                    .radio = Labels({"v1", "v2", "v3", "v4"}),
                    .btnValues = std::vector<int32_t>{1}});
    add("Lomo", {.sliders = {{CS::Vignette(), 31, 0, 100},
                             {CS::Amount(), 45, 0, 100},
                             {CS::Contrast(), 0, 0, 100},
                             Fade()},
                 .radio = Labels({"L1", "L2", "L3", "L4", "L5"}),
                 .btnValues = std::vector<int32_t>{1}});
    add("Orton", {.sliders = {{CS::Blur(), 45, 0, 45}, {CS::Amount(), 32, 0, 100}}});
    add("Crossprocess", {.sliders = {Fade()},
                         .radio = std::vector<QString>{CS::Red(), CS::Green(), CS::Blue()},
                         .btnValues = std::vector<int32_t>{1}});
    add("Crossprocessing", {.sliders = {{CS::Contrast(), 10, 0, 100}, {CS::Amount(), 50, 0, 100}, Fade()},
                            .radio = std::vector<QString>{CS::mode1(), CS::mode2()},
                            .btnValues = std::vector<int32_t>{1}});
    add("B&W Blur", {.sliders = {{CS::Blur(), 50, 0, 100}, {CS::Amount(), 25, 0, 100}}});
    add("B&W Vintage", {.sliders = {{CS::Amount(), 50, 0, 100}}});
    add("B&W Cross", {.sliders = {{CS::Contrast(), 0, 0, 100}, {CS::Amount(), 14, 0, 100}}});
    add("B&W HDR", {.sliders = {{CS::Blur(), 23, 0, 100}, {CS::Unsharp(), 90, 0, 100}}});
    add("HDR 1", HdrRow());
    add("HDR 2", HdrRow());
    add("Vignette", {.sliders = {{CS::radius(), 25, 0, 100}, Fade()},
                     .radio = Labels({"Srt", "Sin", "Square"}),
                     .btnValues = std::vector<int32_t>{1},
                     .fills = {Rgb(0xFFFFFF)},
                     .colorBtns = std::vector<int32_t>{0xFFFFFF}});
    add("Noise Reduction", {.sliders = {{Literal("Denoising"), 100, 0, 100}, {Literal("Details"), 50, 0, 100}}});

    // Blur
    add("Blur", {.sliders = {{CS::Blur(), 31, 0, 100}, Fade(20)},
                 .minValue = std::vector<int32_t>{0, 0, 0},
                 .maxValue = std::vector<int32_t>{100, 100, 100}});
    add("Lens Blur", {.sliders = {{Literal("Lightness"), 25, 0, 100}, {CS::radius(), 25, 0, 100}},
                      .radio = Labels({"Shape", "Octagon", "Discrete"}),
                      .btnValues = std::vector<int32_t>{1}});
    add("Smart Blur",
        {.sliders = {{CS::Max_blur(), 15, 0, 100}, {CS::Brightness(), 60, 0, 100}, Fade()}});
    add("Motion blur", {.sliders = {{CS::Distance(), 65, 0, 100}, {CS::Angle(), 40, 0, 180}, Fade()}});
    add("Focal Zoom", {.sliders = {{CS::Zoom_Blur(), 31, 0, 100},
                                   {CS::radius(), 25, 0, 100},
                                   {CS::Hardness(), 65, 0, 100},
                                   Fade()},
                       .further = Further::FocalZoom,
                       .flag = &T::a});
    add("Radial Blur", CentreRow({{CS::Blur(), 20, 0, 100}}, &T::ab));

    // Artistic
    add("Polygon", {.sliders = {{Literal("Density"), 50, 0, 100}, Fade(25)}});
    add("Halftone Dots",
        {.sliders = {{CS::point_size(), 3, 0, 10}, {CS::Contrast(), 50, 0, 100}, Fade()}});
    add("Motion", {.sliders = {{CS::Hue(), 100, 0, 180},
                               {CS::Distance(), 20, 0, 100},
                               {CS::Angle(), 40, 0, 180},
                               {CS::Noise(), 10, 0, 100},
                               Fade()},
                   .further = Further::Motion});
    add("Poster", {.sliders = {{CS::Color(), 8, 0, 100}, {CS::Details(), 80, 0, 100}, Fade()}});
    add("Cartoonizer", {.sliders = {{CS::Mask() + Literal("1"), 21, 0, 100},
                                    {CS::Mask() + Literal(" 2"), 7, 0, 100},
                                    {CS::Magic1(), 190, 0, 255},
                                    {CS::Magic2(), 240, 0, 255},
                                    {CS::Median(), 27, 0, 100},
                                    Fade()}});
    add("Comic", {.sliders = {{CS::Lines(), 80, 0, 100}, {CS::Brightness(), 80, 0, 100}, Fade()},
                  .overlays = {QStringLiteral("papertexture.png")}});
    add("Old Paper", ThreeLevels(25, 100, 100, {QStringLiteral("strokes.png"), QStringLiteral("papertexture.png")}));
    add("Gouache", ThreeLevels(50, 100, 35, {QStringLiteral("strokes.png")}));
    add("Pastel", ThreeLevels(50, 50, 50, {QStringLiteral("strokes.png")}));
    add("Sketcher", ThreeLevels(40, 50, 50, {QStringLiteral("strokes.png")}));
    add("Sketcher1", SketcherRow());
    add("Sketcher2", SketcherRow());
    add("Pencil", {.sliders = {{CS::Amount(), 15, 0, 100},
                               {CS::Length(), 15, 0, 100},
                               {CS::Details(), 50, 0, 100},
                               Fade()}});
    add("Contours", ThreeLevels(50, 50, 50));
    add("WaterColor", ThreeLevels(65, 65, 70));
    add("Oil", {});
    add("Neon", ThreeLevels(50, 50, 50));
    add("Shears", {.sliders = {{Localized("drawing_brush_option_thickness", "Size"), 40, 0, 100},
                               {Localized("drawing_brush_option_angle", "Angle"), 45, 0, 360}},
                   .further = Further::Shears});
    add("Fattal1", FattalRow());
    add("Fattal2", FattalRow());

    // Pop Art
    add("Spotted", {.sliders = {{CS::point_size(), 2, 1, 5}, {CS::Hue(), 0, -180, 180}, Fade()},
                    .further = Further::Spotted});
    add("Off Grid", {.sliders = {{CS::point_size(), 5, 1, 10}, {CS::Hue(), 180, 0, 360},
                                 {Literal("Dissolve"), 20, 0, 100}}});
    add("Gradient Color", {.sliders = {{CS::Hue(), 0, 0, 360}, Fade()},
                           .fills = {Rgb(0xFB4877), Rgb(0x09DFE1)},
                           .colorBtns = std::vector<int32_t>{0xFB4877, 0x09DFE1},
                           .further = Further::GradientColor});
    add("Holga1", {.sliders = {{CS::Left(), 25, 0, 100},
                               {CS::Right(), 25, 0, 100},
                               {CS::Vignette(), 0, 0, 100},
                               Fade()},
                   .overlays = {QStringLiteral("holgaart.png")}});
    add("Holga2", {.sliders = {{CS::Left(), 3, 0, 100}, {CS::Right(), 3, 0, 100}, Fade()}});
    for (const char* title : {"Colors 1", "Colors 2", "Colors 3", "Colors 4"}) {
        add(title, {.sliders = {Fade(50)}});
    }
    add("Popart Colors", {.sliders = {Fade(60)}, .further = Further::PopartColors});
    add("Popart", {.sliders = {{CS::Hue() + Literal("1"), 10, 0, 360},
                               {CS::Hue() + Literal("2"), 300, 0, 360},
                               {CS::Hue() + Literal("3"), 220, 0, 360},
                               {CS::Hue() + Literal("4"), 60, 0, 360},
                               {CS::Saturation(), 45, 0, 100}}});

    // Paper
    add("Stenciler1", StencilerRow(1, 128, 30, 0xBB5500));
    add("Stenciler2", StencilerRow(2, 0, 254, 0x523C00));
    add("Stenciler3", StencilerRow(3, 0, 150, 0x00086B));
    add("Stenciler4", StencilerRow(4, 0, 255, 0x311800));
    add("Stenciler5", StencilerRow(5, 0, 155, 0x39005A));
    add("Stenciler6", StencilerRow(6, 0, 155, 0x522800));
    add("Stenciler7", StencilerRow(7, 0, 155, 0x313431));
    add("Stenciler8", StencilerRow(8, 0, 155, 0x7300FF));

    // Distort
    add("Mirror", {.sliders = {{CS::Offset(), 0, 0, 100}},
                   .radioTwo = std::vector<std::vector<QString>>{{CS::Horizontal(), CS::Vertical()},
                                                                 {CS::mode1(), CS::mode2()}},
                   .btnValues = std::vector<int32_t>{1, 1}});
    add("Pixelize", {.sliders = {{CS::Amount(), 4, 1, 20}}});
    add("Caricature", CentreRow({{CS::radius(), 100, 0, 100}}, &T::aa));
    add("Fish Eye", CentreRow({{CS::radius(), 100, 0, 100}}, &T::aaa));
    add("Swirled", CentreRow({{CS::Angle(), 45, -180, 180}, {CS::radius(), 100, 0, 100}}, &T::aaaaa));
    add("Cylinder Mirror", {.further = Further::Mipmap});
    add("Chopped", {});
    add("Fan", {.sliders = {{CS::radius(), 100, 0, 100}}, .further = Further::MipmapCentreCursor, .flag = &T::aaaa});
    add("Water", CentreRow({{Literal("Phase"), 180, 0, 360}, {Literal("Wave"), 50, 1, 100},
                            {Literal("Radius"), 50, 0, 100}},
                           &T::ax));

    // Colors
    add("Color Splash", {.noSettings = true});
    add("Invert", {.sliders = {{CS::Amount(), 100, 0, 360}}});
    return rows;
}

const QHash<QString, ParamRow>& Rows()
{
    static const QHash<QString, ParamRow> rows = BuildRows();
    return rows;
}

const ParamRow* FindRow(const QString& title)
{
    const auto found = Rows().constFind(title);
    return found == Rows().constEnd() ? nullptr : &found.value();
}

// The five gradient buttons of "Gradient Color", top to bottom.
constexpr std::pair<QRgb, QRgb> kGradientPairs[5] = {
    {0xFFFB4877, 0xFF09DFE1}, {0xFFD6215C, 0xFFE88A04}, {0xFFF38A50, 0xFF844C4D},
    {0xFFEC7439, 0xFF65059E}, {0xFFB4BE54, 0xFFB8774C},
};

QLinearGradient VerticalGradient(QColor first, QColor second)
{
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
    gradient.setColorAt(0, first);
    gradient.setColorAt(1, second);
    return gradient;
}

}  // namespace

EffectParameterTable::EffectParameterTable(IEffectPageHooks& page, IOverlayTextureLoader& overlays)
    : m_page(page), m_overlays(overlays)
{
}

std::shared_ptr<Editor::Effects::MyImage> EffectParameterTable::InitializeEffectsParams(int32_t menuInd,
                                                                                      int32_t itemInd,
                                                                                      Parametrs& param)
{
    m_page.PageParametrs().mipmapMode = false;
    m_page.CollapseEffectCursor();
    return InitializeEffectsParamsOfTitle(EfectCategoris::Entry(menuInd, itemInd).Key, param);
}

std::shared_ptr<Editor::Effects::MyImage> EffectParameterTable::InitializeEffectsParamsParalel(int32_t menuInd,
                                                                                             int32_t itemInd,
                                                                                             Parametrs& param)
{
    return InitializeEffectsParams(menuInd, itemInd, param);
}

QStringList EffectParameterTable::Titles()
{
    return Rows().keys();
}

std::shared_ptr<Editor::Effects::MyImage> EffectParameterTable::InitializeEffectsParamsOfTitle(const QString& title,
                                                                                             Parametrs& param)
{
    static const ParamRow defaults;
    const ParamRow* found = FindRow(title);
    const ParamRow& row = found ? *found : defaults;

    if (!row.overlays.isEmpty()) {
        QStringList paths;
        for (const QString& file : row.overlays) {
            paths.append(EffectOperationTable::OverlayPath(file));
        }
        m_overlays.LoadeImageSetToMasivs(paths, param);
    }

    const auto placeCentre = [&](double x, double y) {
        param.effectCursorX = x;
        param.effectCursorY = y;
        bool& chosenBefore = this->*row.flag;
        if (!chosenBefore) {
            chosenBefore = true;
        } else {
            m_page.CursorInitTransform(param);
        }
    };
    const auto centreFromPage = [&] {
        const QPointF centre = m_page.EffectCentre();
        placeCentre(centre.x(), centre.y());
    };

    Parametrs::Array<std::shared_ptr<QLinearGradient>> gradients;
    switch (row.further) {
    case Further::Nothing:
        break;
    case Further::CentreCursor:
        centreFromPage();
        break;
    case Further::MipmapCentreCursor:
        m_page.PageParametrs().mipmapMode = true;
        centreFromPage();
        break;
    case Further::FocalZoom:
        // In percent like every other centre, so that each level places it
        // in its own pixels: the middle of the picture.
        m_page.PageParametrs().mipmapMode = true;
        placeCentre(50.0, 50.0);
        break;
    case Further::None:
        m_page.ResetForNone();
        break;
    case Further::PopartColors:
        if (!ff) {
            ff = true;
        } else {
            m_page.PageParametrs().mipmapMode = true;
        }
        break;
    case Further::GradientColor: {
        m_page.PageParametrs().mipmapMode = true;
        gradients.emplace();
        for (const auto& [first, second] : kGradientPairs) {
            gradients->push_back(std::make_shared<QLinearGradient>(VerticalGradient(QColor::fromRgba(first),
                                                                                    QColor::fromRgba(second))));
        }
        QColor first = QColor::fromRgba(kGradientPairs[0].first);
        QColor second = QColor::fromRgba(kGradientPairs[0].second);
        first.setAlphaF(0.8f);
        second.setAlphaF(0.8f);
        gradientBrushChanges = VerticalGradient(first, second);
        gradientColorIsClick = true;
        break;
    }
    case Further::Shears:
        param.rbtnValue = 0;
        ShearEffectIsworq = true;
        break;
    case Further::BlackAndWhite:
        sunlesstanIsworq = true;
        break;
    case Further::Mipmap:
        m_page.PageParametrs().mipmapMode = true;
        break;
    case Further::Spotted:
        // The drawing engine's Overlay blend.
        m_page.SetCurentBlendmode(11);
        break;
    case Further::Motion:
        sliderNameChek = CS::colorize1();
        break;
    }

    Parametrs::Array<QString> names;
    Parametrs::Array<float> values;
    Parametrs::Array<int32_t> minimums;
    Parametrs::Array<int32_t> maximums;
    if (!row.sliders.empty()) {
        names.emplace();
        values.emplace();
        minimums.emplace();
        maximums.emplace();
        for (const SliderSpec& slider : row.sliders) {
            names->push_back(slider.label);
            values->push_back(slider.value);
            minimums->push_back(slider.min);
            maximums->push_back(slider.max);
        }
    }
    Parametrs::Array<std::shared_ptr<QBrush>> brushes;
    if (!row.fills.empty()) {
        brushes.emplace();
        for (const QColor& fill : row.fills) {
            brushes->push_back(std::make_shared<QBrush>(fill));
        }
    }

    param.isNoteSetings = row.noSettings;
    param.brushButneList = std::move(gradients);
    param.radioBtnName = row.radio;
    param.radioBtnNameTwo = row.radioTwo;
    param.btnValues = row.btnValues;
    param.sliderName.reset();
    param.namesSlider = std::move(names);
    param.defaultValue = std::move(values);
    param.minValue = row.minValue ? row.minValue : std::move(minimums);
    param.maxValue = row.maxValue ? row.maxValue : std::move(maximums);
    param.brush = std::move(brushes);
    param.colorBtns = row.colorBtns;
    param.isChek = true;

    auto source = m_page.LastSourceImage();
    if (!source) {
        throw std::out_of_range("the effect page has no source image");
    }
    return source;
}

}  // namespace Quorbel
