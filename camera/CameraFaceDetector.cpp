#include "camera/CameraFaceDetector.h"

#include "camera/FaceFinder.h"

#include <QtConcurrent/QtConcurrentRun>

namespace Quorbel::PhotoChooser {

CameraFaceDetector::CameraFaceDetector(std::shared_ptr<FaceFinder> finder, QObject* parent)
    : QObject(parent), m_finder(std::move(finder))
{
    connect(&m_watcher, &QFutureWatcher<QList<QRect>>::finished, this, [this] {
        m_busy = false;
        m_sinceLast.start();
        emit FaceDetected(m_watcher.result());
    });
}

// A search still running keeps its finder alive through the task's copy of
// the pointer; its result is no one's.
CameraFaceDetector::~CameraFaceDetector() = default;

bool CameraFaceDetector::IsReady() const
{
    return m_finder && m_finder->IsReady();
}

void CameraFaceDetector::Submit(const QImage& frame)
{
    if (!IsReady() || m_busy || (m_sinceLast.isValid() && m_sinceLast.elapsed() < DesiredDetectionIntervalMs))
        return;
    m_busy = true;
    ++m_searches;
    // QImage shares its pixels; the copy handed over is the worker's own.
    m_watcher.setFuture(QtConcurrent::run([finder = m_finder, picture = frame.copy()] {
        return finder->Find(picture);
    }));
}

} // namespace Quorbel::PhotoChooser
