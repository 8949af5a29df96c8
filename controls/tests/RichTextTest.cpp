/*
 * Checks a text control that splits a caption into runs, links and line breaks, builds its
 * document from them and acts on taps. A tapped link is sorted by its text: a mention or hashtag
 * opens a page in a popup frame, a web address goes to the link router, and other links open the
 * photo in Tag. The first tests compare the pieces and the document directly. The tap fixture
 * launches a shell window and clicks at points worked out from the document's layout.
 */
#include "api/records/community/ExploreDataItem.h"
#include "api/records/community/ExploreItemPipe.h"
#include "api/records/community/Photo.h"
#include "api/users/SimpleUser.h"
#include "controls/tests/support/RecordingLinkRouter.h"
#include "controls/text/RichText.h"
#include "platform/ui/Page.h"
#include "platform/ui/PageRegistry.h"
#include "shell/popups/PopupFrame.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QAbstractTextDocumentLayout>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace Quorbel {
namespace {

using Kind = RichText::Inline::Kind;
using Inlines = QList<RichText::Inline>;

RichText::Inline Plain(const char* text) { return {Kind::Run, QString::fromUtf8(text)}; }
RichText::Inline Link(const char* text) { return {Kind::Link, QString::fromUtf8(text)}; }
const RichText::Inline Break{Kind::LineBreak, {}};

// Writes the pieces on one line for failure messages, with links in brackets and runs in quotes,
// so that trailing spaces can be seen.
std::string Describe(const Inlines& inlines)
{
    QString out;
    for (const auto& piece : inlines)
        out += piece.kind == Kind::LineBreak ? QStringLiteral("<br>")
               : piece.kind == Kind::Link    ? QStringLiteral("[") + piece.text + QStringLiteral("]")
                                             : QStringLiteral("'") + piece.text + QStringLiteral("'");
    return out.toStdString();
}

// Names the users by single letters from "a" on, so Users(3) gives a, b and c.
QList<std::shared_ptr<SimpleUser>> Users(int count)
{
    QList<std::shared_ptr<SimpleUser>> users;
    for (int i = 0; i < count; ++i) {
        auto user = std::make_shared<SimpleUser>();
        user->set_username(QString(QChar('a' + i)));
        users << user;
    }
    return users;
}

// Where the first occurrence of a text sits in the control, in its own
// coordinates: the middle of its first character.
QPoint PointOf(const RichText& control, const QString& text)
{
    const QTextDocument& document = control.Document();
    const QTextCursor found = document.find(text);
    if (found.isNull()) {
        ADD_FAILURE() << "no " << text.toStdString() << " in the control";
        return {-1, -1};
    }
    // One position past the start keeps the point inside the piece and off its left edge, where a
    // click could count for the piece before.
    const int position = found.selectionStart() + 1;
    const QTextBlock block = document.findBlock(position);
    const QTextLayout* layout = block.layout();
    // A text layout counts positions from the start of its block, so the block's own position is
    // taken off. Its coordinates are relative to the layout, whose position is added below.
    const QTextLine line = layout->lineForTextPosition(position - block.position());
    const qreal x = line.cursorToX(position - block.position()) + layout->position().x();
    const qreal y = line.y() + line.height() / 2 + layout->position().y();
    return QPointF(x, y).toPoint();
}

TEST(RichTextTest, WordsAndLinePiecesBecomeRunsLinksAndBreaks)
{
    // Words are split at single spaces and get one space back, so two spaces in a row leave a run
    // of just a space. Empty lines vanish: "one\n\ntwo" has one break, not two.
    struct Case {
        const char* text;
        // A mention ends at the first character that is no letter, digit, underscore or hyphen.
        // "@cat_9!" gives the link "@cat_9" and the run "! ", and the rest is not searched again,
        // so "@doe" after "@john" stays plain. Hashtags and addresses run to the next space, which
        // keeps the comma in "#tag,".
        Inlines expected;
    } const cases[] = {
        {"Nice #sunset @cat_9! http://x",
         {Plain("Nice "), Link("#sunset "), Link("@cat_9"), Plain("! "), Link("http://x ")}},
        {"a  b", {Plain("a "), Plain(" "), Plain("b ")}},
        {"one\n\ntwo", {Plain("one "), Break, Plain("two ")}},
        {"up\r\ndown", {Plain("up "), Break, Plain("down ")}},
        {"@", {Plain("@ ")}},
        {"x\n@", {Plain("x "), Break, Plain("@ ")}},
        {"@john@doe", {Link("@john"), Plain("@doe ")}},
        {"@abc!!", {Link("@abc"), Plain("!! ")}},
        {"@a_b-9", {Link("@a_b-9 ")}},
        {"https://127.0.0.1/p #tag,", {Link("https://127.0.0.1/p "), Link("#tag, ")}},
        // Prefixes are exact and case-sensitive.
        {"HTTP://x httpx://y ftp://z", {Plain("HTTP://x "), Plain("httpx://y "), Plain("ftp://z ")}},
        // A text that opens with a line feed starts on its second line.
        {"\nlead", {Break, Plain("lead ")}},
        {"", {}},
    };
    for (const Case& c : cases) {
        RichText control;
        control.set_Text(QString::fromUtf8(c.text));
        EXPECT_EQ(control.Inlines(), c.expected)
            << c.text << " gave " << Describe(control.Inlines()) << ", wanted " << Describe(c.expected);
    }
}

TEST(RichTextTest, RepostLinesNameThreeUsersAndCountTheOthers)
{
    // Names after the first carry their comma inside the link. The count is what remains after
    // three: 4 users leave "1 other", 5 leave "2 others".
    struct Case {
        int users;
        Inlines expected;
    } const cases[] = {
        {1, {Plain("Reposted by "), Link("@a")}},
        {3, {Plain("Reposted by "), Link("@a"), Link(", @b"), Link(", @c")}},
        {4, {Plain("Reposted by "), Link("@a"), Link(", @b"), Link(", @c"), Plain(" and "), Link("1 other")}},
        {5, {Plain("Reposted by "), Link("@a"), Link(", @b"), Link(", @c"), Plain(" and "), Link("2 others")}},
    };
    for (const Case& c : cases) {
        RichText control;
        control.set_IsForReposters(true);
        control.set_Reposters(Users(c.users));
        EXPECT_EQ(control.Inlines(), c.expected) << c.users << " gave " << Describe(control.Inlines());
    }

    // Not in reposter mode, or with nobody, the text stays as it was.
    RichText caption;
    caption.set_Text(QStringLiteral("hello"));
    caption.set_Reposters(Users(2));
    // The reposters are stored, but outside reposter mode they do not replace the pieces built
    // from the text.
    EXPECT_EQ(caption.Inlines(), Inlines{Plain("hello ")});
    caption.set_IsForReposters(true);
    caption.set_Reposters({});
    EXPECT_EQ(caption.Inlines(), Inlines{Plain("hello ")});
}

TEST(RichTextTest, MarkupInACaptionShowsAsTextAndLinksAreBold)
{
    RichText control;
    control.resize(600, 100);
    // Holds a tag, an image and an entity, which would all change or disappear if the caption were
    // read as HTML.
    const QString caption = QStringLiteral("<b>loud</b> <img src=\"http://127.0.0.1:9/x.png\"> &amp; #tag");
    control.set_Text(caption);
    const QTextDocument& document = control.Document();
    // The extra space is the one that follows the last word when the text is split.
    EXPECT_EQ(document.toPlainText(), caption + QLatin1Char(' '));
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // A fragment is a stretch of text in one format, so the link comes out as a fragment of
        // its own and can be compared by its text.
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextCharFormat format = fragment.fragment().charFormat();
            EXPECT_FALSE(format.isImageFormat()) << fragment.fragment().text().toStdString();
            const bool link = fragment.fragment().text() == QLatin1String("#tag ");
            EXPECT_EQ(format.isAnchor(), link) << fragment.fragment().text().toStdString();
            EXPECT_EQ(format.fontWeight() >= QFont::Bold, link) << fragment.fragment().text().toStdString();
        }
    }
}

