// Draws the editor resources the program ships and writes the lists that
// name them, all from fixed shapes and seeds, so that every run writes the
// same files:
//   ResourceGenerator <package folder>
// writes Assets/jsons/*.json, the stickers, shapes (with the outlines of the
// shape crop tool, Assets/shapes/crop_shapes.json), frames, backgrounds,
// collage frames and templates, masks, drawing backgrounds and lens-flare
// packages with their thumbnails, the drawing page's brush stamps and
// previews (Assets/Brushes/) and its checkerboard tile, and the category icons under
// Assets/resources/icons/ (those of the lists, and those of the tiles the
// code names itself), below that folder. The fonts of the text lists
// must already be in Assets/resources/ttf/ (the build copies them there).
// The program's own assets/ holds the committed output; run this again only
// to change the resources.
//   ResourceGenerator --sheet <package folder> <list> <picture>
// draws the items of one list (for example "cliparts") into one picture to
// look at, through the program's own readers.
//   ResourceGenerator --crop-shapes <package folder>
// writes the shape crop outlines alone.
//   ResourceGenerator --brushes <package folder>
// writes the drawing page's brushes and checkerboard alone.
//   ResourceGenerator --album-covers <package folder>
// writes the outside photo choosers' stand-in cover and empty album alone.
//   ResourceGenerator --avatars <package folder>
// renders vectors/PDefAvatar.svg into the default user picture alone;
//   ResourceGenerator --photo-actions <package folder>
// renders the like and repost vectors into the browser's button pictures.
#include "resources/FontManager.h"
#include "composition/tools/AlbumCovers.h"
#include "composition/tools/BrushArt.h"
#include "composition/tools/ChooserIcons.h"
#include "composition/tools/CollageArt.h"
#include "composition/tools/CropShapes.h"
#include "composition/tools/ContactSheet.h"
#include "composition/tools/LensFlareArt.h"
#include "composition/tools/RasterArt.h"
#include "composition/tools/VectorArt.h"
#include "shop/packages/PackFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QSvgRenderer>
#include <QTextStream>

#include <nlohmann/json.hpp>

#include <functional>
#include <stdexcept>

namespace {

using namespace Quorbel;
using namespace Quorbel::Resources::Tools;
using Json = nlohmann::ordered_json;

// Item kinds as the lists store them.
enum Kind { Clipart = 0, Frame = 1, Background = 2, CollageFrame = 3, CollageGrid = 4, LensFlare = 6,
            DrawBackground = 7, Mask = 8, ShapeMask = 9 };

constexpr int kThumbnail = 180;
constexpr int kIcon = 96;
constexpr int kAlbumCover = 160;

// The folders this program owns below Assets/: emptied before each run so
// that nothing stale stays behind.
const QStringList kOwnFolders = {"jsons",    "stickers",         "shapes", "frames",    "backgrounds", "collage_frames",
                                 "collage_grids", "masks", "draw_backgrounds", "lensflares", "resources/icons", "Brushes"};

class Package {
public:
    explicit Package(const QString& root) : m_assets(QDir(root).filePath(QStringLiteral("Assets"))) {}

    void Clear() const
    {
        for (const QString& folder : kOwnFolders)
            QDir(m_assets + u'/' + folder).removeRecursively();
    }

    // The address of a file below Assets/.
    static std::string Uri(const QString& relative) { return ("ms-appx:///Assets/" + relative).toStdString(); }

    void Png(const QString& relative, const QImage& image) const { Image(relative, image, "PNG", -1); }
    void Jpeg(const QString& relative, const QImage& image) const { Image(relative, image, "JPG", 88); }

    void Bytes(const QString& relative, const QByteArray& bytes) const
    {
        QFile file(Path(relative));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            throw std::runtime_error("cannot write " + file.fileName().toStdString());
    }

    void List(const QString& name, const Json& json) const
    {
        Bytes(QStringLiteral("jsons/%1.json").arg(name), QByteArray::fromStdString(json.dump(2) + "\n"));
    }

