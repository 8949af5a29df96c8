#pragma once

#include "editor/sprites/ITextItem.h"
#include "editor/sprites/SpriteBase.h"

#include <QColor>
#include <QPointF>
#include <QString>

#include <functional>
#include <memory>

namespace LumetraC {
class TextBrush;
}

namespace Quorbel::Editor {
class SpriteHandle;
}

namespace Quorbel::Text {

// A block of styled text laid over the picture. The glyphs are painted by the
// item's TextBrush into its own engine layer; the control on the canvas only
// carries the frame and four handles: the wrap handle (left) changes the
// width the text is wrapped at, the scale handle (bottom right) stretches the
// box on each axis, the rotate handle (top right) turns and scales the item
// about its centre, the skew handle (top left) skews it. Dragging, pinching
// and turning the body moves, scales and turns the item.
//
// The box is Width × Height display units. The text is laid out in a box of
// Width ÷ ScaleK ÷ TextScaleX by Height ÷ ScaleK ÷ TextScaleY picture pixels
// and the result stretched onto the layer, which is Width ÷ ScaleK by
// Height ÷ ScaleK. Re-measuring (SetLayerSize) keeps the box's top edge where
// it was, along the item's own turned vertical axis.
class TextSprite final : public Editor::SpriteBase, public Editor::ITextItem {
    Q_OBJECT

public:
    explicit TextSprite(std::shared_ptr<LumetraC::DrawingContext> context = {});
    ~TextSprite() override;

    // --- ITextItem ---
    float Font_Size() const override { return m_fontSize; }
    void SetFontSize(float fontSize) override;
    void SetFont(const QString& fontName, const QString& fileName) override;
    bool HasGradient() const override { return m_hasGradient; }
    double GradientAngle() const override { return m_gradientAngle; }
    void SetGradientAngle(double degrees) override { m_gradientAngle = degrees; }
    QColor BeginColor() const override { return m_beginColor; }
    void SetBeginColor(const QColor& color) override { m_beginColor = color; }
    QColor EndColor() const override { return m_endColor; }
    void SetEndColor(const QColor& color) override { m_endColor = color; }
    void SetGradient(const QColor& beginColor, const QColor& endColor, float x1, float y1, float x2,
                     float y2) override;
    QSizeF GetTextSize() const override;
    float StrokeWidth() const override { return m_strokeWidth; }
    bool HasStroke() const override { return m_hasStroke; }
    void SetStrokeWidth(float strokeWidth, bool hasStroke) override;
    void SetStrokeColor(const QColor& color) override;
    void FillTexture(std::shared_ptr<LumetraC::XUImage> image) override;
    LumetraC::TextAligment Aligment() const override { return m_aligment; }
    void SetTextAligment(LumetraC::TextAligment aligment) override;
    QString Text() const override { return m_text; }
    void SetText(const QString& text) override;
    QString Previusext() const override { return m_previousText; }
    QString PlaceholderText() const override { return m_placeholder; }
    void EditText() override;
    void SetDoubleTapped(std::function<void()> handler) override { m_doubleTapped = std::move(handler); }
    QVariantMap TextLook() const override;
    void SetTextLook(const QVariantMap& look) override;

    // --- SpriteBase ---
    void SetSize() override;
    void SetEllipseSize(double scale) override;
    void DeleteSprite(const std::shared_ptr<LumetraC::DrawEngine>& engine) override;
    // Also reports the choice to the text tool's analytics.
    void SetBlendmode(LumetraC::BlendModes mode) override;
    void SendTextApplyEvent() override;
    QColor Color() const override { return m_color; }
    // The glyphs' plain fill; ends a gradient.
    void SetColor(const QColor& color) override;

    // Shows or hides the item: the control, the layer and hit testing.
    void SetIsVisible(bool visible);
    // The alignment's name: "left", "right" or "middle"; "right" for any other value.
    QString alignment() const;
    // The text brush when the item's brush is one, else null.
    LumetraC::TextBrush* Brush() const;

    // Sizes the control to the measured text and gives the layer a new
    // texture of the layout size.
    void SetLayerSize();
    // Puts the layer's centre under the control's centre.
    void SetLayerTranslation();

    float TextScaleX = 1;
    float TextScaleY = 1;
    bool TextWrapped = false;
    QString FontCategory = QStringLiteral("quorbel_fonts");
    // The analytics session of this item's "tool_text_try" events: the Unix
    // time in seconds it was made at.
    const QString TextTrySessionId;
    const std::shared_ptr<LumetraC::Layer>& EditLayer() const { return m_editLayer; }

    // Gesture steps, in scene coordinates as the handles and the body raise them.
    void Border_ManipulationDelta(Platform::ManipulationDeltaRoutedEventArgs& e);
    void ScaleElement_Delta(Platform::ManipulationDeltaRoutedEventArgs& e);
    void ResizeElement_ManipulationDelta(Platform::ManipulationDeltaRoutedEventArgs& e);
    void rotateEllipse_ManipulationDelta(Platform::ManipulationDeltaRoutedEventArgs& e);

    // The handles, for the gestures' arithmetic and for tests that drive them.
    Editor::SpriteHandle* ResizeElement = nullptr;
    Editor::SpriteHandle* RotateEllipse = nullptr;
    Editor::SpriteHandle* ScaleElement = nullptr;
    Editor::SpriteHandle* SkewElement = nullptr;

protected:
    bool sceneEvent(QEvent* event) override;
    void OnContentTransformsChanged() override;

private:
    void InitializeComponent();
    void LayoutElements();
    // Hands the brush to the layer again so that it paints anew.
    void Repaint();
    // Moves the control so that its centre is at centre (parent coordinates).
    void KeepCentre(QPointF centre);
    QPointF CentreInParent() const;
    void SetLayerBox();
    void HandleGesture(const Editor::SpriteHandle* handle, bool started);
    void SendTextTry(const QString& action) const;

    QGraphicsRectItem* m_frame = nullptr;
    std::shared_ptr<LumetraC::Layer> m_editLayer;
    std::function<void()> m_doubleTapped;
    QString m_placeholder;
    QString m_text;
    QString m_previousText;
    QColor m_color = QColor(0, 0, 0, 0);
    QColor m_beginColor = Qt::white;
    QColor m_endColor = Qt::black;
    QColor m_strokeColor = Qt::black;
    // The font SetFont last chose; empty while the item has its first one.
    QString m_fontName;
    QString m_fontFile;
    // Where the last gradient ran, in layout pixels.
    QPointF m_gradientFrom;
    QPointF m_gradientTo;
    bool m_pictureFill = false;
    double m_gradientAngle = 0;
    bool m_hasGradient = false;
    float m_fontSize = 40;
    LumetraC::TextAligment m_aligment = LumetraC::TextAligment::TEXT_ALIGNMENT_CENTER;
    float m_strokeWidth = 5;
    bool m_hasStroke = false;
};

} // namespace Quorbel::Text
