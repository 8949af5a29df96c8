#pragma once

#include "controls/popups/PopupControl.h"

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace Quorbel {

// A full-window choice of how to start: the drawing choices, or (IsDraw
// false) the collage ones, under the mode's title. The choices are square
// cards with a picture and a caption, Size on a side (half the popup's
// smaller side less 18), shrunk only as far as the whole set needs to show
// without scrolling, and centred in the room under the title. Picking a tile
// only closes the popup; the page that shows it acts on the close and reads
// PickedChoice there. The close button leaves without a pick.
class DrawOpenPopup final : public PopupControl {
    Q_OBJECT

public:
    explicit DrawOpenPopup(bool isDraw);

    // Always over the whole window.
    void ShowOnRoot(bool isFullScreen = true, HorizontalAlignment horizontal = HorizontalAlignment::Stretch,
                    VerticalAlignment vertical = VerticalAlignment::Stretch, bool openAnimation = false) override;

    double Size() const { return m_size; }
    // Announces "Size" when the value changes and lays the tiles out again.
    void SetSize(double value);

    // The drawing choices, in the order of their tiles.
    enum class DrawChoice { BlankCanvas = 0, Background = 1, Photo = 2 };
    // The row of the tile picked in the shown grid; -1 until one is picked.
    int PickedChoice() const { return m_picked; }

    const bool IsDraw;

    QLabel* TitleTaxt;
    QPushButton* CloseButton;
    QListWidget* PopupGridView;
    QListWidget* CollageSelectGridView;

signals:
    void PropertyChanged(const QString& propertyName);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Space or Enter on a card picks it, before Enter could close the popup.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DrawOpenPopup_Loaded();
    void DrawOpenPopup_OnSizeChanged(QSize actual);
    void PopupGridView_OnItemClick(QListWidgetItem* item);
    // Sizes the shown grid's cards and the grid itself for the popup's size.
    void LayOutTiles(QSize popup);

    double m_size = 0;
    int m_picked = -1;
};

} // namespace Quorbel
