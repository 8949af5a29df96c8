#include "core/files/WFileParameter.h"

#include "tests/support/QuorbelHomeGuard.h"

#include <QVariantMap>

#include <gtest/gtest.h>

using namespace Quorbel::IO;
using Quorbel::Testing::CurrentQuorbelHome;

// A file handed to the next page as a parameter comes back as the same file:
// the same place on the disk, the same credits and kind, also when it lies in
// a folder of its own; the parameter holds plain values only.
TEST(WFileParameter, AFileComesBackWhereItLiesWithItsCreditsAndKind)
{
    const QString home = CurrentQuorbelHome();
    WFile local(QStringLiteral("edited/a.png"), QStringLiteral("p1,"));
    WFile temporary(QStringLiteral("Temp/b.jpg"));
    temporary.IsSticker = true;
    WFile own(QStringLiteral("c.png"), StorageFolder(home + QStringLiteral("/downloads"), true), QStringLiteral("p9,"));
    for (const WFile& file : {local, temporary, own}) {
        SCOPED_TRACE(file.FileFullPath().toStdString());
        const QVariant parameter = WFileParameter::ToParameter(file);
        ASSERT_EQ(parameter.typeId(), QMetaType::QVariantMap);
        const QVariantMap map = parameter.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            EXPECT_TRUE(it.value().typeId() == QMetaType::QString || it.value().typeId() == QMetaType::Bool)
                << it.key().toStdString();
        const WFile back = WFileParameter::FromParameter(parameter);
        EXPECT_EQ(back.FileFullPath(), file.FileFullPath());
        EXPECT_EQ(back.BaseFolder().IsReadOnly(), file.BaseFolder().IsReadOnly());
        EXPECT_EQ(back.OriginSources, file.OriginSources);
        EXPECT_EQ(back.IsSticker, file.IsSticker);
    }
    EXPECT_EQ(WFileParameter::FromParameter(QStringLiteral("Temp/d.png")).FileFullPath(),
              WFile(QStringLiteral("Temp/d.png")).FileFullPath());
    EXPECT_THROW(WFileParameter::FromParameter(QVariant(3)), std::invalid_argument);
}
