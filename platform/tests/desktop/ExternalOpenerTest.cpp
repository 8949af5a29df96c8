#include "platform/desktop/ExternalOpener.h"
#include "platform/desktop/FileModes.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace Quorbel::Platform {
namespace {

// The program writes with the umask 077; what the desktop opens for it is the
// user's, started with the umask the program was started with. The address
// reaches the opener whole, as one argument.
TEST(ExternalOpenerTest, TheOpenerRunsWithTheUsersUmaskAndTakesTheAddressWhole)
{
    const QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString said = bin.filePath("said");
    {
        QFile opener(bin.filePath("xdg-open"));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
        opener.write(QStringLiteral("#!/bin/sh\n{ umask; printf '%s\\n' \"$#\" \"$1\"; } >'%1.part' && mv '%1.part' '%1'\n")
                         .arg(said)
                         .toUtf8());
        opener.close();
        ASSERT_TRUE(opener.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()) + ':' + path);
    const mode_t callers = ::umask(022);
    FileModes::MakeCreationsPrivate();
    const QUrl address(QStringLiteral("https://example.org/a b?q=1&x=$(touch hacked);'"));
    const bool started = ExternalOpener::Open(address);
    ::umask(callers);
    qputenv("PATH", path);
    ASSERT_TRUE(started);

    const QDeadlineTimer limit(10000);
    while (!QFile::exists(said) && !limit.hasExpired())
        QThread::msleep(20);
    QFile answer(said);
    ASSERT_TRUE(answer.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(answer.readAll()).split(u'\n'),
              (QStringList{QStringLiteral("0022"), QStringLiteral("1"), address.toString(QUrl::FullyEncoded), QString()}));
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("hacked")));
}

} // namespace
} // namespace Quorbel::Platform
