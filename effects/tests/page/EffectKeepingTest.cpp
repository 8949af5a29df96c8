// The look chosen on the effect page and not yet applied, kept as the user
// works, and the looks applied there with Apply: a run killed after the
// keep (its files left as they were when it went) starts again on the
// effect page with the same look and strength, or the applied picture, and
// says that work came back.
#include "effects/page/Effect.h"

#include "controls/sliders/SliderControl.h"
#include "core/files/StorageFolders.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "editor/core/Editor.h"
#include "editor/tests/support/OpenEditor.h"
#include "effects-core/EfectCategoris.h"
#include "effects-core/settings/EffectSettingsControl.h"
#include "effects/menu/USChooserMenu.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/Slider.h"
#include "shell/popups/MessagePopup.h"
#include "shell/popups/MessageQueue.h"
#include "shell/tests/window/ShellTestApp.h"
#include "shell/window/SuspensionManager.h"
#include "tests/support/QuorbelHomeGuard.h"
#include "texts/AppResources.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QSaveFile>

#include <functional>

#include <gtest/gtest.h>

namespace Quorbel::Editor::Effects {
namespace {

using Testing::PumpShellUntil;

const QString TestData = QStringLiteral(QUORBEL_PROJECT_SOURCE_DIR "/effects-core/tests/data");

QString LocalPath(const char* name)
{
    return QDir(IO::StorageFolders::LocalFolder().Path()).filePath(QString::fromLatin1(name));
}

QByteArray ReadLocal(const char* name)
{
    QFile file(LocalPath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteLocal(const char* name, const QByteArray& bytes)
{
    QSaveFile file(LocalPath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    ASSERT_TRUE(file.commit());
}

Effect* ShownEffect()
{
    return qobject_cast<Effect*>(AppModel::CurrentModel().RootFrame()->Content());
}

// The word the start shows once the launch's own events have run.
QString WordAtStart()
{
    const auto shown = [] { return MessageQueue::ShownLasting() ? MessageQueue::ShownLasting() : MessageQueue::Shown(); };
    PumpShellUntil([&] { return shown() != nullptr; }, 1500);
    return shown() ? shown()->Text() : QString();
}

class EffectKeepingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qputenv("QUORBEL_ASSETS", QStringLiteral(QUORBEL_PROJECT_SOURCE_DIR "/assets").toUtf8());
        Platform::PageRegistry::Register<Editor>("Editor");
        RegisterEffectPage();
        Effect::ShowError = [](const QString& message) { ADD_FAILURE() << message.toStdString(); };
    }
    void TearDown() override
    {
        Effect::ShowError = nullptr;
        qunsetenv("QUORBEL_ASSETS");
    }

    const Testing::QuorbelHomeGuard home;
};

TEST_F(EffectKeepingTest, ALookChosenWithItsStrengthOrAppliedComesBackAfterAKill)
{
    const auto [bwMenu, bw] = EfectCategoris::GetEffectIndex(QStringLiteral("B&W"));
    // The page's picture as Apply left it.
    QImage applied;
    const auto picture = [](const Effect& page) {
        const MyImage& top = *page.working._source_images.back();
        return QImage(top.ImageBuffer().data(), top.PixelWidth(), top.PixelHeight(), QImage::Format_ARGB32).copy();
    };
    const struct Case {
        const char* what;
        // After B&W is chosen and its strength moved to 60.
        std::function<void(Effect&)> then;
        bool lookBack;
        bool appliedBack;
    } cases[] = {
        {"left chosen", [](Effect&) {}, true, false},
        {"reset before the kill", [](Effect& page) { Testing::Settle(page.resetBtn_Click_1()); }, false, false},
        {"applied before the kill",
         [&](Effect& page) {
             Testing::Settle(page.ApplyBtn_Click_1());
             applied = picture(page);
             ASSERT_TRUE(PumpShellUntil([&] { return !page.AppliedPictureState().isEmpty(); }, Testing::BusyMachineMs));
         },
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(SuspensionManager::SessionStateFilePath());
        IO::WFile photo(QStringLiteral("Photos/kept.png"));
        QDir().mkpath(QFileInfo(photo.FileFullPath()).absolutePath());
        QFile::remove(photo.FileFullPath());
        ASSERT_TRUE(QFile::copy(TestData + QStringLiteral("/coffee.png"), photo.FileFullPath()));
        QByteArray runEndAtKill;
        QByteArray sessionAtKill;
        {
            Testing::LaunchedApp first;
            Editor* editor = Testing::OpenEditorWith(photo);
            ASSERT_NE(editor, nullptr);
            editor->EffectsButton_OnClick();
            Effect* page = ShownEffect();
            ASSERT_NE(page, nullptr);
            ASSERT_TRUE(PumpShellUntil([&] { return page->IsReady(); }, Testing::BusyMachineMs));
            page->PanelOfMask->SetSelectedItemState(bw - 1, bwMenu);
            Testing::Settle(page->SelectionSettled());
            ASSERT_EQ(page->_itemIndexOld, bw);
            ASSERT_FALSE(page->gridSettings->slider.empty());
            page->gridSettings->slider.front()->PropsSlider->SetValue(60);
            ASSERT_TRUE(PumpShellUntil([&] { return page->ApplyBtn->isEnabled() && page->Pipeline().IsIdle(); },
                                       Testing::BusyMachineMs));
            // The release that ends the slider's move, as the window sees it.
            QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                                Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(first.app->Window(), &release);
            ASSERT_NO_FATAL_FAILURE(c.then(*page));
            ASSERT_TRUE(first.app->Keeping().IsPending());
            // Kept with the last change in it, then killed: nothing of the
            // run's own end reaches its files.
            ASSERT_TRUE(PumpShellUntil([&] { return !first.app->Keeping().IsPending(); }, Testing::BusyMachineMs));
            ASSERT_TRUE(ReadLocal(SuspensionManager::SessionStateFileName).contains("ChosenLook"));
            runEndAtKill = ReadLocal(App::RunEndFileName);
            sessionAtKill = ReadLocal(SuspensionManager::SessionStateFileName);
        }
        ASSERT_NO_FATAL_FAILURE(WriteLocal(App::RunEndFileName, runEndAtKill));
        ASSERT_NO_FATAL_FAILURE(WriteLocal(SuspensionManager::SessionStateFileName, sessionAtKill));

        Testing::LaunchedApp second;
        EXPECT_EQ(WordAtStart(), AppResources::msg_broken_off_restored());
        Effect* page = ShownEffect();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(PumpShellUntil([&] { return page->IsReady(); }, Testing::BusyMachineMs));
        if (c.lookBack) {
            EXPECT_EQ(page->_menuIndexOld, bwMenu);
            EXPECT_EQ(page->_itemIndexOld, bw);
            EXPECT_EQ(page->PanelOfMask->SelectedIndex(), bw - 1);
            ASSERT_FALSE(page->gridSettings->slider.empty());
            EXPECT_EQ(page->gridSettings->slider.front()->PropsSlider->Value(), 60);
            ASSERT_TRUE(page->parametrs.defaultValue.has_value());
            EXPECT_FLOAT_EQ(page->parametrs.defaultValue->front(), 60.0f);
            EXPECT_EQ(page->parametrs.colorList.front(), 60) << "the mixer weight the strength set";
            EXPECT_TRUE(PumpShellUntil([&] { return page->ApplyBtn->isEnabled() && page->done->isEnabled(); },
                                       Testing::BusyMachineMs));
        } else {
            EXPECT_EQ(page->_itemIndexOld, 0);
            EXPECT_LT(page->PanelOfMask->SelectedIndex(), 0);
        }
        // The applied looks are the page's picture again, to be handed over.
        if (c.appliedBack) {
            EXPECT_TRUE(page->IsChange());
            EXPECT_EQ(picture(*page), applied);
            EXPECT_FALSE(applied.isNull());
        }
        // Left by Close, the editor under it is the one of the killed run.
        second.app->SaveSession(true);
    }
}

} // namespace
} // namespace Quorbel::Editor::Effects
