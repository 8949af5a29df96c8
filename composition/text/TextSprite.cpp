#include "composition/text/TextSprite.h"

#include "lumetra/UImage.h"
#include "editor/sprites/SpriteElement.h"
#include "platform/drawing/BitmapInfo.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/TextBrush.h"
#include "platform/drawing/XUImage.h"
#include "api/users/IUserSession.h"
#include "api/users/User.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "foundation/analytics/AnalyticsSessionIds.h"
#include "foundation/helpers/DateTimeUtils.h"
#include "foundation/helpers/Ext.h"
#include "texts/AppResources.h"

#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Quorbel::Text {

namespace {

using Editor::HorizontalAlignment;
using Editor::SpriteHandle;
using Editor::VerticalAlignment;

// The engine takes colours without their alpha: the last six hexadecimal
// digits of the colour's text form.
unsigned int RgbOf(const QColor& color) { return Ext::HexToUInt(color.name(QColor::HexArgb)); }

// The smallest box the scale and rotate handles leave, in display units: a
// smaller item could no longer be reached.
constexpr double MinimumBox = 10;
// The narrowest box the wrap handle leaves.
constexpr double MinimumWrapWidth = 15;
// Closer than this to the centre the rotate handle gives no direction.
constexpr double CentreRadius = 1e-6;

} // namespace

TextSprite::TextSprite(std::shared_ptr<LumetraC::DrawingContext> drawingContext)
    : TextTrySessionId(DateTimeUtils::GetTimestamp()),
      m_placeholder(AppResources::GetString(QStringLiteral("add_text_double_tap_to_edit"))
                        .value_or(QStringLiteral("Double tap to edit.")))
{
    layer = std::make_shared<LumetraC::Layer>();
    layer->SetIsCenterTranslation(true);
    context = std::move(drawingContext);
    m_previousText = m_placeholder;
    InitializeComponent();
    connect(this, &SpriteBase::SizeChanged, this, &TextSprite::Sprite_SizeChanged);
}

TextSprite::~TextSprite() = default;

void TextSprite::InitializeComponent()
{
    QGraphicsRectItem* grid = MakeMainGrid();
    m_frame = new QGraphicsRectItem(grid);
    QPen dashed(QColor(255, 255, 255, 200), 1, Qt::DashLine);
    dashed.setCosmetic(true);
    m_frame->setPen(dashed);
    m_frame->setAcceptedMouseButtons(Qt::NoButton);

    auto handle = [grid](HorizontalAlignment h, VerticalAlignment v) {
        auto* element = new SpriteHandle(grid);
        element->horizontalAlignment = h;
        element->verticalAlignment = v;
        return element;
    };
    ResizeElement = handle(HorizontalAlignment::Left, VerticalAlignment::Center);
    RotateEllipse = handle(HorizontalAlignment::Right, VerticalAlignment::Top);
    ScaleElement = handle(HorizontalAlignment::Right, VerticalAlignment::Bottom);
    SkewElement = handle(HorizontalAlignment::Left, VerticalAlignment::Top);

    connect(this, &SpriteBase::ManipulationDelta, this, [this](auto& e) { Border_ManipulationDelta(e); });
    connect(ScaleElement, &Editor::SpriteElement::ManipulationDelta, this, [this](auto& e) { ScaleElement_Delta(e); });
    connect(ResizeElement, &Editor::SpriteElement::ManipulationDelta, this,
            [this](auto& e) { ResizeElement_ManipulationDelta(e); });
    connect(RotateEllipse, &Editor::SpriteElement::ManipulationDelta, this,
            [this](auto& e) { rotateEllipse_ManipulationDelta(e); });
    connect(SkewElement, &Editor::SpriteElement::ManipulationDelta, this,
            [this](auto& e) { skewManipulationDelta(SkewElement, e); });
    // While a handle is dragged only the text shows, not the frame.
    for (SpriteHandle* tagged : {ResizeElement, RotateEllipse, ScaleElement}) {
        connect(tagged, &Editor::SpriteElement::ManipulationStarted, this,
                [this, tagged](auto&) { HandleGesture(tagged, true); });
        connect(tagged, &Editor::SpriteElement::ManipulationCompleted, this,
                [this, tagged](auto&) { HandleGesture(tagged, false); });
    }
    connect(this, &SpriteBase::ManipulationCompleted, this, [this](auto&) { SendTextTry(QStringLiteral("point_drag")); });
    LayoutElements();
}

