/*
 * Drives the text tool end to end through real widgets: a picture is opened in the editor, text is
 * typed into the entry, and the item that results is followed on the add page, in the saved state,
 * in the analytics log and in the picture written on Done. The fixture launches the app and
 * installs the static hooks and page registrations that join editor, entry and text item, and
 * takes the hooks down again after each test. Pages replace one another as tests navigate, so the
 * helpers poll the shell until the wanted widget or page is there and hand back a fresh pointer.
 * Pointers into a page that has been left must not be used again, which is why tests copy what
 * they need first. Analytics checks compare counts before and after an action, because the log is
 * shared by the whole process.
 */
#include "composition/text/FontsCategoryChooser.h"
#include "composition/text/FontsListView.h"
#include "composition/text/TextInputControl.h"
#include "composition/text/TextSprite.h"

#include "resources/FontManager.h"
#include "core/pipes/Pipe.h"
#include "editor/autoedit/AutoEditPage.h"
#include "editor/core/Editor.h"
#include "editor/popups/EditorPopups.h"
#include "editor/sprites/ITextInput.h"
#include "editor/sprites/ITextItem.h"
#include "editor/tests/support/OpenEditor.h"
#include "editor/tests/support/PictureFiles.h"
#include "editor/sprites/SpriteElement.h"
#include "editor/toolpages/AddPage.h"
#include "editor/toolpages/ToolPanel.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/TextBrush.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/ToolCanvas.h"
#include "platform/drawing/BlendModes.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/reports/CrashlyticsManager.h"
#include "shell/tests/window/ShellTestApp.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGraphicsRectItem>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace Quorbel::Text {
namespace {

using Testing::PumpShell;
using Testing::PumpShellUntil;

// The text entry now on screen, or null.
TextInputControl* ShownInput()
{
    // The entry is searched for under each top-level window, so it is found wherever it is hosted.
    // The first match is returned.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // Visibility alone is not enough: an entry whose Done or Close button is disabled is
        // passed over. Tests that wait for null therefore go on as soon as the entry stops taking
        // presses, even if it is still drawn.
        for (auto* input : top->findChildren<TextInputControl*>())
            if (input->isVisible() && input->DoneButton->isEnabled() && input->CloseButton->isEnabled())
                return input;
    }
    return nullptr;
}

// The share of pixels in which exactly one of two masks is set, of those
// set in either.
double MaskMismatch(const QImage& a, const QImage& b, const std::function<bool(QRgb)>& inMask)
{
    // Both images are walked over the size of a, so b must be at least as large; callers assert
    // equal sizes first. With 1000 pixels set in either mask and 120 of them set in just one, the
    // result is 0.12.
    int either = 0;
    int one = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const bool p = inMask(a.pixel(x, y));
            const bool q = inMask(b.pixel(x, y));
            either += (p || q) ? 1 : 0;
            one += (p != q) ? 1 : 0;
        }
    // Two empty masks give 1, a complete mismatch, and not 0. Otherwise a picture without text
    // would match a reference without text and the comparison would pass on nothing.
    return either == 0 ? 1 : static_cast<double>(one) / either;
}

// Splits white text from the dark source colour (20, 30, 60). On a blended glyph edge red is the
// last channel to pass: 20 + 235 × coverage exceeds 160 from about 60 percent coverage, so fainter
// edge pixels count as background.
bool Whitish(QRgb c) { return qRed(c) > 160 && qGreen(c) > 160 && qBlue(c) > 160; }

