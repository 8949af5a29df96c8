#include "composition/tests/ChooserFixture.h"

#include "editor/core/Editor.h"
#include "import/chooser/ChoosePicControlNew.h"
#include "import/recents/ChoosePicFileManager.h"
#include "editor/tests/support/OpenEditor.h"
#include "foundation/info/QuorbelConst.h"
#include "controls/colors/ColorPickerDialog.h"
#include "core/async/FireAndForget.h"
#include "shell/popups/MessagePopup.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

namespace Quorbel::Choosers::Testing {
namespace {

using Resources::DetailArgsCollection;
using Resources::DetailArgsPtr;

class ChoosersThroughEditorTest : public ChooserFixture {
protected:
    void SetUp() override
    {
        ChooserFixture::SetUp();
        Platform::PageRegistry::Register<Editor::Editor>("Editor");
        Platform::PageRegistry::Register<StandInPage>("AddPage");
        Platform::PageRegistry::Register<StandInPage>("Frame");
    }
    // Writes a 6x6 blue PNG and opens the editor on it. The folder is made first because
    // QImage::save does not create directories. The check is an EXPECT because gtest's ASSERT
    // macros cannot be used in a function that returns a value.
    Editor::Editor* OpenEditor()
    {
        IO::WFile picture(QStringLiteral("Temp/road.png"));
        QDir().mkpath(QFileInfo(picture.FileFullPath()).absolutePath());
        QImage image(6, 6, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        EXPECT_TRUE(image.save(picture.FileFullPath(), "PNG"));
        return Quorbel::Testing::OpenEditorWith(picture);
    }
    // The cast gives null for a page of another type, so this waits for the right page and not
    // just for some page. On a timeout it records a failure and returns null.
    template <typename Page>
    Page* Shown()
    {
        Page* page = nullptr;
        EXPECT_TRUE(PumpShellUntil([&] {
            page = qobject_cast<Page*>(Frame().Content());
            return page != nullptr;
        }, 5000));
        return page;
    }
};

TEST_F(ChoosersThroughEditorTest, TheEditorsButtonsOpenTheChoosersAndTheirAnswersReachTheToolsThatUseThem)
{
    Editor::Editor* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);

