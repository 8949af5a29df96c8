/*
 * Runs the photo editing page: it shows the current version of a picture, opens tool pages on it
 * and takes their results back. A tool gets the picture and the name of the destination pipe; on
 * the next activation ReloadMainImage moves the waiting file from that pipe into the history and
 * shows the current entry. Undo, redo and resize end in the same reload, of which one loop runs at
 * a time. Chooser answers and tool requests are handled after the reload, so that they work on the
 * file it left current.
 */
#include "editor/core/Editor.h"
#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "editor/sprites/ITextInput.h"
#include "editor/sprites/SpriteRegistry.h"

#include "api/requests/MagicServiceSettings.h"
#include "controls/ads/AdvertisingManager.h"
#include "controls/layout/WrapPanel.h"
#include "controls/popups/ConfirmActionPopup.h"
#include "core/async/FireAndForget.h"
#include "core/files/TempStream.h"
#include "core/imaging/BitmapBin.h"
#include "editor/core/EditorComponent.h"
#include "editor/popups/ResizeControl.h"
#include "import/recents/ChoosePicFileManager.h"
#include "platform/ads/AdControl.h"
#include "api/client/Merovant.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageRegistry.h"
#include "shell/window/AppModel.h"
#include "shell/window/SessionChanges.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "foundation/analytics/AnalyticsSessionIds.h"
#include "foundation/helpers/DateTimeUtils.h"
#include "foundation/pictures/PictureFailureText.h"
#include "shell/pages/SuspendAttribute.h"
#include "shell/popups/ShowMessage.h"
#include "foundation/settings/LocalStorageManager.h"
#include "shell/widgets/ButtonShortcut.h"
#include "shell/widgets/PageActions.h"
#include "shell/widgets/ThemeIcon.h"
#include "texts/AppResources.h"

#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QVariantAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QScrollBar>
#include <QShowEvent>
#include <QWheelEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <cmath>
#include <map>
#include <string_view>

namespace {
// Info lines about exceptions the page carried on after go to this category, so they can be
// filtered by its name.
Q_LOGGING_CATEGORY(lcEditorCaught, "quorbel.editor.core")
} // namespace

namespace Quorbel::Editor {
namespace {

using Extension::Attibute::IRuntimeMembers;
using Extension::Attibute::MemberInfo;

// The table's text of a tool button's caption; a caption the table has no
// text for stays as written.
QString ToolCaption(const char* caption)
{
    // The keys are string views, so the lookup compares the caption's characters and not its
    // pointer. A new row in ToolButtons needs its caption here as well, or the button shows the
    // English text in every language.
    static const std::map<std::string_view, const char*> keys{
        {"Tools", "tools"}, {"Effects", "effects"}, {"Magic", "effect_magic"}, {"Auto edit", "tool_auto_edit"},
        {"Color", "gen_color"}, {"Light", "gen_light"}, {"Face", "tool_face"}, {"Frames", "gen_frames"},
        {"Structure", "adjust_structure"}, {"Cutout", "tool_cutout"}, {"Draw", "gen_draw"},
        {"Stickers", "gen_stickers"}, {"Lens flare", "gen_lensFlare"}, {"Add photo", "gen_add_photo"},
        {"Text", "gen_text"}, {"Shop", "gen_shop"}, {"Crop", "gen_crop"}, {"Free crop", "gen_free_crop"},
        {"Shape crop", "tool_shape_crop"}, {"Flip and rotate", "tool_flip_rotate"},
        {"Perspective", "tool_perspective"}, {"Tilt-shift", "tool_tilt_shift"}, {"Curves", "tool_curves"},
        {"Enhance", "tool_enhance"}, {"Clone", "tool_clone"}, {"Motion", "tool_motion"},
        {"Shape mask", "tool_shape_mask"}, {"Mask", "gen_mask"}, {"Square fit", "square_fit"},
        {"Border", "gen_border"}, {"Resize", "tool_resize"}};
    const QString english = QString::fromUtf8(caption);
    const auto it = keys.find(caption);
    return it == keys.end() ? english : AppResources::GetString(QString::fromLatin1(it->second)).value_or(english);
}

QVariant FileParameter(const IO::WFile& file) { return EditorComponent::FileToParameter(file); }

// An app model that throws counts as no phone: the ad row then takes the wide banner, and the side
// ads may appear.
bool OnPhone()
{
    try {
        return AppModel::CurrentModel().IsPhone();
    } catch (const std::exception&) {
        return false;
    }
}

// A slot of the given format that the page shows only while it holds an ad.
QWidget* AdSlot(QWidget* parent, AdsBannerEnum format, AdUnitEnum unit)
{
    // The holder is returned even when no ad could be had, so callers can place, hide and search
    // it without a null test.
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    try {
        Platform::AdControl* ad = AdvertisingManager::Instance().GetAdControl(format, unit);
        // Adding the ad to the layout makes it a child of the holder; CheckAdRowState relies on
        // that when it looks for the ad with findChild.
        layout->addWidget(ad, 0, Qt::AlignCenter);
    } catch (const std::exception&) {
        // No ad slot: the holder stays empty.
    }
    return holder;
}

// The day's opening count and the time of the last opening are stored under these names. Changed
// names would start the count afresh.
const QString OpenCountKey = QStringLiteral("editor_open_count");
const QString LastRunKey = QStringLiteral("editor_last_run_time");

} // namespace

Editor::Editor(QWidget* parent) : CorePage(parent)
{
    InitializeComponent();
}

Editor::~Editor() = default;

// The order counts: LayoutGrid and the four header buttons must exist before BuildToolStrip runs,
// since that ends in FitToolIcons, which also sets the header buttons' icon size. The ad row is
// added after the strip and so stands below it.
void Editor::InitializeComponent()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    LayoutGrid = new QWidget(this);
    root->addWidget(LayoutGrid);
    auto* layout = new QVBoxLayout(LayoutGrid);

    auto* header = new QHBoxLayout;
    CloseEditorButton = new QPushButton(AppResources::gen_close(), LayoutGrid);
    UndoEditorButton = new QPushButton(AppResources::gen_undo(), LayoutGrid);
    RedoEditorButton = new QPushButton(AppResources::gen_redo(), LayoutGrid);
    ShareEditorButton = new QPushButton(AppResources::gen_share(), LayoutGrid);
    header->addWidget(CloseEditorButton);
    header->addStretch();
    header->addWidget(UndoEditorButton);
    header->addWidget(RedoEditorButton);
    header->addStretch();
    header->addWidget(ShareEditorButton);
    layout->addLayout(header);

    auto* middle = new QHBoxLayout;
    adSectionLeft = AdSlot(LayoutGrid, AdsBannerEnum::Banner160_600, AdUnitEnum::editor);
    adSectionRight = AdSlot(LayoutGrid, AdsBannerEnum::Banner160_600, AdUnitEnum::editor);
    // Both side slots stay hidden until Editor_SizeChanged finds the window wide enough for them.
    adSectionLeft->setVisible(false);
    adSectionRight->setVisible(false);
    ScrollViewerZoom = new QScrollArea(LayoutGrid);
    // SetZoomFactor gives the image a fixed size. While that is smaller than the viewport the area
    // centres it; once it is larger the area scrolls.
    ScrollViewerZoom->setWidgetResizable(true);
    ScrollViewerZoom->setAlignment(Qt::AlignCenter);
    // Its scroll values are picture positions, from the left edge, in every
    // language: the zoom keeps the point under the pointer by them.
    ScrollViewerZoom->setLayoutDirection(Qt::LeftToRight);
    // Zoomed in, its arrow keys move about the picture: a stop of the Tab
    // key that a reader hears by what it shows.
    ScrollViewerZoom->setAccessibleName(AppResources::gen_photo());
    MainImage = new Platform::ImageView;
    MainImage->SetStretch(Platform::Stretch::Uniform);
    ScrollViewerZoom->setWidget(MainImage);
    // Wheel events arrive at the viewport. Filtering them there lets Ctrl with the wheel zoom
    // before the scroll area would take the turn as scrolling.
    ScrollViewerZoom->viewport()->installEventFilter(this);
    middle->addWidget(adSectionLeft);
    middle->addWidget(ScrollViewerZoom, 1);
    middle->addWidget(adSectionRight);
    layout->addLayout(middle, 1);

    BuildToolStrip(layout);
    CheckAdRowState();

