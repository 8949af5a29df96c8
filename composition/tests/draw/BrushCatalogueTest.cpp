// The drawing page's brush catalogue: the thirteen brushes with their
// defaults, committed and edited values, and the packaged stamps they name.
#include "composition/draw/brush/BrushController.h"
#include "resources/tests/PackagedFile.h"
#include "core/net/PackageAddress.h"

#include "composition/tests/draw/PackagedAssetsTest.h"

#include <gtest/gtest.h>

#include <QImage>

#include <functional>

namespace Quorbel::Draw::Brush {
namespace {

// Used by the tests that load packaged images. The BrushParameters tests further down work on
// plain values and need no fixture.
class BrushCatalogue : public PackagedAssetsTest {};

// Checks the values that a new brush has whatever its name. The trace puts the brush's name into a
// failure, since the checks below are shared by fourteen brushes.
void ExpectDefaults(const BrushParameters& p, const QString& name)
{
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(p.Name(), name);
    EXPECT_EQ(p.Size(), 50);
    EXPECT_EQ(p.BrushOpacity(), 100);
    EXPECT_EQ(p.Spacing(), 1);
    EXPECT_EQ(p.Angle(), 0);
    EXPECT_EQ(p.ModeIndex(), 2);
}

// The controller's constructor has already filled the list, so the explicit call below is the
// second fill.
TEST_F(BrushCatalogue, HoldsThirteenStampBrushesWithTheirDefaultsOnceHoweverOftenItIsFilled)
{
    BrushController controller;
    // Filled again, the list must not grow: a second fill doubled every brush in the chooser.
    controller.CreateBrushes();
    const QStringList names = {"1ext", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13"};
    // An assertion, since the loop indexes the list by the names and would run past the end of a
    // shorter one.
    ASSERT_EQ(controller.BrushList().size(), 13u);
    for (qsizetype i = 0; i < names.size(); ++i) {
        const DrawBrush& brush = *controller.BrushList()[static_cast<std::size_t>(i)];
        ExpectDefaults(brush.Parameters(), names[i]);
        // An edit starts from the committed values, so both sets must be equal before anyone
        // touches a slider.
        EXPECT_TRUE(brush.TempParameters() == brush.Parameters());
        EXPECT_EQ(brush.Brush, BrushType::BitmapBrush);
        EXPECT_FALSE(brush.BrushImage.isNull()) << names[i].toStdString() << " has its preview";
    }

    // A brush built outside the controller has the same defaults but no name and no preview, and
    // it is of the simple type.
    const DrawBrush plain;
    ExpectDefaults(plain.Parameters(), QString());
    EXPECT_TRUE(plain.TempParameters() == plain.Parameters());
    EXPECT_EQ(plain.Brush, BrushType::SimpleBrush);
    EXPECT_TRUE(plain.BrushImage.isNull());
}

TEST_F(BrushCatalogue, ConfirmKeepsTheEditsAndCancelDropsThem)
{
    BrushController controller;
    // Changes a copy and hands it back whole: a brush takes an edit only through
    // SetTempParameters, and its committed Parameters stay as they are.
    const auto edit = [&](double size, double spacing) {
        for (const auto& brush : controller.BrushList()) {
            BrushParameters temp = brush->TempParameters();
            temp.SetSize(size);
            temp.SetSpacing(spacing);
            brush->SetTempParameters(temp);
        }
    };
    edit(80, 5);
    // Cancelling copies the committed values over the edited ones. They are still 50 here because
    // nothing has been committed yet.
    controller.LoadDefaultValues();
    for (const auto& brush : controller.BrushList()) {
        EXPECT_EQ(brush->TempParameters().Size(), 50);
        EXPECT_EQ(brush->Parameters().Size(), 50);
    }
    edit(80, 5);
    // A copy read before the commit stays what it was.
    const BrushParameters before = controller.BrushList().front()->Parameters();
    controller.CommitTempValues();
    EXPECT_EQ(before.Size(), 50);
    for (const auto& brush : controller.BrushList()) {
        EXPECT_EQ(brush->Parameters().Size(), 80);
        EXPECT_EQ(brush->Parameters().Spacing(), 5);
    }
    // Separates the last commit from the built-in defaults: with 80 committed and 20 being edited,
    // cancel has to give 80, not 50.
    edit(20, 2);
    controller.LoadDefaultValues();
    EXPECT_EQ(controller.BrushList().back()->TempParameters().Size(), 80) << "cancel goes back to the last confirmed";
}

// Each case sets a property to the value it already has, then to a new one, then to that new one
// again. Only the middle call may notify. The values in same must therefore match what
// Defaults("3") gives.
TEST(BrushParameters, NotifiesARealChangeOnlyWithTheSetAfterIt)
{
    struct Case {
        const char* property;
        std::function<void(BrushParameters&)> change;
        std::function<void(BrushParameters&)> same;
        std::function<bool(const BrushParameters&)> changed;
    } cases[] = {
        {"Size", [](auto& p) { p.SetSize(12); }, [](auto& p) { p.SetSize(50); },
         [](const auto& p) { return p.Size() == 12; }},
        {"BrushOpacity", [](auto& p) { p.SetBrushOpacity(40); }, [](auto& p) { p.SetBrushOpacity(100); },
         [](const auto& p) { return p.BrushOpacity() == 40; }},
        {"Spacing", [](auto& p) { p.SetSpacing(3); }, [](auto& p) { p.SetSpacing(1); },
         [](const auto& p) { return p.Spacing() == 3; }},
        {"Angle", [](auto& p) { p.SetAngle(90); }, [](auto& p) { p.SetAngle(0); },
         [](const auto& p) { return p.Angle() == 90; }},
        {"ModeIndex", [](auto& p) { p.SetModeIndex(1); }, [](auto& p) { p.SetModeIndex(2); },
         [](const auto& p) { return p.ModeIndex() == 1; }},
        {"Name", [](auto& p) { p.SetName("7"); }, [](auto& p) { p.SetName("3"); },
         [](const auto& p) { return p.Name() == u"7"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        BrushParameters p = BrushParameters::Defaults("3");
        QStringList seen;
        bool senderChanged = false;
        // The check runs inside the callback, so it passes only if the new value is already stored
        // when the listener is told.
        p.PropertyChanged = [&](const BrushParameters& after, const QString& property) {
            seen << property;
            senderChanged = c.changed(after);
        };
        c.same(p);
        EXPECT_TRUE(seen.isEmpty()) << "an equal value raises nothing";
        c.change(p);
        EXPECT_EQ(seen, QStringList{QString::fromLatin1(c.property)});
        EXPECT_TRUE(senderChanged);
        // The value set just before is now the current one, so this call is silent and the count
        // stays at 1.
        c.change(p);
        EXPECT_EQ(seen.size(), 1);
    }
}

TEST(BrushParameters, SizeIsTheStoredValueAtAnyZoom)
{
    // The stroke divides by the zoom; the value itself must not, or the zoom
    // counts twice.
    const double saved = BrushParameters::scroll;
    BrushParameters::scroll = 2;
    const BrushParameters p = BrushParameters::Defaults("2");
    EXPECT_EQ(p.Size(), 50);
    // The divisor is static and would leak into later tests. The check above does not stop the
    // test on failure, so this line is reached.
    BrushParameters::scroll = saved;
}

TEST_F(BrushCatalogue, EveryBrushNamesAPackagedPreviewAndAWhiteStamp)
{
    for (const QString& name : BrushController::BrushButtonNamesList) {
        SCOPED_TRACE(name.toStdString());
        Testing::ExpectPackagedFile(DrawBrush::PreviewAddress(name));
        Testing::ExpectPackagedFile(DrawBrush::StampAddress(name));
        // This format keeps colour apart from alpha, so a half-transparent white pixel still reads
        // 255 in its three channels.
        const QImage stamp = QImage(Net::PackageAddress::ResolveFile(DrawBrush::StampAddress(name)))
                                 .convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(stamp.isNull());
        int covered = 0;
        for (int y = 0; y < stamp.height(); ++y)
            for (int x = 0; x < stamp.width(); ++x) {
                const QRgb px = stamp.pixel(x, y);
                // A fully transparent pixel shows no colour, so its channels may hold anything.
                if (qAlpha(px) == 0)
                    continue;
                ++covered;
                // The bitwise and is 255 only when all three channels are; one channel at 254
                // already gives 254.
                ASSERT_EQ(qRed(px) & qGreen(px) & qBlue(px), 255) << "white at " << x << "," << y;
            }
        // Both bounds are needed: a blank stamp has 0 covered pixels, and a filled square covers
        // width times height.
        EXPECT_GT(covered, 0);
        EXPECT_LT(covered, stamp.width() * stamp.height()) << "the shape is in the alpha";
    }
    // The first brush previews a stroke but stamps a dab.
    EXPECT_EQ(DrawBrush::StampAddress("1ext"), QStringLiteral("ms-appx:///Assets/Brushes/1.png"));
    // Other names map straight to the file of the same name.
    EXPECT_EQ(DrawBrush::StampAddress("7"), QStringLiteral("ms-appx:///Assets/Brushes/7.png"));
    const QImage preview(Net::PackageAddress::ResolveFile(DrawBrush::PreviewAddress("1ext")));
    const QImage dab(Net::PackageAddress::ResolveFile(DrawBrush::StampAddress("1ext")));
    // Differing sizes show that the two addresses lead to different pictures, not merely to
    // different names.
    EXPECT_NE(preview.size(), dab.size());
    // The checkerboard belongs to no brush, so the loop above does not reach it.
    Testing::ExpectPackagedFile(QStringLiteral("ms-appx:///Assets/checkerboard_pattern_new@2x.png"));
}

} // namespace
} // namespace Quorbel::Draw::Brush
