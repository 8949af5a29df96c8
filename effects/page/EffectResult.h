#pragma once
// What the effect page and the face tool hand back and how they take in a
// picture: both work on a WorkingImage shown in an EffectPreview and answer
// on their DestinationPipe.
#include "core/files/WFile.h"
#include "effects-core/MyImage.h"
#include "effects-core/WorkingImage.h"

#include <QCoro/QCoroTask>
#include <QPointer>

namespace Quorbel::Editor::Effects {

class EffectPreview;

// Copies the pixels of one buffer into another of the same size; throws
// std::invalid_argument for buffers of different sizes.
void CopyPixels(const MyImage& from, MyImage& to);

// The composition as the user sees it, scaled back to the size of the
// picture the page was opened with and written as a temporary PNG that
// carries the source's origin entries and sticker flag.
QCoro::Task<IO::WFile> SaveComposedResultAsync(EffectPreview& preview, const WorkingImage& working,
                                               IO::WFile source);

// Decodes the page's incoming picture into working: the file a tool put in
// the effect page's return pipe when there is one, else source. Answers
// whether the picture came back from a tool. Throws when the picture cannot
// be opened or decoded; the pipe's file is taken either way. working is
// owner's: once owner is gone it is left alone, and the answer is false.
QCoro::Task<bool> LoadIncomingAsync(WorkingImage& working, QPointer<const QObject> owner, IO::WFile source);

}  // namespace Quorbel::Editor::Effects
