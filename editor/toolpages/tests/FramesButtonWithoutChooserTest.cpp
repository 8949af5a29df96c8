// In a program of its own: the page registry has no unregister, and the
// other editor tests register a chooser.
#include "editor/core/Editor.h"
#include "editor/tests/support/OpenEditor.h"
#include "editor/tests/support/TestPictures.h"
#include "editor/toolpages/FlipRotate.h"
#include "editor/toolpages/Frame.h"

#include "platform/ui/PageRegistry.h"

#include <QPushButton>
#include <QScrollArea>

#include <gtest/gtest.h>

namespace Quorbel::Editor {
namespace {

TEST(FramesButtonWithoutChooser, StaysHiddenThoughTheFramePageIsThere)
{
    Testing::LaunchedApp app;
    Platform::PageRegistry::Register<Editor>("Editor");
    Platform::PageRegistry::Register<Frame>("Frame");
    Platform::PageRegistry::Register<FlipRotate>("FlipRotate");
    // Stops the test at once if a chooser is registered, since the hidden button checked below
    // would then prove nothing.
    ASSERT_FALSE(Platform::PageRegistry::IsRegistered(QStringLiteral("EditionDetailsChooser")));
    Editor* editor = Testing::OpenEditorWith(Testing::WritePicture(Testing::Sample(8, 8), "hidden.png"));
    ASSERT_NE(editor, nullptr);
    const auto* button = editor->findChild<QPushButton*>(QStringLiteral("FrameButton"));
    ASSERT_NE(button, nullptr);
    // isVisibleTo asks whether the button would show if the editor did, so the result does not
    // depend on the window being on screen.
    EXPECT_FALSE(button->isVisibleTo(editor));
    // The counter-check: a registered tool does show, so the Frames button is not hidden merely
    // because all tools are. Visibility is taken relative to the panel, leaving the panel's own
    // state out.
    EXPECT_TRUE(editor->findChild<QPushButton*>(QStringLiteral("RotateButton"))->isVisibleTo(editor->ToolStackPanel))
        << "a tool of this build is shown";
}

} // namespace
} // namespace Quorbel::Editor
