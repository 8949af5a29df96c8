#pragma once
// The face tool inside the running shell: the editor opened on a photo and
// the face tool reached through the editor's Face button, or opened straight
// with navigation parameters; strokes on its picture area and the picture's
// pixels.
#include "core/tests/async/AsyncTestSupport.h"
#include "editor/core/Editor.h"
#include "editor/tests/support/OpenEditor.h"
#include "editor/tests/support/ToolPageTestSupport.h"
#include "editor/toolpages/ToolPageMessage.h"
#include "effects/point-retouch/BlemishFixPage.h"
#include "effects/point-retouch/ColorEye_Page.h"
#include "effects/point-retouch/PointRetouchPage.h"
#include "effects/point-retouch/RedEye_Page.h"
#include "effects/page/EffectPreviewPipeline.h"
#include "effects/preview/EffectPreview.h"
#include "platform/ui/PageRegistry.h"
#include "retouch/face-tool/FaceCatalogue.h"
#include "retouch/face-tool/FaceTool.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Quorbel::Editor::FaceTool::Testing {

using Quorbel::Testing::PumpShellUntil;

// The cup of coffee of the effect core's test data, 150 x 100.
inline IO::WFile CopyPhoto(const QString& name, const QString& origin)
{
    IO::WFile file(QStringLiteral("Photos/") + name);
    QDir().mkpath(QFileInfo(file.FileFullPath()).absolutePath());
    EXPECT_TRUE(QFile::copy(QStringLiteral(QUORBEL_SOURCE_ASSETS "/../effects-core/tests/data/coffee.png"),
                            file.FileFullPath()));
    file.OriginSources = origin;
    return file;
}

inline int ChannelDifference(QRgb p, QRgb q)
{
    return std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
}

// The picture of a working buffer (straight BGRA) as an image.
inline QImage ImageOf(const Effects::MyImage& image)
{
    QImage out(image.PixelWidth(), image.PixelHeight(), QImage::Format_ARGB32);
    const auto pixels = image.ImageBuffer();
    for (int y = 0; y < out.height(); ++y) {
        std::memcpy(out.scanLine(y), pixels.data() + std::size_t(y) * out.width() * 4, std::size_t(out.width()) * 4);
    }
    return out;
}

class FaceToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("QUORBEL_ASSETS", QByteArray(QUORBEL_SOURCE_ASSETS));
        Platform::PageRegistry::Register<Editor>("Editor");
        RegisterFaceTool();
        Platform::PageRegistry::Register<Effects::RedEye_Page>("RedEye_Page");
        Platform::PageRegistry::Register<Effects::ColorEye_Page>("ColorEye_Page");
        Platform::PageRegistry::Register<Effects::BlemishFixPage>("BlemishFixPage");
        ToolPageMessage::ShowError = [this](QString message) { errors.push_back(message); };
        // Offline: the editor component's banner row would come and go in the
        // middle of a test and re-fit the canvas (the side columns are apart).
        EditorComponent::IsOnline = [] { return false; };
        Effects::PointRetouchPage::ShowError = [this](QString message) { errors.push_back(message); };
        EditorComponent::AskToDiscard = [this]() -> QCoro::Task<bool> {
            ++questions;
            co_return discardAnswer;
        };
    }
    void TearDown() override
    {
        ToolPageMessage::ShowError = nullptr;
        FaceTool::Engine = nullptr;
        EditorComponent::IsOnline = nullptr;
        Effects::PointRetouchPage::ShowError = nullptr;
        EditorComponent::AskToDiscard = nullptr;
        qunsetenv("QUORBEL_ASSETS");
    }

    Platform::Frame& Frame() { return *AppModel::CurrentModel().RootFrame(); }
    FaceTool* FacePage() { return qobject_cast<FaceTool*>(Frame().Content()); }

    FaceTool* WaitReady()
    {
        EXPECT_TRUE(PumpShellUntil([&] { return FacePage() && FacePage()->IsReady(); }, 20000));
        return FacePage();
    }

    // The editor on photo, then its Face button.
    FaceTool* OpenThroughEditor(const IO::WFile& photo)
    {
        Editor* editor = Quorbel::Testing::OpenEditorWith(photo);
        EXPECT_NE(editor, nullptr);
        if (!editor) {
            return nullptr;
        }
        auto* face = editor->findChild<QPushButton*>(QStringLiteral("FaceToolButton"));
        EXPECT_NE(face, nullptr);
        if (!face) {
            return nullptr;
        }
        EXPECT_TRUE(face->isVisibleTo(editor)) << "the editor shows Face once the face tool is registered";
        face->click();
        return WaitReady();
    }

    // The face tool opened straight, as an opener with its own pipe does.
    FaceTool* OpenStraight(const IO::WFile& photo, QVariantMap extra = {})
    {
        extra.insert(QStringLiteral("SourceImageFile"), EditorComponent::FileToParameter(photo));
        extra.insert(QStringLiteral("DestinationPipe"), pipe.Name());
        Frame().Navigate(QStringLiteral("FaceTool"), extra);
        return WaitReady();
    }

    // A tap on the strip's entry of that title, handled to its end: its
    // preview has ended, or its sub-tool page has replaced the face tool.
    void Pick(FaceTool& page, const QString& title)
    {
        const auto [m, i] = FaceCatalogue::GetEffectIndex(title);
        page.PanelOfMask->SetSelectedItemState(i - 1, m);
        Quorbel::Testing::Settle(page.SelectionSettled());
        ASSERT_TRUE(PumpShellUntil([&] { return FacePage() != &page || page.Pipeline().IsIdle(); }, 20000));
    }

    // A stroke across the picture at row y (picture pixels), from x0 to x1.
    static void Stroke(Effects::EffectPreview& preview, double y, double x0, double x1)
    {
        const auto at = [&](double x) {
            Platform::PointerRoutedEventArgs e;
            e.Pointer.PointerId = 1;
            e.Pointer.Position = preview.FromPicture(QPointF(x, y));
            e.Pointer.IsInContact = true;
            e.OriginalSource = &preview;
            return e;
        };
        auto press = at(x0);
        preview.imgGridxlp_PointerPressed(press);
        for (double x = x0; x <= x1; x += 2) {
            auto move = at(x);
            preview.imgGridxlp_PointerMoved(move);
        }
        auto release = at(x1);
        preview.imgGridxlp_PointerReleased(release);
        preview.CompositionTarget_Rendering();
    }

    Quorbel::Testing::LaunchedApp app;
    IO::Pipe<IO::WFile> pipe{QStringLiteral("face tool test pipe")};
    std::vector<QString> errors;
    int questions = 0;
    bool discardAnswer = true;
};

}  // namespace Quorbel::Editor::FaceTool::Testing
