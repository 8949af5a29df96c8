/*
 * Checks how a session gets from live pages to the session file and back, and how command lines
 * become activation requests. Pages put their values into a page state, the frame's state goes
 * into SuspensionManager's shared map, and Save writes that map as XML. Restore reads the file
 * into frames that must already exist under the same key. Because the map outlives single frames,
 * the tests clear it between a save and a restore, so that what comes back can only have come from
 * the file. Damaged input of each tested sort has to end in an exception, an empty result or the
 * loss of one value.
 */
#include "shell/window/ActivationRequest.h"
#include "shell/window/AppModel.h"
#include "shell/window/CoreFrame.h"
#include "shell/window/RootGridPresenter.h"
#include "shell/window/SessionStateXml.h"
#include "shell/window/SuspensionManager.h"
#include "shell/pages/CorePage.h"

#include "platform/ui/PageRegistry.h"
#include "tests/support/FileSizeLimit.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QObject>
#include <QWidget>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

// A page that keeps one text in its state.
class NotePage final : public CorePage {
public:
    QString Note;
    // PageState is null when the page is opened with nothing kept for it. The note then becomes
    // empty, so a text left over from earlier can't pass for a restored one.
    void LoadState(LoadStateEventArgs& e) override
    {
        Note = e.PageState ? e.PageState->value("note").toString() : QString();
    }
    void SaveState(SaveStateEventArgs& e) override { e.PageState.insert("note", Note); }
};

// Null when the frame is empty or shows another type of page. Callers that have just navigated to
// NotePage use the result unchecked; after a Restore it is tested first.
NotePage* Shown(CoreFrame& frame)
{
    return dynamic_cast<NotePage*>(frame.Content());
}

// A page that keeps a text and a date and time, which may be invalid (never
// set), in its state.
class DatedPage final : public CorePage {
public:
    QString Note;
    QDateTime When;
    // The value as it came from the state, before conversion. toDateTime() gives an invalid date
    // both for a stored unset date and for a missing value; only the variant's type tells the two
    // apart.
    QVariant StoredWhen;
    void LoadState(LoadStateEventArgs& e) override
    {
        Note = e.PageState ? e.PageState->value("note").toString() : QString();
        StoredWhen = e.PageState ? e.PageState->value("when") : QVariant();
        When = StoredWhen.toDateTime();
    }
    void SaveState(SaveStateEventArgs& e) override
    {
        e.PageState.insert("note", Note);
        e.PageState.insert("when", When);
    }
};

class ShellStartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Platform::PageRegistry::Register<NotePage>("NotePage");
        Platform::PageRegistry::Register<DatedPage>("DatedPage");
        // The map is static and would carry one test's frames into the next. Only memory is
        // cleared here: a session file on disk stays.
        SuspensionManager::SessionState().clear();
    }
};

TEST_F(ShellStartupTest, SessionStateXmlRoundTripsPlainValuesAndRefusesTheRest)
{
    // The values sit at the edges of their types: 1 << 40 doesn't fit in 32 bits, 0.1 has no exact
    // binary form, the text needs XML escaping, and the null and the unset date must survive as
    // entries.
    const QVariantMap state{{"text", QString("a <b> & \"c\"")},
                            {"int", 7},
                            {"long", qint64(1) << 40},
                            {"double", 0.1},
                            {"bool", false},
                            {"null", QVariant()},
                            {"time", QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC)},
                            {"no time", QDateTime()},
                            {"nested", QVariantMap{{"Page-0", QVariantMap{{"k", QString("v")}}}}}};
    EXPECT_EQ(SessionStateXml::Read(SessionStateXml::Write(state)), state);

    // A type the format doesn't hold is refused on writing, so the loss shows at the save and not
    // at the next start.
    EXPECT_THROW(SessionStateXml::Write({{"list", QVariantList{1}}}), SessionStateXmlError);
    // The last two bad inputs are copies of this text with one word replaced. Should Write stop
    // using those words, the replacement would change nothing, Read would accept the text and the
    // test would fail.
    const QByteArray good = SessionStateXml::Write({{"k", QString("v")}});
    for (const QByteArray& bad : {QByteArray(), QByteArray("not xml"), good.left(good.size() / 2),
                                  QByteArray("<?xml version=\"1.0\"?><other/>"),
                                  QByteArray(good).replace("xsd:string", "xsd:bogus"),
                                  QByteArray(good).replace("UTF-8", "ISO-8859-1")})
        EXPECT_THROW(SessionStateXml::Read(bad), SessionStateXmlError) << bad.constData();
}

