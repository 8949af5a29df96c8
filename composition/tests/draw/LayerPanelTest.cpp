// The drawing page's layers and its layer panel: the panel's commands through
// its own buttons, the limits of one to seven layers, the stroke layer kept on
// top of the engine, visibility, fill, and the layers' list pictures.
#include "composition/draw/DrawLayer.h"
#include "composition/draw/LayerCollection.h"
#include "composition/draw/MultyLayerControl.h"
#include "resources/DrawConstants.h"
#include "core/imaging/BitmapImage.h"
#include "core/imaging/WriteableBitmap.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/XUImage.h"

#include <gtest/gtest.h>

#include <QListView>
#include <QPushButton>

namespace Quorbel::Draw {
namespace {

using Resources::DrawConstants;

// The default point (3, 2) lies inside the 8 by 6 pixel textures that the fixture's canvas gives.
// It is in the left half, so a test that treats the two halves differently has to pass its own
// column.
QRgb PixelOf(const DrawLayer& layer, int x = 3, int y = 2)
{
    return layer.Layer()->GetTexture()->Pixels().pixel(x, y);
}

// A panel over an engine holding `count` layers (row 0 on top, each filled
// with a colour of its own) under the stroke layer, as the page leaves it.
class LayerPanel : public ::testing::Test {
protected:
    // The fractions are deliberate: a width of 8.9 must become 8 pixels, where rounding would give
    // 9. The size is static and is read when a layer is made, so it has to be set before Build and
    // put back afterwards for other tests.
    void SetUp() override { DrawConstants::CanvasSize = QSizeF(8.9, 6.2); }
    void TearDown() override { DrawConstants::CanvasSize = QSizeF(0, 0); }

    void Build(int count)
    {
        // Each pass inserts at row 0 but adds to the top end of the engine, so the two orders run
        // opposite ways. Build(3) gives rows with red 20, 10 and 0 from the top down, while the
        // engine holds 0, 10, 20.
        for (int i = 0; i < count; ++i) {
            auto layer = std::make_shared<DrawLayer>(*context);
            layer->Layer()->Clear(*context, QColor(10 * i, 100, 200));
            collection.Insert(0, layer);
            engine->AddLayer(layer->Layer());
        }
        // Added after all the listed layers, which is what puts it last, and so on top, in the
        // engine. It never enters the collection.
        panel.MainDrawLayer = std::make_shared<DrawLayer>(*context);
        engine->AddLayer(panel.MainDrawLayer->Layer());
        panel.DrawEngine = engine;
        panel.CanvasDrawingContext = context;
        panel.SetCollection(&collection);
        panel.show();
        // The first selection may only arrive once events have run, so wait for it here. The tests
        // click buttons straight after Build, and those commands act on the selected layer.
        ASSERT_TRUE(Testing::PumpUntil([&] { return panel.GetSelectedLayer() != nullptr; }));
    }

    // A click as the button takes it: a disabled button ignores it.
    void Click(QPushButton* button) { button->click(); }

    // The engine order must be the list order, bottom row lowest, with the
    // stroke layer above all of them.
    void ExpectEngineFollowsTheList()
    {
        // With three rows, row 0 pairs with engine index 2, row 2 with index 0, and the stroke
        // layer sits at index 3.
        const auto& layers = engine->Layers();
        // Must be a fatal check, since the loop below indexes the engine's layers by the list's
        // count.
        ASSERT_EQ(static_cast<int>(layers.size()), collection.Count() + 1);
        for (int row = 0; row < collection.Count(); ++row)
            EXPECT_EQ(layers[static_cast<std::size_t>(collection.Count() - 1 - row)], collection.At(row)->Layer())
                << "row " << row;
        EXPECT_EQ(layers.back(), panel.MainDrawLayer->Layer());
    }

    int SelectedRow() const { return collection.IndexOf(panel.GetSelectedLayer().get()); }

