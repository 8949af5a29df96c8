#pragma once

#include "core/files/TempStream.h"
#include "core/files/WFile.h"
#include "editor/core/Editor.h"
#include "editor/core/EditorComponent.h"
#include "editor/tests/support/OpenEditor.h"
#include "platform/ui/PageRegistry.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

#include <vector>

namespace Quorbel::Testing {

// An opaque picture with detail in every channel.
inline QImage SamplePicture(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb((x * 37) % 256, (y * 53) % 256, (x * y) % 256));
    return image;
}

// A PNG under the test's temporary folder.
inline IO::WFile WriteTestPicture(const QImage& image, const QString& name)
{
    IO::WFile file(QStringLiteral("Temp/") + name);
    QDir().mkpath(QFileInfo(file.FileFullPath()).absolutePath());
    EXPECT_TRUE(image.save(file.FileFullPath(), "PNG"));
    return file;
}

// A file that claims to be a picture and is not one.
inline IO::WFile WriteNotAPicture(const QString& name)
{
    IO::WFile file(QStringLiteral("Temp/") + name);
    QDir().mkpath(QFileInfo(file.FileFullPath()).absolutePath());
    QFile out(file.FileFullPath());
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("no picture here");
    return file;
}

// While it lives, new temporary files go into a folder that is a file, so
// none can be written; CanWrite says whether the block is in place.
class UnwritableTempFiles {
public:
    UnwritableTempFiles()
    {
        QFile blocker(IO::WFile(QStringLiteral("Temp/blocker")).FileFullPath());
        m_inPlace = QDir().mkpath(QFileInfo(blocker).absolutePath()) && blocker.open(QIODevice::WriteOnly);
        IO::TempStream::TempFileNameGenerator = [] { return QStringLiteral("blocker/result.png"); };
    }
    ~UnwritableTempFiles() { IO::TempStream::TempFileNameGenerator = nullptr; }
    UnwritableTempFiles(const UnwritableTempFiles&) = delete;
    UnwritableTempFiles& operator=(const UnwritableTempFiles&) = delete;
    bool InPlace() const { return m_inPlace; }

private:
    bool m_inPlace = false;
};

// The editor is shown again and its history holds that many pictures.
inline bool EditorHolds(std::size_t pictures)
{
    const Editor::Editor* editor = ShownEditor();
    return editor && editor->LastImageFile().size() == pictures;
}

// The launched shell with the editor registered, the editor's errors and the
// discard questions counted (answered with discardAnswer).
class ToolPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Platform::PageRegistry::Register<Editor::Editor>("Editor");
        Editor::Editor::ShowError = [this](QString m) { errors.push_back(m); };
        // Offline: the banner row comes a turn after the page and, when its ad
        // does not load, goes again later; either would re-fit the canvas in
        // the middle of a test, at a moment that depends on the machine's load.
        Editor::EditorComponent::IsOnline = [] { return false; };
        Editor::EditorComponent::AskToDiscard = [this]() -> QCoro::Task<bool> {
            ++questions;
            co_return discardAnswer;
        };
    }
    void TearDown() override
    {
        Editor::Editor::ShowError = nullptr;
        Editor::EditorComponent::IsOnline = nullptr;
        Editor::EditorComponent::AskToDiscard = nullptr;
    }

    Platform::Frame& Frame() { return *AppModel::CurrentModel().RootFrame(); }
    // Opens a tool page straight on a file, as an opener with its own pipe does.
    void Navigate(const QString& pageType, const IO::WFile& source, const QString& pipe, QVariantMap more = {})
    {
        more.insert(QStringLiteral("SourceImageFile"), Editor::EditorComponent::FileToParameter(source));
        more.insert(QStringLiteral("DestinationPipe"), pipe);
        Frame().Navigate(pageType, more);
    }

    LaunchedApp app;
    std::vector<QString> errors;
    int questions = 0;
    bool discardAnswer = true;
};

} // namespace Quorbel::Testing