    UndoEditorButton->setEnabled(false);
    RedoEditorButton->setEnabled(false);
    // The undo and redo handlers are coroutines, so the click starts them and does not wait for
    // the picture to load.
    connect(UndoEditorButton, &QPushButton::clicked, this, [this] { FireAndForget(UndoEditorButton_OnClick()); });
    connect(RedoEditorButton, &QPushButton::clicked, this, [this] { FireAndForget(RedoEditorButton_OnClick()); });
    connect(CloseEditorButton, &QPushButton::clicked, this, &Editor::CloseEditorButton_OnClick);
    connect(ShareEditorButton, &QPushButton::clicked, this, &Editor::ShareEditorButton_OnClick);
    ThemeIcon::Dress(*CloseEditorButton, QStringLiteral("window-close"));
    // constFirst needs a list with at least one key. Dress gets the first key of the list, while
    // the Bind calls below get the whole list.
    ThemeIcon::Dress(*UndoEditorButton, QStringLiteral("edit-undo"), PageActions::UndoKeys().constFirst());
    ThemeIcon::Dress(*RedoEditorButton, QStringLiteral("edit-redo"), PageActions::RedoKeys().constFirst());
    ThemeIcon::Dress(*ShareEditorButton, QStringLiteral("document-share"));
    ButtonShortcut::Bind(*UndoEditorButton, PageActions::UndoKeys());
    ButtonShortcut::Bind(*RedoEditorButton, PageActions::RedoKeys());
    // The resize button is one of the tool strip's, which connects it.
}

// Gives the item name that OpenComponent records once it has opened a page. Effect and FaceTool
// share one item, so a name does not lead back to a single page type.
const std::vector<std::pair<QString, QString>>& Editor::EditorItems()
{
    static const std::vector<std::pair<QString, QString>> items{
        {"CropPage", "tool_crop"},        {"FreeCrop", "tool_free_crop"},   {"ShapeCrop", "tool_shape_crop"},
        {"Perspective", "tool_perspective"}, {"ClonePage", "tool_clone"},   {"CurvePage", "tool_curves"},
        {"AdjustPage", "tool_adjust"},    {"EnhanceFilter", "tool_enhance"}, {"TiltShift", "tool_tilt_shift"},
        {"FlipRotate", "tool_fliprotate"}, {"Driftel", "tool_motion"},      {"CutOutPage", "tool_cutout"},
        {"AutoEditPage", "auto_edit"},    {"Effect", "effects"},            {"FaceTool", "effects"},
        {"MagicEffects", "magic"},        {"AddPage", ""},                  {"ShapeMask", "shape_mask"},
        {"SquareFit", "square_fit"},      {"MaskPage", "mask"},             {"DrawPage", "drawing"},
        {"Frame", "frame"},               {"BorderTool", "border"},
    };
    return items;
}

// A page type without a row gives "none": opening ShopPage, for instance, records "none" as the
// editor item.
QString Editor::EditorItemFor(const QString& pageType)
{
    for (const auto& [type, item] : EditorItems())
        if (type == pageType)
            return item;
    return QStringLiteral("none");
}

// One table drives the building of the buttons, their visibility and their clicks, and its order
// is the order on screen. The object name must be unique, because it is the key for findChild, for
// ToolIconName and for the click dispatch. The flag chooses between the strip (false) and the
// column that opens over it (true). The last field names the page that will use a chooser's
// answer, so that a chooser is not offered without it.
const std::vector<Editor::ToolButtonRow>& Editor::ToolButtons()
{
    static const std::vector<ToolButtonRow> rows{
        {"ToolsButton", "Tools", "", false},
        {"EffectsButton", "Effects", "Effect", false},
        {"MagicEffectsButton", "Magic", "MagicEffects", false},
        {"AutoEditButton", "Auto edit", "AutoEditPage", false},
        {"ColorButton", "Color", "AdjustPage", false},
        {"LightButton", "Light", "AdjustPage", false},
        {"StructureButton", "Structure", "AdjustPage", false},
        {"FaceToolButton", "Face", "FaceTool", false},
        {"CutOutButton", "Cutout", "CutOutPage", false},
        {"DrawButton", "Draw", "DrawPage", false},
        {"ClipartButton", "Stickers", "EditionDetailsChooser", false, "AddPage"},
        {"FrameButton", "Frames", "EditionDetailsChooser", false, "Frame"},
        {"LensButton", "Lens flare", "LensFlareChooser", false, "AddPage"},
        {"AddPhotoButton", "Add photo", "", false},
        {"TextButton", "Text", "AddPage", false},
        {"ShopButton", "Shop", "ShopPage", false},
        {"NormalCropButton", "Crop", "CropPage", true},
        {"FreeCropButton", "Free crop", "FreeCrop", true},
        {"ShapeCropButton", "Shape crop", "ShapeCrop", true},
        {"RotateButton", "Flip and rotate", "FlipRotate", true},
        {"PerspectiveButton", "Perspective", "Perspective", true},
        {"TiltShiftButton", "Tilt-shift", "TiltShift", true},
        {"CurvesButton", "Curves", "CurvePage", true},
        {"EnhanceButton", "Enhance", "EnhanceFilter", true},
        {"CloneButton", "Clone", "ClonePage", true},
        {"MotionButton", "Motion", "Driftel", true},
        {"shapeMaskbutton", "Shape mask", "ShapeMask", true},
        {"MaskButton", "Mask", "MaskPage", true},
        {"SqareFitButton", "Square fit", "SquareFit", true},
        {"BorderButton", "Border", "BorderTool", true},
        {"ResizeEditorButton", "Resize", "", true},
    };
    return rows;
}

// Icons are keyed by object name and not by caption, so translated captions do not matter. A
// button without an entry gets a null string.
QString Editor::ToolIconName(const QString& objectName)
{
    static const std::map<QString, QString> names{
        {"ToolsButton", "tools"},
        {"EffectsButton", "tool_imageeffects"},
        {"MagicEffectsButton", "tools-wizard"},
        {"AutoEditButton", "autocorrection"},
        {"ColorButton", "color-management"},
        {"LightButton", "high-brightness"},
        {"StructureButton", "sharpenimage"},
        {"FaceToolButton", "edit-image-face-detect"},
        {"CutOutButton", "edit-cut"},
        {"DrawButton", "draw-brush"},
        {"ClipartButton", "stickers"},
        {"FrameButton", "image-frame"},
        {"LensButton", "weather-clear"},
        {"AddPhotoButton", "insert-image"},
        {"TextButton", "insert-text"},
        {"ShopButton", "shopping-cart"},
        {"NormalCropButton", "transform-crop"},
        {"FreeCropButton", "transform-crop-and-resize"},
        {"ShapeCropButton", "draw-star"},
        {"RotateButton", "object-rotate-right"},
        {"PerspectiveButton", "perspective"},
        {"TiltShiftButton", "blurimage"},
        {"CurvesButton", "adjustcurves"},
        {"EnhanceButton", "lensautofix"},
        {"CloneButton", "edit-clone"},
        {"MotionButton", "transform-move"},
        {"shapeMaskbutton", "draw-circle"},
        {"MaskButton", "path-mask-edit"},
        {"SqareFitButton", "zoom-fit-best"},
        {"BorderButton", "bordertool"},
        {"ResizeEditorButton", "transform-scale"},
    };
    const auto found = names.find(objectName);
    return found == names.end() ? QString() : found->second;
}

// Fills two containers from the one table: the strip under the picture, which wraps, and the
// scrolling column that the Tools button opens. Visibility is settled at the end, once every
// button exists.
void Editor::BuildToolStrip(QBoxLayout* layout)
{
    ToolsPanel = new QWidget(LayoutGrid);
    // Each button as wide as its caption: where the captions of a language
    // do not fit one row, the strip takes a second.
    auto* strip = new WrapPanel(ToolsPanel);
    strip->setContentsMargins(9, 6, 9, 6);
    strip->setSpacing(6);
    // The column is a child of the page and is put into no layout, so it can float over the
    // picture. PlaceToolStack sets its geometry.
    ToolStackPanel = new QScrollArea(this);
    ToolStackPanel->setObjectName(QStringLiteral("ToolStackPanel"));
    ToolStackPanel->setWidgetResizable(true);
    ToolStackPanel->setFrameShape(QFrame::NoFrame);
    auto* stackContent = new QWidget;
    auto* stack = new QVBoxLayout(stackContent);
    ToolStackPanel->setWidget(stackContent);
    for (const ToolButtonRow& row : ToolButtons()) {
        QWidget* parent = row.inToolStack ? stackContent : ToolsPanel;
        auto* button = new QPushButton(ToolCaption(row.caption), parent);
        const QString name = QString::fromLatin1(row.objectName);
        button->setObjectName(name);
        if (row.inToolStack)
            stack->addWidget(button);
        else
            strip->addWidget(button);
        // The button reports just its object name, held by value in the lambda; ToolButton_OnClick
        // decides what the name means.
        connect(button, &QPushButton::clicked, this, [this, name] { ToolButton_OnClick(name); });
        ThemeIcon::Dress(*button, ToolIconName(name));
    }
    // The stretch takes up spare height, so the column's buttons stay packed at its top.
    stack->addStretch();
    // These lookups need the loop above to have run and depend on the names in the table. A row
    // renamed there without a change here would leave the pointer null.
    ToolsButton = ToolsPanel->findChild<QPushButton*>(QStringLiteral("ToolsButton"));
    MagicEffectsButton = ToolsPanel->findChild<QPushButton*>(QStringLiteral("MagicEffectsButton"));
    ResizeEditorButton = stackContent->findChild<QPushButton*>(QStringLiteral("ResizeEditorButton"));
    layout->addWidget(ToolsPanel);

    // A cover for the whole page while the column is open: eventFilter turns a press on it into
    // closing the column. It starts hidden, so it takes no clicks before that.
    DisableTouchesGridToolsStack = new QWidget(this);
    DisableTouchesGridToolsStack->setObjectName(QStringLiteral("DisableTouchesGridToolsStack"));
    DisableTouchesGridToolsStack->installEventFilter(this);
    DisableTouchesGridToolsStack->setVisible(false);
    ToolStackPanel->setVisible(false);
    UpdateToolButtons();
    // An editor opened before the community settings came (a first start)
    // shows what they turn on once they arrive.
    try {
        // With this page as the context object the connection ends with the page. If the service
        // cannot be reached, the buttons stay as the call above left them.
        connect(&Merovant::Instance(), &Merovant::AppSettingsRefreshed, this, &Editor::UpdateToolButtons);
    } catch (const std::exception& error) {
        qCInfo(lcEditorCaught) << "Editor::BuildToolStrip carried on after"
                               << Quorbel::Diagnostics::ExceptionText(error);
    }
}

