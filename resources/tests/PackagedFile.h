#pragma once

#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

namespace Quorbel::Testing {

// Checks that a package address ("ms-appx:///Assets/…") the code names is a
// file of the program's own assets/ folder.
inline void ExpectPackagedFile(const QString& address)
{
    const QString prefix = QStringLiteral("ms-appx:///");
    ASSERT_TRUE(address.startsWith(prefix)) << address.toStdString();
    const QString path = QStringLiteral(QUORBEL_SOURCE_ASSETS) + u'/' + address.mid(prefix.size());
    EXPECT_TRUE(QFileInfo(path).isFile()) << "missing from assets/: " << address.toStdString();
}

} // namespace Quorbel::Testing