// Shared ground for the tests. GoogleTest builds a new fixture for each test, so the app member is
// already constructed when SetUp runs and is destroyed after TearDown.
class TextToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Everything here has to be in place before a test opens a page: navigation goes by the
        // registered page names, and the editor offers its Text button once a text input is
        // installed.
        qputenv("QUORBEL_ASSETS", QUORBEL_SOURCE_ASSETS);
        Platform::PageRegistry::Register<Editor::Editor>("Editor");
        Platform::PageRegistry::Register<Editor::AddPage>("AddPage");
        Editor::EditorPopups::Install();
        TextInputControl::Install();
        // The editor side knows a text item just as a SpriteBase and a font list just as an
        // IFontList. These factories supply the concrete types, which is why the tests can cast
        // back to TextSprite and FontsListView.
        Editor::TextItemFactories::SetTextItem([](std::shared_ptr<LumetraC::DrawingContext> context) {
            return std::unique_ptr<Editor::SpriteBase>(std::make_unique<TextSprite>(std::move(context)));
        });
        Editor::TextItemFactories::SetFontList(
            [](QWidget* parent) -> Editor::IFontList* { return new FontsListView(parent); });
        Editor::AddPage::IsPhone = [] { return false; };
    }
    void TearDown() override
    {
        // These hooks are static and would outlive the fixture, so they are cleared for the next
        // test. AskToDiscard is cleared as well although SetUp does not set it. The page
        // registrations are left in place.
        Editor::TextItemFactories::SetTextItem(nullptr);
        Editor::TextItemFactories::SetFontList(nullptr);
        Editor::ITextInput::SetCurrent(nullptr);
        Editor::Editor::Popups = nullptr;
        Editor::AddPage::IsPhone = nullptr;
        Editor::EditorComponent::AskToDiscard = nullptr;
        qunsetenv("QUORBEL_ASSETS");
    }

    Platform::Frame& Frame() { return *AppModel::CurrentModel().RootFrame(); }

    // The add page once it shows n items and has settled.
    Editor::AddPage* AddPageWith(std::size_t n)
    {
        // The frame's content is read anew at each poll, since navigation swaps the page. On a
        // timeout the expectation records a failure but does not stop the test, and the page seen
        // last is still returned. A non-null result thus proves that an add page is showing, not
        // that it holds n items.
        Editor::AddPage* page = nullptr;
        EXPECT_TRUE(PumpShellUntil([&] {
            page = qobject_cast<Editor::AddPage*>(Frame().Content());
            return page && page->IsPrepared() && !page->IsBusy() && page->SpriteArray().size() == n;
        }, 5000));
        PumpShell(100);
        return page;
    }
    static void Type(TextInputControl& input, const QString& text)
    {
        // Key clicks insert at the cursor, so the box is emptied first and the text replaces what
        // was there. With an empty string this simply clears the box. Tests that continue a
        // restored text send key clicks themselves instead.
        input.SetTextBox->clear();
        QTest::keyClicks(input.SetTextBox, text);
    }
    // The editor on a picture of that name, its Text button, "Hello" and
    // Done: the add page with the new item, or null.
    TextSprite* HelloOnTheAddPage(const char* pictureName, Editor::AddPage*& page)
    {
        // Reset first so that an early return does not leave the caller with a stale page. If the
        // current sprite is not a TextSprite the result is null while page may still be set, so
        // callers assert on the returned item before they use either.
        page = nullptr;
        Editor::Editor* editor = Testing::OpenEditorWith(Testing::WritePicture(source, pictureName));
        if (!editor)
            return nullptr;
        editor->findChild<QPushButton*>("TextButton")->click();
        TextInputControl* input = nullptr;
        if (!PumpShellUntil([&] { return (input = ShownInput()) != nullptr; }))
            return nullptr;
        Type(*input, QStringLiteral("Hello"));
        input->DoneButton->click();
        page = AddPageWith(1);
        return page ? dynamic_cast<TextSprite*>(page->CurrentSprite()) : nullptr;
    }
    // Analytics record events only inside a session.
    static void StartAnalyticsSession()
    {
        // A session started by an earlier test is kept, because the manager is a single shared
        // instance. The assertion below leaves just this helper when it fails; the calling test
        // carries on with the failure recorded.
        if (AnalyticsManager::Instance().SessionStart)
            return;
        AnalyticsManager::Instance().NewSession();
        ASSERT_TRUE(PumpShellUntil([] { return AnalyticsManager::Instance().SessionStart; }));
    }

    // A dark picture, so that white text stands out in it.
    const QImage source = [] {
        // The 600 × 400 size fixes the figures used later: the picture's centre, where a new text
        // box is placed, is (300, 200).
        QImage image(600, 400, QImage::Format_ARGB32);
        image.fill(QColor(20, 30, 60));
        return image;
    }();
    Testing::LaunchedApp app;
};