TEST(RichTextTest, TheLightBrushReachesOnlyTextBuiltAfterIt)
{
    const auto firstColor = [](const RichText& control) {
        return control.Document().begin().begin().fragment().charFormat().foreground().color();
    };
    RichText control;
    control.set_Text(QStringLiteral("hi #there"));
    EXPECT_EQ(firstColor(control), RichText::DefaultForeground);
    // Setting the theme does not rebuild the document, so the text already there keeps its colour.
    control.set_LightTheme(true);
    EXPECT_EQ(firstColor(control), RichText::DefaultForeground);
    control.set_Text(QStringLiteral("hi #there"));
    EXPECT_EQ(firstColor(control), QColor(Qt::white));
    // Switching the light theme off does not bring the default colour back: text set afterwards is
    // still white.
    control.set_LightTheme(false);
    control.set_Text(QStringLiteral("again"));
    EXPECT_EQ(firstColor(control), QColor(Qt::white));
}

TEST(RichTextTest, ALongCaptionStopsAtTheLineLimitWithAnEllipsis)
{
    RichText control;
    control.resize(200, 400);
    QString text;
    for (int i = 0; i < 80; ++i)
        text += QStringLiteral("word%1 ").arg(i);
    control.set_Text(text);
    // Guards the set-up: unless the text wraps to more than three lines at this width, the limit
    // would have nothing to cut.
    ASSERT_GT(control.LineCount(), 3);
    control.set_MaxLineCount(3);
    EXPECT_EQ(control.LineCount(), 3);
    EXPECT_TRUE(control.Document().toPlainText().endsWith(QStringLiteral("\u2026")));
    const int threeLines = control.heightForWidth(200);
    control.set_MaxLineCount(0);
    // Zero and negative limits are ignored, and the earlier limit of three stays in force.
    control.set_MaxLineCount(-2);
    EXPECT_EQ(control.LineCount(), 3);
    EXPECT_EQ(control.heightForWidth(200), threeLines);

    // A short text is left whole.
    control.set_Text(QStringLiteral("short"));
    EXPECT_EQ(control.Document().toPlainText(), QStringLiteral("short "));
}

class RichTextTapTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Plain pages stand in under the two names, so a popup frame can navigate without the real
        // pages. The frame's page type and parameter are what the tests read.
        Platform::PageRegistry::Register<Platform::Page>(QStringLiteral("ProfilePageNew"));
        Platform::PageRegistry::Register<Platform::Page>(QStringLiteral("HashtagPage"));
        RichText::SetPhotoDetailsOpener([this](const std::shared_ptr<Photo>& photo) { opened << photo; });
        control = new RichText(launched.app->Window());
        control->setGeometry(10, 10, 900, 80);
        control->show();
    }
    void TearDown() override
    {
        // The opener is static and holds this fixture, so it is replaced before the fixture goes.
        RichText::SetPhotoDetailsOpener({});
        // Deleted by hand while the window, its parent, still exists. Frames left open by a tap
        // are closed as well.
        delete control;
        for (PopupFrame* frame : Frames())
            frame->Close();
    }

    QList<PopupFrame*> Frames() const { return launched.app->Window()->findChildren<PopupFrame*>(); }

    void Tap(const QString& text)
    {
        QTest::mouseClick(control, Qt::LeftButton, {}, PointOf(*control, text));
        // Lets the shell handle what the tap started before a test looks for frames.
        Testing::PumpShell();
    }

    // Declared first and so destroyed last, after the router that the taps report to.
    const Testing::LaunchedApp launched;
    Testing::RecordingLinkRouter router;
    QList<std::shared_ptr<Photo>> opened;
    RichText* control = nullptr;
};

