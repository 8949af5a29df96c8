#include "social/editing/PhotoToEditor.h"

#include "api/records/community/Photo.h"
#include "controls/popups/ChoosePicNew.h"
#include "core/net/ImageDownloader.h"
#include "core/pipes/PipeManager.h"
#include "platform/ui/PageRegistry.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "shell/popups/PopupFrame.h"

#include <QDateTime>
#include <QPointer>

#include <optional>

namespace Quorbel {

namespace {

// Clears the running flag however the hand-off ends.
class RunningGuard {
public:
    explicit RunningGuard(bool& flag) : flag(flag) { flag = true; }
    ~RunningGuard() { flag = false; }
    RunningGuard(const RunningGuard&) = delete;
    RunningGuard& operator=(const RunningGuard&) = delete;

private:
    bool& flag;
};

// The picture the user picks in the photo-source popup, or nothing when the
// popup closes without one.
QCoro::Task<std::optional<IO::WFile>> PickedPicture(const IO::Pipe<IO::WFile>& pipe)
{
    CancellationTokenSource closed;
    auto waiting = IO::PipeManager::WaitAndReadAsync(pipe, closed.Token());
    const QPointer<ChoosePicNew> chooser = ChoosePicNew::ChooseSingleImage(pipe, false, false);
    if (!chooser)
        closed.Cancel();
    else {
        // A picture is written before the popup closes, so the wait has it
        // by then; otherwise the close ends the wait.
        QObject::connect(chooser, &ChoosePicNew::Closed, [closed]() mutable { closed.Cancel(); });
        QObject::connect(chooser, &QObject::destroyed, [closed]() mutable { closed.Cancel(); });
    }
    try {
        co_return co_await waiting;
    } catch (...) {
        co_return std::nullopt;
    }
}

} // namespace

const IO::Pipe<IO::WFile>& PhotoToEditor::OpenEditorPipe()
{
    static const IO::Pipe<IO::WFile> pipe(QStringLiteral("navigate to editor from photoBrowser"));
    return pipe;
}

const IO::Pipe<IO::WFile>& PhotoToEditor::OpenAddPhotoPipe()
{
    static const IO::Pipe<IO::WFile> pipe(QStringLiteral("OpenAddPhotoPipe"));
    return pipe;
}

QString PhotoToEditor::WithOrigin(const QString& origin, const Photo& photo)
{
    if (photo.IsReworkable() != Platform::Visibility::Visible)
        return origin;
    return origin + photo.id() + u',';
}

QCoro::Task<bool> PhotoToEditor::Open(std::shared_ptr<Photo> photo, CancellationToken token)
{
    if (running || !photo)
        co_return false;
    const RunningGuard guard(running);
    std::optional<IO::WFile> file = co_await ImageCache::ImageDownloader::PrefetchImageAsync(photo->url(), token);
    if (!file)
        co_return false;
    file->OriginSources = WithOrigin(file->OriginSources, *photo);
    if (photo->type != QLatin1String("sticker")) {
        OpenEditorPipe().Clear();
        OpenEditorPipe().Write(*file);
        co_return OpenEditor();
    }
    OpenAddPhotoPipe().Clear();
    OpenAddPhotoPipe().Write(*file);
    std::optional<IO::WFile> picture = co_await PickedPicture(OpenEditorPipe());
    if (!picture) {
        OpenAddPhotoPipe().Clear(); // no picture to put the sticker on
        co_return false;
    }
    // The editor finds the picked picture where the popup left it.
    OpenEditorPipe().Clear();
    OpenEditorPipe().Write(*picture);
    co_return OpenEditor();
}

bool PhotoToEditor::OpenEditor()
{
    if (!Platform::PageRegistry::IsRegistered(EditorPageType))
        return false;
    AnalyticsLogger::Instance().EditorOpen(QStringLiteral("browser"));
    auto* const frame = new PopupFrame;
    frame->ShowOnRoot();
    const QVariantMap parameters{{QStringLiteral("EditorOpenTime"), QDateTime::currentDateTime()},
                                 {QStringLiteral("DestinationImagePipe"), OpenEditorPipe().Name()}};
    if (frame->Navigate(EditorPageType, parameters))
        return true;
    frame->Close();
    return false;
}

} // namespace Quorbel
