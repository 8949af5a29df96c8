/*
 * Shows a picture cut to a shape with a coloured border behind it, and writes the result as a
 * sticker PNG. initialize reads the shape from a pipe, decodes the picture and stores them only if
 * every part is usable; IsReady keeps painting and saving off until then. The panel and Render
 * share PaintShape and differ only in the factor: 1 on screen, normally 1 / k for the file.
 * ContentPanel_SizeChanged keeps k, the ratio of shown to received size, in step with pathWidth
 * and pathHeight.
 */
#include "editor/toolpages/ShapeBorder.h"
#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "editor/toolpages/ShapeOutline.h"
#include "editor/toolpages/ShapeState.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "editor/toolpages/TempPng.h"
#include "editor/toolpages/ToolPageLayout.h"

#include "resources/StickersResourceManager.h"
#include "controls/colors/ColorPickerDialog.h"
#include "core/async/FireAndForget.h"
#include "core/pipes/Pipe.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PathMarkup.h"
#include "platform/ui/Slider.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/widgets/ThemeIcon.h"
#include "texts/AppResources.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {
Q_LOGGING_CATEGORY(lcShapeBorderCaught, "quorbel.editor.toolpages")
} // namespace

namespace Quorbel::Editor {

ShapeBorderPanel::ShapeBorderPanel(ShapeBorder& page, QWidget* parent) : QWidget(parent), m_page(page) {}

void ShapeBorderPanel::paintEvent(QPaintEvent*)
{
    if (!m_page.IsReady())
        return;
    QPainter painter(this);
    m_page.PaintShape(painter, QPointF(width() / 2.0, height() / 2.0), 1.0);
}

void ShapeBorderPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The panel is created before the loading control, so a resize may find the pointer still
    // null.
    if (m_page.load)
        m_page.load->setGeometry(rect());
    m_page.ContentPanel_SizeChanged(QSizeF(event->size()));
}

ShapeBorder::ShapeBorder(QWidget* parent) : EditorComponent(parent)
{
    InitializeComponent();
}

ShapeBorder::~ShapeBorder() = default;

void ShapeBorder::InitializeComponent()
{
    const ToolPageLayout frame = ToolPageLayout::Build(*this);
    LayoutRoot = frame.Root;
    QVBoxLayout* layout = frame.Column;
    CloseBtn = frame.Close;
    DoneButton = frame.Done;
    ClipartSave = frame.AddToHeader(AppResources::gen_save_to_my_stickers());
    ThemeIcon::Dress(*ClipartSave, QStringLiteral("stickers"));
    ContentPanel = new ShapeBorderPanel(*this, LayoutRoot);
    frame.AddContent(ContentPanel);
    load = new LoadingControl(ContentPanel);
    load->SetIsVisible(false);

    auto* controls = new QHBoxLayout;
    OuterText = new QLabel(LayoutRoot);
    OuterText->setMinimumWidth(90);
    OuterSliyder = new Platform::Slider(LayoutRoot);
    OuterSliyder->SetMinimum(0);
    OuterSliyder->SetMaximum(50);
    // The label beside it shows the width in words; the slider itself is
    // named for a screen reader by what it sets.
    OuterSliyder->InnerSlider()->setAccessibleName(AppResources::gen_border());
    ColorButton = new QPushButton(LayoutRoot);
    ColorButton->setToolTip(AppResources::gen_border_color());
    auto* swatch = new QHBoxLayout(ColorButton);
    swatch->setContentsMargins(6, 6, 6, 6);
    FillColor = new QWidget(ColorButton);
    FillColor->setAttribute(Qt::WA_StyledBackground);
    // Lets a click on the swatch reach the button that contains it.
    FillColor->setAttribute(Qt::WA_TransparentForMouseEvents);
    swatch->addWidget(FillColor);
    ColorButton->setFixedSize(44, 32);
    controls->addWidget(OuterText);
    controls->addWidget(OuterSliyder, 1);
    controls->addWidget(ColorButton);
    layout->addLayout(controls);
    ShowSwatch();

    connect(CloseBtn, &QPushButton::clicked, this, &ShapeBorder::close_Click);
    connect(DoneButton, &QPushButton::clicked, this, [this] { FireAndForget(Done()); });
    connect(ClipartSave, &QPushButton::clicked, this, [this] { FireAndForget(SaveToClipart()); });
    connect(ColorButton, &QPushButton::clicked, this, &ShapeBorder::Button_Click);
    // Connected after the range is set and the label and panel exist, since Slider_ValueChanged
    // writes to both.
    connect(OuterSliyder, &Platform::Slider::ValueChanged, this,
            [this](double, double value) { Slider_ValueChanged(value); });
}