// Works out each button's visibility from scratch, so it can run again whenever something it
// depends on may have changed: at construction, at each showing that does not come from the window
// system, and after a settings refresh. Popups is read anew each time, so a handler set after
// construction takes effect at the next showing.
void Editor::UpdateToolButtons()
{
    // Stays false when the settings are absent or reading them throws, which hides the Magic
    // button.
    bool magic = false;
    try {
        const auto settings = Merovant::Instance().SettingsItem();
        // Without the service's address and token constant there is nothing to talk to.
        magic = settings && settings->use_feature_magic_online_effects
                && MagicServiceSettings::FromLocalSettings().IsComplete();
    } catch (const std::exception& error) {
        qCInfo(lcEditorCaught) << "Editor::UpdateToolButtons carried on after"
                               << Quorbel::Diagnostics::ExceptionText(error);
    }
    for (const ToolButtonRow& row : ToolButtons()) {
        auto* button = findChild<QPushButton*>(QString::fromLatin1(row.objectName));
        const QString type = QString::fromLatin1(row.pageType);
        const QString answerType = QString::fromLatin1(row.answerPageType);
        // A chooser button needs both of its pages: Frames is shown when EditionDetailsChooser and
        // Frame are registered, since a choice without the second page would lead nowhere.
        bool shown = (type.isEmpty() || Platform::PageRegistry::IsRegistered(type))
                     && (answerType.isEmpty() || Platform::PageRegistry::IsRegistered(answerType));
        // The branches refine the result of the page test. Text also needs the popups and a text
        // input, and Lens flare its sprite type. Add photo is the exception: its branch replaces
        // the result, because the popups alone decide there.
        if (button == MagicEffectsButton)
            shown = shown && magic;
        else if (type.isEmpty() && button->objectName() == QStringLiteral("AddPhotoButton"))
            shown = Popups != nullptr;
        else if (button->objectName() == QStringLiteral("TextButton"))
            shown = shown && Popups != nullptr && ITextInput::Current() != nullptr;
        else if (button->objectName() == QStringLiteral("LensButton"))
            // The add page places flares only once their item type exists.
            shown = shown && SpriteRegistry::IsRegistered(QStringLiteral("LensFlareSprite"));
        button->setVisible(shown);
    }
    // Buttons that came or went may make the strip fit one row or wrap.
    FitToolIcons();
}

// Buttons that log, pass parameters or open something other than a tool page have a handler of
// their own and are matched first. What is left falls through to the table.
void Editor::ToolButton_OnClick(const QString& objectName)
{
    if (objectName == QStringLiteral("ToolsButton"))
        return ToolsButton_OnClick();
    if (objectName == QStringLiteral("ResizeEditorButton"))
        return ResizeButton_OnClick();
    if (objectName == QStringLiteral("AddPhotoButton"))
        return AddPhotoButton_OnClick();
    if (objectName == QStringLiteral("TextButton"))
        return TextButton_OnClick();
    if (objectName == QStringLiteral("ShopButton"))
        return ShopButton_Click();
    if (objectName == QStringLiteral("CutOutButton"))
        return CutOut_OnClick();
    if (objectName == QStringLiteral("AutoEditButton"))
        return AutoEditButton_OnClick();
    if (objectName == QStringLiteral("ColorButton"))
        return AdjustButton_OnClick(0);
    if (objectName == QStringLiteral("LightButton"))
        return AdjustButton_OnClick(1);
    if (objectName == QStringLiteral("StructureButton"))
        return AdjustButton_OnClick(2);
    if (objectName == QStringLiteral("FrameButton"))
        return FrameButton_OnClick();
    if (objectName == QStringLiteral("ClipartButton"))
        return ClipartButton_OnClick();
    if (objectName == QStringLiteral("LensButton"))
        return LensButton_OnClick();
    // FreeCropButton, for example, finds its row here and opens FreeCrop with the default
    // parameters. A name that has no row does nothing.
    for (const ToolButtonRow& row : ToolButtons())
        if (objectName == QString::fromLatin1(row.objectName))
            return OpenComponent(QString::fromLatin1(row.pageType));
}

void Editor::ShopButton_Click()
{
    // The new shop session id is set before the event is logged, since the event carries it.
    AnalyticsSessionIds::set_Shop_sid(DateTimeUtils::GetTimestamp());
    AnalyticsLogger::Instance().ShopOpen(QStringLiteral("editor"), AnalyticsSessionIds::Shop_sid());
    OpenComponent(QStringLiteral("ShopPage"));
}

void Editor::CutOut_OnClick()
{
    AnalyticsLogger::Instance().ToolCutOutOpen(QStringLiteral("editor"));
    OpenComponent(QStringLiteral("CutOutPage"));
}

void Editor::AutoEditButton_OnClick()
{
    AnalyticsLogger::Instance().OpenAutoEdit(QStringLiteral("editor"));
    OpenComponent(QStringLiteral("AutoEditPage"), {{QStringLiteral("isFirst"), true}});
}

// One page serves three buttons: Color passes category 0, Light 1 and Structure 2.
void Editor::AdjustButton_OnClick(int category)
{
    OpenComponent(QStringLiteral("AdjustPage"), {{QStringLiteral("Category"), category}});
}

// Choosers are opened through NavigateTool and not OpenComponent: they get no picture and no
// destination pipe, and no editor item or overlay session is recorded for them. That happens when
// the answer opens the tool page itself. The ChooserType is 1 for frames and 0 for stickers.
void Editor::FrameButton_OnClick()
{
    NavigateTool(QStringLiteral("EditionDetailsChooser"),
                 {{QStringLiteral("ChooserType"), 1}, {QStringLiteral("ReturnValuePipe"), QStringLiteral("my pipe CategoryMenuPagePipe")}});
}

void Editor::ClipartButton_OnClick()
{
    NavigateTool(QStringLiteral("EditionDetailsChooser"),
                 {{QStringLiteral("ChooserType"), 0}, {QStringLiteral("ReturnStickersValuePipe"), QStringLiteral("CategoryMenuPagePipe")}});
}

void Editor::LensButton_OnClick()
{
    NavigateTool(QStringLiteral("LensFlareChooser"),
                 {{QStringLiteral("ReturnValuePipe"), QStringLiteral("LensFlareCategoryMenuReturnPipe")}});
}

// False means that nothing was opened, because the page has no frame or the type is not
// registered. OpenComponent relies on this to leave its bookkeeping undone.
bool Editor::NavigateTool(const QString& type, const QVariantMap& parameter)
{
    Platform::Frame* frame = get_PageFrame();
    if (!frame || !Platform::PageRegistry::IsRegistered(type))
        return false;
    frame->Navigate(type, parameter);
    return true;
}

void Editor::ToolsButton_OnClick()
{
    // MaximumHeight is negative in a window lower than 140 px, hence the floor of 0.
    ToolStackPanel->setMaximumHeight(std::max(0, MaximumHeight));
    // Placed before it is shown: from the closed state the scale is 0 and the width too, so the
    // column does not flash up at an old size before the animation.
    PlaceToolStack();
    ToolStackPanel->setVisible(true);
    ToolStackPanel->raise();
    AnimateToolStack(1);
    ToolsPanel->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    DisableTouchesGridToolsStack->setGeometry(rect());
    DisableTouchesGridToolsStack->setVisible(true);
    // The cover is raised over the page and the column then over the cover. The other way round,
    // the cover would catch the presses meant for the column's buttons.
    DisableTouchesGridToolsStack->raise();
    ToolStackPanel->raise();
}

// Closes the column and takes the cover away. ResizeButton_OnClick calls it too, possibly with the
// column already closed; then the scale is 0 and just the cover is hidden.
void Editor::DisableTouchesGrid_OnTapped()
{
    if (m_toolStackScale > 0) {
        AnimateToolStack(0);
        ToolsPanel->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    }
    DisableTouchesGridToolsStack->setVisible(false);
}

