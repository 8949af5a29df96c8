#pragma once

#include "core/files/WFile.h"
#include "editor/core/Editor.h"
#include "editor/core/EditorComponent.h"
#include "editor/tests/support/OpenEditor.h"
#include "platform/ui/Frame.h"
#include "shell/window/AppModel.h"
#include "shell/popups/MessagePopup.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace Quorbel::Testing {

inline Platform::Frame& RootFrame() { return *AppModel::CurrentModel().RootFrame(); }

// A picture in the test's temporary folder.
inline IO::WFile WriteTestPicture(const QImage& image, const QString& name)
{
    IO::WFile file(QStringLiteral("Temp/") + name);
    QDir().mkpath(QFileInfo(file.FileFullPath()).absolutePath());
    EXPECT_TRUE(image.save(file.FileFullPath(), "PNG"));
    return file;
}

inline QImage ReadPicture(const IO::WFile& file)
{
    return QImage(file.FileFullPath()).convertToFormat(QImage::Format_ARGB32);
}

// Four flat quarters (red, green, blue, yellow from the top left, clockwise),
// so that where a pixel came from reads from its colour.
inline QImage Quarters(int w, int h)
{
    QImage image(w, h, QImage::Format_ARGB32);
    const QRgb colours[] = {qRgb(220, 30, 30), qRgb(30, 200, 40), qRgb(240, 220, 20), qRgb(30, 40, 220)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, colours[(y >= h / 2 ? 2 : 0) + ((x >= w / 2) != (y >= h / 2) ? 1 : 0)]);
    return image;
}

// Opens a tool page on the root frame as the editor does, with the window
// sized so that the page's layout root gets layoutSize.
template <typename Page>
Page* OpenToolPage(const QString& type, const IO::WFile& file, const QString& pipe, QSize layoutSize,
                   QVariantMap extra = {})
{
    QVariantMap parameters{{"SourceImageFile", Editor::EditorComponent::FileToParameter(file)},
                           {"DestinationPipe", pipe}};
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        parameters.insert(it.key(), it.value());
    RootFrame().Navigate(type, parameters);
    Page* page = qobject_cast<Page*>(RootFrame().Content());
    if (!page)
        return nullptr;
    QWidget* window = page->window();
    for (int attempt = 0; attempt < 3 && page->LayotRoot->size() != layoutSize; ++attempt) {
        window->resize(window->size() + layoutSize - page->LayotRoot->size());
        PumpShellUntil([&] { return page->LayotRoot->size() == layoutSize; }, 500);
    }
    EXPECT_EQ(page->LayotRoot->size(), layoutSize);
    return page;
}

// Opens a tool from the shown editor's tool strip, as the user does; the
// button must be shown.
template <typename Page>
Page* OpenFromToolStrip(const char* buttonName)
{
    Editor::Editor* editor = ShownEditor();
    editor->ToolsButton_OnClick();
    auto* button = editor->findChild<QPushButton*>(QString::fromLatin1(buttonName));
    EXPECT_TRUE(button && button->isVisibleTo(editor)) << buttonName;
    if (!button)
        return nullptr;
    button->click();
    return qobject_cast<Page*>(RootFrame().Content());
}

// The shown editor's picture spoilt on disk: the tool opened on it says so
// and goes back to the editor, whose history stays as it was.
inline void ExpectASpoiltPictureGoesBack(const std::function<void()>& openTool, QWidget* window)
{
    const std::size_t history = ShownEditor()->LastImageFile().size();
    {
        QFile spoilt(ShownEditor()->SourceImageFile.FileFullPath());
        ASSERT_TRUE(spoilt.open(QIODevice::WriteOnly | QIODevice::Truncate));
        spoilt.write("not a picture at all");
    }
    openTool();
    ASSERT_TRUE(PumpShellUntil([] { return ShownEditor() != nullptr; }, 5000));
    bool told = false;
    for (const MessagePopup* popup : window->findChildren<MessagePopup*>())
        told = told || !popup->Text().isEmpty();
    EXPECT_TRUE(told);
    PumpShell(100);
    EXPECT_EQ(ShownEditor()->LastImageFile().size(), history);
}

} // namespace Quorbel::Testing