// Checks the placement in figures first and the drawn pixels second. Both rest on one scale worked
// out from the item's font size, so an error in that scale shows up in the layer position as well
// as in the written picture.
TEST_F(TextToolTest, TypedTextBecomesAnItemInTheFirstFontAndDoneDrawsItIntoThePicture)
{
    // The window fits the screen, and the test screen is small: at its fit
    // the text is drawn so small that a pixel's rounding between the drawn
    // text and the reference path outweighs the comparison. The window the
    // figures below were made at shows it at a legible size.
    app.app->Window()->resize(1280, 800);
    const IO::WFile picture = Testing::WritePicture(source, "text-source.png", "photo-1");
    Editor::Editor* editor = Testing::OpenEditorWith(picture);
    ASSERT_NE(editor, nullptr);
    auto* textButton = editor->findChild<QPushButton*>("TextButton");
    ASSERT_TRUE(textButton->isVisibleTo(editor)) << "a text input is installed";

    textButton->click();
    TextInputControl* input = nullptr;
    ASSERT_TRUE(PumpShellUntil([&] { return (input = ShownInput()) != nullptr; }));
    EXPECT_TRUE(input->IsFullScreen);
    // The background is awaited separately, as the entry can be showing before its picture has
    // arrived.
    EXPECT_TRUE(PumpShellUntil([&] { return input->HasBackground(); })) << "the picture shows behind the box";
    Type(*input, QStringLiteral("Hello"));
    input->DoneButton->click();

    Editor::AddPage* page = AddPageWith(1);
    ASSERT_NE(page, nullptr);
    auto* item = dynamic_cast<TextSprite*>(page->CurrentSprite());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Text(), "Hello");
    EXPECT_EQ(item->SpriteBrushType, Editor::BrushType::Text);
    EXPECT_EQ(page->ItemsOpen, QStringList{"text"});
    const QString firstFamily = FontManager::FamilyName(FontManager::FontsName.front());
    ASSERT_NE(item->Brush(), nullptr);
    EXPECT_EQ(item->Brush()->FontFamily(), firstFamily);

    // A new 300 × 150 box centred on the picture, re-measured to its text
    // with its top edge kept; the layer lies under the control. Its sizes
    // were display units at the fit of the moment it was made (the canvas
    // has been re-fitted since, as the tool panel slid in): the font, 40
    // display units then, gives that fit.
    Testing::PumpShell(300);
    // The font size is in picture pixels, so k is display units per picture pixel. For example, a
    // font size of 80 gives k = 0.5, and the 300 × 150 display box was then 600 × 300 picture
    // pixels.
    const double k = 40 / item->Brush()->FontSize();
    const auto& layer = *item->Layer();
    EXPECT_NEAR(layer.TranslationX(), 300, 0.5);
    // The layer's translation is its centre, so half its height is taken off to get the top edge.
    // With k = 0.5 that edge is expected at 200 - 150 = 50. The centre itself cannot be compared
    // with 200, because re-measuring changes the height below a fixed top.
    EXPECT_NEAR(layer.TranslationY() - layer.Height() / 2, 200 - 75 / k, 0.5);
    // Dividing by the page's scale turns display coordinates into picture pixels, the unit the
    // layer uses.
    const QPointF controlCentre = item->mapToParent(QPointF(item->Width() / 2, item->Height() / 2)) / page->Scale();
    EXPECT_NEAR(controlCentre.x(), layer.TranslationX(), 0.5);
    EXPECT_NEAR(controlCentre.y(), layer.TranslationY(), 0.5);

    page->DoneButton->click();
    // Done leaves the add page, so the editor pointer is fetched again at each poll and the old
    // one is not relied on. Two files in the list mean the opened picture plus the written one;
    // the last is the result.
    ASSERT_TRUE(PumpShellUntil([&editor] {
        editor = Testing::ShownEditor();
        return editor && editor->LastImageFile().size() == 2 && !editor->IsReloading();
    }, 5000));
    const QImage written = QImage(editor->LastImageFile().back().FileFullPath()).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(written.size(), source.size());

    // The same text as a path of the same face and size, centred in the box.
    QFont font(firstFamily);
    // setPixelSize takes whole pixels, so the reference face can differ by up to half a pixel in
    // size from the drawn one. The bound on the mismatch has to leave room for that and for
    // differing edge smoothing.
    font.setPixelSize(static_cast<int>(std::lround(40 / k)));
    const QFontMetricsF metrics(font);
    const double boxWidth = 300 / k;
    QPainterPath path;
    // addText places the baseline, not the top, so the ascent moves the line down into the box.
    // Horizontally the spare width is halved: a box of 600 and an advance of 200 put the text at x
    // = 200.
    path.addText(QPointF((boxWidth - metrics.horizontalAdvance(QStringLiteral("Hello"))) / 2, metrics.ascent()), font,
                 QStringLiteral("Hello"));
    QImage reference = source.copy();
    {
        QPainter painter(&reference);
        painter.setRenderHint(QPainter::Antialiasing);
        // Moves the origin to the box's top left corner in the picture. With k = 0.5 this is (300
        // - 300, 200 - 150) = (0, 50).
        painter.translate(300 - boxWidth / 2, 200 - 75 / k);
        painter.fillPath(path, Qt::white);
    }
    const double mismatch = MaskMismatch(written, reference, Whitish);
    // Keeps the figure in the test report even on a pass, so a drift towards the bound can be
    // seen.
    RecordProperty("mismatch", std::to_string(mismatch));
    EXPECT_LT(mismatch, 0.15);
    EXPECT_GT(path.boundingRect().width(), 40) << "the reference holds the text";
}

// A click in the middle of a list's row, as a finger would tap it.
void TapRow(QListWidget* list, int row)
{
    // A row of -1, as RowWithData gives when nothing matches, has no item and fails here. The
    // assertion leaves just this function, so the calling test goes on without a tap.
    ASSERT_NE(list->item(row), nullptr);
    // The item's rectangle is in viewport coordinates, so the row has to be scrolled into view
    // before the rectangle is read; otherwise the click could land outside the viewport.
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// Finds a row by the string under its user role, so tests do not depend on the order of the tools.
// The first match wins, and -1 means none.
int RowWithData(QListWidget* list, const QString& data)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toString() == data)
            return i;
    return -1;
}