void Editor::AnimateToolStack(double to)
{
    // Stopping an animation before its end emits no finished signal, so the old run cannot apply
    // its target or hide the column after the new run has begun.
    if (m_toolStackAnimation)
        m_toolStackAnimation->stop();
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(m_toolStackScale);
    animation->setEndValue(to);
    animation->setDuration(200);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_toolStackScale = value.toDouble();
        PlaceToolStack();
    });
    // The column is hidden here and not at the start, so that it can be seen shrinking. Showing it
    // is left to ToolsButton_OnClick, which does so before the animation starts.
    connect(animation, &QVariantAnimation::finished, this, [this, to] {
        m_toolStackScale = to;
        PlaceToolStack();
        ToolStackPanel->setVisible(to > 0);
    });
    m_toolStackAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

// Puts the column's lower edge on the upper edge of the strip. The scale changes the width alone.
// With content of 200 by 600, a scale of 0.5, the strip at y = 620 and a MaximumHeight of 560, the
// width is (200 + 24) * 0.5 = 112, the height min(604, 560) = 560 and the top 60.
void Editor::PlaceToolStack()
{
    const QSize natural = ToolStackPanel->widget()->sizeHint();
    const int width = static_cast<int>(std::lround((natural.width() + 24) * m_toolStackScale));
    const int bottom = ToolsPanel->mapTo(this, QPoint(0, 0)).y();
    // The column may not reach above the page's top, nor exceed MaximumHeight once that is
    // positive. Before the first resize has set it, the space above the strip is the limit.
    const int height = std::min(natural.height() + 4, std::max(0, std::min(bottom, MaximumHeight > 0 ? MaximumHeight : bottom)));
    // The column rises over the Tools button, at the start of the row: the left, or right to left the right.
    ToolStackPanel->setGeometry(QStyle::visualRect(layoutDirection(), rect(), QRect(0, bottom - height, width, height)));
}

bool Editor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DisableTouchesGridToolsStack && event->type() == QEvent::MouseButtonPress) {
        DisableTouchesGrid_OnTapped();
        // The press is used up here, so the same press does not also act on what lies under the
        // cover.
        return true;
    }
    if (watched == ScrollViewerZoom->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            // A usual wheel notch is 120 units, and finer devices send parts of it, so steps may
            // be a fraction. One notch zooms by 1.15, two by 1.3225, and one the other way divides
            // by 1.15. The position is relative to the viewport, as SetZoomFactor expects its
            // anchor.
            const double steps = wheel->angleDelta().y() / 120.0;
            SetZoomFactor(m_zoom * std::pow(1.15, steps), wheel->position());
            return true;
        }
    }
    return CorePage::eventFilter(watched, event);
}

// Builds the banner row once; a second call returns at the first test. The row's fixed height is
// that of the banner format chosen for the device.
void Editor::CheckAdRowState()
{
    if (AdRow)
        return;
    const bool phone = OnPhone();
    AdRow = AdSlot(LayoutGrid, phone ? AdsBannerEnum::Banner320_50 : AdsBannerEnum::Banner728_90, AdUnitEnum::editor);
    AdRow->setFixedHeight(phone ? 50 : 90);
    AdRow->setVisible(false);
    // The row appears with the first ad that arrives. A slot that holds no ad has nothing to
    // connect to and stays hidden, taking no room in the layout.
    if (auto* ad = AdRow->findChild<Platform::AdControl*>())
        connect(ad, &Platform::AdControl::AdRefreshed, AdRow, [row = AdRow] { row->setVisible(true); });
    LayoutGrid->layout()->addWidget(AdRow);
}

void Editor::showEvent(QShowEvent* event)
{
    CorePage::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimised window returns.
    // They are passed over, so such a return does not count as another opening of the editor.
    if (!event->spontaneous()) {
        UpdateToolButtons();
        Editor_Loaded();
    }
}

void Editor::resizeEvent(QResizeEvent* event)
{
    CorePage::resizeEvent(event);
    // The icons are fitted first, because their size goes into the column's size hint, by which
    // Editor_SizeChanged places an open column.
    FitToolIcons();
    Editor_SizeChanged();
}

int Editor::ToolIconSize(int pageWidth)
{
    // A page 1600 px wide gives 20; one of 800 px would give 10 and is held at 16, and one of 4000
    // px is held at 32.
    return std::clamp(pageWidth / 80, 16, 32);
}

void Editor::FitToolIcons()
{
    const int edge = ToolIconSize(width());
    const QSize size(edge, edge);
    // ToolsButton stands for the rest: the buttons get their size together, so when it already has
    // the right one the loop is skipped. This keeps a drag of the window edge from setting every
    // icon again.
    if (!ToolsButton || ToolsButton->iconSize() != size) {
        QList<QPushButton*> buttons = ToolsPanel->findChildren<QPushButton*>();
        // The column's and the header's buttons are not children of ToolsPanel and have to be
        // added by hand.
        buttons << ToolStackPanel->widget()->findChildren<QPushButton*>()
                << QList<QPushButton*>{CloseEditorButton, UndoEditorButton, RedoEditorButton, ShareEditorButton};
        for (QPushButton* button : buttons)
            button->setIconSize(size);
    }
    // A strip that fits one row stands centred under the picture: packed at
    // the left it would leave most of a wide window's row empty. A strip that
    // wraps keeps its rows packed from the start, each button where it was.
    if (auto* strip = qobject_cast<WrapPanel*>(ToolsPanel->layout())) {
        // Measured after the icons are set, since their size changes the hint. The layout is
        // invalidated just when the answer differs from its present state, so an ordinary resize
        // causes no extra layout pass.
        const bool oneRow = strip->sizeHint().width() <= width();
        if (strip->CentresLines() != oneRow) {
            strip->set_CentresLines(oneRow);
            strip->invalidate();
        }
    }
}

// Counts the openings of the day and, from the second stored opening on, offers the count to the
// video ad. BlockVideoAd makes this happen once for a page, and RuntimeMembers keeps that flag, so
// a page restored after a suspend is not counted again.
void Editor::Editor_Loaded()
{
    if (BlockVideoAd)
        return;
    QString lastRunText;
    QDateTime lastRun;
    if (LocalStorageManager::TryGetValue(LastRunKey, lastRunText))
        lastRun = QDateTime::fromString(lastRunText, Qt::ISODate);
    qint64 stored = 0;
    const bool hadCount = LocalStorageManager::TryGetValue(OpenCountKey, stored);
    if (hadCount)
        EditorOpenCountToday = stored;
    const QDateTime now = QDateTime::currentDateTime();
    // An unreadable last run counts as another day.
    if (!lastRun.isValid() || lastRun.date() != now.date())
        EditorOpenCountToday = 0;
    ++EditorOpenCountToday;
    // Count and time are stored before the ad is asked for, so an ad service that throws cannot
    // lose the opening.
    LocalStorageManager::SetValue(OpenCountKey, EditorOpenCountToday);
    LocalStorageManager::SetValue(LastRunKey, now.toString(Qt::ISODate));
    // On the very first opening no count was stored yet, and no video is asked for.
    if (hadCount) {
        std::optional<bool> shown;
        try {
            shown = ShowVideoAd ? ShowVideoAd(EditorOpenCountToday)
                                : AdvertisingManager::Instance().ShowVideoAd(AdsEnum::editor, EditorOpenCountToday);
        } catch (const std::exception&) {
            // Without the ad service the opening still counts.
        }
        // A video that was due but not ready is tried again next time.
        if (shown.has_value() && !*shown) {
            --EditorOpenCountToday;
            LocalStorageManager::SetValue(OpenCountKey, EditorOpenCountToday);
        }
    }
    BlockVideoAd = true;
}

// Measures the top-level window, not the page, for the side ads and the column's height limit. A
// window 900 px high gives a limit of 760. The limit can be negative, so its users guard against
// that.
void Editor::Editor_SizeChanged()
{
    const QWidget* frame = window();
    const bool sideAds = !OnPhone() && frame->width() > 1344;
    adSectionLeft->setVisible(sideAds);
    adSectionRight->setVisible(sideAds);
    MaximumHeight = frame->height() - 140;
    if (m_toolStackScale > 0) {
        ToolStackPanel->setMaximumHeight(std::max(0, MaximumHeight));
        PlaceToolStack();
        DisableTouchesGridToolsStack->setGeometry(rect());
    }
    // The picture is fitted again to the new space. As the same image is passed, SetImageSize
    // finds equal sizes and keeps the zoom.
    if (!MainImage->Source().isNull())
        SetImageSize(MainImage->Source());
}

// Scales by the larger of the two ratios, so that both sides fit. A picture of 4000 by 3000 in a
// space of 1000 by 600 has ratios 4 and 5 and becomes 800 by 600. Small pictures are scaled up in
// the same way.
QSizeF Editor::FittedImageSize(QSize pixels, QSizeF available)
{
    // An empty side would lead to a division by zero; callers get an empty size instead and test
    // for it.
    if (pixels.isEmpty() || available.isEmpty())
        return {};
    const double scale = std::max(pixels.height() / available.height(), pixels.width() / available.width());
    return {pixels.width() / scale, pixels.height() / scale};
}

