/*
 * Lets the user tilt a picture about two axes and drag it, then paints the part inside a fixed
 * frame. The slider and the drag change only PPImage and CTImage; ImageTransform joins them into
 * one matrix that PlaceImage gives to the screen element and RenderResult gives to the painter.
 * The window's size enters through m_scale on the outer group, which the rendering does not read.
 * LoadPictureAsync sets bmp, width and height, and the fitting, dragging and correcting methods
 * return early until it has.
 */
#include "editor/toolpages/Perspective.h"
#include "editor/toolpages/ToolPageMessage.h"
#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "editor/core/TimedLoadingOverlay.h"

#include "editor/toolpages/CanvasToolLayout.h"
#include "editor/toolpages/ManipulationItem.h"
#include "editor/toolpages/TempPng.h"

#include "controls/sliders/CicleSlider.h"
#include "core/async/FireAndForget.h"
#include "platform/ui/ToolCanvas.h"
#include "texts/AppResources.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QGraphicsScene>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {
Q_LOGGING_CATEGORY(lcPerspectiveCaught, "quorbel.editor.toolpages")
} // namespace

namespace Quorbel::Editor {

void PerspectiveImage::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    if (Preview.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawing over rect() and not at the preview's own size lets a reduced copy stand in for the
    // picture: a 4000 by 3000 picture has a 2048 by 1536 preview, still drawn over 4000 by 3000
    // units.
    painter->drawImage(rect(), Preview);
}

namespace {

constexpr double SideMargin = CanvasToolLayout::SideMargin;
// The screen copy's longer side; the saved result always uses the picture.
constexpr int PreviewSide = 2048;

} // namespace

Perspective::Perspective(QWidget* parent) : EditorComponent(parent)
{
    InitializeComponent();
}

// Defined here because the unique_ptr needs the complete CanvasToolLayout to delete it, and the
// header only declares that class.
Perspective::~Perspective() = default;

void Perspective::InitializeComponent()
{
    m_frame = std::make_unique<CanvasToolLayout>(*this);
    m_frame->Expose(LayotRoot, Canvas, BottomGrid, RotateSlider, RBGrid, editor_close, Done);
    RotateSlider->setAccessibleName(AppResources::effect_param_angle());
    QGraphicsScene* scene = Canvas->Scene();
    // Three levels: ImageParamsGrid carries the fit to the window, gr keeps the picture's pixel
    // coordinates and can clip, and Image and Border lie side by side in gr. Only Image is tilted,
    // so Border remains an upright reference for CorectImage.
    ImageParamsGrid = new QGraphicsRectItem;
    ImageParamsGrid->setPen(Qt::NoPen);
    ImageParamsGrid->setAcceptedMouseButtons(Qt::NoButton);
    scene->addItem(ImageParamsGrid);
    gr = new QGraphicsRectItem(ImageParamsGrid);
    gr->setPen(Qt::NoPen);
    gr->setAcceptedMouseButtons(Qt::NoButton);
    Image = new PerspectiveImage;
    Image->setParentItem(gr);
    Image->ManipulationDelta = [this](ManipulationItem&, Platform::ManipulationDeltaRoutedEventArgs& e) {
        ImagePanel_OnManipulationDelta(e);
    };
    Image->ManipulationCompleted = [this](ManipulationItem&, Platform::ManipulationCompletedRoutedEventArgs&) {
        LayotRoot_OnManipulationCompleted();
    };
    // Added after Image, the frame is drawn on top of it; as it accepts no buttons, a press on it
    // falls through to the picture.
    Border = new QGraphicsRectItem(gr);
    QPen frame(Qt::white, 2);
    // A cosmetic pen ignores the group's scale, so the frame keeps its two-pixel width however far
    // a large picture is shrunk.
    frame.setCosmetic(true);
    Border->setPen(frame);
    Border->setAcceptedMouseButtons(Qt::NoButton);

    const auto checked = [this](QRadioButton* button) { RadioButton_Checked_1(button); };
    VerticalRBTN = m_frame->AddChoice(AppResources::effect_param_vertical(), QStringLiteral("y"), checked);
    HorizontalRBTN = m_frame->AddChoice(AppResources::effect_param_horizontal(), QStringLiteral("x"), checked);
    m_frame->Choices->addStretch();
    m_frame->Commands->insertStretch(1);

    connect(RotateSlider, &Controls::CicleSlider::ValueChanging, this,
            [this](double value, double) { RotateSlider_OnValueChanging(value); });
    connect(editor_close, &QPushButton::clicked, this, &Perspective::close_Click);
    connect(Done, &QPushButton::clicked, this, [this] { done_Click(Done); });
    // Watched once every element exists.
    LayotRoot->installEventFilter(this);
}

bool Perspective::eventFilter(QObject* watched, QEvent* event)
{
    // Arrange runs before the fit, because the fit reads the picture area from the same layout
    // object. The event is still passed on.
    if (watched == LayotRoot && event->type() == QEvent::Resize) {
        m_frame->Arrange();
        LayotRoot_SizeChanged();
    }
    return EditorComponent::eventFilter(watched, event);
}

void Perspective::LoadState(LoadStateEventArgs&)
{
    // A tilt is quick to redo: closing never asks.
    isChange = false;
    FireAndForget(LoadPictureAsync());
}

QCoro::Task<void> Perspective::LoadPictureAsync()
{
    // A large picture takes a moment to decode; the window says so meanwhile.
    TimedLoadingOverlay overlay;
    // The page may be destroyed while the decode is awaited, so no member is touched afterwards
    // until this guard has been checked.
    const QPointer<Perspective> self = this;
    QImage picture;
    try {
        auto decoding = DecodeUprightOnPoolAsync(SourceImageFile);
        picture = co_await decoding;
    } catch (const std::exception& error) {
        qCInfo(lcPerspectiveCaught) << "Perspective::LoadPictureAsync carried on after"
                                    << Quorbel::Diagnostics::ExceptionText(error);
    }
    if (!self)
        co_return;
    // An exception above is only logged, so a failed decode also arrives here as a null picture.
    if (picture.isNull()) {
        // Nothing to tilt: say so and go back with no result.
        CanvasToolLayout::ShowSetUpFailure();
        LeaveToEditor();
        co_return;
    }
    bmp = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Image->Preview = bmp.width() > PreviewSide || bmp.height() > PreviewSide
                         ? bmp.scaled(PreviewSide, PreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                         : bmp;
    width = bmp.width();
    height = bmp.height();
    gr->setRect(0, 0, width, height);
    Border->setRect(0, 0, width, height);
    SetImageSize(width, height);
    LayotRoot_SizeChanged();
    // Setting a radio button that is already checked emits nothing, so in that case the handler is
    // called directly to set the axis and the slider.
    if (HorizontalRBTN->isChecked())
        RadioButton_Checked_1(HorizontalRBTN);
    else
        HorizontalRBTN->setChecked(true);
}

void Perspective::LayotRoot_SizeChanged()
{
    // A resize can come before the picture is loaded; the sizes are then zero and would be divided
    // by below.
    if (width <= 0 || height <= 0)
        return;
    const double areaWidth = m_frame->PictureArea().width();
    const double areaHeight = m_frame->PictureArea().height();
    // The smaller ratio makes both sides fit: 4000 by 3000 in an area of 1000 by 600 gives
    // min(0.25, 0.2) = 0.2, shown as 800 by 600 with 100 spare on the left and right. The lower
    // bound keeps a negative area from mirroring the picture.
    m_scale = std::max(0.0, std::min(areaWidth / width, areaHeight / height));
    ComposTransform.ScaleX = m_scale;
    ComposTransform.ScaleY = m_scale;
    ImageParamsGrid->setRect(0, 0, width, height);
    ImageParamsGrid->setTransform(ComposTransform.ToTransform());
    ImageParamsGrid->setPos((areaWidth - width * m_scale) / 2 + SideMargin,
                            (areaHeight - height * m_scale) / 2 + SideMargin);
}

QSizeF Perspective::ImageSize() const
{
    return Image->rect().size();
}

// In a Qt matrix product the left factor acts first; swapped, a drag would shift the tilted image
// instead of sliding the picture in its own plane. The projection is built from the element's
// present size, so every resize needs a new transform.
QTransform Perspective::ImageTransform() const
{
    // The picture's own shift first, then the tilt of the element.
    return CTImage.ToTransform() * PPImage.ToTransform(ImageSize());
}

void Perspective::PlaceImage()
{
    Image->setTransform(ImageTransform());
}

void Perspective::SetImageSize(double w, double h)
{
    Image->setRect(0, 0, w, h);
    PlaceImage();
}

void Perspective::RadioButton_Checked_1(QRadioButton* sender)
{
    // Set first, because RotateSlider_OnValueChanging stores whatever it receives under this axis.
    // The difference then swaps one kept angle for the other: with x at 10 and y at -5, choosing y
    // while the slider shows 10 adds -15 and gives -5. This relies on the slider showing the angle
    // of the axis being left, or on both being equal.
    m_relativK = sender->property("Tag").toString();
    const double d = m_relativK == QStringLiteral("x") ? m_oldRotationX - m_oldRotationY
                                                       : m_oldRotationY - m_oldRotationX;
    // The slider shows the angle kept for the axis now chosen.
    RotateSlider->Value(RotateSlider->Value() + d);
    RotateSlider->UpDate(d);
}

void Perspective::RotateSlider_OnValueChanging(double value)
{
    if (m_relativK == QStringLiteral("x")) {
        m_oldRotationX = value;
        // Tilted back it hinges on the top edge, forward on the bottom one.
        PPImage.CenterOfRotationY = value > 0 ? 0 : 1;
    } else {
        m_oldRotationY = value;
        PPImage.CenterOfRotationX = value < 0 ? 0 : 1;
    }
    // Both angles are written each time, so a tilt set on one axis stays while the other is
    // adjusted.
    PPImage.RotationX = -m_oldRotationX;
    PPImage.RotationY = -m_oldRotationY;
    PlaceImage();
}

void Perspective::ImagePanel_OnManipulationDelta(Platform::ManipulationDeltaRoutedEventArgs& e)
{
    if (e.Handled || bmp.isNull())
        return;
    // The drag is in page units; the picture moves in its own pixels.
    const double k = m_scale > 0 ? m_scale : 1;
    // At a scale of 0.2 a drag of 30 units shifts the picture by 150 of its pixels. Only the
    // translation is used; pinching and turning have no effect here.
    CTImage.TranslateX += static_cast<float>(e.Delta.Translation.x() / k);
    CTImage.TranslateY += static_cast<float>(e.Delta.Translation.y() / k);
    PlaceImage();
}

void Perspective::LayotRoot_OnManipulationCompleted()
{
    // The correction waits for the end of the gesture, so uncovered parts may show in the frame
    // during a drag.
    CorectImage();
}

// Works in the element's own coordinates, where the frame counts as covered once its mapped box A
// lies within the rectangle R. Each round enlarges first and shifts second, as a shift cannot help
// while the box is larger than the picture. The box bounds the mapped frame, so on a tilted
// picture the test asks for somewhat more than the frame's true outline.
void Perspective::CorectImage()
{
    if (bmp.isNull())
        return;
    const QRectF frame(0, 0, width, height);
    // The tilt depends on the element's size, so an enlargement changes where
    // the frame falls on the picture; a second round settles what the first
    // left over.
    for (int round = 0; round < 3; ++round) {
        const QRectF A = Border->mapRectToItem(Image, frame);
        const QRectF R = Image->rect();
        if (A.left() >= R.left() && A.top() >= R.top() && A.right() <= R.right() && A.bottom() <= R.bottom())
            return;
        const double dw = std::max(0.0, A.width() - R.width());
        const double dh = std::max(0.0, A.height() - R.height());
        const double w = R.width();
        const double h = R.height();
        // One factor for both sides keeps the proportions. With R 1000 by 800 and A 1250 by 900
        // the ratios are 0.8 and 0.89, so f is 0.8 and the element grows to 1250 by 1000.
        const float f = static_cast<float>(std::min(w / (w + dw), h / (h + dh)));
        if (f != 1)
            SetImageSize(w / f, h / f);
        // Mapped again because SetImageSize may have changed both the rectangle and the transform.
        const QRectF B = Border->mapRectToItem(Image, frame);
        const QRectF S = Image->rect();
        QPointF v(0, 0);
        // If the box starts at -30 and the picture at 0, v.x is 30; the picture moves 30 to the
        // left and the frame's edge lands on 0.
        if (B.left() < S.left())
            v.rx() = S.left() - B.left();
        if (B.top() < S.top())
            v.ry() += S.top() - B.top();
        if (B.right() > S.right())
            v.rx() += S.right() - B.right();
        if (B.bottom() > S.bottom())
            v.ry() += S.bottom() - B.bottom();
        // The shift applies in the picture's plane, before the tilt: moving
        // the picture by -v moves the frame by v on it.
        CTImage.TranslateX -= static_cast<float>(v.x());
        CTImage.TranslateY -= static_cast<float>(v.y());
        PlaceImage();
    }
}

QImage Perspective::RenderResult() const
{
    QImage result(int(width), int(height), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::Antialiasing);
    // The clip is set before the transform, so it is taken in frame pixels; set afterwards it
    // would be tilted along with the picture.
    painter.setClipRect(QRectF(0, 0, width, height));
    painter.setTransform(ImageTransform());
    // Paints the full-size bitmap, not the preview, over the same rectangle as on screen. What the
    // picture does not cover stays transparent.
    painter.drawImage(QRectF(QPointF(0, 0), ImageSize()), bmp);
    painter.end();
    return result;
}

QCoro::Task<bool> Perspective::Save()
{
    if (bmp.isNull() || !DestinationPipe)
        co_return false;
    // While it saves the page shows the result as it will be: clipped to the
    // frame, the frame itself gone.
    gr->setFlag(QGraphicsItem::ItemClipsChildrenToShape, true);
    Border->setVisible(false);
    const QPointer<Perspective> self = this;
    try {
        // The result is rendered before the coroutine first suspends, so a drag during the writing
        // cannot change what is saved.
        auto saving = SaveToTempPngAsync(RenderResult());
        IO::WFile file = co_await saving;
        if (!self)
            co_return false;
        file.OriginSources = SourceImageFile.OriginSources;
        file.IsSticker = SourceImageFile.IsSticker;
        DestinationPipe->Write(std::move(file));
    } catch (const std::exception& error) {
        if (!self)
            co_return false;
        // The user goes on tilting: the frame comes back, the clip goes.
        qInfo() << "The perspective result could not be written:" << error.what();
        // Only a failure undoes the display changes; after success the frame stays hidden and the
        // clip stays on.
        Border->setVisible(true);
        gr->setFlag(QGraphicsItem::ItemClipsChildrenToShape, false);
        ToolPageMessage::Report(AppResources::msg_picture_not_saved());
        co_return false;
    }
    co_return true;
}

} // namespace Quorbel::Editor
