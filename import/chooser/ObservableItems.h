#pragma once

#include <QObject>

#include <vector>

namespace Quorbel::Controls {

// The change signals of an ObservableItems list (a template cannot carry
// signals itself).
class ObservableItemsSignals : public QObject {
    Q_OBJECT

signals:
    void Inserted(int index);
    void Removed(int index);
    void Reset();
};

// A list whose views follow its changes: the chooser's tiles and entries,
// filled by listings that run on while the user looks. UI thread only.
template<typename T>
class ObservableItems : public ObservableItemsSignals {
public:
    const std::vector<T>& Items() const { return m_items; }
    int Count() const { return static_cast<int>(m_items.size()); }
    const T& At(int index) const { return m_items.at(static_cast<size_t>(index)); }

    void Append(T item)
    {
        m_items.push_back(std::move(item));
        emit Inserted(Count() - 1);
    }
    void RemoveAt(int index)
    {
        m_items.erase(m_items.begin() + index);
        emit Removed(index);
    }
    void Clear()
    {
        m_items.clear();
        emit Reset();
    }

private:
    std::vector<T> m_items;
};

} // namespace Quorbel::Controls
