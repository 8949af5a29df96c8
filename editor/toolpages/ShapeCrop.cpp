/*
 * Lets the user place a shape window over a picture and hands the result on in picture pixels.
 * LoadState starts the picture loading; once it arrives, LayoutCanvas fits the canvas into the
 * panel and img_SizeChanged sets the scale. Drags on the panel and on the handle change the shared
 * placement fields, then CorrectTranslate clamps them, derives the brush offset and moves the
 * handle, and the canvas paints from the same fields. Placement stays in display units until
 * Handover divides by the scale. Named pipes carry the shape to the border page and the clip-art
 * choice in and out.
 */
#include "editor/toolpages/ShapeCrop.h"
#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "editor/toolpages/SideAdSections.h"
#include "editor/toolpages/ShapeOutline.h"
#include "editor/toolpages/ShapeState.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "editor/toolpages/ToolPageLayout.h"

#include "core/async/FireAndForget.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/PathMarkup.h"
#include "shell/runtime/FrameworkElementExtensions.h"
#include "shell/widgets/ThemeIcon.h"
#include "texts/AppResources.h"
#include "texts/NumberedName.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
Q_LOGGING_CATEGORY(lcShapeCropCaught, "quorbel.editor.toolpages")
} // namespace

namespace Quorbel::Editor {
namespace {

constexpr int IconSize = 32;
const QString ChooserType = QStringLiteral("EditionDetailsChooser");
const QString ClipartCropType = QStringLiteral("ClipartCropPage");

// Zero counts as positive, so the result is always 1 or -1 and can serve as a mirror factor.
double Sign(double value) { return value < 0 ? -1.0 : 1.0; }

// Data that cannot be parsed gives an empty path, for which Fitted returns nothing to draw. The
// shape still gets its button, so button ids keep matching the list.
QPainterPath ParseOutline(const QString& data)
{
    try {
        return Platform::PathMarkup::Parse(data);
    } catch (const Platform::PathMarkupError&) {
        return {};
    }
}

QIcon OutlineIcon(const QPainterPath& outline)
{
    QImage icon(IconSize, IconSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before the shape is drawn.
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(ShapeOutline::Fitted(outline, QRectF(4, 4, IconSize - 8, IconSize - 8)), QColor(230, 230, 230));
    return QIcon(QPixmap::fromImage(icon));
}

} // namespace

ShapeCropCanvas::ShapeCropCanvas(ShapeCrop& page, QWidget* parent) : QWidget(parent), m_page(page) {}

QPointF ShapeCropCanvas::HandleCentre() const
{
    const QPointF centre = QPointF(width() / 2.0 + m_page.tt1.TranslateX, height() / 2.0 + m_page.tt1.TranslateY);
    // ScaleX and ScaleY act as mirror signs here: with the centre at x 460 and a width of 360 the
    // handle stands at 640, or at 280 once mirrored.
    return centre + QPointF(m_page.tt1.ScaleX * m_page.grWidth / 2, m_page.tt1.ScaleY * m_page.grHeight / 2);
}

void ShapeCropCanvas::paintEvent(QPaintEvent*)
{
    const QImage& picture = m_page.Picture();
    if (picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), picture);
    // The whole picture is dimmed first; the window is then painted over it at full brightness.
    painter.fillRect(rect(), QColor(0, 0, 0, 150));

    // Display units per picture pixel. The sign is dropped because the mirroring is taken from
    // tt1.
    const double k = std::abs(m_page.sct.X);
    const QPointF centre(width() / 2.0 + m_page.tt1.TranslateX, height() / 2.0 + m_page.tt1.TranslateY);
    const QRectF window(centre - QPointF(m_page.grWidth / 2, m_page.grHeight / 2), QSizeF(m_page.grWidth, m_page.grHeight));
    const int mx = static_cast<int>(Sign(m_page.tt1.ScaleX));
    const int my = static_cast<int>(Sign(m_page.tt1.ScaleY));
    const QPainterPath shape = ShapeOutline::Fitted(m_page.Outline(), window, mx, my);
    // The brush offset, read through the window's mirror, keeps the picture
    // in the window where it lies underneath.
    const QPointF offset(-mx * m_page.tt2.X / k, -my * m_page.tt2.Y / k);
    ShapeOutline::PaintPicture(painter, shape, picture, centre, offset, k);

