#pragma once

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QImage>
#include <QList>
#include <QObject>
#include <QRect>

#include <memory>

namespace Quorbel::PhotoChooser {

class FaceFinder;

// Face detection beside the preview: frames are searched on a worker
// thread, at most one result per interval, and frames that come while a
// search runs are dropped, so the preview never waits for it. Results
// arrive on the UI thread, boxes in the frame's pixels.
class CameraFaceDetector final : public QObject {
    Q_OBJECT

public:
    static constexpr int DesiredDetectionIntervalMs = 33;

    explicit CameraFaceDetector(std::shared_ptr<FaceFinder> finder, QObject* parent = nullptr);
    ~CameraFaceDetector() override;

    bool IsReady() const;
    void Submit(const QImage& frame);
    int Searches() const { return m_searches; }

signals:
    void FaceDetected(const QList<QRect>& faces);

private:
    std::shared_ptr<FaceFinder> m_finder;
    QFutureWatcher<QList<QRect>> m_watcher;
    QElapsedTimer m_sinceLast;
    bool m_busy = false;
    int m_searches = 0;
};

} // namespace Quorbel::PhotoChooser
