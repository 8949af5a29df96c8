#pragma once

#include "controls/popups/ConfirmActionPopup.h"
#include "editor/core/Editor.h"
#include "platform/ui/PageRegistry.h"
#include "core/files/StorageFolders.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "export/ExportControl.h"
#include "platform/desktop/DesktopBackground.h"
#include "platform/desktop/ShareContract.h"
#include "shell/popups/MessagePopup.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QPushButton>

#include <gtest/gtest.h>

namespace Quorbel::Testing {

// The save dialog answering what the test says, keeping what it was asked.
class ScriptedSaveDialog final : public ISaveFileDialog {
public:
    std::optional<PickedSaveFile> Answer;
    int Calls = 0;
    QString StartFolder;
    std::vector<SaveFileType> Types;
    QString SuggestedName;

    QCoro::Task<std::optional<PickedSaveFile>> PickSaveFileAsync(QWidget*, QString startFolder,
                                                                  std::vector<SaveFileType> types,
                                                                  QString suggestedName) override
    {
        ++Calls;
        StartFolder = startFolder;
        Types = types;
        SuggestedName = suggestedName;
        co_return Answer;
    }
};

// The desktop's tools, answering with ExitCode; nothing is started.
class ScriptedRunner final : public Platform::IProcessRunner {
public:
    int ExitCode = 0;
    std::vector<QStringList> Runs;

    QString FindProgram(const QString& name) const override { return QStringLiteral("/usr/bin/") + name; }
    QCoro::Task<Platform::ProcessResult> Run(QString, QStringList arguments) override
    {
        Runs.push_back(arguments);
        co_return Platform::ProcessResult{true, ExitCode, {}};
    }
};

inline QByteArray Bytes(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

inline QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot);
}

// The result popup on top, once it shows.
inline ConfirmActionPopup* ResultPopup(const LaunchedApp& app)
{
    ConfirmActionPopup* result = nullptr;
    PumpShellUntil([&] { return (result = qobject_cast<ConfirmActionPopup*>(app.Presenter().TopElement())); });
    return result;
}