std::vector<Extension::Attibute::MemberInfo> ShapeBorder::RuntimeMembers() const
{
    auto members = EditorComponent::RuntimeMembers();
    ShapeState::AddMembers<ShapeBorder>(members);
    return members;
}

void ShapeBorder::LoadState(LoadStateEventArgs&)
{
    FireAndForget(initialize());
}

QCoro::Task<void> ShapeBorder::initialize()
{
    const QPointer<ShapeBorder> self = this;
    // Stays empty if Path is empty, the pipe is empty or reading throws. The one check further
    // down turns each of these, and a failed decode or parse, into the same message and a return
    // to the editor.
    std::optional<ShapeHandover> shape;
    try {
        const IO::Pipe<ShapeHandover> pipe(Path);
        if (!Path.isEmpty() && !pipe.IsEmpty())
            shape = pipe.Read();
    } catch (const std::exception& error) {
        qCInfo(lcShapeBorderCaught) << "ShapeBorder::initialize carried on after"
                                    << Quorbel::Diagnostics::ExceptionText(error);
    }
    QImage picture;
    if (shape) {
        try {
            auto decoding = DecodeUprightAsync(SourceImageFile);
            picture = co_await decoding;
        } catch (const std::exception& error) {
            qCInfo(lcShapeBorderCaught) << "ShapeBorder::initialize carried on after"
                                        << Quorbel::Diagnostics::ExceptionText(error);
        }
    }
    // The page may have gone during the decode; PData is a member, so this check has to come
    // before the path is parsed.
    if (!self)
        co_return;
    QPainterPath outline;
    try {
        // The page's own PData wins; the shape's path data is the fallback. A parse error leaves
        // the outline empty, which the next check catches.
        outline = Platform::PathMarkup::Parse(PData.isEmpty() && shape ? shape->PData : PData);
    } catch (const Platform::PathMarkupError& error) {
        qCInfo(lcShapeBorderCaught) << "ShapeBorder::initialize carried on after" << error.what();
    }
    if (!shape || picture.isNull() || outline.isEmpty() || shape->Size.isEmpty()) {
        // Nothing to outline: back to the editor, which keeps its picture.
        ToolPageMessage::ShowCorruptedFile();
        LeaveToEditor();
        co_return;
    }
    m_shape = *shape;
    m_picture = std::move(picture);
    m_outline = outline;
    // The received size with k = 1 is the starting point; the last call below fits it to the panel
    // and moves k along.
    pathWidth = m_shape.Size.width();
    pathHeight = m_shape.Size.height();
    k = 1.0;
    OuterSliyder->SetValue(FirstBorder);
    // Called directly too, so that the label and the width are set even if SetValue raises no
    // change. Running it twice gives the same result.
    Slider_ValueChanged(OuterSliyder->Value());
    ContentPanel_SizeChanged(QSizeF(ContentPanel->size()));
}

void ShapeBorder::ContentPanel_SizeChanged(QSizeF size)
{
    if (pathWidth <= 0 || pathHeight <= 0)
        return;
    // FitMargin leaves 50 on each side, more than the 25 by which the widest border reaches out.
    // The ratio is relative to the size now shown: 200 by 100 in a 500 by 400 panel gives min(2,
    // 3) = 2, so 400 by 200 and k = 2. Narrowing the panel to 300 then gives 0.5, back to 200 by
    // 100 and k = 1.
    const double s = std::min((size.width() - FitMargin) / pathWidth, (size.height() - FitMargin) / pathHeight);
    // A panel too small to show the shape leaves it as it is.
    if (!(s > 0) || !std::isfinite(s))
        return;
    // All three take the same factor, so pathWidth / k stays the received width through any number
    // of resizes. Refusing a factor that is zero, negative or not a number keeps k usable as a
    // divisor in Render.
    pathWidth *= s;
    pathHeight *= s;
    k *= s;
    SetBorder();
}

