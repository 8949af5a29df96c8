/*
 * Shows a picture under a movable crop box and writes the part inside the box, at picture
 * resolution, to DestinationPipe. The picture has two descriptions that must change together:
 * imageLayer, which the engine draws, and ImageParamsGrid with CTImage, an unpainted scene item
 * that lends Qt's coordinate mapping to the turned picture. The box is CTBorder plus cropSize in
 * page units, and m_density turns those units into picture pixels. SetLayersSize lays both out
 * afresh, the gesture handlers change one or the other, and CorectImage then enlarges or slides
 * the picture until it covers the box again. Until InitImageLayer has set imageLayer, layout and
 * gesture work returns early.
 */
#include "editor/toolpages/CropPage.h"

#include "editor/toolpages/CanvasToolLayout.h"
#include "editor/toolpages/ManipulationItem.h"
#include "editor/toolpages/TempPng.h"
#include "editor/toolpages/ToolPageMessage.h"

#include "lumetra/UImage.h"
#include "controls/sliders/CicleSlider.h"
#include "core/async/FireAndForget.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/ImagePresenter.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/CompositionTarget.h"
#include "platform/ui/ToolCanvas.h"
#include "shell/widgets/VectorResource.h"
#include "texts/AppResources.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QPen>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace Quorbel::Editor {
namespace {

constexpr double HandleSize = 24;
constexpr double SideMargin = CanvasToolLayout::SideMargin;
constexpr double BottomReserve = CanvasToolLayout::BottomReserve;

// The ratio row: each tag is the width:height ratio times 36, "0" free (its
// label is the word, in the user's language, the others are ratios).
struct RatioChoice {
    // Null for the free choice, whose label InitializeComponent takes from AppResources instead.
    const char* text;
    const char* tag;
};
// The order matters: m_selectionIndex counts along this row, and the first entry must stay the
// free one because OnActivate falls back to it. As an example of the tags, 48 / 36 gives 4:3 and
// 27 / 36 gives 3:4.
constexpr RatioChoice RatioChoices[] = {{nullptr, "0"}, {"1:1", "36"}, {"4:3", "48"},
                                        {"3:4", "27"}, {"3:2", "54"}, {"16:9", "64"}};

// Where each handle sits on the box, as fractions of its size.
QPointF HandleAnchor(int tag)
{
    // Handles are numbered clockwise from the top-left corner, so odd tags are corners and even
    // tags are the middles of sides. The default stands for 8, the left side.
    switch (tag) {
    case 1: return {0, 0};
    case 2: return {0.5, 0};
    case 3: return {1, 0};
    case 4: return {1, 0.5};
    case 5: return {1, 1};
    case 6: return {0.5, 1};
    case 7: return {0, 1};
    default: return {0, 0.5};
    }
}

// Whole picture pixels of a length in page units: truncated, after the
// single-precision density's last-digit error is allowed for (a whole
// 600-pixel side must not read 599).
int PicturePixels(double units, double density)
{
    // With the allowance a product of 599.9996 becomes 600.0006 and reads 600, while a true 599.5
    // still reads 599.
    return static_cast<int>(std::trunc(units * density + 1e-3));
}

// A picture-scale placement that float noise keeps a hair off whole pixels
// would resample an untouched picture; it goes to the whole pixel.
float Snapped(double value)
{
    // For example 0.0004 goes to 0, but 12.3 is a real fraction and stays as it is.
    const double whole = std::round(value);
    return static_cast<float>(std::abs(value - whole) < 1e-3 ? whole : value);
}

} // namespace

CropPage::CropPage(QWidget* parent) : EditorComponent(parent)
{
    InitializeComponent();
}

CropPage::~CropPage() = default;

