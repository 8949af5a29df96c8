#include "retouch/cutout/CutOutEarlyRefinement.h"

#include "core/async/FireAndForget.h"
#include "core/files/RunOnPool.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/MaskBrush.h"
#include "platform/drawing/MaskBrushInfo.h"
#include "platform/drawing/ParallelRows.h"
#include "platform/drawing/PixelMath.h"
#include "platform/drawing/Touch.h"
#include "platform/drawing/XUImage.h"
#include "retouch/cutout/CutOutStraightPixels.h"

#include <QCoreApplication>
#include <QPointer>

#include <cstring>
#include <new>
#include <utility>

namespace Quorbel::Editor {

CutOutEarlyRefinement::CutOutEarlyRefinement(QObject* parent) : QObject(parent) {}

CutOutEarlyRefinement::~CutOutEarlyRefinement()
{
    // A click that waits for the run that waits hears that there is nothing,
    // from the event loop once its page has gone, not from within the page's
    // destruction. The run that works ends on its own and finds this gone.
    if (m_waiting)
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [ended = m_waiting->ended] { ended.TrySetResult(); },
            Qt::QueuedConnection);
}

void CutOutEarlyRefinement::Start(Snapshot snapshot)
{
    // A tap, a pinch: nothing the refinement reads has changed.
    if (m_newest && m_newest->snapshot.key == snapshot.key)
        return;
    auto run = std::make_shared<Run>();
    run->snapshot = std::move(snapshot);
    if (m_waiting)
        m_waiting->ended.TrySetResult();
    m_waiting = run;
    m_newest = std::move(run);
    if (!std::exchange(m_running, true))
        FireAndForget(RunWaiting());
}

void CutOutEarlyRefinement::Forget()
{
    if (m_waiting)
        m_waiting->ended.TrySetResult();
    m_waiting.reset();
    m_newest.reset();
}

QCoro::Task<void> CutOutEarlyRefinement::RunWaiting()
{
    const QPointer<CutOutEarlyRefinement> self = this;
    while (m_waiting) {
        const std::shared_ptr<Run> run = std::exchange(m_waiting, nullptr);
        std::optional<Outcome> outcome;
        try {
            auto working = IO::Detail::RunOnPoolAsync([snapshot = run->snapshot] {
                Outcome o;
                o.closed = std::make_shared<const CutOutMaskBytes>(
                    Closed(snapshot.painted, snapshot.paint, snapshot.key));
                const CutOutRefinement refinement{o.closed,
                                                  snapshot.painted.width(),
                                                  snapshot.painted.height(),
                                                  snapshot.key.photo,
                                                  snapshot.key.photoRead,
                                                  snapshot.key.brushSize,
                                                  snapshot.refine};
                o.refined = refinement.Run();
                return o;
            });
            outcome = co_await working;
        } catch (...) {
            // Silent: the click finds no outcome and refines again.
        }
        if (!self) {
            run->ended.TrySetResult();
            co_return;
        }
        // The pixels go: while kept, the page's next stroke would copy its
        // whole texture before painting.
        run->snapshot.painted = QImage();
        run->snapshot.paint = QImage();
        if (run == m_newest)
            run->outcome = std::move(outcome);
        // A waiter may go on at once, within this call.
        run->ended.TrySetResult();
        if (!self)
            co_return;
    }
    m_running = false;
}

QCoro::Task<std::optional<CutOutEarlyRefinement::Outcome>> CutOutEarlyRefinement::Take(Key key)
{
    const std::shared_ptr<Run> run = m_newest;
    if (!run || !(run->snapshot.key == key))
        co_return std::nullopt;
    const QPointer<CutOutEarlyRefinement> self = this;
    auto ending = run->ended.Task();
    co_await ending;
    if (!self || run != m_newest)
        co_return std::nullopt;
    m_newest.reset();
    co_return std::move(run->outcome);
}

CutOutMaskBytes CutOutEarlyRefinement::Closed(const QImage& painted, const QImage& paint, const Key& key)
{
    // The page's own texture and brush settings are not touched: the lines
    // go onto a copy of the pixels, by a brush of the same settings.
    const LumetraC::DrawingContext context;
    const auto texture = std::make_shared<LumetraC::XUImage>();
    if (key.lines.empty() || painted.format() != LumetraC::PixelMath::kTextureFormat) {
        texture->SetSource(context, painted);
    } else {
        // The lines would detach the pixels from the page's texture, one
        // thread copying them (48 MB at 12 MP) while the user waits: they
        // are copied in bands over the cores instead, and the copy is the
        // texture's alone.
        QImage copy(painted.size(), painted.format());
        if (copy.isNull())
            throw std::bad_alloc();
        uchar* const bits = copy.bits();
        const qsizetype stride = copy.bytesPerLine();
        const std::size_t rowBytes = std::size_t(painted.width()) * 4;
        LumetraC::ParallelRows(painted.height(), [&](int first, int last) {
            for (int y = first; y < last; ++y)
                std::memcpy(bits + y * stride, painted.constScanLine(y), rowBytes);
        });
        texture->SetSource(context, copy);
    }
    const auto source = std::make_shared<LumetraC::XUImage>();
    source->SetSource(context, paint);
    const auto layer = std::make_shared<LumetraC::Layer>();
    layer->SetTexture(texture);
    const auto info = std::make_shared<LumetraC::MaskBrushInfo>();
    info->BrushWidth = key.lineWidth;
    info->BrushHardness = key.lineHardness;
    info->BrushOpacity = key.lineOpacity;
    info->IsDraw = key.lineDraws;
    info->MaskImage = source;
    info->ParentLayer = layer;
    for (const QLineF& line : key.lines) {
        const auto brush = std::make_shared<LumetraC::MaskBrush>(info);
        layer->AddBrush(brush);
        brush->Add(LumetraC::Touch{line.p1(), -1.0F});
        brush->Add(LumetraC::Touch{line.p2(), -1.0F});
        brush->End();
        layer->PaintBrushes();
    }
    const int w = painted.width();
    const int h = painted.height();
    CutOutMaskBytes pixels(std::size_t(w) * h * 4);
    const QImage& drawn = texture->Pixels();
    if (drawn.size() == painted.size() && drawn.format() == QImage::Format_ARGB32_Premultiplied)
        CutOutStraightPixels(drawn, pixels);
    else
        texture->SaveImage(context, pixels.data(), w, h);
    return pixels;
}

} // namespace Quorbel::Editor