void Editor::SetImageSize(const QImage& bitmap)
{
    if (bitmap.isNull())
        return;
    const QSize viewer = ScrollViewerZoom->viewport()->size();
    const QWidget* frame = window();
    // Before the viewer is laid out, the window stands in for it.
    const QSizeF available(viewer.width() > 0 ? viewer.width() : frame->width(),
                           viewer.height() > 0 ? viewer.height() : frame->height() - 100);
    const QSizeF fitted = FittedImageSize(bitmap.size(), available);
    if (fitted.isEmpty())
        return;
    // The new picture is compared with the one still shown, so this method has to run before
    // MainImage gets the new source, as in ReloadMainImage. Afterwards the sizes would be equal
    // and the old zoom would stay on a picture of another shape.
    if (bitmap.size() != MainImage->Source().size())
        m_zoom = 1;
    m_fitted = fitted;
    SetZoomFactor(m_zoom);
}

// Resizes the image to the fitted size times the zoom, then scrolls so that the picture point
// under the anchor stays there. The anchor is in viewport coordinates. Without a fitted size
// nothing has been shown yet, and the zoom is left alone.
void Editor::SetZoomFactor(double zoom, QPointF anchor)
{
    if (m_fitted.isEmpty())
        return;
    const double previous = m_zoom;
    // The zoom is clamped before the ratio is taken from it. At a zoom of 8 a further step in
    // gives a ratio of 1, and the picture stays where it is.
    m_zoom = std::clamp(zoom, 1.0, 8.0);
    QScrollBar* horizontal = ScrollViewerZoom->horizontalScrollBar();
    QScrollBar* vertical = ScrollViewerZoom->verticalScrollBar();
    const QSize viewport = ScrollViewerZoom->viewport()->size();
    // A negative x stands for no particular point; the middle of the viewport is then held in
    // place.
    if (anchor.x() < 0)
        anchor = QPointF(viewport.width() / 2.0, viewport.height() / 2.0);
    // The picture point under the anchor, in picture units of the old zoom.
    const QPointF content = anchor - QPointF(MainImage->pos());
    // The floor of 1 keeps a very narrow picture visible: a fitted width of 0.4 would otherwise be
    // cut to 0.
    MainImage->setFixedSize(std::max(1, static_cast<int>(m_fitted.width() * m_zoom)),
                            std::max(1, static_cast<int>(m_fitted.height() * m_zoom)));
    const double ratio = m_zoom / previous;
    // With the image scrolled by 200 and the anchor at 100, content.x is 300. Going from zoom 1 to
    // 2 puts that point at 600, so the scroll value has to be 600 - 100 = 500.
    horizontal->setValue(static_cast<int>(std::lround(content.x() * ratio - anchor.x())));
    vertical->setValue(static_cast<int>(std::lround(content.y() * ratio - anchor.y())));
}

const QImage& Editor::ShownImage() const
{
    return MainImage->Source();
}

void Editor::InitializePage(const Platform::NavigationEventArgs&)
{
    try {
        // ReloadMainImage looks for this key when it copies the shown version to the recents
        // cache; without a key it skips the copy.
        InAppManagers::ChoosePicFileManager::Instance().GenerateRecentKey();
    } catch (const std::exception&) {
        // Without a recents entry the editor still edits.
    }
}

void Editor::OnActivate()
{
    CorePage::OnActivate();
    FireAndForget(ActivateAsync());
}

// The steps of an activation, in a fixed order. The reload comes first, so that a tool opened by a
// chooser's answer or a waiting request gets the file the reload has just made current.
QCoro::Task<void> Editor::ActivateAsync()
{
    const QPointer<Editor> self = this;
    try {
        auto reloading = ReloadMainImage();
        co_await reloading;
        // The page may be destroyed during the wait. From here on the code uses its members, so it
        // must stop if the page is gone.
        if (!self)
            co_return;
        ListenNewOriginsPipe();
        ListenClipartPipe();
        ListenLensFlarePipe();
        ListenFramePipe();
        ListenAddPhotoPipe();
        OpenComponent();
        // Brought back with a text being typed: the entry shows it again.
        if (!m_keptTypedText.isEmpty() && ITextInput::Current())
            TextButton_OnClick();
    } catch (const std::exception&) {
        // The chooser results and tool requests wait for the next activation.
    }
}

// Moves at most one waiting result into the history. It also starts the history when that is
// empty, so that ReloadMainImage has an entry to show.
void Editor::TakeFromImagePipe()
{
    if (DestinationImagePipe.IsEmpty()) {
        // A page opened with a file and no pipe edits that file from entry 0.
        if (m_history.IsEmpty() && !SourceImageFile.FilePath().isEmpty())
            m_history.Reset(SourceImageFile);
        return;
    }
    IO::WFile file;
    try {
        file = DestinationImagePipe.Read();
    } catch (const std::exception&) {
        // A value that cannot be read is thrown away, since it would otherwise stop every later
        // reload at the same place.
        DestinationImagePipe.Clear();
        return;
    }
    // Only the first waiting value counts.
    DestinationImagePipe.Clear();
    if (file.FilePath().isEmpty())
        return;
    // The first result can arrive before the history has been started. With source a and result b,
    // a is put in first and b after it, so the first edit can be undone. If both are the same
    // file, just one entry is made.
    if (m_history.IsEmpty() && !SourceImageFile.FilePath().isEmpty() && !(SourceImageFile == file))
        m_history.Reset(SourceImageFile);
    m_history.Add(std::move(file));
}

// Shows the history's current entry and takes up a waiting result first. One loop runs at a time:
// a call that comes while it is waiting marks a request and returns at once, so its caller goes on
// before the picture is loaded.
QCoro::Task<void> Editor::ReloadMainImage()
{
    m_reloadRequested = true;
    if (m_reloading)
        co_return; // the running reload takes the new state in its next round
    m_reloading = true;
    // Called with m_reloading set, which disables undo and redo for as long as the loop runs.
    UpdateHistoryButtons();
    const QPointer<Editor> self = this;
    while (m_reloadRequested) {
        // Cleared before the waits below, so that a request made during one of them is still seen
        // by the loop condition and gives another round.
        m_reloadRequested = false;
        TakeFromImagePipe();
        // Leaves the loop and not the coroutine, since the flag and the buttons are put right
        // after it.
        if (m_history.IsEmpty())
            break;
        // Index and file are copied, because the history can be changed while the picture loads.
        // The index is compared again before the entry is replaced.
        const int index = m_history.CurrentIndex();
        const IO::WFile current = m_history.Current();
        SourceImageFile = current;
        // A picture over the editing limit comes decoded straight to it; its
        // copy on disk, which the history keeps, is written while it is drawn.
        std::optional<EditorComponent::WorkingPicture> picture;
        std::optional<QString> failure;
        try {
            auto opening = EditorComponent::OpenWorkingPictureAsync(current);
            picture = co_await opening;
        } catch (const std::exception& e) {
            // The text is only kept here. Showing it needs the page, whose existence is checked
            // after the handler.
            failure = PictureFailureText::For(e, current.FileFullPath());
        }
        if (!self)
            co_return;
        // True when the picture has opened and, after the second wait, its file is written as
        // well. A failed write is treated like a failed opening, though the picture is already on
        // screen by then.
        bool written = picture.has_value();
        if (picture) {
            // The size goes first, because SetImageSize compares the new picture with the one
            // still in MainImage.
            SetImageSize(picture->shown);
            MainImage->SetSource(picture->shown);
            try {
                co_await picture->written;
            } catch (const std::exception&) {
                written = false;
            }
            if (!self)
                co_return;
        }
        if (!written) {
            // When the picture opened but its file could not be written there is no failure text,
            // and the general message is used.
            Report(failure.value_or(AppResources::error_message_something_wrong()));
            // The history moves to a version that still opens, so that the
            // editor stays usable when the user keeps it (every activation
            // would otherwise meet the same file, and ask again).
            const int fallback = FallbackEntry(index);
            if (fallback >= 0) {
                m_history.Restore(m_history.Files(), fallback);
                SourceImageFile = m_history.Current();
                if (!(SourceImageFile == m_shownFile))
                    m_reloadRequested = true;
            }
            m_reloading = false;
            UpdateHistoryButtons();
            // With no version left to show there is nothing to keep.
            LeaveEditor(QStringLiteral("edit_back_button_click"), fallback >= 0);
            co_return;
        }
        if (picture->cutShort)
            Report(PictureFailureText::CutShortNote());
        // A photo over the editing limit is edited and saved smaller: said
        // once, when it opens, with both sizes.
        if (picture->reducedFrom.isValid() && !(picture->file == current))
            Report(PictureFailureText::ReducedForEditingNote(picture->reducedFrom, picture->shown.size()));
        // Later tools and undo steps then use the copy that is shown. The index test guards
        // against writing it into another entry if the history moved during the waits.
        if (m_history.CurrentIndex() == index && !(picture->file == current)) {
            m_history.ReplaceCurrent(picture->file);
            SourceImageFile = picture->file;
        }
        // Marks the last version that opened and was written; FallbackEntry tries it first when a
        // later one fails.
        m_shownFile = SourceImageFile;
        InAppManagers::ChoosePicFileManager& recents = InAppManagers::ChoosePicFileManager::Instance();
        // The copy to the recents runs on its own, so the next round and the buttons do not wait
        // for it.
        if (recents.CurrentRecentKey()) {
            auto copying = recents.CopyToCacheAsync(*recents.CurrentRecentKey(), SourceImageFile, CancellationToken::None());
            FireAndForget(std::move(copying));
        }
    }
    // The flag has to be cleared before the buttons are updated, as UpdateHistoryButtons keeps
    // them disabled while it is set.
    m_reloading = false;
    UpdateHistoryButtons();
}

