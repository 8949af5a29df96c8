#pragma once
// Opens a point-retouch page the way the face tool does: over a running
// editor, with a temporary PNG and the face tool's return pipe.
#include "core/pipes/Pipe.h"
#include "editor/core/Editor.h"
#include "editor/tests/support/OpenEditor.h"
#include "editor/tests/support/TestPictures.h"
#include "effects/point-retouch/PointRetouchPage.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/ToolCanvas.h"
#include "shell/window/AppModel.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace Quorbel::Editor::Effects::Testing {

// A grey face with two red pupils at (60, 60) and (180, 60), radius 12.
inline QImage RedDiscs()
{
    QImage image(240, 120, QImage::Format_ARGB32);
    image.fill(QColor(150, 140, 130));
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(220, 20, 30));
    painter.drawEllipse(QPointF(60, 60), 12, 12);
    painter.drawEllipse(QPointF(180, 60), 12, 12);
    return image;
}

// A pointer event of the page at a page position.
inline Platform::PointerRoutedEventArgs PointerAt(QWidget* page, QPointF position, std::uint32_t id = 1,
                                                  std::uint32_t frame = 0,
                                                  Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    Platform::PointerRoutedEventArgs e;
    e.Pointer.PointerId = id;
    e.Pointer.FrameId = frame;
    e.Pointer.Position = position;
    e.Pointer.IsInContact = true;
    e.KeyModifiers = modifiers;
    e.OriginalSource = page;
    return e;
}

class RetouchPageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("QUORBEL_ASSETS", QStringLiteral(QUORBEL_PROJECT_SOURCE_DIR "/assets").toUtf8());
        Platform::PageRegistry::Register<Editor>("Editor");
        PointRetouchPage::ShowError = [this](QString message) { errors.push_back(message); };
        EditorComponent::AskToDiscard = [this]() -> QCoro::Task<bool> {
            ++questions;
            co_return discardAnswer;
        };
    }
    void TearDown() override
    {
        PointRetouchPage::ShowError = nullptr;
        PointRetouchPage::Engine = nullptr;
        EditorComponent::AskToDiscard = nullptr;
        qunsetenv("QUORBEL_ASSETS");
    }

    Platform::Frame& Frame() { return *AppModel::CurrentModel().RootFrame(); }

    // The editor first, then the page over it with picture as its input.
    template <class Page>
    Page* Open(const char* type, const QImage& picture)
    {
        Platform::PageRegistry::Register<Page>(QString::fromLatin1(type));
        if (!Quorbel::Testing::ShownEditor())
            Quorbel::Testing::OpenEditorWith(Quorbel::Testing::WritePicture(picture, "editor.png"));
        input = Quorbel::Testing::WritePicture(picture, "face-working.png");
        Frame().Navigate(QString::fromLatin1(type),
                         QVariantMap{{"SourceImageFile", EditorComponent::FileToParameter(input)},
                                     {"DestinationPipe", pipe.Name()}});
        auto* page = qobject_cast<Page*>(Frame().Content());
        EXPECT_NE(page, nullptr);
        if (page) {
            EXPECT_TRUE(Quorbel::Testing::PumpShellUntil(
                [&] { return page->IsLoaded() && !page->PictureRect().isEmpty(); }));
            // The settings panel opens with an animation that resizes the
            // canvas; the picture's scale is read once it has ended.
            QSizeF canvas;
            EXPECT_TRUE(Quorbel::Testing::PumpShellUntil([&] {
                const QSizeF now = page->gridImage->viewport()->size();
                const bool still = now == canvas;
                canvas = now;
                Quorbel::Testing::PumpShell(100);
                return still && page->gridImage->viewport()->size() == now;
            }, 5000));
        }
        return page;
    }

    static void Settle(PointRetouchPage& page)
    {
        ASSERT_TRUE(Quorbel::Testing::PumpShellUntil([&] { return !page.IsBusy(); }, 20000));
    }

    // The canvas point over a picture pixel.
    static QPointF CanvasOf(const PointRetouchPage& page, QPointF pixel)
    {
        const double unitsPerPixel = page.PictureRect().width() / page.EditorBitmapImage.width();
        return page.PictureToCanvas().map(pixel * unitsPerPixel);
    }
    // The page point over a canvas point.
    static QPointF PageOf(const PointRetouchPage& page, QPointF canvas)
    {
        return page.gridImage->viewport()->mapTo(&page, canvas);
    }

    Quorbel::Testing::LaunchedApp app;
    IO::Pipe<IO::WFile> pipe{QStringLiteral("face tool return pipe")};
    IO::WFile input;
    std::vector<QString> errors;
    int questions = 0;
    bool discardAnswer = true;
};

} // namespace Quorbel::Editor::Effects::Testing
