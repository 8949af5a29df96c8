/*
 * Stands in for a text item so that tests can drive the tool panel without real text drawing.
 * Setters store their values in public fields, which a test can read directly or preset before the
 * panel asks for them through the getters. A few setters also change related state: a gradient, a
 * texture and a plain colour switch hasGradient, and text keeps its last non-empty value.
 */
#pragma once

#include "editor/sprites/ITextItem.h"
#include "editor/sprites/SpriteBase.h"
#include "platform/drawing/Layer.h"

#include <QRectF>
#include <QString>

#include <functional>
#include <vector>

namespace Quorbel::Editor::Testing {

// A text item that keeps what the tool panel sets on it, with a layer of its
// own for what every item has (alpha, hue, blend mode, shadow).
class FakeTextItem final : public SpriteBase, public ITextItem {
public:
    // The layer is made here so that the item has one from the start, before a test or the panel
    // touches it.
    FakeTextItem()
    {
        layer = std::make_shared<LumetraC::Layer>();
        SpriteBrushType = BrushType::Text;
    }

    float Font_Size() const override { return fontSize; }
    void SetFontSize(float size) override { fontSize = size; }
    void SetFont(const QString& name, const QString& file) override { font = {name, file}; }

    bool HasGradient() const override { return hasGradient; }
    double GradientAngle() const override { return gradientAngle; }
    void SetGradientAngle(double degrees) override { gradientAngle = degrees; }
    QColor BeginColor() const override { return beginColor; }
    void SetBeginColor(const QColor& color) override { beginColor = color; }
    QColor EndColor() const override { return endColor; }
    void SetEndColor(const QColor& color) override { endColor = color; }
    // Only the record and the flag change. BeginColor and EndColor keep what their own setters
    // stored, so on a new item BeginColor is still white after a call with red.
    void SetGradient(const QColor& begin, const QColor& end, float x1, float y1, float x2, float y2) override
    {
        hasGradient = true;
        gradient = {begin, end, QPointF(x1, y1), QPointF(x2, y2)};
    }
    QSizeF GetTextSize() const override { return textSize; }

    float StrokeWidth() const override { return strokeWidth; }
    bool HasStroke() const override { return hasStroke; }
    // Width and visibility are kept apart: SetStrokeWidth(8, false) leaves StrokeWidth at 8 while
    // HasStroke is false.
    void SetStrokeWidth(float width, bool shown) override
    {
        strokeWidth = width;
        hasStroke = shown;
    }
    void SetStrokeColor(const QColor& color) override { strokeColor = color; }

    void FillTexture(std::shared_ptr<LumetraC::XUImage> image) override
    {
        // A texture replaces the gradient as the fill, but the gradient record stays for a test to
        // inspect.
        hasGradient = false;
        texture = std::move(image);
    }

    LumetraC::TextAligment Aligment() const override { return aligment; }
    void SetTextAligment(LumetraC::TextAligment value) override { aligment = value; }

    // Empty text reads as the placeholder, so test the text field itself to tell the two apart.
    // After SetText with "Hi" and then with an empty string, Text gives "Text" and Previusext
    // gives "Hi".
    QString Text() const override { return text.isEmpty() ? PlaceholderText() : text; }
    void SetText(const QString& value) override
    {
        text = value;
        if (!value.isEmpty())
            lastText = value;
    }
    QString Previusext() const override { return lastText; }
    QString PlaceholderText() const override { return QStringLiteral("Text"); }
    void EditText() override {}
    void SendTextApplyEvent() override {}
    // The handler is only stored; a test calls doubleTapped itself to play the double tap.
    void SetDoubleTapped(std::function<void()> handler) override { doubleTapped = std::move(handler); }
    QVariantMap TextLook() const override { return look; }
    void SetTextLook(const QVariantMap& value) override { look = value; }

    // What a text item does with a plain fill: the gradient ends.
    void SetColor(const QColor& color) override
    {
        SpriteBase::SetColor(color);
        hasGradient = false;
    }

    struct Gradient {
        QColor begin;
        QColor end;
        QPointF from;
        QPointF to;
    };

    QString text;
    QVariantMap look;
    // Starts as the placeholder's wording, so Previusext has something to return before any text
    // is set.
    QString lastText = QStringLiteral("Text");
    std::function<void()> doubleTapped;
    float fontSize = 40;
    std::pair<QString, QString> font;
    bool hasGradient = false;
    double gradientAngle = 0;
    QColor beginColor = Qt::white;
    QColor endColor = Qt::black;
    // Empty until SetGradient is called, which tells a test whether a gradient was ever applied,
    // even after hasGradient has dropped back to false.
    std::optional<Gradient> gradient;
    QSizeF textSize{200, 100};
    float strokeWidth = 5;
    bool hasStroke = false;
    QColor strokeColor = Qt::black;
    std::shared_ptr<LumetraC::XUImage> texture;
    LumetraC::TextAligment aligment = LumetraC::TextAligment::TEXT_ALIGNMENT_CENTER;
};

} // namespace Quorbel::Editor::Testing
