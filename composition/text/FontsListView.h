#pragma once

#include "composition/text/FontCollection.h"
#include "editor/sprites/ITextItem.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>
#include <vector>

class QListWidget;
class QPushButton;

namespace LumetraC {
class DrawEngine;
class DrawingContext;
class TextBrush;
} // namespace LumetraC

namespace Quorbel::Text {

class FontsCategoryChooser;
class TextSprite;

// The font page of the text tool: one preview per font, "Abc" in that font,
// white on a transparent ground, drawn by the same text brush that draws the
// text items. Choosing a preview sets its font on the current text item.
class FontsListView : public QWidget, public Editor::IFontList {
    Q_OBJECT

public:
    // The side of a preview and the size its text starts at; the text is
    // made smaller, two pixels at a time down to 5, until it fits the height.
    static constexpr int PreviewWidth = 80;
    static constexpr int PreviewHeight = 50;
    static constexpr float StartFontSize = 31;
    static constexpr float SmallestFontSize = 5;

    explicit FontsListView(QWidget* parent = nullptr);
    ~FontsListView() override;

    // --- IFontList ---
    QWidget* Widget() override { return this; }
    void SetCurentSprite(Editor::ITextItem* item) override;
    void ClearSelection() override { UnselectFont(); }

    TextSprite* CurentSprite() const { return m_sprite; }
    // The previews of every packaged font, in table order.
    void GetSwapChainPanel();
    // The previews of the given pairs, in order (fonts of the desktop or a shop package).
    void GetSwapChainPanel(const FontCollection& fonts);
    // A group chosen in the font chooser: packaged ones show every packaged font.
    void ChooserChanged(const FontCollection& fonts);
    void UnselectFont();
    void FontList_SelectionChanged(int index);
    // Opens a font chooser over the page; its group replaces the previews.
    FontsCategoryChooser* SelectFontPackage_Click();

    QString FontName;
    QString PreviewText = QStringLiteral("Abc");
    // The previews shown, and the (family, font file) pair of each.
    std::vector<QImage> Panels;
    std::vector<FontCollection::Pair> Presenters;
    QListWidget* FontList = nullptr;
    QPushButton* SelectFontPackageButton = nullptr;

private:
    void Clear();
    void AddPreview(const QString& family, const QString& file);

    std::shared_ptr<LumetraC::DrawingContext> drawingContext;
    std::shared_ptr<LumetraC::DrawEngine> engine;
    std::shared_ptr<LumetraC::TextBrush> brush;
    TextSprite* m_sprite = nullptr;
};

} // namespace Quorbel::Text
