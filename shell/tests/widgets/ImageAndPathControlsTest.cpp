/*
 * Tests a picture item that decodes its file in the background, a path control set from text, and
 * a popup that asks for a file name. Small recorders collect the signals, and the tests compare
 * what was announced, how often and in which order. Decoding and closing end only while the event
 * loop runs, so PumpUntil comes before any check of their results. The tests that show a popup
 * keep a launched app alive throughout, since Enter is sent to its window.
 */
#include "shell/widgets/AutoImage.h"
#include "shell/widgets/StringPathControl.h"
#include "shell/widgets/saveAsControl.h"

#include "shell/tests/window/ShellTestApp.h"

#include "core/tests/async/AsyncTestSupport.h"
#include "core/tests/imaging/ImagingTestSupport.h"
#include "core/tests/support/PictureFixtures.h"
#include "core/tests/support/QtWarnings.h"
#include "platform/ui/PathMarkup.h"
#include "platform/ui/UnhandledFailure.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace Quorbel {
namespace {

// The property names an object announced, in order.
template <class T>
struct Announced {
    // The connected lambda writes through this, so the recorder must stay where it was built and
    // the object must announce nothing after the recorder is gone.
    explicit Announced(T* object)
    {
        QObject::connect(object, &T::PropertyChanged, object, [this](const QString& name) { names << name; });
    }
    QStringList names;
};

// Keeps copies of the reported arguments, so they can still be read once the popup has deleted
// itself.
struct Reports {
    explicit Reports(saveAsControl* popup)
    {
        QObject::connect(popup, &saveAsControl::OnChanged, popup,
                         [this](QObject*, const RenameEventArgs& e) { seen.push_back(e); });
    }
    std::vector<RenameEventArgs> seen;
};


// Sets the handler for unhandled failures for the length of a scope. The end clears the handler
// and does not bring back an earlier one, so scopes must not be nested. Whatever the handler
// captures by reference has to be declared before the scope.
struct HandlerScope {
    explicit HandlerScope(Platform::UnhandledFailure::Handler handler)
    {
        Platform::UnhandledFailure::SetHandler(std::move(handler));
    }
    ~HandlerScope() { Platform::UnhandledFailure::SetHandler({}); }
};

TEST(AutoImage, AnnouncesOnlyChangesAndDecodesEachNewFile)
{
    AutoImage item;
    Announced<AutoImage> changes(&item);
    item.SetTitle(QStringLiteral("Popart"));
    item.SetTitle(QStringLiteral("Popart"));
    item.SetPath(QStringLiteral("a"));
    item.SetPath(QStringLiteral("a"));
    // Lists are compared by content: the second, built separately but equal, announces nothing,
    // while the change of "menu" from 2 to 3 does. That makes two "PagesArray" entries from three
    // calls.
    item.SetPagesArray({QStringLiteral("Effect"), QVariantMap{{QStringLiteral("menu"), 2}}});
    item.SetPagesArray({QStringLiteral("Effect"), QVariantMap{{QStringLiteral("menu"), 2}}});
    item.SetPagesArray({QStringLiteral("Effect"), QVariantMap{{QStringLiteral("menu"), 3}}});
    EXPECT_EQ(changes.names, (QStringList{"Title", "Path", "PagesArray", "PagesArray"}));

    changes.names.clear();
    const IO::WFile first = Testing::LocalFile(QStringLiteral("previews\\first.png"),
                                               Testing::PlainPng(Testing::QuadrantPicture(12, 8)));
    item.SetSourceFile(first);
    item.SetSourceFile(IO::WFile(first.FilePath())); // the same file: no second decoding
    // The decoding of so small a picture may already have ended.
    ASSERT_FALSE(changes.names.isEmpty());
    EXPECT_EQ(changes.names.front(), QStringLiteral("SourceFile"));
    ASSERT_TRUE(Testing::PumpUntil([&] { return item.Source() != nullptr; }));
    EXPECT_EQ(item.Source()->Picture().size(), QSize(12, 8));
    // Keeps the loop running for another 100 ms, so that a second decoding would show up as an
    // extra "Source".
    Testing::PumpUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(changes.names, (QStringList{"SourceFile", "Source"}));

    // A file that does not decode is logged, not a failure of the program;
    // Source stays.
    int failures = 0;
    HandlerScope scope([&failures](std::exception_ptr) { ++failures; });
    const Testing::QtWarnings warnings;
    const auto before = item.Source();
    item.SetSourceFile(Testing::LocalFile(QStringLiteral("previews\\broken.png"), "not a picture"));
    // The warning is the sign that decoding has ended; the failure count and Source say nothing
    // before that.
    ASSERT_TRUE(Testing::PumpUntil([] { return Testing::QtWarnings::Collected().join('\n').contains("broken.png"); }));
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(item.Source(), before);
}

TEST(AutoImage, TheLatestFileWinsOverAnOlderDecodingThatEndsLater)
{
    AutoImage item;
    // With 12 million pixels against 96, the decoding begun first ends last, which is the order
    // this test needs.
    const IO::WFile slow = Testing::LocalFile(QStringLiteral("previews\\slow.png"),
                                              Testing::PlainPng(Testing::QuadrantPicture(4000, 3000)));
    const IO::WFile fast = Testing::LocalFile(QStringLiteral("previews\\fast.png"),
                                              Testing::PlainPng(Testing::QuadrantPicture(12, 8)));
    item.SetSourceFile(slow);
    item.SetSourceFile(fast);
    ASSERT_TRUE(Testing::PumpUntil([&] { return item.Source() != nullptr; }));
    EXPECT_EQ(item.Source()->Picture().size(), QSize(12, 8));
    // Long enough for the large picture to have decoded too.
    EXPECT_FALSE(Testing::PumpUntil([&] { return item.Source()->Picture().size() != QSize(12, 8); },
                                    std::chrono::milliseconds(3000)));
}

TEST(StringPathControl, TextSetsGeometryAndFillAndEverySetAnnounces)
{
    StringPathControl path;
    Announced<StringPathControl> changes(&path);
    path.SetStringData(QStringLiteral("M0,0 L10,0 L10,5 Z"));
    // The same text set again is announced again, unlike the title and path of AutoImage.
    path.SetStringData(QStringLiteral("M0,0 L10,0 L10,5 Z"));
    path.SetStringFill(QStringLiteral("#80FF0000"));
    EXPECT_EQ(changes.names, (QStringList{"StringData", "StringData", "StringFill"}));
    EXPECT_EQ(path.Data().boundingRect(), QRectF(0, 0, 10, 5));
    // The alpha comes first in the text: 80 in hexadecimal is 128, followed by red 255, green 0
    // and blue 0.
    EXPECT_EQ(path.Fill().color(), QColor(255, 0, 0, 128));

    struct Fill {
        QString text;
        QColor color;
    } const fills[] = {{"Orange", QColor(255, 165, 0)}, {"#00FF00", Qt::green}, {"", QColor()}};
    for (const auto& f : fills) {
        path.SetStringFill(f.text);
        // Compared both ways: empty text must give no brush, and a colour must give one. The
        // colour listed for the empty text is never compared.
        EXPECT_EQ(path.Fill().style() == Qt::NoBrush, f.text.isEmpty()) << f.text.toStdString();
        if (!f.text.isEmpty()) {
            EXPECT_EQ(path.Fill().color(), f.color) << f.text.toStdString();
        }
    }

    // Cleared so that only the refused sets could add a name. Each must throw before it stores or
    // announces anything, so the text and geometry of the last good set remain.
    changes.names.clear();
    EXPECT_THROW(path.SetStringData(QStringLiteral("M0,0 L")), Platform::PathMarkupError);
    EXPECT_THROW(path.SetStringFill(QStringLiteral("no such colour")), std::invalid_argument);
    EXPECT_THROW(path.SetStringFill(QStringLiteral("#12345")), std::invalid_argument);
    EXPECT_TRUE(changes.names.isEmpty());
    EXPECT_EQ(path.StringData(), QStringLiteral("M0,0 L10,0 L10,5 Z"));
    EXPECT_EQ(path.Data().boundingRect(), QRectF(0, 0, 10, 5));
}

TEST(saveAsControl, DefaultNameIsTimeStampedDayBeforeMonth)
{
    // The day is padded to two digits and the month is not: 5 March gives "05-3". The time is
    // padded throughout, so 14:07:09 becomes "14-07-09".
    EXPECT_EQ(saveAsControl::DefaultFileName(QDateTime(QDate(2017, 3, 5), QTime(14, 7, 9))),
              QStringLiteral("Quorbel2017-05-3--14-07-09"));
    EXPECT_EQ(saveAsControl::DefaultFileName(QDateTime(QDate(2019, 12, 25), QTime(0, 0, 0))),
              QStringLiteral("Quorbel2019-25-12--00-00-00"));
    // This popup is never shown or closed, so the test deletes it itself.
    auto* popup = new saveAsControl;
    EXPECT_TRUE(popup->FileNameText->text().startsWith(QStringLiteral("Quorbel")));
    EXPECT_FALSE(popup->FileNameText->text().contains(QLatin1Char('.')));
    delete popup;
}

TEST(saveAsControl, ANameThatNamesNoFileInTheFolderIsRefusedAndThePopupStays)
{
    const Testing::LaunchedApp launched;
    // "x..y" has no separator and is refused as well, so two dots in a row are enough wherever
    // they stand.
    for (const QString name : {"a/b", "..", "", "a\\b", "../up", "x..y"}) {
        SCOPED_TRACE(name.toStdString());
        // A popup deletes itself after closing; the QPointer then turns null where a raw pointer
        // would dangle.
        QPointer<saveAsControl> popup = new saveAsControl;
        popup->ShowOnRoot();
        Testing::PumpShell();
        Reports reports(popup);
        popup->FileNameText->setText(name);
        EXPECT_FALSE(popup->OkBtn->isEnabled());
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(launched.app->Window(), &enter);
        // Calling Close with Ok set goes past the disabled button, so the name has to be checked
        // on closing too, not only by the state of OkBtn.
        popup->Close(OnCloseEventArgs{.Cancel = false, .Ok = true});
        // Gives a popup that closed by mistake the time to delete itself; without the wait the
        // checks below could pass too early.
        Testing::PumpShell(100);
        ASSERT_FALSE(popup.isNull());
        EXPECT_TRUE(popup->IsOpen());
        EXPECT_TRUE(reports.seen.empty());

        // Mended, it saves.
        popup->FileNameText->setText("holiday");
        ASSERT_TRUE(popup->OkBtn->isEnabled());
        popup->OkBtn->click();
        ASSERT_EQ(reports.seen.size(), 1u);
        EXPECT_EQ(reports.seen.front().FileName, "holiday.jpg");
        EXPECT_TRUE(Testing::PumpUntil([&] { return popup.isNull(); }));
    }
}

TEST(saveAsControl, OkReportsNameWithLowerCaseFormatOnceAndCloses)
{
    const Testing::LaunchedApp launched;
    // The chosen format is appended whatever the name holds: "a.png" with entry 0 gives
    // "a.png.jpg" of type "jpg".
    struct Case {
        QString name;
        int menuEntry; // -1: keep the first format
        QString fileName;
        QString type;
    } const cases[] = {
        {"holiday", -1, "holiday.jpg", "jpg"},
        {"holiday", 1, "holiday.png", "png"},
        {"holiday", 2, "holiday.bmp", "bmp"},
        {"a.png", 0, "a.png.jpg", "jpg"},
    };
    for (const auto& c : cases) {
        QPointer<saveAsControl> popup = new saveAsControl;
        popup->ShowOnRoot();
        Reports reports(popup);
        popup->FileNameText->setText(c.name);
        if (c.menuEntry >= 0)
            popup->ImageFormetBox->menu()->actions().at(c.menuEntry)->trigger();
        // Entry -1 becomes 0 here, so an untouched popup must show the first format. Menu entries
        // and Formats share one order.
        EXPECT_EQ(popup->ImageFormetBox->text(), saveAsControl::Formats.at(std::max(c.menuEntry, 0)));
        popup->OkBtn->click();
        // The popup has to exist still at this point, as its deletion waits for the event loop.
        popup->OkBtn->click(); // a second click while closing reports nothing more
        ASSERT_EQ(reports.seen.size(), 1u) << c.fileName.toStdString();
        const RenameEventArgs& args = reports.seen.front();
        EXPECT_EQ(args.FileName, c.fileName);
        EXPECT_EQ(args.Type, c.type);
        EXPECT_TRUE(Testing::PumpUntil([&] { return popup.isNull(); }));
    }

    // Enter confirms as OK does.
    QPointer<saveAsControl> entered = new saveAsControl;
    entered->ShowOnRoot();
    Testing::PumpShell();
    Reports enteredReports(entered);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // The key goes to the app's window and not to the popup, which must confirm all the same.
    QApplication::sendEvent(launched.app->Window(), &enter);
    EXPECT_TRUE(Testing::PumpUntil([&] { return entered.isNull(); }));
    EXPECT_EQ(enteredReports.seen.size(), 1u);

    // Closing by the button discards the name: the popup goes away and OnChanged is never emitted.
    QPointer<saveAsControl> closed = new saveAsControl;
    closed->ShowOnRoot();
    Reports reports(closed);
    closed->CloseBtn->click();
    EXPECT_TRUE(Testing::PumpUntil([&] { return closed.isNull(); }));
    EXPECT_TRUE(reports.seen.empty());
}

} // namespace
} // namespace Quorbel