// Stacks the scene by z value: engine panel, gesture surface, picture mirror, crop box. The panel,
// the mirror and the box's frame accept no mouse buttons, so a press that misses a handle reaches
// the gesture surface.
void CropPage::InitializeComponent()
{
    m_frame = std::make_unique<CanvasToolLayout>(*this);
    m_frame->Expose(LayotRoot, Canvas, BottomGrid, RotateSlider, RBGrid, Close, Done);
    RotateSlider->setAccessibleName(AppResources::gen_rotate());
    QGraphicsScene* scene = Canvas->Scene();

    ImagePanel = new LumetraC::SwapChainPanel;
    QGraphicsProxyWidget* panel = Canvas->AddElement(ImagePanel);
    panel->setAcceptedMouseButtons(Qt::NoButton);
    panel->setZValue(0);

    // The picture's gesture surface: pan with the mouse, wheel to zoom.
    GestureSurface = new ManipulationItem(QStringLiteral("0"));
    GestureSurface->setPen(Qt::NoPen);
    GestureSurface->setZValue(1);
    GestureSurface->ManipulationDelta = [this](ManipulationItem&, Platform::ManipulationDeltaRoutedEventArgs& e) {
        ImagePanel_OnManipulationDelta(e);
    };
    GestureSurface->ManipulationCompleted = [this](ManipulationItem&, Platform::ManipulationCompletedRoutedEventArgs&) {
        LayotRoot_OnManipulationCompleted();
    };
    scene->addItem(GestureSurface);

    // Has neither pen nor brush, so it paints nothing. It exists so that CorectImage and
    // ScaleImage can ask Qt where the turned picture lies.
    ImageParamsGrid = new QGraphicsRectItem;
    ImageParamsGrid->setPen(Qt::NoPen);
    ImageParamsGrid->setAcceptedMouseButtons(Qt::NoButton);
    ImageParamsGrid->setZValue(2);
    scene->addItem(ImageParamsGrid);

    // The box stays hidden until the picture is set up under it.
    Border = new QGraphicsRectItem;
    Border->setPen(QPen(Qt::white, 2));
    Border->setAcceptedMouseButtons(Qt::NoButton);
    Border->setZValue(3);
    Border->setOpacity(0);
    scene->addItem(Border);
    // Thirds guide (tag "0": no handle); the mouse goes through it to the
    // picture under the box.
    auto* guide = new QGraphicsRectItem(Border);
    guide->setData(0, QStringLiteral("0"));
    guide->setPen(QPen(QColor(255, 255, 255, 90), 1));
    guide->setAcceptedMouseButtons(Qt::NoButton);
    for (int tag = 1; tag <= 8; ++tag) {
        auto* handle = new ManipulationItem(QString::number(tag), Border);
        // PlaceBorder sees the children as plain graphics items, so the tag is also kept in their
        // data, where it can be read without a cast.
        handle->setData(0, handle->Tag());
        // Centred on the item's own origin, so that setPos puts the middle of the handle on its
        // anchor.
        handle->setRect(-HandleSize / 2, -HandleSize / 2, HandleSize, HandleSize);
        handle->setPen(Qt::NoPen);
        handle->setBrush(tag % 2 ? QColor(Qt::white) : QColor(255, 255, 255, 180));
        handle->ManipulationDelta = [this](ManipulationItem& item, Platform::ManipulationDeltaRoutedEventArgs& e) {
            V_ManipulationDelta(item.Tag(), e);
            // V_ManipulationDelta and ImagePanel_OnManipulationDelta both ignore a delta already
            // marked as handled, so one drag cannot be applied twice.
            e.Handled = true;
        };
        handle->ManipulationCompleted = [this](ManipulationItem&, Platform::ManipulationCompletedRoutedEventArgs&) {
            CorectImage();
        };
    }

    // The ratio left free: the word for "unconstrained" (the shop's "free"
    // is a price).
    for (const RatioChoice& choice : RatioChoices)
        m_ratioButtons.push_back(m_frame->AddChoice(choice.text ? QString::fromLatin1(choice.text) : AppResources::motion_free(), QString::fromLatin1(choice.tag),
                                                    [this](QRadioButton* button) { RadioButton_Checked_1(button); }));
    firstradiobutton = m_ratioButtons.front();
    LockRes = new VectorResource(RBGrid);
    LockRes->setFixedSize(28, 28);
    LockRes->SetResourceName(QStringLiteral("PUnlock"));
    m_frame->Choices->addWidget(LockRes);
    SizeView = new QLabel(BottomGrid);
    SizeView->setAlignment(Qt::AlignCenter);
    // "width x height" reads left to right in every language: a right-to-left
    // line would put the sign first and the sides the wrong way round.
    SizeView->setLayoutDirection(Qt::LeftToRight);
    m_frame->Commands->insertWidget(1, SizeView, 1);

    connect(RotateSlider, &Controls::CicleSlider::ValueChanging, this,
            [this](double value, double) { RotateSlider_OnValueChanging(value); });
    connect(Close, &QPushButton::clicked, this, &CropPage::close_Click);
    connect(Done, &QPushButton::clicked, this, [this] { done_Click(Done); });
    // Watched once every element exists.
    LayotRoot->installEventFilter(this);
    Canvas->viewport()->installEventFilter(this);
}