    painter.setPen(QPen(Qt::white, 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(window);
}

ShapeCropHandle::ShapeCropHandle(ShapeCrop& page, QWidget* parent) : QWidget(parent), m_page(page)
{
    // The drag below and CorrectTranslate both take Size / 2 as the handle's centre, so the widget
    // must keep exactly this size.
    setFixedSize(Size, Size);
    setCursor(Qt::SizeFDiagCursor);
}

void ShapeCropHandle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
}

// The drag from the handle's centre, turned into the window's own frame.
void ShapeCropHandle::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF d = event->position() - QPointF(Size / 2.0, Size / 2.0);
    // Mirrored, the handle sits on the left, so a drag of 10 to the left gives -1 * -10 = 10 and
    // still widens the window.
    m_page.Ellipse_ManipulationDelta(QPointF(m_page.tt1.ScaleX * d.x(), m_page.tt1.ScaleY * d.y()));
}

ShapeCropPanel::ShapeCropPanel(ShapeCrop& page, QWidget* parent) : QWidget(parent), m_page(page) {}

void ShapeCropPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Does nothing until a picture is loaded, so early resizes never reach the canvas or the
    // handle.
    m_page.LayoutCanvas();
}

void ShapeCropPanel::mousePressEvent(QMouseEvent* event)
{
    // The first move is measured from the press; without this the window would jump by the
    // distance from the previous drag's end.
    m_last = event->position();
}

void ShapeCropPanel::mouseMoveEvent(QMouseEvent* event)
{
    m_page.MainPage_ManipulationDelta(event->position() - m_last);
    m_last = event->position();
}

ShapeCrop::ShapeCrop(QWidget* parent) : EditorComponent(parent), Shapes(ShapeOutline::PackagedShapes())
{
    InitializeComponent();
    // Runs v_Checked through the toggle signal, so PData and the outline are set before LoadState.
    // With an empty shape list there is no button and nothing is chosen.
    if (QAbstractButton* first = buttons->button(0))
        first->setChecked(true);
}

ShapeCrop::~ShapeCrop() = default;

void ShapeCrop::InitializeComponent()
{
    const ToolPageLayout frame = ToolPageLayout::Build(*this);
    LayoutRoot = frame.Root;
    QVBoxLayout* layout = frame.Column;
    ExitBtn = frame.Close;
    done = frame.Done;
    ClipartCrop = frame.AddToHeader(AppResources::gen_clip_art());
    ThemeIcon::Dress(*ClipartCrop, QStringLiteral("stickers"));
    ContentPanel = new ShapeCropPanel(*this, LayoutRoot);
    adSections = new SideAdSections(frame, ContentPanel, *this);
    SapesGrid = new ShapeCropCanvas(*this, ContentPanel);
    SapesGrid->hide();
    cursor = new ShapeCropHandle(*this, ContentPanel);
    cursor->hide();

    auto* scroll = new QScrollArea(LayoutRoot);
    // The row is reached by its chosen shape, the arrow keys going along it;
    // the area around them is no stop of its own.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(IconSize + 30);
    BottomGrid = new QWidget(scroll);
    auto* row = new QHBoxLayout(BottomGrid);
    row->setContentsMargins(4, 2, 4, 2);
    buttons = new QButtonGroup(this);
    buttons->setExclusive(true);
    // The button id is the index into Shapes; v_Checked and LoadState rely on that.
    for (int i = 0; i < Shapes.size(); ++i) {
        auto* button = new QToolButton(BottomGrid);
        button->setCheckable(true);
        button->setIcon(OutlineIcon(ParseOutline(Shapes[i])));
        button->setIconSize(QSize(IconSize, IconSize));
        // The shapes are drawings without names of their own: each is read
        // out by its place in the row.
        button->setAccessibleName(NumberedName(AppResources::shape(), i + 1));
        buttons->addButton(button, i);
        row->addWidget(button);
    }
    row->addStretch();
    scroll->setWidget(BottomGrid);
    layout->addWidget(scroll);

    // Changing the shape toggles two buttons, the old one off and the new one on, and only the one
    // switched on may choose.
    connect(buttons, &QButtonGroup::idToggled, this, [this, scroll](int id, bool checked) {
        if (!checked)
            return;
        // A shape chosen by the arrow keys comes into view.
        scroll->ensureWidgetVisible(buttons->button(id));
        v_Checked(id);
    });
    connect(ExitBtn, &QPushButton::clicked, this, &ShapeCrop::close_Click);
    connect(ClipartCrop, &QPushButton::clicked, this, &ShapeCrop::ClipartCrop_OnClick);
    connect(done, &QPushButton::clicked, this, &ShapeCrop::done_Click_1);
    // The button shows only where the chooser page is registered, as it would otherwise lead
    // nowhere.
    ClipartCrop->setVisible(Platform::PageRegistry::IsRegistered(ChooserType));
}

