// The one-tap auto edit through the real editor: the variants and the engine
// calls that make them, Done, and Edit opening each variant's tool on the
// unedited picture with that variant's settings.
#include "editor/tests/support/DrawingToolPageTest.h"

#include "editor/autoedit/AutoEditPage.h"
#include "editor/toolpages/adjust/AdjustPage.h"
#include "effects-core/EfectCategoris.h"
#include "effects-core/tests/RecordingEffectsEngine.h"
#include "shell/widgets/AutoImage.h"
#include "shell/pages/SuspendAttribute.h"
#include "shell/tests/window/LanguageScope.h"
#include "texts/AppResources.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>

namespace Quorbel::Editor::Testing {
namespace {

// A tool page that only records how it was opened and answers when told.
class RecordingToolPage : public EditorComponent {
public:
    // What a tool page was given on opening, copied out because the page itself is gone once the
    // frame moves on.
    struct Opening {
        QString type;
        QString source;
        QVariant defoultParams;
    };
    static inline std::vector<Opening> openings;
    // Written into the opener's pipe when the page opens, then it goes back.
    static inline std::optional<IO::WFile> answer;

    // The derived classes below fix the type name, because the registry makes pages from a class
    // alone and passes no arguments.
    explicit RecordingToolPage(const QString& type) : m_type(type) {}

    QVariant DefoultParams;

    // Publishes DefoultParams beside the members of the base, so that the opener can set it by
    // name. The base list is extended, not replaced; without it the page would lose the members it
    // inherits.
    std::vector<Extension::Attibute::MemberInfo> RuntimeMembers() const override
    {
        using Extension::Attibute::MemberInfo;
        auto members = EditorComponent::RuntimeMembers();
        const Extension::Attibute::AttributeList marker{std::make_shared<const SuspendAttribute>()};
        MemberInfo member{QStringLiteral("DefoultParams"), MemberInfo::Kind::Property, false, marker, {}, {}};
        // The cast to a reference throws if the member is used on another class, instead of
        // reading unrelated memory.
        member.Get = [](const Extension::Attibute::IRuntimeMembers& p) {
            return dynamic_cast<const RecordingToolPage&>(p).DefoultParams;
        };
        member.Set = [](Extension::Attibute::IRuntimeMembers& p, const QVariant& v) {
            dynamic_cast<RecordingToolPage&>(p).DefoultParams = v;
        };
        members.push_back(std::move(member));
        return members;
    }

protected:
    // Source, pipe and parameters are in place by the time this runs, so the record shows what the
    // opener passed. With no answer set, the page stays open until the test closes it.
    void LoadState(LoadStateEventArgs&) override
    {
        openings.push_back({m_type, SourceImageFile.FileFullPath(), DefoultParams});
        if (answer && DestinationPipe) {
            DestinationPipe->Write(*answer);
            // Queued, so that the page does not navigate away while it is still being loaded. With
            // the page as context object, Qt drops the call if the page is destroyed first.
            QMetaObject::invokeMethod(this, [this] { LeaveToEditor(); }, Qt::QueuedConnection);
        }
    }

private:
    QString m_type;
};

// Left out of SetUp on purpose for the tests: one of them needs the colour-splash page to be
// absent.
class TintoraStandIn : public RecordingToolPage {
public:
    TintoraStandIn() : RecordingToolPage(QStringLiteral("TintoraPage")) {}
};
class EffectStandIn : public RecordingToolPage {
public:
    EffectStandIn() : RecordingToolPage(QStringLiteral("Effect")) {}
};

class AutoEditPageTest : public ToolPageTest {
protected:
    void SetUp() override
    {
        ToolPageTest::SetUp();
        Platform::PageRegistry::Register<AutoEditPage>("AutoEditPage");
        Platform::PageRegistry::Register<AdjustPage>("AdjustPage");
        Platform::PageRegistry::Register<EffectStandIn>("Effect");
        // The page asks this hook for its engine and gets the recording one, which belongs to the
        // fixture; TearDown has to reset it.
        AutoEditPage::Engine = [this] { return &engine; };
        // Static state lives on from test to test, so both the records and the prepared answer
        // start empty.
        RecordingToolPage::openings.clear();
        RecordingToolPage::answer.reset();
    }
    void TearDown() override
    {
        // Comes first, so that a test that stopped while holding the engine does not leave calls
        // waiting during the rest of the tear-down.
        engine.ReleaseCalls();
        AutoEditPage::Engine = nullptr;
        RecordingToolPage::answer.reset();
        ToolPageTest::TearDown();
    }