TEST_F(ShellStartupTest, PageStateFollowsNewBackForwardAndSurvivesASaveAndRestore)
{
    {
        CoreFrame frame("RootFrame");
        frame.Navigate("NotePage");
        Shown(frame)->Note = "first";
        frame.Navigate("NotePage");
        Shown(frame)->Note = "second";
        frame.GoBack();
        EXPECT_EQ(Shown(frame)->Note, "first");
        frame.GoForward();
        // A page left by Back keeps nothing; the forward page starts empty.
        EXPECT_EQ(Shown(frame)->Note, "");
        Shown(frame)->Note = "again";
        // The note lives only in the page until SaveState copies it out, so this has to come
        // before Save.
        Shown(frame)->GetNavigationHelper()->SaveCurrentState();
        SuspensionManager::Save();
    }
    SuspensionManager::SessionState().clear();
    // The frame is made before Restore and with the key it was saved under, as Restore fills
    // frames that are there.
    CoreFrame restored("RootFrame");
    SuspensionManager::Restore();
    ASSERT_NE(Shown(restored), nullptr);
    EXPECT_EQ(Shown(restored)->Note, "again");
    EXPECT_EQ(restored.BackStackDepth(), 1);
    restored.GoBack();
    EXPECT_EQ(Shown(restored)->Note, "first");
}

// A page state with a date and time that was never set restores; a value
// spoilt in the file costs that value alone, not the session.
TEST_F(ShellStartupTest, ADateThatWasNeverSetRestoresAndASpoiltValueCostsOnlyItself)
{
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(1700000000123, Qt::UTC);
    // One row per fate of the date: saved unset, saved set, and saved set but then overwritten in
    // the file with text that is no date.
    const struct Case {
        const char* name;
        QDateTime when;
        QByteArray spoilt; // the text the date is replaced by in the file
        QDateTime restored;
    } cases[] = {{"never set", QDateTime(), {}, QDateTime()},
                 {"set", moment, {}, moment},
                 {"spoilt in the file", moment, "not a date", QDateTime()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SuspensionManager::SessionState().clear();
        {
            CoreFrame frame("RootFrame");
            frame.Navigate("DatedPage");
            auto* const page = dynamic_cast<DatedPage*>(frame.Content());
            ASSERT_NE(page, nullptr);
            page->Note = "kept";
            page->When = c.when;
            page->GetNavigationHelper()->SaveCurrentState();
            SuspensionManager::Save();
        }
        if (!c.spoilt.isEmpty()) {
            QFile file(SuspensionManager::SessionStateFilePath());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QByteArray bytes = file.readAll();
            file.close();
            // The date as the file spells it, 2023-11-14T22:13:20.123Z. The check below makes sure
            // it is found; otherwise the replacement would do nothing and the case would test an
            // unspoilt file.
            const QByteArray text = moment.toString(Qt::ISODateWithMs).toUtf8();
            ASSERT_TRUE(bytes.contains(text));
            // Opening for writing alone empties the file first, so the shorter text leaves no old
            // bytes at the end. The file is closed when this block ends, before Restore reads it.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes.replace(text, c.spoilt));
        }
        SuspensionManager::SessionState().clear();
        CoreFrame restored("RootFrame");
        ASSERT_NO_THROW(SuspensionManager::Restore());
        auto* const page = dynamic_cast<DatedPage*>(restored.Content());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->Note, "kept");
        EXPECT_EQ(page->When, c.restored);
        // A date never set comes back as a date, still unset; a spoilt one
        // is gone.
        EXPECT_EQ(page->StoredWhen.typeId(), c.spoilt.isEmpty() ? QMetaType::QDateTime : QMetaType::UnknownType);
    }
}