// The launched shell with the export popup's services replaced: network
// on or off, settings, a signed-in name, the community popup, the save
// dialog, the program that takes a share (or none) and the desktop.
class ExportFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("QUORBEL_ASSETS", QByteArrayLiteral(QUORBEL_SOURCE_ASSETS));
        ExportServices& services = ExportControl::Services();
        services.IsInternet = [this]() -> QCoro::Task<bool> { co_return internet; };
        services.SettingsWatermark = [this] { return settingsWatermark; };
        services.SignedInName = [this] { return signedInName; };
        services.ShowCommunityPublish = [this](const IO::WFile& picture, QSize size) {
            published.push_back({picture, size});
        };
        services.SaveDialog = dialog;
        services.Now = [] { return QDateTime(QDate(2016, 12, 31), QTime(18, 5, 9)); };
        services.HomeFrame = [this] { return homeFrame; };
        Platform::ShareContract::ForCurrentView().SetOpener(
            [this](Platform::DataPackage package) -> QCoro::Task<bool> {
                packages.push_back(package);
                co_return desktopOpens;
            });
        Platform::DesktopBackground::SetCurrent(std::make_shared<Platform::DesktopBackground>(runner, desktop));
        ExportControl::UploadPhotoPipe.Clear();
    }

    void TearDown() override
    {
        ExportControl::Services() = {};
        Platform::ShareContract::ForCurrentView().SetOpener({});
        Platform::DesktopBackground::SetCurrent(nullptr);
        ExportControl::UploadPhotoPipe.Clear();
        qunsetenv("QUORBEL_ASSETS");
    }

    // Opens the popup and waits until it has loaded its picture.
    QPointer<ExportControl> Open(const IO::WFile& file, Platform::Visibility share = Platform::Visibility::Visible)
    {
        QPointer<ExportControl> popup = ExportControl::Show(file, share, true, [this] { ++doneRuns; });
        EXPECT_TRUE(popup);
        if (popup) {
            // A large picture is decoded and scaled down on a worker: on a
            // loaded machine that takes longer than the usual two seconds.
            EXPECT_TRUE(PumpShellUntil([&] { return !popup || popup->IsLoadFinished(); }, 15000));
        }
        PumpShell();
        return popup;
    }

    static IO::WFile WritePicture(const QImage& image, const QString& name, QString originSources = {},
                                  bool isSticker = false)
    {
        IO::WFile file(QStringLiteral("Temp/") + name, originSources);
        file.IsSticker = isSticker;
        QDir().mkpath(QFileInfo(file.FileFullPath()).absolutePath());
        EXPECT_TRUE(image.save(file.FileFullPath(), "PNG"));
        return file;
    }

    static QImage Photo(int w = 120, int h = 80)
    {
        QImage image(w, h, QImage::Format_ARGB32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, 90));
        return image;
    }

    static QImage Sticker()
    {
        QImage image(60, 40, QImage::Format_ARGB32);
        image.fill(qRgba(0, 0, 0, 0));
        for (int y = 10; y < 30; ++y)
            for (int x = 10; x < 50; ++x)
                image.setPixel(x, y, qRgba(250, 200, 0, 255));
        return image;
    }

    static QByteArray Hash(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }

    static QImage Read(const QString& path) { return QImage(path).convertToFormat(QImage::Format_ARGB32); }

    // The texts of the message boxes on the window.
    QStringList Messages() const
    {
        QStringList texts;
        for (const MessagePopup* box : app.app->Window()->findChildren<MessagePopup*>())
            texts << box->Text();
        return texts;
    }

    // Presses a lock-screen or wallpaper button and answers the one-button
    // result popup that follows, checking its title; the button is disabled
    // until then and enabled again after.
    void PressDesktopButton(QAbstractButton* button, const QString& title) const
    {
        button->click();
        EXPECT_FALSE(button->isEnabled());
        const QPointer<ConfirmActionPopup> result = ResultPopup(app);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->TitleText, title);
        EXPECT_EQ(result->btnConfirm->text(), QStringLiteral("OK"));
        EXPECT_TRUE(result->btnCancel->isHidden());
        result->btnConfirm->click();
        ASSERT_TRUE(PumpShellUntil([&] { return button->isEnabled() && result.isNull(); }));
    }

    // The editor in the root frame on a copy of the rocket photo, once it
    // shows it; null when it did not.
    Editor::Editor* OpenEditor() const
    {
        Platform::PageRegistry::Register<Editor::Editor>("Editor");
        IO::WFile photo(QStringLiteral("Temp/rocket.jpg"));
        QDir().mkpath(QFileInfo(photo.FileFullPath()).absolutePath());
        EXPECT_TRUE(QFile::copy(QStringLiteral(QUORBEL_EXPORT_PHOTO), photo.FileFullPath()));
        Platform::Frame& frame = *AppModel::CurrentModel().RootFrame();
        IO::Pipe<IO::WFile>(QStringLiteral("open edior Pipe")).Write(photo);
        frame.Navigate(QStringLiteral("Editor"), QVariantMap{{"DestinationImagePipe", QStringLiteral("open edior Pipe")},
                                                             {"EditorOpenTime", QDateTime::currentDateTime()}});
        Editor::Editor* editor = nullptr;
        const bool shown = PumpShellUntil([&] {
            editor = qobject_cast<Editor::Editor*>(frame.Content());
            return editor && !editor->LastImageFile().empty() && editor->ShownFile() == editor->LastImageFile().back();
        });
        return shown ? editor : nullptr;
    }

    // Each of the lock screen and the wallpaper, taken and refused: every
    // attempt hands the desktop a new GUID ".jpg" copy in the local folder
    // with the picture's own bytes (pictureHash) and shows the outcome.
    void ExpectACopyPerDesktopAttempt(QAbstractButton* wallpaper, QAbstractButton* lockScreen,
                                      const QByteArray& pictureHash)
    {
        const QRegularExpression copyName(
            QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.jpg$"));
        const QString local = IO::StorageFolders::LocalFolder().Path();
        struct Case {
            const char* name;
            QAbstractButton* button;
            int exitCode;
            QString title;
        } const cases[] = {
            {"wallpaper", wallpaper, 0, QStringLiteral("Photo set as wallpaper.")},
            {"lock screen", lockScreen, 0, QStringLiteral("Lock screen changed")},
            {"wallpaper refused", wallpaper, 1, QStringLiteral("Please try again")},
            {"lock screen refused", lockScreen, 1, QStringLiteral("Please try again")},
        };
        QStringList copies;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            runner->ExitCode = c.exitCode;
            runner->Runs.clear();
            const QStringList before = FilesIn(local);
            PressDesktopButton(c.button, c.title);
            if (::testing::Test::HasFatalFailure())
                return;
            ASSERT_FALSE(runner->Runs.empty());
            const QString path = QUrl(runner->Runs[0].last()).toLocalFile();
            EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(local).absolutePath());
            EXPECT_TRUE(copyName.match(QFileInfo(path).fileName()).hasMatch()) << path.toStdString();
            QStringList added = FilesIn(local);
            added.removeIf([&](const QString& name) { return before.contains(name); });
            EXPECT_EQ(added, QStringList{QFileInfo(path).fileName()});
            // The bytes are the picture's own, whatever the name says.
            EXPECT_EQ(Hash(path), pictureHash);
            copies << path;
        }
        EXPECT_EQ(QSet<QString>(copies.begin(), copies.end()).size(), 4);
    }

    // Closes the message boxes shown so far and waits until they are gone.
    void DismissMessages() const
    {
        for (MessagePopup* box : app.app->Window()->findChildren<MessagePopup*>())
            box->Close();
        EXPECT_TRUE(PumpShellUntil([&] { return app.app->Window()->findChildren<MessagePopup*>().isEmpty(); }));
    }

    static QString Pictures() { return IO::StorageFolders::PicturesLibrary().Path(); }

    LaunchedApp app;
    bool internet = true;
    std::optional<Watermark> settingsWatermark;
    QString signedInName;
    std::vector<std::pair<IO::WFile, QSize>> published;
    std::shared_ptr<ScriptedSaveDialog> dialog = std::make_shared<ScriptedSaveDialog>();
    std::vector<Platform::DataPackage> packages;
    bool desktopOpens = true;
    std::shared_ptr<ScriptedRunner> runner = std::make_shared<ScriptedRunner>();
    QString desktop = QStringLiteral("GNOME");
    Platform::Frame* homeFrame = nullptr;
    int doneRuns = 0;
};

} // namespace Quorbel::Testing
