// Binding a context: draws go to the presenter bound last, and the completion
// handler given with it runs once after every draw into that presenter.
#include "platform/tests/drawing/DrawingTestSupport.h"

#include <gtest/gtest.h>

namespace LumetraC {
namespace {

using Testing::FilledTexture;
using Testing::LayerOf;

TEST(DrawingContext, DrawsGoToTheLastBoundPresenterAndReportThroughItsHandler)
{
    auto context = std::make_shared<DrawingContext>();
    DrawEngine engine(context);
    engine.AddLayer(LayerOf(FilledTexture(6, 4, Qt::red)));

    auto first = std::make_shared<XUImage>();
    auto second = std::make_shared<XUImage>();
    int firstDone = 0;
    context->Bind(std::make_shared<ImagePresenter>(first, QSizeF(6, 4)), [&] {
        ++firstDone;
        EXPECT_EQ(first->Pixels().pixel(5, 3), qRgb(255, 0, 0)) << "the frame is complete when the handler runs";
    });
    engine.Draw();
    engine.Draw();
    EXPECT_EQ(firstDone, 2);

    // Bound without a handler: the earlier handler is not called again.
    context->Bind(std::make_shared<ImagePresenter>(second, QSizeF(3, 2)));
    engine.Draw();
    EXPECT_EQ(firstDone, 2);
    EXPECT_EQ(second->Pixels().size(), QSize(3, 2));
    EXPECT_EQ(second->Pixels().pixel(1, 1), qRgb(255, 0, 0));

    // Disposed: nothing is drawn until the next bind.
    second->Clear(*context, Qt::transparent);
    context->Dispose();
    engine.Draw();
    EXPECT_EQ(qAlpha(second->Pixels().pixel(1, 1)), 0);
}

}  // namespace
}  // namespace LumetraC
