/*
 * Fetches a list of photo records and turns it into one XML tile payload with a binding for each
 * of four tile sizes. GetPhotoTiles collects the picture addresses into lists and hands them to
 * PhotoSlidingTiles, which writes the payload and passes it to Update. Update parses the text once
 * and, if it is well formed, keeps it in m_lastTile. A fetch that ends early leaves before
 * PhotoSlidingTiles and so does not touch m_lastTile.
 */
#include "home/tiles/TileManager.h"

#include "api/answers/ResponceHandlerArray.h"
#include "api/records/community/Photo.h"
#include "api/requests/RequestController.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"

#include <QXmlStreamReader>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(QuorbelTiles, "quorbel.tiles")

namespace Quorbel {

namespace {

void PhotosBinding(QXmlStreamWriter& xml, const char* templateName, const char* branding,
                   const QStringList& sources)
{
    xml.writeStartElement(QStringLiteral("binding"));
    xml.writeAttribute(QStringLiteral("template"), QString::fromLatin1(templateName));
    xml.writeAttribute(QStringLiteral("branding"), QString::fromLatin1(branding));
    xml.writeAttribute(QStringLiteral("hint-presentation"), QStringLiteral("photos"));
    TileManager::GetBindingContentPhotos(xml, sources);
    xml.writeEndElement();
}

// An empty placement leaves the attribute out altogether, which is how the images of a photos
// binding are written.
void Image(QXmlStreamWriter& xml, const QString& source, const QString& placement = {})
{
    xml.writeStartElement(QStringLiteral("image"));
    if (!placement.isEmpty())
        xml.writeAttribute(QStringLiteral("placement"), placement);
    xml.writeAttribute(QStringLiteral("src"), source);
    xml.writeEndElement();
}

} // namespace

TileManager& TileManager::Instance()
{
    static TileManager instance;
    return instance;
}

QCoro::Task<void> TileManager::GetPhotoTiles()
{
    try {
        RequestController request(&QuorbelRequestUrlConstructor::GetAwesomePicsUrl, RequestController::Type::Get);
        const HttpAnswer answer = co_await request.DoRequestAsync();
        const ResponceHandlerArray<Photo> handler(answer);
        if (handler.Error() || !handler.Result())
            co_return;
        const auto& photos = handler.Result()->response();
        // With three photos the medium list ends up with four entries: the asset and the three
        // addresses.
        if (photos.size() <= 2)
            co_return;
        QStringList medium;
        QStringList large;
        for (const auto& photo : photos) {
            // One null entry gives up the whole update; the lists are still local, so nothing is
            // half changed.
            if (!photo)
                co_return;
            medium << photo->urlR250x250();
            large << photo->urlR640x640x();
        }
        // The copy has to come before the prepends, or the wide tile would also carry the square
        // asset.
        QStringList wide = medium;
        medium.prepend(SquareTile);
        wide.prepend(RectangleTile);
        large.prepend(SquareTile);
        // The small list is read by position: entry 0 becomes the peek image, entry 1 the
        // background.
        PhotoSlidingTiles({SquareTile, SmallLogo}, medium, wide, large);
    } catch (const std::exception& error) {
        qCInfo(QuorbelTiles) << "the tile photos did not load:" << error.what();
    }
}

void TileManager::PhotoSlidingTiles(const QStringList& small, const QStringList& medium, const QStringList& wide,
                                    const QStringList& large)
{
    QString payload;
    QXmlStreamWriter xml(&payload);
    xml.writeStartElement(QStringLiteral("tile"));
    xml.writeStartElement(QStringLiteral("visual"));
    xml.writeStartElement(QStringLiteral("binding"));
    xml.writeAttribute(QStringLiteral("template"), QStringLiteral("TileSmall"));
    xml.writeAttribute(QStringLiteral("branding"), QStringLiteral("none"));
    // value() gives an empty string for a missing entry, so a short list yields an empty src
    // instead of an out-of-range access.
    Image(xml, small.value(1), QStringLiteral("background"));
    Image(xml, small.value(0), QStringLiteral("peek"));
    xml.writeEndElement();
    PhotosBinding(xml, "TileMedium", "logo", medium);
    PhotosBinding(xml, "TileWide", "nameAndLogo", wide);
    PhotosBinding(xml, "TileLarge", "nameAndLogo", large);
    xml.writeEndElement();
    xml.writeEndElement();
    // The payload must be closed down to its root element by now, since Update refuses unfinished
    // XML.
    Update(payload);
}

void TileManager::GetBindingContentPhotos(QXmlStreamWriter& binding, const QStringList& sources)
{
    // A list of an asset and ten photos has 11 entries; the loop stops after index 5, so the last
    // five photos are left out.
    for (qsizetype i = 0; i < std::min<qsizetype>(sources.size(), MaxBindingImages); ++i)
        Image(binding, sources.at(i));
}

void TileManager::Update(const QString& payload)
{
    // The reader finds an error only when it gets there, so the whole text is read before hasError
    // is asked; atEnd is also true after an error, which ends the loop.
    QXmlStreamReader reader(payload);
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError()) {
        qCWarning(QuorbelTiles) << "refused a tile payload that is no XML";
        return;
    }
    m_lastTile = payload;
}

} // namespace Quorbel
