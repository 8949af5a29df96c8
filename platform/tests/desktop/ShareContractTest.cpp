/*
 * Checks what ShareContract puts on the clipboard and when it calls the opener that would start a
 * program. A DataRequested handler fills the package, ShowShareUIAsync passes it on, and the
 * result tells how far it got. The opener is replaced by a coroutine that records the package, so
 * no program is started. The contract is reached through ForCurrentView() and is not owned by a
 * test, so each test that sets a handler and opener takes them off again.
 */
#include "platform/desktop/ShareContract.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <optional>

namespace Quorbel::Platform {
namespace {

// The task's value, running the event loop until it has one.
template<typename T>
T Await(QCoro::Task<T> task)
{
    // Stays empty until the task has finished, which keeps "no result yet" apart from a result
    // that equals T{}.
    std::optional<T> value;
    // Parameters, not captures: the coroutine outlives the lambda object.
    auto waiting = [](QCoro::Task<T>& awaited, std::optional<T>& into) -> QCoro::Task<void> {
        into = co_await awaited;
    }(task, value);
    QElapsedTimer timer;
    timer.start();
    // A task that finished at once skips the loop. Otherwise events are processed for at most two
    // seconds, so a task that never completes fails the test instead of hanging it.
    while (!value && timer.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(value.has_value());
    // After a timeout the caller still gets a default value, so T must be default constructible.
    return value.value_or(T{});
}

TEST(ShareContractTest, AFilledPackageGoesToTheClipboardAndThenToAProgramIfOneTakesIt)
{
    ShareContract& contract = ShareContract::ForCurrentView();
    std::vector<DataPackage> handed;
    // Captured by reference: changing it later changes the answer of the opener already set.
    bool programTakes = true;
    contract.SetOpener([&](DataPackage package) -> QCoro::Task<bool> {
        handed.push_back(package);
        co_return programTakes;
    });

    // Nobody listening: nothing to hand on.
    EXPECT_EQ(Await(contract.ShowShareUIAsync()), ShareResult::NothingToShare);
    EXPECT_TRUE(handed.empty());

    // The test does not create this file; only the path in the package and the link on the
    // clipboard are compared.
    const QString file = QStringLiteral("/tmp/x.png");
    const auto connection = QObject::connect(&contract, &ShareContract::DataRequested, [&](DataPackage& package) {
        package.ApplicationName = QStringLiteral("Quorbel");
        package.Title = QStringLiteral("t");
        package.Files.push_back(file);
    });
    // Both answers must leave the same link on the clipboard; only the result differs.
    for (const bool takes : {true, false}) {
        SCOPED_TRACE(takes ? "a program takes it" : "no program takes it");
        programTakes = takes;
        handed.clear();
        // Emptied in each round, so the link found below cannot be left over from the round
        // before.
        QGuiApplication::clipboard()->clear();
        EXPECT_EQ(Await(contract.ShowShareUIAsync()), takes ? ShareResult::HandedOn : ShareResult::OnClipboardOnly);
        ASSERT_EQ(handed.size(), 1u);
        EXPECT_EQ(handed[0].ApplicationName, QStringLiteral("Quorbel"));
        EXPECT_EQ(handed[0].Files, QStringList{file});
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->urls(), QList<QUrl>{QUrl::fromLocalFile(file)});
    }
    // Handler and opener refer to locals of this test, so both are removed before those go out of
    // scope.
    QObject::disconnect(connection);
    contract.SetOpener({});
}

TEST(ShareContractTest, ATextAloneGoesToTheClipboardAsTextAndToNoProgram)
{
    ShareContract& contract = ShareContract::ForCurrentView();
    int opened = 0;
    // Would report success if it were called, so a wrong call shows in the counter as well as in
    // the result.
    contract.SetOpener([&](DataPackage) -> QCoro::Task<bool> {
        ++opened;
        co_return true;
    });
    const QString text = QStringLiteral("Check out what @u made with #Quorbel https://example.test/i/p1");
    const auto connection = QObject::connect(&contract, &ShareContract::DataRequested,
                                             [&](DataPackage& package) { package.Text = text; });
    QGuiApplication::clipboard()->clear();
    EXPECT_EQ(Await(contract.ShowShareUIAsync()), ShareResult::TextOnClipboard);
    EXPECT_EQ(opened, 0);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->text(), text);
    EXPECT_FALSE(data->hasUrls());
    EXPECT_FALSE(data->hasImage());
    QObject::disconnect(connection);
    contract.SetOpener({});
}

TEST(ShareContractTest, TheClipboardGetsThePictureAndItsFileLink)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The space in the name checks that the link is built from the path as a whole.
    const QString path = QDir(folder.path()).filePath(QStringLiteral("shared picture.png"));
    // Unequal sides make swapped width and height visible in the size check.
    QImage picture(5, 3, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 200, 30, 255));
    ASSERT_TRUE(picture.save(path));

    ShareContract::CopyToClipboard({QStringLiteral("Quorbel"), QStringLiteral("t"), {path}, QString()});
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->urls(), QList<QUrl>{QUrl::fromLocalFile(path)});
    ASSERT_TRUE(data->hasImage());
    // The clipboard may hold the picture in another pixel format; converting first makes the pixel
    // comparison independent of that.
    const QImage copied = qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(copied.size(), QSize(5, 3));
    EXPECT_EQ(copied.pixel(2, 1), qRgba(10, 200, 30, 255));
}

} // namespace
} // namespace Quorbel::Platform