bool CropPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LayotRoot && event->type() == QEvent::Resize) {
        // Arrange comes first because SetLayersSize, reached through
        // FrameworkElement_OnSizeChanged below, fits the picture into the frame's PictureArea.
        m_frame->Arrange();
        const QRect area = LayotRoot->rect();
        ImagePanel->resize(area.size());
        GestureSurface->setRect(QRectF(QPointF(0, 0), area.size()));
        FrameworkElement_OnSizeChanged();
    } else if (watched == Canvas->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const QPoint angle = wheel->angleDelta();
        // Qt can report a wheel turned with Alt held as horizontal movement, and Alt is the
        // turning gesture here, so x stands in when y is zero.
        CropPage_PointerWheelChanged(wheel->modifiers(), angle.y() != 0 ? angle.y() : angle.x());
        // Every wheel event over the canvas is consumed, with or without a modifier, so the view
        // does not scroll under the fixed layout.
        return true;
    }
    return EditorComponent::eventFilter(watched, event);
}

double CropPage::ActualWidth() const { return LayotRoot->width(); }
double CropPage::ActualHeight() const { return LayotRoot->height(); }

// In page units, with its corner in the same space as the layer's translation; Save subtracts one
// from the other.
QRectF CropPage::CropBox() const
{
    return {CTBorder.TranslateX, CTBorder.TranslateY, cropSize.width(), cropSize.height()};
}

void CropPage::LoadState(LoadStateEventArgs&)
{
    FireAndForget(LoadPictureAsync());
}

// The catch block just notes the failure, because the page may have been destroyed during the
// wait. self is tested before any member is used, on success and failure alike.
QCoro::Task<void> CropPage::LoadPictureAsync()
{
    const QPointer<CropPage> self = this;
    bool ready = true;
    try {
        co_await InitImageLayer();
    } catch (const std::exception&) {
        ready = false;
    }
    if (!self)
        co_return;
    if (!ready) {
        // Nothing to crop: say so and go back with no result.
        CanvasToolLayout::ShowSetUpFailure();
        LeaveToEditor();
        co_return;
    }
    SetLayersSize();
    CorectImage();
}

// Works on local objects until the picture has decoded, so a failure leaves the members as they
// were. Failures are thrown for LoadPictureAsync to handle; a page destroyed during the wait ends
// in a quiet return.
QCoro::Task<void> CropPage::InitImageLayer()
{
    const QPointer<CropPage> self = this;
    auto source = std::make_shared<LumetraC::DrawingContext>();
    auto picture = std::make_unique<Lumetra::UImage>();
    auto resizing = ResizeImageIfLarge(SourceImageFile);
    const std::optional<IO::WFile> file = co_await resizing;
    if (!file)
        throw std::runtime_error("the picture cannot be read");
    auto loading = picture->LoadAsync(*file, *source);
    co_await loading;
    if (!self)
        co_return;
    // A zero side would end up as a divisor in SetLayersSize, so such a picture counts as not
    // decoded.
    if (!picture->IsLoaded() || picture->pixelWidth <= 0 || picture->pixelheight <= 0)
        throw std::runtime_error("the picture did not decode");
    context = std::move(source);
    Sourceimage = std::move(picture);
    layerWidth = Sourceimage->pixelWidth;
    layerHeight = Sourceimage->pixelheight;
    swpPresenter = std::make_shared<LumetraC::SwapChainPresenter>(ImagePanel, QSizeF(ActualWidth(), ActualHeight()));
    context->Bind(swpPresenter);
    drawEngine = std::make_shared<LumetraC::DrawEngine>(context);
    auto layer = std::make_shared<LumetraC::Layer>();
    layer->SetTexture(Sourceimage->InnerUImage());
    drawEngine->AddLayer(layer);
    drawEngine->SetScreenBackgroundColor(Qt::transparent);
    // A non-null imageLayer is what the other methods test before they work, so it is set after
    // the context, presenter and engine they also use.
    imageLayer = std::move(layer);
    Border->setOpacity(1.0);
    m_rendering = Platform::CompositionTarget::Instance().AddRendering([this] { CompositionTarget_Rendering(); });
}

void CropPage::CompositionTarget_Rendering()
{
    if (drawEngine)
        drawEngine->Draw();
}

