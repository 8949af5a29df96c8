#include "api/tests/support/FakePhotos.h"

#include "platform/drawing/PngEncoder.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>
#include <QTransform>

#include <algorithm>
#include <utility>

namespace Quorbel::Testing {

namespace {

// Colour photographs that fill a card well; the textures, the damaged file
// and the large or transparent ones stay for the tests that want them.
const QStringList Shown{QStringLiteral("coffee.png"),  QStringLiteral("fruits.jpg"),
                        QStringLiteral("rocket.jpg"),  QStringLiteral("butterfly.jpg"),
                        QStringLiteral("building.jpg"), QStringLiteral("squirrel.jpg"),
                        QStringLiteral("home.jpg"),    QStringLiteral("astronaut.jpg"),
                        QStringLiteral("motorcycle_left.png"), QStringLiteral("hubble_deep_field.jpg")};

// The part of photo that fills size: all of its middle (variant 0), its
// mirror image (1), or a closer look at its left (2) or right (3) side.
QImage Fill(const QImage& photo, const QSize& size, int variant)
{
    const double zoom = variant >= 2 ? 1.4 : 1.0;
    const QSize wanted = size.scaled(photo.size(), Qt::KeepAspectRatio);
    const int width = std::max(1, static_cast<int>(wanted.width() / zoom));
    const int height = std::max(1, static_cast<int>(wanted.height() / zoom));
    const int spareX = photo.width() - width;
    const int x = variant == 2 ? spareX / 6 : variant == 3 ? spareX * 5 / 6 : spareX / 2;
    QImage part = photo.copy(x, (photo.height() - height) / 2, width, height)
                      .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return variant == 1 ? part.mirrored(true, false) : part;
}

// The number a picture's path stands for: the one its file is named after
// ("12.png"); for a name that ends in a number ("ann-photo3.png") that
// number after one made from the rest, so that a list's pictures follow each
// other; else one made from the whole path. The same in every run.
qsizetype NumberOf(const QString& path)
{
    static const QRegularExpression numbered(QStringLiteral("^(.*?)(\\d+)$"));
    const QString name = path.section(u'/', -1).section(u'.', 0, 0);
    const QRegularExpressionMatch match = numbered.match(name);
    if (!match.hasMatch())
        return static_cast<qsizetype>(qHash(path, 0) % 100000);
    const QString stem = match.captured(1);
    const qsizetype offset = stem.isEmpty() ? 0 : static_cast<qsizetype>(qHash(stem, 0) % 100000);
    return offset + match.captured(2).right(6).toLongLong();
}

} // namespace

FakePhotos::FakePhotos(QString folder) : m_folder(std::move(folder))
{
    for (const QString& name : Shown)
        if (!m_folder.isEmpty() && QFileInfo::exists(m_folder + u'/' + name))
            m_present.append(name);
}

bool FakePhotos::IsEmpty() const { return m_present.isEmpty(); }

const QList<QImage>& FakePhotos::Photos() const
{
    if (!m_photos) {
        m_photos.emplace();
        for (const QString& name : m_present) {
            QImageReader reader(m_folder + u'/' + name);
            reader.setAutoTransform(true);
            const QImage photo = reader.read().convertToFormat(QImage::Format_RGB32);
            if (!photo.isNull())
                m_photos->append(photo);
        }
    }
    return *m_photos;
}

QImage FakePhotos::Picture(qsizetype n, const QSize& size, bool grey) const
{
    const QList<QImage>& photos = Photos();
    if (photos.isEmpty() || size.isEmpty())
        return {};
    const qsizetype count = photos.size();
    const QImage picture = Fill(photos[n % count], size, static_cast<int>((n / count) % 4));
    return grey ? picture.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32) : picture;
}

QByteArray FakePhotos::Png(qsizetype n, const QSize& size, bool grey) const
{
    const QString key = QStringLiteral("%1 %2x%3 %4").arg(n).arg(size.width()).arg(size.height()).arg(grey);
    auto found = m_pngs.constFind(key);
    if (found == m_pngs.cend()) {
        const QImage picture = Picture(n, size, grey);
        if (picture.isNull())
            return {};
        found = m_pngs.insert(key, LumetraC::PngEncoder::Encode(picture));
    }
    return *found;
}

void FakePhotos::Serve(FakeCommunityService& service, const QString& prefix, std::shared_ptr<const FakePhotos> photos)
{
    if (!photos || photos->IsEmpty())
        return;
    service.RewriteAnswers(prefix, [photos](const FakeRequest& request, FakeAnswer answer) {
        if (answer.Status != 200 || answer.ContentType != "image/png")
            return answer;
        QBuffer drawn(&answer.Body);
        drawn.open(QIODevice::ReadOnly);
        const QSize size = QImageReader(&drawn).size();
        if (size.isEmpty())
            return answer;
        // A photo drawn small (an avatar's 64 pixels) would show blurred
        // where the pages show it larger: a whole multiple of its size, at
        // least SmallestSide across, keeps its shape.
        const int times = (SmallestSide + std::min(size.width(), size.height()) - 1) / std::min(size.width(), size.height());
        const QByteArray png = photos->Png(NumberOf(request.Path), size * std::max(1, times));
        if (!png.isEmpty())
            answer.Body = png;
        return answer;
    });
}

} // namespace Quorbel::Testing