    // Stickers: three packaged stickers, then Add (3).
    editor->findChild<QPushButton*>(QStringLiteral("ClipartButton"))->click();
    auto* chooser = Shown<EditionDetailsChooser>();
    ASSERT_TRUE(PumpShellUntil([&] { return chooser->IsLoadFinished(); }, 5000));
    Click(chooser->CategoriesView, RowOf(*chooser, QStringLiteral("hearts")));
    // The selection grows some time after the tap, so each round waits for its own count (1, 2, 3)
    // before the next tile is tapped.
    for (int i = 0; i < 3; ++i) {
        Click(chooser->ItemsList, i);
        ASSERT_TRUE(PumpShellUntil([&] { return chooser->SelectedDetails.size() == i + 1; }));
    }
    // Taken before the button leaves the page. The later comparison is between pointers: the tool
    // must receive the very same details, in the order they were tapped.
    const QList<std::shared_ptr<Resources::Detail>> picked = chooser->ShownItems().mid(0, 3);
    EXPECT_EQ(chooser->StickersManipulatitionBtn->text(), "Add (3)");
    chooser->StickersManipulatitionBtn->click();
    ASSERT_TRUE(PumpShellUntil([&] { return Frame().CurrentSourcePageType() == "AddPage"; }, 5000));
    const auto stickers = IO::Pipe<DetailArgsCollection>(
                              Frame().CurrentParameter().toMap().value("ClipartReturnPipe").toString()).Read();
    ASSERT_EQ(stickers.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(stickers[i]->Item, picked[i]) << i;
    Frame().GoBack();

    // Frames: one frame into the editor's frame pipe, which opens the frame page.
    editor = Shown<Editor::Editor>();
    editor->findChild<QPushButton*>(QStringLiteral("FrameButton"))->click();
    chooser = Shown<EditionDetailsChooser>();
    ASSERT_TRUE(PumpShellUntil([&] { return chooser->IsLoadFinished(); }, 5000));
    Click(chooser->ItemsList, 1);
    // There is no Add button to press in this mode: the single tap already answers and moves on.
    ASSERT_TRUE(PumpShellUntil([&] { return Frame().CurrentSourcePageType() == "Frame"; }, 5000));
    const auto frame = IO::Pipe<DetailArgsPtr>(Frame().CurrentParameter().toMap().value("CategoryPageArgs").toString()).Read();
    EXPECT_EQ(frame->Item->type, ItemType::Frame);
    Frame().GoBack();

    // Lens flare: an answer of type "LNS".
    editor = Shown<Editor::Editor>();
    editor->findChild<QPushButton*>(QStringLiteral("LensButton"))->click();
    auto* flares = Shown<LensFlareChooser>();
    ASSERT_TRUE(PumpShellUntil([&] { return flares->LensFlareView->count() > 0; }, 5000));
    Click(flares->LensFlareView, 0);
    ASSERT_TRUE(PumpShellUntil([&] { return Frame().CurrentSourcePageType() == "AddPage"; }, 5000));
    const auto flare = IO::Pipe<DetailArgsPtr>(
                           Frame().CurrentParameter().toMap().value("LensFlareCategoryMenuReturnPipe").toString()).Read();
    EXPECT_EQ(flare->Type, "LNS");
    EXPECT_EQ(flare->Item->type, ItemType::LensFlare);
}

// The photo control gets a pipe for picture files, and its tile at index 1 leads to the background
// chooser. The chosen colour therefore comes back as a file, which the editor opens like an
// ordinary photo.
TEST_F(ChoosersThroughEditorTest, ThePhotoChoosersBackgroundTileOpensTheChooserWhoseColourTheEditorOpensAtTheLargestSquareSize)
{
    InAppManagers::ChoosePicFileManager recents;
    const IO::Pipe<IO::WFile> chosen(QStringLiteral("test chosen picture"));
    Controls::ChoosePicControlNew photos(recents);
    photos.Configure(false, false, nullptr, {}, false);
    photos.SetDesinationPipe(chosen);
    photos.ChoosePicControl_Loaded();
    ASSERT_TRUE(photos.RecentImageSources()->At(1).IsBackground);
    Click(photos.RecentGridView, 1);
    BackgroundChooser* chooser = nullptr;
    // The null check comes first because the chooser does not exist in the window until the tap
    // has been handled.
    ASSERT_TRUE(PumpShellUntil([&] { return (chooser = app->app->Window()->findChild<BackgroundChooser*>()) && chooser->IsLoaded(); }, 5000));
    auto* colours = chooser->findChild<QListWidget*>(QStringLiteral("ColorListView"));
    // The position in FillColors serves as the row, so this relies on the list showing the fixed
    // colours from row 0 on.
    Click(colours, static_cast<int>(Resources::LocalResourceManager::FillColors.indexOf(QStringLiteral("#7852A2"))));
    ASSERT_TRUE(PumpShellUntil([&] { return !chosen.IsEmpty(); }, 10000));

    Editor::Editor* editor = Quorbel::Testing::OpenEditorWith(chosen.Read());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->ShownImage().size(), QuorbelConst::ImageMaxSize(1, false));
    EXPECT_EQ(editor->ShownImage().pixelColor(3, 3), QColor(0x78, 0x52, 0xA2));
}

TEST_F(ChoosersThroughEditorTest, BackgroundColoursAnswerAsPicturesAndTheUsersColoursKeepTheirOrder)
{
    // Eight digits put alpha first: in "#80FF0000" the 80 is alpha 128 and the FF is red 255. A
    // doubled hash is accepted as well, while a text as short as "#12" throws.
    struct Case {
        const char* text;
        QColor colour;
    } const colours[] = {{"#7852A2", QColor(0x78, 0x52, 0xA2, 255)}, {"#80FF0000", QColor(255, 0, 0, 128)},
                         {"##00FFFFFF", QColor(255, 255, 255, 0)}};
    for (const Case& c : colours)
        EXPECT_EQ(BackgroundChooser::GetSolidColorBrush(QString::fromLatin1(c.text)), c.colour) << c.text;
    EXPECT_THROW(BackgroundChooser::GetSolidColorBrush(QStringLiteral("#12")), std::invalid_argument);

    // Transparent, as the photo chooser's background tile asks for it: a picture file.
    auto* chooser = Open<BackgroundChooser>(QStringLiteral("BackgroundChooser"), {{"DesinationPipe", "test background"}});
    ASSERT_TRUE(PumpShellUntil([&] { return chooser->IsLoaded(); }, 5000));
    chooser->findChild<QPushButton*>(QStringLiteral("transparentBackground"))->click();
    ASSERT_TRUE(PumpShellUntil([] { return !IO::Pipe<IO::WFile>(QStringLiteral("test background")).IsEmpty(); }, 10000));
    const QImage picture(IO::Pipe<IO::WFile>(QStringLiteral("test background")).Read().FileFullPath());
    EXPECT_EQ(picture.size(), QuorbelConst::ImageMaxSize(1, false));
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    // Samples every seventh pixel in both directions, about one in 49, and stops after the first
    // row with a visible one. A file saved without an alpha channel would convert to alpha 255 and
    // fail.
    bool allClear = true;
    for (int y = 0; y < argb.height() && allClear; y += 7)
        for (int x = 0; x < argb.width(); x += 7)
            allClear = allClear && qAlpha(argb.pixel(x, y)) == 0;
    EXPECT_TRUE(allClear);

    // Three openings, three picker colours (one twice): each once, newest first, before the fixed nine.
    const QColor picks[] = {Qt::red, Qt::green, Qt::red};
    // Closed dialogs can still be children of the window while they fade, so the search accepts
    // only one that reports itself as shown.
    const auto shownDialog = [&]() -> ColorPicker::ColorPickerDialog* {
        for (auto* dialog : app->app->Window()->findChildren<ColorPicker::ColorPickerDialog*>())
            if (dialog->IsShown())
                return dialog;
        return nullptr;
    };
    for (const QColor& pick : picks) {
        // The last opening's dialog has faded out.
        ASSERT_TRUE(PumpShellUntil([&] { return !shownDialog(); }, Quorbel::Testing::PopupCloseMs * 3));
        // With ReturnValuePipe the chooser answers with detail arguments carrying a colour text,
        // not with a picture file as DesinationPipe does above.
        chooser = Open<BackgroundChooser>(QStringLiteral("BackgroundChooser"), {{"ReturnValuePipe", "test colour"}});
        ASSERT_TRUE(PumpShellUntil([&] { return chooser->IsLoaded(); }, 5000));
        chooser->findChild<QPushButton*>(QStringLiteral("colorPickerBorder"))->click();
        ColorPicker::ColorPickerDialog* dialog = nullptr;
        ASSERT_TRUE(PumpShellUntil([&] { return (dialog = shownDialog()) != nullptr; }));
        dialog->SetpColor(ColorPicker::Color::FromQColor(pick));
        ASSERT_TRUE(dialog->ConfirmButton->isEnabled());
        dialog->ConfirmButton->click();
        ASSERT_TRUE(PumpShellUntil([] { return !IO::Pipe<DetailArgsPtr>(QStringLiteral("test colour")).IsEmpty(); }, 5000));
        // Reading also empties the pipe, so the next round waits for its own answer and not for
        // this one.
        EXPECT_EQ(IO::Pipe<DetailArgsPtr>(QStringLiteral("test colour")).Read()->BackgroundColor,
                  BackgroundChooser::ColorText(pick));
        PumpShell();
    }
    chooser = Open<BackgroundChooser>(QStringLiteral("BackgroundChooser"), {{"ReturnValuePipe", "test colour"}});
    ASSERT_TRUE(PumpShellUntil([&] { return chooser->IsLoaded(); }, 5000));
    const auto colourCategory = std::dynamic_pointer_cast<Resources::ColorCategory>(chooser->Categories().first());
    ASSERT_NE(colourCategory, nullptr);
    // Red gives [red], green goes in front of it, and the second red changes nothing: a repeated
    // colour keeps its place. Two picked colours and the nine fixed ones make 11. Picked colours
    // are stored with their alpha, the fixed one shown here without.
    EXPECT_EQ(colourCategory->lstColors.mid(0, 3), (QStringList{"#FF00FF00", "#FFFF0000", "#FF3591"}));
    EXPECT_EQ(colourCategory->lstColors.size(), 11);
}

TEST_F(ChoosersThroughEditorTest, BackgroundCategoriesPutInstalledPackagesAfterTheFirstPackagedOneInReverse)
{
    for (const char* uid : {"A", "B"}) {
        files->backgrounds << Resources::IShopResourceFiles::Package{FakeChooserShop::Item(QString::fromLatin1(uid)),
                                                                      IO::WFile(QStringLiteral("x.pack"))};
        files->categories.insert(QString::fromLatin1(uid), FakeChooserShop::Package(QString::fromLatin1(uid)));
    }
    files->backgrounds << Resources::IShopResourceFiles::Package{FakeChooserShop::Item(QStringLiteral("C"), 2), std::nullopt};
    auto* chooser = Open<BackgroundChooser>(QStringLiteral("BackgroundChooser"), {{"ReturnValuePipe", "test colour"}});
    ASSERT_TRUE(PumpShellUntil([&] { return chooser->IsLoaded(); }, 5000));
    const QStringList keys = Keys(chooser->Categories());
    // A and B came in that order but stand as B, A, as happens when each is inserted at index 2. C
    // has no package file, so it comes last as a placeholder, which the question mark shows.
    EXPECT_EQ(keys, (QStringList{"", "", "B", "A", "shop:C?"})) << keys.join(u',').toStdString();

    // A package that cannot be read tells the user and keeps its placeholder.
    shop->downloadedFile = IO::WFile(QStringLiteral("c.pack"));
    // The download now yields a file, so the failure comes from reading the package and not from
    // fetching it.
    shop->unreadable << QStringLiteral("C");
    chooser->findChild<QPushButton*>(QStringLiteral("InstallBorder"))->click();
    ASSERT_TRUE(PumpShellUntil([&] { return app->app->Window()->findChild<MessagePopup*>() != nullptr; }));
    EXPECT_EQ(app->app->Window()->findChild<MessagePopup*>()->Text(), "Download failed");
    EXPECT_EQ(Keys(chooser->Categories()).last(), "shop:C?");

    // Installing the placeholder puts the package in its place.
    shop->unreadable.clear();
    chooser->findChild<QPushButton*>(QStringLiteral("InstallBorder"))->click();
    ASSERT_TRUE(PumpShellUntil([&] { return Keys(chooser->Categories()).last() == "shop:C"; }));
}

} // namespace
} // namespace Quorbel::Choosers::Testing
