#pragma once

#include <QList>
#include <QWidget>

#include <memory>

class QGridLayout;

namespace Quorbel {

class ExploreDataItem;

// The tiles of an explore navigation card: each item's title in upper case
// on its colour. A tap reports the item through the card.
class NavigationTiles : public QWidget {
    Q_OBJECT

public:
    explicit NavigationTiles(QWidget* parent = nullptr);

    const QList<std::shared_ptr<ExploreDataItem>>& MainButtonsDataModel() const { return m_items; }
    void set_MainButtonsDataModel(QList<std::shared_ptr<ExploreDataItem>> value);

signals:
    // The sender is the card.
    void CardClicked(QObject* sender, const std::shared_ptr<Quorbel::ExploreDataItem>& item);
    void PropertyChanged(const QString& propertyName);

protected:
    // Places the tiles; the linear card puts them in one row, the square
    // card in a grid of equal tiles.
    virtual void PlaceTiles(const QList<QWidget*>& tiles) = 0;
    QGridLayout* MainButtonsContrl() const { return m_grid; }

private:
    QList<std::shared_ptr<ExploreDataItem>> m_items;
    QGridLayout* m_grid;
};

// Tiles in one row, sized by their text.
class LinearNavigationCard final : public NavigationTiles {
    Q_OBJECT

public:
    using NavigationTiles::NavigationTiles;

private:
    void PlaceTiles(const QList<QWidget*>& tiles) override;
};

// Tiles in two columns, one more from a width of 600, sized to fill the
// width with 6 px per column for the gaps, 1.7 times as wide as high.
class SquareNavigationCard final : public NavigationTiles {
    Q_OBJECT

public:
    static constexpr double WideFrom = 600;
    static constexpr double GapPerColumn = 6;
    static constexpr double AspectRatio = 1.7;

    explicit SquareNavigationCard(QWidget* parent = nullptr);

    // The column count below the width threshold.
    int NavigationCardColumnCount = 2;

    int MainButtonsColumnCount() const { return m_columnCount; }
    double MainBtnsItemWidth() const { return m_itemWidth; }
    double MainBtnsItemHeight() const { return m_itemHeight; }
    // Announces the width and the height, only when the width changes.
    void set_MainBtnsItemWidth(double value);

    // The columns and the tile width for a card width; a card narrower than
    // its gaps gets tiles of no width, never a negative one.
    struct Tiles {
        int columns;
        double width;
    };
    static Tiles TilesFor(double width, int columnCount);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceTiles(const QList<QWidget*>& tiles) override;
    void MainButtonsContrl_SizeChanged(double width);

    int m_columnCount = 2;
    double m_itemWidth = 0;
    double m_itemHeight = 0;
};

} // namespace Quorbel