    // Declaration order matters from here on: the engine is built from the context, and the panel,
    // declared last, is destroyed before the collection whose address it was given.
    std::shared_ptr<LumetraC::DrawingContext> context = std::make_shared<LumetraC::DrawingContext>();
    std::shared_ptr<LumetraC::DrawEngine> engine = std::make_shared<LumetraC::DrawEngine>(context);
    LayerCollection collection;
    MultyLayerControl panel;
};

TEST_F(LayerPanel, KeepsBetweenOneAndSevenLayersWithTheStrokeLayerOnTop)
{
    Build(1);
    EXPECT_FALSE(panel.RemoveLayerButton->isEnabled());
    EXPECT_FALSE(panel.MergeLayersButton->isEnabled());
    // Calling the handler directly gets past the disabled button, so this tests the handler's own
    // limit and not just the button's state.
    panel.RemoveLayerButton_OnClick(); // the only layer stays
    EXPECT_EQ(collection.Count(), 1);

    for (int expected = 2; expected <= 7; ++expected) {
        Click(panel.AddLayerButton);
        ASSERT_EQ(collection.Count(), expected);
        ExpectEngineFollowsTheList();
        EXPECT_EQ(SelectedRow(), 0) << "the new layer is selected";
        EXPECT_EQ(qAlpha(PixelOf(*collection.At(0))), 0) << "a new layer is transparent";
        EXPECT_EQ(collection.At(0)->Layer()->TexturePixelWidth(), 8) << "the canvas size, whole pixels";
        // Adding and copying both make a row, so they share the upper limit: enabled for counts 2
        // to 6, disabled at 7.
        EXPECT_EQ(panel.AddLayerButton->isEnabled(), expected < 7);
        EXPECT_EQ(panel.CloneLayerButton->isEnabled(), expected < 7);
        EXPECT_TRUE(panel.RemoveLayerButton->isEnabled());
        EXPECT_TRUE(panel.MergeLayersButton->isEnabled());
    }
    Click(panel.AddLayerButton); // disabled: nothing happens
    EXPECT_EQ(collection.Count(), 7);

    Click(panel.RemoveLayerButton);
    EXPECT_EQ(collection.Count(), 6);
    EXPECT_TRUE(panel.AddLayerButton->isEnabled());
    EXPECT_TRUE(panel.CloneLayerButton->isEnabled());
    ExpectEngineFollowsTheList();
    // Five clicks take 6 layers down to 1. The loop relies on each removal leaving another row
    // selected, because the command does nothing without a selection.
    while (collection.Count() > 1)
        Click(panel.RemoveLayerButton);
    EXPECT_FALSE(panel.RemoveLayerButton->isEnabled());
    EXPECT_FALSE(panel.MergeLayersButton->isEnabled());
    ExpectEngineFollowsTheList();
}

TEST_F(LayerPanel, RemovingSelectsTheRowBelowOrElseTheRowAbove)
{
    Build(3);
    // Held as pointers because row numbers shift with each removal: after the first click the
    // middle layer is row 0 and the bottom one is row 1.
    const auto middle = collection.At(1);
    const auto bottom = collection.At(2);
    Click(panel.RemoveLayerButton); // the top row
    EXPECT_EQ(panel.GetSelectedLayer(), middle);
    panel.SelectRow(1);
    Click(panel.RemoveLayerButton); // the bottom row
    // Nothing lies below the removed bottom row, so the selection falls back to the row above it.
    EXPECT_EQ(panel.GetSelectedLayer(), middle);
    EXPECT_EQ(collection.Count(), 1);
    EXPECT_EQ(std::count(engine->Layers().begin(), engine->Layers().end(), bottom->Layer()), 0)
        << "a removed layer leaves the engine";
}

TEST_F(LayerPanel, MergeGoesIntoTheRowBelowAndNeverFromTheBottomRow)
{
    Build(3);
    const auto top = collection.At(0);
    const auto middle = collection.At(1);
    // Half of the top layer is see-through, so the merge shows both.
    QImage half = top->Layer()->GetTexture()->Pixels();
    // Clears columns 0 to 3 of 8. After the merge, column 6 must show the top layer's colour and
    // column 1 the middle layer's own.
    for (int y = 0; y < half.height(); ++y)
        for (int x = 0; x < half.width() / 2; ++x)
            half.setPixel(x, y, 0);
    // The edit was made on a separate image, so it reaches the layer only when written back.
    top->Layer()->GetTexture()->ReplacePixels(half);
    const QRgb topColour = PixelOf(*top, 6);
    const QRgb middleColour = PixelOf(*middle, 1);
    const QRgb topBefore = PixelOf(*top, 6);

    Click(panel.MergeLayersButton);
    ASSERT_EQ(collection.Count(), 2);
    // The lower layer survives as the same object and moves up to row 0; the upper one leaves the
    // list.
    EXPECT_EQ(collection.At(0), middle);
    EXPECT_EQ(panel.GetSelectedLayer(), middle);
    EXPECT_EQ(PixelOf(*middle, 6), topColour);
    EXPECT_EQ(PixelOf(*middle, 1), middleColour);
    EXPECT_EQ(PixelOf(*top, 6), topBefore) << "the merged-in layer does not change";
    ExpectEngineFollowsTheList();

    panel.SelectRow(1);
    EXPECT_FALSE(panel.MergeLayersButton->isEnabled()) << "the bottom row has nothing below";
    panel.MergeLayersButton_OnClick();
    EXPECT_EQ(collection.Count(), 2);
    // Two layers remain in both checks, so the button has to follow the selected row as well as
    // the count.
    panel.SelectRow(0);
    EXPECT_TRUE(panel.MergeLayersButton->isEnabled());
}

TEST_F(LayerPanel, CopyingALayerAddsItsPixelsOnTop)
{
    // The copy holds the layer's pixels: a texture copy that always failed left the Copy button doing nothing.
    Build(2);
    // Row 1 has red 0 and row 0 has red 10, so the colour check below shows that the selected row
    // was copied and not the top one.
    panel.SelectRow(1);
    const QRgb bottomColour = PixelOf(*collection.At(1));
    Click(panel.CloneLayerButton);
    // The copy finishes asynchronously, so the new row has to be waited for. It lands at row 0,
    // not directly above its source.
    ASSERT_TRUE(Testing::PumpUntil([&] { return collection.Count() == 3; }));
    EXPECT_EQ(PixelOf(*collection.At(0)), bottomColour);
    EXPECT_EQ(SelectedRow(), 0);
    EXPECT_TRUE(panel.CloneLayerButton->isEnabled());
    ExpectEngineFollowsTheList();
    ASSERT_TRUE(collection.At(0)->Tumb());
    EXPECT_EQ(collection.At(0)->Tumb()->Picture().pixel(5, 5), bottomColour) << "its picture is drawn";
}

TEST_F(LayerPanel, VisibilityTwiceRestoresTheLayerAndFillCoversIt)
{
    Build(2);
    const auto layer = collection.At(0);
    // What the list's visibility mark sends when clicked.
    collection.setData(collection.index(0), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_FALSE(layer->Visibility());
    EXPECT_TRUE(layer->NotVisible());
    EXPECT_EQ(layer->Layer()->Alpha(), 0.f);
    EXPECT_EQ(collection.data(collection.index(0), Qt::CheckStateRole).toInt(), Qt::Unchecked);
    collection.setData(collection.index(0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_TRUE(layer->Visibility());
    EXPECT_FALSE(layer->NotVisible());
    EXPECT_EQ(layer->Layer()->Alpha(), 1.f);

    const QRgb before = PixelOf(*layer);
    panel.FillSelectedLayer(QColor(255, 0, 0, 0));
    EXPECT_EQ(PixelOf(*layer), before) << "a see-through colour fills nothing";
    panel.FillSelectedLayer(Qt::red);
    const QImage filled = layer->Layer()->GetTexture()->Pixels();
    // The first pixel, the last pixel of the 8 by 6 texture and one inside it.
    for (const QPoint p : {QPoint(0, 0), QPoint(7, 5), QPoint(4, 3)})
        EXPECT_EQ(filled.pixel(p), qRgb(255, 0, 0));
    EXPECT_NE(PixelOf(*collection.At(1)), qRgb(255, 0, 0)) << "only the selected layer";

    // With no selection, the three commands are called directly and must leave both the row count
    // and the pixels as they were.
    panel.LayerList->selectionModel()->clearSelection();
    const QRgb other = PixelOf(*collection.At(1));
    panel.FillSelectedLayer(Qt::blue);
    panel.MergeLayersButton_OnClick();
    panel.RemoveLayerButton_OnClick();
    EXPECT_EQ(collection.Count(), 2) << "without a selected layer nothing is removed or merged";
    EXPECT_EQ(PixelOf(*collection.At(1)), other);
    EXPECT_EQ(PixelOf(*layer), qRgb(255, 0, 0));
}

TEST_F(LayerPanel, DragsHoldTheCommandsThatChangeRows)
{
    Build(3);
    // A row moved in the list arrives as a removal and then an insertion.
    std::vector<LayerCollection::Change> changes;
    // Connected after Build, so the insertions made there are not recorded and the move alone must
    // account for exactly two changes.
    QObject::connect(&collection, &LayerCollection::CollectionChanged,
                     [&](const LayerCollection::Change& c) { changes.push_back(c); });
    const auto moved = collection.At(0);
    // Qt counts the destination before the row is taken out: 3 means after the last of three rows.
    // Once row 0 is gone the insertion index is 2, as checked below.
    ASSERT_TRUE(panel.LayerList->model()->moveRow({}, 0, {}, 3));
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].kind, LayerCollection::ChangeKind::Remove);
    EXPECT_EQ(changes[0].oldStartingIndex, 0);
    EXPECT_EQ(changes[1].kind, LayerCollection::ChangeKind::Add);
    EXPECT_EQ(changes[1].newStartingIndex, 2);
    EXPECT_EQ(changes[1].item, moved);
    EXPECT_EQ(collection.At(2), moved);
}

TEST(DrawLayerPicture, TakesTheWholeNumberPartsWithTheLongerSideAt200)
{
    auto context = std::make_shared<LumetraC::DrawingContext>();
    // The longer side is scaled to 200 and the other follows, cut to whole pixels but never below
    // 1: 3000 by 2 gives 200 by 0.13, which becomes 200 by 1. An empty canvas gives 1 by 1.
    struct Case {
        QSizeF canvas;
        QSize picture;
    } cases[] = {
        {{1000, 500}, {200, 100}},
        {{500, 1000}, {100, 200}},
        {{1000, 333}, {200, 66}}, // 66.6: the whole-number part, not rounded
        {{0, 0}, {1, 1}},
        {{3000, 2}, {200, 1}},
    };
    for (const Case& c : cases) {
        // Set before the layer is constructed, as each case needs a layer of its own canvas size.
        DrawConstants::CanvasSize = c.canvas;
        DrawLayer layer(*context);
        layer.Invalidate(*context);
        ASSERT_TRUE(layer.Tumb());
        EXPECT_EQ(QSize(layer.Tumb()->PixelWidth(), layer.Tumb()->PixelHeight()), c.picture)
            << c.canvas.width() << "x" << c.canvas.height();
        const auto* first = layer.Tumb().get();
        layer.Invalidate(*context);
        EXPECT_EQ(layer.Tumb().get(), first) << "the same size keeps its bitmap";
    }
    // These cases run without the fixture, so the shared size is reset by hand.
    DrawConstants::CanvasSize = QSizeF(0, 0);
}

TEST(DrawLayerFromBitmap, HoldsThePixelsOnceAwaitedAndReportsABitmapThatCannotBeRead)
{
    auto context = std::make_shared<LumetraC::DrawingContext>();
    QImage picture(5, 4, QImage::Format_ARGB32);
    picture.fill(QColor(20, 40, 60));
    // Settle hands back the finished task, so its state can be checked before its value is read.
    auto made = Testing::Settle(DrawLayer::FromBitmap(*context, std::make_shared<Imaging::WriteableBitmap>(picture)));
    ASSERT_TRUE(made.IsCompletedSuccessfully());
    // (4, 3) is the last pixel of the 5 by 4 picture, so the layer's texture must reach at least
    // that far.
    EXPECT_EQ(made.Value()->Layer()->GetTexture()->Pixels().pixel(4, 3), qRgb(20, 40, 60));

    // A decoded picture, not a writeable bitmap, gives no pixels to copy: no layer is made.
    auto plain = std::make_shared<Imaging::BitmapImage>();
    // The failure is carried by the returned task as a faulted state.
    EXPECT_TRUE(Testing::Settle(DrawLayer::FromBitmap(*context, plain)).IsFaulted());
}

} // namespace
} // namespace Quorbel::Draw
