/*
 * Keeps a presenter and its optional completion callback as a pair: Bind replaces both, so binding
 * without a callback drops the earlier one, and Dispose clears both.
 */
#include "platform/drawing/DrawingContext.h"

#include "platform/drawing/Presenter.h"

namespace LumetraC {

void DrawingContext::Bind(std::shared_ptr<Presenter> presenter, CompletionCallback completed)
{
    m_presenter = std::move(presenter);
    m_completed = std::move(completed);
}

void DrawingContext::NotifyDrawn() const
{
    if (m_completed)
        m_completed();
}

void DrawingContext::Dispose()
{
    m_presenter.reset();
    m_completed = {};
}

} // namespace LumetraC