void TextSprite::HandleGesture(const Editor::SpriteHandle* handle, bool started)
{
    setOpacity(started ? 0 : 1);
    if (started)
        return;
    if (handle == ResizeElement)
        SendTextTry(QStringLiteral("text_wrapping"));
    else if (handle == RotateEllipse)
        SendTextTry(QStringLiteral("rotate_drag"));
    else if (handle == ScaleElement)
        SendTextTry(QStringLiteral("image_zoom"));
}

namespace {

// The signed-in user's identifier for analytics; none while nobody is signed in.
QString AnalyticsUid()
{
    const IUserSession* users = IUserSession::Current();
    if (!users || !users->IsRegistered() || !users->SignedInUser())
        return {};
    return users->SignedInUser()->id();
}

} // namespace

void TextSprite::SendTextTry(const QString& action) const
{
    AnalyticsLogger::Instance().TextToolTry(action, TextTrySessionId, AnalyticsUid());
}

void TextSprite::SetBlendmode(LumetraC::BlendModes mode)
{
    SendTextTry(QStringLiteral("blending_select"));
    SpriteBase::SetBlendmode(mode);
}

void TextSprite::SendTextApplyEvent()
{
    // Each flag says whether the user moved the style away from the item's start.
    AnalyticsLogger::Instance().EditTextApply(
        AnalyticsSessionIds::editor_sid, AnalyticsSessionIds::overlay_session_id, AnalyticsUid(), FontCategory,
        QString(), alignment(), Alpha() != 1, ShadowPosX != 10 && ShadowPosY != 10, std::nullopt,
        shadowBlur != 3, std::nullopt, m_gradientAngle != 0, m_beginColor != QColor(Qt::white),
        m_endColor != QColor(Qt::black), TextWrapped);
}

void TextSprite::LayoutElements()
{
    const double w = Width();
    const double h = Height();
    m_frame->setRect(0, 0, w, h);
    if (auto* grid = dynamic_cast<QGraphicsRectItem*>(MainGrid()))
        grid->setRect(0, 0, w, h);
    for (SpriteHandle* element : {ResizeElement, RotateEllipse, ScaleElement, SkewElement}) {
        const double x = element->horizontalAlignment == HorizontalAlignment::Left ? 0 : w;
        const double y = element->verticalAlignment == VerticalAlignment::Top
                             ? 0
                             : (element->verticalAlignment == VerticalAlignment::Bottom ? h : h / 2);
        element->setPos(x, y);
    }
}

void TextSprite::OnContentTransformsChanged()
{
    SpriteBase::OnContentTransformsChanged();
    LayoutElements();
}

bool TextSprite::sceneEvent(QEvent* event)
{
    if (event->type() == QEvent::GraphicsSceneMouseDoubleClick) {
        if (m_doubleTapped)
            m_doubleTapped();
        event->accept();
        return true;
    }
    return SpriteBase::sceneEvent(event);
}

void TextSprite::SetSize()
{
    if (Width() == 0 && Height() == 0) {
        SetWidth(300);
        SetHeight(150);
    }
}

void TextSprite::SetEllipseSize(double scale)
{
    for (SpriteHandle* element : {SkewElement, RotateEllipse, ScaleElement, ResizeElement})
        element->setScale(1 / scale);
}

LumetraC::TextBrush* TextSprite::Brush() const { return dynamic_cast<LumetraC::TextBrush*>(CurentBrush.get()); }

void TextSprite::Repaint()
{
    if (CurentBrush)
        layer->AddBrush(CurentBrush);
}

void TextSprite::SetText(const QString& text)
{
    m_text = text.isEmpty() ? m_placeholder : text;
    if (!text.isEmpty())
        m_previousText = text;
    if (auto* brush = Brush())
        brush->SetText(m_text);
}

