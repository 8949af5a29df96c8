#pragma once

#include <QLayout>
#include <QList>
#include <QRect>
#include <QSize>

#include <algorithm>

namespace Quorbel {

// Places its items one after another and starts a new line when the next one
// would not fit: horizontally, lines run left to right and stack downwards;
// vertically, columns run top to bottom and stack to the right. Each item
// keeps its preferred size; an item larger than the room gets a line of its
// own and overflows it. The layout's spacing (none unless set) goes between
// the items and between the lines, its contents margins around them all; in a
// right-to-left widget horizontal lines run from the right.
class WrapPanel : public QLayout {
    Q_OBJECT

public:
    explicit WrapPanel(QWidget* parent = nullptr);
    ~WrapPanel() override;

    Qt::Orientation Orientation() const { return m_orientation; }
    // Takes effect at the next layout pass.
    void set_Orientation(Qt::Orientation value) { m_orientation = value; }
    // Horizontal lines centred in the panel's width rather than packed to
    // its start (a tool strip under a picture); takes effect at the next pass.
    bool CentresLines() const { return m_centresLines; }
    void set_CentresLines(bool value) { m_centresLines = value; }

    // What the items need in the available room: the whole main extent when
    // there is an item and the room is bounded, else the widest line; across,
    // the sum of the line thicknesses. An extent of QWIDGETSIZE_MAX or more
    // counts as unbounded.
    static QSize Measure(const QList<QSize>& desired, QSize available, Qt::Orientation orientation);
    // Where each item goes in the final size.
    static QList<QRect> Arrange(const QList<QSize>& desired, QSize final, Qt::Orientation orientation);

    void addItem(QLayoutItem* item) override;
    int count() const override { return static_cast<int>(m_items.size()); }
    QLayoutItem* itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return m_orientation == Qt::Horizontal; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

private:
    // Each item's preferred size with the spacing that follows it.
    QList<QSize> DesiredSizes() const;
    int Gap() const { return std::max(0, spacing()); }

    Qt::Orientation m_orientation = Qt::Horizontal;
    bool m_centresLines = false;
    QList<QLayoutItem*> m_items;
};

} // namespace Quorbel