void CropPage::OnActivate()
{
    EditorComponent::OnActivate();
    // A crop is quick to redo: closing never asks.
    isChange = false;
    const bool inRow = m_selectionIndex >= 0 && m_selectionIndex < int(m_ratioButtons.size());
    // An index outside the row counts as 0, the free ratio with the choices left visible.
    const int index = inRow ? m_selectionIndex : 0;
    const double k = RatioOf(m_ratioButtons[index]);
    isFixeSize = k != 0;
    if (isFixeSize)
        m_relativK = k;
    SetLayersSize();
    if (index != 0) {
        // The opener's ratio cannot be changed.
        RBGrid->setMaximumHeight(0);
        RBGrid->hide();
    } else {
        firstradiobutton->setChecked(true);
    }
}

// Tag "64" gives 64 / 36 = 1.78, which is 16:9. Both "0" and a missing property give 0, which
// callers take as free.
double CropPage::RatioOf(const QRadioButton* button) const
{
    return button->property("Tag").toString().toDouble() / 36.0;
}

void CropPage::ShowLock(bool locked)
{
    LockRes->SetResourceName(locked ? QStringLiteral("PLock") : QStringLiteral("PUnlock"));
}

// Any choice lays the picture and box out afresh, dropping zoom and pan. The free choice leaves
// m_relativK alone, so the new box still starts in the last ratio, but its sides can then be
// dragged independently.
void CropPage::RadioButton_Checked_1(QRadioButton* sender)
{
    const double k = RatioOf(sender);
    if (k == 0) {
        isFixeSize = false;
        ShowLock(false);
    } else {
        ShowLock(true);
        isFixeSize = true;
        m_relativK = k;
    }
    SetLayersSize();
    CorectImage();
}

// Must run after every change to CTImage or to the item's rectangle. The centre depends on the
// size, so a stale one would turn the mirror about a different point from the layer.
void CropPage::PlaceImageParamsGrid()
{
    const QRectF area = ImageParamsGrid->rect();
    // Turned about its centre, as the layer is.
    CTImage.CenterX = area.width() / 2;
    CTImage.CenterY = area.height() / 2;
    ImageParamsGrid->setTransform(CTImage.ToTransform());
}

// Resizes the mirror alone; the caller has to give imageLayer the same size.
void CropPage::SetImageSize(double width, double height)
{
    ImageParamsGrid->setRect(0, 0, width, height);
    PlaceImageParamsGrid();
}

// Rounds the step to float before using it, so the layer and the mirror move by the same amount.
// Needs a non-null imageLayer, which the callers check.
void CropPage::MoveImage(double dx, double dy)
{
    const float x = static_cast<float>(dx);
    const float y = static_cast<float>(dy);
    imageLayer->SetTranslationX(imageLayer->TranslationX() + x);
    imageLayer->SetTranslationY(imageLayer->TranslationY() + y);
    CTImage.TranslateX += x;
    CTImage.TranslateY += y;
    PlaceImageParamsGrid();
}

// Draws the box at CTBorder with the given size and does not store that size; callers keep
// cropSize in step. The guide is the middle third: in a box 300 wide it runs from 100 to 200.
void CropPage::PlaceBorder(double width, double height)
{
    Border->setPos(CTBorder.TranslateX, CTBorder.TranslateY);
    Border->setRect(0, 0, width, height);
    for (QGraphicsItem* child : Border->childItems()) {
        const int tag = child->data(0).toString().toInt();
        if (tag == 0) {
            static_cast<QGraphicsRectItem*>(child)->setRect(width / 3, height / 3, width / 3, height / 3);
            continue;
        }
        const QPointF anchor = HandleAnchor(tag);
        child->setPos(anchor.x() * width, anchor.y() * height);
    }
}

// The density is picture pixels per page unit: a 2000-pixel picture shown 500 wide gives 4, so a
// box 150 wide reads 600. Width alone is enough because both sides are scaled by the same factor.
// Call it after any change to the layer's width or to cropSize.
void CropPage::UpdateDensity()
{
    if (!imageLayer)
        return;
    m_density = static_cast<float>(layerWidth) / imageLayer->Width();
    SizeView->setText(QStringLiteral("%1 x %2")
                          .arg(PicturePixels(cropSize.width(), m_density))
                          .arg(PicturePixels(cropSize.height(), m_density)));
}

