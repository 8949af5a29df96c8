// The resources the program ships: every list under Assets/jsons reads, every
// address in it names a packaged file that decodes, no packaged file is left
// unnamed, the font list agrees with the font table and the font files, the
// collage templates tile the collage, and the drawings look as their
// thumbnails promise when the program's own readers draw them.
#include "resources/Category.h"
#include "resources/CollageLayout.h"
#include "resources/Detail.h"
#include "resources/EditionsDetailsManager.h"
#include "resources/FontManager.h"
#include "resources/LensFlareDetailData.h"
#include "resources/LocalResourceManager.h"
#include "resources/RecentSelectedResourceManager.h"
#include "resources/StickersResourceManager.h"
#include "resources/Svg.h"
#include "resources/Svg2BeanConverter.h"
#include "resources/SvgParser.h"
#include "resources/SvgPathGeometry.h"
#include "core/net/PackageAddress.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "shop/packages/PackageHead.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageReader>
#include <QPainter>
#include <QSet>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <map>
#include <optional>

namespace Quorbel::Resources {
namespace {

// One row per list: the JSON file's base name, the kind its items must carry, and the shape of its
// outer array.
struct PackagedList {
    const char* name;
    ItemType type;
    bool categories;  // else a plain array of items
};

// Drives Manifest, so a list without a row here has neither its addresses checked nor its files
// counted as named. The flag must match the JSON: with true, each category is required to have a
// name, a key and an icon.
const PackagedList kLists[] = {
    {"cliparts", ItemType::Clipart, true},         {"frames", ItemType::Frame, true},
    {"backgrounds", ItemType::Background, false},  {"collage_frames", ItemType::CollageFrame, true},
    {"collage_meta", ItemType::CollageGrid, true}, {"font", ItemType::TextArt, true},
    {"lens_flares", ItemType::LensFlare, false},   {"draw_bg", ItemType::DrawBackground, false},
    {"mask", ItemType::Mask, true},                {"shape", ItemType::ShapeMask, true},
};

// Categories give their icon as a bare file name and the font table does the same for fonts; these
// prefixes make full package addresses of them.
const QString kIconFolder = QStringLiteral("ms-appx:///Assets/resources/icons/");
const QString kFontFolder = QStringLiteral("ms-appx:///Assets/resources/ttf/");

// The folders below Assets/ whose files the lists name; the generator owns them.
const QStringList kResourceFolders = {"stickers",    "shapes", "frames",           "backgrounds", "collage_frames",
                                      "collage_grids", "masks", "draw_backgrounds", "lensflares",  "resources/icons"};

// Pixels of the longer side, so a picture that isn't square needs only one side of this length.
constexpr int kThumbnailSide = 180;
constexpr int kIconSide = 96;

// Package addresses are resolved against the source assets while a test runs. Every test that
// reads a list or a file needs this fixture.
class PackagedResources : public testing::Test {
protected:
    void SetUp() override { qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS); }
    void TearDown() override { qunsetenv("QUORBEL_ASSETS"); }
};

// Throws when the file can't be opened, which callers either catch with ASSERT_NO_THROW or let end
// the test. An empty file isn't an error here; it comes back as empty bytes and fails in the
// decoder.
QByteArray ReadPackaged(const QString& address)
{
    QFile file(Net::PackageAddress::ResolveFile(address));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open " + file.fileName().toStdString());
    return file.readAll();
}

// A list as the choosers get it, through the program's own list reader (an
// items list comes as one category without name).
QList<std::shared_ptr<Category>> ReadList(const PackagedList& list)
{
    // Ties the row's name to its kind. The read goes by kind alone, so with a wrong name the
    // messages would speak of another list than the one read.
    EXPECT_EQ(LocalResourceManager::GetJsonFileName(list.type), QString::fromLatin1(list.name));
    auto reading = LocalResourceManager::Instance().GetEditionCategoriesAsync(list.type);
    const auto outcome = Testing::Settle(reading);
    // A failed read surfaces when the value is taken. Turning it into a test failure and an empty
    // list lets the caller carry on with the remaining lists.
    try {
        EXPECT_TRUE(outcome.Value().has_value());
        return outcome.Value().value_or(Categories());
    } catch (const std::exception& error) {
        ADD_FAILURE() << list.name << " does not read: " << error.what();
        return {};
    }
}

// Returns a null image after reporting the reader's error; its sides are 0, so a size check at the
// caller fails as well.
QImage ReadPicture(QIODevice& device, const QString& where)
{
    QImageReader reader(&device);
    const QImage image = reader.read();
    EXPECT_FALSE(image.isNull()) << where.toStdString() << ": " << reader.errorString().toStdString();
    return image;
}

// Both SVG readers take the drawing; every path's data reads and every
// gradient a path names is in the file.
void ExpectSvgReads(const QByteArray& bytes, const QString& where)
{
    SCOPED_TRACE(where.toStdString());
    QBuffer buffer;
    // QBuffer ignores setData once it is open, so the bytes go in first.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    Svg::SvgBean bean;
    ASSERT_NO_THROW(Svg::Svg2BeanConverter().parseFile2Bean(buffer, bean));
    EXPECT_GT(bean.originalWidth, 0);
    // Drawings must be square: the thumbnail comparison stretches them to a square without keeping
    // the aspect, which would distort other shapes.
    EXPECT_EQ(bean.originalWidth, bean.originalHeight);
    ASSERT_FALSE(bean.nodeList.empty());
    for (const auto& node : bean.nodeList) {
        EXPECT_FALSE(Svg::SvgPathGeometry::Segments(node->pathData).empty()) << node->pathData.toStdString();
        // NoShader marks a path without a gradient, for which there is nothing to look up.
        if (node->shader != Svg::NodeBean::NoShader) {
            EXPECT_TRUE(bean.getShader(node->shader)) << node->shader.toStdString();
        }
    }
    std::shared_ptr<LumetraC::SVGBean> engineBean;
    ASSERT_NO_THROW(engineBean = Lumetra::SvgParser().Parse(bytes));
    // Equal counts show that neither reader skipped a path the other one took.
    EXPECT_EQ(engineBean->Nodes().size(), bean.nodeList.size());
}

// A lens-flare package: its definition and one entry per component, named by
// position and kind, each of which decodes.
void ExpectFlarePackageReads(const QString& path)
{
    SCOPED_TRACE(path.toStdString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::optional<Shop::HeaderInfo> head = Shop::PackageHead::Parse(file);
    ASSERT_TRUE(head);
    // Finds an entry by name and reads just its bytes. An entry's start counts from fileStartPos,
    // not from the beginning of the file: with fileStartPos 100 and start 20, reading begins at
    // byte 120. No value means there is no such entry, which keeps that case apart from an entry
    // of no bytes.
    const auto entry = [&](const QString& name) -> std::optional<QByteArray> {
        for (const Shop::MetaItm& item : head->metaItems) {
            if (item.name == name) {
                file.seek(head->fileStartPos + item.start);
                return file.read(item.size);
            }
        }
        return std::nullopt;
    };
    const std::optional<QByteArray> info = entry(QStringLiteral("info.json"));
    ASSERT_TRUE(info);
    LensFlareDetailData definition;
    ASSERT_NO_THROW(nlohmann::json::parse(info->toStdString()).get_to(definition));
    ASSERT_FALSE(definition.components.isEmpty());
    EXPECT_FALSE(definition.name.isEmpty());
    EXPECT_GT(definition.maxSrcToDst, 0);
    qsizetype n = 0;
    for (const LensFlareComponent& component : definition.components) {
        // Counted up before use, so names start at 1: a vector component followed by another kind
        // gives "1.svg" and "2.jpg". A component without a type counts as a picture.
        ++n;
        const bool vector = component.type == u"vector";
        const QString name = QString::number(n) + (vector ? QStringLiteral(".svg") : QStringLiteral(".jpg"));
        const std::optional<QByteArray> bytes = entry(name);
        ASSERT_TRUE(bytes) << name.toStdString();
        if (vector) {
            ExpectSvgReads(*bytes, name);
        } else {
            QBuffer buffer;
            buffer.setData(*bytes);
            buffer.open(QIODevice::ReadOnly);
            ReadPicture(buffer, name);
        }
    }
    // The extra one is info.json, so three components make four entries. Without this check a
    // leftover entry would go unnoticed, since the loop looks up only the names it expects.
    EXPECT_EQ(head->metaItems.size(), n + 1) << "no entries besides the definition and the components";
}

// Picks the check by file extension; whatever is neither a drawing nor a flare package must decode
// as a picture.
void ExpectDecodes(const QString& address)
{
    SCOPED_TRACE(address.toStdString());
    QString path;
    ASSERT_NO_THROW(path = Net::PackageAddress::ResolveFile(address));
    if (address.endsWith(QStringLiteral(".svg"))) {
        ExpectSvgReads(ReadPackaged(address), address);
    } else if (address.endsWith(QStringLiteral(".pack"))) {
        ExpectFlarePackageReads(path);
    } else {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QImage image = ReadPicture(file, address);
        const int side = std::max(image.width(), image.height());
        // The icon folder is tested first, so its pictures are held to the icon size whatever
        // their names. Collage grids are shown by their own picture and so have thumbnail size;
        // other pictures may have any size.
        if (address.startsWith(kIconFolder)) {
            EXPECT_EQ(side, kIconSide);
        } else if (address.endsWith(QStringLiteral("_thumb.png")) || address.contains(u"/collage_grids/")) {
            EXPECT_EQ(side, kThumbnailSide);
        }
    }
}

// Every address of the lists, read through the records.
QSet<QString> Manifest()
{
    // A set, so a file shared by several items is decoded once.
    QSet<QString> addresses;
    for (const PackagedList& list : kLists) {
        SCOPED_TRACE(list.name);
        for (const auto& category : ReadList(list)) {
            // A plain item list arrives as one category with neither name nor icon, to which these
            // checks can't apply.
            if (list.categories) {
                EXPECT_FALSE(category->name.isEmpty());
                EXPECT_FALSE(category->category.isEmpty());
                EXPECT_TRUE(category->is_local);
                addresses.insert(kIconFolder + category->category_icon);
            }
            // Font categories carry their content in fonts_real_name, so they may have no items.
            if (list.type != ItemType::TextArt) {
                EXPECT_FALSE(category->items.isEmpty()) << category->name.toStdString();
            }
            for (const auto& item : category->items) {
                EXPECT_FALSE(item->name.isEmpty());
                EXPECT_EQ(item->type, list.type) << item->name.toStdString();
                // Icon and sized variants are optional and skipped when empty; the main address is
                // required below.
                for (const QString& address : {item->icon_url.toString(), item->resource_url, item->resource_url_1024,
                                               item->resource_url_2048}) {
                    if (!address.isEmpty())
                        addresses.insert(address);
                }
                EXPECT_FALSE(item->resource_url.isEmpty());
                EXPECT_FALSE(item->IsFromShop()) << "a packaged item is fetched by its address";
                // Both addresses of a frame go in without a check for empty, so an empty one fails
                // later, when the manifest test looks at its prefix.
                if (item->frame) {
                    addresses.insert(item->frame->iconUrl);
                    addresses.insert(item->frame->url);
                }
            }
        }
    }
    return addresses;
}

TEST_F(PackagedResources, EveryListReadsAndEveryFileItNamesDecodes)
{
    const QSet<QString> manifest = Manifest();
    // A floor against a hollow pass: lists that read as nearly empty would leave the loop below
    // with little to check.
    EXPECT_GT(manifest.size(), 200);
    for (const QString& address : manifest) {
        EXPECT_TRUE(address.startsWith(QStringLiteral("ms-appx:///Assets/"))) << address.toStdString();
        ExpectDecodes(address);
    }
}

// The files the code names itself, not a list: the icons of the recent, own
// and discover sticker tiles, of the recent fonts and of the photo chooser's
// camera and background tiles (whose test reads them by these names), and the
// shape crop tool's outlines.
QSet<QString> CodeNamedFiles()
{
    // These addresses have no entry in the lists, so without them the search for unnamed files
    // would report their files. A new file that only code refers to, put into one of the resource
    // folders, has to be added here.
    QSet<QString> addresses;
    for (const ItemType type : {ItemType::Clipart, ItemType::TextArt}) {
        auto recent = RecentSelectedResourceManager::Instance().GetRecent(type);
        const std::shared_ptr<Category> category = Testing::Settle(recent).Value();
        addresses << category->IconUri() << category->SelectedIconUri();
    }
    const std::shared_ptr<Category> discover = EditionsDetailsManager::Instance().GetDiscoverCategory();
    addresses << discover->IconUri() << discover->SelectedIconUri();
    addresses << kIconFolder + StickersResourceManager::MyStickersIcon
              << kIconFolder + StickersResourceManager::MyStickersSelectedIcon;
    addresses << kIconFolder + QStringLiteral("ic_chooser_camera.png")
              << kIconFolder + QStringLiteral("ic_chooser_background.png");
    // Lies in the shapes folder among the listed drawings, so the folder walk meets it too.
    addresses << QStringLiteral("ms-appx:///Assets/shapes/crop_shapes.json");
    return addresses;
}

TEST_F(PackagedResources, EveryFileInTheResourceFoldersIsNamedByAList)
{
    const QSet<QString> manifest = Manifest() + CodeNamedFiles();
    const QDir assets(QStringLiteral(QUORBEL_SOURCE_ASSETS));
    int files = 0;
    for (const QString& folder : kResourceFolders) {
        QDirIterator it(assets.filePath(QStringLiteral("Assets/") + folder), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString relative = assets.relativeFilePath(it.next());
            EXPECT_TRUE(manifest.contains(QStringLiteral("ms-appx:///") + relative)) << relative.toStdString();
            ++files;
        }
    }
    // Iterating over a folder that doesn't exist yields nothing and no error, so the count shows
    // that the walk really found files.
    EXPECT_GT(files, 200);
}

TEST_F(PackagedResources, FontListTheFontTableAndTheFontFilesAgree)
{
    const QStringList table(FontManager::FontsName.begin(), FontManager::FontsName.end());
    QStringList listed;
    bool systemFonts = false;
    for (const auto& category : ReadList({"font", ItemType::TextArt, true})) {
        SCOPED_TRACE(category->category.toStdString());
        EXPECT_FALSE(category->fonts_real_name.isEmpty());
        // This category names installed families, which have no packaged file, so the checks below
        // are skipped. The flag makes sure the category exists at all.
        if (category->category == u"my_fonts") {
            systemFonts = true;
            for (const QString& name : category->fonts_real_name)
                EXPECT_FALSE(name.contains(u'#')) << "system fonts are known by their family alone";
            continue;
        }
        for (const QString& entry : category->fonts_real_name) {
            EXPECT_TRUE(table.contains(entry)) << entry.toStdString();
            // Repeats are kept on purpose: a font listed in two categories makes this list longer
            // than the table, which the contains check alone wouldn't show.
            listed << entry;
            QByteArray data;
            ASSERT_NO_THROW(data = ReadPackaged(kFontFolder + FontManager::FileName(entry)))
                << "build the quorbel_packaged_fonts target";
            const int id = QFontDatabase::addApplicationFontFromData(data);
            // A file Qt can't load has the id -1 and no families, so it fails here too.
            EXPECT_TRUE(QFontDatabase::applicationFontFamilies(id).contains(FontManager::FamilyName(entry)))
                << entry.toStdString();
            QFontDatabase::removeApplicationFont(id);
        }
    }
    EXPECT_TRUE(systemFonts);
    listed.sort();
    QStringList sortedTable = table;
    sortedTable.sort();
    EXPECT_EQ(listed, sortedTable) << "each packaged font in exactly one category";

    // font_1.ttf serves only to find the folder. The comparison then runs both ways: a file
    // without a table entry fails as surely as an entry without its file.
    QStringList shipped = QDir(QFileInfo(Net::PackageAddress::ResolveFile(kFontFolder + "font_1.ttf")).path())
                              .entryList({QStringLiteral("font_*.ttf")}, QDir::Files);
    QStringList files;
    for (const QString& entry : table)
        files << FontManager::FileName(entry);
    // Both lists are sorted as text, which puts font_11.ttf before font_2.ttf; the order only has
    // to be the same on both sides.
    shipped.sort();
    files.sort();
    EXPECT_EQ(shipped, files);
}

// Twice the signed area; negative for vertices that run with the inside on
// their left as seen on screen (y down).
double DoubleArea(const std::vector<CollagePoint>& cell)
{
    // The shoelace sum. The unit square taken as (0,0), (0,1), (1,1), (1,0) adds 0, -1, -1 and 0,
    // which gives -2 for an area of 1.
    double sum = 0;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        const CollagePoint& a = cell[i];
        // The remainder joins the last vertex back to the first and so closes the outline.
        const CollagePoint& b = cell[(i + 1) % cell.size()];
        sum += static_cast<double>(a.X) * b.Y - static_cast<double>(b.X) * a.Y;
    }
    return sum;
}

TEST_F(PackagedResources, CollageTemplatesTileTheCollageAndEveryInnerEdgeHasOneHandle)
{
    // The collage pages index the categories by position as these aspects.
    const std::pair<QString, double> kAspects[] = {
        {"1:1", 1.0}, {"4:3", 4.0 / 3}, {"3:4", 3.0 / 4}, {"FB", 2.7}, {"Lines", 1.0}};
    const auto categories = ReadList({"collage_meta", ItemType::CollageGrid, true});
    // Must stop the test on a mismatch, since the loop indexes kAspects by the category's
    // position.
    ASSERT_EQ(static_cast<std::size_t>(categories.size()), std::size(kAspects));
    for (qsizetype c = 0; c < categories.size(); ++c) {
        const auto& category = categories[c];
        const auto& [label, aspect] = kAspects[c];
        SCOPED_TRACE(label.toStdString());
        EXPECT_EQ(category->name, label);
        QSet<int> cellCounts;
        for (const auto& item : category->items) {
            SCOPED_TRACE(item->name.toStdString());
            const QSize canvas = CollageLayout::CanvasSize(item->width, item->height);
            EXPECT_EQ(std::max(canvas.width(), canvas.height()), 1024);
            // The tolerance takes up whole pixels: for 2.7, a canvas of 1024 by 379 has the ratio
            // 2.702.
            EXPECT_NEAR(static_cast<double>(canvas.width()) / canvas.height(), aspect, 0.01);
            cellCounts.insert(item->cellCount);
        }
        // Equality of sets asks for at least one template for each count from 2 to 9, and for none
        // outside that range.
        EXPECT_EQ(cellCounts, QSet<int>({2, 3, 4, 5, 6, 7, 8, 9}));
    }

    for (const auto& category : categories) {
        for (const auto& item : category->items) {
            SCOPED_TRACE(item->name.toStdString());
            const CollageLayout layout(item->paths, item->controls);
            std::shared_ptr<const CollagePaths> cells;
            std::shared_ptr<const CollageHandles> handles;
            ASSERT_NO_THROW(cells = layout.PathsPoints());
            ASSERT_NO_THROW(handles = layout.ControlsPoints());
            // Stops here on a mismatch, before the cells are measured.
            ASSERT_EQ(static_cast<int>(cells->size()), item->cellCount);

            double area = 0;
            std::map<std::pair<int, int>, int> handleOfEdge;
            for (const auto& cell : *cells) {
                ASSERT_GE(cell.size(), 3u);
                // Convex, and the inside on the left of each edge.
                for (std::size_t i = 0; i < cell.size(); ++i) {
                    const CollagePoint& a = cell[i];
                    const CollagePoint& b = cell[(i + 1) % cell.size()];
                    const CollagePoint& c = cell[(i + 2) % cell.size()];
                    // Cross product of two successive edges. Going down and then right on screen,
                    // (0,1) and (1,0), gives -1, a turn towards the inside. Zero is refused as
                    // well, so no vertex may lie on a straight line between its neighbours.
                    EXPECT_LT((b.X - a.X) * (c.Y - b.Y) - (b.Y - a.Y) * (c.X - b.X), 0);
                    EXPECT_TRUE(a.X >= 0 && a.X <= 1 && a.Y >= 0 && a.Y <= 1);
                }
                // Cells run in the direction that makes the signed area negative, hence the minus
                // sign.
                area += -DoubleArea(cell) / 2;
            }
            // The tolerance allows for coordinates such as 1/3 that a float can't hold exactly.
            EXPECT_NEAR(area, 1, 1e-3) << "the cells cover the collage once";

            for (std::size_t g = 0; g < handles->size(); ++g) {
                ASSERT_FALSE((*handles)[g].empty());
                std::optional<std::pair<bool, float>> line;  // vertical?, where
                for (const CollageControls& entry : (*handles)[g]) {
                    // X is the index of a cell and Y that of an edge within it, where edge k runs
                    // from vertex k to the next. Both are stored as floating-point numbers and
                    // must be in range before they are used as indices.
                    const int x = static_cast<int>(entry.X), y = static_cast<int>(entry.Y);
                    ASSERT_TRUE(x >= 0 && x < static_cast<int>(cells->size()));
                    const auto& cell = (*cells)[x];
                    ASSERT_TRUE(y >= 0 && y < static_cast<int>(cell.size()));
                    const CollagePoint& a = cell[y];
                    const CollagePoint& b = cell[(y + 1) % cell.size()];
                    const bool vertical = a.X == b.X;
                    EXPECT_EQ(entry.C, vertical ? u'v' : u'h');
                    // An edge's line is its direction and its fixed coordinate: two cells that
                    // meet at x = 0.5 both give {true, 0.5}. The first entry of a handle has
                    // nothing to compare with, so value_or lets it match itself.
                    const std::pair<bool, float> here{vertical, vertical ? a.X : a.Y};
                    EXPECT_EQ(line.value_or(here), here) << "a handle moves edges of one line";
                    line = here;
                    // emplace reports false when the edge already belongs to a handle, even to
                    // this same one.
                    EXPECT_TRUE(handleOfEdge.emplace(std::pair{x, y}, static_cast<int>(g)).second)
                        << "edge " << y << " of cell " << x << " has two handles";
                }
            }
            for (std::size_t i = 0; i < cells->size(); ++i) {
                const auto& cell = (*cells)[i];
                for (std::size_t k = 0; k < cell.size(); ++k) {
                    const CollagePoint& a = cell[k];
                    const CollagePoint& b = cell[(k + 1) % cell.size()];
                    // An edge is on the border when both ends share an X or a Y of exactly 0 or 1.
                    // For a left half (0,0), (0,1), (0.5,1), (0.5,0), only edge 2, at x = 0.5, is
                    // inner and must have a handle; the other three must have none.
                    const bool border = (a.X == b.X && (a.X == 0 || a.X == 1)) || (a.Y == b.Y && (a.Y == 0 || a.Y == 1));
                    EXPECT_EQ(handleOfEdge.contains({static_cast<int>(i), static_cast<int>(k)}), !border)
                        << "edge " << k << " of cell " << i;
                }
            }
        }
    }
}

// The share of covered pixels (alpha over half) that two pictures of one
// size have in common, over those either covers.
double Overlap(const QImage& first, const QImage& second)
{
    // Brings both pictures to one format, so alpha is read alike and pixels from a format without
    // alpha count as opaque.
    const QImage a = first.convertToFormat(QImage::Format_ARGB32);
    const QImage b = second.convertToFormat(QImage::Format_ARGB32);
    int both = 0, either = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const bool inA = qAlpha(a.pixel(x, y)) > 128, inB = qAlpha(b.pixel(x, y)) > 128;
            both += inA && inB;
            either += inA || inB;
        }
    }
    // Two blank pictures score 0 rather than dividing by zero, so a drawing that paints nothing
    // fails. Otherwise 960 shared pixels out of 1000 covered give 0.96.
    return either == 0 ? 0 : static_cast<double>(both) / either;
}

