// Every text the user must read stands at WCAG's 4.5 : 1 or better against
// what it is drawn on, measured in the pixels of the window as the program
// shows it: popups on the root grid, pages in the root frame, all drawn with
// the application's look that the shared test main applies.
#include "api/client/Merovant.h"
#include "api/secrets/InMemoryKeyring.h"
#include "controls/popups/ChoosePicNew.h"
#include "controls/popups/ConfirmActionPopup.h"
#include "controls/popups/ToolTip.h"
#include "import/chooser/InstallPhotoChooser.h"
#include "home/share/ShareTargetActivationPage.h"
#include "shell/popups/ExitAppPopup.h"
#include "shell/tests/window/ShellTestApp.h"
#include "tests/support/QuorbelHomeGuard.h"
#include "tests/support/TextContrast.h"
#include "texts/AppResources.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace Quorbel {
namespace {

using Testing::LaunchedApp;
using Testing::PumpShell;
using Testing::PumpShellUntil;

// A short word ("Recent") holds some 40 pixels at full contrast, a line of
// the same colour as its background none.
constexpr int ReadablePixels = 20;

// Finds a label by its exact text and skips hidden ones, which would have no pixels in the window.
// Null when nothing matches; ExpectReadable reports that as a failure.
QLabel* LabelWithText(const QWidget& root, const QString& text)
{
    for (QLabel* label : root.findChildren<QLabel*>())
        if (label->text() == text && label->isVisible())
            return label;
    return nullptr;
}

// A key without a text gives the key itself, so a missing text shows up as a label that is not
// found instead of an empty search.
QString Text(const char* key)
{
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromLatin1(key));
}

// Sets up what the popups and the share page take from static places, and clears it afterwards,
// because those places outlive a single test.
class ReadableTextTest : public testing::Test {
protected:
    void SetUp() override
    {
        Controls::InstallPhotoChooser();
        ShareTargetActivationPage::RegisterPageType();
        // The client works with a keyring in memory, so the test does not depend on the user's
        // stored sign-in. The page is opened without signing in, which is when its hint shows.
        m_client = Merovant::Create(std::make_shared<InMemoryKeyring>());
        ShareTargetActivationPage::SetClient(m_client);
    }
    void TearDown() override
    {
        // Takes the client back from the page class; otherwise the static reference would keep it
        // alive beyond this fixture.
        ShareTargetActivationPage::SetClient(nullptr);
        IPhotoChooser::SetFactory({});
    }

    // Grabs the window and measures the widget's area in it.
    static void ExpectReadable(const QWidget* widget)
    {
        // A failed assertion here leaves this helper but not the test that called it, so the steps
        // after the call still run and the popup is still closed.
        ASSERT_TRUE(widget);
        ASSERT_TRUE(widget->isVisible());
        // The whole window is grabbed, not the widget alone: a label often paints no background of
        // its own, and the colour that counts is the one that lies behind it on the screen.
        const QImage shown = widget->window()->grab().toImage();
        const Testing::TextContrast measured = Testing::MeasureTextContrast(shown, Testing::AreaInWindow(*widget));
        // Counts pixels instead of taking the best contrast found, so a few stray dots cannot pass
        // for readable text. The message gives background and best ratio, which show how far off a
        // failing colour is.
        EXPECT_GE(measured.pixelsAtRatio, ReadablePixels)
            << "background " << measured.background.name().toStdString() << ", best contrast "
            << measured.bestRatio << " : 1";
    }

    std::shared_ptr<Merovant> m_client;
    // The photo popups need a pipe to put a chosen picture into; nothing is chosen here, so the
    // name just has to differ from the program's own pipes.
    const IO::Pipe<IO::WFile> m_pictures{QStringLiteral("readable pictures Pipe")};
};

