#include "import/draw/CanvasSizeTile.h"

#include "import/draw/CanvasSizeItem.h"
#include "texts/AppResources.h"
#include "texts/TextDirection.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace Quorbel::Import {

namespace {

void SetTextColor(QLabel* label, QColor color)
{
    // A style sheet, so the program's theme does not paint over it.
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name()));
}

} // namespace

CanvasPreviewBox::CanvasPreviewBox(QWidget* parent) : QWidget(parent)
{
    // Room for the box in either turn.
    setFixedSize(int(CanvasSizeItem::PreviewSide) + 8, int(CanvasSizeItem::PreviewSide) + 8);
}

void CanvasPreviewBox::SetAngle(double angle)
{
    m_angle = angle;
    update();
}

void CanvasPreviewBox::SetBoxSize(QSizeF size)
{
    m_box = size;
    update();
}

void CanvasPreviewBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(m_angle);
    painter.setPen(QPen(QColor(0x4D, 0x4D, 0x4F), 2));
    painter.drawRect(QRectF(-m_box.width() / 2, -m_box.height() / 2, m_box.width(), m_box.height()));
}

CanvasSizeTile::CanvasSizeTile(const CanvasSizeItem& item, QWidget* parent)
    : QWidget(parent), Preview(new CanvasPreviewBox(this)), SizeText(new QLabel(this)), RatioText(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Preview, 0, Qt::AlignHCenter);
    layout->addWidget(SizeText, 0, Qt::AlignHCenter);
    layout->addWidget(RatioText, 0, Qt::AlignHCenter);
    Preview->SetBoxSize({item.RatioWidth, item.RatioHeight});
    ShowTexts(item);
    SetSelected(false);
}

void CanvasSizeTile::SetSelected(bool selected)
{
    static const QColor chosen(0xFF, 0x35, 0x91);
    SetTextColor(SizeText, selected ? chosen : QColor(0x4D, 0x4D, 0x4F));
    SetTextColor(RatioText, selected ? chosen : QColor(0xCC, 0xCC, 0xCC));
}

void CanvasSizeTile::ShowTexts(const CanvasSizeItem& item)
{
    // The numbers and colon hold no letter to set their direction: isolated,
    // "768 : 1024" keeps its order in a right-to-left window too.
    SizeText->setText(TextDirection::Isolated(item.SizesText));
    // The custom tile's ratio text names it; the name shown is the table's.
    RatioText->setText(item.IsCustom ? AppResources::gen_custom_size() : TextDirection::Isolated(item.RatioText));
}

} // namespace Quorbel::Import