// Fits the whole picture into the picture area and centres the box, losing any zoom, pan and box
// edits. The rotation stays, so a turned picture may not cover the new box until CorectImage has
// run.
void CropPage::SetLayersSize()
{
    if (!imageLayer || layerWidth <= 0 || layerHeight <= 0)
        return;
    const double W = ActualWidth();
    const double H = ActualHeight();
    const double areaWidth = m_frame->PictureArea().width();
    const double areaHeight = m_frame->PictureArea().height();
    m_defaultScale = std::min(areaWidth / layerWidth, areaHeight / layerHeight);
    // Written as a negation so that NaN is refused along with zero and negative scales, which a
    // window too small for the picture area can give.
    if (!(m_defaultScale > 0))
        return;
    const double S = m_defaultScale;
    imageLayer->SetWidth(static_cast<float>(layerWidth * S));
    imageLayer->SetHeight(static_cast<float>(layerHeight * S));
    SetImageSize(layerWidth * S, layerHeight * S);
    swpPresenter->SetSize(*context, QSizeF(W, H));
    const float x = static_cast<float>((areaWidth - imageLayer->Width()) * 0.5 + SideMargin);
    const float y = static_cast<float>((areaHeight - imageLayer->Height()) * 0.5 + SideMargin);
    imageLayer->SetTranslationX(x);
    imageLayer->SetTranslationY(y);
    CTImage.TranslateX = x;
    CTImage.TranslateY = y;
    PlaceImageParamsGrid();

    const double m = std::min(layerWidth, layerHeight);
    // 255 makes the box the whole picture. Otherwise the box's longer side equals the picture's
    // shorter one, so it fits in either orientation: for 4000 x 3000 pixels, ratio 4:3 gives 3000
    // x 2250 and 3:4 gives 2250 x 3000, before scaling by S.
    if (m_relativK == 255.0)
        cropSize = QSizeF(layerWidth * S, layerHeight * S);
    else if (m_relativK >= 1)
        cropSize = QSizeF(m * S, m / m_relativK * S);
    else
        cropSize = QSizeF(m * m_relativK * S, m * S);
    CTBorder.TranslateX = static_cast<float>((areaWidth - cropSize.width()) * 0.5 + SideMargin);
    CTBorder.TranslateY = static_cast<float>((areaHeight - cropSize.height()) * 0.5 + SideMargin);
    PlaceBorder(cropSize.width(), cropSize.height());
    drawEngine->Draw();
    UpdateDensity();
}