std::vector<Extension::Attibute::MemberInfo> ShapeCrop::RuntimeMembers() const
{
    auto members = EditorComponent::RuntimeMembers();
    // Listing PData here is what lets a navigation parameter fill it, for LoadState to look up.
    ShapeState::AddMembers<ShapeCrop>(members);
    return members;
}

void ShapeCrop::LoadState(LoadStateEventArgs&)
{
    isChange = false;
    // A shape brought back from the border page is chosen again.
    const int index = Shapes.indexOf(PData);
    if (index >= 0 && buttons->button(index))
        buttons->button(index)->setChecked(true);
    // Checking a button runs v_Checked, which marks the page as changed; restoring a shape is no
    // edit, so the mark is cleared again.
    isChange = false;
    FireAndForget(LoadPictureAsync());
}

QCoro::Task<void> ShapeCrop::LoadPictureAsync()
{
    // The page may be destroyed while the picture is decoded, so no member is touched after the
    // wait until this pointer has been checked.
    const QPointer<ShapeCrop> self = this;
    QImage picture;
    try {
        auto decoding = DecodeUprightAsync(SourceImageFile);
        picture = co_await decoding;
    } catch (const std::exception& error) {
        // The picture stays null after a failure, so errors and unreadable pictures take the same
        // way out below.
        qCInfo(lcShapeCropCaught) << "ShapeCrop::LoadPictureAsync carried on after"
                                  << Quorbel::Diagnostics::ExceptionText(error);
    }
    if (!self)
        co_return;
    if (picture.isNull()) {
        // Nothing to cut: back to the editor, which keeps its picture.
        ToolPageMessage::ShowCorruptedFile();
        LeaveToEditor();
        co_return;
    }
    EditorBitmapImage = std::move(picture);
    SapesGrid->show();
    cursor->show();
    // Canvas and handle are siblings in the panel, so the handle must be raised to stay visible
    // and draggable above the canvas.
    cursor->raise();
    // Layouts asked for before the picture arrived were skipped, so the first one has to be made
    // here.
    LayoutCanvas();
}

void ShapeCrop::OnActivate()
{
    EditorComponent::OnActivate();
    // An answer from the chooser is picked up here, when the page becomes active again.
    ListenClipartPipe();
}

// The picture fitted into the drag surface, less its margin; the canvas
// holds exactly the shown picture.
void ShapeCrop::LayoutCanvas()
{
    if (EditorBitmapImage.isNull())
        return;
    const double aw = std::max(0, ContentPanel->width() - 2 * PanelMargin);
    const double ah = std::max(0, ContentPanel->height() - 2 * PanelMargin);
    // The smaller ratio keeps the whole picture visible: a 1600 x 1200 picture in a panel of 848 x
    // 648 has 800 x 600 left, so fit is 0.5.
    const double fit = std::min(aw / EditorBitmapImage.width(), ah / EditorBitmapImage.height());
    const QSizeF shown(EditorBitmapImage.width() * fit, EditorBitmapImage.height() * fit);
    const QPointF topLeft((ContentPanel->width() - shown.width()) / 2, (ContentPanel->height() - shown.height()) / 2);
    const QRect geometry = QRectF(topLeft, shown).toRect();
    // Must come before the size is passed on, since CorrectTranslate clamps against the canvas's
    // current width and height.
    SapesGrid->setGeometry(geometry);
    // With the size unchanged the scale and window still hold, but the canvas may have moved and
    // the handle must follow it.
    if (geometry.size() == m_shownSize) {
        CorrectTranslate();
        return;
    }
    const QSize previous = m_shownSize;
    m_shownSize = geometry.size();
    img_SizeChanged(QSizeF(m_shownSize), QSizeF(previous));
}

