// Draws the textures that the effects blend into a picture and the effect
// cursor, from fixed seeds, so that every run writes the same pictures:
//   OverlayTextureGenerator <package folder>
// writes Assets/overlays/{strokes,papertexture,holgaart}.png,
// Assets/overlays/paper1.jpg ... paper8.jpg and Assets/effect_cursor.png
// under that folder. The program's own assets/ holds the committed output;
// run this again only to change the textures.
#include <QColor>
#include <QDir>
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A small generator of our own: the standard distributions differ between
// library versions, this does not.
class Random {
public:
    explicit Random(uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t Next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    // 0 <= value < 1.
    double Unit() { return static_cast<double>(Next() >> 11) / 9007199254740992.0; }
    double Between(double low, double high) { return low + (high - low) * Unit(); }

private:
    uint64_t state;
};

constexpr double kPi = 3.14159265358979323846;

// Smooth noise in 0..1: bilinear blend of a coarse random lattice that wraps
// around, several octaves added.
class ValueNoise {
public:
    ValueNoise(int cells, uint64_t seed) : cells(cells), lattice(static_cast<std::size_t>(cells * cells))
    {
        Random random(seed);
        for (double& v : lattice) {
            v = random.Unit();
        }
    }
    double At(double x, double y) const
    {
        const double fx = x * cells, fy = y * cells;
        const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
        const double tx = Smooth(fx - x0), ty = Smooth(fy - y0);
        const double top = Lerp(Cell(x0, y0), Cell(x0 + 1, y0), tx);
        const double bottom = Lerp(Cell(x0, y0 + 1), Cell(x0 + 1, y0 + 1), tx);
        return Lerp(top, bottom, ty);
    }

private:
    static double Smooth(double t) { return t * t * (3 - 2 * t); }
    static double Lerp(double a, double b, double t) { return a + (b - a) * t; }
    double Cell(int x, int y) const
    {
        x = ((x % cells) + cells) % cells;
        y = ((y % cells) + cells) % cells;
        return lattice[static_cast<std::size_t>(y * cells + x)];
    }
    int cells;
    std::vector<double> lattice;
};

double Fractal(const std::vector<ValueNoise>& octaves, double x, double y)
{
    double sum = 0, weight = 1, total = 0;
    for (const ValueNoise& octave : octaves) {
        sum += octave.At(x, y) * weight;
        total += weight;
        weight *= 0.5;
    }
    return sum / total;
}

std::vector<ValueNoise> Octaves(std::initializer_list<int> cells, uint64_t seed)
{
    std::vector<ValueNoise> octaves;
    for (int c : cells) {
        octaves.emplace_back(c, seed++);
    }
    return octaves;
}

int Clamp(double v) { return std::clamp(static_cast<int>(v), 0, 255); }

// Paper: a tint, soft clouds in the pulp, fine grain and a few fibres.
struct PaperLook {
    QColor tint;
    double clouds;   // strength of the slow variation, in grey levels
    double grain;    // strength of the fine grain
    int fibres;
    int specks;      // dark flecks of recycled paper
    uint64_t seed;
};

QImage Paper(int side, const PaperLook& look)
{
    QImage image(side, side, QImage::Format_RGB32);
    const auto slow = Octaves({4, 8, 16}, look.seed);
    const auto fine = Octaves({64, 128}, look.seed + 100);
    Random random(look.seed + 200);
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const double u = double(x) / side, v = double(y) / side;
            const double shade = (Fractal(slow, u, v) - 0.5) * look.clouds + (Fractal(fine, u, v) - 0.5) * look.grain +
                                 (random.Unit() - 0.5) * look.grain * 0.5;
            row[x] = qRgb(Clamp(look.tint.red() + shade), Clamp(look.tint.green() + shade),
                          Clamp(look.tint.blue() + shade));
        }
    }
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < look.fibres; ++i) {
        QPainterPath fibre;
        QPointF at(random.Between(0, side), random.Between(0, side));
        double angle = random.Between(0, 2 * kPi);
        fibre.moveTo(at);
        const int steps = 3 + static_cast<int>(random.Unit() * 5);
        for (int s = 0; s < steps; ++s) {
            angle += random.Between(-0.6, 0.6);
            at += QPointF(std::cos(angle), std::sin(angle)) * random.Between(3, 9);
            fibre.lineTo(at);
        }
        const bool light = random.Unit() < 0.5;
        painter.setPen(QPen(light ? QColor(255, 255, 255, 60) : QColor(0, 0, 0, 28), random.Between(0.5, 1.2)));
        painter.drawPath(fibre);
    }
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < look.specks; ++i) {
        painter.setBrush(QColor(40, 30, 20, static_cast<int>(random.Between(40, 140))));
        const double r = random.Between(0.4, 1.6);
        painter.drawEllipse(QPointF(random.Between(0, side), random.Between(0, side)), r, r * random.Between(0.5, 1));
    }
    return image;
}