// Finds the entry to go back to when the one at failed does not open. The last shown version is
// preferred, unless it is the failed entry itself. The result is -1 when nothing fits.
int Editor::FallbackEntry(int failed) const
{
    const std::vector<IO::WFile>& files = m_history.Files();
    for (int i = 0; i < int(files.size()); ++i) {
        if (i != failed && files[i] == m_shownFile)
            return i;
    }
    // Nothing shown yet (a restored session): the nearest version on disk,
    // earlier ones first.
    for (int distance = 1; distance < int(files.size()); ++distance) {
        // With entry 2 of five failed, the order is 1, 3, 0, 4. Indexes outside the list are
        // skipped, and an entry counts just if its file is there; whether it opens is found out by
        // the next load.
        for (const int i : {failed - distance, failed + distance}) {
            if (i >= 0 && i < int(files.size()) && QFileInfo(files[i].FileFullPath()).isFile())
                return i;
        }
    }
    return -1;
}

void Editor::UpdateHistoryButtons()
{
    UndoEditorButton->setEnabled(!m_reloading && m_history.CanUndo());
    RedoEditorButton->setEnabled(!m_reloading && m_history.CanRedo());
    // A step, an undo or a redo has landed (or is loading): the session is
    // kept with it, so that a crash does not lose it.
    SessionChanges::Notify();
}

QCoro::Task<void> Editor::UndoEditorButton_OnClick()
{
    // Undo moves the history as it is called, so the running reload must be ruled out first. The
    // reload then shows whatever entry has become current.
    if (m_reloading || !m_history.Undo())
        co_return;
    auto reloading = ReloadMainImage();
    co_await reloading;
}

QCoro::Task<void> Editor::RedoEditorButton_OnClick()
{
    // The same order as in undo: the test of m_reloading keeps Redo from moving the history during
    // a load.
    if (m_reloading || !m_history.Redo())
        co_return;
    auto reloading = ReloadMainImage();
    co_await reloading;
}

// Adds the identifiers waiting in the pipe to those of the current file. It runs after the reload,
// which sets SourceImageFile from the history and would overwrite an earlier merge.
void Editor::ListenNewOriginsPipe()
{
    const IO::Pipe<QString> pipe = ImageSourcesPipe();
    if (pipe.IsEmpty())
        return;
    const QString text = pipe.Read();
    pipe.Clear();
    if (text.isEmpty())
        return;
    SourceImageFile.OriginSources = MergeOriginSources(SourceImageFile.OriginSources, text);
    // The entry is replaced too, because the next reload copies it over SourceImageFile and would
    // drop the merged sources.
    if (!m_history.IsEmpty() && m_history.Current() == SourceImageFile)
        m_history.ReplaceCurrent(SourceImageFile);
}

// Hands the chosen stickers on to the add page. The return pipe is emptied first, so that the next
// activation does not open the page again for the same choice; the value travels on in a second
// pipe, whose name is the parameter.
void Editor::ListenClipartPipe()
{
    if (ClipartReturnPipe.IsEmpty())
        return;
    const Resources::DetailArgsCollection stickers = ClipartReturnPipe.Read();
    ClipartReturnPipe.Clear();
    const IO::Pipe<Resources::DetailArgsCollection> args(QStringLiteral("ClipartReturnPipe Args"));
    args.Write(stickers);
    OpenComponent(QStringLiteral("AddPage"), {{QStringLiteral("ClipartReturnPipe"), args.Name()}});
}

// A chosen flare takes the same way as the stickers, with pipe and parameter names of its own.
void Editor::ListenLensFlarePipe()
{
    if (LensFlareCategoryMenuReturnPipe.IsEmpty())
        return;
    const Resources::DetailArgsPtr flare = LensFlareCategoryMenuReturnPipe.Read();
    LensFlareCategoryMenuReturnPipe.Clear();
    const IO::Pipe<Resources::DetailArgsPtr> args(QStringLiteral("LensFlareCategoryMenuReturnPipe Args"));
    args.Write(flare);
    OpenComponent(QStringLiteral("AddPage"), {{QStringLiteral("LensFlareCategoryMenuReturnPipe"), args.Name()}});
}

void Editor::ListenFramePipe()
{
    const IO::Pipe<Resources::DetailArgsPtr> frames = CategoryMenuPageFramePipe();
    if (frames.IsEmpty())
        return;
    // Only the first waiting frame: a second one opens the page at the next
    // activation. The page gets it through a pipe, since a navigation
    // parameter holds only plain values.
    const IO::Pipe<Resources::DetailArgsPtr> args(QStringLiteral("Frame CategoryPageArgs"));
    // Cleared before writing, so that a frame left over from an earlier opening is not read ahead
    // of this one.
    args.Clear();
    args.Write(frames.Read());
    OpenComponent(QStringLiteral("Frame"), {{QStringLiteral("CategoryPageArgs"), args.Name()}});
}

// Unlike the other answers, this pipe is neither read nor cleared here: the page gets the pipe's
// own name. As long as something waits in it, each activation opens the add page.
void Editor::ListenAddPhotoPipe()
{
    if (OpenAddPhotoPipe.IsEmpty())
        return;
    OpenComponent(QStringLiteral("AddPage"), {{QStringLiteral("innerAddPhotoPipe"), OpenAddPhotoPipe.Name()}});
}

// Joins two comma-separated lists and keeps the first of equal pieces, in order: "a,b" with "b,c"
// gives "a,b,c". An empty piece counts like the others, so ",c" added to an empty list stays ",c".
QString Editor::MergeOriginSources(const QString& current, const QString& text)
{
    // A text without its own leading separator starts a new identifier
    // rather than extending the last one.
    const bool needsSeparator =
        !current.isEmpty() && !current.endsWith(QLatin1Char(',')) && !text.startsWith(QLatin1Char(','));
    const QString joined = needsSeparator ? current + QLatin1Char(',') + text : current + text;
    QStringList kept;
    for (const QString& piece : joined.split(QLatin1Char(',')))
        if (!kept.contains(piece))
            kept.append(piece);
    return kept.join(QLatin1Char(','));
}

// The common way into a tool page. The picture and the destination pipe are filled in where the
// caller gave none, so a caller's own entries win. The map is taken by value, and the additions do
// not reach the caller.
void Editor::OpenComponent(const QString& type, QVariantMap parameter)
{
    if (!parameter.contains(QStringLiteral("SourceImageFile")))
        parameter.insert(QStringLiteral("SourceImageFile"), FileParameter(SourceImageFile));
    if (!parameter.contains(QStringLiteral("DestinationPipe")))
        parameter.insert(QStringLiteral("DestinationPipe"), DestinationImagePipe.Name());
    if (!NavigateTool(type, parameter))
        return; // not part of this build: the editor stays as it is
    // This and the lines below run just for a page that was really opened: the column closes, and
    // a new overlay session id and the page's editor item are recorded.
    AnimateToolStack(0);
    AnalyticsSessionIds::overlay_session_id = DateTimeUtils::GetTimestamp();
    EditorComponent::set_EditorItem(EditorItemFor(type));
}

void Editor::NavigateToMagicPage(const QString& magicName)
{
    OpenComponent(QStringLiteral("MagicEffects"), {{QStringLiteral("DefaultEffect"), magicName}});
}

// Goes to the page directly, so it fills in the picture and the pipe itself. The bookkeeping of
// OpenComponent (closing the column, the overlay id, the editor item) does not take place on this
// way.
void Editor::NavigateToEffectPage(const QString& title)
{
    NavigateTool(QStringLiteral("Effect"), QVariantMap{{QStringLiteral("SourceImageFile"), FileParameter(SourceImageFile)},
                                                       {QStringLiteral("DestinationPipe"), DestinationImagePipe.Name()},
                                                       {QStringLiteral("PresetEffect"), title}});
}