    // The variants are made after the page is shown, so being open is not enough. The page is
    // returned even if building ran out of time, with the failure already recorded.
    AutoEditPage* OpenBuilt(const IO::WFile& file)
    {
        auto* page = OpenFromEditor<AutoEditPage>(file, "AutoEditButton");
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(page && PumpShellUntil([&] { return page->IsBuilt(); }, 10000));
        return page;
    }
    // The editor is shown again with that many pictures in its history.
    bool EditorHolds(std::size_t pictures) { return EditorPage() && EditorPage()->LastImageFile().size() == pictures; }
    static void Select(AutoEditPage& page, const QString& title)
    {
        // The rows of the list follow the order of Titles. An unknown title gives -1, which leaves
        // the list with no current row.
        page.ImageListViewHorizontal->setCurrentRow(int(page.Titles().indexOf(title)));
    }

    Quorbel::Tests::RecordingEffectsEngine engine;
};

// Keeps the arguments held as double, in call order, and skips other kinds such as the pixel
// arrays. That lets a whole call be compared with a plain list of numbers.
std::vector<double> Numbers(const Quorbel::Tests::EngineCall& call)
{
    std::vector<double> numbers;
    for (const auto& arg : call.args)
        if (const double* n = std::get_if<double>(&arg.value))
            numbers.push_back(*n);
    return numbers;
}

TEST_F(AutoEditPageTest, SevenVariantsInOrderMadeByTheFourEngineCallsInOrder)
{
    AutoEditPage* page = OpenBuilt(WritePicture(Pattern(120, 80), "Temp/auto.png"));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Titles(), (QStringList{"None", "Color Adjust", "Color Splash", "Smart Blur", "Light Cross", "B&W",
                                           "Popart"}));
    EXPECT_EQ(page->IsSelect(), 0);
    EXPECT_FALSE(page->EditButtun->isEnabled()) << "nothing to edit on None";
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(page->Variant(i).size(), QSize(120, 80)) << page->Titles()[i].toStdString();
    EXPECT_EQ(page->Variant(0), Pattern(120, 80));

