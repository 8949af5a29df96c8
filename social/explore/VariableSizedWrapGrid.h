#pragma once

#include <QLayout>
#include <QList>

namespace Quorbel {

// A wrap grid of equal cells whose items may cover several: each item's
// widget carries its spans as the properties ColumnSpanProperty and
// RowSpanProperty (1 when unset). Items go in order into the first free
// place, row by row, across as many columns as MaximumColumns allows (all
// that fit the width when it is 0).
class VariableSizedWrapGrid final : public QLayout {
    Q_OBJECT

public:
    static constexpr const char* ColumnSpanProperty = "VariableSizedWrapGrid.ColumnSpan";
    static constexpr const char* RowSpanProperty = "VariableSizedWrapGrid.RowSpan";

    explicit VariableSizedWrapGrid(QWidget* parent = nullptr);
    ~VariableSizedWrapGrid() override;

    QSize ItemSize = {100, 100};
    int MaximumColumns = 0;

    static void SetSpans(QWidget* item, int columns, int rows);
    static int ColumnSpan(const QWidget* item);
    static int RowSpan(const QWidget* item);

    void addItem(QLayoutItem* item) override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    int count() const override { return static_cast<int>(items.size()); }
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    void setGeometry(const QRect& rect) override;

private:
    // Places every item for a width; answers the rows used.
    int Place(int width, QList<QRect>* cells) const;

    QList<QLayoutItem*> items;
};

} // namespace Quorbel