// Four hatching textures in the quadrants, lightest at the top left, then top
// right, bottom left and the darkest at the bottom right: the effects take the
// quadrant by the tone of the pixel, darker tones the denser strokes.
QImage Strokes(int side)
{
    QImage image(side, side, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const int half = side / 2;
    struct Quadrant {
        QPoint origin;
        int strokes;      // per layer
        int layers;       // crossing directions
        int darkest;      // grey of the darkest stroke
    };
    const Quadrant quadrants[] = {
        {{0, 0}, 300, 1, 150},
        {{half, 0}, 420, 2, 110},
        {{0, half}, 560, 3, 80},
        {{half, half}, 700, 4, 40},
    };
    Random random(7);
    for (const Quadrant& q : quadrants) {
        painter.save();
        painter.setClipRect(QRect(q.origin, QSize(half, half)));
        painter.translate(q.origin);
        for (int layer = 0; layer < q.layers; ++layer) {
            const double direction = kPi / 4 + layer * kPi / 3.5;
            for (int i = 0; i < q.strokes; ++i) {
                const double angle = direction + random.Between(-0.12, 0.12);
                const double length = random.Between(14, 44);
                const QPointF centre(random.Between(-20, half + 20), random.Between(-20, half + 20));
                const QPointF along(std::cos(angle) * length / 2, std::sin(angle) * length / 2);
                QPainterPath stroke;
                stroke.moveTo(centre - along);
                // A slight bow, as a hand draws it.
                const QPointF bow(-along.y() * random.Between(-0.15, 0.15), along.x() * random.Between(-0.15, 0.15));
                stroke.quadTo(centre + bow, centre + along);
                const int grey = static_cast<int>(random.Between(q.darkest, std::min(230, q.darkest + 90)));
                painter.setPen(
                    QPen(QColor(grey, grey, grey, 200), random.Between(0.7, 1.6), Qt::SolidLine, Qt::RoundCap));
                painter.drawPath(stroke);
            }
        }
        painter.restore();
    }
    painter.end();
    // Eight tones are plenty for a texture the effects scale anyway, and
    // keep the file small.
    for (int y = 0; y < side; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < side; ++x) {
            row[x] = static_cast<uchar>((row[x] * 7 + 127) / 255 * 255 / 7);
        }
    }
    return image;
}

// The toy camera's print: a warm, uneven exposure, a light leak from one
// side and darkened, slightly green corners. The effect multiplies it in.
QImage ToyCamera(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    const auto blotches = Octaves({3, 6}, 41);
    for (int y = 0; y < side; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const double u = double(x) / side - 0.5, v = double(y) / side - 0.5;
            const double r = std::sqrt(u * u + v * v) / 0.7071;
            const double fall = 1 - 0.55 * std::pow(r, 2.4);
            const double uneven = 0.92 + 0.16 * Fractal(blotches, u + 0.5, v + 0.5);
            const double leak = 0.35 * std::exp(-std::pow((u - 0.5) / 0.18, 2)) * (0.6 + 0.4 * std::cos(v * 5));
            const double red = 255 * (fall * uneven + leak);
            const double green = 250 * (fall * uneven + leak * 0.45);
            const double blue = 232 * (fall * uneven * (1 - 0.1 * r) + leak * 0.15);
            row[x] = qRgb(Clamp(red), Clamp(green + 6 * r), Clamp(blue));
        }
    }
    return image;
}

// A ring with a dark rim and a dot at the centre, readable on any picture;
// the page shows it at 50 x 50.
QImage Cursor(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(side / 2.0, side / 2.0);
    const double radius = side * 0.38;
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0, 0, 0, 150), side * 0.09));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(QColor(255, 255, 255, 240), side * 0.045));
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(QPen(QColor(0, 0, 0, 150), side * 0.02));
    painter.setBrush(QColor(255, 255, 255, 240));
    painter.drawEllipse(centre, side * 0.06, side * 0.06);
    return image;
}

bool Save(const QImage& image, const QString& path, const char* format, int quality, QTextStream& out)
{
    if (!image.save(path, format, quality)) {
        out << "cannot write " << path << "\n";
        return false;
    }
    out << "wrote " << path << "\n";
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    if (argc != 2) {
        out << "usage: OverlayTextureGenerator <package folder>\n";
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/Assets");
    const QString overlays = root + QStringLiteral("/overlays");
    if (!QDir().mkpath(overlays)) {
        out << "cannot create " << overlays << "\n";
        return 1;
    }
    const PaperLook papers[8] = {
        {QColor(238, 232, 218), 26, 18, 160, 0, 11},   // cream drawing paper
        {QColor(226, 226, 222), 18, 22, 120, 0, 12},   // grey card
        {QColor(214, 190, 150), 30, 20, 260, 30, 13},  // kraft
        {QColor(224, 230, 236), 16, 16, 90, 0, 14},    // cold blue-white
        {QColor(232, 214, 170), 44, 16, 140, 12, 15},  // aged, stained
        {QColor(244, 242, 236), 34, 30, 60, 0, 16},    // rough water-colour paper
        {QColor(222, 218, 208), 22, 20, 200, 120, 17}, // recycled, flecked
        {QColor(246, 244, 240), 10, 12, 320, 0, 18},   // white linen
    };
    bool ok = Save(Strokes(768), overlays + QStringLiteral("/strokes.png"), "PNG", -1, out);
    ok = Save(Paper(512, {QColor(236, 232, 224), 28, 24, 180, 0, 3}).convertToFormat(QImage::Format_Grayscale8),
              overlays + QStringLiteral("/papertexture.png"), "PNG", -1, out) && ok;
    ok = Save(ToyCamera(512), overlays + QStringLiteral("/holgaart.png"), "PNG", -1, out) && ok;
    for (int i = 0; i < 8; ++i) {
        ok = Save(Paper(512, papers[i]), overlays + QStringLiteral("/paper%1.jpg").arg(i + 1), "JPEG", 80, out) && ok;
    }
    ok = Save(Cursor(100), root + QStringLiteral("/effect_cursor.png"), "PNG", -1, out) && ok;
    return ok ? 0 : 1;
}
