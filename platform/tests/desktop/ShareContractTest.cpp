#include "platform/desktop/ShareContract.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace Quorbel::Platform {
namespace {

TEST(ShareContractTest, TheFilledPackageGoesToTheHandOffAndNothingWithoutFiles)
{
    ShareContract& contract = ShareContract::ForCurrentView();
    std::vector<DataPackage> handed;
    contract.SetHandOff([&](const DataPackage& package) { handed.push_back(package); });

    // Nobody listening: nothing to hand on.
    EXPECT_FALSE(contract.ShowShareUI());
    EXPECT_TRUE(handed.empty());

    const auto connection = QObject::connect(&contract, &ShareContract::DataRequested, [](DataPackage& package) {
        package.ApplicationName = QStringLiteral("Quorbel");
        package.Title = QStringLiteral("t");
        package.Files.push_back(QStringLiteral("/tmp/x.png"));
    });
    EXPECT_TRUE(contract.ShowShareUI());
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].ApplicationName, QStringLiteral("Quorbel"));
    EXPECT_EQ(handed[0].Files, QStringList{QStringLiteral("/tmp/x.png")});
    QObject::disconnect(connection);
    contract.SetHandOff({});
}

TEST(ShareContractTest, TheClipboardGetsThePictureAndItsFileLink)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = QDir(folder.path()).filePath(QStringLiteral("shared picture.png"));
    QImage picture(5, 3, QImage::Format_ARGB32);
    picture.fill(qRgba(10, 200, 30, 255));
    ASSERT_TRUE(picture.save(path));

    ShareContract::CopyToClipboard({QStringLiteral("Quorbel"), QStringLiteral("t"), {path}});
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->urls(), QList<QUrl>{QUrl::fromLocalFile(path)});
    ASSERT_TRUE(data->hasImage());
    const QImage copied = qvariant_cast<QImage>(data->imageData()).convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(copied.size(), QSize(5, 3));
    EXPECT_EQ(copied.pixel(2, 1), qRgba(10, 200, 30, 255));
}

} // namespace
} // namespace Quorbel::Platform
