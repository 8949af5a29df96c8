/*
 * Takes a picture into a WorkingImage and turns the finished composition back into a file.
 * LoadIncomingAsync decides between the tool's file and the source, then hands the opened stream
 * to working for decoding. SaveComposedResultAsync goes the other way, from the preview's
 * composition through scaling to a temporary file. Both suspend while files are handled.
 */
#include "effects/page/EffectResult.h"

#include "effects-core/MemoryTiers.h"
#include "effects-core/WorkingImageScaler.h"
#include "effects/page/Effect.h"
#include "effects/preview/EffectPreview.h"

#include <cstring>
#include <stdexcept>

namespace Quorbel::Editor::Effects {

void CopyPixels(const MyImage& from, MyImage& to)
{
    // memcpy would run past the smaller buffer, so the sizes are compared first.
    if (from.ImageBuffer().size() != to.ImageBuffer().size()) {
        throw std::invalid_argument("the buffers differ in size");
    }
    std::memcpy(to.ImageBuffer().data(), from.ImageBuffer().data(), from.ImageBuffer().size());
}

QCoro::Task<IO::WFile> SaveComposedResultAsync(EffectPreview& preview, const WorkingImage& working,
                                               IO::WFile source)
{
    auto composite = std::make_shared<MyImage>(preview.DoneApplyCreat());
    const std::shared_ptr<MyImage> output = WorkingImageScaler::ScalingWrtBitmap(
        composite, false, working.originalWHBmp, MemoryTiers::AppMemoryMiB());
    auto saving = output->SaveToTempFileAsPixelBufferAsync();
    IO::WFile file = co_await saving;
    // The temporary file's own entries come first and the source's follow.
    file.OriginSources = file.OriginSources + source.OriginSources;
    file.IsSticker = source.IsSticker;
    co_return file;
}

QCoro::Task<bool> LoadIncomingAsync(WorkingImage& working, QPointer<const QObject> owner, IO::WFile source)
{
    IO::WFile file = source;
    const IO::Pipe<IO::WFile> returned = Effect::ComponentReturnImagePipe();
    const bool fromTool = !returned.IsEmpty();
    if (fromTool) {
        file = returned.Read();
    }
    // Read-only: a missing picture is an error, never a new empty file.
    auto opening = file.OpenAsync();
    std::unique_ptr<QIODevice> stream = co_await opening;
    // The page may close while the file opens; working then no longer exists, so nothing below may
    // touch it.
    if (!owner)
        co_return false;
    if (!stream) {
        throw std::runtime_error(("cannot open " + file.FilePath()).toStdString());
    }
    working.returnidImagePip = fromTool;
    working.SourceImageFile = source;
    auto editing = working.Edit(std::move(stream), MemoryTiers::AppMemoryMiB());
    co_await editing;
    co_return fromTool;
}

}  // namespace Quorbel::Editor::Effects
