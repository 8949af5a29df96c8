/*
 * Covers inverting, the draw mode with its pointer strokes, and the ways out of the page. Entering
 * draw mode flattens the scene into one layer and stacks it with the brush layer; presses and
 * moves then add strokes to that brush layer. Leaving the mode either keeps the strokes or wipes
 * them, and afterwards the normal scene is restored. Save and Close first leave draw mode if it is
 * on and keep the page open; a second call then writes the result or closes. The flag drawMode
 * decides whether pointer input paints.
 */
#include "retouch/shape-mask/ShapeMask.h"

#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "lumetra/UImage.h"
#include "controls/panels/BrushSizeSettingsControl.h"
#include "controls/panels/OnBrushSettingsChanged.h"
#include "editor/sprites/Sprite.h"
#include "editor/toolpages/TempPng.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "effects-core/settings/EffectSettingsControl.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/MaskBrush.h"
#include "platform/drawing/MaskBrushInfo.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/drawing/Touch.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/ToolCanvas.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

namespace {
Q_LOGGING_CATEGORY(lcShapeMaskDrawCaught, "quorbel.retouch.shape-mask")
} // namespace

namespace Quorbel::Editor::ShapeMasks {

// Undoes two mappings, outer one first: from the viewport to the scene, then from the scene into
// the panel's own coordinates. Scrolling and zoom therefore do not shift a stroke against the
// photo.
QPointF ShapeMask::PhotoPointOf(QPointF viewportPoint) const
{
    return m_panelProxy->sceneTransform().inverted().map(
        ImageAreaGrid->viewportTransform().inverted().map(viewportPoint));
}

// --- invert ---

void ShapeMask::Invert_Click()
{
    if (!context || !sourceSprite) {
        // A click on a checkable button has already flipped it, so it is set back to the state
        // that still holds.
        Invert->setChecked(isInvertChecked);
        return;
    }
    isChange = true;
    isInvertChecked = !isInvertChecked;
    Invert->setChecked(isInvertChecked);
    // Strokes kept while inverted lie over the whole scene, else under it.
    ImagePathBackgraund->setZValue(isInvertChecked ? 2 : -1);
    // Nothing is rendered anew: both pictures exist already and just trade places.
    ShowBackgroundElements();
}

// --- draw mode ---

void ShapeMask::DrawBtn_Toggled(bool checked)
{
    // Unchecking also comes from the two LeaveDrawMode methods, which have dealt with the strokes
    // and cleared drawMode before this runs.
    if (checked) {
        if (!context || !shapeSprite) {
            // Without the blocker, unchecking would call this method again and run the leaving
            // branch for a mode that was not entered.
            const QSignalBlocker blocker(DrawBtn);
            DrawBtn->setChecked(false);
            return;
        }
        Top_panel->hide();
        DrawTopPanel->show();
        gridSettings->hide();
        PanelOfMask->hide();
        SetLayerBrush();
        // A radio button that is already checked emits no signal when checked again, so the
        // handler is called directly in that case.
        if (OriginalBtn->isChecked())
            OriginalBtn_Checked();
        else
            OriginalBtn->setChecked(true);
        ImagePathBackgraund->hide();
        return;
    }
    DrawTopPanel->hide();
    Top_panel->show();
    BrushControl->Hide();
    ImagePathBackgraund->show();
    gridSettings->show();
    PanelOfMask->show();
    // Close sets this flag before it discards the strokes, and that path has not restored the
    // scene yet. Applying restores it by itself. The exchange uses the flag up, so the next time
    // draw mode ends it starts out false.
    if (std::exchange(editrCloseIs, false))
        RestoreScene();
}

void ShapeMask::SetLayerBrush()
{
    // Set when strokes were applied while inverted. The engine is then refilled from the two
    // sprites alone; otherwise its present layers are flattened.
    if (invertDoneBrush) {
        // The strokes are flattened with the scene below, not counted twice.
        drawEngine->RemoveAll();
        sourceSprite->AddLayerToDrawEngine(drawEngine, nullptr);
        shapeSprite->AddLayerToDrawEngine(drawEngine, nullptr);
    }
    const std::unique_ptr<Lumetra::UImage> flattened = RenderOffscreen();
    cutShapeLay = std::make_shared<LumetraC::Layer>();
    cutShapeLay->SetTexture(flattened->InnerUImage());
    cutShapeLay->SetWidth(layerWidth);
    cutShapeLay->SetHeight(layerHeight);
    drawEngine->RemoveAll();
    // The flattened layer now stands in for both sprites.
    sourceSprite->setVisible(false);
    shapeSprite->setVisible(false);
    // The same stacking as the z value in Invert_Click: strokes above the scene while inverted,
    // below it otherwise.
    if (isInvertChecked) {
        drawEngine->AddLayer(cutShapeLay);
        drawEngine->AddLayer(LayerBrush);
    } else {
        drawEngine->AddLayer(LayerBrush);
        drawEngine->AddLayer(cutShapeLay);
    }
    drawMode = true;
    letRender = true;
}

void ShapeMask::OriginalBtn_Checked()
{
    // The running stroke is closed before the flag changes, so one stroke does not mix drawing and
    // erasing.
    EndStroke();
    TitleText->setText(ToolPageMessage::Text("gen_erase", "Erase"));
    if (brushInfo)
        brushInfo->IsDraw = true;
    letRender = true;
}

void ShapeMask::MaskBtn_Checked()
{
    EndStroke();
    TitleText->setText(ToolPageMessage::Text("gen_draw", "Draw"));
    if (brushInfo)
        brushInfo->IsDraw = false;
    letRender = true;
}

void ShapeMask::LeaveDrawModeApplying()
{
    EndStroke();
    drawEngine->RemoveAll();
    // Inverted, the strokes stay in LayerBrush and the flag records that. Otherwise they are
    // rendered on their own into wbPath and shown by a separate item. The flag is set before
    // RestoreScene in both cases.
    if (isInvertChecked) {
        invertDoneBrush = true;
        RestoreScene();
    } else {
        invertDoneBrush = false;
        drawEngine->AddLayer(LayerBrush);
        const std::unique_ptr<Lumetra::UImage> strokes = RenderOffscreen();
        wbPath = strokes->InnerUImage()->Pixels().convertToFormat(QImage::Format_ARGB32);
        ImagePathBackgraund->setPixmap(QPixmap::fromImage(wbPath));
        ImagePathBackgraund->setTransform(QTransform::fromScale(width / wbPath.width(), height / wbPath.height()));
        RestoreScene();
    }
    // Cleared before the button is unchecked, because unchecking runs DrawBtn_Toggled at once.
    drawMode = false;
    DrawBtn->setChecked(false);
}

void ShapeMask::LeaveDrawModeDiscarding()
{
    EraseStrokes();
    invertDoneBrush = false;
    drawMode = false;
    DrawBtn->setChecked(false);
    // Releases are ignored outside draw mode, so a finger still down would otherwise stay counted
    // and make the next press look like a second finger.
    m_pointersDown = 0;
}

void ShapeMask::RefreshBtn_Click()
{
    if (photoBrush)
        EraseStrokes();
}

void ShapeMask::EraseStrokes()
{
    EndStroke();
    // Strokes kept by an earlier apply go too.
    wbPath = QImage(static_cast<int>(layerWidth), static_cast<int>(layerHeight), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels until it is filled.
    wbPath.fill(Qt::transparent);
    ImagePathBackgraund->setPixmap(QPixmap::fromImage(wbPath));
    if (sourceImg && context)
        sourceImg->InnerUImage()->Clear(*context, Qt::transparent);
    // The first move of the next stroke enables it again.
    RefreshBtn->setEnabled(false);
    letRender = true;
}

void ShapeMask::brushSettings_onChanged(const Controls::OnBrushSettingsChanged& e)
{
    // The scale is a divisor below; this form of the test turns away zero, negative values and
    // NaN.
    if (!brushInfo || !(scaleX > 0))
        return;
    hardness = static_cast<float>(e.Hardness);
    brushWidth = static_cast<float>(e.BrushSize);
    Controls::BrushSizeSettingsControl::Scale = brushZoom * scaleX;
    // A zoomed-in view shows the photo larger: the same width on screen is
    // fewer photo pixels.
    const float scale = static_cast<float>(scaleX) * brushZoom;
    // A brush size of 30 gives a width of 40 at scale 1 and of 20 at scale 2. The hardness term
    // shrinks as hardness grows: at size 30 and scale 2 it is 7.5 for hardness 0 and 0 for
    // hardness 100. Opacity starts at 0.1, so 0.5 becomes 0.55.
    brushInfo->BrushWidth = brushWidth * 2.f / 1.5f / scale;
    brushInfo->BrushHardness = (100 - hardness) / 100 * (brushWidth / scale * 0.5f);
    brushInfo->BrushOpacity = static_cast<float>(0.1 + 0.9 * e.Opacity);
}

// --- pointer input ---

void ShapeMask::PointerPressed(const Platform::PointerRoutedEventArgs& e)
{
    if (!drawMode)
        return;
    ++m_pointersDown;
    // The press just arms a stroke; the brush is made on the first move, so a tap without movement
    // paints nothing.
    if (m_pointersDown == 1) {
        pressedIzWorq = true;
        addBrush = true;
        positionPrssd = PhotoPointOf(e.GetCurrentPoint(ImageAreaGrid->viewport()).Position);
    } else {
        // Two fingers never paint.
        EndStroke();
        pressedIzWorq = false;
    }
    for (QPushButton* b : {editor_close1, done1})
        b->setEnabled(false);
}

void ShapeMask::PointerMoved(const Platform::PointerRoutedEventArgs& e)
{
    if (!drawMode) {
        letRender = true;
        return;
    }
    if (!pressedIzWorq || m_pointersDown != 1)
        return;
    const QPointF point = PhotoPointOf(e.GetCurrentPoint(ImageAreaGrid->viewport()).Position);
    // Compared with the point of the press, not with the previous move, so jitter on the spot does
    // not start a stroke.
    if (point == positionPrssd)
        return;
    // The exchange makes one brush per press; later moves add their points to it.
    if (std::exchange(addBrush, false)) {
        photoBrush = std::make_shared<LumetraC::MaskBrush>(brushInfo);
        LayerBrush->AddBrush(photoBrush);
        RefreshBtn->setEnabled(true);
    }
    if (!photoBrush)
        return;
    isChange = true;
    photoBrush->Add(LumetraC::Touch{point, -1.f});
    letRender = true;
}

void ShapeMask::PointerReleased(const Platform::PointerRoutedEventArgs&)
{
    if (!drawMode)
        return;
    if (pressedIzWorq)
        EndStroke();
    pressedIzWorq = false;
    // Kept from going below zero, since a release can arrive after the count was reset.
    m_pointersDown = std::max(0, m_pointersDown - 1);
    for (QPushButton* b : {editor_close1, done1})
        b->setEnabled(true);
}

void ShapeMask::EndStroke()
{
    // photoBrush still points to the last stroke after it has ended. While addBrush is set, the
    // new press has not moved and that brush belongs to an earlier stroke, so it is left alone.
    if (photoBrush && !addBrush) {
        photoBrush->End();
        letRender = true;
    }
    addBrush = false;
}

// --- result ---

QImage ShapeMask::RenderResult()
{
    const auto& layers = drawEngine->Layers();
    // RestoreScene may or may not have put the brush layer in; the search keeps it from being
    // added twice.
    if (std::find(layers.begin(), layers.end(), LayerBrush) == layers.end())
        drawEngine->AddLayer(LayerBrush);
    const std::unique_ptr<Lumetra::UImage> scene = RenderOffscreen();
    drawEngine->RemoveAll();
    auto back = std::make_shared<LumetraC::XUImage>();
    // The result takes two passes: the scene is rendered by itself first, then laid over this back
    // picture, chosen as in ShowBackgroundElements.
    back->SetSource(*context, isInvertChecked ? SourceImageBitmap : wbBackGround);
    auto backLayer = std::make_shared<LumetraC::Layer>();
    backLayer->SetTexture(back);
    backLayer->SetWidth(layerWidth);
    backLayer->SetHeight(layerHeight);
    auto sceneLayer = std::make_shared<LumetraC::Layer>();
    sceneLayer->SetTexture(scene->InnerUImage());
    sceneLayer->SetWidth(layerWidth);
    sceneLayer->SetHeight(layerHeight);
    drawEngine->AddLayer(backLayer);
    drawEngine->AddLayer(sceneLayer);
    const std::unique_ptr<Lumetra::UImage> result = RenderOffscreen();
    QImage picture = result->InnerUImage()->Pixels().convertToFormat(QImage::Format_ARGB32);
    RestoreScene();
    return picture;
}

// Returns true when the result has been handed on and the page can go, false when it stays.
QCoro::Task<bool> ShapeMask::Save()
{
    if (DrawBtn->isChecked()) {
        // Apply in draw mode keeps the strokes; the page stays.
        LeaveDrawModeApplying();
        co_return false;
    }
    if (!drawEngine || !context || !DestinationPipe)
        co_return false;
    const QPointer<ShapeMask> self = this;
    ShowLoading();
    try {
        // RenderResult runs to its end before the await begins, so the file is written from a
        // finished picture, and its errors reach the same handler.
        auto saving = SaveToTempPngAsync(RenderResult());
        IO::WFile file = co_await saving;
        if (!self)
            co_return false;
        file.OriginSources = SourceImageFile.OriginSources + (bgFile ? bgFile->OriginSources : QString());
        file.IsSticker = SourceImageFile.IsSticker;
        // Written first, because the next line moves the file away.
        ImageSourcesPipe().Write(file.OriginSources);
        DestinationPipe->Write(std::move(file));
        DisposDX();
        HidLoading();
        co_return true;
    } catch (const std::exception& error) {
        qCInfo(lcShapeMaskDrawCaught) << "ShapeMask::Save carried on after"
                                      << Quorbel::Diagnostics::ExceptionText(error);
    }
    // The exception may also arrive after the page is gone. Otherwise the swap chain is bound
    // again, in case the error struck during offscreen rendering.
    if (self) {
        HidLoading();
        if (context)
            context->Bind(swapChainPresenter);
        letRender = true;
        ToolPageMessage::Report(ToolPageMessage::SomethingWentWrong());
    }
    co_return false;
}

QCoro::Task<bool> ShapeMask::Close()
{
    editrCloseIs = true;
    if (DrawBtn->isChecked()) {
        // Close in draw mode throws the strokes away and asks nothing.
        LeaveDrawModeDiscarding();
        co_return false;
    }
    const QPointer<ShapeMask> self = this;
    auto closing = EditorComponent::Close();
    const bool left = co_await closing;
    if (!self)
        co_return left;
    // Left set, the flag would make the next end of draw mode look like a close.
    if (!left) {
        // The user keeps the page: it is not closing any more.
        editrCloseIs = false;
        co_return false;
    }
    // The engine goes a little later, once the way back has been drawn.
    QTimer::singleShot(2000, [page = QPointer<ShapeMask>(this)] {
        // The page may be deleted within the two seconds, hence the guarded pointer.
        if (page)
            page->DisposDX();
    });
    co_return true;
}

} // namespace Quorbel::Editor::ShapeMasks