void ShapeCrop::v_Checked(int index)
{
    isChange = true;
    if (index < 0 || index >= Shapes.size())
        return;
    // PData goes into the handover and m_outline onto the screen, so the two must change together.
    PData = Shapes[index];
    m_outline = ParseOutline(PData);
    SapesGrid->update();
}

int ShapeCrop::CheckedIndex() const
{
    return buttons->checkedId();
}

void ShapeCrop::img_SizeChanged(QSizeF size, QSizeF previous)
{
    if (!EditorBitmapImage.isNull() && EditorBitmapImage.width() > 0 && EditorBitmapImage.height() > 0) {
        // Display units per picture pixel, keeping the mirror sign: 800 shown of 1600 gives 0.5,
        // or -0.5 when mirrored.
        sct.X = Sign(sct.X) * size.width() / EditorBitmapImage.width();
        sct.Y = Sign(sct.Y) * size.height() / EditorBitmapImage.height();
    }
    if (isfirst) {
        // The first window takes a share of the longer side and all of the shorter one: on an 800
        // x 600 canvas it is 360 x 600.
        if (size.height() <= size.width()) {
            grWidth = FirstShare * size.width();
            grHeight = size.height();
        } else {
            grWidth = size.width();
            grHeight = FirstShare * size.height();
        }
        isfirst = false;
    }
    // The previous size is zero on the first layout, which has nothing to rescale. Later the
    // window keeps its share of the picture: from 800 to 1000 wide, 360 becomes 450.
    if (previous.width() != 0 && previous.height() != 0) {
        grWidth = size.width() * grWidth / previous.width();
        grHeight = size.height() * grHeight / previous.height();
    }
    CorrectTranslate();
}

void ShapeCrop::MainPage_ManipulationDelta(QPointF delta)
{
    isChange = true;
    tt1.TranslateX += delta.x();
    tt1.TranslateY += delta.y();
    CorrectTranslate();
}

void ShapeCrop::Ellipse_ManipulationDelta(QPointF offset)
{
    isChange = true;
    // The window's centre stays put, so adding the whole drag to the width moves the corner by
    // only half of it; the rest comes with the next move, measured from the handle's new place.
    double w = grWidth + offset.x();
    double h = grHeight + offset.y();
    // The handle has passed the opposite side: a width of 100 and an offset of -130 give -30,
    // which becomes a mirrored window 30 wide. The signs in sct, tt1 and tt2 flip together.
    if (w < 0) {
        w = -w;
        sct.X = -sct.X;
        tt1.ScaleX = -tt1.ScaleX;
        tt2.X = -tt2.X;
    }
    if (h < 0) {
        h = -h;
        sct.Y = -sct.Y;
        tt1.ScaleY = -tt1.ScaleY;
        tt2.Y = -tt2.Y;
    }
    // A window larger than the canvas would leave CorrectTranslate with negative room to clamp to.
    w = std::min<double>(w, SapesGrid->width());
    h = std::min<double>(h, SapesGrid->height());
    // Both sides must exceed their minimum, or neither size changes.
    if (w > grMinWidth && h > grMinHeight) {
        grWidth = w;
        grHeight = h;
    }
    CorrectTranslate();
}

