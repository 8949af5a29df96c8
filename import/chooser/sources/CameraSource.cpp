/*
 * Takes a photo through the installed camera popup and passes a copy to the chooser, as a single
 * pick or as a collage picture. Camera_Click hands a taken photo to HandleCameraPhoto, which shows
 * the load indicator and disables the recent grid while it works. Both hold the chooser in a
 * QPointer and test it after waiting, before they touch it again.
 */
#include "import/chooser/sources/CameraSource.h"

#include "core/files/TempStream.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "import/chooser/ChoosePicControlNew.h"
#include "import/chooser/CollageFunctions.h"
#include "import/chooser/ICameraPopup.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>

namespace Quorbel::Controls {

QCoro::Task<void> CameraSource::Camera_Click()
{
    // The shared pointer keeps the popup alive while the coroutine waits for the photo.
    const std::shared_ptr<ICameraPopup> camera = ICameraPopup::Installed();
    if (!camera)
        co_return;
    const QPointer<ChoosePicControlNew> self(&m_chooser);
    const std::optional<IO::WFile> photo = co_await camera->TakePhoto(false);
    if (self && photo)
        co_await HandleCameraPhoto(*photo);
}

QCoro::Task<void> CameraSource::HandleCameraPhoto(IO::WFile e)
{
    const QPointer<ChoosePicControlNew> self(&m_chooser);
    m_chooser.LoadControl->setVisible(true);
    m_chooser.RecentGridView->setEnabled(false);
    try {
        // The camera's file may be kept by whoever made it: hand a copy.
        std::unique_ptr<QIODevice> stream = co_await e.OpenAsync(IO::FileMode::Open, IO::FileAccess::Read);
        if (!stream)
            throw std::runtime_error("the camera's photo cannot be read");
        IO::WFile copy = co_await IO::TempStream::CopyToTempFileAsync(*stream);
        copy.IsCameraCaptured = true;
        if (!self)
            co_return;
        if (!m_chooser.IsMultiSelect()) {
            m_chooser.HandOver(copy);
            AnalyticsLogger::Instance().ChoosePhoto(ChoosePicOrigin::camera);
        } else if (!m_chooser.IsCollageFull()) {
            co_await ChoosePicControlNew::PrepareForCollage(copy);
            QImage canvas = co_await CollageFunctions::CanvasBitmapFrom(copy);
            if (self)
                co_await m_chooser.AddToCollage(copy, std::move(canvas));
        }
    } catch (...) {
        // A photo that cannot be taken over is left out.
    }
    // Reached after a hand-over, a full collage and a failure alike, so the indicator goes and the
    // grid is enabled again in each case, as long as the chooser still exists.
    if (!self)
        co_return;
    m_chooser.LoadControl->setVisible(false);
    m_chooser.RecentGridView->setEnabled(true);
    m_chooser.CloseAfterPick();
}

} // namespace Quorbel::Controls
