#include "foundation/pictures/PictureFailureText.h"

#include "core/files/DiskOperations.h"
#include "core/files/WFile.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "tests/support/QuorbelHomeGuard.h"

#include <QDir>
#include <QFile>
#include <QFuture>
#include <QImage>
#include <QtConcurrent/QtConcurrentRun>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

namespace Quorbel {
namespace {

// Whether something holds the FIFO open for reading now: a writer that does
// not wait opens only then (ENXIO otherwise), and so also lets such a reader
// go on.
bool SomeoneReads(const QString& fifo)
{
    const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
    if (writer < 0)
        return false;
    ::close(writer);
    return true;
}

// Each road in (the command line asks the file system at once, the chooser
// and the share read and decode small) names an odd file by its reason, in the
// same words, and never opens a pipe: opening it would wait for a writer.
TEST(PictureFailureTextTest, AnOddFileIsNamedByItsReasonAndAPipeIsNeverOpened)
{
    const QDir dir(Testing::CurrentQuorbelHome());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("holiday")));
    const QString fifo = dir.filePath(QStringLiteral("photo.jpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // 20 GiB that take no room: what truncate makes.
    const QString sparse = dir.filePath(QStringLiteral("huge.jpg"));
    {
        QFile file(sparse);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xFF\xD8\xFF", 3);
        ASSERT_TRUE(file.resize(20LL * 1024 * 1024 * 1024));
    }
    const QString sea = dir.filePath(QStringLiteral("sea.png"));
    QImage picture(32, 24, QImage::Format_ARGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(sea));
    struct Case {
        QString path;
        QString message;
    } const cases[] = {
        {dir.filePath(QStringLiteral("holiday")), QStringLiteral("holiday is a folder, not a picture.")},
        {fifo, QStringLiteral("photo.jpg is not a regular file: it is a device or a pipe, not a picture.")},
        {QStringLiteral("/dev/zero"), QStringLiteral("zero is not a regular file: it is a device or a pipe, not a picture.")},
        {sparse, QStringLiteral("huge.jpg is too large to open: the file takes 20.0 GB.")},
        {dir.filePath(QStringLiteral("gone.png")),
         QStringLiteral("gone.png cannot be found. It may have been moved or deleted.")},
        {sea, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(PictureFailureText::ProblemOnDisk(c.path), c.message);
        // Run on the pool; a pipe opened there would hold its thread until a
        // writer came, which the probe then is.
        auto checking = PictureFailureText::ProblemOf(c.path);
        std::optional<TaskOutcome<QString>> outcome;
        auto settling = Testing::Detail::SettleInto(checking, outcome);
        bool read = false;
        ASSERT_TRUE(Testing::PumpUntil(
            [&] {
                read = read || (c.path == fifo && SomeoneReads(fifo));
                return outcome.has_value() || read;
            },
            std::chrono::minutes(1)));
        EXPECT_FALSE(read) << "the pipe was opened";
        ASSERT_TRUE(Testing::PumpUntil([&] { return outcome.has_value(); }));
        EXPECT_EQ(outcome->Value(), c.message);
    }
    EXPECT_FALSE(SomeoneReads(fifo));

    // The file layer refuses to open a pipe or a device as well. Opened on
    // the pool, where a pipe opened would wait for the probe as its writer.
    for (const QString& path : {fifo, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        QFuture<QString> opening = QtConcurrent::run([path] {
            try {
                IO::Detail::OpenDiskFile(IO::Detail::ResolveTarget(IO::WFile(path)), IO::FileMode::Open,
                                         IO::FileAccess::Read);
            } catch (const std::exception& error) {
                return PictureFailureText::For(error, path);
            }
            return QString();
        });
        bool read = false;
        ASSERT_TRUE(Testing::PumpUntil(
            [&] {
                read = read || SomeoneReads(fifo);
                return opening.isFinished();
            },
            std::chrono::minutes(1)));
        EXPECT_FALSE(read) << "the pipe was opened";
        EXPECT_EQ(opening.result(), PictureFailureText::ProblemOnDisk(path));
    }
    EXPECT_FALSE(SomeoneReads(fifo));
}

} // namespace
} // namespace Quorbel
