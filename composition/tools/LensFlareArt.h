#pragma once

#include "composition/tools/VectorDrawing.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace Quorbel::Resources::Tools {

// One part of a flare: a vector drawing (fitted into 300 x 300 when loaded)
// or a picture on black (laid on by brightness), placed at dist along the
// line from the light to the target and moved by pdist.
struct FlareComponent {
    bool vector = true;
    VectorDrawing drawing{300};
    QImage picture;
    double dist = 0;
    double pdist = 0;
    bool rotatable = false;
};

struct LensFlareItem {
    QString key;
    QString title;
    int maxSrcToDst = 0;
    QList<FlareComponent> components;
};

QList<LensFlareItem> LensFlares();

// The entries of the flare's package: "info.json", then "1.svg", "2.jpg", …
// in component order.
QList<QPair<QString, QByteArray>> FlarePackageEntries(const LensFlareItem& flare);
// The flare drawn on black from the top-left towards the bottom-right.
QImage FlarePreview(const LensFlareItem& flare, int pixels);

} // namespace Quorbel::Resources::Tools
