#pragma once

#include "core/files/WFile.h"
#include "core/pipes/Pipe.h"
#include "editor/core/Editor.h"
#include "platform/ui/Frame.h"
#include "shell/window/AppModel.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace Quorbel::Testing {

// The editor on the root frame, or null while another page is shown.
inline Editor::Editor* ShownEditor()
{
    return qobject_cast<Editor::Editor*>(AppModel::CurrentModel().RootFrame()->Content());
}

// Opens the editor the way the home page does, and waits for the picture.
inline Editor::Editor* OpenEditorWith(const IO::WFile& file)
{
    IO::Pipe<IO::WFile>(QStringLiteral("open edior Pipe")).Write(file);
    AppModel::CurrentModel().RootFrame()->Navigate(
        QStringLiteral("Editor"), QVariantMap{{"DestinationImagePipe", QStringLiteral("open edior Pipe")},
                                              {"EditorOpenTime", QDateTime::currentDateTime()}});
    EXPECT_TRUE(PumpShellUntil([] {
        const Editor::Editor* editor = ShownEditor();
        return editor && !editor->LastImageFile().empty() && editor->ShownFile() == editor->LastImageFile().back();
    }, 10000)); // a large picture is decoded and reduced first, slow on a loaded machine
    return ShownEditor();
}

} // namespace Quorbel::Testing
