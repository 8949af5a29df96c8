// Free crop's Done hands the cut to My Stickers, which asks a signed-out user
// to sign in: that sign-in page has no back control of its own, so the
// window's back button must leave it. The real home page, the real editor,
// the real free crop and the program's own sign-in gate with its sign-in
// page, over the local stand-in of the community service.
#include "home/tests/HomePageFixture.h"
#include "social/signin/LoginPage.h"
#include "social/signin/LoginPopup.h"
#include "social/signin/RegisterPage.h"

#include "resources/StickersResourceManager.h"
#include "editor/core/Editor.h"
#include "editor/tests/support/OpenEditor.h"
#include "editor/toolpages/FreeCrop.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/SystemNavigationManager.h"
#include "platform/ui/WindowBackBar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace Quorbel::Social {
namespace {

void Mouse(QWidget* target, QEvent::Type type, QPointF at)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

using Quorbel::Testing::PumpUntil;

class FreeCropSignInBackTest : public Quorbel::Testing::HomePageFixture {
protected:
    void SetUp() override
    {
        HomePageFixture::SetUp();
        qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS);
        Platform::PageRegistry::Register<Editor::Editor>("Editor");
        Platform::PageRegistry::Register<Editor::FreeCrop>("FreeCrop");
        // The gate's own sign-in page, not the home page's stand-in.
        LoginPage::RegisterPageType();
        RegisterPage::RegisterPageType();
        ISignInGate::SetCurrent(LoginPopup::Gate());
        Resources::StickersResourceManager::Instance().ShowSavedMessage = [](const QString&) {};
    }

    void TearDown() override
    {
        ISignInGate::SetCurrent(nullptr);
        qunsetenv("QUORBEL_ASSETS");
        HomePageFixture::TearDown();
        // The editor left the window's back button shown; the tests after
        // this one start from a window without it.
        Platform::SystemNavigationManager::GetForCurrentView().SetAppViewBackButtonVisibility(
            Platform::Visibility::Collapsed);
    }

    QWidget* Bar() const { return app->Window()->BackBar; }
    static Editor::FreeCrop* ShownTool()
    {
        return qobject_cast<Editor::FreeCrop*>(AppModel::CurrentModel().RootFrame()->Content());
    }
};

TEST_F(FreeCropSignInBackTest, DoneSignedOutOpensTheSignInWhichTheWindowsBackButtonLeavesForTheEditor)
{
    ASSERT_TRUE(LaunchHome());
    app->Window()->show();
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(Qt::darkYellow);
    const IO::WFile picture(QStringLiteral("Temp/cut-me.png"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(picture.FileFullPath()).absolutePath()));
    ASSERT_TRUE(image.save(picture.FileFullPath(), "PNG"));
    Editor::Editor* editor = Quorbel::Testing::OpenEditorWith(picture);
    ASSERT_TRUE(editor);
    const std::size_t historyBefore = editor->LastImageFile().size();

    auto* const toolButton = editor->findChild<QPushButton*>(QStringLiteral("FreeCropButton"));
    ASSERT_TRUE(toolButton);
    toolButton->click();
    ASSERT_TRUE(PumpUntil([] { return ShownTool() && ShownTool()->IsPrepared(); }));
    Editor::FreeCrop* const tool = ShownTool();
    const QPointF centre = QRectF(tool->SwpAreaGrid->rect()).center();
    Mouse(tool->SwpAreaGrid, QEvent::MouseButtonPress, centre);
    Mouse(tool->SwpAreaGrid, QEvent::MouseMove, centre + QPointF(30, 10));
    Mouse(tool->SwpAreaGrid, QEvent::MouseButtonRelease, centre + QPointF(30, 10));
    tool->CompositionTarget_Rendering();
    QTest::mouseClick(tool->done, Qt::LeftButton);

    // Signed out: the sign-in page over the editor, with the window's strip.
    ASSERT_TRUE(PumpUntil([] {
        const LoginPopup* const popup = LoginPopup::Open();
        return popup && popup->IsOpen() && qobject_cast<LoginPage*>(popup->Content())
               && popup->Content()->isVisible();
    }));
    const QPointer<LoginPopup> signIn = LoginPopup::Open();
    ASSERT_TRUE(PumpUntil([this] { return Bar()->isVisible(); }));
    EXPECT_EQ(Bar()->mapTo(app->Window(), QPoint(0, 0)), QPoint(0, 0));

    QTest::mouseClick(app->Window()->BackBar->BackButton, Qt::LeftButton);
    EXPECT_TRUE(PumpUntil([&] { return !signIn || !signIn->IsOpen(); }));
    // The editor, holding the cut, is on top again and nothing was uploaded.
    ASSERT_TRUE(PumpUntil([&] {
        Editor::Editor* const shown = Quorbel::Testing::ShownEditor();
        return shown && shown->IsActivated() && shown->isVisible()
               && shown->LastImageFile().size() == historyBefore + 1;
    }));
    EXPECT_TRUE(Quorbel::Testing::ShownEditor()->LastImageFile().back().IsSticker);
    EXPECT_EQ(service.RequestCount(QStringLiteral("/photos/add.json")), 0);
    // Still above home: the strip stays for the editor.
    EXPECT_TRUE(Bar()->isVisible());
}

} // namespace
} // namespace Quorbel::Social