    QString FontFile(const QString& fileName) const { return m_assets + QStringLiteral("/resources/ttf/") + fileName; }

private:
    QString Path(const QString& relative) const
    {
        const QString path = m_assets + u'/' + relative;
        QDir().mkpath(QFileInfo(path).path());
        return path;
    }

    void Image(const QString& relative, const QImage& image, const char* format, int quality) const
    {
        const QString path = Path(relative);
        if (!image.save(path, format, quality))
            throw std::runtime_error("cannot write " + path.toStdString());
    }

    QString m_assets;
};

Json Item(const QString& name, Kind kind, const QString& icon, const QString& resource)
{
    return Json{{"name", name.toStdString()},
                {"type", kind},
                {"icon_url", Package::Uri(icon)},
                {"resource_url", Package::Uri(resource)}};
}

Json CategoryRecord(const QString& title, const QString& key, const QString& icon)
{
    return Json{{"name", title.toStdString()},
                {"category", key.toStdString()},
                {"category_icon", icon.toStdString()},
                {"is_local", true},
                {"items", Json::array()}};
}

// A category icon file below resources/icons/, named after its list and key.
QString IconName(const QString& list, const QString& key) { return list + u'_' + key + QStringLiteral(".png"); }

void VectorList(const Package& package, const QString& list, const QString& folder, Kind kind,
                const QList<VectorCategory>& categories)
{
    Json json = Json::array();
    for (const VectorCategory& category : categories) {
        const QString icon = IconName(list, category.key);
        package.Png(QStringLiteral("resources/icons/") + icon, category.items.first().drawing.Render(kIcon));
        Json record = CategoryRecord(category.title, category.key, icon);
        for (const VectorItem& item : category.items) {
            const QString base = QStringLiteral("%1/%2/%3").arg(folder, category.key, item.key);
            package.Bytes(base + QStringLiteral(".svg"), item.drawing.Svg());
            package.Png(base + QStringLiteral("_thumb.png"), item.drawing.Render(kThumbnail));
            record["items"].push_back(Item(item.title, kind, base + QStringLiteral("_thumb.png"), base + QStringLiteral(".svg")));
        }
        json.push_back(record);
    }
    package.List(list, json);
}

// Pictures of a categories list: each saved as JPEG when opaque and PNG
// otherwise, with a thumbnail and the category icon made by `preview`.
using Preview = std::function<QImage(const QImage&, int)>;

QString SavePicture(const Package& package, const QString& base, const QImage& image)
{
    const bool opaque = !image.hasAlphaChannel();
    const QString file = base + (opaque ? QStringLiteral(".jpg") : QStringLiteral(".png"));
    if (opaque)
        package.Jpeg(file, image);
    else
        package.Png(file, image);
    return file;
}

Json RasterItems(const Package& package, const QString& folder, Kind kind, const QList<RasterItem>& items,
                 const Preview& preview, const char* modeMember)
{
    Json json = Json::array();
    for (const RasterItem& item : items) {
        const QString base = folder + u'/' + item.key;
        const QString file = SavePicture(package, base, item.image);
        package.Png(base + QStringLiteral("_thumb.png"), preview(item.image, kThumbnail));
        Json record = Item(item.title, kind, base + QStringLiteral("_thumb.png"), file);
        if (modeMember)
            record[modeMember] = item.mode.toStdString();
        json.push_back(record);
    }
    return json;
}

void RasterList(const Package& package, const QString& list, const QString& folder, Kind kind,
                const QList<RasterCategory>& categories, const Preview& preview, const char* modeMember = nullptr)
{
    Json json = Json::array();
    for (const RasterCategory& category : categories) {
        const QString icon = IconName(list, category.key);
        package.Png(QStringLiteral("resources/icons/") + icon, preview(category.items.first().image, kIcon));
        Json record = CategoryRecord(category.title, category.key, icon);
        record["items"] = RasterItems(package, folder, kind, category.items, preview, modeMember);
        json.push_back(record);
    }
    package.List(list, json);
}

void CollageFrameList(const Package& package)
{
    const QList<CollageFrameItem> frames = CollageFrames();
    const QString icon = IconName(QStringLiteral("collage_frames"), QStringLiteral("classic"));
    package.Png(QStringLiteral("resources/icons/") + icon, Thumbnail(frames.first().picture, kIcon));
    Json record = CategoryRecord(QStringLiteral("Classic"), QStringLiteral("classic"), icon);
    for (const CollageFrameItem& frame : frames) {
        const QString base = QStringLiteral("collage_frames/") + frame.key;
        const QString picture = SavePicture(package, base, frame.picture);
        const QString thumbnail = base + QStringLiteral("_thumb.png");
        package.Png(thumbnail, Thumbnail(frame.picture, kThumbnail));
        Json boxes = Json::array();
        for (const Resources::ImageInfo& box : frame.boxes)
            boxes.push_back({{"image", nlohmann::json(box)}});
        Json item = Item(frame.title, CollageFrame, thumbnail, picture);
        item["frameCount"] = frame.boxes.size();
        item["width"] = frame.picture.width();
        item["height"] = frame.picture.height();
        item["frame"] = {{"iconUrl", Package::Uri(thumbnail)}, {"url", Package::Uri(picture)}, {"images", boxes}};
        record["items"].push_back(item);
    }
    package.List(QStringLiteral("collage_frames"), Json::array({record}));
}

void CollageGridList(const Package& package)
{
    Json json = Json::array();
    for (const GridCategory& category : GridCategories()) {
        const double aspect = category.width / category.height;
        const QString icon = IconName(QStringLiteral("collage_meta"), category.key);
        // The category's icon shows its aspect with the cells of its fullest layout.
        package.Png(QStringLiteral("resources/icons/") + icon, GridIcon(category.grids.last().cells, aspect, kIcon));
        Json record = CategoryRecord(category.title, category.key, icon);
        for (const GridTemplate& grid : category.grids) {
            const int cells = static_cast<int>(grid.cells.size());
            // A template has no file of its own: its icon stands for it.
            const QString thumbnail = QStringLiteral("collage_grids/%1.png").arg(grid.key);
            package.Png(thumbnail, GridIcon(grid.cells, aspect, kThumbnail));
            Json item = Item(grid.key.section(u'_', 1), CollageGrid, thumbnail, thumbnail);
            item["cellCount"] = cells;
            item["width"] = category.width;
            item["height"] = category.height;
            Json paths = Json::array(), controls = Json::array();
            for (const QString& path : GridPaths(grid.cells))
                paths.push_back(path.toStdString());
            for (const QString& control : GridControls(grid.cells))
                controls.push_back(control.toStdString());
            item["paths"] = paths;
            item["controls"] = controls;
            record["items"].push_back(item);
        }
        json.push_back(record);
    }
    package.List(QStringLiteral("collage_meta"), json);
}

// "Aa" in the category's first font, so the icon shows the face itself;
// light by default, for the dark panels the category tiles are shown on.
QImage FontIcon(const QString& fontFile, int pixels, const QColor& ink = QColor("#E8E8E8"))
{
    const QRawFont font(fontFile, pixels * 0.5);
    if (!font.isValid())
        throw std::runtime_error("cannot read the font " + fontFile.toStdString());
    const QList<quint32> glyphs = font.glyphIndexesForString(QStringLiteral("Aa"));
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs);
    QPainterPath text;
    QPointF pen;
    for (qsizetype i = 0; i < glyphs.size(); ++i) {
        text.addPath(font.pathForGlyph(glyphs[i]).translated(pen));
        pen += advances[i];
    }
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = text.boundingRect();
    painter.translate(QPointF(pixels / 2.0, pixels / 2.0) - bounds.center());
    painter.fillPath(text, ink);
    return image;
}

