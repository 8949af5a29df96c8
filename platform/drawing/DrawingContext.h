#pragma once

#include <functional>
#include <memory>

namespace LumetraC {

class Presenter;

// The context a page shares between its engine, textures and presenters. It
// knows the presenter that draws go to.
class DrawingContext {
public:
    using CompletionCallback = std::function<void()>;

    DrawingContext() = default;
    DrawingContext(const DrawingContext&) = delete;
    DrawingContext& operator=(const DrawingContext&) = delete;

    // Later draws go to this presenter. `completed`, when given, runs after
    // every draw into it has finished.
    void Bind(std::shared_ptr<Presenter> presenter, CompletionCallback completed = {});
    const std::shared_ptr<Presenter>& BoundPresenter() const { return m_presenter; }

    // Called by the engine when a draw into the bound presenter has finished.
    void NotifyDrawn() const;

    // Drops the bound presenter; later draws do nothing until the next Bind.
    void Dispose();
    void DXDispose() { Dispose(); }
    void Close() { Dispose(); }

private:
    std::shared_ptr<Presenter> m_presenter;
    CompletionCallback m_completed;
};

} // namespace LumetraC
