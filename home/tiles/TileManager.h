#pragma once

#include "core/async/FireAndForget.h"

#include <QString>
#include <QStringList>
#include <QXmlStreamWriter>

#include <QCoro/QCoroTask>

namespace Quorbel {

// The program's start-screen tile: a few selected community photos sliding
// through the medium, wide and large tile, a fixed picture on the small one.
// The Linux desktops have no live tiles, so the tile layer only keeps the
// last payload it was sent (for a desktop that may come to show one) and
// shows nothing; a later update replaces it.
class TileManager {
public:
    static inline const QString SquareTile = QStringLiteral("Assets/Tiles/SquareTile.png");
    static inline const QString RectangleTile = QStringLiteral("Assets/Tiles/RectangleTile.png");
    static inline const QString SmallLogo = QStringLiteral("Assets/Square71x71Logo.scale-100.png");
    // Images a photos binding carries at most: its asset and five photos.
    static constexpr int MaxBindingImages = 6;

    static TileManager& Instance();

    // Asks for the selected photos and, with at least three, updates the
    // tile; every failure leaves the tile as it was.
    QCoro::Task<void> GetPhotoTiles();
    void UpdateTiles() { FireAndForget(GetPhotoTiles()); }

    void PhotoSlidingTiles(const QStringList& small, const QStringList& medium, const QStringList& wide,
                           const QStringList& large);
    static void GetBindingContentPhotos(QXmlStreamWriter& binding, const QStringList& sources);
    // Takes a payload for the tile; a payload that is no well-formed XML is
    // refused and the last one stays.
    void Update(const QString& payload);

    // The payload the tile holds now; empty before the first update.
    const QString& LastTile() const { return m_lastTile; }

private:
    TileManager() = default;

    QString m_lastTile;
};

} // namespace Quorbel
