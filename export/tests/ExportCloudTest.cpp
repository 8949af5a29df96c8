#include "core/files/WFileParameter.h"
#include "export/tests/ExportTestSupport.h"

#include "export/ExportSharing.h"
#include "platform/ui/PageRegistry.h"
#include "shell/pages/BasePage.h"
#include "shell/pages/IDataModel.h"
#include "shell/popups/PopupFrame.h"
#include "texts/AppResources.h"

#include <QPushButton>

#include <QCoro/QCoroTimer>





namespace Quorbel {
namespace {

using Testing::PumpShell;
using Testing::PumpShellUntil;

// What the cloud pages were opened with, by page type.
QList<QPair<QString, QVariantMap>>& Opened()
{
    static QList<QPair<QString, QVariantMap>> opened;
    return opened;
}

// Stands in for the pages of the cloud services, which are the export
// popup's neighbours: it keeps its navigation parameter.
template<const QString& Type>
class RecordingPage final : public BasePage {
protected:
    void LoadState(LoadStateEventArgs& e) override { Opened().append({Type, e.NavigationParameter.toMap()}); }
};

class ExportCloudTest : public Testing::ExportFixture {
protected:
    void SetUp() override
    {
        ExportFixture::SetUp();
        Platform::PageRegistry::Register<RecordingPage<ExportControl::SkyDrivePageType>>(ExportControl::SkyDrivePageType);
        Platform::PageRegistry::Register<RecordingPage<ExportControl::FacebookPageType>>(ExportControl::FacebookPageType);
        Platform::PageRegistry::Register<RecordingPage<ExportControl::DropboxPageType>>(ExportControl::DropboxPageType);
        Opened().clear();
    }

    // The frames on the root grid.
    int Frames() const
    {
        int frames = 0;
        for (const PopupFrame* frame : app.app->Window()->findChildren<PopupFrame*>())
            frames += frame->IsOpen() ? 1 : 0;
        return frames;
    }

    void CloseFrames()
    {
        for (PopupFrame* frame : app.app->Window()->findChildren<PopupFrame*>())
            if (frame->IsOpen())
                frame->Close();
        PumpShell(100);
    }
};

TEST_F(ExportCloudTest, EachCloudButtonOpensItsPageWithThePictureOrItsWatermarkedCopy)
{
    const IO::WFile source = WritePicture(Photo(), "cloud.png");
    const QPointer<ExportControl> popup = Open(source);
    ASSERT_TRUE(popup);
    struct Case {
        const char* name;
        QPushButton* button;
        QString page;
        bool upload;
    } const cases[] = {
        {"OneDrive", popup->SkyDriveBtn, ExportControl::SkyDrivePageType, true},
        {"Facebook", popup->FacebookBtn, ExportControl::FacebookPageType, false},
        {"Dropbox", popup->DropboxBtn, ExportControl::DropboxPageType, true},
    };
    for (const bool watermark : {false, true}) {
        popup->SetHasWatermark(watermark);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (watermark ? " with the watermark" : ""));
            Opened().clear();
            c.button->click();
            ASSERT_TRUE(PumpShellUntil([] { return !Opened().isEmpty(); }, 5000));
            PumpShell();
            ASSERT_EQ(Opened().size(), 1);
            EXPECT_EQ(Opened()[0].first, c.page);
            const QVariantMap parameters = Opened()[0].second;
            EXPECT_EQ(parameters.keys(), c.upload ? (QStringList{"File", "IsUpload"}) : QStringList{"ImageFile"});
            const IO::WFile handed = c.upload ? IO::WFileParameter::FromParameter(parameters.value("File"))
                                              : IO::WFileParameter::FromParameter(parameters.value("ImageFile"));
            if (watermark) {
                // The watermarked copy itself, named as it lies in the
                // program's folder.
                EXPECT_EQ(handed.FilePath().toStdString(), ExportControl::WatermarkedCopyName.toStdString());
                ASSERT_TRUE(popup->fileToUpload);
                EXPECT_EQ(handed.FileFullPath(), popup->fileToUpload->FileFullPath());
                EXPECT_NE(Read(handed.FileFullPath()), Read(source.FileFullPath()));
            } else {
                EXPECT_EQ(handed.FileFullPath(), source.FileFullPath());
            }
            if (c.upload) {
                EXPECT_EQ(parameters.value("IsUpload").typeId(), QMetaType::Bool);
                EXPECT_TRUE(parameters.value("IsUpload").toBool());
            }
            // The frame holding the page is saved with the session: its
            // parameters are plain values.
            for (const PopupFrame* frame : app.app->Window()->findChildren<PopupFrame*>()) {
                if (frame->IsOpen()) {
                    EXPECT_NO_THROW(frame->GetNavigationState());
                }
            }
            EXPECT_TRUE(popup && popup->IsOpen()) << "the popup stays under the frame";
            EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
            CloseFrames();
        }
    }
    popup->Back_Click();
}

