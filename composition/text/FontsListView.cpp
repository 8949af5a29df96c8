#include "composition/text/FontsListView.h"

#include "resources/FontManager.h"
#include "composition/text/FontsCategoryChooser.h"
#include "composition/text/TextSprite.h"
#include "platform/drawing/BitmapInfo.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/TextBrush.h"
#include "platform/drawing/XUImage.h"
#include "shell/widgets/ThemeIcon.h"
#include "texts/AppResources.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QPainter>

#include <cmath>

namespace Quorbel::Text {

FontsListView::FontsListView(QWidget* parent)
    : QWidget(parent), FontName(FontManager::FamilyName(FontManager::FontsName.front())),
      drawingContext(std::make_shared<LumetraC::DrawingContext>()),
      engine(std::make_shared<LumetraC::DrawEngine>(drawingContext)), brush(std::make_shared<LumetraC::TextBrush>())
{
    setObjectName(QStringLiteral("FontsListView"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    SelectFontPackageButton = new QPushButton(AppResources::fonts_more(), this);
    SelectFontPackageButton->setObjectName(QStringLiteral("SelectFontPackageButton"));
    ThemeIcon::Dress(*SelectFontPackageButton, QStringLiteral("list-add"), {}, AppResources::fonts_choose_group());
    SelectFontPackageButton->setFixedHeight(PreviewHeight + 28);
    layout->addWidget(SelectFontPackageButton);
    connect(SelectFontPackageButton, &QPushButton::clicked, this, [this] { SelectFontPackage_Click(); });
    FontList = new QListWidget(this);
    FontList->setObjectName(QStringLiteral("FontList"));
    FontList->setViewMode(QListView::IconMode);
    FontList->setFlow(QListView::LeftToRight);
    FontList->setWrapping(false);
    FontList->setIconSize(QSize(PreviewWidth, PreviewHeight));
    FontList->setGridSize(QSize(PreviewWidth + 8, PreviewHeight + 8));
    FontList->setMovement(QListView::Static);
    FontList->setFixedHeight(PreviewHeight + 28);
    layout->addWidget(FontList);
    brush->SimpleFill(true, 0xFFFFFF);
    connect(FontList, &QListWidget::currentRowChanged, this, &FontsListView::FontList_SelectionChanged);
    GetSwapChainPanel();
}

FontsListView::~FontsListView() = default;

void FontsListView::SetCurentSprite(Editor::ITextItem* item) { m_sprite = dynamic_cast<TextSprite*>(item); }

void FontsListView::Clear()
{
    const QSignalBlocker quiet(FontList);
    FontList->clear();
    Panels.clear();
    Presenters.clear();
}

void FontsListView::GetSwapChainPanel()
{
    Clear();
    if (m_sprite)
        m_sprite->FontCategory = QStringLiteral("quorbel_fonts");
    for (const QString& entry : FontManager::FontsName)
        AddPreview(FontManager::FamilyName(entry),
                   FontCollection::FontFile(QString::fromLatin1(FontManager::FolderUri) + FontManager::FileName(entry)));
}

void FontsListView::GetSwapChainPanel(const FontCollection& fonts)
{
    Clear();
    if (m_sprite)
        m_sprite->FontCategory = QStringLiteral("shop_fonts");
    for (const auto& [family, location] : fonts.FontList)
        AddPreview(family, FontCollection::FontFile(location));
}

void FontsListView::ChooserChanged(const FontCollection& fonts)
{
    if (fonts.FontList.empty())
        return;
    if (FontCollection::IsPackaged(fonts.FontList.front().second))
        GetSwapChainPanel();
    else
        GetSwapChainPanel(fonts);
}

FontsCategoryChooser* FontsListView::SelectFontPackage_Click()
{
    // A new chooser for every request: it carries nothing from one opening to the next.
    auto* chooser = new FontsCategoryChooser();
    connect(chooser, &FontsCategoryChooser::CollectionChange, this, &FontsListView::ChooserChanged);
    chooser->ShowOnRoot();
    return chooser;
}

void FontsListView::AddPreview(const QString& family, const QString& file)
{
    FontName = family;
    brush->SetLayoutSize(PreviewWidth, PreviewHeight);
    brush->SetResources(0xFFFFFF, FontName, file, StartFontSize, PreviewText);
    // The largest of 31, 29, 27, ... at which the text fits the height; 5 at least.
    float size = StartFontSize;
    while (brush->GetTextHeight() > PreviewHeight && size - 2 >= SmallestFontSize) {
        size -= 2;
        brush->SetFontSize(size);
    }
    const float h = std::min<float>(brush->GetTextHeight(), PreviewHeight);
    brush->SetLayoutSize(PreviewWidth, h);
    auto layer = std::make_shared<LumetraC::Layer>();
    auto texture = std::make_shared<LumetraC::XUImage>();
    texture->SetSource(*drawingContext, LumetraC::BitmapInfo(PreviewWidth, std::max(1.F, std::ceil(h))));
    layer->SetTexture(texture);
    layer->AddBrush(brush);
    layer->PaintBrushes();

    // The text's box centred in the preview's height.
    QImage preview(PreviewWidth, PreviewHeight, QImage::Format_ARGB32_Premultiplied);
    preview.fill(Qt::transparent);
    {
        QPainter painter(&preview);
        painter.drawImage(QPointF(0, (PreviewHeight - texture->Pixels().height()) * 0.5), texture->Pixels());
    }
    layer->ClearAllBrushes();
    auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(preview)), QString(), FontList);
    item->setToolTip(family);
    // The preview shows letters in the font, not its name: a screen reader says the name.
    item->setData(Qt::AccessibleTextRole, family);
    item->setSizeHint(QSize(PreviewWidth + 8, PreviewHeight + 8));
    Panels.push_back(preview);
    Presenters.emplace_back(family, file);
}

void FontsListView::UnselectFont()
{
    const QSignalBlocker quiet(FontList);
    FontList->setCurrentRow(-1);
    FontList->clearSelection();
}

void FontsListView::FontList_SelectionChanged(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= Presenters.size() || !m_sprite)
        return;
    const auto& [family, file] = Presenters[static_cast<std::size_t>(index)];
    m_sprite->SetFont(family, file);
}

} // namespace Quorbel::Text
