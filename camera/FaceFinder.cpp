/*
 * Loads a cascade once and runs it over a small, grey, contrast-evened copy of each picture. A
 * missing or unreadable cascade leaves the pointer null, and Find then returns an empty list.
 */
#include "camera/FaceFinder.h"

#include <QFileInfo>

#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

#include <algorithm>
#include <vector>

namespace Quorbel::PhotoChooser {

QString FaceFinder::DefaultCascadePath()
{
    return QStringLiteral("/usr/share/opencv4/haarcascades/haarcascade_frontalface_default.xml");
}

FaceFinder::FaceFinder(const QString& cascadePath)
{
    if (!QFileInfo::exists(cascadePath))
        return;
    auto cascade = std::make_unique<cv::CascadeClassifier>();
    if (cascade->load(cascadePath.toStdString()))
        m_cascade = std::move(cascade);
}

FaceFinder::~FaceFinder() = default;

bool FaceFinder::IsReady() const
{
    return m_cascade != nullptr;
}

QList<QRect> FaceFinder::Find(const QImage& picture)
{
    if (!m_cascade || picture.isNull())
        return {};
    // Smaller pictures are never enlarged. A 1280 wide picture gives 0.25, so a box found at x =
    // 40 comes back at 40 / 0.25 = 160.
    const double scale = picture.width() > DetectionWidth ? double(DetectionWidth) / picture.width() : 1.0;
    const QImage small =
        (scale < 1.0 ? picture.scaledToWidth(DetectionWidth, Qt::FastTransformation) : picture)
            .convertToFormat(QImage::Format_Grayscale8);
    // The matrix borrows the pixels of small, which must outlive it, and takes its row length
    // because QImage pads rows.
    const cv::Mat gray(small.height(), small.width(), CV_8UC1, const_cast<uchar*>(small.constBits()),
                       static_cast<size_t>(small.bytesPerLine()));
    cv::Mat equalized;
    cv::equalizeHist(gray, equalized);
    std::vector<cv::Rect> found;
    // A 320 wide copy gives 320 / 12 = 26; at 240 the quotient is 20 and the floor of 24 holds.
    const int smallest = std::max(24, small.width() / 12);
    m_cascade->detectMultiScale(equalized, found, 1.15, 6, 0, cv::Size(smallest, smallest));
    QList<QRect> faces;
    for (const cv::Rect& r : found)
        faces.append(QRect(qRound(r.x / scale), qRound(r.y / scale), qRound(r.width / scale),
                           qRound(r.height / scale)));
    return faces;
}

} // namespace Quorbel::PhotoChooser
