/*
 * Renders what lies behind the shape and keeps the screen in step with it. The choosers answer
 * through two pipes that are read when the page is activated; such an answer, a slider, the blend
 * mode or the black-and-white button changes the stored settings and then goes through
 * ReapplyBackground. That draws photo and cover into one texture with the shared draw engine and
 * shows it, trading places with the source picture while inverted. Pictures load off the UI
 * thread, so a request number picks the latest choice and a load count governs the loading
 * display.
 */
#include "retouch/shape-mask/ShapeMask.h"

#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "lumetra/UImage.h"
#include "controls/sliders/SliderControl.h"
#include "core/async/FireAndForget.h"
#include "core/files/RunOnPool.h"
#include "editor/core/Editor.h"
#include "editor/core/IEditorSharing.h"
#include "editor/sprites/Sprite.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "effects-core/MemoryTiers.h"
#include "effects-core/settings/EffectSettingsControl.h"
#include "platform/drawing/BitmapInfo.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/Slider.h"
#include "retouch/shape-mask/BackgroundColorText.h"
#include "retouch/shape-mask/ShapeGeometry.h"
#include "shell/popups/PopupFrame.h"

#include <QGraphicsPixmapItem>
#include <QImageReader>
#include <QPixmap>
#include <QPushButton>

namespace {
Q_LOGGING_CATEGORY(lcShapeMaskBackgroundCaught, "quorbel.retouch.shape-mask")
} // namespace

