#include "shell/tests/window/ShellTestApp.h"

#include "tests/support/QuorbelHomeGuard.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

// The libraries a process has mapped, one path a line.
QString MappedLibraries(qint64 pid)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(maps.readAll());
}

// The browser engine, with the OpenGL stack it sets up, is a large part of a
// start: the program loads it only with its first web page, so a start that
// opens a photo in the editor never maps it.
TEST(ProgramStartTest, OpeningAPhotoLoadsNoWebEngine)
{
    const QString photo = QDir(Testing::CurrentQuorbelHome()).filePath(QStringLiteral("photo.png"));
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(photo, "PNG"));

    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUORBEL_PRINT_FIRST_FRAME"), QStringLiteral("1"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::SeparateChannels);
    program.start(QString::fromUtf8(QUORBEL_EXECUTABLE), {photo});
    ASSERT_TRUE(program.waitForStarted(5000));
    bool drawn = false;
    while (!drawn && program.waitForReadyRead(Testing::BusyMachineMs)) {
        while (program.canReadLine())
            drawn = drawn || program.readLine().startsWith("quorbel: picture drawn");
    }
    ASSERT_TRUE(drawn) << program.readAllStandardError().toStdString();

    const QString libraries = MappedLibraries(program.processId());
    EXPECT_FALSE(libraries.isEmpty());
    EXPECT_FALSE(libraries.contains(QLatin1String("libQt6WebEngineCore"))) << "the web engine was loaded";
    EXPECT_FALSE(libraries.contains(QLatin1String("libquorbel_web_engine"))) << "the web page module was loaded";

    program.terminate();
    EXPECT_TRUE(program.waitForFinished(15000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

} // namespace
} // namespace Quorbel