// Carries out the tool request waiting in EditorComponentPipe. The section is looked at first:
// adjustments and effects open their page with the request's name as the chosen item, while Tools
// and Editor go on to look up a component. Other sections are dropped.
void Editor::OpenComponent()
{
    if (EditorComponentPipe.IsEmpty())
        return;
    std::optional<ToolItem> request;
    try {
        request = EditorComponentPipe.Read();
    } catch (const std::exception&) {
        // A value of another kind is no request.
    }
    // Cleared after a failed read as well, so a value of the wrong kind is not met again at every
    // activation.
    EditorComponentPipe.Clear();
    if (!request || request->name == QStringLiteral("Editor"))
        return;
    const QString& section = request->section;
    if (section == QStringLiteral("Adjust")) {
        OpenComponent(QStringLiteral("AdjustPage"), {{QStringLiteral("SelectedItem"), request->name}});
        return;
    }
    if (section == QStringLiteral("Magic Effect")) {
        NavigateToMagicPage(request->name);
        return;
    }
    // "Magic Effect" was handled above and would not match here, since it lacks the final s that
    // this test looks for.
    if (section != QStringLiteral("Tools") && section != QStringLiteral("Editor")) {
        if (section.contains(QStringLiteral("Effects")))
            NavigateToEffectPage(request->name);
        return;
    }

    // The component is the value of a first query parameter "component=…"
    // of the action, else the request's name.
    QString component;
    // The action "open?component=crop&x=1" gives "crop". With component in second place, as in
    // "open?x=1&component=crop", it is not found, and the request's name is used.
    if (!request->action.isEmpty()) {
        const QStringList pieces = request->action.split(QLatin1Char('?'));
        if (pieces.size() > 1) {
            const QString first = pieces[1].split(QLatin1Char('&')).first();
            if (first.startsWith(QStringLiteral("component="))) {
                const QStringList parts = first.split(QLatin1Char('='));
                component = parts.value(1);
            }
        }
    }
    if (component.isEmpty())
        component = request->name;

    // Component names of requests and the pages they open. Two names, cutout and tool_cutout, lead
    // to the same page. Components that need more than a page type are handled after the loop.
    static const std::vector<std::pair<QString, QString>> pages{
        {"autoedit", "AutoEditPage"}, {"border", "BorderTool"},     {"clone", "ClonePage"},
        {"crop", "CropPage"},         {"curves", "CurvePage"},      {"cutout", "CutOutPage"},
        {"draw", "DrawPage"},         {"enhance", "EnhanceFilter"}, {"flip_rotate", "FlipRotate"},
        {"free_crop", "FreeCrop"},    {"mask", "MaskPage"},         {"motion", "Driftel"},
        {"perspective", "Perspective"}, {"shape_crop", "ShapeCrop"}, {"shape_mask", "ShapeMask"},
        {"square_fit", "SquareFit"},  {"tilt_shift", "TiltShift"},  {"tool_cutout", "CutOutPage"},
        {"adjust", "AdjustPage"},
    };
    for (const auto& [name, pageType] : pages) {
        if (name != component)
            continue;
        // The cutout and auto edit pages get the same log events, and auto edit the same isFirst
        // parameter, as when they are opened by their buttons.
        if (pageType == QStringLiteral("CutOutPage"))
            AnalyticsLogger::Instance().ToolCutOutOpen(QStringLiteral("editor"));
        QVariantMap parameter;
        if (pageType == QStringLiteral("AutoEditPage")) {
            AnalyticsLogger::Instance().OpenAutoEdit(QStringLiteral("editor"));
            parameter.insert(QStringLiteral("isFirst"), true);
        }
        OpenComponent(pageType, parameter);
        return;
    }
    if (component == QStringLiteral("effects"))
        NavigateToEffectPage(QString());
    else if (component == QStringLiteral("resize"))
        ResizeButton_OnClick();
    else if (component == QStringLiteral("add_photo"))
        AddPhotoButton_OnClick();
    else if (component == QStringLiteral("text"))
        TextButton_OnClick();
    else if (component == QStringLiteral("magic")) {
        // Only where the downloaded settings offer online effects at all.
        bool offered = false;
        // Missing settings and an exception both leave offered false, and the request then opens
        // nothing.
        try {
            const auto settings = Merovant::Instance().SettingsItem();
            offered = settings && settings->effect_packages.has_value();
        } catch (const std::exception& error) {
            qCInfo(lcEditorCaught) << "Editor::OpenComponent carried on after"
                                   << Quorbel::Diagnostics::ExceptionText(error);
        }
        if (offered)
            MagicEffectsButton_OnClick();
    }
    else if (component == QStringLiteral("sticker") || component == QStringLiteral("frame")
             || component == QStringLiteral("lens_flare")) {
        // What is left in this branch after lens_flare and frame is sticker. A component that no
        // branch knows opens nothing, and its request is gone, since the pipe was cleared above.
        if (component == QStringLiteral("lens_flare"))
            LensButton_OnClick();
        else if (component == QStringLiteral("frame"))
            FrameButton_OnClick();
        else
            ClipartButton_OnClick();
    }
}

void Editor::TextButton_OnClick()
{
    if (!Popups)
        return;
    const QPointer<Editor> self = this;
    // Set before the entry opens, because TypedText reads the open entry's text just while this is
    // set.
    m_enteringText = true;
    // The kept text is handed over and emptied in one step, so the next click starts without it.
    // The test of Popups stands before this; without popups the kept text is not lost. The
    // callback may come after the page is gone, hence the check of self.
    Popups->EnterText(SourceImageFile, std::exchange(m_keptTypedText, {}), [self](QString text) {
        if (!self)
            return;
        self->m_enteringText = false;
        self->TextInput_TextChanged(text);
    });
}

// Gives the text to save with the page's state. A restored text that has not yet been handed back
// to an entry comes first; otherwise a second suspend before the activation would lose it. After
// that comes the text of the entry this page has opened.
QString Editor::TypedText() const
{
    if (!m_keptTypedText.isEmpty())
        return m_keptTypedText;
    const ITextInput* input = ITextInput::Current();
    return m_enteringText && input ? input->OpenText().value_or(QString()) : QString();
}

void Editor::SetTypedText(const QString& text)
{
    // Only stored here; ActivateAsync opens the entry with it once the picture is loaded.
    m_keptTypedText = text;
}

void Editor::TextInput_TextChanged(const QString& newText)
{
    // Whatever was confirmed, an empty text included, goes to the page.
    Resources::TextParams params;
    params.text = newText;
    // Written before the page is opened, so that the text already waits in the pipe whose name the
    // page is given.
    TextCreatorPipe().Write(params);
    OpenComponent(QStringLiteral("AddPage"), {{QStringLiteral("TextReturnPipe"), TextCreatorPipe().Name()}});
}

// Passes on the name of the pipe for the chosen photos. ListenAddPhotoPipe looks into the same
// pipe at the next activation and opens the add page.
void Editor::AddPhotoButton_OnClick()
{
    if (Popups)
        Popups->ChooseAddPhoto(OpenAddPhotoPipe.Name());
}

void Editor::ResizeButton_OnClick()
{
    // The column is closed first, as the resize button stands in it and the cover would otherwise
    // stay over the page.
    DisableTouchesGrid_OnTapped();
    const QImage& shown = MainImage->Source();
    if (shown.isNull())
        return;
    auto* popup = new ResizeControl;
    popup->Show(shown.width(), shown.height());
    // Connected before the popup is put on screen, so no answer can be missed. With the page as
    // context, an answer after the page is gone calls nothing.
    connect(popup, &ResizeControl::OnResize, this,
            [this](ResizeEventHandler size) { FireAndForget(resize_OnResize(size.Width, size.Height)); });
    popup->ShowOnRoot(false, HorizontalAlignment::Center, VerticalAlignment::Center, false);
}

// Writes a resized copy of the current file and sends it through the destination pipe, so it
// enters the history like a tool's result and can be undone. The button is disabled meanwhile,
// which keeps a second resize from starting on the same source.
QCoro::Task<void> Editor::resize_OnResize(int width, int height)
{
    const QPointer<Editor> self = this;
    ResizeEditorButton->setEnabled(false);
    try {
        IO::WFile result = IO::TempStream::GenerateTempFile();
        co_await Imaging::BitmapBin::CopyResizedImage(SourceImageFile, result, QSizeF(width, height));
        if (!self)
            co_return;
        // The copy is a new file, so the sources and the sticker mark have to be carried over by
        // hand.
        result.OriginSources = SourceImageFile.OriginSources;
        result.IsSticker = SourceImageFile.IsSticker;
        DestinationImagePipe.Write(result);
        // If a reload is already running, this one returns at once and the running loop takes the
        // file from the pipe in its next round.
        auto reloading = ReloadMainImage();
        co_await reloading;
    } catch (const std::exception& e) {
        if (self)
            Report(PictureFailureText::For(e, SourceImageFile.FileFullPath()));
    }
    // Reached after success and after an exception alike, so a failed resize does not leave the
    // button disabled.
    if (self)
        ResizeEditorButton->setEnabled(true);
}

void Editor::CloseEditorButton_OnClick()
{
    LeaveEditor(QStringLiteral("edit_cancel_button_click"));
}