namespace Quorbel::Editor::ShapeMasks {
namespace {

// The picture is stretched through the item's transform and its pixels stay untouched: one 2000
// pixels wide shown at a width of 500 gets the factor 0.25. A null picture empties the item and
// skips the division by its zero size.
void ShowPicture(QGraphicsPixmapItem* item, const QImage& picture, double width, double height)
{
    item->setPixmap(QPixmap::fromImage(picture));
    if (!picture.isNull())
        item->setTransform(QTransform::fromScale(width / picture.width(), height / picture.height()));
}

// The background picture at the working size of the memory the program may
// use, cropped to the photo's aspect.
QImage WorkingBackground(const QImage& decoded, QSizeF photo)
{
    QImage picture = decoded;
    try {
        const auto& tiers = Effects::MemoryTiers::ShapeMask();
        if (const auto size = Effects::MemoryTiers::WorkingSize(tiers, Effects::MemoryTiers::AppMemoryMiB(),
                                                                picture.width(), picture.height()))
            picture = picture.scaled(*size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } catch (const std::exception&) {
        // Without the program's memory figure the picture keeps its size.
    }
    // The crop comes after the scaling, so its rectangle is measured on the scaled picture and not
    // on the decoded one.
    return picture.copy(CentreCrop(picture.size(), photo)).convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Errors pass to the caller, and ReapplyBackground turns them into a message. The engine is
// emptied before and after because the scene and draw mode use it too.
void ShapeMask::RenderBackground()
{
    auto under = std::make_shared<LumetraC::XUImage>();
    // The flag alone is not enough: without a stored picture the plain colour is used, on a bitmap
    // of the layer's size.
    if (bgImgORColor && !m_backgroundPicture.isNull()) {
        under->SetSource(*context, m_backgroundPicture);
    } else {
        under->SetSource(*context, LumetraC::BitmapInfo(layerWidth, layerHeight));
        under->Clear(*context, color);
    }
    auto photo = std::make_shared<LumetraC::Layer>();
    photo->SetTexture(originImage->InnerUImage());
    photo->SetWidth(layerWidth);
    photo->SetHeight(layerHeight);
    auto cover = std::make_shared<LumetraC::Layer>();
    cover->SetTexture(under);
    cover->SetWidth(layerWidth);
    cover->SetHeight(layerHeight);
    // These settings act on the cover alone; the photo layer below gets none of them.
    cover->SetBlendMode(blendMode);
    cover->SetAlpha(static_cast<float>(opacityBackLayer));
    cover->SetHueValue(static_cast<float>(hueBackLayer));
    cover->SetBlurValue(static_cast<float>(blurBackLayer));
    cover->SetIsGray(isBlackAndWhiteActive);
    drawEngine->RemoveAll();
    drawEngine->AddLayer(photo);
    drawEngine->AddLayer(cover);
    const std::unique_ptr<Lumetra::UImage> rendered = RenderOffscreen();
    drawEngine->RemoveAll();
    // The sprite that shows the background while inverted shares the
    // texture, which outlives its wrapper.
    renderedBackground = rendered->InnerUImage();
    wbBackGround = renderedBackground->Pixels().convertToFormat(QImage::Format_ARGB32);
    // The engine is empty by now, so the scene has to be put back once there is a shape sprite.
    if (shapeSprite && !drawMode)
        RestoreScene();
}

void ShapeMask::ShowBackgroundElements()
{
    // Inverted, the sprite carries the rendered background and the item the source picture;
    // otherwise the sprite carries the photo and the item the background. RenderResult picks its
    // back layer by the same rule, so the two must change together.
    if (isInvertChecked) {
        if (sourceSprite)
            sourceSprite->SetTexture(renderedBackground);
        ShowPicture(ImageBackgraund, SourceImageBitmap, width, height);
    } else {
        if (sourceSprite && image)
            sourceSprite->SetTexture(image->InnerUImage());
        ShowPicture(ImageBackgraund, wbBackGround, width, height);
    }
    if (sourceSprite) {
        sourceSprite->SetWidth(width);
        sourceSprite->SetHeight(height);
        sourceSprite->SpriteRender();
    }
    letRender = true;
}

void ShapeMask::ReapplyBackground()
{
    // In draw mode the engine holds the flattened scene and the brush layer, which
    // RenderBackground would remove. The changed settings stay stored and count at the next
    // render.
    if (!context || drawMode)
        return;
    ShowLoading();
    try {
        RenderBackground();
        ShowBackgroundElements();
    } catch (const std::exception&) {
        BackgroundFailed();
        return;
    }
    // The loading display is shared with picture loads, so it stays up while one is still running.
    if (m_backgroundLoads == 0)
        HidLoading();
}

void ShapeMask::BackgroundFailed()
{
    if (m_backgroundLoads == 0)
        HidLoading();
    SetCommandsEnabled(m_backgroundLoads == 0 && m_shapeLoading == 0);
    ToolPageMessage::Report(ToolPageMessage::SomethingWentWrong());
}

void ShapeMask::ApplyColorText(const QString& text)
{
    // Parsed before anything is stored, so unreadable text leaves the current background as it
    // was.
    const std::optional<QColor> parsed = ParseBackgroundColor(text);
    if (!parsed) {
        ToolPageMessage::Report(ToolPageMessage::Text("error_message_something_wrong",
                                                      "Something went wrong, please try again."));
        return;
    }
    // Save adds the sources of bgFile to the result, and a colour has none. The last picture stays
    // in m_backgroundPicture, but the cleared flag keeps it out of the render.
    bgFile.reset();
    color = *parsed;
    bgImgORColor = false;
    isChange = true;
    ReapplyBackground();
}

// Loads may overlap. If picture A is request 1 and B request 2, two loads are running; when A ends
// first, its number differs from 2, so it is dropped and the display stays up for B.
QCoro::Task<void> ShapeMask::ApplyBackgroundPicture(IO::WFile file, bool isPhoto)
{
    if (!context)
        co_return;
    // The page can be destroyed while the picture loads, so this pointer is tested before any
    // member is touched after the await.
    const QPointer<ShapeMask> self = this;
    const int request = ++m_backgroundRequest;
    ++m_backgroundLoads;
    ShowLoading();
    SetCommandsEnabled(false);
    QImage cropped;
    try {
        // Off the UI thread: a large photo takes a while to decode and scale.
        auto preparing = IO::Detail::RunOnPoolAsync(
            [path = file.FileFullPath(), photo = QSizeF(layerWidth, layerHeight)] {
                QImageReader reader(path);
                // Turns the picture as its orientation tag says, so that the crop works on the
                // upright picture.
                reader.setAutoTransform(true);
                const QImage decoded = reader.read();
                return decoded.isNull() ? QImage() : WorkingBackground(decoded, photo);
            });
        cropped = co_await preparing;
    } catch (const std::exception& error) {
        // The picture stays null here, and the null test below reports the failure.
        qCInfo(lcShapeMaskBackgroundCaught) << "ShapeMask::ApplyBackgroundPicture carried on after"
                                            << Quorbel::Diagnostics::ExceptionText(error);
    }
    if (!self)
        co_return;
    // Counted down before the early returns, so that dropped and failed loads also leave the count
    // balanced.
    --m_backgroundLoads;
    // Only the latest choice is applied; an older one that arrives later is dropped.
    if (request != m_backgroundRequest) {
        if (m_backgroundLoads == 0)
            HidLoading();
        co_return;
    }
    // The context was tested before the await and may be gone by now. Nothing has been stored yet,
    // so a failure keeps the old background.
    if (cropped.isNull() || !context) {
        BackgroundFailed();
        co_return;
    }
    m_backgroundPicture = std::move(cropped);
    bgImgORColor = true;
    bgFile = isPhoto ? std::optional<IO::WFile>(file) : std::nullopt;
    isChange = true;
    ReapplyBackground();
    SetCommandsEnabled(m_shapeLoading == 0);
}

QCoro::Task<void> ShapeMask::ReadChooserAnswers()
{
    // An answer in this pipe ends the method, and the photo pipe is not looked at in that
    // activation. A result file wins over the colour text.
    if (!collageCategoryPipe.IsEmpty()) {
        const Resources::DetailArgsPtr args = collageCategoryPipe.Read();
        if (args && args->Result) {
            auto applying = ApplyBackgroundPicture(*args->Result, false);
            co_await applying;
        } else if (args) {
            ApplyColorText(args->BackgroundColor);
        }
        co_return;
    }
    if (!innerAddPhotoPipe.IsEmpty()) {
        const IO::WFile photo = innerAddPhotoPipe.Read();
        // Emptied before the await, so an activation during the load does not pick up the same
        // photo. An empty path means there is nothing to apply.
        innerAddPhotoPipe.Clear();
        if (!photo.FilePath().isEmpty()) {
            auto applying = ApplyBackgroundPicture(photo, true);
            co_await applying;
        }
    }
}

void ShapeMask::OnActivate()
{
    EditorComponent::OnActivate();
    FireAndForget(ReadChooserAnswers());
}

void ShapeMask::SetingsBackgroundBtn_Click()
{
    auto* frame = PopupFrame::CreatePopFrame();
    bool shown = false;
    try {
        // The chooser gets just the pipe's name; its answer is read in ReadChooserAnswers. A false
        // return and an exception both lead to closing the frame.
        shown = frame->Navigate(QStringLiteral("BackgroundChooser"),
                                QVariantMap{{QStringLiteral("ReturnValuePipe"), collageCategoryPipe.Name()}});
    } catch (const std::exception& error) {
        qWarning("%s", error.what());
    }
    if (!shown)
        frame->Close();
}

void ShapeMask::PhotoBackgroundBtn_Click()
{
    if (Editor::Popups)
        Editor::Popups->ChooseAddPhoto(innerAddPhotoPipe.Name());
}

void ShapeMask::SliderReleased(BackgroundSlider which)
{
    if (static_cast<std::size_t>(which) >= gridSettings->slider.size())
        return;
    const double value = gridSettings->slider[which]->PropsSlider->Value();
    switch (which) {
    case OpacitySlider:
        // The slider counts in percent and the layer's alpha in fractions: 35 becomes 0.35. Blur
        // and hue are passed on unscaled.
        opacityBackLayer = value / 100;
        break;
    case BlurSlider:
        blurBackLayer = value;
        break;
    case HueSlider:
        hueBackLayer = value;
        break;
    }
    isChange = true;
    ReapplyBackground();
}

void ShapeMask::BlackAndWhite_Click()
{
    isBlackAndWhiteActive = !isBlackAndWhiteActive;
    if (gridSettings && gridSettings->ColorBtn.size() == 3)
        gridSettings->ColorBtn[2]->setChecked(isBlackAndWhiteActive);
    isChange = true;
    ReapplyBackground();
}

void ShapeMask::BlendSelected(LumetraC::BlendModes mode)
{
    blendMode = mode;
    isChange = true;
    ReapplyBackground();
}

} // namespace Quorbel::Editor::ShapeMasks