TEST_F(ReadableTextTest, PopupMessagesStandOutFromTheirPanels)
{
    const LaunchedApp launched;
    QWidget* window = launched.app->Window();
    // A fixed size makes the layout, and with it the measured area, independent of the default
    // window.
    window->resize(1000, 800);
    PumpShell();
    // Holds the task of an open question, since a task local to the lambda would end before its
    // popup is measured. The second question replaces the first one's task after that popup has
    // been closed.
    std::optional<QCoro::Task<bool>> question;
    struct Case {
        const char* name;
        // Opens the popup; gives it and the text to measure in it.
        std::function<std::pair<PopupControlAppModel*, QWidget*>()> open;
    } const cases[] = {
        {"the exit question",
         [window] {
             BackKeyPressedEventArgs e;
             // The answer is not used, as the popup is closed by the loop and not by a choice.
             ExitAppPopup::Show(e, [](bool) {});
             // The popup is looked up in the window, where it has been placed as a child. If it is
             // missing, the null pointer travels on and the loop's assertion reports it.
             auto* popup = window->findChild<ExitAppPopup*>();
             return std::pair<PopupControlAppModel*, QWidget*>(
                 popup, popup ? LabelWithText(*popup, Text("gen_exit_app")) : nullptr);
         }},
        {"the editor's discard question",
         [&] {
             question.emplace(ConfirmActionPopup::Show(Text("dialog_discard_changes"), Text("gen_discard"),
                                                       Text("gen_no")));
             auto* popup = window->findChild<ConfirmActionPopup*>();
             return std::pair<PopupControlAppModel*, QWidget*>(popup, popup ? popup->gTitle : nullptr);
         }},
        {"a confirmation's message",
         [&] {
             question.emplace(ConfirmActionPopup::Show(QStringLiteral("Log out"), QStringLiteral("Your drafts stay."),
                                                       QStringLiteral("Log out"), QStringLiteral("Cancel")));
             auto* popup = window->findChild<ConfirmActionPopup*>();
             return std::pair<PopupControlAppModel*, QWidget*>(popup, popup ? popup->gMessage : nullptr);
         }},
        {"the photo source's header",
         [this] {
             ChoosePicNew* popup = ChoosePicNew::ChooseSingleImage(m_pictures);
             return std::pair<PopupControlAppModel*, QWidget*>(popup, popup->headerLabel);
         }},
        {"the photo source's first-use tip",
         [this] {
             ChoosePicNew* popup = ChoosePicNew::ChooseSingleImage(m_pictures);
             // The tip is looked up after the event loop has run, since it need not be there yet
             // when the call returns.
             PumpShell();
             auto* tip = popup->root->findChild<ToolTip*>();
             return std::pair<PopupControlAppModel*, QWidget*>(popup, tip ? tip->toolTipMessage : nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The popup is opened here and not when the table is built, so one popup at a time covers
        // the window.
        const auto [opened, text] = c.open();
        // A guarded pointer, because the popup deletes itself after closing; it turns null then,
        // which the wait at the end relies on.
        const QPointer<PopupControlAppModel> popup(opened);
        ASSERT_TRUE(popup);
        // Leaves time for the popup to be laid out and drawn before the window is grabbed.
        PumpShell(100);
        ExpectReadable(text);
        // Waiting until the popup is gone matters for the next row: two rows in succession open a
        // ConfirmActionPopup, and the search by type could otherwise return the old one.
        popup->Close();
        EXPECT_TRUE(PumpShellUntil([&] { return popup.isNull(); }));
    }
}

// Opens the page in the root frame with a real picture file as its parameter, as sharing a picture
// would, and measures the text where it lies directly on the window's grid.
TEST_F(ReadableTextTest, TheSharePagesSignInHintReadsOnTheRootGrid)
{
    const LaunchedApp launched;
    launched.app->Window()->resize(1000, 800);
    const QString picture = QDir(Testing::CurrentQuorbelHome()).filePath(QStringLiteral("shared.png"));
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(picture, "PNG"));
    ASSERT_TRUE(AppModel::CurrentModel().RootFrame()->Navigate(
        QString::fromLatin1(ShareTargetActivationPage::PageType), picture));
    auto* page = qobject_cast<ShareTargetActivationPage*>(AppModel::CurrentModel().RootFrame()->Content());
    // Null if another page is in front, in which case none of the checks below would have anything
    // to measure.
    ASSERT_TRUE(page);
    // Once the page has faded in.
    ASSERT_TRUE(PumpShellUntil([page] { return page->loginSection->isVisible() && !page->graphicsEffect(); }));
    // Looked up by its English words, so this search has to change together with the text on the
    // page.
    ExpectReadable(LabelWithText(*page, QStringLiteral("Sign in to share this picture")));
    // The button is measured as a whole, with its own face as the background of its caption.
    ExpectReadable(page->btnLogin);
}

} // namespace
} // namespace Quorbel