    // Pixel arrays, sizes of source and destination, then the settings;
    // interruptable and instance -1.
    const std::vector<std::pair<std::string, std::vector<double>>> expected{
        {"effect_smartblur", {120, 80, 120, 80, 50, 50, 25, 1, -1}},
        {"effect_tranquil", {120, 80, 120, 80, 50, 50, 25, 1, -1}},
        {"effect_blackandwhite", {120, 80, 120, 80, 0, 0, 1, -1}},
        {"effect_popart", {120, 80, 120, 80, 10, 300, 220, 60, -5, 1, -1}},
    };
    // Must hold before the loop indexes both lists. Four calls serve seven variants: None, Color
    // Adjust and Color Splash are made without the engine.
    ASSERT_EQ(engine.calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(engine.calls[i].name, expected[i].first);
        EXPECT_EQ(Numbers(engine.calls[i]), expected[i].second) << expected[i].first;
    }
}

// In a language other than English the list names each variant in that
// language; the variants keep their names in the effect catalogue.
TEST_F(AutoEditPageTest, TheListNamesTheVariantsInThePagesLanguage)
{
    const Quorbel::Testing::LanguageScope scope;
    AppResources::SetCulture(QStringLiteral("ru"));
    AutoEditPage* page = OpenBuilt(WritePicture(Pattern(60, 40), "Temp/auto-ru.png"));
    ASSERT_NE(page, nullptr);
    const std::pair<const char*, const char*> rows[] = {
        {"None", "gen_none"},           {"Color Adjust", "auto_edit_color_adjust"},
        {"Color Splash", "effect_color_splash"}, {"Smart Blur", "effect_smart_blur"},
        {"Light Cross", "effect_tranquil"}, {"B&W", "effect_bw_orig"},
        {"Popart", "effect_popart1"}};
    ASSERT_EQ(page->ImageListViewHorizontal->count(), 7);
    for (int i = 0; i < 7; ++i) {
        const auto [title, key] = rows[i];
        SCOPED_TRACE(title);
        // The titles stay in English because they are used to look variants up; just the text of
        // the list row is translated.
        EXPECT_EQ(page->Titles()[i].toStdString(), title);
        EXPECT_EQ(page->ImageListViewHorizontal->item(i)->text().toStdString(),
                  AppResources::GetString(QString::fromLatin1(key)).value_or(QString()).toStdString());
    }
}

TEST_F(AutoEditPageTest, DoneOnNoneWritesTheSourceWithItsOrigins)
{
    IO::WFile source = WritePicture(Pattern(60, 40), "Temp/auto-origins.png");
    source.OriginSources = QStringLiteral("p1,p2");
    const IO::Pipe<IO::WFile> pipe(QStringLiteral("auto edit test pipe"));
    // Navigates with a named pipe that no editor reads, so the result can be taken out and
    // examined here.
    Frame().Navigate(QStringLiteral("AutoEditPage"),
                     QVariantMap{{QStringLiteral("SourceImageFile"), EditorComponent::FileToParameter(source)},
                                 {QStringLiteral("DestinationPipe"), pipe.Name()}});
    auto* page = Shown<AutoEditPage>();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(PumpShellUntil([&] { return page->IsBuilt(); }, 10000));
    page->done->click();
    ASSERT_TRUE(PumpShellUntil([&] { return !pipe.IsEmpty(); }, 5000));
    const IO::WFile result = pipe.Read();
    // Equal paths show that Done on None passes the source file on, where equal pixels could also
    // come from a copy.
    EXPECT_EQ(result.FileFullPath(), source.FileFullPath()) << "the picture itself, not a copy";
    EXPECT_EQ(result.OriginSources, "p1,p2");
}

TEST_F(AutoEditPageTest, DoneOnAVariantNotYetMadeKeepsThePage)
{
    Editor* editor = Quorbel::Testing::OpenEditorWith(WritePicture(Pattern(60, 40), "Temp/auto-early.png"));
    ASSERT_NE(editor, nullptr);
    // Opening the page runs the event loop, so on a small picture every
    // variant could be made before Done: the engine waits until released.
    engine.HoldCalls();
    editor->findChild<QPushButton*>("AutoEditButton")->click();
    // A QPointer turns null if the page is destroyed, so the wait below can test it even if Done
    // had closed the page.
    const QPointer<AutoEditPage> page = Shown<AutoEditPage>();
    ASSERT_NE(page, nullptr);
    // Popart comes from the last of the four engine calls, so it cannot be ready while the engine
    // is held.
    Select(*page, "Popart");
    page->done->click();
    // Gives a wrongly accepted Done time to close the page before the check.
    Quorbel::Testing::PumpShell(200);
    ASSERT_EQ(Shown<AutoEditPage>(), page.data()) << "Done closed the page on a variant not made";
    engine.ReleaseCalls();
    ASSERT_TRUE(PumpShellUntil([&] { return page && page->IsBuilt(); }, 10000));
    ASSERT_EQ(Shown<AutoEditPage>(), page.data());
    // Made now, the same Done hands it over.
    page->done->click();
    ASSERT_TRUE(PumpShellUntil([this] { return EditorHolds(2); }, 5000));
}

TEST_F(AutoEditPageTest, EditOpensEachVariantsToolOnTheUneditedPicture)
{
    Platform::PageRegistry::Register<TintoraStandIn>("TintoraPage");
    // A dim picture, so that the automatic adjustment has something to do.
    QImage dim = Pattern(90, 60);
    for (int y = 0; y < dim.height(); ++y)
        for (int x = 0; x < dim.width(); ++x) {
            const QRgb p = dim.pixel(x, y);
            // Divides each channel by four, so 200 becomes 50.
            dim.setPixel(x, y, qRgb(qRed(p) / 4, qGreen(p) / 4, qBlue(p) / 4));
        }
    const IO::WFile source = WritePicture(dim, "Temp/auto-edit.png");
    AutoEditPage* page = OpenBuilt(source);
    ASSERT_NE(page, nullptr);
    // With an adjustment of 0, the parameter checks below could not tell a value passed on from
    // one left out.
    ASSERT_NE(page->Brightness(), 0);
    // The page holds fractions and the tools expect percent, so 0.12 is passed as 12.
    const QVariantMap adjustment{{"Brightness", double(page->Brightness()) * 100},
                                 {"Contrast", double(page->Contrast()) * 100},
                                 {"Hue", 0.0}};
    struct Row {
        QString title;
        QString type;
        QVariant params;
    };
    const std::vector<Row> rows{
        {"Color Splash", "TintoraPage", adjustment},
        // "B&W" is the third effect of the first category.
        {"B&W", "Effect", QVariantMap{{"menu", 2}, {"item", 0}}},
        // The others: whatever pair the effect page reads as that effect.
        {"Smart Blur", "Effect", {}},
        {"Light Cross", "Effect", {}},
        {"Popart", "Effect", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title.toStdString());
        Select(*page, row.title);
        ASSERT_TRUE(page->EditButtun->isEnabled());
        // Cleared for each row, so that the last record is the opening caused by this click.
        RecordingToolPage::openings.clear();
        page->EditButtun->click();
        ASSERT_TRUE(PumpShellUntil([] { return !RecordingToolPage::openings.empty(); }, 5000));
        const RecordingToolPage::Opening& opened = RecordingToolPage::openings.back();
        EXPECT_EQ(opened.type, row.type);
        EXPECT_EQ(opened.source, source.FileFullPath()) << "the tool works on the unedited picture";
        // A row without parameters is checked by meaning: the menu and item it was opened with
        // must lead to the effect of that name.
        if (row.params.isValid()) {
            EXPECT_EQ(opened.defoultParams.toMap(), row.params.toMap());
        } else {
            const auto [menu, item] = EfectCategoris::SelectionOfDefoultParams(opened.defoultParams.toMap());
            EXPECT_EQ(EfectCategoris::Entry(menu, item).Key, row.title);
        }
        // The page that opened the tool is gone with the navigation.
        page = nullptr;
        // Back without a result: the auto edit stays, with its pick.
        auto* tool = qobject_cast<EditorComponent*>(Frame().Content());
        ASSERT_NE(tool, nullptr);
        // Closes without writing to the pipe, which counts as leaving the tool with no result.
        tool->close_Click();
        // The frame makes the page anew; it builds again and keeps the pick.
        ASSERT_TRUE(PumpShellUntil([&] { return Shown<AutoEditPage>() && Shown<AutoEditPage>()->IsBuilt(); }, 10000));
        page = Shown<AutoEditPage>();
        // The page object is a new one, so the pick must have been saved and restored, not merely
        // left in place.
        EXPECT_EQ(page->Titles()[page->IsSelect()], row.title);
    }

    // The real adjust page, with the adjustment in percent and no hue.
    Select(*page, "Color Adjust");
    // Here the real page is opened, so this also checks that it can read the parameters the auto
    // edit passes.
    page->EditButtun->click();
    ASSERT_TRUE(PumpShellUntil([&] { return Shown<AdjustPage>() != nullptr; }, 5000));
    auto* adjust = Shown<AdjustPage>();
    EXPECT_DOUBLE_EQ(adjust->DefoultParams.value("Brightness"), adjustment.value("Brightness").toDouble());
    EXPECT_DOUBLE_EQ(adjust->DefoultParams.value("Contrast"), adjustment.value("Contrast").toDouble());
    EXPECT_DOUBLE_EQ(adjust->DefoultParams.value("Hue"), 0);
    EXPECT_EQ(adjust->SourceImageFile.FileFullPath(), source.FileFullPath());
}

TEST_F(AutoEditPageTest, AToolsResultGoesOnToTheEditor)
{
    const IO::WFile answer = WritePicture(Pattern(30, 30), "Temp/tool-answer.png");
    RecordingToolPage::answer = answer;
    AutoEditPage* page = OpenBuilt(WritePicture(Pattern(90, 60), "Temp/auto-answer.png"));
    ASSERT_NE(page, nullptr);
    Select(*page, "Popart");
    page->EditButtun->click();
    ASSERT_TRUE(PumpShellUntil([this] { return EditorHolds(2); }, 5000));
    // Compares pixels, so the test does not depend on which file carries the result.
    EXPECT_EQ(ReadPicture(EditorPage()->LastImageFile().back()), ReadPicture(answer));
}

TEST_F(AutoEditPageTest, EditStaysOffForAVariantWhoseToolIsNotInTheBuild)
{
    // No colour-splash page in this test's program.
    AutoEditPage* page = OpenBuilt(WritePicture(Pattern(40, 30), "Temp/auto-missing.png"));
    ASSERT_NE(page, nullptr);
    // The registry belongs to the process and the fixture does not undo registrations, so whether
    // this test can run depends on which tests ran before it.
    if (Platform::PageRegistry::IsRegistered("TintoraPage"))
        GTEST_SKIP() << "another test of this process registered the colour-splash page";
    Select(*page, "Color Splash");
    EXPECT_FALSE(page->EditButtun->isEnabled());
    Select(*page, "Color Adjust");
    EXPECT_TRUE(page->EditButtun->isEnabled());
}

// Goes from title to selection and back through the effect catalogue, needing no page. Comparing
// the name found, not the menu and item numbers, keeps the test valid if the catalogue is
// reordered.
TEST(AutoEditEffectSelection, TheEffectPageFindsTheVariantsEffectByItsSelection)
{
    for (const char* title : {"Smart Blur", "Light Cross", "B&W", "Popart"}) {
        const QVariantMap selection = AutoEditPage::EffectSelection(QString::fromUtf8(title));
        ASSERT_FALSE(selection.isEmpty()) << title;
        const auto [menu, item] = EfectCategoris::SelectionOfDefoultParams(selection);
        EXPECT_EQ(EfectCategoris::Entry(menu, item).Key, QString::fromUtf8(title));
    }
    // An unknown title gives an empty map rather than the selection of some other effect.
    EXPECT_TRUE(AutoEditPage::EffectSelection("No such effect").isEmpty());
}

} // namespace
} // namespace Quorbel::Editor::Testing