void ShapeBorder::SetBorder()
{
    ContentPanel->update();
}

void ShapeBorder::Slider_ValueChanged(double value)
{
    // The label drops the fraction that the drawn border keeps: 12.7 is shown as 12.
    OuterText->setText(ToolPageMessage::Text("gen_border", "Border") + u' '
                       + QString::number(static_cast<int>(value)));
    // The width is in shown units and is not rescaled with the panel: 10 at k = 2 becomes 5 pixels
    // in the file.
    borderthikness = value;
    SetBorder();
}

QSizeF ShapeBorder::NaturalSize() const
{
    // The stroke is centred on the outline, so half its width lies outside on each side and each
    // dimension grows by t once: 400 by 200 with a border of 10 gives 410 by 210.
    const double t = borderthikness > 0 ? borderthikness : 0;
    return {pathWidth + t, pathHeight + t};
}

void ShapeBorder::PaintShape(QPainter& painter, QPointF centre, double factor) const
{
    // Shape, pen width and picture scale are all multiplied by factor; leaving one out would make
    // the file differ from the screen.
    const QSizeF size(pathWidth * factor, pathHeight * factor);
    const QRectF rect(centre - QPointF(size.width() / 2, size.height() / 2), size);
    const QPainterPath shape = ShapeOutline::Fitted(m_outline, rect, m_shape.MirrorX, m_shape.MirrorY);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // A QPen of width 0 still draws a one-pixel line, so without a border the stroke is skipped
    // altogether.
    if (borderthikness > 0) {
        // The outline lies behind the picture, as wide again as the border
        // on every side: filled, and stroked with round joins.
        painter.setPen(QPen(m_borderColor, borderthikness * factor, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(m_borderColor);
        painter.drawPath(shape);
    }
    painter.restore();
    // Painted last, the picture covers the inner half of the stroke and only the outer half shows
    // as border. The restore before it keeps the border's pen and brush out of this step.
    ShapeOutline::PaintPicture(painter, shape, m_picture, centre, m_shape.PictureOffset(), k * factor);
}

// One projection for the screen and the file: the file is the shown shape
// scaled back by 1 / k, so it has about the size the shape was received at.
QImage ShapeBorder::Render() const
{
    const QSizeF natural = NaturalSize();
    // With 410 by 210 shown at k = 2, f is 0.5 and the image is 205 by 105. The two checks below
    // can only raise f: 40 by 5 at k = 1 goes to f = 2 and becomes 80 by 10, so neither side falls
    // under the minimum and the proportions hold.
    double f = 1 / k;
    if (natural.width() * f < ImageMinSize)
        f = ImageMinSize / natural.width();
    if (natural.height() * f < ImageMinSize)
        f = ImageMinSize / natural.height();
    // Whole pixels; the small allowance keeps 3 × (10 / 3) at 10.
    const auto whole = [](double v) { return static_cast<int>(std::floor(v + 1e-6)); };
    const QSize size(whole(natural.width() * f), whole(natural.height() * f));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PaintShape(painter, QPointF(size.width() / 2.0, size.height() / 2.0), f);
    return image;
}

QCoro::Task<void> ShapeBorder::Done()
{
    if (!IsReady())
        co_return;
    // Blocks a second click while the result is written. Nothing in this coroutine is awaited, so
    // it runs through in one go and needs no guard for the page's lifetime.
    DoneButton->setEnabled(false);
    IO::WFile file;
    try {
        file = SaveToTempPng(Render());
    } catch (const std::exception& error) {
        qCInfo(lcShapeBorderCaught) << "ShapeBorder::Done carried on after"
                                    << Quorbel::Diagnostics::ExceptionText(error);
        // The page stays usable for another try.
        DoneButton->setEnabled(true);
        ToolPageMessage::Report(AppResources::msg_picture_not_saved());
        co_return;
    }
    file.OriginSources = SourceImageFile.OriginSources;
    file.IsSticker = true;
    // The result is written before the page is left. Without a pipe the page still closes, but
    // hands nothing over.
    if (DestinationPipe)
        DestinationPipe->Write(std::move(file));
    LogItemOpen();
    LeaveToEditor();
    co_return;
}

QCoro::Task<void> ShapeBorder::SaveToClipart()
{
    if (!IsReady())
        co_return;
    const QPointer<ShapeBorder> self = this;
    load->setGeometry(ContentPanel->rect());
    load->SetIsVisible(true);
    load->raise();
    ClipartSave->setEnabled(false);
    DoneButton->setEnabled(false);
    try {
        // Render runs before the first suspension, so moving the slider during the writing does
        // not alter the saved sticker.
        auto saving = SaveToTempPngAsync(Render());
        IO::WFile file = co_await saving;
        file.IsSticker = true;
        file.OriginSources = SourceImageFile.OriginSources;
        // The upload tells the user how it went; the page stays usable.
        auto adding = Resources::StickersResourceManager::Instance().AddToMyStickers(file);
        // The upload is not awaited: the overlay covers the writing of the PNG, not the whole
        // transfer.
        FireAndForget(std::move(adding));
    } catch (const std::exception& error) {
        qCInfo(lcShapeBorderCaught) << "ShapeBorder::SaveToClipart carried on after"
                                    << Quorbel::Diagnostics::ExceptionText(error);
        if (self)
            ToolPageMessage::Report(AppResources::msg_picture_not_saved());
    }
    if (!self)
        co_return;
    // Reached after success and failure alike, so the overlay goes and both buttons come back
    // either way.
    load->SetIsVisible(false);
    ClipartSave->setEnabled(true);
    DoneButton->setEnabled(true);
}

QCoro::Task<bool> ShapeBorder::Close()
{
    // The frame and the parameters are collected before the await, because the page may be gone
    // after it; from there on only locals are read.
    Platform::Frame* frame = get_PageFrame();
    const QPointer<ShapeBorder> self = this;
    // The shape's path data fills in when the page was given none of its own, so the shape crop
    // page receives the outline in use.
    const QString pdata = PData.isEmpty() ? m_shape.PData : PData;
    const QVariantMap parameter =
        ShapeState::WithPageInputs(*this, {{QStringLiteral("Path"), Path}, {QStringLiteral("PData"), pdata}});
    const bool left = co_await EditorComponent::Close();
    // A refused close stays on this page, with no navigation.
    if (!left)
        co_return false;
    if (frame)
        frame->Navigate(QStringLiteral("ShapeCrop"), parameter);
    co_return true;
}

void ShapeBorder::Button_Click()
{
    // The dialog is made on the first click and reused. Since each click connects again, the
    // unique connection keeps one colour change from being handled several times.
    if (!m_picker) {
        m_picker = new ColorPicker::ColorPickerDialog(this);
        m_picker->hide();
    }
    m_picker->SetColor(ColorPicker::Color::FromQColor(m_borderColor));
    connect(m_picker, &ColorPicker::ColorPickerDialog::ColorChanged, this, &ShapeBorder::picColor_ColorChanged,
            Qt::UniqueConnection);
    m_picker->ShowOnRoot();
}

void ShapeBorder::picColor_ColorChanged(ColorPicker::Color color)
{
    m_borderColor = color.ToQColor();
    ShowSwatch();
    SetBorder();
}

void ShapeBorder::ShowSwatch()
{
    // name() gives #rrggbb without alpha, so the swatch looks opaque even if the border colour is
    // translucent.
    FillColor->setStyleSheet(QStringLiteral("background: %1; border: 1px solid #888;").arg(m_borderColor.name()));
}

} // namespace Quorbel::Editor