void FontList(const Package& package)
{
    struct Group {
        const char* key;
        const char* title;
        QList<int> fonts;  // numbers of the font files
    };
    const QList<Group> groups = {
        {"sans", "Sans-serif", {1, 2, 3, 4, 5, 11, 28, 29, 30}},
        {"serif", "Serif", {6, 9, 13, 14, 25, 31}},
        {"display", "Display", {7, 8, 12, 15, 17, 19, 23, 24}},
        {"handwriting", "Handwriting", {16, 18, 20, 21, 22}},
        {"monospace", "Monospace", {32, 33}},
    };
    Json json = Json::array();
    for (const Group& group : groups) {
        Json names = Json::array();
        QString first;
        for (const int number : group.fonts) {
            const QString file = QStringLiteral("font_%1.ttf").arg(number);
            const auto entry = std::find_if(FontManager::FontsName.begin(), FontManager::FontsName.end(),
                                            [&](const QString& e) { return FontManager::FileName(e) == file; });
            if (entry == FontManager::FontsName.end())
                throw std::runtime_error("no packaged font " + file.toStdString());
            names.push_back(entry->toStdString());
            if (first.isEmpty())
                first = file;
        }
        const QString key = QString::fromLatin1(group.key);
        const QString icon = IconName(QStringLiteral("font"), key);
        package.Png(QStringLiteral("resources/icons/") + icon, FontIcon(package.FontFile(first), kIcon));
        Json record = CategoryRecord(QString::fromLatin1(group.title), key, icon);
        record["fonts_real_name"] = names;
        json.push_back(record);
    }
    // The fonts installed on the computer; the names stand in when the
    // system's list cannot be read.
    const QString icon = IconName(QStringLiteral("font"), QStringLiteral("my_fonts"));
    package.Png(QStringLiteral("resources/icons/") + icon,
                FontIcon(package.FontFile(FontManager::FileName(FontManager::FontsName[0])), kIcon));
    Json mine = CategoryRecord(QStringLiteral("My fonts"), QStringLiteral("my_fonts"), icon);
    mine["fonts_real_name"] = {"Sans Serif", "Serif", "Monospace"};
    json.push_back(mine);
    package.List(QStringLiteral("font"), json);
}