TEST_F(TextToolTest, TheFontToolOpensTheChooserAndAPreviewOfTheChosenGroupSetsTheItemsFace)
{
    Editor::AddPage* page = nullptr;
    TextSprite* item = HelloOnTheAddPage("text-font.png", page);
    ASSERT_NE(item, nullptr);

    // The tool panel's font tool shows the font list of the text item.
    Editor::ToolPanel* panel = page->ToolPanel;
    ASSERT_NE(panel, nullptr);
    // The options are filled in after the item is selected, so the row is awaited before it is
    // tapped.
    ASSERT_TRUE(PumpShellUntil([&] { return RowWithData(panel->OptionPanel, "FontBtn") >= 0; }));
    TapRow(panel->OptionPanel, RowWithData(panel->OptionPanel, "FontBtn"));
    auto* fonts = dynamic_cast<FontsListView*>(panel->FontList);
    ASSERT_NE(fonts, nullptr);
    ASSERT_TRUE(PumpShellUntil([&] { return fonts->SelectFontPackageButton->isVisible(); }));
    EXPECT_EQ(fonts->CurentSprite(), item);

    QTest::mouseClick(fonts->SelectFontPackageButton, Qt::LeftButton);
    // A QPointer turns null by itself when the chooser is destroyed. That is how the wait after
    // the choice knows the chooser has gone, where a plain pointer would be left dangling.
    QPointer<FontsCategoryChooser> chooser;
    ASSERT_TRUE(PumpShellUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            for (auto* shown : top->findChildren<FontsCategoryChooser*>())
                if (shown->isVisible() && shown->CategoryListView->count() > 0)
                    chooser = shown;
        return !chooser.isNull();
    }));
    chooser->closeWithoutAnimation = true;
    // A packaged group brings every packaged font back, in table order.
    ASSERT_GT(chooser->Categories().size(), 1);
    ASSERT_FALSE(chooser->Categories()[1]->IsFromShop());
    TapRow(chooser->CategoryListView, 1);
    ASSERT_TRUE(PumpShellUntil([&] { return chooser.isNull(); }));
    // Equal lengths, with both lists in table order, let index 4 below stand for the same font in
    // the list and in the table.
    ASSERT_EQ(fonts->Presenters.size(), FontManager::FontsName.size());

    TapRow(fonts->FontList, 4);
    PumpShell(50);
    const QString fifth = FontManager::FontsName[4];
    ASSERT_NE(item->Brush(), nullptr);
    EXPECT_EQ(item->Brush()->FontFamily(), FontManager::FamilyName(fifth));
    EXPECT_EQ(QFileInfo(fonts->Presenters[4].second).fileName(), FontManager::FileName(fifth));
    // Guards the check on the item's face: a new item starts in the first font, so if both
    // families were the same the test would pass without the tap having changed it.
    EXPECT_NE(FontManager::FamilyName(fifth), FontManager::FamilyName(FontManager::FontsName.front()));
}