// Applies the drag to a trial box, checks it against the limits, and either keeps it or puts the
// position back and picks a permitted size.
void CropPage::V_ManipulationDelta(const QString& tag, Platform::ManipulationDeltaRoutedEventArgs& e)
{
    if (e.Handled)
        return;
    const int handle = tag.toInt();
    if (handle < 1 || handle > 8)
        return;
    const double dx = e.Delta.Translation.x();
    const double dy = e.Delta.Translation.y();
    // A step this large is a jump of the pointer, not a drag.
    if (std::abs(dx) > 100 || std::abs(dy) > 100)
        return;
    BordWidth = cropSize.width();
    BordHeight = cropSize.height();
    const double x0 = CTBorder.TranslateX;
    const double y0 = CTBorder.TranslateY;
    const double w0 = BordWidth;
    const double h0 = BordHeight;
    // References, so the switches below move the real box at once; x0 and y0 are what a refusal
    // restores.
    double& TX = CTBorder.TranslateX;
    double& TY = CTBorder.TranslateY;
    double w = BordWidth;
    double h = BordHeight;

    if (!isFixeSize) {
        // A handle on the left or top moves the origin and takes the same amount off the size,
        // which holds the opposite edge still: with dx = 10 the left handle adds 10 to TX and
        // takes 10 from w.
        switch (handle) {
        case 1: TX += dx; TY += dy; w -= dx; h -= dy; break;
        case 2: TY += dy; h -= dy; break;
        case 3: TY += dy; w += dx; h -= dy; break;
        case 4: w += dx; break;
        case 5: w += dx; h += dy; break;
        case 6: h += dy; break;
        case 7: TX += dx; w -= dx; h += dy; break;
        case 8: TX += dx; w -= dx; break;
        }
    } else {
        // With a fixed ratio each handle changes the width, and the height follows as w / k, so
        // the two cannot drift apart.
        const double k = m_relativK;
        // The larger move leads; a tie takes the vertical one.
        const double d = std::abs(dx) > std::abs(dy) ? dx : dy;
        const double m = (std::abs(dx) + std::abs(dy)) / 2;
        // The top edge moves by the height lost, with h still the old one.
        const auto keepBottom = [&] {
            TY += h - w / k;
            h = w / k;
        };
        // Half of the height change goes to the top edge, so the vertical middle stays. With k =
        // 2, w going from 400 to 380 takes h from 200 to 190 and moves TY down by 5.
        const auto keepMiddle = [&] {
            TY += (h - w / k) / 2;
            h = w / k;
        };
        switch (handle) {
        case 1:
            // Only moves along this corner's diagonal count, meaning both parts have the same
            // sign; other moves leave the box alone.
            if (dx * dy > 0) {
                TX += d;
                w -= d;
                keepBottom();
            }
            break;
        // Half of the width change goes to the left edge, so the box stays centred across while
        // its bottom edge holds.
        case 2:
            TX += d / 2;
            w -= d;
            keepBottom();
            break;
        // This corner's diagonal has parts of opposite sign. The width changes by their mean size:
        // dx = 6 with dy = -4 adds 5.
        case 3:
            if (dy > 0 && dx < 0)
                w -= m;
            else if (dy < 0 && dx > 0)
                w += m;
            keepBottom();
            break;
        case 4:
            w += d;
            keepMiddle();
            break;
        case 5:
            if (dx * dy > 0) {
                w += d;
                h = w / k;
            }
            break;
        case 6:
            TX -= d / 2;
            w += d;
            h = w / k;
            break;
        // The mirror image of handle 3: the right edge holds because TX and w change by opposite
        // amounts, and the top edge holds because TY is untouched.
        case 7:
            if (dy > 0 && dx < 0) {
                TX -= m;
                w += m;
            } else if (dy < 0 && dx > 0) {
                TX += m;
                w -= m;
            }
            h = w / k;
            break;
        case 8:
            TX += d;
            w -= d;
            keepMiddle();
            break;
        }
    }

    const double D = m_density;
    const double W = ActualWidth();
    const double H = ActualHeight();
    // Either minimum can be the stricter one. At density 4, 51 pixels are just 12.75 units, so the
    // 50-unit limit decides; at density 0.5 they are 102 units, so the pixel limit decides. The
    // rest keeps the box inside the side margins and above the bottom reserve.
    const bool accepted = D * h >= 51 && D * w >= 51 && h >= 50 && w >= 50 && TX >= SideMargin && TY >= SideMargin
                          && TX + w <= W - SideMargin && TY + h <= H - BottomReserve - SideMargin;
    if (!accepted) {
        TX = x0;
        TY = y0;
        if (isFixeSize) {
            const double k = m_relativK;
            if (D * h < 51) {
                h = 51 / D;
                w = h * k;
            } else if (D * w < 51) {
                w = 51 / D;
                h = w / k;
            } else if (h < 50) {
                h = 50;
                w = 50 * k;
            } else if (w < 50) {
                w = 50;
                h = 50 / k;
            } else {
                // Both minimum sizes were met, so the box was refused for crossing an edge of the
                // area; the old size goes with the restored position.
                w = w0;
                h = h0;
            }
        } else {
            // Each side is judged alone and becomes 52 only when it is below 52 in both pixels and
            // page units. At density 4 a height of 49 is 196 pixels, so the old height returns.
            h = D * h < 52 && h < 52 ? 52 : h0;
            w = D * w < 52 && w < 52 ? 52 : w0;
        }
    }
    BordWidth = w;
    BordHeight = h;
    cropSize = QSizeF(w, h);
    PlaceBorder(w, h);
    // The box may now reach past the picture. This call also refreshes the size label, so no
    // separate UpdateDensity is needed.
    CorectImage();
}