// The icons of the chooser tiles that the code names rather than a list: the
// recent, own and discover stickers (plain and selected), the photo chooser's
// camera and background tiles (never shown selected) and the recent fonts.
void ChooserIconFiles(const Package& package)
{
    package.Png(QStringLiteral("resources/icons/ic_chooser_camera.png"),
                DrawChooserIcon(ChooserIcon::Camera, kChooserIconPlain, kIcon));
    package.Png(QStringLiteral("resources/icons/ic_chooser_background.png"),
                DrawChooserIcon(ChooserIcon::Background, kChooserIconPlain, kIcon));
    const struct {
        ChooserIcon icon;
        const char* name;
    } icons[] = {{ChooserIcon::Recent, "ic_stickers_recent"},
                 {ChooserIcon::Mine, "ic_stickers_my"},
                 {ChooserIcon::Discover, "ic_stickers_discover"}};
    for (const auto& entry : icons) {
        const QString base = QStringLiteral("resources/icons/") + QString::fromLatin1(entry.name);
        package.Png(base + QStringLiteral(".png"), DrawChooserIcon(entry.icon, kChooserIconPlain, kIcon));
        package.Png(base + QStringLiteral("_pink.png"), DrawChooserIcon(entry.icon, kChooserIconSelected, kIcon));
    }
    const QString firstFont = package.FontFile(FontManager::FileName(FontManager::FontsName[0]));
    package.Jpeg(QStringLiteral("resources/icons/recent_fonts.jpg"), DrawRecentFontsIcon(FontIcon(firstFont, kIcon, QColor("#333333")), kIcon));
}

