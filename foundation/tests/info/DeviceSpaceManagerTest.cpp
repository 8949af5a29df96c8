#include "foundation/info/DeviceSpaceManager.h"

#include "core/tests/async/AsyncTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <stdexcept>

using namespace Quorbel;

namespace {

QCoro::Task<quint64> Fixed(quint64 bytes)
{
    co_return bytes;
}

int VisibleWarnings()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        count += qobject_cast<QMessageBox*>(widget) && widget->isVisible();
    return count;
}

} // namespace

TEST(DeviceSpaceManager, ThresholdIsFiftyMegabytes)
{
    EXPECT_TRUE(DeviceSpaceManager::IsEnoughFreeSpace(52'428'800));
    EXPECT_FALSE(DeviceSpaceManager::IsEnoughFreeSpace(52'428'799));
    EXPECT_FALSE(DeviceSpaceManager::IsEnoughFreeSpace(0));

    DeviceSpaceManager& manager = DeviceSpaceManager::Instance();
    EXPECT_TRUE(manager.Timer().isActive());
    EXPECT_EQ(manager.Timer().intervalAsDuration(), std::chrono::minutes(3));
    // The real measurement of the test's own folder answers.
    auto real = manager.IsEnoughFreeSpace();
    EXPECT_TRUE(Testing::Settle(real).IsCompletedSuccessfully());
}

TEST(DeviceSpaceManager, OneWarningAtATimeAndAgainAfterClosing)
{
    DeviceSpaceManager& manager = DeviceSpaceManager::Instance();
    quint64 freeBytes = 52'428'800;
    manager.SetFreeSpaceSource([&freeBytes] { return Fixed(freeBytes); });

    manager.CheckingForEnoughFreeSpace();
    ASSERT_TRUE(Testing::PumpUntil([&] { return !manager.IsErrorMessageShowing(); }));
    EXPECT_EQ(VisibleWarnings(), 0);

    freeBytes = 52'428'799;
    manager.CheckingForEnoughFreeSpace();
    manager.CheckingForEnoughFreeSpace();
    ASSERT_TRUE(Testing::PumpUntil([&] { return manager.Warning() != nullptr && manager.Warning()->isVisible(); }));
    manager.CheckingForEnoughFreeSpace();
    QCoreApplication::processEvents();
    EXPECT_EQ(VisibleWarnings(), 1);
    EXPECT_TRUE(manager.IsErrorMessageShowing());
    QMessageBox* warning = manager.Warning();
    EXPECT_EQ(warning->windowTitle(), "Low storage");
    EXPECT_EQ(warning->text(), "Your phone is low on storage. We recommend having at least 250MB of free space.");
    ASSERT_EQ(warning->buttons().size(), 1);
    EXPECT_EQ(warning->buttons().first()->text(), "OK");

    warning->buttons().first()->click();
    ASSERT_TRUE(Testing::PumpUntil([&] { return !manager.IsErrorMessageShowing(); }));
    ASSERT_TRUE(Testing::PumpUntil([&] { return manager.Warning() == nullptr; }));

    // Still low: the next check warns again.
    manager.CheckingForEnoughFreeSpace();
    ASSERT_TRUE(Testing::PumpUntil([&] { return manager.Warning() != nullptr && manager.Warning()->isVisible(); }));
    manager.Warning()->reject();
    ASSERT_TRUE(Testing::PumpUntil([&] { return !manager.IsErrorMessageShowing(); }));

    // A failed measurement shows nothing and does not stop later checks.
    manager.SetFreeSpaceSource([]() -> QCoro::Task<quint64> {
        throw std::runtime_error("no volume");
        co_return quint64(0);
    });
    auto failing = manager.CheckAsync();
    EXPECT_TRUE(Testing::Settle(failing).IsCompletedSuccessfully());
    EXPECT_FALSE(manager.IsErrorMessageShowing());
    EXPECT_EQ(VisibleWarnings(), 0);
}