// Gives the item values away from its defaults, saves the state, opens a second add page from it
// and compares the two items. What is measured on screen is compared in picture pixels, since each
// page has its own scale.
TEST_F(TextToolTest, ATextItemComesBackFromTheSavedStateWithItsLookWhereItWasLeft)
{
    Editor::AddPage* page = nullptr;
    TextSprite* item = HelloOnTheAddPage("text-kept.png", page);
    ASSERT_NE(item, nullptr);
    const QString fifth = FontManager::FontsName[4];
    const QString fontFile = IO::WFile(QString::fromLatin1(FontManager::FolderUri) + FontManager::FileName(fifth)).FileFullPath();
    item->SetFont(FontManager::FamilyName(fifth), fontFile);
    item->SetTextAligment(LumetraC::TextAligment::TEXT_ALIGNMENT_LEADING);
    item->SetStrokeColor(QColor(200, 20, 20));
    item->SetStrokeWidth(7, true);
    item->SetBeginColor(QColor(250, 200, 0));
    item->SetEndColor(QColor(0, 120, 255));
    item->SetGradientAngle(90);
    item->SetGradient(item->BeginColor(), item->EndColor(), 10, 0, 10, 60);
    item->SetAlpha(0.6);
    // Moves, scales and turns the item in one step, so that position, size and rotation all have
    // something to lose in the saved state.
    Platform::ManipulationDeltaRoutedEventArgs e;
    e.Delta.Scale = 1.3F;
    e.Delta.Translation = QPointF(-60, 40);
    e.Delta.Rotation = 25;
    item->Border_ManipulationDelta(e);
    item->EditText();
    const QVariantMap state = page->LaidItemsState();
    EXPECT_FALSE(state.contains(QStringLiteral("notKept")));
    // What the item was left as: the page goes with the next one.
    // The box in picture pixels: the next page may show the picture at
    // another scale.
    struct Left {
        QVariantMap look;
        float fontSize;
        double scale, alpha, width, height, rotation;
        QPointF pos, translate;
        float layerX, layerY, layerRotation, layerWidth, layerHeight;
    };
    // Values are copied out, not referred to, because the navigation below replaces the page that
    // owns the item. The page's scale is kept with them, as the display sizes mean nothing without
    // it.
    const Left left{item->TextLook(), item->Brush()->FontSize(), page->Scale(), item->Alpha(), item->Width(), item->Height(),
                    item->RenderTransform().Rotation, item->pos(),
                    QPointF(item->RenderTransform().TranslateX, item->RenderTransform().TranslateY),
                    item->Layer()->TranslationX(), item->Layer()->TranslationY(), item->Layer()->Rotation(),
                    item->Layer()->Width(), item->Layer()->Height()};

    // The next run: a new add page on the same picture, given that state.
    const IO::WFile again = Testing::WritePicture(source, "text-kept-again.png");
    Frame().Navigate(QStringLiteral("AddPage"),
                     QVariantMap{{"SourceImageFile", Editor::EditorComponent::FileToParameter(again)},
                                 {"DestinationPipe", QStringLiteral("open edior Pipe")},
                                 {"LaidItems", state}});
    Editor::AddPage* restored = AddPageWith(1);
    ASSERT_NE(restored, nullptr);
    auto* back = dynamic_cast<TextSprite*>(restored->SpriteArray().front());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Text(), QStringLiteral("Hello"));
    EXPECT_EQ(back->TextLook(), left.look);
    EXPECT_EQ(back->Brush()->FontFamily(), FontManager::FamilyName(fifth));
    EXPECT_FLOAT_EQ(back->Brush()->FontSize(), left.fontSize);
    EXPECT_DOUBLE_EQ(back->Alpha(), left.alpha);
    // Each side is divided by the scale of its own page. A box 260 wide at scale 0.5 is 520
    // picture pixels, so a page at scale 0.4 has to show it 208 wide.
    const double k = restored->Scale();
    EXPECT_NEAR(back->Width() / k, left.width / left.scale, 1e-6);
    EXPECT_NEAR(back->Height() / k, left.height / left.scale, 1e-3);
    EXPECT_NEAR(back->pos().x() / k, left.pos.x() / left.scale, 1e-6);
    EXPECT_NEAR(back->pos().y() / k, left.pos.y() / left.scale, 1e-6);
    EXPECT_NEAR(back->RenderTransform().Rotation, left.rotation, 1e-6);
    EXPECT_NEAR(back->RenderTransform().TranslateX / k, left.translate.x() / left.scale, 1e-6);
    EXPECT_NEAR(back->RenderTransform().TranslateY / k, left.translate.y() / left.scale, 1e-6);
    // The glyphs' layer lies and turns where the box does.
    EXPECT_NEAR(back->Layer()->TranslationX(), left.layerX, 1e-3);
    EXPECT_NEAR(back->Layer()->TranslationY(), left.layerY, 1e-3);
    EXPECT_NEAR(back->Layer()->Rotation(), left.layerRotation, 1e-3);
    EXPECT_NEAR(back->Layer()->Width(), left.layerWidth, 1e-3);
    EXPECT_NEAR(back->Layer()->Height(), left.layerHeight, 1e-3);
    EXPECT_EQ(restored->ItemsOpen, QStringList{"text"});

    // A picture fill is not kept: the state says so, and the page will.
    back->FillTexture(std::make_shared<LumetraC::XUImage>());
    EXPECT_TRUE(restored->LaidItemsState().value(QStringLiteral("notKept")).toBool());
}

