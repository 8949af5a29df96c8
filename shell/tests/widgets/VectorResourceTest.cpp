/*
 * Checks that named vector icons load from the assets, paint, scale and ignore unknown names. The
 * icon control is rendered into a transparent image, and the box around the painted pixels then
 * tells whether anything was drawn, how large and where. The fixture sets QUORBEL_ASSETS around
 * each test so that names resolve to the source assets.
 */
#include "shell/widgets/VectorResource.h"

#include <QFile>
#include <QImage>
#include <QSvgRenderer>

#include <gtest/gtest.h>

#include <stdexcept>

namespace Quorbel {
namespace {

// Every icon key the program's pages ask for.
const char* const Keys[] = {
    "PTiltResizeTop", "PTiltResizeBottom", "PTiltResizeTopSmall", "PTiltResizeBottomSmall",
    "PLock", "PUnlock", "PAddPhoto", "PBleackWhite", "PPopupClose", "PGoBackGray",
    "PAddPhotoCollage", "PFollowingIcon", "PFollowIcon", "PNetworkFollowing",
    "PFollowTagMagenda", "PFollowingTagMagenda", "PRecentReworkable", "PRecentQuorbel",
    "PRecentFB", "PRecentDropbox", "PRecentOneDrive", "PRecentFolder", "PRecentGallery", "PRecentMore",
    "PSettingsBell", "PSettingsGlobe", "PSettingsInfo", "PSettingsGear",
    "PDrawBlankCanvas", "PDrawOnBackground", "PDrawOnPhoto", "PCollageGrid", "PCollageFreestyle", "PRateStars",
};

class VectorResourceTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS); }
    void TearDown() override { qunsetenv("QUORBEL_ASSETS"); }
};

// Renders the control without showing it. DrawChildren alone leaves out the window background, so
// pixels the icon does not touch stay transparent, which Painted relies on.
QImage Paint(VectorResource& icon, QSize size)
{
    icon.resize(size);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    icon.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

// The box around the pixels that are not fully transparent; empty when none is.
QRect Painted(const QImage& image)
{
    // Starts as a null rectangle, which adds nothing when united with another, so the first
    // painted pixel becomes the box and later ones grow it.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                box |= QRect(x, y, 1, 1);
    return box;
}

TEST_F(VectorResourceTest, EveryKeyHasASquareSvgIconThatPaints)
{
    for (const char* key : Keys) {
        SCOPED_TRACE(key);
        QFile file(QStringLiteral(QUORBEL_SOURCE_ASSETS "/vectors/%1.svg").arg(key));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QSvgRenderer renderer(file.readAll());
        ASSERT_TRUE(renderer.isValid());
        // The scaling test below counts in these 24 units.
        EXPECT_EQ(renderer.viewBox(), QRect(0, 0, 24, 24));
        EXPECT_NO_THROW(VectorResource::ResourceDictionary().Lookup(key));

        VectorResource icon;
        icon.SetResourceName(key);
        ASSERT_TRUE(icon.HasContent());
        // A valid file could still draw nothing, so the pixels are checked as well.
        EXPECT_FALSE(Painted(Paint(icon, {24, 24})).isEmpty());
    }
}

TEST_F(VectorResourceTest, IconScalesToTheControlKeepingItsProportions)
{
    VectorResource icon;
    icon.SetResourceName("PRecentMore"); // three dots across the whole width
    const struct {
        QSize size;
    } cases[] = {{{24, 24}}, {{96, 96}}, {{96, 24}}, {{24, 96}}};
    for (const auto& c : cases) {
        const QRect box = Painted(Paint(icon, c.size));
        // The shorter side sets the scale. At 96 by 24 the icon is 24 wide, so the dots span 18
        // pixels around (48, 12); at 96 by 96 they span 72.
        const int side = qMin(c.size.width(), c.size.height());
        SCOPED_TRACE(testing::Message() << c.size.width() << "x" << c.size.height());
        // The dots span 18 of the 24 units of the square the icon fits into,
        // centred in the control.
        EXPECT_NEAR(box.width(), side * 3 / 4, 1);
        EXPECT_NEAR(box.center().x(), c.size.width() / 2, 1);
        EXPECT_NEAR(box.center().y(), c.size.height() / 2, 1);
    }
}

TEST_F(VectorResourceTest, UnknownNameShowsNothingAndKeepsAnEarlierIcon)
{
    VectorResource icon;
    // The last two would lead to a real file if the name were simply put into a path, yet they
    // must count as unknown, like the empty name.
    for (const char* name : {"NoSuchIcon", "", "../vectors/PLock", "PLock.svg"}) {
        icon.SetResourceName(name);
        EXPECT_FALSE(icon.HasContent()) << name;
        EXPECT_TRUE(Painted(Paint(icon, {24, 24})).isEmpty()) << name;
    }
    // The dictionary reports an unknown name by throwing, while the control above takes the same
    // name and stays empty.
    EXPECT_THROW(VectorResource::ResourceDictionary().Lookup("NoSuchIcon"), std::out_of_range);

    icon.SetResourceName("PLock");
    const QImage lock = Paint(icon, {24, 24});
    icon.SetResourceName("NoSuchIcon");
    // The control reports the name last asked for, even though it still shows the earlier picture.
    EXPECT_EQ(icon.ResourceName(), "NoSuchIcon");
    EXPECT_EQ(Paint(icon, {24, 24}), lock);
    icon.SetResourceName("PUnlock");
    // Shows that the image does change with a known name, so the equality above is not just two
    // icons that look alike.
    EXPECT_NE(Paint(icon, {24, 24}), lock);
}

TEST_F(VectorResourceTest, PointerInputPassesThroughTheIcon)
{
    QWidget below;
    below.resize(48, 48);
    auto* icon = new VectorResource(&below);
    icon->SetResourceName("PLock");
    icon->setGeometry(0, 0, 48, 48);
    EXPECT_EQ(below.childAt(24, 24), nullptr);
}

} // namespace
} // namespace Quorbel
