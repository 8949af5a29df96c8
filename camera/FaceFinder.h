#pragma once

#include <QImage>
#include <QList>
#include <QRect>
#include <QString>

#include <memory>

namespace cv {
class CascadeClassifier;
}

namespace Quorbel::PhotoChooser {

// Finds frontal faces in a picture with a Haar cascade, on a copy scaled
// down to at most DetectionWidth pixels across; boxes come back in the
// picture's own pixels. One finder serves one thread at a time.
class FaceFinder {
public:
    static constexpr int DetectionWidth = 320;

    // The frontal-face cascade that the Debian package opencv-data installs.
    static QString DefaultCascadePath();

    // A finder without a cascade finds nothing; IsReady says which it is.
    explicit FaceFinder(const QString& cascadePath = DefaultCascadePath());
    ~FaceFinder();
    FaceFinder(const FaceFinder&) = delete;
    FaceFinder& operator=(const FaceFinder&) = delete;

    bool IsReady() const;
    QList<QRect> Find(const QImage& picture);

private:
    std::unique_ptr<cv::CascadeClassifier> m_cascade;
};

} // namespace Quorbel::PhotoChooser