QImage ReadThumbnail(const Detail& item)
{
    QImage image;
    image.loadFromData(ReadPackaged(item.icon_url.toString()));
    return image;
}

// Stickers through the drawing control the sticker tools show them with,
// shapes through the drawing engine's reader that cuts the photo to them.
TEST_F(PackagedResources, DrawingsLookAsTheirThumbnailsWhenTheProgramDrawsThem)
{
    for (const auto& category : ReadList({"cliparts", ItemType::Clipart, true})) {
        for (const auto& item : category->items) {
            SCOPED_TRACE(item->resource_url.toStdString());
            Svg::Svg control(item->resource_url, Svg::SVGFileType::SVG);
            // The control loads its drawing asynchronously; its size and its rendering are used
            // only after that has settled.
            ASSERT_TRUE(Testing::Settle(control.InitiazlieTask()).IsCompletedSuccessfully());
            QImage drawn(control.size(), QImage::Format_ARGB32_Premultiplied);
            // A new QImage holds arbitrary pixels, which would otherwise count as covered.
            drawn.fill(Qt::transparent);
            // DrawChildren alone leaves out the window background, which could fill the
            // transparent pixels and spoil the comparison.
            control.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
            // Drawn at the control's own size and then scaled, because Overlap compares pixel by
            // pixel and needs the thumbnail's dimensions.
            drawn = drawn.scaled(kThumbnailSide, kThumbnailSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            EXPECT_GT(Overlap(drawn, ReadThumbnail(*item)), 0.95);
        }
    }
    for (const auto& category : ReadList({"shape", ItemType::ShapeMask, true})) {
        for (const auto& item : category->items) {
            SCOPED_TRACE(item->resource_url.toStdString());
            const auto bean = Lumetra::SvgParser().Parse(ReadPackaged(item->resource_url));
            QImage drawn(kThumbnailSide, kThumbnailSide, QImage::Format_ARGB32_Premultiplied);
            drawn.fill(Qt::transparent);
            QPainter painter(&drawn);
            painter.setRenderHint(QPainter::Antialiasing);
            bean->Paint(painter, QRectF(0, 0, kThumbnailSide, kThumbnailSide), true);
            // Painting must be finished before the image is read.
            painter.end();
            EXPECT_GT(Overlap(drawn, ReadThumbnail(*item)), 0.95);
        }
    }
}

} // namespace
} // namespace Quorbel::Resources