void TextSprite::SetFont(const QString& fontName, const QString& fileName)
{
    m_fontName = fontName;
    m_fontFile = fileName;
    // The re-measure hands the brush to the layers.
    if (auto* brush = Brush())
        brush->SetFont(fontName, fileName);
    SetLayerSize();
}

void TextSprite::SetFontSize(float fontSize)
{
    m_fontSize = fontSize;
    if (auto* brush = Brush())
        brush->SetFontSize(fontSize);
    SetLayerSize();
}

void TextSprite::SetTextAligment(LumetraC::TextAligment aligment)
{
    m_aligment = aligment;
    if (auto* brush = Brush()) {
        brush->SetTextAligment(aligment);
        Repaint();
    }
}

void TextSprite::SetStrokeColor(const QColor& color)
{
    m_strokeColor = color;
    if (auto* brush = Brush()) {
        brush->SetStrokeColor(RgbOf(color));
        Repaint();
    }
}

void TextSprite::SetStrokeWidth(float strokeWidth, bool hasStroke)
{
    if (auto* brush = Brush()) {
        m_hasStroke = hasStroke;
        if (hasStroke)
            m_strokeWidth = strokeWidth;
        brush->SetStroke(hasStroke ? strokeWidth : 0.F);
    }
    Repaint();
}

void TextSprite::SetGradient(const QColor& beginColor, const QColor& endColor, float x1, float y1, float x2, float y2)
{
    m_hasGradient = true;
    m_pictureFill = false;
    m_gradientFrom = QPointF(x1, y1);
    m_gradientTo = QPointF(x2, y2);
    if (auto* brush = Brush()) {
        brush->SetGradientParameters(RgbOf(beginColor), RgbOf(endColor), 0.F, 1.F, x1, y1, x2, y2);
        Repaint();
    }
}

void TextSprite::FillTexture(std::shared_ptr<LumetraC::XUImage> image)
{
    m_hasGradient = false;
    m_pictureFill = true;
    if (auto* brush = Brush()) {
        brush->ImageFill(std::move(image));
        Repaint();
    }
}

void TextSprite::SetColor(const QColor& color)
{
    m_color = color;
    m_hasGradient = false;
    m_pictureFill = false;
    if (auto* brush = Brush()) {
        brush->SimpleFill(true, RgbOf(color));
        Repaint();
    }
}

namespace {

const QString TextKey = QStringLiteral("text");
const QString FontNameKey = QStringLiteral("fontName");
const QString FontFileKey = QStringLiteral("fontFile");
const QString FontSizeKey = QStringLiteral("fontSize");
const QString LayoutFontSizeKey = QStringLiteral("layoutFontSize");
const QString& FillKey = Editor::ITextItem::LookFillKey;
const QString ColorKey = QStringLiteral("textColor");
const QString BeginKey = QStringLiteral("gradientBegin");
const QString EndKey = QStringLiteral("gradientEnd");
const QString AngleKey = QStringLiteral("gradientAngle");
const QString FromXKey = QStringLiteral("gradientFromX");
const QString FromYKey = QStringLiteral("gradientFromY");
const QString ToXKey = QStringLiteral("gradientToX");
const QString ToYKey = QStringLiteral("gradientToY");
const QString StrokeKey = QStringLiteral("stroke");
const QString StrokeWidthKey = QStringLiteral("strokeWidth");
const QString StrokeColorKey = QStringLiteral("strokeColor");
const QString AlignmentKey = QStringLiteral("alignment");
const QString ScaleXKey = QStringLiteral("textScaleX");
const QString ScaleYKey = QStringLiteral("textScaleY");
const QString WrappedKey = QStringLiteral("wrapped");
const QString SolidFill = QStringLiteral("solid");
const QString GradientFill = QStringLiteral("gradient");

// The saved session is JSON: a colour goes as one ARGB number.
double ColorNumber(const QColor& color) { return static_cast<double>(color.rgba()); }
QColor NumberColor(const QVariant& value) { return QColor::fromRgba(static_cast<QRgb>(value.toDouble())); }

} // namespace

