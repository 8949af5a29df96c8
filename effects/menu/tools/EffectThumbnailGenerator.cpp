// Draws the packaged menu thumbnails that cannot be computed from the
// user's photo. "Color Splash" opens the colour-splash tool instead of
// running an engine effect: its picture shows the effect on a photo of ours,
// everything grey but the reds. The face tool's six entries show what each
// does to a drawn face (no photo of a person is ours to ship).
//   EffectThumbnailGenerator <photo> <package folder>
// writes Assets/effects/eff_color_splash.png and the face pictures
// Assets/effects/effect_face_*.png and effect_tweet_whiten.png under the
// package folder. The photo the committed picture was made from is the cup
// of coffee of effects/tests/menu/data (see the README there). Integer
// arithmetic and unsmoothed drawing only, so every run writes the same
// bytes.
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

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

// How a face thumbnail differs from the plain face.
struct FaceLook {
    const char* file;
    QColor skin{214, 170, 140};
    QColor iris{90, 60, 40};
    QColor pupil{20, 16, 14};
    QColor teeth{222, 206, 150};
    bool spots = false;
    bool ring = false;
    bool smooth = false;
};

// A box blur of radius 1 inside the skin's colour range: smoothed skin,
// sharp eyes and mouth.
QImage SmoothSkin(const QImage& face, QColor skin)
{
    QImage out = face;
    const auto near = [&](QRgb c) {
        return std::abs(qRed(c) - skin.red()) < 40 && std::abs(qGreen(c) - skin.green()) < 40 &&
               std::abs(qBlue(c) - skin.blue()) < 40;
    };
    for (int y = 1; y + 1 < face.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 1; x + 1 < face.width(); ++x) {
            if (!near(face.pixel(x, y)))
                continue;
            int r = 0, g = 0, b = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const QRgb c = face.pixel(x + dx, y + dy);
                    r += qRed(c);
                    g += qGreen(c);
                    b += qBlue(c);
                }
            }
            row[x] = qRgb(r / 9, g / 9, b / 9);
        }
    }
    return out;
}

QImage Face(const FaceLook& look)
{
    QImage face(kSide, kSide, QImage::Format_ARGB32);
    face.fill(QColor(126, 172, 204));
    QPainter painter(&face);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(70, 46, 30));
    painter.drawEllipse(QRect(14, 4, 52, 40));
    painter.setBrush(look.skin);
    painter.drawEllipse(QRect(18, 10, 44, 62));
    for (const int x : {30, 50}) {
        painter.setBrush(Qt::white);
        painter.drawEllipse(QPoint(x, 36), 6, 4);
        painter.setBrush(look.iris);
        painter.drawEllipse(QPoint(x, 36), 3, 3);
        painter.setBrush(look.pupil);
        painter.drawEllipse(QPoint(x, 36), 1, 1);
    }
    painter.setBrush(QColor(150, 60, 60));
    painter.drawRect(QRect(31, 55, 18, 7));
    painter.setBrush(look.teeth);
    painter.drawRect(QRect(33, 56, 14, 3));
    if (look.spots) {
        painter.setBrush(QColor(150, 80, 70));
        for (const QPoint spot : {QPoint(26, 48), QPoint(54, 46), QPoint(46, 24), QPoint(30, 22)})
            painter.drawEllipse(spot, 1, 1);
    }
    if (look.ring) {
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawEllipse(QPoint(54, 46), 6, 6);
    }
    painter.end();
    return look.smooth ? SmoothSkin(face, look.skin) : face;
}

std::vector<FaceLook> FaceLooks()
{
    FaceLook blemish{"effect_face_blamish_fix.png"};
    blemish.spots = true;
    blemish.ring = true;
    FaceLook redEye{"effect_face_redeye.png"};
    redEye.iris = QColor(200, 20, 24);
    redEye.pupil = QColor(240, 40, 40);
    FaceLook eyeColour{"effect_face_eye_color.png"};
    eyeColour.iris = QColor(40, 150, 90);
    FaceLook faceFix{"effect_face_fix.png"};
    faceFix.smooth = true;
    FaceLook suntan{"effect_face_sunten.png"};
    suntan.skin = QColor(178, 118, 78);
    FaceLook teeth{"effect_tweet_whiten.png"};
    teeth.teeth = QColor(250, 250, 246);
    return {blemish, redEye, eyeColour, faceFix, suntan, teeth};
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
    for (const FaceLook& look : FaceLooks()) {
        const QString face = package.filePath(QStringLiteral("Assets/effects/") + QString::fromLatin1(look.file));
        if (!Face(look).save(face, "PNG")) {
            err << "cannot write " << face << "\n";
            return 1;
        }
    }
    return 0;
}