// Follows half-typed text through both places that can host the entry. The editor hands it on as
// TypedText, the add page under "typing" in its laid items state, and in both cases it is gone
// once the entry is closed.
TEST_F(TextToolTest, ATextBeingTypedWhenTheStateIsSavedShowsInTheInputAgain)
{
    // Over the editor: its Text button's input.
    const IO::WFile picture = Testing::WritePicture(source, "text-typing.png");
    Editor::Editor* editor = Testing::OpenEditorWith(picture);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->TypedText(), QString()) << "no input, nothing typed";
    editor->findChild<QPushButton*>("TextButton")->click();
    TextInputControl* input = nullptr;
    ASSERT_TRUE(PumpShellUntil([&] { return (input = ShownInput()) != nullptr; }));
    Type(*input, QStringLiteral("Hel"));
    EXPECT_EQ(editor->TypedText(), QStringLiteral("Hel"));
    input->CloseButton->click();
    ASSERT_TRUE(PumpShellUntil([] { return ShownInput() == nullptr; }));
    EXPECT_EQ(editor->TypedText(), QString()) << "a closed input keeps nothing";

    // The next run: the editor given that state shows the input with the text.
    IO::Pipe<IO::WFile>(QStringLiteral("open edior Pipe")).Write(picture);
    Frame().Navigate(QStringLiteral("Editor"), QVariantMap{{"DestinationImagePipe", QStringLiteral("open edior Pipe")},
                                                           {"TypedText", QStringLiteral("Hel")}});
    ASSERT_TRUE(PumpShellUntil([&] { return (input = ShownInput()) != nullptr; }, 10000));
    EXPECT_EQ(input->Text(), QStringLiteral("Hel"));
    // Type is not used here because it would clear the restored text. "Hel" plus "lo" gives
    // "Hello" only if the restored text is kept and the cursor stands at its end.
    QTest::keyClicks(input->SetTextBox, QStringLiteral("lo"));
    input->DoneButton->click();
    Editor::AddPage* page = AddPageWith(1);
    ASSERT_NE(page, nullptr);
    auto* item = dynamic_cast<TextSprite*>(page->CurrentSprite());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Text(), QStringLiteral("Hello"));

    // Over the add page: its own Text button's input, for a new item.
    page->AddPhotoButton_Click(page->AddTextButton->objectName());
    ASSERT_TRUE(PumpShellUntil([&] { return (input = ShownInput()) != nullptr; }));
    Type(*input, QStringLiteral("Wor"));
    // Taken while the entry is open. The map is a copy, so it still holds "Wor" after the entry is
    // closed below.
    const QVariantMap state = page->LaidItemsState();
    EXPECT_EQ(state.value(QStringLiteral("typing")).toString(), QStringLiteral("Wor"));
    input->CloseButton->click();
    ASSERT_TRUE(PumpShellUntil([] { return ShownInput() == nullptr; }));
    EXPECT_FALSE(page->LaidItemsState().contains(QStringLiteral("typing")));

    Frame().Navigate(QStringLiteral("AddPage"),
                     QVariantMap{{"SourceImageFile", Editor::EditorComponent::FileToParameter(picture)},
                                 {"DestinationPipe", QStringLiteral("open edior Pipe")},
                                 {"LaidItems", state}});
    // One item is expected at first: the "Hello" that was laid. The text still being typed is no
    // item yet and becomes the second one on Done.
    Editor::AddPage* restored = AddPageWith(1);
    ASSERT_NE(restored, nullptr);
    ASSERT_TRUE(PumpShellUntil([&] { return (input = ShownInput()) != nullptr; }));
    EXPECT_EQ(input->Text(), QStringLiteral("Wor"));
    QTest::keyClicks(input->SetTextBox, QStringLiteral("ld"));
    input->DoneButton->click();
    ASSERT_TRUE(PumpShellUntil([&] { return restored->SpriteArray().size() == 2; }));
    auto* second = dynamic_cast<TextSprite*>(restored->CurrentSprite());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Text(), QStringLiteral("World"));
}

// The recorded analytics events named name that hold every one of parts.
QStringList EventsWith(const QString& name, const QStringList& parts = {})
{
    // The name is matched with its quotes, so a longer event name that contains it is not counted.
    // The parts are plain substrings found anywhere in the event, so callers add quotes where an
    // exact value matters. With no parts the name alone decides, and the order of the log is kept.
    QStringList found;
    for (const QString& event : CrashlyticsManager::Instance().eventsList())
        if (event.contains(u'"' + name + u'"') &&
            std::all_of(parts.begin(), parts.end(), [&event](const QString& part) { return event.contains(part); }))
            found << event;
    return found;
}

TEST_F(TextToolTest, ABlendChoiceIsTriedAndDoneReportsEachTextItemsStylingOnce)
{
    StartAnalyticsSession();
    Editor::AddPage* page = nullptr;
    TextSprite* item = HelloOnTheAddPage("text-analytics.png", page);
    ASSERT_NE(item, nullptr);
    ASSERT_FALSE(item->TextTrySessionId.isEmpty());

    const QString session = QStringLiteral("\"%1\"").arg(item->TextTrySessionId);
    // Counted before the change, since the log may already hold such events; the test looks for
    // exactly one more.
    const qsizetype tried = EventsWith("tool_text_try", {"blending_select", session}).size();
    item->SetBlendmode(LumetraC::BlendModes::Screen);
    EXPECT_TRUE(PumpShellUntil([&] { return EventsWith("tool_text_try", {"blending_select", session}).size() == tried + 1; }));
    EXPECT_EQ(item->Blendmode(), LumetraC::BlendModes::Screen);

    // The shadow moved on one axis only still counts as not moved.
    item->ShadowPosX = 12;
    item->TextWrapped = true;
    const qsizetype applied = EventsWith("edit_text_apply").size();
    page->DoneButton->click();
    Editor::Editor* editor = nullptr;
    ASSERT_TRUE(PumpShellUntil([&] {
        editor = Testing::ShownEditor();
        return editor && editor->LastImageFile().size() == 2 && !editor->IsReloading();
    }, 5000));
    // Time for a second report to arrive, so that the count below would catch the styling being
    // reported twice.
    PumpShell(100);
    const QStringList reports = EventsWith("edit_text_apply");
    ASSERT_EQ(reports.size(), applied + 1);
    const QString report = reports.back();
    EXPECT_TRUE(report.contains("quorbel_fonts")) << report.toStdString();
    EXPECT_TRUE(report.contains("middle")) << report.toStdString();
    // Key and value are matched with no space between them, so the event has to be written as
    // compact JSON. Opacity was not touched, hence false; the wrapping flag was set above.
    for (const char* flag : {"\"text_wrapped\":true", "\"shadow_position_changed\":false", "\"opacity_changed\":false"})
        EXPECT_TRUE(report.contains(QString::fromLatin1(flag).remove(u' '))) << flag << " in " << report.toStdString();
}

