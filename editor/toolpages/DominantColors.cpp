/*
 * Turns a thumbnail into up to four colour texts and inserts them into a palette. Thumbnail
 * supplies the small picture, Of sorts its pixels into one list of all and three by leading
 * channel, and Ranking orders each list by frequency. InsertInto then places the texts, and their
 * order decides which ends up in front.
 */
#include "editor/toolpages/DominantColors.h"

#include <QColor>
#include <QImageReader>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace Quorbel::Editor {
namespace {

constexpr int Lead = 1;

// The colours by frequency, most first; equally frequent ones in the order
// they were first met.
std::vector<QRgb> Ranking(const std::vector<QRgb>& pixels)
{
    // Holds each colour once, in order of first sight. The stable sort keeps that order among
    // equal counts, so the result doesn't depend on the hash map's iteration order.
    std::vector<QRgb> order;
    std::unordered_map<QRgb, int> counts;
    for (const QRgb c : pixels) {
        if (counts[c]++ == 0)
            order.push_back(c);
    }
    std::stable_sort(order.begin(), order.end(), [&](QRgb a, QRgb b) { return counts[a] > counts[b]; });
    return order;
}

QString Text(QRgb c)
{
    return QStringLiteral("#%1").arg(c, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace

QStringList DominantColors::Of(const QImage& thumbnail)
{
    // With 32 bits a pixel, each scan line can be read below as an array of QRgb.
    const QImage image = thumbnail.convertToFormat(QImage::Format_ARGB32);
    std::vector<QRgb> reds, greens, blues, all;
    all.reserve(std::size_t(image.width()) * image.height());
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            const int r = qRed(c), g = qGreen(c), b = qBlue(c);
            // Grey and near-grey pixels join no group: 120,118,118 is reddish, while 120,119,118
            // leads by just 1 over green and goes into the full list alone.
            if (r - g > Lead && r - b > Lead)
                reds.push_back(c);
            if (g - r > Lead && g - b > Lead)
                greens.push_back(c);
            if (b - g > Lead && b - r > Lead)
                blues.push_back(c);
            all.push_back(c);
        }
    }
    QStringList found;
    const std::vector<QRgb> ranking = Ranking(all);
    if (!ranking.empty()) {
        // The entry halfway down a full thumbnail's worth of distinct colours:
        // a colour the picture has but does not dwell on.
        const std::size_t pick = std::min<std::size_t>(ThumbnailSide * ThumbnailSide / 2, ranking.size());
        // The halfway mark is 120 × 120 / 2 = 7200. With fewer distinct colours, say 50, the 50th
        // and last of the ranking is taken.
        found << Text(ranking[pick - 1]);
    }
    for (const std::vector<QRgb>* group : {&reds, &greens, &blues}) {
        const std::vector<QRgb> ranked = Ranking(*group);
        if (!ranked.empty())
            found << Text(ranked.front());
    }
    return found;
}

QImage DominantColors::Thumbnail(const QString& filePath)
{
    // Read only: a missing file stays missing.
    QImageReader reader(filePath);
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull())
        return {};
    return picture.scaled(ThumbnailSide, ThumbnailSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void DominantColors::InsertInto(QStringList& palette, const QStringList& colors)
{
    // With six entries a to f, inserting X then Y gives a b c d Y X e f. A palette shorter than
    // four is appended to until it holds four.
    for (const QString& color : colors)
        palette.insert(std::min<qsizetype>(4, palette.size()), color);
}

} // namespace Quorbel::Editor
