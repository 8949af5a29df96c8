/*
 * Offers two or three picture cards over the whole window and remembers the row of the one picked.
 * Both card grids share one click handler and one layout routine, and the grid that does not fit
 * the mode is hidden on load. Each resize goes first to the base, which places the content, and
 * then to SetSize or LayOutTiles, which choose columns and card side through FitTiles and redraw
 * the pictures. A pick by mouse or keyboard stores its row and then closes the popup.
 */
#include "controls/popups/DrawOpenPopup.h"

#include "api/records/common/LocalizedText.h"
#include "controls/popups/ChoiceTileDelegate.h"
#include "platform/ui/ElementLifetime.h"
#include "shell/widgets/VectorResource.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace Quorbel {

namespace {

constexpr int Margin = 8;
// Each card's cell is this much larger than the card: the room between
// neighbouring cards, and under the header.
constexpr int Gap = 8;
constexpr int CloseSide = 40;

// Where the picture of a card comes from: the item's data under this role.
constexpr int PictureRole = Qt::UserRole;

struct Choice {
    QString text;
    QString picture;
};

QListWidget* ChoiceGrid(const QString& name, const std::vector<Choice>& choices, QWidget* parent)
{
    auto* const grid = new QListWidget(parent);
    grid->setObjectName(name);
    grid->setViewMode(QListView::IconMode);
    grid->setResizeMode(QListView::Adjust);
    grid->setMovement(QListView::Static);
    grid->setWrapping(true);
    grid->setFrameShape(QFrame::NoFrame);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // LayOutTiles fits the whole set into the room and sizes the grid to match, so there is
    // nothing to scroll.
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setSelectionMode(QAbstractItemView::NoSelection);
    // The keyboard reaches the cards: Tab comes to the grid, the arrows go
    // from card to card, Space or Enter picks the one lit.
    grid->setFocusPolicy(Qt::StrongFocus);
    grid->viewport()->setAttribute(Qt::WA_Hover);
    grid->setMouseTracking(true);
    grid->setStyleSheet(QStringLiteral("QListWidget { background: transparent; }"));
    // A view does not own its delegate; the grid deletes this one as its parent.
    grid->setItemDelegate(new ChoiceTileDelegate(grid));
    for (const Choice& choice : choices) {
        auto* const item = new QListWidgetItem(choice.text, grid);
        // Only the picture's name is kept here; LayOutTiles draws the icon from it again for each
        // new card side.
        item->setData(PictureRole, choice.picture);
    }
    // Gives the keyboard a current card from the start, so Space or Enter works before an arrow
    // key is pressed.
    grid->setCurrentRow(0);
    return grid;
}

// The columns and the card side that show count cards largest within room,
// none larger than size. A layout with more columns wins over one whose
// cards are only a little larger: one row of three reads better than two
// rows of barely bigger cards.
std::pair<int, int> FitTiles(int count, QSize room, int size)
{
    // Entry columns - 1 holds the card side for that many columns. For three cards of at most 150
    // in a room of 400 by 600, one column gives 150, two give 150 and three give 133 - 8 = 125.
    // The limit is 150 * 0.92 = 138, so three columns are refused and the result is two columns of
    // 150. Each grid has at least two cards, so the list is not empty.
    std::vector<int> sides;
    for (int columns = 1; columns <= count; ++columns) {
        // Rounds up, so that three cards in two columns count as two rows.
        const int rows = (count + columns - 1) / columns;
        // The grid is one pixel wider and taller than its cells, or the view wraps early.
        sides.push_back(std::min({size, (room.width() - 1) / columns - Gap, (room.height() - 1) / rows - Gap}));
    }
    const int largest = *std::max_element(sides.begin(), sides.end());
    int columns = count;
    // Stops at one column at the latest. In a room smaller than the gap the sides turn negative,
    // and the lower bound of 1 below keeps the cell sizes valid.
    while (columns > 1 && sides[columns - 1] < largest * 0.92)
        --columns;
    return {columns, std::max(1, sides[columns - 1])};
}

} // namespace