TEST_F(TextToolTest, EachGestureEndAndTheDeletionAreTriedUnderTheItemsSession)
{
    StartAnalyticsSession();
    Editor::AddPage* page = nullptr;
    TextSprite* item = HelloOnTheAddPage("text-gestures.png", page);
    ASSERT_NE(item, nullptr);
    const QString session = QStringLiteral("\"%1\"").arg(item->TextTrySessionId);
    const auto tries = [&](const QString& action) { return EventsWith("tool_text_try", {'"' + action + '"', session}).size(); };

    // Pairs each handle with the action its gesture is logged under. The events sent are default
    // ones without movement, as the end of the gesture is what gets recorded.
    const struct {
        Editor::SpriteElement* element;
        const char* action;
    } gestures[] = {{item->ResizeElement, "text_wrapping"}, {item->RotateEllipse, "rotate_drag"},
                    {item->ScaleElement, "image_zoom"}};
    for (const auto& gesture : gestures) {
        const qsizetype before = tries(gesture.action);
        Platform::ManipulationStartedRoutedEventArgs started;
        // The signals are emitted directly and checked without pumping the shell, so the item's
        // handlers have to do their work before emit returns.
        emit gesture.element->ManipulationStarted(started);
        EXPECT_EQ(item->opacity(), 0) << "only the text shows while a handle is dragged";
        EXPECT_EQ(tries(gesture.action), before) << "nothing is tried when a gesture starts";
        Platform::ManipulationCompletedRoutedEventArgs completed;
        emit gesture.element->ManipulationCompleted(completed);
        EXPECT_EQ(item->opacity(), 1);
        EXPECT_EQ(tries(gesture.action), before + 1) << gesture.action;
    }
    const qsizetype dragged = tries("point_drag");
    Platform::ManipulationCompletedRoutedEventArgs moved;
    emit item->ManipulationCompleted(moved);
    EXPECT_EQ(tries("point_drag"), dragged + 1);

    const qsizetype deleted = tries("text_delete");
    // Deleting may destroy the item, so nothing after this line reads it. The session id was
    // copied at the start for that reason.
    page->DeleteButton->click();
    ASSERT_TRUE(PumpShellUntil([&] { return page->SpriteArray().empty(); }));
    EXPECT_EQ(tries("text_delete"), deleted + 1);
}

// A text written to the creator pipe before the auto edit opens must come out as an item on the
// add page. The result then passes back through the auto edit to the editor.
TEST_F(TextToolTest, ATextWaitingWhenTheAutoEditOpensIsPlacedAndItsResultReachesTheEditor)
{
    // Registered here because the fixture does not register this page.
    Platform::PageRegistry::Register<Editor::AutoEditPage>("AutoEditPage");
    const IO::WFile picture = Testing::WritePicture(source, "text-auto-edit.png");
    Editor::Editor* editor = Testing::OpenEditorWith(picture);
    ASSERT_NE(editor, nullptr);
    Resources::TextParams waiting;
    waiting.text = QStringLiteral("Hello");
    Editor::Editor::TextCreatorPipe().Write(waiting);
    editor->AutoEditButton_OnClick();

    Editor::AddPage* page = AddPageWith(1);
    ASSERT_NE(page, nullptr);
    const QVariantMap opened = Frame().CurrentParameter().toMap();
    EXPECT_EQ(opened.value("TextReturnPipe").toString(), "editor TextCreatorPipe");
    EXPECT_EQ(page->SourceImageFile.FileFullPath(), picture.FileFullPath());
    auto* item = dynamic_cast<TextSprite*>(page->CurrentSprite());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Text(), "Hello");
    EXPECT_TRUE(Editor::Editor::TextCreatorPipe().IsEmpty()) << "placed once";

    // The add page answers the auto edit, which hands the result straight on.
    page->DoneButton->click();
    ASSERT_TRUE(PumpShellUntil([&editor] {
        editor = Testing::ShownEditor();
        return editor && editor->LastImageFile().size() == 2 && !editor->IsReloading();
    }, 8000));
    const QImage written = QImage(editor->LastImageFile().back().FileFullPath()).convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(written.size(), source.size());
    // The source colour does not pass Whitish at all, so white pixels can come only from the drawn
    // text.
    int white = 0;
    for (int y = 0; y < written.height(); ++y)
        for (int x = 0; x < written.width(); ++x)
            white += Whitish(written.pixel(x, y)) ? 1 : 0;
    EXPECT_GT(white, 100) << "the text is in the picture";
}

