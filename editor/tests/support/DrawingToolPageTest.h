#pragma once

#include "core/files/WFile.h"
#include "editor/core/EditorComponent.h"
#include "editor/tests/support/OpenEditor.h"
#include "editor/toolpages/BorderTool.h"
#include "editor/toolpages/EnhanceFilter.h"
#include "editor/toolpages/TiltShift.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "platform/ui/PageRegistry.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>
#include <QImage>

#include <algorithm>

#include <gtest/gtest.h>

namespace Quorbel::Editor::Testing {

using Quorbel::Testing::PumpShellUntil;

// A picture whose every pixel differs from its neighbours, so that a blur,
// an enhancement or a shift shows.
inline QImage Pattern(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (y * 53 + x * 5) % 256, ((x / 4 + y / 4) % 2) * 200));
    return image;
}

inline IO::WFile WritePicture(const QImage& image, const QString& path)
{
    IO::WFile file(path);
    QDir().mkpath(QFileInfo(file.FileFullPath()).absolutePath());
    EXPECT_TRUE(image.save(file.FileFullPath(), "PNG"));
    return file;
}

inline QImage ReadPicture(const IO::WFile& file)
{
    return QImage(file.FileFullPath()).convertToFormat(QImage::Format_ARGB32);
}

// The program launched offscreen with the editor and the three tool pages
// registered; errors and discard questions are counted, not shown.
class ToolPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Platform::PageRegistry::Register<Editor>("Editor");
        Platform::PageRegistry::Register<TiltShift>("TiltShift");
        Platform::PageRegistry::Register<EnhanceFilter>("EnhanceFilter");
        Platform::PageRegistry::Register<BorderTool>("BorderTool");
        Editor::ShowError = [this](QString message) { editorErrors.push_back(message); };
        ToolPageMessage::ShowError = [this](QString message) { errors.push_back(message); };
        EditorComponent::AskToDiscard = [this]() -> QCoro::Task<bool> {
            ++questions;
            co_return discardAnswer;
        };
    }
    void TearDown() override
    {
        Editor::ShowError = nullptr;
        ToolPageMessage::ShowError = nullptr;
        EditorComponent::AskToDiscard = nullptr;
        EnhanceFilter::RunEnhance = nullptr;
    }

    Platform::Frame& Frame() { return *AppModel::CurrentModel().RootFrame(); }
    Editor* EditorPage() { return Quorbel::Testing::ShownEditor(); }
    template<typename Page>
    Page* Shown() { return qobject_cast<Page*>(Frame().Content()); }

    // The editor on `file`, then the page opened by the strip button.
    template<typename Page>
    Page* OpenFromEditor(const IO::WFile& file, const char* button)
    {
        Editor* editor = Quorbel::Testing::OpenEditorWith(file);
        if (!editor)
            return nullptr;
        auto* strip = editor->findChild<QAbstractButton*>(QString::fromLatin1(button));
        EXPECT_NE(strip, nullptr) << button;
        if (!strip)
            return nullptr;
        editor->ToolsButton_OnClick();
        strip->click();
        return Shown<Page>();
    }

    // The page opened from the editor on another source than the editor's picture.
    template<typename Page>
    Page* OpenOn(Editor& editor, const QString& type, const IO::WFile& source)
    {
        editor.OpenComponent(type, {{QStringLiteral("SourceImageFile"), EditorComponent::FileToParameter(source)}});
        return Shown<Page>();
    }

    // Files in the temporary folder, which is where every result goes.
    static QStringList TempFiles()
    {
        QStringList names;
        const QString root = IO::WFile(QStringLiteral("Temp/x")).FileFullPath().section(QLatin1Char('/'), 0, -2);
        QDir dir(root);
        for (const QFileInfo& info : dir.entryInfoList(QDir::Files))
            names << info.fileName();
        return names;
    }

    // Whether every file that the temporary folder holds beyond `before`
    // goes again: the program's caches pass their writes through it, a
    // result of a page would stay.
    static bool NothingNewStays(const QStringList& before)
    {
        return PumpShellUntil([&] {
            const QStringList now = TempFiles();
            return std::all_of(now.begin(), now.end(), [&](const QString& name) { return before.contains(name); });
        });
    }

    Quorbel::Testing::LaunchedApp app;
    std::vector<QString> errors;
    std::vector<QString> editorErrors;
    int questions = 0;
    bool discardAnswer = true;
};

} // namespace Quorbel::Editor::Testing
