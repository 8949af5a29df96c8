#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace Quorbel::Import {

// The levels a user opened in one folder source, oldest first: the source's
// top listing, then each folder opened from the one before it. The last
// level is the one shown; going back shows the one before with what it had
// already loaded, so nothing is requested again.
template<class Model>
class BrowsingStack {
public:
    struct Level {
        std::shared_ptr<Model> model;
        // The folder the level lists; empty for the top.
        QString path;
    };

    void Reset() { m_levels.clear(); }
    void Push(std::shared_ptr<Model> model, QString path) { m_levels.push_back({std::move(model), std::move(path)}); }
    // One level up. False, with nothing changed, when the top is shown.
    bool Pop()
    {
        if (m_levels.size() < 2)
            return false;
        m_levels.pop_back();
        return true;
    }
    int Depth() const { return static_cast<int>(m_levels.size()); }
    bool IsEmpty() const { return m_levels.empty(); }
    // The level shown; only while the stack is not empty.
    const Level& Shown() const { return m_levels.back(); }
    const std::vector<Level>& Levels() const { return m_levels; }
    bool Holds(const void* model) const
    {
        for (const Level& level : m_levels)
            if (level.model.get() == model)
                return true;
        return false;
    }

private:
    std::vector<Level> m_levels;
};

} // namespace Quorbel::Import