// The stamps are white with alpha, as the brush tints them; "2" … "13" are
// their own previews, the soft first stamp gets a stroke as its preview.
void BrushFiles(const Package& package)
{
    constexpr int kStamp = 128;
    constexpr int kPreview = 88;
    const QList<BrushStamp> stamps = BrushStamps(kStamp);
    for (const BrushStamp& stamp : stamps)
        package.Png(QStringLiteral("Brushes/") + stamp.key + QStringLiteral(".png"), stamp.image);
    package.Png(QStringLiteral("Brushes/1ext.png"), StrokePreview(stamps.front().image, kPreview));
    package.Png(QStringLiteral("checkerboard_pattern_new@2x.png"), CheckerboardTile(16));
}

void LensFlareList(const Package& package)
{
    Json json = Json::array();
    for (const LensFlareItem& flare : LensFlares()) {
        const QString base = QStringLiteral("lensflares/") + flare.key;
        package.Bytes(base + QStringLiteral(".pack"), Shop::PackFileWriter::Write(FlarePackageEntries(flare)));
        package.Png(base + QStringLiteral("_thumb.png"), FlarePreview(flare, kThumbnail));
        json.push_back(Item(flare.title, LensFlare, base + QStringLiteral("_thumb.png"), base + QStringLiteral(".pack")));
    }
    package.List(QStringLiteral("lens_flares"), json);
}

} // namespace

// The outlines as one ordered array of path-data strings.
void CropShapeList(const Package& package)
{
    Json json = Json::array();
    for (const QString& data : CropShapes())
        json.push_back(data.toStdString());
    package.Bytes(QStringLiteral("shapes/crop_shapes.json"), QByteArray::fromStdString(json.dump(2) + "\n"));
}

// The outside photo choosers' stand-ins, beside the other top-level pictures.
void AlbumCoverFiles(const Package& package)
{
    package.Png(QStringLiteral("defaultcover.png"), DrawDefaultAlbumCover(kAlbumCover));
    package.Png(QStringLiteral("empty-album.png"), DrawEmptyAlbum(kAlbumCover));
}

// One of the user interface's vectors drawn at size × size into a package PNG.
void VectorPng(const QString& root, const QString& vectorName, int size, const QString& pngName)
{
    const QString vector = QDir(root).filePath(QStringLiteral("vectors/%1.svg").arg(vectorName));
    QSvgRenderer renderer(vector);
    if (!renderer.isValid())
        throw std::runtime_error("cannot read " + vector.toStdString());
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(image.rect()));
    painter.end();
    Package(root).Png(pngName, image);
}

// The default user picture: the sign-up page's avatar vector, drawn at the
// size the user lists and profiles show pictures.
void AvatarFiles(const QString& root)
{
    VectorPng(root, QStringLiteral("PDefAvatar"), 192, QStringLiteral("def_avatar.png"));
}

// The photo browser's like and repost buttons, each state drawn at twice the
// 24 px they are shown at.
void PhotoActionFiles(const QString& root)
{
    constexpr int kIcon = 48;
    VectorPng(root, QStringLiteral("PLiked"), kIcon, QStringLiteral("like.png"));
    VectorPng(root, QStringLiteral("PNotLiked"), kIcon, QStringLiteral("nolike.png"));
    VectorPng(root, QStringLiteral("PRepost"), kIcon, QStringLiteral("repost.png"));
    VectorPng(root, QStringLiteral("PReposted"), kIcon, QStringLiteral("unrepost.png"));
    // The search history's marks for a text and a hashtag entry, drawn with
    // the buttons since they are list icons of the same size.
    VectorPng(root, QStringLiteral("PRecentSearch"), kIcon, QStringLiteral("recentSearch.png"));
    VectorPng(root, QStringLiteral("PRecentHashtag"), kIcon, QStringLiteral("recentHashtag.png"));
}

