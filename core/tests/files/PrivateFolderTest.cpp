/*
 * Checks the rules by which a folder or a local connection counts as the current user's own. The
 * folder tests set modes with chmod and then ask PrivateFolder, StorageFolders and
 * FolderWriteProbe about the result; EnvironmentValue confines changes of the environment to a
 * scope. The peer test uses both ends of a socket pair and, when run by the superuser, a forked
 * child that connects under another user id.
 */
#include "core/files/FolderWriteProbe.h"
#include "core/files/PrivateFolder.h"
#include "core/files/StorageFolders.h"
#include "core/net/LocalPeer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <cstring>
#include <optional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace Quorbel::IO {
namespace {

// Uses lstat, so a link is not followed. The mask keeps the permission bits with setuid, setgid
// and sticky and drops the file type; a path that cannot be read gives 0.
mode_t ModeOf(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// Sets an environment variable for the test's span, or unsets it.
class EnvironmentValue {
public:
    // The initialisers save the old state before the body changes it. m_had is needed because
    // qgetenv gives an empty array both for an unset variable and for one set to nothing.
    EnvironmentValue(const char* name, std::optional<QByteArray> value)
        : m_name(name), m_had(qEnvironmentVariableIsSet(name)), m_previous(qgetenv(name))
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~EnvironmentValue()
    {
        if (m_had)
            qputenv(m_name, m_previous);
        else
            qunsetenv(m_name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* m_name;
    bool m_had;
    QByteArray m_previous;
};

TEST(PrivateFolderTest, OnlyAFolderOfTheUsersOwnThatNoOneElseEntersIsPrivate)
{
    const QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString open = root.filePath("open");
    ASSERT_TRUE(QDir().mkpath(open));
    // Set explicitly, because the mode of a folder made by mkpath depends on the process's umask.
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0755), 0);
    EXPECT_FALSE(PrivateFolder::IsPrivate(open));
    // Made private where it stood, and one that did not exist yet made so.
    EXPECT_TRUE(PrivateFolder::Ensure(open));
    EXPECT_EQ(ModeOf(open), 0700u);
    // Neither "a" nor "b" exists, so Ensure has to make the parents as well.
    const QString fresh = root.filePath("a/b/run");
    EXPECT_TRUE(PrivateFolder::Ensure(fresh));
    EXPECT_EQ(ModeOf(fresh), 0700u);
    EXPECT_TRUE(PrivateFolder::IsPrivate(fresh));
    // A link to a private folder is not one: whoever made it chose the target.
    const QString link = root.filePath("link");
    ASSERT_TRUE(QFile::link(fresh, link));
    EXPECT_FALSE(PrivateFolder::IsPrivate(link));
    QString reason;
    // Ensure refuses the link although its target is already private, and fills in the reason.
    EXPECT_FALSE(PrivateFolder::Ensure(link, &reason));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_FALSE(PrivateFolder::IsPrivate(root.filePath("missing")));
}

TEST(PrivateFolderTest, TheRuntimeFolderIsTheSessionsOnlyWhenItIsPrivate)
{
    const QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString session = root.filePath("session");
    ASSERT_TRUE(QDir().mkpath(session));
    // Without QUORBEL_HOME the folders are the user's own; only their paths
    // are asked for here, nothing is made.
    const EnvironmentValue home("QUORBEL_HOME", std::nullopt);
    const QString own = QDir::cleanPath(StorageFolders::LocalFolder().Path() + "/run");
    struct Case {
        const char* name;
        std::optional<QByteArray> runtime;
        mode_t mode;
        QString expected;
    } const cases[] = {
        {"private", QFile::encodeName(session), 0700, session},
        {"others may enter", QFile::encodeName(session), 0755, own},
        {"others may write", QFile::encodeName(session), 0777, own},
        {"relative", QByteArray("session"), 0700, own},
        {"unset", std::nullopt, 0700, own},
    };
    // One folder serves all the cases and only its mode and the variable change. "relative" keeps
    // mode 0700, so the form of the path alone makes it fall back to own.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::chmod(QFile::encodeName(session).constData(), c.mode), 0);
        const EnvironmentValue runtime("XDG_RUNTIME_DIR", c.runtime);
        // The answer has to be worked out at each call: the first two cases set the same variable,
        // yet the first expects session and the second own.
        EXPECT_EQ(StorageFolders::RuntimeFolder().Path(), c.expected);
    }
}

TEST(PrivateFolderTest, AFolderThatCannotHoldAFileIsSaidSo)
{
    const QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    EXPECT_EQ(FolderWriteProbe::Probe(root.filePath("local")), FolderWriteProbe::State::Writable);
    // The probe must leave nothing behind, hidden files included.
    EXPECT_EQ(QDir(root.filePath("local")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList());
    // A file where the folder should be: nothing can be written below it.
    QFile blocker(root.filePath("file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // A file in the middle of a path stops the superuser too, which permission bits would not do,
    // so the case holds for any user running it.
    EXPECT_EQ(FolderWriteProbe::Probe(root.filePath("file/local")), FolderWriteProbe::State::Refused);
}

// A listening socket in a folder anyone may enter, and its path.
struct OpenListener {
    // The destructor's body closes the socket first; after that this member removes the folder
    // with the socket file in it.
    QTemporaryDir folder;
    QString path;
    int descriptor = -1;

    // Folder and socket both get mode 0777, because connecting on Linux needs search permission on
    // the path and write permission on the socket, and the child connects as another user.
    OpenListener()
    {
        ::chmod(QFile::encodeName(folder.path()).constData(), 0777);
        path = folder.filePath("socket");
        descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(path);
        // The extra byte copies the terminating null that QByteArray keeps behind its data.
        std::memcpy(address.sun_path, native.constData(), static_cast<size_t>(native.size()) + 1);
        ::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ::chmod(native.constData(), 0777);
        ::listen(descriptor, 1);
    }
    ~OpenListener() { ::close(descriptor); }
};

TEST(LocalPeerTest, TheOtherEndOfALocalConnectionIsNamedByItsUser)
{
    int pair[2];
    // Both ends belong to this process, so the peer's user is the test's own.
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
    EXPECT_EQ(Net::LocalPeer::UserId(pair[0]), ::geteuid());
    EXPECT_TRUE(Net::LocalPeer::IsThisUser(pair[0]));
    ::close(pair[0]);
    ::close(pair[1]);
    // With no valid socket the answer is false, so a failed lookup does not count as this user.
    EXPECT_FALSE(Net::LocalPeer::IsThisUser(-1));

    // Another user's process connecting: only the superuser can start one.
    if (::geteuid() != 0)
        GTEST_SKIP() << "a second user id needs the superuser";
    constexpr uid_t other = 65534;
    // The listener is listening before the fork, so the child cannot try to connect too early.
    const OpenListener listener;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Built before the fork, so the child need not allocate memory, which might hang if another
    // thread held the heap's lock at that moment.
    const QByteArray native = QFile::encodeName(listener.path);
    std::memcpy(address.sun_path, native.constData(), static_cast<size_t>(native.size()) + 1);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The exit code tells the parent which step failed: 2 for changing the ids, 3 for connecting,
    // 4 for a listener that does not appear as user 0. The group ids change first, because the
    // process loses the right to do so once it has given up its user id.
    if (child == 0) {
        // Only plain calls between fork and exit.
        if (::setresgid(other, other, other) != 0 || ::setresuid(other, other, other) != 0)
            ::_exit(2);
        const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
            ::_exit(3);
        // The listener's user, as the connecting side sees it.
        ucred credentials{};
        socklen_t size = sizeof credentials;
        ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &size);
        // This read waits until the parent closes its end, which keeps the child alive while the
        // parent asks who is connected.
        char byte = 0;
        ::read(socket, &byte, 1);
        ::_exit(credentials.uid == 0 ? 0 : 4);
    }
    const int accepted = ::accept(listener.descriptor, nullptr, nullptr);
    ASSERT_GE(accepted, 0);
    EXPECT_EQ(Net::LocalPeer::UserId(accepted), other);
    EXPECT_FALSE(Net::LocalPeer::IsThisUser(accepted));
    ::close(accepted);
    // The accepted socket has to be closed by now: the child would otherwise stay in its read and
    // waitpid would not return.
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

} // namespace
} // namespace Quorbel::IO