TEST_F(RichTextTapTest, MentionsAndHashtagsOpenTheirPagesInAPopupFrame)
{
    control->set_Text(QStringLiteral("Nice #sunset @cat_9! plain"));
    Tap(QStringLiteral("@cat_9"));
    ASSERT_EQ(Frames().size(), 1);
    EXPECT_EQ(Frames().first()->CurrentSourcePageType(), QStringLiteral("ProfilePageNew"));
    // The name is passed on without its at sign.
    EXPECT_EQ(Frames().first()->CurrentParameter().toMap(),
              (QVariantMap{{QStringLiteral("Username"), QStringLiteral("cat_9")},
                           {QStringLiteral("WithEmtyState"), true}}));
    Frames().first()->Close();
    // The closed frame has to be gone before the next tap, or the count of one below would include
    // it.
    Testing::PumpShell();

    Tap(QStringLiteral("#sunset"));
    ASSERT_EQ(Frames().size(), 1);
    EXPECT_EQ(Frames().first()->CurrentSourcePageType(), QStringLiteral("HashtagPage"));
    // The value in the parameter map is handed to Take, which gives back the item meant for the
    // page.
    const auto item =
        ExploreItemPipe::Take(Frames().first()->CurrentParameter().toMap().value(QStringLiteral("CurrentItem")));
    ASSERT_TRUE(item);
    // Both the number sign and the space at the end of the link are dropped from the title.
    EXPECT_EQ(item->title, QStringLiteral("sunset"));
    EXPECT_TRUE(item->LastUpdateTime().isValid());
    Frames().first()->Close();
    Testing::PumpShell();

    // Plain words are no links.
    Tap(QStringLiteral("plain"));
    EXPECT_TRUE(Frames().isEmpty());
    EXPECT_TRUE(router.Links.isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(RichTextTapTest, OnlyAWellFormedWebAddressReachesTheBrowser)
{
    control->set_Text(QStringLiteral("see http://127.0.0.1:8080/a https://127.0.0.1/b http:// http://[::1"));
    for (const char* link : {"http://127.0.0.1:8080/a", "https://127.0.0.1/b", "http:// ", "http://[::1"})
        Tap(QString::fromLatin1(link));
    EXPECT_EQ(router.Links, (QStringList{QStringLiteral("http://127.0.0.1:8080/a"),
                                         QStringLiteral("https://127.0.0.1/b")}));
    // Texts that begin with "http" but name another scheme are refused too.
    control->Link_ClickHastag(QStringLiteral("httpx://127.0.0.1/"));
    control->Link_ClickHastag(QStringLiteral("http:file:///etc/passwd"));
    EXPECT_EQ(router.Links.size(), 2);
    EXPECT_TRUE(Frames().isEmpty());
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(RichTextTapTest, OtherLinksOpenThePhotoInTagAndDoNothingWithoutOne)
{
    control->set_IsForReposters(true);
    control->set_Reposters(Users(5));
    // This link begins with a comma, not an at sign, so it is handled as an ordinary link and not
    // as a mention.
    Tap(QStringLiteral(", @b"));
    Tap(QStringLiteral("2 others"));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(Frames().isEmpty());

    control->Tag = std::make_shared<Photo>();
    Tap(QStringLiteral(", @c"));
    Tap(QStringLiteral("2 others"));
    // One entry for each of the two taps, both the very photo held in Tag.
    EXPECT_EQ(opened, (QList<std::shared_ptr<Photo>>{control->Tag, control->Tag}));
    EXPECT_TRUE(Frames().isEmpty());
    EXPECT_TRUE(router.Links.isEmpty());

    // Only the first user's link opens a profile.
    Tap(QStringLiteral("@a"));
    ASSERT_EQ(Frames().size(), 1);
    EXPECT_EQ(Frames().first()->CurrentParameter().toMap().value(QStringLiteral("Username")), QStringLiteral("a"));
    // The count has not moved, so a profile link does not open the photo as well, even with Tag
    // set.
    EXPECT_EQ(opened.size(), 2);
}

} // namespace
} // namespace Quorbel
