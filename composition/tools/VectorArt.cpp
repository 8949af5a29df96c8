/*
 * Builds the sticker and shape-mask catalogues as vector drawings laid out on a square from 0 to
 * 256 with its middle at (128, 128) and y growing downward. Small helpers turn centres, radii and
 * boxes into SVG path text; one function per sticker category feeds that text to chained
 * VectorDrawing calls, which paint in call order, so later parts cover earlier ones. The two
 * public functions gather the categories, and the resource generator writes them out in the order
 * given here, naming the files after the category and item keys. Nothing is kept between calls:
 * the lists are built anew from constants.
 */
#include "composition/tools/VectorArt.h"

#include <cmath>

namespace Quorbel::Resources::Tools {
namespace {

using namespace PathData;

constexpr double kPi = 3.14159265358979323846;

// Angles start at the right and grow clockwise on screen because y points down: 90 is the bottom
// and -90 the top, so OnEllipse({128, 128}, 120, 120, -90) gives (128, 8). When rx and ry differ,
// the angle is the ellipse's parameter and not the true direction from the centre.
QPointF OnEllipse(QPointF center, double rx, double ry, double degrees)
{
    const double angle = degrees * kPi / 180;
    return center + QPointF(std::cos(angle) * rx, std::sin(angle) * ry);
}

// An oval bubble whose tail points at tip; one outline, so a stroke follows
// the whole bubble.
QString RoundBubble(QPointF center, double rx, double ry, QPointF tip, double from = 95, double to = 125)
{
    // The arc flags "1 0" take the long way round against the clock, from `from` over the right,
    // top and left sides to `to`, leaving only the gap between the two angles open for the tail.
    // This needs `from` below `to` by less than 180. With the defaults, a bubble at (128, 110)
    // with radii 110 and 82 opens at the bottom left, from about x 118 to x 65.
    const QString radii = Num(rx) + u' ' + Num(ry);
    return QStringLiteral("M%1 A%2 0 1 0 %3 L%4 Z")
        .arg(Point(OnEllipse(center, rx, ry, from)), radii, Point(OnEllipse(center, rx, ry, to)), Point(tip));
}

// A rounded box with a tail under its left part.
QString BoxBubble(const QRectF& box, double radius, QPointF tip)
{
    // The tail's base lies on the bottom edge between 22% and 45% of the width, so for a box 208
    // wide it spans about 46 to 94 from the left. The radius must stay below that 22%, or the
    // outline would double back on itself at the bottom left corner.
    const double l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
    // The points run clockwise from the top edge and end where they began. Each box corner itself,
    // such as (r, t), is the control point of a Q curve, and its neighbours a radius away are
    // where the curve starts and ends.
    const QList<QString> points = {Point({l + radius, t}), Point({r - radius, t}), Point({r, t}),
                                   Point({r, t + radius}), Point({r, b - radius}), Point({r, b}),
                                   Point({r - radius, b}), Point({l + box.width() * 0.45, b}), Point(tip),
                                   Point({l + box.width() * 0.22, b}), Point({l + radius, b}), Point({l, b}),
                                   Point({l, b - radius}), Point({l, t + radius}), Point({l, t}),
                                   Point({l + radius, t})};
    // The path is put together from two texts, the first ending at the tail's tip, so that the
    // second can number its places from %1 again.
    return QStringLiteral("M%1 L%2 Q%3 %4 L%5 Q%6 %7 L%8 L%9 ")
               .arg(points[0], points[1], points[2], points[3], points[4], points[5], points[6], points[7],
                    points[8]) +
           QStringLiteral("L%1 L%2 Q%3 %4 L%5 Q%6 %7 Z")
               .arg(points[9], points[10], points[11], points[12], points[13], points[14], points[15]);
}

// One half of a heart split down a zigzag crack.
QString HeartHalf(QPointF center, double size, bool left)
{
    // Path positions are written in units of half the size around the centre: for centre (118,
    // 130) and size 200, p(0, 0.9) is (118, 220).
    const double s = size / 2;
    // Only the lobe is mirrored by m. The zigzag points are the same for both halves, so the two
    // torn edges fit each other and moving one half away opens a crack of constant offset.
    const double m = left ? -1 : 1;
    const auto p = [&](double x, double y) { return Point(center + QPointF(x * s, y * s)); };
    // The first arg call fills %1 to %9 and leaves %10 and %11 for the second, so the two calls
    // must stay in this order.
    return QStringLiteral("M%1 C%2 %3 %4 C%5 %6 %7 L%8 L%9 L%10 L%11 Z")
        .arg(p(0, -0.45), p(m * 0.15, -0.95), p(m * 1.0, -0.85), p(m * 0.95, -0.3), p(m * 0.9, 0.15),
             p(m * 0.4, 0.5), p(0, 0.9), p(-0.1, 0.6), p(0.08, 0.3))
        .arg(p(-0.08, 0.05), p(0.05, -0.2));
}

// The offsets 0 and 1 are the two ends of the gradient; the gradients in these drawings all have
// just these two colours.
QList<QPair<double, QColor>> Stops(const QColor& first, const QColor& last) { return {{0, first}, {1, last}}; }

const QColor kInk("#3a3a3a");
const QColor kWhite("#ffffff");

VectorCategory Hearts()
{
    // The generator draws a category's icon from its first item, so a category must not be empty,
    // and changing which item comes first changes the icon. Keys become file names and must be
    // unique within their category, or one item's files would overwrite another's.
    VectorCategory category{QStringLiteral("hearts"), QStringLiteral("Hearts"), {}};
    const auto add = [&](const char* key, const char* title, VectorDrawing drawing) {
        category.items.append({QString::fromLatin1(key), QString::fromLatin1(title), std::move(drawing)});
    };
    // The gradient is declared under a name, and FillGradient refers to it by that same name; the
    // two strings have to match.
    add("heart_red", "Red heart",
        VectorDrawing()
            .Linear("red", {128, 30}, {128, 240}, Stops(QColor("#ff5a6e"), QColor("#d4143a")))
            .FillGradient(Heart({128, 132}, 220), "red")
            .Fill(Ellipse({84, 86}, 24, 14), kWhite, 0.4));
    add("heart_pink", "Pink heart", VectorDrawing().FillStroke(Heart({128, 132}, 210), QColor("#ff8fb8"),
                                                                QColor("#e0407a"), 10));
    add("heart_outline", "Heart outline", VectorDrawing().Stroke(Heart({128, 132}, 200), QColor("#e8264a"), 16));
    // The white edge of the front heart keeps it apart from the one it overlaps.
    add("two_hearts", "Two hearts",
        VectorDrawing()
            .Fill(Heart({96, 112}, 150), QColor("#ff6b81"))
            .FillStroke(Heart({168, 158}, 120), QColor("#ffb3c1"), kWhite, 8));
    {
        const QPointF tail(30, 206), head(222, 58);
        // A unit vector from tail to head, here about (0.79, -0.61). The two ends must differ, or
        // the length divided by would be zero.
        const QPointF along = (head - tail) / std::hypot(head.x() - tail.x(), head.y() - tail.y());
        // The same vector turned by a right angle. Head and feathers are placed by these two
        // directions alone, so they follow when the arrow's ends are moved; the tip, 22 beyond
        // head, comes to about (239, 45).
        const QPointF across(-along.y(), along.x());
        VectorDrawing drawing;
        // The order makes the arrow pierce the heart: the shaft goes first and the heart hides its
        // middle, then the arrowhead and the two mirrored feathers go on top.
        drawing.Stroke(Polyline({tail, head}), QColor("#8b5a2b"), 8)
            .Fill(Heart({128, 132}, 170), QColor("#f2304f"))
            .Fill(Polygon({head + along * 22, head - along * 10 + across * 16, head - along * 10 - across * 16}),
                  QColor("#8b5a2b"))
            .Fill(Polygon({tail, tail + along * 26 + across * 16, tail + along * 40 + across * 16,
                           tail + along * 14}),
                  QColor("#f5b041"))
            .Fill(Polygon({tail, tail + along * 26 - across * 16, tail + along * 40 - across * 16,
                           tail + along * 14}),
                  QColor("#f5b041"));
        add("heart_arrow", "Heart and arrow", std::move(drawing));
    }
    // The halves' centres differ by (22, 8), which is the width and the slip of the crack.
    add("broken_heart", "Broken heart",
        VectorDrawing()
            .FillStroke(HeartHalf({118, 130}, 200, true), QColor("#c0392b"), QColor("#7b241c"), 6)
            .FillStroke(HeartHalf({140, 138}, 200, false), QColor("#c0392b"), QColor("#7b241c"), 6));
    // The string starts at y 200, inside the knot that spans 192 to 206; the knot is painted after
    // it and hides the joint.
    add("heart_balloon", "Heart balloon",
        VectorDrawing()
            .Stroke(QStringLiteral("M128,200 Q106,226 134,250"), QColor("#8a8a8a"), 3)
            .Fill(Polygon({{128, 192}, {118, 206}, {138, 206}}), QColor("#d4143a"))
            .Linear("balloon", {128, 20}, {128, 200}, Stops(QColor("#ff7a8a"), QColor("#d4143a")))
            .FillGradient(Heart({128, 108}, 180), "balloon")
            .Fill(Ellipse({90, 70}, 16, 10), kWhite, 0.45));
    add("heart_sparkles", "Sparkling heart",
        VectorDrawing()
            .Fill(Heart({118, 142}, 180), QColor("#ff4d6d"))
            .Fill(Star({204, 58}, 30, 7, 4), QColor("#ffd23f"))
            .Fill(Star({52, 54}, 20, 5, 4), QColor("#ffd23f"))
            .Fill(Star({222, 190}, 16, 4, 4), QColor("#ffd23f")));
    // The heart sits like a seal on the tip of the flap, at (128, 148), and must be painted after
    // the flap's lines.
    add("love_letter", "Love letter",
        VectorDrawing()
            .FillStroke(RoundRect({36, 72, 184, 124}, 10), QColor("#fff4e6"), QColor("#e0a878"), 6)
            .Stroke(Polyline({{40, 78}, {128, 148}, {216, 78}}), QColor("#e0a878"), 6)
            .FillStroke(Heart({128, 150}, 56), QColor("#e8264a"), kWhite, 4));
    add("heart_badge", "Heart badge",
        VectorDrawing()
            .FillStroke(Circle({128, 128}, 110), QColor("#ffe0e6"), QColor("#ff9aae"), 6)
            .Fill(Heart({128, 134}, 140), QColor("#ff3b5c")));
    return category;
}

VectorCategory Stars()
{
    VectorCategory category{QStringLiteral("stars"), QStringLiteral("Stars"), {}};
    const auto add = [&](const char* key, const char* title, VectorDrawing drawing) {
        category.items.append({QString::fromLatin1(key), QString::fromLatin1(title), std::move(drawing)});
    };
    const QColor gold("#ffc107");
    add("star_gold", "Gold star",
        VectorDrawing()
            .Radial("gold", {128, 120}, 130, Stops(QColor("#fff3a0"), QColor("#f5b400")))
            .FillGradient(Star({128, 138}, 118, 50, 5), "gold", QColor("#d98e00"), 6));
    add("star_outline", "Star outline", VectorDrawing().Stroke(Star({128, 138}, 110, 46, 5), gold, 14));
    add("sparkle", "Sparkle",
        VectorDrawing()
            .Fill(Star({120, 136}, 110, 24, 4), QColor("#ffe066"))
            .Fill(Star({204, 52}, 34, 8, 4), QColor("#fff2b3")));
    // The trails all run at 45 degrees; the star is painted last so that it lies over them.
    add("shooting_star", "Shooting star",
        VectorDrawing()
            .Stroke(Polyline({{150, 110}, {40, 220}}), QColor("#ffd54f"), 12, 0.8)
            .Stroke(Polyline({{176, 122}, {96, 202}}), QColor("#ffab40"), 8, 0.7)
            .Stroke(Polyline({{138, 84}, {70, 152}}), QColor("#fff59d"), 8, 0.7)
            .FillStroke(Star({176, 84}, 62, 26, 5, -72), gold, QColor("#f08c00"), 5));
    add("star_cluster", "Star cluster",
        VectorDrawing()
            .Fill(Star({96, 150}, 80, 34, 5), QColor("#ffca28"))
            .Fill(Star({190, 86}, 50, 21, 5, -80), QColor("#ff8a65"))
            .Fill(Star({196, 196}, 34, 14, 5, -100), QColor("#4fc3f7")));
    add("star_badge", "Star badge",
        VectorDrawing()
            .Fill(Star({128, 128}, 120, 100, 16), QColor("#ff6f3c"))
            .Fill(Circle({128, 128}, 80), kWhite)
            .Fill(Star({128, 134}, 58, 24, 5), QColor("#ff6f3c")));
    // Both arcs join the same two points and bulge to the left, the outer one to x 33 and the
    // flatter one back to x 73, which leaves a crescent 40 thick in the middle. The points lie a
    // full diameter apart, so the sweep flags alone choose the side.
    add("moon_and_star", "Moon and star",
        VectorDrawing()
            .Fill(QStringLiteral("M128,33 A95 95 0 1 0 128,223 A55 95 0 1 1 128,33 Z"), QColor("#ffd54f"))
            .Fill(Star({190, 96}, 34, 14, 5), QColor("#fff59d")));
    // Two opposed triangles of one colour without outlines merge into a single star; an outline on
    // either would show the overlap.
    add("six_point_star", "Six-pointed star",
        VectorDrawing()
            .Fill(Polygon({{128, 18}, {226, 188}, {30, 188}}), QColor("#5c9dff"))
            .Fill(Polygon({{128, 238}, {30, 68}, {226, 68}}), QColor("#5c9dff"))
            .Fill(Circle({128, 128}, 40), QColor("#bcd6ff")));
    return category;
}

VectorCategory Bubbles()
{
    VectorCategory category{QStringLiteral("bubbles"), QStringLiteral("Speech bubbles"), {}};
    const auto add = [&](const char* key, const char* title, VectorDrawing drawing) {
        category.items.append({QString::fromLatin1(key), QString::fromLatin1(title), std::move(drawing)});
    };
    // Several stickers below share this outline and place their contents around its centre (128,
    // 110), so moving the bubble means moving those as well.
    const QString round = RoundBubble({128, 110}, 110, 82, {62, 236});
    add("bubble_round", "Round bubble", VectorDrawing().FillStroke(round, kWhite, kInk, 6));
    {
        VectorDrawing drawing;
        drawing.Fill(BoxBubble({24, 40, 208, 140}, 22, {48, 234}), QColor("#6ec6ff"));
        // The bars stand at y 70, 100 and 130, the last one shorter like the end of a paragraph.
        // The values that depend on the loop are written as doubles because a braced list of
        // doubles does not accept a computed int.
        for (int line = 0; line < 3; ++line)
            drawing.Fill(RoundRect({52, 70.0 + line * 30, line == 2 ? 96.0 : 152.0, 14}, 7), kWhite);
        add("bubble_box", "Box bubble", std::move(drawing));
    }
    {
        // The outline of overlapping circles: all outlines first, then all
        // fills over them, so only the outer edge shows.
        const QList<QPair<QPointF, double>> puffs = {{{88, 100}, 50},  {{140, 80}, 58}, {{190, 108}, 46},
                                                      {{168, 148}, 44}, {{110, 150}, 48}, {{70, 136}, 38}};
        VectorDrawing drawing;
        for (const auto& [center, radius] : puffs)
            drawing.Stroke(Circle(center, radius), kInk, 12);
        // A stroke lies half inside and half outside its circle, so these fills cover the inner
        // half and the width of 12 shows as 6, matching the outline of the larger small bubble
        // below.
        for (const auto& [center, radius] : puffs)
            drawing.Fill(Circle(center, radius), kWhite);
        drawing.FillStroke(Circle({62, 204}, 16), kWhite, kInk, 6).FillStroke(Circle({36, 234}, 9), kWhite, kInk, 5);
        add("thought", "Thought bubble", std::move(drawing));
    }
    {
        QList<QPointF> spikes;
        // Even points are the tips at 122; the odd ones alternate between 86 and 94 to make the
        // notches uneven. The count should stay a multiple of 4 so that this pattern closes
        // without a break: 27 is a notch at 94, followed by the tip at 0, which points straight
        // up.
        for (int i = 0; i < 28; ++i) {
            const double radius = i % 2 == 0 ? 122 : (i % 4 == 1 ? 86 : 94);
            spikes.append(OnEllipse({128, 128}, radius, radius * 0.92, i * 360.0 / 28 - 90));
        }
        add("shout", "Shout",
            VectorDrawing()
                .FillStroke(Polygon(spikes), QColor("#ffe34d"), QColor("#e05a00"), 6)
                .Fill(RoundRect({116, 62, 24, 88}, 12), QColor("#e05a00"))
                .Fill(Circle({128, 178}, 14), QColor("#e05a00")));
    }
    add("typing", "Typing",
        VectorDrawing()
            .Fill(round, QColor("#ececec"))
            .Fill(Circle({80, 110}, 16), QColor("#8a8a8a"))
            .Fill(Circle({128, 110}, 16), QColor("#8a8a8a"))
            .Fill(Circle({176, 110}, 16), QColor("#8a8a8a")));
    add("love_bubble", "Love bubble",
        VectorDrawing().Fill(round, QColor("#ff8fb8")).Fill(Heart({128, 112}, 100), kWhite));
    add("question", "Question",
        VectorDrawing()
            .Fill(BoxBubble({24, 24, 208, 168}, 26, {52, 240}), QColor("#9575cd"))
            .Stroke(QStringLiteral("M100,82 Q100,54 128,54 Q158,54 158,82 Q158,104 128,112 L128,134"), kWhite, 20)
            .Fill(Circle({128, 166}, 12), kWhite));
    // The angles 55 and 85 move the opening to the bottom right, about x 138 to x 191, to suit a
    // tail that ends at x 200. With the default angles the tail would cross the bubble's
    // underside.
    add("wow", "Wow",
        VectorDrawing()
            .FillStroke(RoundBubble({128, 110}, 110, 82, {200, 238}, 55, 85), QColor("#ff7675"), QColor("#c0392b"), 6)
            .Fill(RoundRect({116, 48, 24, 86}, 12), kWhite)
            .Fill(Circle({128, 160}, 13), kWhite));
    return category;
}

VectorCategory Faces()
{
    VectorCategory category{QStringLiteral("faces"), QStringLiteral("Faces"), {}};
    const QColor eye("#5a3a00");
    // Returns a new drawing each time, holding just the shaded disc, so each face can add its
    // features without affecting the others. It has to come first, since the disc would cover
    // anything painted before it.
    const auto face = [] {
        VectorDrawing drawing;
        drawing.Radial("skin", {110, 96}, 150, Stops(QColor("#ffe36e"), QColor("#f7b500")))
            .FillGradient(Circle({128, 128}, 110), "skin", QColor("#c98a00"), 6);
        return drawing;
    };
    // Adds to the caller's drawing in place. Faces with other eyes leave this call out and paint
    // their own at about the same two centres, x 92 and x 164.
    const auto eyes = [&](VectorDrawing& drawing) {
        drawing.Fill(Ellipse({92, 104}, 12, 18), eye).Fill(Ellipse({164, 104}, 12, 18), eye);
    };
    const auto add = [&](const char* key, const char* title, VectorDrawing drawing) {
        category.items.append({QString::fromLatin1(key), QString::fromLatin1(title), std::move(drawing)});
    };
    {
        VectorDrawing drawing = face();
        eyes(drawing);
        // With y pointing down, a middle point lower than the ends (204 against 150) bends the
        // mouth into a smile; the sad face has it higher (144 against 184).
        drawing.Stroke(Curve({78, 150}, {128, 204}, {178, 150}), eye, 10);
        add("smile", "Smile", std::move(drawing));
    }
    {
        VectorDrawing drawing = face();
        // The open eye repeats the right eye of eyes() and should be changed together with it.
        drawing.Stroke(Curve({76, 108}, {92, 92}, {108, 108}), eye, 9).Fill(Ellipse({164, 104}, 12, 18), eye);
        drawing.Stroke(Curve({84, 156}, {136, 196}, {176, 146}), eye, 10);
        add("wink", "Wink", std::move(drawing));
    }
    {
        VectorDrawing drawing = face();
        eyes(drawing);
        drawing.Stroke(Curve({88, 184}, {128, 144}, {168, 184}), eye, 10)
            .Fill(QStringLiteral("M176,124 Q192,150 184,160 Q170,168 166,152 Q166,140 176,124 Z"), QColor("#4fc3f7"));
        add("sad", "Sad", std::move(drawing));
    }
    {
        VectorDrawing drawing = face();
        drawing.Fill(Circle({92, 100}, 14), eye).Fill(Circle({164, 100}, 14), eye);
        drawing.Stroke(Curve({74, 70}, {92, 56}, {110, 68}), eye, 7).Stroke(Curve({146, 68}, {164, 56}, {182, 70}), eye, 7);
        drawing.Fill(Ellipse({128, 168}, 22, 28), eye);
        add("surprised", "Surprised", std::move(drawing));
    }
    {
        VectorDrawing drawing = face();
        // The bridge runs from x 116 to x 140 while the lenses end at 120 and begin at 136, so it
        // reaches 4 into each and leaves no gap.
        drawing.Fill(RoundRect({56, 82, 64, 42}, 14), QColor("#222222"))
            .Fill(RoundRect({136, 82, 64, 42}, 14), QColor("#222222"))
            .Stroke(Polyline({{116, 94}, {140, 94}}), QColor("#222222"), 8)
            .Fill(Ellipse({80, 96}, 12, 6), kWhite, 0.35)
            .Stroke(Curve({92, 162}, {140, 186}, {172, 150}), eye, 9);
        add("cool", "Cool", std::move(drawing));
    }
    {
        VectorDrawing drawing = face();
        drawing.Stroke(Curve({74, 108}, {92, 84}, {110, 108}), eye, 9).Stroke(Curve({146, 108}, {164, 84}, {182, 108}), eye, 9);
        // The tongue is painted after the mouth and ends at y 202, short of the mouth's lower edge
        // at 206, so a dark rim remains.
        drawing.Fill(QStringLiteral("M72,140 L184,140 C184,186 156,206 128,206 C100,206 72,186 72,140 Z"), eye)
            .Fill(QStringLiteral("M100,186 Q128,168 156,186 Q146,202 128,202 Q110,202 100,186 Z"), QColor("#ff6f6f"));
        add("laugh", "Laugh", std::move(drawing));
    }
    {
        VectorDrawing drawing = face();
        drawing.Fill(Heart({92, 104}, 52), QColor("#e8264a")).Fill(Heart({164, 104}, 52), QColor("#e8264a"));
        drawing.Stroke(Curve({80, 150}, {128, 200}, {176, 150}), eye, 10);
        add("in_love", "In love", std::move(drawing));
    }
    {
        VectorDrawing drawing = face();
        // The middle points lie below the ends, so the lids hang down as in sleep; the laughing
        // face arches them upward instead.
        drawing.Stroke(Curve({74, 104}, {92, 118}, {110, 104}), eye, 8).Stroke(Curve({146, 104}, {164, 118}, {182, 104}), eye, 8);
        drawing.Fill(Ellipse({128, 168}, 14, 10), eye);
        drawing.Stroke(Polyline({{178, 24}, {206, 24}, {178, 52}, {206, 52}}), QColor("#5c9dff"), 7)
            .Stroke(Polyline({{214, 62}, {234, 62}, {214, 82}, {234, 82}}), QColor("#5c9dff"), 6);
        add("sleepy", "Sleepy", std::move(drawing));
    }
    return category;
}

} // namespace

// The order here is the order of the categories in the written sticker list.
QList<VectorCategory> StickerCategories() { return {Hearts(), Stars(), Bubbles(), Faces()}; }

QList<VectorCategory> ShapeCategories()
{
    // Shapes are filled in one solid colour without outlines, so parts that overlap merge into a
    // single silhouette.
    const QColor black("#000000");
    const auto item = [&](const char* key, const char* title, const QString& d) {
        return VectorItem{QString::fromLatin1(key), QString::fromLatin1(title), VectorDrawing().Fill(d, black)};
    };
    // The hexagon starts at -90 and so has a corner at the top, (128, 8). The octagon starts half
    // a step later, at -67.5, so its first and last corners both lie at about y 17 and form a flat
    // top edge.
    QList<QPointF> hexagon, octagon;
    for (int i = 0; i < 6; ++i)
        hexagon.append(OnEllipse({128, 128}, 120, 120, i * 60 - 90));
    for (int i = 0; i < 8; ++i)
        octagon.append(OnEllipse({128, 128}, 120, 120, i * 45 - 67.5));
    VectorCategory basic{QStringLiteral("basic_shapes"),
                         QStringLiteral("Basic"),
                         {item("circle", "Circle", Circle({128, 128}, 120)),
                          item("rounded_square", "Rounded square", RoundRect({12, 12, 232, 232}, 40)),
                          item("triangle", "Triangle", Polygon({{128, 14}, {244, 228}, {12, 228}})),
                          item("diamond", "Diamond", Polygon({{128, 8}, {236, 128}, {128, 248}, {20, 128}})),
                          item("hexagon", "Hexagon", Polygon(hexagon)),
                          item("octagon", "Octagon", Polygon(octagon))}};
    // Cloud and flower consist of several fills, which item() cannot make from its single path.
    // They are copied into the category below, so they must be complete before that list is built.
    VectorItem cloud{QStringLiteral("cloud"), QStringLiteral("Cloud"), VectorDrawing()};
    for (const auto& [center, radius] : QList<QPair<QPointF, double>>{
             {{76, 150}, 52}, {{128, 108}, 70}, {{184, 140}, 58}, {{128, 170}, 50}})
        cloud.drawing.Fill(Circle(center, radius), black);
    VectorItem flower{QStringLiteral("flower"), QStringLiteral("Flower"), VectorDrawing()};
    // Petal centres are 68 from the middle and also 68 from each other, so petals of radius 54
    // overlap, and they reach out to 122, which keeps the flower between 6 and 250 from top to
    // bottom.
    for (int i = 0; i < 6; ++i)
        flower.drawing.Fill(Circle(OnEllipse({128, 128}, 68, 68, i * 60 - 90), 54), black);
    // The petals come no closer than 14 to the middle; this disc closes the hole they leave.
    flower.drawing.Fill(Circle({128, 128}, 70), black);
    // The crescent is built like the moon sticker: its outer arc reaches x 10 and its inner one x
    // 58, so it is 48 thick in the middle.
    VectorCategory fancy{QStringLiteral("fancy_shapes"),
                         QStringLiteral("Fancy"),
                         {item("heart", "Heart", Heart({128, 130}, 240)),
                          item("star", "Star", Star({128, 140}, 124, 52, 5)), cloud, flower,
                          item("speech", "Speech bubble", RoundBubble({128, 108}, 120, 92, {60, 246})),
                          item("crescent", "Crescent",
                               QStringLiteral("M128,10 A118 118 0 1 0 128,246 A70 118 0 1 1 128,10 Z"))}};
    return {basic, fancy};
}

} // namespace Quorbel::Resources::Tools