// Makes the picture cover the box by changing the picture, not the box: first enlarge it if the
// box is too big for it, then slide it. It never shrinks the picture, so turning it away and back
// can leave it larger than before.
void CropPage::CorectImage()
{
    if (!imageLayer)
        return;
    try {
        const QRectF box(0, 0, cropSize.width(), cropSize.height());
        QRectF B = Border->mapRectToItem(ImageParamsGrid, box);
        QRectF I = ImageParamsGrid->rect();
        const auto inside = [&] {
            return B.left() >= I.left() && B.top() >= I.top() && B.right() <= I.right() && B.bottom() <= I.bottom();
        };
        if (!inside()) {
            // The picture's top-left corner as seen from the box. It serves twice: to put the
            // corner back after enlarging, and as the zero point for the final slide.
            const QPointF p0 = ImageParamsGrid->mapToItem(Border, QPointF(0, 0));
            const double eW = std::max(0.0, B.width() - I.width());
            const double eH = std::max(0.0, B.height() - I.height());
            const double lw = imageLayer->Width();
            const double lh = imageLayer->Height();
            // Dividing by s enlarges: a picture 400 wide under a box that spans 500 gives s = 400
            // / 500 = 0.8, and 400 / 0.8 = 500. Taking the smaller of the two factors covers both
            // directions and keeps the proportions.
            const double s = std::min(lw / (lw + eW), lh / (lh + eH));
            if (s != 1) {
                imageLayer->SetWidth(static_cast<float>(lw / s));
                imageLayer->SetHeight(static_cast<float>(lh / s));
                SetImageSize(I.width() / s, I.height() / s);
                // The picture turns about its centre, which the enlargement
                // moved: its top-left corner goes back where it was, so that
                // the box keeps its place on the picture.
                const QPointF moved = ImageParamsGrid->mapToItem(Border, QPointF(0, 0));
                MoveImage(static_cast<float>(p0.x() - moved.x()), static_cast<float>(p0.y() - moved.y()));
            }
            B = Border->mapRectToItem(ImageParamsGrid, box);
            I = ImageParamsGrid->rect();
            // Collects how far the box sticks out, in the picture's axes. A box 20 past the left
            // edge gives +20, and one 20 past the right edge gives -20.
            QPointF o(0, 0);
            if (B.left() < I.left())
                o = QPointF(I.left() - B.left(), 0);
            if (B.top() < I.top())
                o.ry() += I.top() - B.top();
            if (B.right() > I.right())
                o.rx() += I.right() - B.right();
            if (B.bottom() > I.bottom())
                o.ry() += I.bottom() - B.bottom();
            // Mapping the offset back through the picture's transform turns it into page
            // directions. The picture moves by its opposite: unturned, an offset of +20 slides the
            // picture 20 to the left, under the box's overhanging edge.
            const QPointF p1 = ImageParamsGrid->mapToItem(Border, o);
            MoveImage(static_cast<float>(p0.x() - p1.x()), static_cast<float>(p0.y() - p1.y()));
        }
    } catch (const std::exception&) {
        // The correction ends where it got to.
    }
    // Runs even when nothing had to move, because a resized box alone changes the pixel counts
    // shown.
    UpdateDensity();
}

// The factor is relative to the current size, so 1 changes nothing. A step that would go past the
// zoom limit is dropped whole, not cut down to fit. Zooming out has no limit here; CorectImage
// brings the picture back to covering the box.
void CropPage::ScaleImage(float s)
{
    if (s == 0 || !imageLayer)
        return;
    // Zooming in stops while the box would hold fewer than 50 pixels.
    if (layerWidth * cropSize.width() / (imageLayer->Width() * s) < 50
        || layerHeight * cropSize.height() / (imageLayer->Height() * s) < 50)
        return;
    // The picture grows from its top-left corner, so half of the growth is taken back to hold its
    // centre. Unturned, 400 wide at x = 100 with factor 1.5 moves the right edge from 500 to 700;
    // the shift of -100 leaves it spanning 0 to 600, still centred on 300.
    const QRectF A = ImageParamsGrid->mapRectToScene(ImageParamsGrid->rect());
    const QRectF area = ImageParamsGrid->rect();
    SetImageSize(area.width() * s, area.height() * s);
    const QRectF A2 = ImageParamsGrid->mapRectToScene(ImageParamsGrid->rect());
    const QPointF p(-(A2.right() - A.right()), -(A2.bottom() - A.bottom()));
    const float px = static_cast<float>(p.x() * 0.5);
    const float py = static_cast<float>(p.y() * 0.5);
    imageLayer->SetTranslationX(imageLayer->TranslationX() + px);
    imageLayer->SetTranslationY(imageLayer->TranslationY() + py);
    imageLayer->SetWidth(imageLayer->Width() * s);
    imageLayer->SetHeight(imageLayer->Height() * s);
    CTImage.TranslateX += px;
    CTImage.TranslateY += py;
    PlaceImageParamsGrid();
    UpdateDensity();
}

void CropPage::CropPage_PointerWheelChanged(Qt::KeyboardModifiers modifiers, int delta)
{
    if (modifiers == Qt::ControlModifier) {
        // Integer division: a delta of 120 gives 2 and a factor of 1.04, -120 gives 0.96, and a
        // delta under 50 either way gives no zoom.
        const int n = delta / 50;
        const double f = std::max(std::min(1 + n / 50.0, 5.0), 0.5);
        ScaleImage(static_cast<float>(f));
        CorectImage();
    } else if (modifiers == Qt::AltModifier) {
        // Moves the slider and not the picture; the picture turns in RotateSlider_OnValueChanging,
        // so the two cannot show different angles.
        RotateSlider->Translate(static_cast<float>(delta) / 10.f);
    }
}

