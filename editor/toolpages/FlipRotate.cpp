/*
 * Keeps an edit as numbers and shows it as an animation. A click first changes the turn count or a
 * mirror flag in m_state, then starts an animation that carries the canvas from the values it
 * shows now to the ones m_state asks for. Save reads m_state and the decoded picture and takes
 * nothing from the canvas, so it need not wait for an animation. Loading runs on after LoadState
 * returns, and until it has filled m_bmp Save answers false.
 */
#include "editor/toolpages/FlipRotate.h"
#include "editor/toolpages/TempPng.h"
#include "editor/toolpages/ToolPageLayout.h"
#include "editor/toolpages/ToolPageMessage.h"

#include "core/async/FireAndForget.h"
#include "shell/widgets/ThemeIcon.h"
#include "shell/widgets/LoadingControl.h"
#include "texts/AppResources.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace Quorbel::Editor {
namespace {

constexpr int AnimationMs = 250;

// The parent owns the animation and is also the connection's context, so apply, which captures the
// page, is not called once the page is gone.
QVariantAnimation* MakeAnimation(QObject* parent, std::function<void(double)> apply)
{
    auto* animation = new QVariantAnimation(parent);
    animation->setDuration(AnimationMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    QObject::connect(animation, &QVariantAnimation::valueChanged, parent,
                     [apply = std::move(apply)](const QVariant& value) { apply(value.toDouble()); });
    return animation;
}

// Callers pass the value now on the canvas as from, so a click in the middle of a move carries on
// from there without a jump.
void AnimateTo(QVariantAnimation* animation, double from, double to)
{
    // start() does nothing on a running animation, so the old run has to end first.
    animation->stop();
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->start();
}

} // namespace

void FlipRotateCanvas::paintEvent(QPaintEvent*)
{
    // An empty picture would also make the diagonal zero, and the fit is divided by it.
    if (Picture.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Fit the picture's diagonal, so that it stays whole while it turns.
    const double diagonal = std::hypot(Picture.width(), Picture.height());
    // A 300 x 400 picture has a diagonal of 500; in a 250 x 600 widget the fit is 250 / 500 = 0.5,
    // whatever the angle.
    const double fit = std::min(width(), height()) / diagonal;
    // The painter applies these to the picture in reverse: centred on the origin, mirrored and
    // fitted, turned, then moved to the middle of the widget. Mirroring before turning is also the
    // order in FlipRotateTransform::Matrix, so the screen and the saved picture agree.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(Angle);
    painter.scale(ScaleX * fit, ScaleY * fit);
    painter.drawImage(QPointF(-Picture.width() / 2.0, -Picture.height() / 2.0), Picture);
}

FlipRotate::FlipRotate(QWidget* parent) : EditorComponent(parent)
{
    InitializeComponent();
    isChange = false;
}

FlipRotate::~FlipRotate() = default;

void FlipRotate::InitializeComponent()
{
    const ToolPageLayout frame = ToolPageLayout::Build(*this);
    LayoutRoot = frame.Root;
    QVBoxLayout* layout = frame.Column;
    close = frame.Close;
    Done = frame.Done;

    gr = new FlipRotateCanvas(LayoutRoot);
    gr->setMinimumSize(200, 200);
    layout->addWidget(gr, 1);
    loading = new LoadingControl(LayoutRoot);
    layout->addWidget(loading);

    auto* commands = new QHBoxLayout;
    RotateLeft = new QPushButton(AppResources::gen_rotate_left(), LayoutRoot);
    RotateRight = new QPushButton(AppResources::gen_rotate_right(), LayoutRoot);
    MirrorHoriz = new QPushButton(AppResources::gen_mirror_horizontally(), LayoutRoot);
    MirrorVert = new QPushButton(AppResources::gen_mirror_vertically(), LayoutRoot);
    for (QPushButton* button : {RotateLeft, RotateRight, MirrorHoriz, MirrorVert})
        commands->addWidget(button);
    layout->addLayout(commands);
    ThemeIcon::Dress(*RotateLeft, QStringLiteral("object-rotate-left"));
    ThemeIcon::Dress(*RotateRight, QStringLiteral("object-rotate-right"));
    ThemeIcon::Dress(*MirrorHoriz, QStringLiteral("object-flip-horizontal"));
    ThemeIcon::Dress(*MirrorVert, QStringLiteral("object-flip-vertical"));

    Rotatintg = MakeAnimation(this, [this](double angle) {
        gr->Angle = angle;
        gr->update();
    });
    MirorX = MakeAnimation(this, [this](double scale) {
        gr->ScaleX = scale;
        gr->update();
    });
    MirorY = MakeAnimation(this, [this](double scale) {
        gr->ScaleY = scale;
        gr->update();
    });

    connect(Done, &QPushButton::clicked, this, [this] { done_Click(Done); });
    connect(close, &QPushButton::clicked, this, &FlipRotate::close_Click);
    connect(RotateLeft, &QPushButton::clicked, this, &FlipRotate::rotate_left_Click);
    connect(RotateRight, &QPushButton::clicked, this, &FlipRotate::rotate_right_Click);
    // On screen MirrorHoriz swaps left and right, MirrorVert top and bottom.
    connect(MirrorHoriz, &QPushButton::clicked, this, &FlipRotate::mirror_vert_Click);
    connect(MirrorVert, &QPushButton::clicked, this, &FlipRotate::mirror_horiz_Click);
}

void FlipRotate::LoadState(LoadStateEventArgs&)
{
    FireAndForget(LoadPictureAsync());
}

QCoro::Task<void> FlipRotate::LoadPictureAsync()
{
    // The page may be closed while the picture decodes; members are touched after the wait only if
    // this still points to it.
    const QPointer<FlipRotate> self = this;
    try {
        auto decoding = DecodeUprightAsync(SourceImageFile);
        QImage picture = co_await decoding;
        if (!self)
            co_return;
        m_bmp = std::move(picture);
        gr->Picture = m_bmp;
        gr->update();
    } catch (const std::exception&) {
        // Without a picture Done has nothing to save and the page stays
        // until it is closed; the user is told why it is empty.
        if (self)
            ToolPageMessage::ShowCorruptedFile();
    }
    if (self)
        loading->hide();
}

void FlipRotate::rotate_right_Click()
{
    isChange = true;
    // The count is not wrapped at a full turn: going from 3 to 4 animates 270 to 360 degrees,
    // onwards, where a wrap to 0 would spin the picture back. Matrix takes the remainder by 4.
    m_state.r += 1;
    Rotating();
}

void FlipRotate::rotate_left_Click()
{
    isChange = true;
    m_state.r -= 1;
    Rotating();
}

void FlipRotate::Rotating()
{
    // The target comes from the count, not from the angle on screen, so two quick clicks to the
    // right from rest still end at 180 degrees.
    AnimateTo(Rotatintg, gr->Angle, m_state.r * 90.0);
}

// Swaps top and bottom as seen on screen. The flags mirror the picture's own axes, before the
// turn: after an even number of quarter turns that means the Y flag, but at r = 1 the picture's X
// axis runs down the screen, so the X flag is the one to flip.
void FlipRotate::mirror_horiz_Click()
{
    isChange = true;
    Mirror(std::abs(m_state.r) % 2 == 0);
}

// Swaps left and right as seen on screen, so the choice of flag is the reverse of
// mirror_horiz_Click.
void FlipRotate::mirror_vert_Click()
{
    isChange = true;
    Mirror(std::abs(m_state.r) % 2 != 0);
}

// True flips the picture's own Y scale, false its X scale. The scale passes through 0 on its way
// between 1 and -1, which looks like the picture turning over.
void FlipRotate::Mirror(bool b)
{
    if (b) {
        m_state.mirrorY = !m_state.mirrorY;
        AnimateTo(MirorY, gr->ScaleY, m_state.mirrorY ? -1.0 : 1.0);
    } else {
        m_state.mirrorX = !m_state.mirrorX;
        AnimateTo(MirorX, gr->ScaleX, m_state.mirrorX ? -1.0 : 1.0);
    }
}

QCoro::Task<bool> FlipRotate::Save()
{
    // Also the case while the picture is still decoding, or when it could not be decoded.
    if (m_bmp.isNull() || !DestinationPipe)
        co_return false;
    IO::WFile file;
    try {
        // m_bmp itself stays unturned, so a second try after a failure does not apply the turns
        // twice.
        file = SaveToTempPng(m_state.Apply(m_bmp));
    } catch (const std::exception&) {
        // The page stays, with its turns, for another Done.
        ToolPageMessage::Report(AppResources::msg_picture_not_saved());
        co_return false;
    }
    // The file is a new one, so what the editor knows of the source is carried over by hand.
    file.OriginSources = SourceImageFile.OriginSources;
    file.IsSticker = SourceImageFile.IsSticker;
    DestinationPipe->Write(std::move(file));
    co_return true;
}

} // namespace Quorbel::Editor
