#include "shell/helpers/SizeCalculator.h"

#include <algorithm>
#include <limits>

namespace Quorbel {

void SizeCalculator::SetItemSize(double value)
{
    const double stored = std::max(0.0, value);
    if (stored == m_itemSize)
        return;
    m_itemSize = stored;
    emit ItemSizeChanged(stored);
}

void SizeCalculator::SetItemSpacing(double value)
{
    const double stored = std::max(0.0, value);
    if (stored == m_itemSpacing)
        return;
    m_itemSpacing = stored;
    emit ItemSpacingChanged(stored);
}

void SizeCalculator::SetItemSize2(double value)
{
    if (value == m_itemSize2)
        return;
    m_itemSize2 = value;
    emit ItemSize2Changed(value);
    ReCalc();
}

void SizeCalculator::SetInput(double& field, double value)
{
    field = value;
    ReCalc();
}

void SizeCalculator::SetSize(double value) { SetInput(m_size, std::max(0.0, value)); }
void SizeCalculator::SetMinItemSize(double value) { SetInput(m_minItemSize, std::max(0.0, value)); }
void SizeCalculator::SetMaxItemSize(double value) { SetInput(m_maxItemSize, std::max(0.0, value)); }
void SizeCalculator::SetMinItemSpacing(double value) { SetInput(m_minItemSpacing, std::max(0.0, value)); }
void SizeCalculator::SetItemSize2MX(double value) { SetInput(m_itemSize2MX, value); }

void SizeCalculator::SetItemSize2CalcFunc(CalcFunc func)
{
    m_itemSize2CalcFunc = std::move(func);
    ReCalc();
}

void SizeCalculator::ReCalc()
{
    if (m_size < 0.001 || m_maxItemSize < m_minItemSize)
        return;
    const double perTile = m_minItemSize + m_minItemSpacing;
    // Without a positive tile and gap the count has no bound; one tile is the
    // only answer that still fills the width.
    const int n = perTile > 0 ? static_cast<int>(std::min((m_size - m_minItemSpacing) / perTile, double(std::numeric_limits<int>::max()))) : 1;
    const double fitted = n > 0 ? (m_size - (n + 1) * m_minItemSpacing) / n : std::numeric_limits<double>::infinity();
    SetItemSize(std::min(m_maxItemSize, fitted));
    SetItemSpacing((m_size - n * m_itemSize) / (n + 1));
    const double base = m_itemSize2CalcFunc ? m_itemSize2CalcFunc(m_itemSize) : m_itemSize;
    SetItemSize2(base * m_itemSize2MX);
}

} // namespace Quorbel
