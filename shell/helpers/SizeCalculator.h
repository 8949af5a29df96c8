#pragma once

#include <QObject>

#include <functional>

namespace Quorbel {

// Turns the width available to a grid of tiles into a tile size and a gap:
// n tiles of at least MinItemSize and n + 1 gaps of at least MinItemSpacing
// fill Size, the tile no larger than MaxItemSize. Every change of an input
// recalculates at once; the outputs notify only when they change.
class SizeCalculator : public QObject {
    Q_OBJECT
    Q_PROPERTY(double ItemSize READ ItemSize WRITE SetItemSize NOTIFY ItemSizeChanged)
    Q_PROPERTY(double ItemSpacing READ ItemSpacing WRITE SetItemSpacing NOTIFY ItemSpacingChanged)
    Q_PROPERTY(double ItemSize2 READ ItemSize2 WRITE SetItemSize2 NOTIFY ItemSize2Changed)
    Q_PROPERTY(double Size READ Size WRITE SetSize)
    Q_PROPERTY(double MinItemSize READ MinItemSize WRITE SetMinItemSize)
    Q_PROPERTY(double MaxItemSize READ MaxItemSize WRITE SetMaxItemSize)
    Q_PROPERTY(double MinItemSpacing READ MinItemSpacing WRITE SetMinItemSpacing)
    Q_PROPERTY(double ItemSize2MX READ ItemSize2MX WRITE SetItemSize2MX)

public:
    using CalcFunc = std::function<double(double)>;

    explicit SizeCalculator(QObject* parent = nullptr) : QObject(parent) {}

    double ItemSize() const { return m_itemSize; }
    double ItemSpacing() const { return m_itemSpacing; }
    double ItemSize2() const { return m_itemSize2; }
    double Size() const { return m_size; }
    double MinItemSize() const { return m_minItemSize; }
    double MaxItemSize() const { return m_maxItemSize; }
    double MinItemSpacing() const { return m_minItemSpacing; }
    double ItemSize2MX() const { return m_itemSize2MX; }
    const CalcFunc& ItemSize2CalcFunc() const { return m_itemSize2CalcFunc; }

    // Negative values are stored as 0.
    void SetItemSize(double value);
    void SetItemSpacing(double value);
    void SetSize(double value);
    void SetMinItemSize(double value);
    void SetMaxItemSize(double value);
    void SetMinItemSpacing(double value);
    // Stored as given.
    void SetItemSize2(double value);
    void SetItemSize2MX(double value);
    void SetItemSize2CalcFunc(CalcFunc func);

    void ReCalc();

signals:
    void ItemSizeChanged(double value);
    void ItemSpacingChanged(double value);
    void ItemSize2Changed(double value);

private:
    void SetInput(double& field, double value);

    double m_itemSize = 0;
    double m_itemSpacing = 0;
    double m_size = 0;
    double m_minItemSize = 0;
    double m_maxItemSize = 0;
    double m_minItemSpacing = 0;
    double m_itemSize2 = 0;
    CalcFunc m_itemSize2CalcFunc;
    double m_itemSize2MX = 1.0;
};

} // namespace Quorbel