// Keeps the window inside the picture's area and shifts the picture inside
// it back by as much, so the picture stays still while the window moves.
void ShapeCrop::CorrectTranslate()
{
    // Half the spare room on each axis: a window 360 wide on a canvas of 800 may move its centre
    // by up to 220 either way.
    const double hx = (SapesGrid->width() - grWidth) / 2;
    const double hy = (SapesGrid->height() - grHeight) / 2;
    tt1.TranslateX = std::max(-hx, std::min(hx, tt1.TranslateX));
    // The offset is kept in the window's mirrored frame: a window moved by 60 gives -60, or 60
    // when mirrored. It is derived after the clamp, so it matches the final place.
    tt2.X = -(tt1.ScaleX * tt1.TranslateX);
    tt1.TranslateY = std::max(-hy, std::min(hy, tt1.TranslateY));
    tt2.Y = -(tt1.ScaleY * tt1.TranslateY);
    SapesGrid->update();
    // The handle's parent is the panel, not the canvas, so the canvas's position is added.
    const QPointF corner = QPointF(SapesGrid->pos()) + SapesGrid->HandleCentre();
    cursor->move((corner - QPointF(ShapeCropHandle::Size / 2.0, ShapeCropHandle::Size / 2.0)).toPoint());
}

ShapeHandover ShapeCrop::Handover() const
{
    // Picture pixels per display unit, used for both axes: at a scale of 0.5 a window of 360 x 600
    // becomes 720 x 1200.
    const double s = 1 / std::abs(sct.X);
    return {PData, QSizeF(grWidth * s, grHeight * s), QPointF(tt2.X * s, tt2.Y * s),
            static_cast<int>(Sign(tt1.ScaleX)), static_cast<int>(Sign(tt1.ScaleY))};
}

void ShapeCrop::ClipartCrop_OnClick()
{
    isChange = true;
    // The chooser gets the name of the pipe that ListenClipartPipe reads on the next activation.
    if (Platform::Frame* frame = get_PageFrame())
        frame->Navigate(ChooserType, QVariantMap{{QStringLiteral("ChooserType"), 0},
                                                 {QStringLiteral("ReturnValuePipe"), ClipartPipeName}});
}

void ShapeCrop::ListenClipartPipe()
{
    if (ClipartReturnPipe.IsEmpty())
        return;
    Resources::DetailArgsPtr chosen;
    try {
        chosen = ClipartReturnPipe.Read();
    } catch (const std::exception& error) {
        qCInfo(lcShapeCropCaught) << "ShapeCrop::ListenClipartPipe carried on after"
                                  << Quorbel::Diagnostics::ExceptionText(error);
    }
    // Emptied even when reading failed, so the same answer is not taken up again at the next
    // activation.
    ClipartReturnPipe.Clear();
    if (!chosen)
        return;
    const IO::Pipe<Resources::DetailArgsPtr> args(ClipartArgsPipeName);
    args.Write(chosen);
    Platform::Frame* frame = get_PageFrame();
    if (!frame || !Platform::PageRegistry::IsRegistered(ClipartCropType))
        return;
    // The page becomes active while its frame may still be busy bringing it
    // back; the clip-art page opens as soon as the frame takes it.
    FrameworkElementExtensions::TryUntilNavigated(
        frame, ClipartCropType,
        ShapeState::WithPageInputs(*this, {{QStringLiteral("ClipartReturnPipe"), ClipartArgsPipeName}}));
}

void ShapeCrop::done_Click_1()
{
    if (EditorBitmapImage.isNull())
        return;
    // A second press must not hand the shape over twice.
    done->setEnabled(false);
    const ShapeHandover shape = Handover();
    IO::Pipe<ShapeHandover>(HandoverPipeName).Write(shape);
    const QVariantMap parameter = ShapeState::WithPageInputs(
        *this, {{QStringLiteral("Path"), HandoverPipeName}, {QStringLiteral("PData"), shape.PData}});
    // The frame and the parameters are held in locals before LeaveToEditor, so the navigation
    // after it does not ask the page for them.
    Platform::Frame* frame = get_PageFrame();
    // The border page replaces this page above the editor.
    LeaveToEditor();
    LogItemOpen();
    if (frame)
        frame->Navigate(QStringLiteral("ShapeBorder"), parameter);
}

} // namespace Quorbel::Editor
