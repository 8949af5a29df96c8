#include "camera/CameraFaceDetector.h"
#include "camera/FaceFinder.h"

#include "shell/tests/window/ShellTestApp.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace Quorbel::PhotoChooser {
namespace {

QImage Astronaut()
{
    return QImage(QStringLiteral(QUORBEL_CAMERAPAGE_TEST_DATA "/astronaut.jpg"));
}

TEST(FaceFinderTest, FindsTheOneFaceOfAPortrait)
{
    FaceFinder finder;
    ASSERT_TRUE(finder.IsReady()) << "the cascade of opencv-data is missing: " << qPrintable(FaceFinder::DefaultCascadePath());
    const QImage photo = Astronaut();
    ASSERT_FALSE(photo.isNull());
    const QList<QRect> faces = finder.Find(photo);
    ASSERT_EQ(faces.size(), 1);
    // The astronaut's face lies in the upper middle of the picture, in the
    // picture's own pixels (not those of the smaller copy searched).
    const QPoint centre = faces.front().center();
    EXPECT_GT(centre.x(), 170);
    EXPECT_LT(centre.x(), 290);
    EXPECT_GT(centre.y(), 60);
    EXPECT_LT(centre.y(), 200);
    EXPECT_GT(faces.front().width(), 60);

    // The same face in a preview frame with bars beside it: still one.
    QImage frame(640, 480, QImage::Format_RGB32);
    frame.fill(QColor(90, 90, 100));
    QPainter(&frame).drawImage(QRect(80, 0, 480, 480), photo);
    EXPECT_EQ(finder.Find(frame).size(), 1);

    // A picture without a face, and a finder without its cascade, find none.
    QImage plain(640, 480, QImage::Format_RGB32);
    plain.fill(QColor(120, 140, 160));
    EXPECT_TRUE(finder.Find(plain).isEmpty());
    FaceFinder missing(QStringLiteral("/nonexistent/cascade.xml"));
    EXPECT_FALSE(missing.IsReady());
    EXPECT_TRUE(missing.Find(photo).isEmpty());
}

TEST(FaceFinderTest, TheDetectorDropsFramesWhileASearchRuns)
{
    CameraFaceDetector detector(std::make_shared<FaceFinder>());
    ASSERT_TRUE(detector.IsReady());
    QSignalSpy results(&detector, &CameraFaceDetector::FaceDetected);
    const QImage photo = Astronaut();
    for (int i = 0; i < 5; ++i)
        detector.Submit(photo);
    EXPECT_EQ(detector.Searches(), 1);
    ASSERT_TRUE(Testing::PumpShellUntil([&] { return results.count() == 1; }, 5000));
    EXPECT_EQ(results.front().front().value<QList<QRect>>().size(), 1);
    // Right after a result the next frame is too early.
    detector.Submit(photo);
    EXPECT_EQ(detector.Searches(), 1);
    Testing::PumpShell(CameraFaceDetector::DesiredDetectionIntervalMs + 10);
    detector.Submit(photo);
    EXPECT_EQ(detector.Searches(), 2);
    EXPECT_TRUE(Testing::PumpShellUntil([&] { return results.count() == 2; }, 5000));
}

} // namespace
} // namespace Quorbel::PhotoChooser