TEST_F(TextToolTest, CloseOnTheInputWritesNothing)
{
    const IO::WFile picture = Testing::WritePicture(source, "text-close.png");
    Editor::Editor* editor = Testing::OpenEditorWith(picture);
    ASSERT_NE(editor, nullptr);
    editor->findChild<QPushButton*>("TextButton")->click();
    TextInputControl* input = nullptr;
    ASSERT_TRUE(PumpShellUntil([&] { return (input = ShownInput()) != nullptr; }));
    Type(*input, QStringLiteral("Gone"));
    input->CloseButton->click();
    // That nothing happens cannot be polled for, so the shell is run for a while before the frame,
    // the file list and the entry are checked.
    PumpShell(300);
    EXPECT_EQ(Frame().Content(), editor) << "no add page";
    EXPECT_EQ(editor->LastImageFile().size(), 1u);
    EXPECT_EQ(ShownInput(), nullptr);
}

// Starts the add page from a pipe holding an empty text, adds a second item through the page's own
// button, then retypes the first by double taps, once with a text and once with nothing.
TEST_F(TextToolTest, TheAddPagePlacesTextAndADoubleTapRetypesIt)
{
    const IO::WFile picture = Testing::WritePicture(source, "text-add.png");
    ASSERT_NE(Testing::OpenEditorWith(picture), nullptr);
    Resources::TextParams empty;
    IO::Pipe<Resources::TextParams>(QStringLiteral("TextReturnPipe test")).Write(empty);
    Frame().Navigate(QStringLiteral("AddPage"),
                     QVariantMap{{"TextReturnPipe", QStringLiteral("TextReturnPipe test")},
                                 {"SourceImageFile", Editor::EditorComponent::FileToParameter(picture)},
                                 {"DestinationPipe", QStringLiteral("open edior Pipe")}});
    Editor::AddPage* page = AddPageWith(1);
    ASSERT_NE(page, nullptr);
    auto* item = dynamic_cast<TextSprite*>(page->CurrentSprite());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Text(), item->PlaceholderText()) << "an empty text takes the item's previous one";

    // The page's own Text button adds a second item through the input.
    ASSERT_TRUE(page->AddTextButton->isVisibleTo(page->AddPopup));
    page->AddPhotoButton_Click(page->AddTextButton->objectName());
    TextInputControl* input = nullptr;
    ASSERT_TRUE(PumpShellUntil([&] { return (input = ShownInput()) != nullptr; }));
    Type(*input, QStringLiteral("Second"));
    input->DoneButton->click();
    ASSERT_TRUE(PumpShellUntil([&] { return page->SpriteArray().size() == 2; }));
    EXPECT_EQ(page->ItemsOpen, (QStringList{"text", "text"}));
    auto* second = dynamic_cast<TextSprite*>(page->CurrentSprite());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Text(), "Second");

    // A double tap on the first item opens the input for it, empty while it shows its placeholder.
    auto doubleTap = [page](TextSprite* target) {
        const QPointF scene = target->mapToScene(QPointF(target->Width() / 2, target->Height() / 2));
        QWidget* viewport = page->ImageAreaGrid->viewport();
        const QPointF at = page->ImageAreaGrid->mapFromScene(scene);
        // Straight to the canvas, as a finger on it: the closing entry may still cover the window.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
            // Qt reports the buttons still held after the event, so a release carries none while
            // the presses carry the left one.
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
            QCoreApplication::sendEvent(viewport, &event);
        }
    };
    // A hidden graphics item takes no mouse events, so the tap reaches the first item even where
    // the second lies over it.
    second->setVisible(false);
    doubleTap(item);
    ASSERT_TRUE(PumpShellUntil([&] { return (input = ShownInput()) != nullptr; }));
    EXPECT_EQ(input->Text(), QString());
    Type(*input, QStringLiteral("World"));
    input->DoneButton->click();
    PumpShell(100);
    EXPECT_EQ(item->Text(), "World");
    EXPECT_EQ(second->Text(), "Second") << "only the tapped item is retyped";
    EXPECT_EQ(page->CurrentSprite(), item);
    EXPECT_EQ(page->SpriteArray().size(), 2u);

    doubleTap(item);
    ASSERT_TRUE(PumpShellUntil([&] { return (input = ShownInput()) != nullptr; }));
    EXPECT_EQ(input->Text(), "World");
    // Clears "World" and confirms an empty entry: the item falls back to its placeholder, while
    // the replaced text stays available as its previous one.
    Type(*input, QString());
    input->DoneButton->click();
    PumpShell(100);
    EXPECT_EQ(item->Text(), item->PlaceholderText());
    EXPECT_EQ(item->Previusext(), "World");
}

} // namespace
} // namespace Quorbel::Text
