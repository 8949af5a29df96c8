#include "export/tests/ExportTestSupport.h"

#include "editor/core/Editor.h"
#include "export/ExportSharing.h"
#include "platform/ui/PageRegistry.h"

#include <QPushButton>

namespace Quorbel {
namespace {

using Testing::PumpShellUntil;
using ExportOverEditorTest = Testing::ExportFixture;

// The editor's share button opens the popup over the editor with the
// editor's picture, for a signed-in user too while the program has no
// community popup. With
// QUORBEL_EXPORT_SCREENSHOT set the window is saved there as a PNG.
TEST_F(ExportOverEditorTest, TheEditorsShareButtonOpensThePopupOverTheEditor)
{
    bool registered = false;
    ExportSharing sharing([&] { return registered; }, {});
    Editor::Editor::Sharing = &sharing;
    app.app->Window()->resize(1100, 760);
    Editor::Editor* const editor = OpenEditor();
    ASSERT_TRUE(editor);
    Platform::Frame& frame = *AppModel::CurrentModel().RootFrame();

    for (const bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn ? "signed in" : "nobody signed in");
        registered = signedIn;
        editor->ShareEditorButton->click();
        QPointer<ExportControl> popup;
        ASSERT_TRUE(PumpShellUntil([&] {
            popup = qobject_cast<ExportControl*>(app.Presenter().TopElement());
            return popup && popup->IsLoadFinished();
        }));
        EXPECT_EQ(popup->SourceImageFile, editor->LastImageFile().back());
        EXPECT_EQ(popup->ShareBtnVisibility, Platform::Visibility::Visible);
        EXPECT_TRUE(popup->ShowAdOnClose);
        EXPECT_EQ(frame.Content(), editor) << "the editor stays below the popup";
        if (!signedIn && qEnvironmentVariableIsSet("QUORBEL_EXPORT_SCREENSHOT")) {
            Testing::PumpShell(300);
            EXPECT_TRUE(app.app->Window()->grab().save(qEnvironmentVariable("QUORBEL_EXPORT_SCREENSHOT")));
        }
        popup->Back_Click();
        ASSERT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));
    }
    Editor::Editor::Sharing = nullptr;
}

} // namespace
} // namespace Quorbel
