#pragma once

#include "core/async/TaskCompletionSource.h"
#include "retouch/cutout/CutOutRefinement.h"

#include <QCoro/QCoroTask>
#include <QImage>
#include <QLineF>
#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace LumetraC {
class XUImage;
}

namespace Quorbel::Editor {

// The cut-out page's refinements begun before "Cut out" is pressed: after
// every change of the painted mask the page hands over a snapshot of it, and
// the refinement of that snapshot runs on the thread pool while the user
// looks. The engine's call cannot be stopped, so at most one runs and one
// waits: a newer snapshot takes the waiting one's place, and the result of a
// run that is no longer the newest is dropped when it ends. A failure is
// kept silent; the click that finds none refines again and tells.
class CutOutEarlyRefinement : public QObject {
public:
    // All that the mask "Cut out" refines is made of: the mask layer's
    // texture at a revision, the lines that close the strokes and the brush
    // that draws them, and the photo the engine works on with the brush in
    // its pixels.
    struct Key {
        const LumetraC::XUImage* texture = nullptr;
        std::uint64_t revision = 0;
        std::vector<QLineF> lines;
        float lineWidth = 0;
        float lineHardness = 0;
        float lineOpacity = 0;
        bool lineDraws = true;
        int brushSize = 0;
        std::shared_ptr<const Effects::MyImage> photo;
        std::shared_ptr<const std::vector<uint8_t>> photoRead;

        bool operator==(const Key&) const = default;
    };
    struct Outcome {
        // The mask the refinement started from: the snapshot with the
        // closing lines drawn (layer size, straight BGRA).
        std::shared_ptr<const CutOutMaskBytes> closed;
        std::optional<CutOutRefinement::Refined> refined;
    };
    struct Snapshot {
        Key key;
        // The texture's pixels at key.revision, and what the brush paints.
        QImage painted;
        QImage paint;
        CutOutRefinement::Refiner refine;
    };

    explicit CutOutEarlyRefinement(QObject* parent = nullptr);
    ~CutOutEarlyRefinement() override;

    // Refines the snapshot: at once when nothing runs, else after the
    // running one, in place of any that waited.
    void Start(Snapshot snapshot);
    // No snapshot is of the mask any more: what waits is dropped, what runs
    // will be.
    void Forget();
    // The outcome of the newest snapshot once its refinement has ended, when
    // it was taken of key; none when it was not, it failed or there is none.
    QCoro::Task<std::optional<Outcome>> Take(Key key);

    // The mask layer's pixels with the lines drawn by a mask brush as the
    // page draws them: width, soft edge, opacity, drawing `paint` or erasing.
    // Straight BGRA. Runs on any thread.
    static CutOutMaskBytes Closed(const QImage& painted, const QImage& paint, const Key& key);

private:
    struct Run {
        Snapshot snapshot;
        TaskCompletionSource<void> ended;
        std::optional<Outcome> outcome;
    };
    QCoro::Task<void> RunWaiting();

    std::shared_ptr<Run> m_newest;
    std::shared_ptr<Run> m_waiting;
    bool m_running = false;
};

} // namespace Quorbel::Editor