// Both grids are built whatever isDraw says. The drawing choices must stay in the order of
// DrawChoice, since a pick is reported as a row number.
DrawOpenPopup::DrawOpenPopup(bool isDraw)
    : IsDraw(isDraw), TitleTaxt(new QLabel(Content())), CloseButton(new QPushButton(Content())),
      PopupGridView(ChoiceGrid(QStringLiteral("PopupGridView"),
                               {{LocalizedText("gen_blank_canvas", "Blank canvas"), QStringLiteral("PDrawBlankCanvas")},
                                {LocalizedText("gen_draw_on_background", "Draw on a background"),
                                 QStringLiteral("PDrawOnBackground")},
                                {LocalizedText("gen_draw_on_photo", "Draw on a photo"), QStringLiteral("PDrawOnPhoto")}},
                               Content())),
      CollageSelectGridView(ChoiceGrid(QStringLiteral("CollageSelectGridView"),
                                       {{LocalizedText("collage_grid_text", "Grid"), QStringLiteral("PCollageGrid")},
                                        {LocalizedText("gen_freestyle", "Freestyle"),
                                         QStringLiteral("PCollageFreestyle")}},
                                       Content()))
{
    setObjectName(QStringLiteral("ThisControl"));
    TitleTaxt->setObjectName(QStringLiteral("TitleTaxt"));
    TitleTaxt->setStyleSheet(QStringLiteral("font-size: 24px; font-weight: 600;"));
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setFlat(true);
    CloseButton->setFixedSize(CloseSide, CloseSide);
    CloseButton->setToolTip(LocalizedText("gen_close", "Close"));
    CloseButton->setIcon(VectorResource::Picture(QStringLiteral("PPopupClose"), QSize(20, 20),
                                                 CloseButton->devicePixelRatioF()));
    CloseButton->setIconSize(QSize(20, 20));

    auto* const rows = new QVBoxLayout(Content());
    rows->setContentsMargins(Margin, Margin, Margin, Margin);
    rows->setSpacing(0);
    auto* const header = new QHBoxLayout();
    header->setContentsMargins(Margin, 0, 0, 0);
    header->addWidget(TitleTaxt, 1);
    header->addWidget(CloseButton);
    rows->addLayout(header);
    rows->addSpacing(Gap);
    // The cards sit in the middle of the room under the header.
    rows->addStretch(1);
    auto* const middle = new QHBoxLayout();
    middle->addStretch(1);
    middle->addWidget(PopupGridView);
    middle->addWidget(CollageSelectGridView);
    middle->addStretch(1);
    rows->addLayout(middle);
    rows->addStretch(1);

    for (QListWidget* const grid : {PopupGridView, CollageSelectGridView})
        connect(grid, &QListWidget::itemClicked, this, &DrawOpenPopup::PopupGridView_OnItemClick);
    connect(CloseButton, &QPushButton::clicked, this, [this] { Close(OnCloseEventArgs{}); });
    // Gives the cards a first size until a resize brings the real one; m_size starts at 0, so this
    // call gets past the equality check in SetSize.
    SetSize(150);
    Platform::PerformOnceOnLoaded(this, [this] { DrawOpenPopup_Loaded(); });
}

void DrawOpenPopup::SetSize(double value)
{
    if (value == m_size)
        return;
    m_size = value;
    LayOutTiles(size());
    emit PropertyChanged(QStringLiteral("Size"));
}

void DrawOpenPopup::LayOutTiles(QSize popup)
{
    // Takes off the same margins, header and gap that the constructor gave the layout, so the two
    // have to change together. A popup of 800 by 600 with a header of 40 leaves a room of 784 by
    // 536.
    const int header = std::max(CloseSide, TitleTaxt->sizeHint().height());
    const QSize room(popup.width() - 2 * Margin, popup.height() - 2 * Margin - header - Gap);
    for (QListWidget* const grid : {PopupGridView, CollageSelectGridView}) {
        // In that room, with a Size of 282, three cards go in one row with a side of 253. Two
        // columns would give 259, but 253 is more than 92 percent of that.
        const auto [columns, side] = FitTiles(grid->count(), room, std::max(1, qRound(m_size)));
        const int rowCount = (grid->count() + columns - 1) / columns;
        grid->setGridSize(QSize(side + Gap, side + Gap));
        const int pictureSide = ChoiceTileDelegate::PictureSide(side);
        for (int row = 0; row < grid->count(); ++row) {
            QListWidgetItem* const item = grid->item(row);
            item->setSizeHint(QSize(side, side));
            item->setIcon(VectorResource::Picture(item->data(PictureRole).toString(),
                                                  QSize(pictureSide, pictureSide), grid->devicePixelRatioF()));
        }
        // The extra pixel is the one FitTiles took off the room; without it the last column could
        // wrap.
        grid->setFixedSize(columns * (side + Gap) + 1, rowCount * (side + Gap) + 1);
    }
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
    // The caller's mode and alignment are ignored; only the animation flag is passed on.
    PopupControl::ShowOnRoot(true, HorizontalAlignment::Stretch, VerticalAlignment::Stretch, openAnimation);
}

void DrawOpenPopup::resizeEvent(QResizeEvent* event)
{
    PopupControl::resizeEvent(event);
    DrawOpenPopup_OnSizeChanged(event->size());
}

void DrawOpenPopup::DrawOpenPopup_OnSizeChanged(QSize actual)
{
    const double before = m_size;
    // At 800 by 600 this gives 300 - 18 = 282. Widening to 900 by 600 gives 282 again, so SetSize
    // returns early and the tiles are laid out below instead.
    SetSize(std::min(actual.height(), actual.width()) / 2.0 - 18);
    // The room changes with the popup even when Size does not.
    if (m_size == before)
        LayOutTiles(actual);
}

bool DrawOpenPopup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && (watched == PopupGridView || watched == CollageSelectGridView)) {
        const auto* const key = static_cast<QKeyEvent*>(event);
        const bool picks = key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        auto* const grid = static_cast<QListWidget*>(watched);
        // Handled ahead of the base filter, whose Enter handling would close the popup without a
        // pick. Returning true also keeps the key from reaching the grid.
        if (picks && key->modifiers() == Qt::NoModifier && grid->currentItem()) {
            PopupGridView_OnItemClick(grid->currentItem());
            return true;
        }
    }
    return PopupControl::eventFilter(watched, event);
}

void DrawOpenPopup::PopupGridView_OnItemClick(QListWidgetItem* item)
{
    // The row is stored before Close, because a close without animation emits OnClose before it
    // returns, and listeners read PickedChoice then.
    m_picked = item->listWidget()->row(item);
    Close(OnCloseEventArgs{});
}

} // namespace Quorbel