// Turning can push the picture's corners inside the box, so CorectImage follows each step.
void CropPage::RotateSlider_OnValueChanging(double value)
{
    CTImage.Rotation = value;
    if (!imageLayer)
        return;
    imageLayer->SetRotation(static_cast<float>(value));
    PlaceImageParamsGrid();
    CorectImage();
}

// Does not call CorectImage, so the picture may leave the box uncovered during the gesture;
// LayotRoot_OnManipulationCompleted puts that right at the end.
void CropPage::ImagePanel_OnManipulationDelta(Platform::ManipulationDeltaRoutedEventArgs& e)
{
    if (e.Handled || !imageLayer)
        return;
    MoveImage(static_cast<float>(e.Delta.Translation.x()), static_cast<float>(e.Delta.Translation.y()));
    ScaleImage(e.Delta.Scale);
    drawEngine->Draw();
}

void CropPage::LayotRoot_OnManipulationCompleted()
{
    CorectImage();
}

void CropPage::FrameworkElement_OnSizeChanged()
{
    SetLayersSize();
    CorectImage();
}

// Redraws the scene once into a bitmap of the box's size in picture pixels and saves that. Returns
// false when there is no picture or pipe, when the page goes away, or when writing fails; a
// failure of the draw itself is thrown on.
QCoro::Task<bool> CropPage::Save()
{
    if (!imageLayer || !DestinationPipe)
        co_return false;
    const QRectF box = CropBox();
    const double D = m_density;
    const int width = std::max(1, PicturePixels(box.width(), D));
    const int height = std::max(1, PicturePixels(box.height(), D));

    // The layer goes to picture scale with the box's corner at the origin
    // for the one off-screen draw, and back whatever happens after.
    struct Placement {
        float width, height, x, y;
    };
    const Placement onScreen{imageLayer->Width(), imageLayer->Height(), imageLayer->TranslationX(),
                             imageLayer->TranslationY()};
    // Runs before the first co_await, so no frame tick can draw the screen with the layer at
    // picture scale. It also binds the screen's presenter again, without which later draws would
    // still go to the bitmap.
    const auto restore = [this, onScreen] {
        imageLayer->SetWidth(onScreen.width);
        imageLayer->SetHeight(onScreen.height);
        imageLayer->SetTranslationX(onScreen.x);
        imageLayer->SetTranslationY(onScreen.y);
        context->Bind(swpPresenter);
    };
    auto target = std::make_unique<Lumetra::UImage>();
    try {
        // Multiplying by the density brings the layer back to the picture's own width. At density
        // 4, a layer at x = 100 under a box at x = 150 goes to -200, so an unturned picture's
        // column 200 lands on the result's left edge.
        imageLayer->SetWidth(Snapped(onScreen.width * D));
        imageLayer->SetHeight(Snapped(onScreen.height * D));
        imageLayer->SetTranslationX(Snapped((onScreen.x - box.x()) * D));
        imageLayer->SetTranslationY(Snapped((onScreen.y - box.y()) * D));
        target->Load(LumetraC::BitmapInfo(width, height), *context);
        context->Bind(std::make_shared<LumetraC::ImagePresenter>(target->InnerUImage(), QSizeF(width, height)));
        drawEngine->Draw();
    } catch (...) {
        restore();
        throw;
    }
    restore();
    drawEngine->Draw();

    const QPointer<CropPage> self = this;
    IO::WFile file;
    try {
        auto saving = SaveToTempPngAsync(target->InnerUImage()->Pixels());
        file = co_await saving;
    } catch (const std::exception& error) {
        if (!self)
            co_return false;
        // The page stays as it was, for another Done.
        qInfo() << "The crop could not be written:" << error.what();
        ToolPageMessage::Report(AppResources::msg_picture_not_saved());
        co_return false;
    }
    if (!self)
        co_return false;
    // The temporary file is a new one, so the source's origins and sticker flag are carried over
    // before it is handed on.
    file.OriginSources = SourceImageFile.OriginSources;
    file.IsSticker = SourceImageFile.IsSticker;
    DestinationPipe->Write(std::move(file));
    co_return true;
}

} // namespace Quorbel::Editor