QVariantMap TextSprite::TextLook() const
{
    const LumetraC::TextBrush* brush = Brush();
    QVariantMap look{{TextKey, m_text == m_placeholder ? QString() : m_text},
                     {FontSizeKey, static_cast<double>(m_fontSize)},
                     // A new item's first size is laid out at the page's scale.
                     {LayoutFontSizeKey, static_cast<double>(brush ? brush->FontSize() : m_fontSize)},
                     {StrokeKey, m_hasStroke},
                     {StrokeWidthKey, static_cast<double>(m_strokeWidth)},
                     {StrokeColorKey, ColorNumber(m_strokeColor)},
                     {AlignmentKey, static_cast<int>(m_aligment)},
                     {ScaleXKey, static_cast<double>(TextScaleX)},
                     {ScaleYKey, static_cast<double>(TextScaleY)},
                     {WrappedKey, TextWrapped},
                     {BeginKey, ColorNumber(m_beginColor)},
                     {EndKey, ColorNumber(m_endColor)},
                     {AngleKey, m_gradientAngle}};
    if (!m_fontName.isEmpty() || !m_fontFile.isEmpty())
        look.insert({{FontNameKey, m_fontName}, {FontFileKey, m_fontFile}});
    if (m_pictureFill) {
        look.insert(FillKey, Editor::ITextItem::PictureFill);
    } else if (m_hasGradient) {
        look.insert({{FillKey, GradientFill},
                     {FromXKey, m_gradientFrom.x()},
                     {FromYKey, m_gradientFrom.y()},
                     {ToXKey, m_gradientTo.x()},
                     {ToYKey, m_gradientTo.y()}});
    } else if (m_color.alpha() != 0) {
        // A colour the user chose; a new item's white has none of its own.
        look.insert({{FillKey, SolidFill}, {ColorKey, ColorNumber(m_color)}});
    }
    return look;
}

void TextSprite::SetTextLook(const QVariantMap& look)
{
    const auto number = [&look](const QString& key, double fallback) {
        const auto found = look.constFind(key);
        return found == look.constEnd() ? fallback : found->toDouble();
    };
    if (look.contains(TextKey))
        SetText(look.value(TextKey).toString());
    if (look.contains(FontNameKey) || look.contains(FontFileKey)) {
        m_fontName = look.value(FontNameKey).toString();
        m_fontFile = look.value(FontFileKey).toString();
        if (auto* brush = Brush())
            brush->SetFont(m_fontName, m_fontFile);
    }
    m_fontSize = static_cast<float>(number(FontSizeKey, m_fontSize));
    if (auto* brush = Brush())
        brush->SetFontSize(static_cast<float>(number(LayoutFontSizeKey, brush->FontSize())));
    m_aligment = static_cast<LumetraC::TextAligment>(static_cast<int>(number(AlignmentKey, static_cast<int>(m_aligment))));
    if (auto* brush = Brush())
        brush->SetTextAligment(m_aligment);
    if (look.contains(StrokeColorKey))
        SetStrokeColor(NumberColor(look.value(StrokeColorKey)));
    m_strokeWidth = static_cast<float>(number(StrokeWidthKey, m_strokeWidth));
    SetStrokeWidth(m_strokeWidth, look.value(StrokeKey, m_hasStroke).toBool());
    m_beginColor = look.contains(BeginKey) ? NumberColor(look.value(BeginKey)) : m_beginColor;
    m_endColor = look.contains(EndKey) ? NumberColor(look.value(EndKey)) : m_endColor;
    m_gradientAngle = number(AngleKey, m_gradientAngle);
    const QString fill = look.value(FillKey).toString();
    if (fill == SolidFill)
        SetColor(NumberColor(look.value(ColorKey)));
    else if (fill == GradientFill)
        SetGradient(m_beginColor, m_endColor, static_cast<float>(number(FromXKey, 0)),
                    static_cast<float>(number(FromYKey, 0)), static_cast<float>(number(ToXKey, 0)),
                    static_cast<float>(number(ToYKey, 0)));
    TextScaleX = static_cast<float>(number(ScaleXKey, TextScaleX));
    TextScaleY = static_cast<float>(number(ScaleYKey, TextScaleY));
    TextWrapped = look.value(WrappedKey, TextWrapped).toBool();
    // The box stands where it was left: the text is laid out in it and the
    // layer put under it, turned with it.
    EditText();
    layer->SetRotation(static_cast<float>(RenderTransform().Rotation));
    SetLayerTranslation();
}

