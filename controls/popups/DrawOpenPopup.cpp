#include "controls/popups/DrawOpenPopup.h"

#include "api/records/LocalizedText.h"
#include "platform/ui/ElementLifetime.h"

#include <QLabel>
#include <QListWidget>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace Quorbel {

namespace {

QListWidget* ChoiceGrid(const QString& name, const QStringList& choices, QWidget* parent)
{
    auto* const grid = new QListWidget(parent);
    grid->setObjectName(name);
    grid->setViewMode(QListView::IconMode);
    grid->setResizeMode(QListView::Adjust);
    grid->setMovement(QListView::Static);
    grid->setWrapping(true);
    grid->setSpacing(6);
    grid->setStyleSheet(QStringLiteral("QListWidget { border: none; background: transparent; font-size: 18px; }"
                                       "QListWidget::item { background: #2a2a31; border-radius: 4px; }"
                                       "QListWidget::item:hover { background: #1e4a78; }"));
    for (const QString& choice : choices) {
        auto* const item = new QListWidgetItem(choice, grid);
        item->setTextAlignment(Qt::AlignCenter);
    }
    return grid;
}

} // namespace

DrawOpenPopup::DrawOpenPopup(bool isDraw)
    : IsDraw(isDraw), TitleTaxt(new QLabel(Content())),
      PopupGridView(ChoiceGrid(QStringLiteral("PopupGridView"),
                               {LocalizedText("gen_blank_canvas", "Blank canvas"),
                                LocalizedText("gen_draw_on_background", "Draw on a background"),
                                LocalizedText("gen_draw_on_photo", "Draw on a photo")},
                               Content())),
      CollageSelectGridView(ChoiceGrid(QStringLiteral("CollageSelectGridView"),
                                       {LocalizedText("gen_grid", "Grid"), LocalizedText("gen_freestyle", "Freestyle")},
                                       Content()))
{
    setObjectName(QStringLiteral("ThisControl"));
    TitleTaxt->setObjectName(QStringLiteral("TitleTaxt"));
    TitleTaxt->setStyleSheet(QStringLiteral("font-size: 24px;"));
    auto* const rows = new QVBoxLayout(Content());
    rows->setContentsMargins(18, 18, 18, 18);
    rows->addWidget(TitleTaxt);
    rows->addWidget(PopupGridView, 1);
    rows->addWidget(CollageSelectGridView, 1);
    for (QListWidget* const grid : {PopupGridView, CollageSelectGridView})
        connect(grid, &QListWidget::itemClicked, this, &DrawOpenPopup::PopupGridView_OnItemClick);
    SetSize(150);
    Platform::PerformOnceOnLoaded(this, [this] { DrawOpenPopup_Loaded(); });
}

void DrawOpenPopup::SetSize(double value)
{
    if (value == m_size)
        return;
    m_size = value;
    const int side = std::max(1, qRound(m_size));
    for (QListWidget* const grid : {PopupGridView, CollageSelectGridView}) {
        grid->setGridSize(QSize(side + 12, side + 12));
        for (int row = 0; row < grid->count(); ++row)
            grid->item(row)->setSizeHint(QSize(side, side));
    }
    emit PropertyChanged(QStringLiteral("Size"));
}

void DrawOpenPopup::DrawOpenPopup_Loaded()
{
    if (IsDraw) {
        TitleTaxt->setText(LocalizedText("gen_draw", "Draw"));
        CollageSelectGridView->hide();
    } else {
        TitleTaxt->setText(LocalizedText("gen_collage", "Collage"));
        PopupGridView->hide();
    }
}

void DrawOpenPopup::ShowOnRoot(bool, HorizontalAlignment, VerticalAlignment, bool openAnimation)
{
    PopupControl::ShowOnRoot(true, HorizontalAlignment::Stretch, VerticalAlignment::Stretch, openAnimation);
}

void DrawOpenPopup::resizeEvent(QResizeEvent* event)
{
    PopupControl::resizeEvent(event);
    DrawOpenPopup_OnSizeChanged(event->size());
}

void DrawOpenPopup::DrawOpenPopup_OnSizeChanged(QSize actual)
{
    SetSize(std::min(actual.height(), actual.width()) / 2.0 - 18);
}

void DrawOpenPopup::PopupGridView_OnItemClick(QListWidgetItem* item)
{
    m_picked = item->listWidget()->row(item);
    Close(OnCloseEventArgs{});
}

} // namespace Quorbel