void Editor::GoBack(BackKeyPressedEventArgs& e)
{
    // Marked as handled in every case, so the key has no further effect while the question to
    // discard is open or when the editor stays.
    e.Handled = true;
    LeaveEditor(QStringLiteral("edit_back_button_click"));
}

// One entry means that nothing was edited. With more entries the current version counts as unsaved
// unless it is the one last exported, so going back to the original by undo still leads to the
// question.
bool Editor::HoldsUnsavedChanges() const
{
    return m_history.Files().size() > 1 && !(m_history.Current() == m_exportedFile);
}

void Editor::LeaveEditor(const QString& exitAction, bool ask)
{
    FireAndForget(LeaveEditorAsync(exitAction, ask));
}

// The action is taken by value: the coroutine outlives the call, and a reference to the caller's
// temporary would dangle after the wait.
QCoro::Task<void> Editor::LeaveEditorAsync(QString exitAction, bool ask)
{
    NavigationHelper* helper = GetNavigationHelper();
    if (!helper || !helper->CanGoBack() || m_askingToLeave)
        co_return; // nothing to go back to: the editor stays and logs nothing
    if (ask && HoldsUnsavedChanges()) {
        // Going back drops the edit history: the question comes first.
        const QPointer<Editor> self = this;
        // While the question is open, a second press of close or back ends at the first test and
        // does not ask again.
        m_askingToLeave = true;
        auto asking = EditorComponent::AskWhetherToDiscard();
        const bool discard = co_await asking;
        if (!self)
            co_return;
        m_askingToLeave = false;
        // Fetched again, since the navigation state may have changed while the user was deciding.
        helper = GetNavigationHelper();
        if (!discard || !helper || !helper->CanGoBack())
            co_return;
    }
    helper->GoBack();
    LogEditorDone(exitAction);
}

// Ends the logged session: the ids are reset and the time since EditorOpenTime is logged in whole
// seconds, 90 for a minute and a half. Without a valid opening time the length is 0.
void Editor::LogEditorDone(const QString& exitAction)
{
    AnalyticsSessionIds::editor_sid = QString();
    AnalyticsSessionIds::overlay_session_id = QString();
    const qint64 length = EditorOpenTime.isValid() ? EditorOpenTime.secsTo(QDateTime::currentDateTime()) : 0;
    AnalyticsLogger::Instance().EditorDone(length, exitAction);
}

void Editor::ShareEditorButton_OnClick()
{
    if (!Sharing || SourceImageFile.FilePath().isEmpty())
        return;
    // The callback can come long after this method has returned, so it holds a guarded pointer and
    // does nothing once the page is gone.
    const QPointer<Editor> self = this;
    auto done = [self] {
        if (self)
            self->EditorDoneAction();
    };
    if (!Sharing->IsRegistered())
        Sharing->ShowExport(SourceImageFile, done);
    else
        Sharing->ShowForcedShare(SourceImageFile, SourceImageFile.IsSticker, done);
}

void Editor::EditorDoneAction()
{
    // HoldsUnsavedChanges compares with this file, so leaving right after an export asks nothing,
    // while a further edit brings the question back.
    m_exportedFile = SourceImageFile;
    LogEditorDone(QStringLiteral("edit_done_button_click"));
}

// Shows a message through ShowError if that is set, else as an error message of the app. A failure
// to show it is swallowed, because ReloadMainImage calls this before it resets its state, and an
// exception would skip that.
void Editor::Report(const QString& message)
{
    if (ShowError) {
        ShowError(message);
        return;
    }
    try {
        ShowMessage::ShowErrorMessage(message);
    } catch (const std::exception&) {
        // No window to show it in.
    }
}

// Lists the members kept over a suspend, each with a getter and a setter and marked with
// SuspendAttribute, after those of the base page. Values have to be plain ones, so files are
// turned into parameters and pipes into their names.
std::vector<MemberInfo> Editor::RuntimeMembers() const
{
    auto members = CorePage::RuntimeMembers();
    const Extension::Attibute::AttributeList marker{std::make_shared<const SuspendAttribute>()};
    // The casts are to references, so a page of another type throws std::bad_cast instead of
    // giving a null pointer.
    auto self = [](const IRuntimeMembers& page) -> const Editor& { return dynamic_cast<const Editor&>(page); };
    auto mutableSelf = [](IRuntimeMembers& page) -> Editor& { return dynamic_cast<Editor&>(page); };

    MemberInfo pipe{QStringLiteral("DestinationImagePipe"), MemberInfo::Kind::Field, true, marker, {}, {}};
    pipe.Get = [](const IRuntimeMembers&) { return QVariant(DestinationImagePipe.Name()); };
    // The pipe is shared by all editors, so the setter replaces it without looking at the page. A
    // value that is not a string, or an empty one, throws before the pipe is touched.
    pipe.Set = [](IRuntimeMembers&, const QVariant& value) {
        if (value.metaType() != QMetaType::fromType<QString>() || value.toString().isEmpty())
            throw std::invalid_argument("DestinationImagePipe: a pipe name is needed");
        DestinationImagePipe = IO::Pipe<IO::WFile>(value.toString());
    };
    members.push_back(std::move(pipe));

    MemberInfo source{QStringLiteral("SourceImageFile"), MemberInfo::Kind::Property, false, marker, {}, {}};
    source.Get = [self](const IRuntimeMembers& page) { return FileParameter(self(page).SourceImageFile); };
    source.Set = [mutableSelf](IRuntimeMembers& page, const QVariant& value) {
        mutableSelf(page).SourceImageFile = EditorComponent::FileFromParameter(value);
    };
    members.push_back(std::move(source));

    // With the opening time kept, the logged session length goes on counting over a suspend.
    MemberInfo openTime{QStringLiteral("EditorOpenTime"), MemberInfo::Kind::Property, false, marker, {}, {}};
    openTime.Get = [self](const IRuntimeMembers& page) { return QVariant(self(page).EditorOpenTime); };
    openTime.Set = [mutableSelf](IRuntimeMembers& page, const QVariant& value) {
        mutableSelf(page).EditorOpenTime = value.toDateTime();
    };
    members.push_back(std::move(openTime));

    // Reading takes the text of an open entry, and writing puts it aside until the activation
    // opens an entry again.
    MemberInfo typed{QStringLiteral("TypedText"), MemberInfo::Kind::Property, false, marker, {}, {}};
    typed.Get = [self](const IRuntimeMembers& page) { return QVariant(self(page).TypedText()); };
    typed.Set = [mutableSelf](IRuntimeMembers& page, const QVariant& value) {
        mutableSelf(page).SetTypedText(value.toString());
    };
    members.push_back(std::move(typed));

    // Restored as true, it makes Editor_Loaded return at once: no second count and no second video
    // for the same session.
    MemberInfo block{QStringLiteral("BlockVideoAd"), MemberInfo::Kind::Property, false, marker, {}, {}};
    block.Get = [self](const IRuntimeMembers& page) { return QVariant(self(page).BlockVideoAd); };
    block.Set = [mutableSelf](IRuntimeMembers& page, const QVariant& value) {
        mutableSelf(page).BlockVideoAd = value.toBool();
    };
    members.push_back(std::move(block));

    // The history is kept as paths with its index; both restore together.
    MemberInfo history{QStringLiteral("LastImageFile"), MemberInfo::Kind::Field, false, marker, {}, {}};
    history.Get = [self](const IRuntimeMembers& page) {
        // The state holds no lists: entry i is under the key "i".
        QVariantMap entries;
        const auto& files = self(page).LastImageFile();
        for (std::size_t i = 0; i < files.size(); ++i)
            entries.insert(QString::number(i), FileParameter(files[i]));
        return QVariant(entries);
    };
    history.Set = [mutableSelf](IRuntimeMembers& page, const QVariant& value) {
        const QVariantMap entries = value.toMap();
        std::vector<IO::WFile> files;
        // The entries are fetched by number, because the map sorts its keys as text and would put
        // "10" before "2". Reading stops at the first missing number: keys 0, 1 and 3 give two
        // files.
        for (int i = 0; entries.contains(QString::number(i)); ++i)
            files.push_back(EditorComponent::FileFromParameter(entries.value(QString::number(i))));
        Editor& editor = mutableSelf(page);
        // Each of the two setters keeps the other half: this one puts the files under the present
        // index, the next one puts the saved index on the files already there.
        editor.m_history.Restore(std::move(files), editor.m_history.CurrentIndex());
    };
    members.push_back(std::move(history));

    MemberInfo index{QStringLiteral("curentImageIndex"), MemberInfo::Kind::Property, false, marker, {}, {}};
    index.Get = [self](const IRuntimeMembers& page) { return QVariant(self(page).curentImageIndex()); };
    index.Set = [mutableSelf](IRuntimeMembers& page, const QVariant& value) {
        Editor& editor = mutableSelf(page);
        std::vector<IO::WFile> files = editor.m_history.Files();
        editor.m_history.Restore(std::move(files), value.toInt());
    };
    members.push_back(std::move(index));
    return members;
}

} // namespace Quorbel::Editor