TEST_F(ShellStartupTest, StaleFramesLeaveTheFileAndCorruptFilesAreRefused)
{
    {
        CoreFrame gone("Gone");
        gone.Navigate("NotePage");
        CoreFrame kept("Kept");
        kept.Navigate("NotePage");
        SuspensionManager::Save();
        EXPECT_TRUE(SuspensionManager::SessionState().contains("Gone"));
    }
    CoreFrame kept("Kept2");
    kept.Navigate("NotePage");
    SuspensionManager::Save();
    // Both earlier frames are destroyed by now, and their entries must not outlive this Save.
    // Otherwise each frame key ever used would stay in the file.
    EXPECT_EQ(SuspensionManager::SessionState().keys(), QStringList{"Kept2"});

    QFile file(SuspensionManager::SessionStateFilePath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<garbage");
    file.close();
    EXPECT_THROW(SuspensionManager::Restore(), SuspensionManagerException);
    // A failed Restore leaves an empty map, not the state from before the call.
    EXPECT_TRUE(SuspensionManager::SessionState().isEmpty());
}

// Dictionaries nested `depth` deep in a file of the session's format.
QByteArray NestedSession(int depth)
{
    // The innermost map counts as depth 1 and each turn wraps one more around it: depth 3 takes
    // two turns and gives d, d, k.
    QVariantMap state{{"k", QString("v")}};
    for (int level = 1; level < depth; ++level)
        state = QVariantMap{{"d", state}};
    return SessionStateXml::Write(state);
}

TEST_F(ShellStartupTest, TheSessionReaderRefusesNestingPastItsBound)
{
    // 64 maps, the outermost included, are the most the reader takes; one more is refused.
    EXPECT_NO_THROW(SessionStateXml::Read(NestedSession(64)));
    EXPECT_THROW(SessionStateXml::Read(NestedSession(65)), SessionStateXmlError);
}

TEST_F(ShellStartupTest, ASaveCutShortKeepsTheLastWholeSession)
{
    CoreFrame frame("RootFrame");
    frame.Navigate("NotePage");
    Shown(frame)->Note = "whole";
    Shown(frame)->GetNavigationHelper()->SaveCurrentState();
    SuspensionManager::Save();
    const QByteArray before = [] {
        QFile file(SuspensionManager::SessionStateFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    // A state past the point where the disk fills, though within one write
    // buffer: only the flush meets the end of the room.
    Shown(frame)->Note = QString(8000, u'n');
    Shown(frame)->GetNavigationHelper()->SaveCurrentState();
    {
        // The longer note adds nearly 8000 bytes, far past the 100 allowed here. The limit is set
        // only after the old bytes have been read and the page's state taken, so that Save alone
        // runs into it.
        const Testing::FileSizeLimit limit(before.size() + 100);
        ASSERT_TRUE(limit.IsSet());
        EXPECT_THROW(SuspensionManager::Save(), SuspensionManagerException);
    }
    QFile file(SuspensionManager::SessionStateFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

TEST_F(ShellStartupTest, AnUnreadableSessionIsKeptAsideAsItWas)
{
    const QString path = SuspensionManager::SessionStateFilePath();
    // Needs a home with no session file in it yet.
    EXPECT_EQ(SuspensionManager::KeepUnreadableFileAside(), QString()) << "no file, nothing to keep";
    const QByteArray garbage("<a:ArrayOfKeyValueOfstringanyType \x01\x02 cut here");
    for (int run = 0; run < 2; ++run) {
        // Nothing has been saved in this test, so the folder may be missing, and opening a QFile
        // doesn't create it.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage);
        file.close();
        EXPECT_THROW(SuspensionManager::Restore(), SuspensionManagerException);
        // The result is a bare file name in the session's folder, not a path. The file is moved,
        // not copied: the old path is free again for the second turn.
        const QString aside = SuspensionManager::KeepUnreadableFileAside();
        ASSERT_FALSE(aside.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(path));
        QFile kept(QFileInfo(path).dir().filePath(aside));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << aside.toStdString();
        EXPECT_EQ(kept.readAll(), garbage);
    }
    // Two unreadable files in the same second keep a name each.
    EXPECT_EQ(QFileInfo(path).dir().entryList({"*.unreadable-*"}, QDir::Files).size(), 2);
}

TEST_F(ShellStartupTest, RegistrationRulesAndUnregisteredPageTypes)
{
    CoreFrame frame("A");
    // A frame registers itself under its own key when constructed, so a second key for it is
    // refused.
    EXPECT_THROW(SuspensionManager::RegisterFrame(&frame, "B"), std::logic_error);
    // A hand-written navigation state whose current page was never registered. Restoring it must
    // throw and leave the frame without content.
    SuspensionManager::SessionStateForFrame(&frame).insert(
        "Navigation", QString(R"({"back":[],"current":{"page":"NoSuchPage","parameter":null},"forward":[]})"));
    EXPECT_ANY_THROW(SuspensionManager::RestoreFrameNavigationState(&frame));
    EXPECT_EQ(frame.Content(), nullptr);
    SuspensionManager::UnregisterFrame(&frame);
    EXPECT_THROW(SuspensionManager::UnregisterFrame(&frame), std::invalid_argument);
}

TEST(ActivationRequestTest, CommandLinesAndWireMessages)
{
    // Arguments and what they become with /work as the working folder. An option is no file and
    // gives a plain launch; "../a/./b.png" is joined to /work and cleaned to /a/b.png; a file URL
    // is percent-decoded; the scheme matches in any case, but its text is kept as typed.
    struct Case {
        QStringList args;
        ActivationRequest expected;
    } const cases[] = {
        {{}, {ActivationKind::Launch, {}}},
        {{"-x"}, {ActivationKind::Launch, {}}},
        {{"pic.jpg"}, {ActivationKind::File, "/work/pic.jpg"}},
        {{"../a/./b.png"}, {ActivationKind::File, "/a/b.png"}},
        {{"/abs/c.jpg"}, {ActivationKind::File, "/abs/c.jpg"}},
        {{"file:///abs/d%20e.jpg"}, {ActivationKind::File, "/abs/d e.jpg"}},
        {{"QUORBEL://shop/1"}, {ActivationKind::Protocol, "QUORBEL://shop/1"}},
    };
    for (const auto& c : cases) {
        const auto request = ActivationRequest::FromArguments(c.args, "/work");
        EXPECT_EQ(request, c.expected) << c.args.join(' ').toStdString();
        EXPECT_EQ(ActivationRequest::FromWire(request.ToWire()), request);
    }
    // In order: no JSON, a file path that isn't absolute, a foreign scheme, an unknown kind.
    // FromWire answers these with an empty optional and doesn't throw.
    for (const QByteArray& bad : {QByteArray("x"), QByteArray(R"({"kind":"file","argument":"rel.jpg"})"),
                                  QByteArray(R"({"kind":"protocol","argument":"http://x"})"),
                                  QByteArray(R"({"kind":"other","argument":""})")})
        EXPECT_FALSE(ActivationRequest::FromWire(bad).has_value()) << bad.constData();
}

} // namespace
} // namespace Quorbel