void TextSprite::SetIsVisible(bool visible)
{
    setOpacity(visible ? 1 : 0);
    layer->SetAlpha(visible ? 1.F : 0.F);
    setAcceptedMouseButtons(visible ? Qt::AllButtons : Qt::NoButton);
    setAcceptTouchEvents(visible);
}

QSizeF TextSprite::GetTextSize() const
{
    const auto* brush = Brush();
    return brush ? QSizeF(brush->GetTextLength(), brush->GetTextHeight()) : QSizeF();
}

QString TextSprite::alignment() const
{
    switch (m_aligment) {
    case LumetraC::TextAligment::TEXT_ALIGNMENT_LEADING:
        return QStringLiteral("left");
    case LumetraC::TextAligment::TEXT_ALIGNMENT_CENTER:
        return QStringLiteral("middle");
    default:
        return QStringLiteral("right");
    }
}

void TextSprite::DeleteSprite(const std::shared_ptr<LumetraC::DrawEngine>& engine)
{
    SpriteBase::DeleteSprite(engine);
    if (engin && m_editLayer)
        engin->RemoveLayer(m_editLayer);
    SendTextTry(QStringLiteral("text_delete"));
}

void TextSprite::EditText()
{
    if (!m_editLayer && context) {
        m_editLayer = std::make_shared<LumetraC::Layer>();
        auto texture = std::make_shared<LumetraC::XUImage>();
        texture->SetSource(*context, LumetraC::BitmapInfo(500, 500));
        m_editLayer->SetTexture(texture);
        m_editLayer->SetAlpha(0);
        if (engin)
            engin->AddLayer(m_editLayer);
    }
    SetLayerSize();
}

void TextSprite::SetLayerSize()
{
    auto* brush = Brush();
    if (!brush)
        return;
    if (m_editLayer)
        m_editLayer->AddBrush(CurentBrush);
    // The brush measures as it lays the text out, without a draw of the
    // engine; the page's next frame shows the result.
    const double h0 = Height();
    const double vs = ScaleK;
    // The control hangs from its top-left corner, so a new height keeps its
    // top edge by itself; the layer, placed by its centre, moves by half the
    // change along the item's own turned vertical axis to stay under it.
    SetHeight(brush->GetTextHeight() * vs * TextScaleY);
    const double h1 = Height();
    const double d = (h0 - h1) * 0.5;
    const double theta = RenderTransform().Rotation * std::numbers::pi / 180;
    layer->SetTranslationY(static_cast<float>(layer->TranslationY() - d * std::cos(theta) / vs));
    layer->SetTranslationX(static_cast<float>(layer->TranslationX() + d * std::sin(theta) / vs));

    if (context) {
        Lumetra::UImage texture(std::make_shared<LumetraC::XUImage>());
        texture.Load(LumetraC::BitmapInfo(static_cast<float>(Width() / vs / TextScaleX),
                                          static_cast<float>(Height() / vs / TextScaleY)),
                     *context);
        const std::shared_ptr<LumetraC::XUImage> old = layer->GetTexture();
        SetTexture(texture);
        if (old && old != texture.InnerUImage())
            old->Dispose();
    }
    brush->SetLayoutSize(static_cast<float>(Width() / vs / TextScaleX), static_cast<float>(Height() / vs / TextScaleY));
    layer->AddBrush(CurentBrush);
    SetLayerBox();
}

void TextSprite::SetLayerBox()
{
    layer->SetWidth(static_cast<float>(Width() / ScaleK));
    layer->SetHeight(static_cast<float>(Height() / ScaleK));
}

QPointF TextSprite::CentreInParent() const { return mapToParent(QPointF(Width() * 0.5, Height() * 0.5)); }

void TextSprite::SetLayerTranslation()
{
    const QPointF centre = CentreInParent();
    layer->SetTranslationX(static_cast<float>(centre.x() / ScaleK));
    layer->SetTranslationY(static_cast<float>(centre.y() / ScaleK));
}