TEST_F(ExportCloudTest, NoCopyNoNetworkAndASecondPressWhileOneRuns)
{
    const IO::WFile source = WritePicture(Photo(), "cloud.png");
    const QPointer<ExportControl> popup = Open(source);
    ASSERT_TRUE(popup);

    // No network: nothing opens, and the connectivity check has said so.
    internet = false;
    popup->SkyDriveBtn->click();
    popup->FacebookBtn->click();
    PumpShell(200);
    EXPECT_EQ(Frames(), 0);
    EXPECT_TRUE(Opened().isEmpty());
    internet = true;

    // A press while the first is still on its way opens nothing more.
    ExportControl::Services().IsInternet = []() -> QCoro::Task<bool> {
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(300);
        co_await timer;
        co_return true;
    };
    popup->SetHasWatermark(false);
    popup->DropboxBtn->click();
    popup->DropboxBtn->click();
    popup->SkyDriveBtn->click();
    ASSERT_TRUE(PumpShellUntil([&] { return !popup->IsOpeningCloudPage(); }, 5000));
    PumpShell(400);
    EXPECT_EQ(Frames(), 1);
    ASSERT_EQ(Opened().size(), 1);
    EXPECT_EQ(Opened()[0].first, ExportControl::DropboxPageType);
    CloseFrames();
    Opened().clear();

    // The watermarked copy cannot be made (the picture has gone): Facebook
    // says so, then opens with the picture itself.
    ASSERT_TRUE(QFile::remove(source.FileFullPath()));
    popup->SetHasWatermark(true);
    popup->FacebookBtn->click();
    ASSERT_TRUE(PumpShellUntil([] { return !Opened().isEmpty(); }, 5000));
    EXPECT_EQ(Messages(), QStringList{AppResources::something_wrong()});
    EXPECT_EQ(IO::WFileParameter::FromParameter(Opened()[0].second.value("ImageFile")).FileFullPath(), source.FileFullPath());
    CloseFrames();
    popup->Back_Click();
}

// From the editor's share button on: the export popup opens with the
// watermark on, and OneDrive's page gets the watermarked copy to upload.
TEST_F(ExportCloudTest, FromTheEditorOneDriveGetsTheWatermarkedCopyToUpload)
{
    ExportSharing sharing([] { return false; }, {});
    Editor::Editor::Sharing = &sharing;
    Editor::Editor* const editor = OpenEditor();
    ASSERT_TRUE(editor);
    editor->ShareEditorButton->click();
    QPointer<ExportControl> popup;
    ASSERT_TRUE(PumpShellUntil([&] {
        popup = qobject_cast<ExportControl*>(app.Presenter().TopElement());
        return popup && popup->IsLoadFinished();
    }, 15000));
    ASSERT_TRUE(popup->HasWatermark());
    popup->SkyDriveBtn->click();
    ASSERT_TRUE(PumpShellUntil([] { return !Opened().isEmpty(); }, 10000));
    const QVariantMap parameters = Opened()[0].second;
    EXPECT_EQ(Opened()[0].first, ExportControl::SkyDrivePageType);
    EXPECT_EQ(IO::WFileParameter::FromParameter(parameters.value("File")).FilePath().toStdString(),
              ExportControl::WatermarkedCopyName.toStdString());
    EXPECT_TRUE(parameters.value("IsUpload").toBool());
    // The copy is the edited picture at its size, not the file it came from.
    EXPECT_EQ(QImage(IO::WFileParameter::FromParameter(parameters.value("File")).FileFullPath()).size(),
              QImage(popup->SourceImageFile.FileFullPath()).size());
    CloseFrames();
    popup->Back_Click();
    ASSERT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));
    Editor::Editor::Sharing = nullptr;
}

} // namespace
} // namespace Quorbel