int main(int argc, char** argv)
{
    // Drawing needs the GUI library but no screen.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList arguments = app.arguments();
    const bool sheet = arguments.size() == 5 && arguments[1] == u"--sheet";
    const bool cropShapes = arguments.size() == 3 && arguments[1] == u"--crop-shapes";
    const bool brushes = arguments.size() == 3 && arguments[1] == u"--brushes";
    const bool albumCovers = arguments.size() == 3 && arguments[1] == u"--album-covers";
    const bool avatars = arguments.size() == 3 && arguments[1] == u"--avatars";
    const bool photoActions = arguments.size() == 3 && arguments[1] == u"--photo-actions";
    if (arguments.size() != 2 && !sheet && !cropShapes && !brushes && !albumCovers && !avatars && !photoActions) {
        err << "usage: ResourceGenerator <package folder holding Assets/>\n"
               "       ResourceGenerator --sheet <package folder> <list> <picture>\n"
               "       ResourceGenerator --crop-shapes <package folder>\n"
               "       ResourceGenerator --brushes <package folder>\n"
               "       ResourceGenerator --album-covers <package folder>\n"
               "       ResourceGenerator --avatars <package folder>\n"
               "       ResourceGenerator --photo-actions <package folder>\n";
        return 2;
    }
    try {
        if (sheet) {
            WriteContactSheet(arguments[2], arguments[3], arguments[4]);
            out << "drew " << arguments[3] << " into " << arguments[4] << "\n";
            return 0;
        }
        if (cropShapes) {
            CropShapeList(Package(arguments[2]));
            out << "wrote " << arguments[2] << "/Assets/shapes/crop_shapes.json\n";
            return 0;
        }
        if (brushes) {
            BrushFiles(Package(arguments[2]));
            out << "wrote " << arguments[2] << "/Assets/Brushes\n";
            return 0;
        }
        if (albumCovers) {
            AlbumCoverFiles(Package(arguments[2]));
            out << "wrote the album covers below " << arguments[2] << "/Assets\n";
            return 0;
        }
        if (avatars) {
            AvatarFiles(arguments[2]);
            out << "wrote " << arguments[2] << "/Assets/def_avatar.png\n";
            return 0;
        }
        if (photoActions) {
            PhotoActionFiles(arguments[2]);
            out << "wrote the like and repost buttons and the search history marks below " << arguments[2] << "/Assets\n";
            return 0;
        }
        const Package package(arguments[1]);
        package.Clear();
        VectorList(package, QStringLiteral("cliparts"), QStringLiteral("stickers"), Clipart, StickerCategories());
        VectorList(package, QStringLiteral("shape"), QStringLiteral("shapes"), ShapeMask, ShapeCategories());
        CropShapeList(package);
        RasterList(package, QStringLiteral("frames"), QStringLiteral("frames"), Frame, FrameCategories(),
                   OverStandInPhoto);
        RasterList(package, QStringLiteral("mask"), QStringLiteral("masks"), Mask, MaskCategories(), Thumbnail,
                   "blendMode");
        package.List(QStringLiteral("backgrounds"),
                     RasterItems(package, QStringLiteral("backgrounds"), Background, Backgrounds(), Thumbnail, "fill_type"));
        // The drawing page asks for a larger picture for canvases over 1024
        // pixels; the 1024 picture serves both, which keeps the package small.
        Json drawBackgrounds = RasterItems(package, QStringLiteral("draw_backgrounds"), DrawBackground,
                                           DrawBackgrounds(), Thumbnail, nullptr);
        for (Json& item : drawBackgrounds)
            item["resource_url_1024"] = item["resource_url"];
        package.List(QStringLiteral("draw_bg"), drawBackgrounds);
        CollageFrameList(package);
        CollageGridList(package);
        FontList(package);
        ChooserIconFiles(package);
        LensFlareList(package);
        BrushFiles(package);
    } catch (const std::exception& error) {
        err << "ResourceGenerator: " << error.what() << "\n";
        return 1;
    }
    out << "wrote the packaged resources below " << arguments[1] << "/Assets\n";
    return 0;
}
