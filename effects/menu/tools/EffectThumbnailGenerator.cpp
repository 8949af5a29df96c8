// Draws the catalogue's one packaged thumbnail, "Color Splash": the entry
// opens the colour-splash tool instead of running an engine effect, so its
// picture cannot be computed from the user's photo like the others. It shows
// the effect on a photo of ours: everything grey but the reds.
//   EffectThumbnailGenerator <photo> <package folder>
// writes Assets/effects/eff_color_splash.png under the package folder. The
// photo the committed picture was made from is the cup of coffee of
// effects/tests/menu/data (see the README there). Integer arithmetic only,
// so every run writes the same bytes.
#include <QDir>
#include <QImage>
#include <QTextStream>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kSide = 80;

// The centred square of the photo with its shorter side scaled to kSide.
QImage ThumbnailCut(const QImage& photo)
{
    const QImage scaled = photo.width() >= photo.height()
                              ? photo.scaledToHeight(kSide, Qt::SmoothTransformation)
                              : photo.scaledToWidth(kSide, Qt::SmoothTransformation);
    return scaled.copy((scaled.width() - kSide) / 2, (scaled.height() - kSide) / 2, kSide, kSide)
        .convertToFormat(QImage::Format_ARGB32);
}

// How much colour a pixel keeps, 0 ... 256: all of it for a saturated red,
// nothing beyond 16 degrees of hue from red or below half saturation.
int KeptColour(int hue, int saturation)
{
    if (hue < 0)
        return 0;
    const int distance = std::min(hue, 360 - hue);
    const int byHue = distance <= 8 ? 256 : distance >= 16 ? 0 : (16 - distance) * 256 / 8;
    const int bySaturation = saturation >= 170 ? 256 : saturation <= 120 ? 0 : (saturation - 120) * 256 / 50;
    return byHue * bySaturation / 256;
}

QImage ColorSplash(const QImage& cut)
{
    QImage splash = cut;
    for (int y = 0; y < splash.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(splash.scanLine(y));
        for (int x = 0; x < splash.width(); ++x) {
            const QColor colour = QColor::fromRgb(row[x]);
            const int r = colour.red(), g = colour.green(), b = colour.blue();
            const int grey = (r * 77 + g * 150 + b * 29) >> 8;
            const int k = KeptColour(colour.hsvHue(), colour.hsvSaturation());
            const auto mix = [&](int channel) { return grey + (channel - grey) * k / 256; };
            row[x] = qRgba(mix(r), mix(g), mix(b), qAlpha(row[x]));
        }
    }
    return splash;
}

}  // namespace

int main(int argc, char** argv)
{
    QTextStream err(stderr);
    if (argc != 3) {
        err << "usage: EffectThumbnailGenerator <photo> <package folder>\n";
        return 2;
    }
    const QImage photo(QString::fromLocal8Bit(argv[1]));
    if (photo.isNull()) {
        err << "the photo does not load: " << argv[1] << "\n";
        return 1;
    }
    const QDir package(QString::fromLocal8Bit(argv[2]));
    if (!package.mkpath(QStringLiteral("Assets/effects"))) {
        err << "cannot make " << package.filePath(QStringLiteral("Assets/effects")) << "\n";
        return 1;
    }
    const QString target = package.filePath(QStringLiteral("Assets/effects/eff_color_splash.png"));
    if (!ColorSplash(ThumbnailCut(photo)).save(target, "PNG")) {
        err << "cannot write " << target << "\n";
        return 1;
    }
    return 0;
}
