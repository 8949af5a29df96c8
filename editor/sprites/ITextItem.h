#pragma once

#include "editor/sprites/SpriteBase.h"
#include "platform/drawing/TextAligment.h"

#include <QColor>
#include <QSizeF>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <memory>

class QWidget;

namespace LumetraC {
class DrawingContext;
class XUImage;
} // namespace LumetraC

namespace Quorbel::Editor {

// The look of a text item laid over the picture, as the add page's tool panel
// edits it. A text item is a SpriteBase that also implements this interface;
// the text tool provides it and the program installs the factory below, so
// the editor never depends on the text tool. What every item has (alpha, hue,
// blend mode, fill colour, shadow) stays on SpriteBase: a text item overrides
// SpriteBase::SetColor to fill its glyphs with the plain colour and end a
// gradient, and SpriteBase::SetShadow re-applies its shadow.
class ITextItem {
public:
    virtual ~ITextItem() = default;

    // The text item behind sprite, or null for any other kind of item.
    static ITextItem* Of(SpriteBase* sprite) { return dynamic_cast<ITextItem*>(sprite); }

    // --- font ---
    // The last size set through SetFontSize, in layout pixels.
    virtual float Font_Size() const = 0;
    virtual void SetFontSize(float fontSize) = 0;
    // fontName is the family, fileName the font file that holds it.
    virtual void SetFont(const QString& fontName, const QString& fileName) = 0;

    // --- gradient fill ---
    virtual bool HasGradient() const = 0;
    // The gradient's angle in degrees, as the tool panel keeps it.
    virtual double GradientAngle() const = 0;
    virtual void SetGradientAngle(double degrees) = 0;
    virtual QColor BeginColor() const = 0;
    virtual void SetBeginColor(const QColor& color) = 0;
    virtual QColor EndColor() const = 0;
    virtual void SetEndColor(const QColor& color) = 0;
    // Fills the glyphs with a two-colour gradient from (x1, y1), the begin
    // colour, to (x2, y2), in the text's layout pixels; sets HasGradient. The
    // colours are not stored in BeginColor and EndColor.
    virtual void SetGradient(const QColor& beginColor, const QColor& endColor, float x1, float y1, float x2,
                             float y2) = 0;
    // The measured size of the laid-out text, in layout pixels.
    virtual QSizeF GetTextSize() const = 0;

    // --- outline ---
    virtual float StrokeWidth() const = 0;
    virtual bool HasStroke() const = 0;
    // Sets the outline's width and whether it shows.
    virtual void SetStrokeWidth(float strokeWidth, bool hasStroke) = 0;
    virtual void SetStrokeColor(const QColor& color) = 0;

    // --- texture fill ---
    // Fills the glyphs with the picture; ends a gradient.
    virtual void FillTexture(std::shared_ptr<LumetraC::XUImage> image) = 0;

    // --- alignment ---
    virtual LumetraC::TextAligment Aligment() const = 0;
    virtual void SetTextAligment(LumetraC::TextAligment aligment) = 0;

    // --- the text itself, as the add page places and re-edits it ---
    virtual QString Text() const = 0;
    // An empty text shows the placeholder.
    virtual void SetText(const QString& text) = 0;
    // The item's last text that was not empty; the placeholder at first.
    virtual QString Previusext() const = 0;
    virtual QString PlaceholderText() const = 0;
    // Lays the text out again and sizes the item and its layer to it.
    virtual void EditText() = 0;
    // Reports the item's styling once, when the add page builds its result.
    virtual void SendTextApplyEvent() = 0;
    // Called on every double tap of the item.
    virtual void SetDoubleTapped(std::function<void()> handler) = 0;

    // --- what a saved session keeps of the item ---
    // The text and its look as plain values: the font and its size, the
    // fill (a plain colour or a gradient; a picture fill is named, not
    // kept), the outline, the alignment and how the box stretches and wraps.
    virtual QVariantMap TextLook() const = 0;
    // Gives the item a look TextLook read, once its box stands where it was
    // left (size, place and turn), and lays the text out in it again. A key
    // the look lacks leaves that setting as the item has it.
    virtual void SetTextLook(const QVariantMap& look) = 0;
    // The look's fill, and its value for an item whose picture fill could
    // not be kept.
    static inline const QString LookFillKey = QStringLiteral("textFill");
    static inline const QString PictureFill = QStringLiteral("picture");
};

// The font grid that the tool panel's font tool shows: choosing a font in it
// calls SetFont on its current text item.
class IFontList {
public:
    virtual ~IFontList() = default;

    // The grid itself, to be placed in the panel.
    virtual QWidget* Widget() = 0;
    // The item the next chosen font goes to; null for none.
    virtual void SetCurentSprite(ITextItem* item) = 0;
    // Leaves no font selected, so choosing the item's own font again counts.
    virtual void ClearSelection() = 0;
};

// The two hooks through which the program gives the editor its text items
// and font grid. Until they are installed the editor offers no text.
struct TextItemFactories {
    // A new, empty text item drawing through context; the caller owns it
    // until it hands it to a scene.
    using MakeTextItem = std::function<std::unique_ptr<SpriteBase>(std::shared_ptr<LumetraC::DrawingContext> context)>;
    // A new font grid, a child of parent (which owns it).
    using MakeFontList = std::function<IFontList*(QWidget* parent)>;

    static const MakeTextItem& TextItem() { return s_textItem; }
    static void SetTextItem(MakeTextItem make) { s_textItem = std::move(make); }
    static const MakeFontList& FontList() { return s_fontList; }
    static void SetFontList(MakeFontList make) { s_fontList = std::move(make); }

private:
    static inline MakeTextItem s_textItem;
    static inline MakeFontList s_fontList;
};

} // namespace Quorbel::Editor
