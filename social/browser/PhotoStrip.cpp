/*
 * Turns page turns into a queue of small layer changes and runs them in one coroutine. SetCurrent,
 * Next and Previous move the current index and signal it at once, then queue the layer work, so
 * the layers may lag behind the index. After an await the coroutines check a weak pointer to the
 * lifetime member and stop if the strip has gone.
 */
#include "social/browser/PhotoStrip.h"

#include "api/records/community/Photo.h"

#include <algorithm>

namespace Quorbel {

PhotoStrip::PhotoStrip(std::shared_ptr<PhotoDataSource> source, QObject* parent)
    : QObject(parent), source(std::move(source))
{
}

PhotoStrip::~PhotoStrip() = default;

int PhotoStrip::CurrentLayerPosition() const
{
    for (int i = 0; i < layers.size(); ++i)
        if (layers.at(i).index == current)
            return i;
    // Until the current layer is made, this gives the place it will have, with at most two layers
    // before it: 1 for index 1, 2 for index 7.
    return std::min(2, current);
}

double PhotoStrip::DefaultTranslateX(double width) const
{
    return -width * std::min(2, current);
}

void PhotoStrip::SetCurrent(int index)
{
    pending.clear();
    // The inner max keeps the upper bound at 0 for an empty list, since std::clamp needs its low
    // bound not above its high one.
    current = std::clamp(index, 0, std::max(0, source->Count() - 1));
    layers.clear();
    emit LayersCleared();
    emit CurrentChanged(current);
    // Works outwards from the current photo, so each append or prepend lands in list order: for 5
    // the changes run 5, 6, 7, 4, 3 and leave 3 … 7.
    for (const int i : {current, current + 1, current + 2})
        Enqueue({Change::Generate, i, true});
    for (const int i : {current - 1, current - 2})
        Enqueue({Change::Generate, i, false});
}

void PhotoStrip::Next()
{
    if (!CanGoNext())
        return;
    // From 5 to 6, layers below 4 are dropped, which takes 3, and 5 + 3 = 8 is made at the far
    // end.
    const int from = current++;
    emit CurrentChanged(current);
    Enqueue({Change::DropBefore, current - 2, false});
    Enqueue({Change::Generate, from + 3, true});
}

void PhotoStrip::Previous()
{
    if (!CanGoPrevious())
        return;
    // The mirror of Next: from 5 to 4, the layer above 6 is dropped and 5 − 3 = 2 is made in
    // front.
    const int from = current--;
    emit CurrentChanged(current);
    Enqueue({Change::DropAfter, current + 2, true});
    Enqueue({Change::Generate, from - 3, false});
}

void PhotoStrip::Enqueue(Change change)
{
    pending.push_back(change);
    // A loop already running picks the change up itself; a second one would let changes overtake
    // each other.
    if (!running)
        Run();
}

QCoro::Task<void> PhotoStrip::Run()
{
    const std::weak_ptr<const int> alive = lifetime;
    running = true;
    while (!pending.empty()) {
        const Change change = pending.front();
        pending.pop_front();
        switch (change.kind) {
        case Change::Generate: {
            auto generate = Generate(change.index, change.last);
            co_await generate;
            if (alive.expired())
                co_return;
            break;
        }
        // A layer outside i − 2 … i + 2 goes; near the list's ends there is
        // none to drop.
        case Change::DropBefore:
            if (!layers.isEmpty() && layers.first().index < change.index) {
                layers.removeFirst();
                emit LayerRemoved(0);
            }
            break;
        case Change::DropAfter:
            if (!layers.isEmpty() && layers.last().index > change.index) {
                layers.removeLast();
                // The size after the removal is the position the layer had: of 5 layers 4 are
                // left, and position 4 is signalled.
                emit LayerRemoved(static_cast<int>(layers.size()));
            }
            break;
        }
    }
    // Falls before the signal, so a slot of Settled sees the strip idle and can queue a change
    // that starts a new run.
    running = false;
    emit Settled();
}

QCoro::Task<void> PhotoStrip::Generate(int index, bool last)
{
    if (index < 0)
        co_return;
    const std::weak_ptr<const int> alive = lifetime;
    if (index >= source->Count() && source->HasNextPage()) {
        loadingPage = true;
        emit LoadingPageChanged(true);
        auto load = source->LoadNextPageAsync();
        co_await load;
        if (alive.expired())
            co_return;
        loadingPage = false;
        emit LoadingPageChanged(false);
    }
    // One page load at most is tried; if the index is still past the end, At gives null and no
    // layer is made.
    std::shared_ptr<Photo> photo = source->At(index);
    if (!photo)
        co_return;
    // A layer this far from the current photo was asked for before a later
    // page turn made it needless.
    if (index < current - 2 || index > current + 2)
        co_return;
    if (last) {
        layers.append({index, photo});
        emit LayerInserted(static_cast<int>(layers.size()) - 1, photo);
    } else {
        layers.prepend({index, photo});
        emit LayerInserted(0, photo);
    }
}

} // namespace Quorbel