void TextSprite::KeepCentre(QPointF centre)
{
    const QPointF shift = centre - CentreInParent();
    auto ct = RenderTransform();
    ct.TranslateX += shift.x();
    ct.TranslateY += shift.y();
    SetRenderTransform(ct);
}

void TextSprite::Border_ManipulationDelta(Platform::ManipulationDeltaRoutedEventArgs& e)
{
    if (!canManipulate)
        return;
    auto ct = RenderTransform();
    ct.TranslateX += e.Delta.Translation.x();
    ct.TranslateY += e.Delta.Translation.y();
    TextScaleX *= e.Delta.Scale;
    TextScaleY *= e.Delta.Scale;
    SetWidth(e.Delta.Scale * Width());
    SetHeight(e.Delta.Scale * Height());
    SetLayerBox();
    ct.Rotation += e.Delta.Rotation;
    SetRenderTransform(ct);
    layer->SetRotation(static_cast<float>(ct.Rotation));
    SetLayerTranslation();
    e.Handled = true;
}

void TextSprite::ScaleElement_Delta(Platform::ManipulationDeltaRoutedEventArgs& e)
{
    const double bw = Width() / TextScaleX;
    const double bh = Height() / TextScaleY;
    const QPointF centre = CentreInParent();
    const QPointF p = mapFromScene(e.Position);
    const QPointF q = ScaleElement->pos();
    SetWidth(std::max(MinimumBox, Width() + 2 * (p.x() - q.x())));
    SetHeight(std::max(MinimumBox, Height() + 2 * (p.y() - q.y())));
    TextScaleX = static_cast<float>(Width() / bw);
    TextScaleY = static_cast<float>(Height() / bh);
    KeepCentre(centre);
    SetLayerBox();
    e.Handled = true;
}

void TextSprite::ResizeElement_ManipulationDelta(Platform::ManipulationDeltaRoutedEventArgs& e)
{
    const QPointF p = mapFromScene(e.Position);
    const QPointF q = ResizeElement->pos();
    const double w = std::max(MinimumWrapWidth, Width() - 2 * (p.x() - q.x()));
    if (w != Width()) {
        const QPointF centre = CentreInParent();
        SetWidth(w);
        // The width changes about the centre; the re-measure keeps the top.
        KeepCentre(QPointF(centre.x(), CentreInParent().y()));
        if (auto* brush = Brush())
            brush->SetLayoutSize(static_cast<float>(Width() / ScaleK / TextScaleX),
                                 static_cast<float>(Height() / ScaleK / TextScaleY));
        SetLayerSize();
    }
    TextWrapped = true;
    e.Handled = true;
}

void TextSprite::rotateEllipse_ManipulationDelta(Platform::ManipulationDeltaRoutedEventArgs& e)
{
    const QPointF hc = mapToParent(RotateEllipse->pos());
    const QPointF c = CentreInParent();
    const QPointF p = parentItem() ? parentItem()->mapFromScene(e.Position) : e.Position;
    const QPointF toHandle = hc - c;
    const double handleDistance = std::hypot(toHandle.x(), toHandle.y());
    // On the centre the handle names no direction and no distance to scale by.
    if (handleDistance < CentreRadius)
        return;
    const double angle =
        (std::atan2(toHandle.y(), toHandle.x()) - std::atan2(p.y() - c.y(), p.x() - c.x())) * 180 / std::numbers::pi;
    auto ct = RenderTransform();
    ct.Rotation -= angle;
    SetRenderTransform(ct);
    const double k = std::hypot(p.x() - c.x(), p.y() - c.y()) / handleDistance;
    const double bw = Width() / TextScaleX;
    const double bh = Height() / TextScaleY;
    SetWidth(std::max(MinimumBox, Width() * k));
    SetHeight(std::max(MinimumBox, Height() * k));
    TextScaleX = static_cast<float>(Width() / bw);
    TextScaleY = static_cast<float>(Height() / bh);
    KeepCentre(c);
    SetLayerBox();
    layer->SetRotation(static_cast<float>(ct.Rotation));
    e.Handled = true;
}

} // namespace Quorbel::Text
