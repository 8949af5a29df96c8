/*
 * Drives a Frame through navigations and checks its back and forward entries, the calls its pages
 * receive, and the text it saves and restores. Frames make pages through factories registered
 * under a type name, and most test pages write their arrivals and departures to one shared
 * journal, which the fixture clears before each test. Further tests cover screen reader names,
 * refused states, load events and page types whose instance is kept. Registrations are not undone
 * here, so "Nav.Unregistered" must stay unregistered for the refusal tests to mean anything.
 */
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/Frame.h"
#include "platform/ui/NavigationState.h"
#include "platform/ui/Page.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/ScreenNames.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QPoint>
#include <QPointer>
#include <QStringList>

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace Quorbel::Platform {
namespace {

QString ModeName(NavigationMode mode)
{
    switch (mode) {
    case NavigationMode::New: return "New";
    case NavigationMode::Back: return "Back";
    case NavigationMode::Forward: return "Forward";
    case NavigationMode::Refresh: return "Refresh";
    }
    // Reached only by a value that has no case. Leaving out a default label lets compilers that
    // check enum switches point out a missing mode.
    return "?";
}

// Records what the frame tells its pages, in order.
QStringList& Journal()
{
    // Made on first use and shared by all pages of all frames, so lines stay until something
    // clears them.
    static QStringList journal;
    return journal;
}

// Writes one line for each arrival and departure in a fixed form that the tests compare literally,
// such as "to Nav.List New x depth 1". A change to the wording or the spacing breaks those lists.
class JournalPage : public Page {
public:
    explicit JournalPage(QString type) : m_type(std::move(type)) {}
    const QString& Type() const { return m_type; }

    void OnNavigatedTo(const NavigationEventArgs& e) override
    {
        EXPECT_EQ(e.Content, this);
        // The page must already belong to its frame when it is told of its arrival, since the
        // depth below is read through that frame.
        EXPECT_NE(get_Frame(), nullptr);
        // The depth is read during the call, which shows that the stacks are updated before the
        // page is told: the second page reports depth 1, not 0. A missing parameter becomes an
        // empty text and leaves two spaces in the line.
        Journal().append("to " + m_type + " " + ModeName(e.NavigationMode) + " " + e.Parameter.toString() + " depth "
                         + QString::number(get_Frame()->BackStackDepth()));
    }
    void OnNavigatedFrom(const NavigationEventArgs& e) override
    {
        Journal().append("from " + m_type + " " + ModeName(e.NavigationMode));
    }

private:
    QString m_type;
};

class FrameNavigation : public testing::Test {
protected:
    void SetUp() override
    {
        // Each factory copies its type name, because it is called long after the loop variable is
        // gone.
        for (const QString type : {"Nav.Home", "Nav.List", "Nav.Detail", "Nav.Other"})
            PageRegistry::Register(type, [type] { return std::make_unique<JournalPage>(type); });
        // Tests compare the whole journal, so lines from an earlier test would make them fail.
        Journal().clear();
    }

    static QString ContentType(const Frame& frame)
    {
        // dynamic_cast gives null for an empty frame as well as for a page of another class, so
        // both come out as an empty name.
        const auto* page = dynamic_cast<JournalPage*>(frame.Content());
        return page ? page->Type() : QString();
    }

    // Home(1) -> List("x") -> Detail(2.5) -> back to List: a history in all
    // three parts.
    static void WalkThree(Frame& frame)
    {
        // ASSERT_TRUE returns from this helper only, and needs it to be void; the calling test
        // goes on after a failure.
        ASSERT_TRUE(frame.Navigate("Nav.Home", 1));
        ASSERT_TRUE(frame.Navigate("Nav.List", QString("x")));
        // The three parameters are an int, a string and a double. The refusal test edits the saved
        // int and double, so changing these values means changing its replacements too.
        ASSERT_TRUE(frame.Navigate("Nav.Detail", 2.5));
        ASSERT_TRUE(frame.GoBack());
    }
};

TEST_F(FrameNavigation, NewBackAndForwardKeepTheStacksAndTellThePages)
{
    Frame frame;
    WalkThree(frame);
    EXPECT_EQ(ContentType(frame), "Nav.List");
    EXPECT_EQ(frame.CurrentParameter(), QVariant(QString("x")));
    EXPECT_EQ(frame.BackStack(), (QList<PageStackEntry>{{"Nav.Home", 1}}));
    EXPECT_EQ(frame.ForwardStack(), (QList<PageStackEntry>{{"Nav.Detail", 2.5}}));

    ASSERT_TRUE(frame.GoForward());
    EXPECT_EQ(ContentType(frame), "Nav.Detail");
    EXPECT_FALSE(frame.CanGoForward());
    ASSERT_TRUE(frame.GoBack());
    ASSERT_TRUE(frame.GoBack());
    EXPECT_EQ(ContentType(frame), "Nav.Home");
    EXPECT_FALSE(frame.CanGoBack());
    // Two steps back from Detail leave both List and Detail ahead.
    EXPECT_EQ(frame.ForwardStack().size(), 2);

    // A new navigation drops the forward history.
    ASSERT_TRUE(frame.Navigate("Nav.Other"));
    EXPECT_FALSE(frame.CanGoForward());
    // Home is the one entry behind Other; List and Detail were ahead of it and are gone.
    EXPECT_EQ(frame.BackStackDepth(), 1);

    // The page being left is told before the new one, and both get the same mode. The first
    // navigation leaves no page, so it writes a single line.
    EXPECT_EQ(Journal(), (QStringList{
                             "to Nav.Home New 1 depth 0",
                             "from Nav.Home New", "to Nav.List New x depth 1",
                             "from Nav.List New", "to Nav.Detail New 2.5 depth 2",
                             "from Nav.Detail Back", "to Nav.List Back x depth 1",
                             "from Nav.List Forward", "to Nav.Detail Forward 2.5 depth 2",
                             "from Nav.Detail Back", "to Nav.List Back x depth 1",
                             "from Nav.List Back", "to Nav.Home Back 1 depth 0",
                             "from Nav.Home New", "to Nav.Other New  depth 1",
                         }));
}

TEST_F(FrameNavigation, SavedStateRestoresIntoANewFrameWithTypedParameters)
{
    Frame frame;
    WalkThree(frame);
    // BackStack() gives access to the frame's own list, so entries can be added without
    // navigating. They follow Home at index 0: 1 no value, 2 bool, 3 large integer, 4 double, 5
    // dictionary, 6 dictionary with an unset time. The checks below use these indices.
    frame.BackStack().append({"Nav.Other", QVariant()});
    frame.BackStack().append({"Nav.Other", true});
    // Too large for a 32-bit int, so a reader that narrows integers would lose it.
    frame.BackStack().append({"Nav.Other", qlonglong(1) << 60});
    // A whole number held as a double, which could come back as an integer if only its digits were
    // saved.
    frame.BackStack().append({"Nav.Other", 2.0});
    // Carries milliseconds and an offset of 3600 seconds, one hour ahead of UTC, so that losing
    // either shows up below.
    const QDateTime opened(QDate(2026, 12, 26), QTime(15, 4, 5, 678), QTimeZone(3600));
    const QVariantMap toolParameters{
        {"DestinationPipe", QString("pipe")},
        {"SourceImageFile", QVariantMap{{"FilePath", QString("Temp/a.png")}, {"IsSticker", false}}},
        {"EditorOpenTime", opened}};
    frame.BackStack().append({"Nav.Other", toolParameters});
    frame.BackStack().append({"Nav.Other", QVariantMap{{"EditorOpenTime", QDateTime()}}});
    const QString saved = frame.GetNavigationState();

    Frame restored;
    // Removes the lines of the walk, so that what follows comes from restoring alone.
    Journal().clear();
    restored.SetNavigationState(saved);
    // Only the current page is told, with mode Refresh. Depth 7 is Home plus the six appended
    // entries, so the stacks are in place before the page arrives.
    EXPECT_EQ(Journal(), QStringList{"to Nav.List Refresh x depth 7"});
    EXPECT_EQ(ContentType(restored), "Nav.List");
    EXPECT_EQ(restored.BackStack(), frame.BackStack());
    EXPECT_EQ(restored.ForwardStack(), frame.ForwardStack());
    // Saving the restored frame must give the same text, so nothing is lost or reordered on the
    // way.
    EXPECT_EQ(restored.GetNavigationState(), saved);
    // Types survive: 2.0 stays floating point, a large integer stays exact,
    // a dictionary keeps its nested entries and a time its moment.
    EXPECT_EQ(restored.BackStack()[4].Parameter.typeId(), QMetaType::Double);
    EXPECT_EQ(restored.BackStack()[3].Parameter.toLongLong(), qlonglong(1) << 60);
    EXPECT_EQ(restored.BackStack()[2].Parameter.typeId(), QMetaType::Bool);
    EXPECT_FALSE(restored.BackStack()[1].Parameter.isValid());
    const QVariantMap restoredTool = restored.BackStack()[5].Parameter.toMap();
    EXPECT_EQ(restoredTool.value("SourceImageFile").toMap().value("FilePath"), QVariant(QString("Temp/a.png")));
    EXPECT_EQ(restoredTool.value("SourceImageFile").toMap().value("IsSticker").typeId(), QMetaType::Bool);
    EXPECT_EQ(restoredTool.value("EditorOpenTime").toDateTime(), opened);
    // QDateTime values are equal when they mean the same moment, whatever their offsets, so the
    // offset needs this check of its own.
    EXPECT_EQ(restoredTool.value("EditorOpenTime").toDateTime().offsetFromUtc(), 3600);
    // A time never set comes back as a time, still unset.
    const QVariant unset = restored.BackStack()[6].Parameter.toMap().value("EditorOpenTime");
    EXPECT_EQ(unset.typeId(), QMetaType::QDateTime);
    EXPECT_FALSE(unset.toDateTime().isValid());

    // The forward entry came from the text alone; its page is made now and gets the saved
    // parameter.
    ASSERT_TRUE(restored.GoForward());
    EXPECT_EQ(ContentType(restored), "Nav.Detail");
    EXPECT_EQ(restored.CurrentParameter(), QVariant(2.5));
}

// What a screen reader reads of the frame's page.
QString Read(const Frame& frame, QAccessible::Text text)
{
    // Goes through Qt's accessibility layer instead of the widget's properties, so the tests see
    // what that layer reports. An empty result can mean no text or no interface; the test that
    // expects an empty name also checks the description, which tells the two apart.
    QAccessibleInterface* const shown = QAccessible::queryAccessibleInterface(frame.Content());
    return shown ? shown->text(text) : QString();
}

// The program's names of page types, as a test gives them: "Home" and
// "List"; none for the others.
class NamedTypes {
public:
    NamedTypes()
    {
        ScreenNames::Set([](const QString& type) {
            // Other types get an empty string, which leaves them without a name; the Nav.Detail
            // checks rely on that.
            return type == "Nav.Home" ? QString("Home") : type == "Nav.List" ? QString("List") : QString();
        });
    }
    // The naming function is set through a static call and would outlast the test. The destructor
    // also runs when an ASSERT leaves the test early, so the names do not reach other tests.
    ~NamedTypes() { ScreenNames::Set({}); }
};

TEST_F(FrameNavigation, EachPageShownIsNamedForScreenReadersAndCarriesItsTypeUnspoken)
{
    const NamedTypes names;
    PageRegistry::Register("Nav.Named", [] {
        auto page = std::make_unique<JournalPage>("Nav.Named");
        // Set before the frame gets the page, so the frame finds a name in place and has to leave
        // it.
        page->setAccessibleName("Own name");
        return page;
    });
    Frame frame;
    ASSERT_TRUE(frame.Navigate("Nav.Home", 1));
    EXPECT_EQ(Read(frame, QAccessible::Name), "Home");
    EXPECT_EQ(Read(frame, QAccessible::Description), "Nav.Home");
    ASSERT_TRUE(frame.Navigate("Nav.List", QString("x")));
    EXPECT_EQ(Read(frame, QAccessible::Name), "List");
    EXPECT_EQ(Read(frame, QAccessible::Description), "Nav.List");
    // Home is not a kept type, so a new page is made here and has to be named again.
    ASSERT_TRUE(frame.GoBack());
    EXPECT_EQ(Read(frame, QAccessible::Name), "Home");
    // A page that names itself keeps its own name; a type the program does
    // not name is not named by its type either.
    ASSERT_TRUE(frame.Navigate("Nav.Named"));
    EXPECT_EQ(Read(frame, QAccessible::Name), "Own name");
    EXPECT_EQ(Read(frame, QAccessible::Description), "Nav.Named");
    ASSERT_TRUE(frame.Navigate("Nav.Detail"));
    EXPECT_EQ(Read(frame, QAccessible::Name), "");
    EXPECT_EQ(Read(frame, QAccessible::Description), "Nav.Detail");

    Frame restored;
    // Names are given anew as the restored frame makes its pages. Detail is current, with Named
    // and Home behind it, since List was dropped by the navigation to Named.
    restored.SetNavigationState(frame.GetNavigationState());
    EXPECT_EQ(Read(restored, QAccessible::Description), "Nav.Detail");
    ASSERT_TRUE(restored.GoBack());
    EXPECT_EQ(Read(restored, QAccessible::Name), "Own name");
    ASSERT_TRUE(restored.GoBack());
    EXPECT_EQ(Read(restored, QAccessible::Name), "Home");
}

// A page of one type that shows one of several things: its title is the
// parameter's, and the parameter "own" gives it a subject of its own too.
class SubjectPage : public Page {
public:
    void OnNavigatedTo(const NavigationEventArgs& e) override
    {
        SetTitleSubject("Title " + e.Parameter.toString());
        // Arrives with a title and a subject at once, so the test can see which of the two wins.
        if (e.Parameter.toString() == "own")
            SetSubject("Own subject");
    }
    using Page::SetTitleSubject;
};

TEST_F(FrameNavigation, PagesOfOneTypeAreToldApartByTheirSubjectsForScreenReaders)
{
    PageRegistry::Register("Nav.Subject", [] { return std::make_unique<SubjectPage>(); });
    Frame frame;
    // This test sets no names for types, so the name read here has to come from the page.
    ASSERT_TRUE(frame.Navigate("Nav.Subject", QString("a")));
    EXPECT_EQ(Read(frame, QAccessible::Name), "Title a");
    EXPECT_EQ(Read(frame, QAccessible::Description), "Nav.Subject");
    ASSERT_TRUE(frame.Navigate("Nav.Subject", QString("b")));
    EXPECT_EQ(Read(frame, QAccessible::Name), "Title b");
    // The page is made again and gets its stored parameter "a", from which it sets its title as
    // before.
    ASSERT_TRUE(frame.GoBack());
    EXPECT_EQ(Read(frame, QAccessible::Name), "Title a");

    // The page's own subject wins over its title, later titles included,
    // until it is cleared.
    ASSERT_TRUE(frame.Navigate("Nav.Subject", QString("own")));
    auto* const page = static_cast<SubjectPage*>(frame.Content());
    EXPECT_EQ(Read(frame, QAccessible::Name), "Own subject");
    // Can be called from outside because SubjectPage declares this member again in its public
    // part.
    page->SetTitleSubject("Title later");
    EXPECT_EQ(page->Subject(), "Own subject");
    EXPECT_EQ(Read(frame, QAccessible::Name), "Own subject");
    // The title that appears is the latest one, so titles set while the subject hid them are
    // remembered.
    page->SetSubject(QString());
    EXPECT_EQ(Read(frame, QAccessible::Name), "Title later");
    EXPECT_EQ(Read(frame, QAccessible::Description), "Nav.Subject");
}

TEST_F(FrameNavigation, ForeignOrCorruptStatesAreRefusedAndChangeNothing)
{
    Frame source;
    WalkThree(source);
    const QString good = source.GetNavigationState();
    // Guards the replacements below: if names were written in another form, replace() would find
    // nothing and leave the state valid.
    ASSERT_TRUE(good.contains("\"Nav.Home\""));
    // Each call changes its own copy of good, so the edits do not add up. An edit that finds
    // nothing returns the valid text, and that case fails because no exception comes.
    const auto withReplaced = [&](const QString& from, const QString& to) {
        QString text = good;
        return text.replace(from, to);
    };
    // The cases begin with text that is no state at all and go on to states that break a single
    // rule: format, version, page type, parameter type, value, a missing key, and a history
    // without a current page. An unregistered type is refused in the forward stack too, although
    // its page would not be made at once.
    const QStringList refused{
        "",
        "not a state",
        "[]",
        good.left(good.size() / 2),
        withReplaced("quorbel-frame-navigation", "another-format"),
        withReplaced("\"version\":1", "\"version\":2"),
        withReplaced("\"Nav.Home\"", "\"Nav.Unregistered\""),
        withReplaced("\"Nav.Detail\"", "\"Nav.Unregistered\""),
        withReplaced("\"type\":\"double\"", "\"type\":\"object\""),
        withReplaced("\"type\":\"int\",\"value\":\"1\"", "\"type\":\"int\",\"value\":\"one\""),
        withReplaced("\"back\":", "\"previous\":"),
        R"({"format":"quorbel-frame-navigation","version":1,"back":[{"page":"Nav.Home","parameter":null}],"current":null,"forward":[]})",
    };

    Frame frame;
    // Gives the frame a page and a parameter that a partly applied state would disturb.
    frame.Navigate("Nav.Other", QString("kept"));
    const QString before = frame.GetNavigationState();
    auto* const content = frame.Content();
    for (const auto& text : refused) {
        // Adds the refused text to failure messages, as all cases share the same three checks.
        SCOPED_TRACE(text.toStdString());
        EXPECT_THROW(frame.SetNavigationState(text), NavigationStateError);
        EXPECT_EQ(frame.GetNavigationState(), before);
        // The saved text would be equal even if the page had been made again, so the pointer is
        // compared as well.
        EXPECT_EQ(frame.Content(), content);
    }
}

TEST_F(FrameNavigation, RefusedAndCancelledNavigationsLeaveTheHistory)
{
    Frame frame;
    // A step with no entry to go to throws, while false is the answer for a navigation that a
    // listener cancelled.
    EXPECT_THROW(frame.GoBack(), std::logic_error);
    EXPECT_THROW(frame.GoForward(), std::logic_error);
    ASSERT_TRUE(frame.Navigate("Nav.Home"));
    EXPECT_THROW(frame.Navigate("Nav.Unregistered"), std::invalid_argument);

    const auto connection = QObject::connect(&frame, &Frame::Navigating, [](NavigatingCancelEventArgs& e) {
        // The arguments come by reference, and the frame reads Cancel once its listeners have run.
        // Other types set it to false and pass.
        e.Cancel = e.SourcePageType == "Nav.List";
    });
    EXPECT_FALSE(frame.Navigate("Nav.List"));
    EXPECT_EQ(ContentType(frame), "Nav.Home");
    EXPECT_EQ(frame.BackStackDepth(), 0);
    // Needed before the later navigation to Nav.List, which this listener would cancel.
    QObject::disconnect(connection);

    // Any value may be a parameter, but only plain values can be saved,
    // also inside a dictionary.
    ASSERT_TRUE(frame.Navigate("Nav.Other", QVariantMap{{"where", QPoint(1, 2)}}));
    EXPECT_THROW(frame.GetNavigationState(), NavigationStateError);
    ASSERT_TRUE(frame.GoBack());
    // Starting from Home again drops the forward entry with the dictionary, so only the bare
    // QPoint can make saving fail now.
    ASSERT_TRUE(frame.Navigate("Nav.List", QPoint(1, 2)));
    EXPECT_THROW(frame.GetNavigationState(), NavigationStateError);
    ASSERT_TRUE(frame.GoBack());
    EXPECT_THROW(frame.GetNavigationState(), NavigationStateError); // still in the forward stack
}

TEST_F(FrameNavigation, APageMayNavigateOnFromItsOwnArrival)
{
    PageRegistry::Register("Nav.Redirect", [] {
        struct Redirect : Page {
            // Runs while the outer Navigate call is still under way. The page is left during its
            // own member function, so the frame must not delete it at once.
            void OnNavigatedTo(const NavigationEventArgs&) override { get_Frame()->Navigate("Nav.Home", 7); }
        };
        return std::make_unique<Redirect>();
    });
    Frame frame;
    // The outer call still reports success, although another page is shown by then.
    ASSERT_TRUE(frame.Navigate("Nav.Redirect"));
    EXPECT_EQ(ContentType(frame), "Nav.Home");
    // Redirect had become the current entry before it was told, so the inner navigation puts it on
    // the back stack like any page that is left.
    EXPECT_EQ(frame.BackStack(), (QList<PageStackEntry>{{"Nav.Redirect", {}}}));
}

TEST_F(FrameNavigation, PagesLoadWhenShownAndUnloadWhenLeft)
{
    QStringList events;
    Frame frame;
    frame.resize(200, 100);
    frame.show();
    const auto watch = [&](Page* page) {
        const QString type = static_cast<JournalPage*>(page)->Type();
        // The type is copied into the handler, so the handler needs nothing from the page when it
        // runs.
        QObject::connect(ElementLifetime::Of(page), &ElementLifetime::Loaded, [&events, type] { events << "loaded " + type; });
        QObject::connect(ElementLifetime::Of(page), &ElementLifetime::Unloaded, [&events, type] { events << "unloaded " + type; });
    };
    // Navigated comes after the page has been shown, so watch connects too late for "loaded". That
    // is why the expected list has only unloads.
    const auto connection = QObject::connect(&frame, &Frame::Navigated, [&](const NavigationEventArgs& e) { watch(e.Content); });
    ASSERT_TRUE(frame.Navigate("Nav.Home"));
    // The first page was shown before anyone could listen.
    EXPECT_TRUE(ElementLifetime::Of(frame.Content())->IsLoaded());
    EXPECT_EQ(frame.Content()->size(), frame.size());
    ASSERT_TRUE(frame.Navigate("Nav.List"));
    // Unloading is reported by the loop, so it needs a turn after each departure.
    QCoreApplication::processEvents();
    ASSERT_TRUE(frame.GoBack());
    QCoreApplication::processEvents();
    QObject::disconnect(connection);
    EXPECT_EQ(events, (QStringList{"unloaded Nav.Home", "unloaded Nav.List"}));
    EXPECT_TRUE(ElementLifetime::Of(frame.Content())->IsLoaded());
}

TEST_F(FrameNavigation, AKeptTypeIsMadeOnceAndShownAgainAsItWasLeft)
{
    Frame frame;
    frame.resize(200, 100);
    frame.show();
    frame.KeepPages("Nav.Home");
    // Delivers pending deleteLater() requests and no other events, so a page that was let go is
    // really destroyed before the checks.
    const auto gone = [] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); };
    ASSERT_TRUE(frame.Navigate("Nav.Home", 1));
    // A QPointer turns null when its object is destroyed, which is how the test tells a kept page
    // from a deleted one.
    const QPointer<Page> home = frame.Content();
    // Marks this very instance; a newly made page would not carry the name.
    home->setObjectName("as left");
    ASSERT_TRUE(frame.Navigate("Nav.List"));
    const QPointer<Page> list = frame.Content();
    gone();
    ASSERT_TRUE(home);
    EXPECT_TRUE(home->isHidden());
    // A kept page has no frame while it is away, so its code cannot count on get_Frame() between
    // leaving and the next arrival.
    EXPECT_EQ(home->get_Frame(), nullptr);

    ASSERT_TRUE(frame.GoBack());
    gone();
    EXPECT_EQ(frame.Content(), home.data());
    EXPECT_EQ(home->objectName(), "as left");
    EXPECT_TRUE(home->isVisible());
    EXPECT_EQ(home->size(), frame.size());
    EXPECT_FALSE(list) << "a page of a type not kept goes when left";

    // Forward makes the other page anew; a new navigation to the kept type,
    // also from the kept page itself, and a restored state show it again.
    ASSERT_TRUE(frame.GoForward());
    EXPECT_EQ(ContentType(frame), "Nav.List");
    // The first round comes from List, the second from Home itself. There the same object is left
    // and entered in one step, and is told of both.
    for (const int parameter : {2, 3}) {
        ASSERT_TRUE(frame.Navigate("Nav.Home", parameter));
        EXPECT_EQ(frame.Content(), home.data());
        EXPECT_TRUE(home->isVisible());
    }
    NavigationState restored;
    restored.BackStack = {PageStackEntry{"Nav.List", {}}};
    restored.Current = PageStackEntry{"Nav.Home", 4};
    // Replaces the whole history. The page on show is not told that it was left: in the journal,
    // "Refresh 4" directly follows the arrival with 3.
    frame.SetNavigationState(restored.Serialize());
    EXPECT_EQ(frame.Content(), home.data());
    EXPECT_EQ(frame.BackStack(), (QList<PageStackEntry>{{"Nav.List", {}}}));

    // A type kept while its page is shown keeps that page.
    ASSERT_TRUE(frame.Navigate("Nav.Other"));
    const QPointer<Page> other = frame.Content();
    // Called after the page was made, so the frame has to take in the instance on show and not
    // just later ones.
    frame.KeepPages("Nav.Other");
    ASSERT_TRUE(frame.GoBack());
    gone();
    ASSERT_TRUE(frame.GoForward());
    EXPECT_EQ(frame.Content(), other.data());

    // filter() keeps matching lines in their order. Depth 2 for parameter 2 counts Home and List
    // behind the page; the next navigation adds Home with 2 and gives depth 3.
    EXPECT_EQ(Journal().filter("Nav.Home"), (QStringList{
                                                "to Nav.Home New 1 depth 0", "from Nav.Home New",
                                                "to Nav.Home Back 1 depth 0", "from Nav.Home Forward",
                                                "to Nav.Home New 2 depth 2", "from Nav.Home New",
                                                "to Nav.Home New 3 depth 3", "to Nav.Home Refresh 4 depth 1",
                                                "from Nav.Home New", "to Nav.Home Back 4 depth 1",
                                                "from Nav.Home Forward",
                                            }));
}

} // namespace
} // namespace Quorbel::Platform
