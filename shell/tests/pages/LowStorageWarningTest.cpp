// A page that becomes active checks the free space of the local folder's
// volume: below 50 MB the user is warned, once while the warning is up.
#include "shell/tests/window/ShellTestApp.h"

#include "shell/window/CoreFrame.h"
#include "shell/pages/CorePage.h"

#include "foundation/info/DeviceSpaceManager.h"
#include "platform/ui/PageRegistry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Testing::LaunchedApp;
using Testing::PumpShellUntil;

class StoragePage final : public CorePage {};

QCoro::Task<quint64> Reading(quint64 bytes)
{
    co_return bytes;
}

QList<QMessageBox*> VisibleWarnings()
{
    QList<QMessageBox*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            shown << box;
    }
    return shown;
}

TEST(LowStorageWarningTest, AnActivatedPageWarnsOnceWhileSpaceIsShort)
{
    const LaunchedApp launched;
    Platform::PageRegistry::Register<StoragePage>("StoragePage");
    DeviceSpaceManager& manager = DeviceSpaceManager::Instance();
    // The home page's own check ends first.
    ASSERT_TRUE(PumpShellUntil([&] { return !manager.IsErrorMessageShowing(); }));
    ASSERT_TRUE(VisibleWarnings().isEmpty());

    quint64 freeBytes = 49ull * 1024 * 1024;
    manager.SetFreeSpaceSource([&freeBytes] { return Reading(freeBytes); });
    auto* frame = new CoreFrame;
    frame->Navigate("StoragePage");
    auto* page = dynamic_cast<StoragePage*>(frame->Content());
    ASSERT_NE(page, nullptr);
    launched.Presenter().Present(frame);
    ASSERT_TRUE(PumpShellUntil([&] { return page->IsActivated() && !VisibleWarnings().isEmpty(); }));
    ASSERT_EQ(VisibleWarnings().size(), 1);
    EXPECT_EQ(VisibleWarnings().first()->windowTitle(), QStringLiteral("Low storage"));

    // The home page becomes active again under the open warning: no second.
    // (The reading here answers at once, so a check runs to its warning
    // within the activation.)
    launched.Presenter().Dismiss(frame);
    delete frame;
    ASSERT_TRUE(PumpShellUntil([&] { return launched.Home()->IsActivated(); }));
    ASSERT_EQ(VisibleWarnings().size(), 1);

    // Closed, and with room again, the next activation warns of nothing.
    VisibleWarnings().first()->buttons().first()->click();
    ASSERT_TRUE(PumpShellUntil([&] { return !manager.IsErrorMessageShowing() && VisibleWarnings().isEmpty(); }));
    freeBytes = 50ull * 1024 * 1024;
    auto* again = new CoreFrame;
    again->Navigate("StoragePage");
    launched.Presenter().Present(again);
    auto* second = dynamic_cast<StoragePage*>(again->Content());
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(PumpShellUntil([&] { return second->IsActivated() && !manager.IsErrorMessageShowing(); }));
    EXPECT_TRUE(VisibleWarnings().isEmpty());
    launched.Presenter().Dismiss(again);
    delete again;
    manager.SetFreeSpaceSource([] { return Reading(quint64(1) << 40); });
}

} // namespace
} // namespace Quorbel
