/*
 * Lays photos, stickers, text and lens flares over a picture, lets the user arrange, erase and
 * delete them, and flattens the whole into a new file. Activation builds the drawing context and
 * the source item, lays restored items again, then reads the answers choosers left in pipes.
 * Adding an item goes through InitiNewSprite and SelectSprite, which share spriteArray and
 * currentSprite. Long steps are coroutines that hold a QPointer to the page and test it after a
 * wait. letRender gates the drawing of frames and historyBusy the erasing steps. Save binds the
 * context to an offscreen image, draws once and writes the file to DestinationPipe.
 */
#include "editor/toolpages/AddPage.h"
#include "editor/toolpages/ToolPageMessage.h"

#include "lumetra/UImage.h"
#include "resources/Detail.h"
#include "resources/FontManager.h"
#include "resources/SvgElement.h"
#include "controls/panels/BrushSizeSettingsControl.h"
#include "core/async/FireAndForget.h"
#include "core/pipes/PipeManager.h"
#include "editor/core/Editor.h"
#include "editor/sprites/ILensFlare.h"
#include "editor/sprites/ITextInput.h"
#include "editor/sprites/ITextItem.h"
#include "editor/sprites/LensFlareSprite.h"
#include "editor/sprites/PictureItemFit.h"
#include "editor/sprites/Sprite.h"
#include "editor/sprites/SpriteRegistry.h"
#include "editor/toolpages/ClipartCropPage.h"
#include "editor/toolpages/SourceTexture.h"
#include "editor/toolpages/ToolPageChrome.h"
#include "editor/toolpages/LaidItemLook.h"
#include "editor/toolpages/ToolPanel.h"
#include "platform/drawing/BitmapInfo.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/ImagePresenter.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/MaskBrush.h"
#include "platform/drawing/MaskBrushInfo.h"
#include "platform/drawing/SVGBean.h"
#include "platform/drawing/SVGBrush.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/drawing/TextBrush.h"
#include "platform/drawing/Touch.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/InputEvents.h"
#include "platform/ui/PageRegistry.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/ToolCanvas.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "foundation/analytics/AnalyticsSessionIds.h"
#include "shell/window/AppModel.h"
#include "shell/pages/SuspendAttribute.h"
#include "shell/popups/PopupFrame.h"
#include "shell/widgets/ThemeIcon.h"
#include "texts/AppResources.h"

#include <QCoro/QCoroTimer>
#include <QDebug>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QVariantAnimation>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include <chrono>
#include <cmath>
#include <numbers>
#include <tuple>
#include <utility>

namespace Quorbel::Editor {

namespace {

using namespace std::chrono_literals;
using Extension::Attibute::IRuntimeMembers;
using Extension::Attibute::MemberInfo;

// The choosers are known here only by their registered names, so UpdateAddButtons can ask the
// registry for them and hide the button of one that is not there.
const QString ChooserPageType = QStringLiteral("EditionDetailsChooser");
const QString LensFlareChooserType = QStringLiteral("LensFlareChooser");
// The zoom of the picture grid stays between 0.5 and 5, for the pinch and for the wheel alike.
constexpr ZoomBounds ViewZoom{5, 0.5};

// A pipe property of the page, set from the navigation parameter that names it.
// The page is opened with one of its pipes, so its saved state holds the
// others as no value: read back, they stay unset, and a restored page loads.
template<typename T>
MemberInfo PipeMember(const QString& name, std::optional<IO::Pipe<T>> AddPage::*member)
{
    const Extension::Attibute::AttributeList marker{std::make_shared<const SuspendAttribute>()};
    MemberInfo info{name, MemberInfo::Kind::Property, false, marker, {}, {}};
    // Only the pipe's name is saved, not what waits in it. A pipe that was never made gives an
    // invalid QVariant.
    info.Get = [member](const IRuntimeMembers& page) {
        const auto& self = dynamic_cast<const AddPage&>(page);
        return (self.*member) ? QVariant((self.*member)->Name()) : QVariant();
    };
    info.Set = [member, name](IRuntimeMembers& page, const QVariant& value) {
        auto& self = dynamic_cast<AddPage&>(page);
        // An invalid value is the saved form of an unset pipe. It has to be tested before the type
        // check below, which would throw on it and keep a restored page from loading.
        if (!value.isValid()) {
            self.*member = std::nullopt;
            return;
        }
        if (value.metaType() != QMetaType::fromType<QString>() || value.toString().isEmpty())
            throw std::invalid_argument(name.toStdString() + ": a pipe name is needed");
        self.*member = IO::Pipe<T>(value.toString());
    };
    return info;
}

// A chooser page in a popup frame over the page; it answers into the pipe
// its parameters name.
void OpenChooser(const QString& pageType, const QVariantMap& parameter)
{
    auto* frame = PopupFrame::CreatePopFrame();
    bool shown = false;
    // A Navigate that throws and one that returns false both leave shown false, so the empty frame
    // is closed instead of staying over the page.
    try {
        shown = frame->Navigate(pageType, parameter);
    } catch (const std::exception& error) {
        qWarning("%s", error.what());
    }
    if (!shown)
        frame->Close();
}

// The item whose control holds item, or null.
SpriteBase* ItemOf(QGraphicsItem* item)
{
    // A hit test can return a child of the sprite, so the walk goes up through the parents. The
    // item itself counts as well, and null in gives null out.
    for (; item; item = item->parentItem())
        if (auto* sprite = dynamic_cast<SpriteBase*>(item))
            return sprite;
    return nullptr;
}

} // namespace

AddPage::AddPage(QWidget* parent) : EditorComponent(parent), brushInfo(std::make_shared<LumetraC::MaskBrushInfo>())
{
    brushInfo->BrushOpacity = opacity;
    // Erasing is the mode draw mode starts in; it has to agree with Erase_Button, which
    // InitializeComponent checks.
    brushInfo->IsDraw = false;
    InitializeComponent();
    // Registered once the widgets are built. Until PrepearObjects has made drawEngine, the
    // callback finds none and draws nothing.
    rendering = Platform::CompositionTarget::Instance().AddRendering([this] { CompositionTarget_Rendering(); });
}

AddPage::~AddPage()
{
    // The callback captures this, so it is taken off first, before the engine it draws with is let
    // go.
    rendering.Reset();
    drawEngine.reset();
}

// Builds the normal bars and the two draw mode rows, DrawGridTop and DrawGridBottom, which stay
// hidden until DrawButton_OnClick. Names that differ only by an underscore belong to different
// bars: CloseButton and DoneButton close or save the page, while Close_Button and Done_Button
// leave draw mode. In the same way DrawButton enters draw mode and Draw_Button picks the restoring
// brush.
void AddPage::InitializeComponent()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);

    DoneCloseBackground = new QWidget(this);
    auto* header = new QHBoxLayout(DoneCloseBackground);
    CloseButton = new QPushButton(AppResources::gen_close(), DoneCloseBackground);
    AddButton = new QPushButton(AppResources::btn_add_people(), DoneCloseBackground);
    DeleteButton = new QPushButton(AppResources::gen_delete(), DoneCloseBackground);
    DrawButton = new QPushButton(AppResources::gen_erase(), DoneCloseBackground);
    DoneButton = new QPushButton(AppResources::gen_done(), DoneCloseBackground);
    ThemeIcon::Dress(*AddButton, QStringLiteral("list-add"));
    header->addWidget(CloseButton);
    header->addStretch();
    header->addWidget(AddButton);
    header->addWidget(DeleteButton);
    header->addWidget(DrawButton);
    header->addStretch();
    header->addWidget(DoneButton);
    root->addWidget(DoneCloseBackground);

    DrawGridTop = new QWidget(this);
    auto* top = new QHBoxLayout(DrawGridTop);
    Close_Button = new QPushButton(AppResources::gen_cancel(), DrawGridTop);
    Undo_Button = new QPushButton(AppResources::gen_undo(), DrawGridTop);
    Redo_Button = new QPushButton(AppResources::gen_redo(), DrawGridTop);
    Done_Button = new QPushButton(AppResources::gen_apply(), DrawGridTop);
    top->addWidget(Close_Button);
    top->addStretch();
    top->addWidget(Undo_Button);
    top->addWidget(Redo_Button);
    top->addStretch();
    top->addWidget(Done_Button);
    root->addWidget(DrawGridTop);

    ImageAreaGrid = new Platform::ToolCanvas(this);
    ImageAreaGrid->setMinimumSize(200, 200);
    // The filter watches for the canvas's resizes, after which the picture is fitted anew. Pointer
    // input does not come this way but from the viewport, through ConnectCanvasInput.
    ImageAreaGrid->installEventFilter(this);
    root->addWidget(ImageAreaGrid, 1);
    BrushSettingsControl = new Controls::BrushSizeSettingsControl(ImageAreaGrid);
    BrushSettingsControl->SetSlidersValue(opacity * 100, hardness, size);
    // Connected after the sliders have their first values, so a change signalled while they are
    // being set does not come back into the page's own fields.
    connect(BrushSettingsControl, &Controls::BrushSizeSettingsControl::onChanged, this,
            [this](QObject*, const Controls::OnBrushSettingsChanged& e) { BrushSettings_onChanged(e); });

    // As tall as what it shows: with nothing selected its options slide
    // away and the canvas takes the room (the zoom survives a new size).
    ToolPanel = new Quorbel::Editor::ToolPanel(this);
    // ToolsOpenAnimation is the one that puts the options away: UnselectSprite starts it when they
    // are shown, and SelectSprite starts ToolsCloseAnimation when they are not. Go by this use and
    // not by the names.
    ToolPanel->ToolsOpenAnimation->Begin();
    root->addWidget(ToolPanel);

    DrawGridBottom = new QWidget(this);
    auto* bottom = new QHBoxLayout(DrawGridBottom);
    Draw_Button = new QRadioButton(AppResources::gen_restore(), DrawGridBottom);
    Erase_Button = new QRadioButton(AppResources::gen_erase(), DrawGridBottom);
    Clear_Button = new QPushButton(AppResources::gen_clear(), DrawGridBottom);
    Erase_Button->setChecked(true);
    bottom->addStretch();
    bottom->addWidget(Draw_Button);
    bottom->addWidget(Erase_Button);
    bottom->addWidget(Clear_Button);
    bottom->addStretch();
    root->addWidget(DrawGridBottom);
    DrawGridTop->setVisible(false);
    DrawGridBottom->setVisible(false);
    Undo_Button->setEnabled(false);
    Redo_Button->setEnabled(false);

    // The add panel lies over the page; a tap beside it closes it.
    CoverGrid = new QWidget(this);
    // The style sheet below selects by this name, so the dark shade applies to the cover alone and
    // is not inherited by the panel and buttons inside it.
    CoverGrid->setObjectName(QStringLiteral("CoverGrid"));
    CoverGrid->setStyleSheet(QStringLiteral("#CoverGrid { background: rgba(0, 0, 0, 90); }"));
    CoverGrid->installEventFilter(this);
    AddPopup = new QWidget(CoverGrid);
    AddPopup->setObjectName(QStringLiteral("AddPopup"));
    AddPopup->setAutoFillBackground(true);
    auto* panel = new QHBoxLayout(AddPopup);
    AddTextButton = new QPushButton(AppResources::gen_text(), AddPopup);
    // The object names of the four buttons are what AddPhotoButton_Click compares to choose what
    // to open, so a name has to be changed in both places.
    AddTextButton->setObjectName(QStringLiteral("AddTextButton"));
    AddClipartButton = new QPushButton(AppResources::gen_stickers(), AddPopup);
    AddClipartButton->setObjectName(QStringLiteral("AddClipartButton"));
    AddPhotoButton = new QPushButton(AppResources::gen_photo(), AddPopup);
    AddPhotoButton->setObjectName(QStringLiteral("AddPhotoButton"));
    AddLensButton = new QPushButton(AppResources::gen_lensFlare(), AddPopup);
    AddLensButton->setObjectName(QStringLiteral("AddLensButton"));
    // Each add button wears the icon of the editor's tool that adds the same.
    const std::pair<QPushButton*, const char*> addButtons[] = {{AddTextButton, "TextButton"},
                                                               {AddClipartButton, "ClipartButton"},
                                                               {AddPhotoButton, "AddPhotoButton"},
                                                               {AddLensButton, "LensButton"}};
    for (const auto& [button, tool] : addButtons)
        ThemeIcon::Dress(*button, Editor::ToolIconName(QString::fromLatin1(tool)));
    for (QPushButton* button : {AddTextButton, AddClipartButton, AddPhotoButton, AddLensButton}) {
        panel->addWidget(button);
        connect(button, &QPushButton::clicked, this,
                [this, button] { AddPhotoButton_Click(button->objectName()); });
    }
    CoverGrid->setVisible(false);

    // SwapChainParentGrid becomes the graphics parent of the added items, so zooming or moving the
    // grid carries them along with the picture.
    const ToolPageChrome::SurfaceHolder surface = ToolPageChrome::AddSurfaceHolder(*ImageAreaGrid);
    SwapChainParentGrid = surface.grid;
    MainSwapChain = surface.panel;

    connect(CloseButton, &QPushButton::clicked, this, &AddPage::close_Click);
    connect(DoneButton, &QPushButton::clicked, this, [this] { done_Click(DoneButton); });
    connect(AddButton, &QPushButton::clicked, this, &AddPage::AddButton_Click);
    connect(DeleteButton, &QPushButton::clicked, this, &AddPage::DeleteButton_Click);
    // A slot cannot wait for a coroutine, so the clicks that start one hand it to FireAndForget
    // and return at once. The handlers therefore guard themselves against a second click, with
    // drawMode or historyBusy.
    connect(DrawButton, &QPushButton::clicked, this, [this] { FireAndForget(DrawButton_OnClick()); });
    connect(Draw_Button, &QRadioButton::clicked, this, &AddPage::Draw_Button_Click);
    connect(Erase_Button, &QRadioButton::clicked, this, &AddPage::Erase_Button_Click);
    connect(Clear_Button, &QPushButton::clicked, this, [this] { FireAndForget(Clear_Button_Click()); });
    connect(Undo_Button, &QPushButton::clicked, this, [this] { FireAndForget(Undo_Button_Click()); });
    connect(Redo_Button, &QPushButton::clicked, this, [this] { FireAndForget(Redo_Button_Click()); });
    connect(Done_Button, &QPushButton::clicked, this, [this] { FireAndForget(Done_Button_Click()); });
    connect(Close_Button, &QPushButton::clicked, this, [this] { FireAndForget(CloseButton_OnClick()); });
    ConnectCanvasInput();
    // Starts the page with nothing selected, which hides DeleteButton and DrawButton, as there is
    // no item yet for them to act on.
    UnselectSprite();
    UpdateAddButtons();
}

// Sorts pointer input into strokes and zooming. One pointer down in draw mode arms a stroke, and a
// second turns the gesture into a pinch. It listens on the viewport, so positions arrive in the
// viewport coordinates that StrokeTo and the hit test expect.
void AddPage::ConnectCanvasInput()
{
    auto* input = Platform::InputEvents::Of(ImageAreaGrid->viewport());
    connect(input, &Platform::InputEvents::PointerPressed, this, [this](Platform::PointerRoutedEventArgs& e) {
        pointers.PressOneOfTwo(e.Pointer);
        // Only the first pointer down arms a stroke. The point is kept but nothing is drawn yet,
        // as a second finger may still follow and make it a pinch.
        if (drawMode && pointers.pointerList.size() == 1) {
            strokePressed = true;
            pressPoint = e.Pointer.Position;
        }
    });
    connect(input, &Platform::InputEvents::PointerMoved, this, [this](Platform::PointerRoutedEventArgs& e) {
        if (pointers.IsPinching()) {
            // What was drawn before the second finger came down is closed as a stroke of its own,
            // so it can be undone and the zoom does not bend it.
            EndStroke();
            if (pointers.ZoomTranslate(e.Pointer, SwapChainParentGridTransform,
                                       {SwapChainParentGrid->pos(), QPointF()}, ViewZoom)) {
                SwapChainParentGrid->setTransform(SwapChainParentGridTransform.ToTransform());
                SetSpritesScale();
            }
            return;
        }
        // A move reported at the press point is no movement: it starts no brush, so a plain tap
        // leaves neither a mark nor an undo step. Once photoBrush exists, a return to that very
        // point is drawn like any other.
        if (!strokePressed || (!photoBrush && e.Pointer.Position == pressPoint))
            return;
        // The stroke starts where the pointer went down, however far the
        // first move jumps.
        if (!photoBrush)
            StrokeTo(pressPoint);
        StrokeTo(e.Pointer.Position);
    });
    for (auto signal : {&Platform::InputEvents::PointerReleased, &Platform::InputEvents::PointerExited,
                        &Platform::InputEvents::PointerCanceled})
        connect(input, signal, this, [this](Platform::PointerRoutedEventArgs& e) {
            // EndStroke does nothing when no brush is open, so it may run on every release, exit
            // or cancel. Clearing strokePressed when one finger of a pinch lifts keeps the finger
            // still down from drawing.
            EndStroke();
            strokePressed = false;
            pointers.Release(e.Pointer.PointerId);
        });
    connect(input, &Platform::InputEvents::PointerWheelChanged, this, &AddPage::AddPhoto_PointerWheelChanged);
}

// Runs at construction and again on each activation, so something registered in between gets its
// button without the page being rebuilt.
void AddPage::UpdateAddButtons()
{
    // Each add button shows only where what it opens exists.
    AddPhotoButton->setVisible(Editor::Popups != nullptr);
    AddClipartButton->setVisible(Platform::PageRegistry::IsRegistered(ChooserPageType));
    AddTextButton->setVisible(ITextInput::Current() != nullptr && TextItemFactories::TextItem() != nullptr);
    // A flare needs both the chooser that picks it and the sprite type that shows it; with one of
    // them alone the button stays hidden.
    AddLensButton->setVisible(Platform::PageRegistry::IsRegistered(LensFlareChooserType)
                              && SpriteRegistry::IsRegistered(QStringLiteral("LensFlareSprite")));
}

// Adds the pipes and the laid items to the members the base class already lists. Setting LaidItems
// only parks the map in restoredItems; the items themselves are laid by OnActivate, once there is
// a drawing context to load them into.
std::vector<MemberInfo> AddPage::RuntimeMembers() const
{
    auto members = EditorComponent::RuntimeMembers();
    members.push_back(PipeMember(QStringLiteral("innerAddPhotoPipe"), &AddPage::innerAddPhotoPipe));
    members.push_back(PipeMember(QStringLiteral("ClipartReturnPipe"), &AddPage::ClipartReturnPipe));
    members.push_back(
        PipeMember(QStringLiteral("LensFlareCategoryMenuReturnPipe"), &AddPage::LensFlareCategoryMenuReturnPipe));
    members.push_back(PipeMember(QStringLiteral("TextReturnPipe"), &AddPage::TextReturnPipe));
    const Extension::Attibute::AttributeList marker{std::make_shared<const SuspendAttribute>()};
    MemberInfo items{QStringLiteral("LaidItems"), MemberInfo::Kind::Property, false, marker, {}, {}};
    items.Get = [](const IRuntimeMembers& page) { return QVariant(dynamic_cast<const AddPage&>(page).LaidItemsState()); };
    items.Set = [](IRuntimeMembers& page, const QVariant& value) {
        dynamic_cast<AddPage&>(page).SetLaidItemsState(value.toMap());
    };
    members.push_back(std::move(items));
    return members;
}

namespace {

// The saved state is one map. The keys 0, 1, 2 and on hold one item each, bottom first, next to
// notKept, which tells that something was lost, and typing. TextLookKey lies inside an item's own
// map and marks that item as a text.
const QString NotKeptKey = QStringLiteral("notKept");
const QString TextLookKey = QStringLiteral("text");
// A new text still being typed into the input.
const QString TypingKey = QStringLiteral("typing");

// Where an item lies, its size, turn and scale, in picture pixels of a page
// that shows the picture at scale k.
QVariantMap ReadPlace(const SpriteBase& sprite, double k)
{
    // Dividing by k makes lengths independent of the page's size: an item 150 units wide at scale
    // 0.5 is kept as 300, and a page at scale 0.8 shows it 240 wide. Rotation and the scale
    // factors are no lengths, so they stay as they are.
    const Platform::CompositeTransform& t = sprite.RenderTransform();
    return {{QStringLiteral("x"), t.TranslateX / k},
            {QStringLiteral("y"), t.TranslateY / k},
            {QStringLiteral("left"), sprite.pos().x() / k},
            {QStringLiteral("top"), sprite.pos().y() / k},
            {QStringLiteral("width"), sprite.Width() / k},
            {QStringLiteral("height"), sprite.Height() / k},
            {QStringLiteral("rotation"), t.Rotation},
            {QStringLiteral("scaleX"), t.ScaleX},
            {QStringLiteral("scaleY"), t.ScaleY},
            {QStringLiteral("scale"), sprite.CTScale()}};
}

// Puts an item laid again where ReadPlace found it, as it was left: without
// the pop-in of a new item.
void ApplyPlace(SpriteBase& sprite, const QVariantMap& item, double scale)
{
    // A newly added picture is still growing from 0 to its full scale. An animation left running
    // would go on changing the scale after the saved one is set below.
    for (QVariantAnimation* animation : sprite.findChildren<QVariantAnimation*>())
        animation->stop();
    sprite.SetCTScale(item.value(QStringLiteral("scale"), 1.0).toDouble());
    const double w = item.value(QStringLiteral("width")).toDouble() * scale;
    const double h = item.value(QStringLiteral("height")).toDouble() * scale;
    // An entry without a usable size leaves the item with the size and position it was given when
    // it was added.
    if (w > 0 && h > 0) {
        sprite.SetWidth(w);
        sprite.SetHeight(h);
        sprite.setPos(QPointF(item.value(QStringLiteral("left")).toDouble(), item.value(QStringLiteral("top")).toDouble())
                      * scale);
    }
    Platform::CompositeTransform t = sprite.RenderTransform();
    t.Rotation = item.value(QStringLiteral("rotation")).toDouble();
    t.ScaleX = item.value(QStringLiteral("scaleX"), 1.0).toDouble();
    t.ScaleY = item.value(QStringLiteral("scaleY"), 1.0).toDouble();
    // The translation is set after this call, because the transform written here is a copy that
    // still carries the one from adding; in the other order it would overwrite the saved place.
    sprite.SetRenderTransform(t);
    sprite.SetTranslationX(item.value(QStringLiteral("x")).toDouble() * scale);
    sprite.SetTranslationY(item.value(QStringLiteral("y")).toDouble() * scale);
}

} // namespace

// Collects the state from three sources: the items on the page, entries of restoredItems not yet
// laid, and text open in the input. A page left before its items were laid again thus passes them
// on instead of losing them.
QVariantMap AddPage::LaidItemsState() const
{
    QVariantMap state;
    bool notKept = false;
    // The numbers run on without gaps, as RestoreLaidItems stops at the first one missing. An item
    // that is not kept must therefore not use one up.
    int kept = 0;
    // ReadPlace divides by this, so a page that has not been fitted yet counts as showing the
    // picture at scale 1.
    const double k = scale > 0 ? scale : 1;
    // Bottom first, so that laying them again in this order stacks them as
    // they were left (a tap brings an item to the top).
    std::vector<const SpriteBase*> stacked(spriteArray.begin(), spriteArray.end());
    // The sort is stable, so items of equal height keep the order in which they were added.
    std::stable_sort(stacked.begin(), stacked.end(),
                     [](const SpriteBase* a, const SpriteBase* b) { return a->zValue() < b->zValue(); });
    for (const SpriteBase* sprite : stacked) {
        // Strokes still in the history are not in the item's file. The item is saved all the same,
        // with the file it had before them, and the flag makes the restored page tell of the loss.
        const auto found = histories.find(sprite);
        if (found != histories.end() && !found->second.maskInfo.empty())
            notKept = true; // the erasing is the layer's own, not a file's
        QVariantMap item = LaidItemLook::Read(*sprite);
        item.insert(ReadPlace(*sprite, k));
        if (const auto* text = dynamic_cast<const ITextItem*>(sprite)) {
            // The text's fill is its own look's, not a picture item's colour.
            item.remove(LaidItemLook::FillKey);
            // Read once and used twice: to see whether the fill is a picture, and as the entry
            // from which RestoreText builds the text again.
            const QVariantMap look = text->TextLook();
            if (look.value(ITextItem::LookFillKey).toString() == ITextItem::PictureFill)
                notKept = true; // the picture fill is kept as the plain fill
            item.insert(TextLookKey, look);
            state.insert(QString::number(kept++), item);
            continue;
        }
        // Laying an item again goes through AddAnotherPhoto, which needs a file and knows photos
        // and stickers. What cannot be rebuilt that way is left out and only flagged.
        if (!sprite->ImageFile || (sprite->SpriteBrushType != BrushType::None && sprite->SpriteBrushType != BrushType::Sticker)) {
            notKept = true;
            continue;
        }
        item.insert(QVariantMap{{QStringLiteral("file"), FileToParameter(*sprite->ImageFile)},
                                 {QStringLiteral("sticker"), sprite->SpriteBrushType == BrushType::Sticker},
                                 {QStringLiteral("origin"), sprite->OriginSourceId}});
        state.insert(QString::number(kept++), item);
    }
    // Items still waiting to be laid again are kept as they came.
    for (auto it = restoredItems.begin(); it != restoredItems.end(); ++it) {
        if (it.key() == NotKeptKey)
            notKept = notKept || it.value().toBool();
        else if (it.key() == TypingKey)
            state.insert(TypingKey, it.value());
        else
            state.insert(QString::number(kept++), it.value());
    }
    // Inserted last, so that text open in the input now replaces one still waiting from the
    // earlier state under the same key.
    if (const ITextInput* input = ITextInput::Current(); enteringNewText && input) {
        if (const std::optional<QString> typed = input->OpenText(); typed && !typed->isEmpty())
            state.insert(TypingKey, *typed);
    }
    if (notKept)
        state.insert(NotKeptKey, true);
    return state;
}

void AddPage::SetLaidItemsState(const QVariantMap& state)
{
    restoredItems = state;
}

// Lays the saved items one after another through the same methods that add new ones, then puts
// each back in its saved place and look. An item that fails is skipped and the rest still come;
// all losses together give one message at the end.
QCoro::Task<void> AddPage::RestoreLaidItems()
{
    const QPointer<AddPage> self = this;
    // Taken out in one step before the first wait, so a further activation finds nothing waiting
    // and does not lay the items a second time.
    const QVariantMap items = std::exchange(restoredItems, {});
    bool missing = items.value(NotKeptKey).toBool();
    for (int i = 0; items.contains(QString::number(i)); ++i) {
        const QVariantMap item = items.value(QString::number(i)).toMap();
        if (item.contains(TextLookKey)) {
            if (!RestoreText(item))
                missing = true;
            continue;
        }
        IO::WFile file;
        try {
            file = FileFromParameter(item.value(QStringLiteral("file")));
        } catch (const std::invalid_argument&) {
            missing = true;
            continue;
        }
        // The origin was saved beside the file and is set on it here, because AddAnotherPhoto
        // reads it from the file to fill OriginSourceId.
        file.OriginSources = item.value(QStringLiteral("origin")).toString();
        // These are members of the page, not locals: AddAnotherPhoto reads them as the offset from
        // the picture's centre, in picture pixels.
        x = item.value(QStringLiteral("x")).toDouble();
        y = item.value(QStringLiteral("y")).toDouble();
        const BrushType type = item.value(QStringLiteral("sticker")).toBool() ? BrushType::Sticker : BrushType::None;
        auto adding = AddAnotherPhoto(file, type, nullptr);
        const bool added = co_await adding;
        if (!self)
            co_return;
        // InitiNewSprite has made the new item current, which is how it is reached here. It may be
        // gone again if it was deleted during the wait.
        if (!added || !currentSprite) {
            missing = true;
            continue;
        }
        SpriteBase* const sprite = currentSprite;
        ApplyPlace(*sprite, item, scale);
        LaidItemLook::Apply(*sprite, item);
        // The place and the look have changed since AddAnotherPhoto rendered the item, so its
        // layer is brought up to date with them.
        if (auto* const picture = dynamic_cast<Sprite*>(sprite))
            picture->SpriteRender();
        ItemsOpen.append(type == BrushType::Sticker ? QStringLiteral("sticker") : QStringLiteral("add_photo"));
    }
    // Set back to the centre, so that the offset of the last restored item does not carry over to
    // what is added next.
    x = y = 0;
    letRender = true;
    if (missing)
        ToolPageMessage::Report(AppResources::add_page_items_not_kept());
    // A new text was being typed: the input shows it again.
    if (const QString typed = items.value(TypingKey).toString(); !typed.isEmpty())
        OpenTextInput(nullptr, typed);
}

bool AddPage::RestoreText(const QVariantMap& item)
{
    const QVariantMap look = item.value(TextLookKey).toMap();
    Resources::TextParams params;
    params.text = look.value(QStringLiteral("text")).toString();
    // AddText returns nothing and leaves early without a context or a text factory, so a
    // spriteArray that has not grown is the sign that no text was laid.
    const std::size_t before = spriteArray.size();
    AddText(params);
    if (spriteArray.size() == before || !currentSprite)
        return false;
    SpriteBase* const sprite = currentSprite;
    ITextItem* const text = ITextItem::Of(sprite);
    if (!text)
        return false;
    ApplyPlace(*sprite, item, scale);
    LaidItemLook::Apply(*sprite, item);
    // Set after the place and the common look, so that what the text's own look holds has the last
    // word.
    text->SetTextLook(look);
    ItemsOpen.append(QStringLiteral("text"));
    return true;
}

// The first activation loads the picture. Later ones, such as the return from a chooser, go
// straight on to whatever waits in the pipes.
void AddPage::OnActivate()
{
    EditorComponent::OnActivate();
    UpdateAddButtons();
    const QPointer<AddPage> self = this;
    // The page is passed as a parameter and not captured: parameters are copied into the
    // coroutine's frame, while captures live in the lambda object, which is gone after this
    // statement although the coroutine may still be waiting.
    FireAndForget([](QPointer<AddPage> page) -> QCoro::Task<void> {
        if (!page->isNotFirst) {
            // Set before the wait, so an activation that comes while the picture is loading does
            // not start loading it again.
            page->isNotFirst = true;
            auto preparing = page->PrepearObjects();
            co_await preparing;
            if (!page)
                co_return;
        }
        // Without a context the picture could not be opened and the user has been told; there is
        // nothing to lay items on.
        if (!page->context)
            co_return;
        // Adding stays closed while restored items and answers are being laid, since these steps
        // share x, y and currentSprite with anything added by hand.
        page->AddButton->setEnabled(false);
        if (!page->restoredItems.isEmpty()) {
            auto restoring = page->RestoreLaidItems();
            co_await restoring;
            if (!page)
                co_return;
        }
        auto listening = page->ListenInnerAddPhotoPipe();
        co_await listening;
        if (page)
            page->AddButton->setEnabled(true);
    }(self));
}

// The canvas is opened again by ListenInnerAddPhotoPipe on the next activation, or by the answer
// of the text input.
void AddPage::OnDeactivate()
{
    // Nothing reaches the canvas while a chooser lies over the page.
    ImageAreaGrid->setEnabled(false);
}

bool AddPage::eventFilter(QObject* watched, QEvent* event)
{
    // Queued, so the fit runs after the canvas has finished handling the event and its viewport
    // has the new size.
    if (watched == ImageAreaGrid && event->type() == QEvent::Resize)
        QMetaObject::invokeMethod(this, &AddPage::AddPhoto_SizeChanged, Qt::QueuedConnection);
    if (watched == CoverGrid && event->type() == QEvent::MouseButtonRelease) {
        CloseAddPanel();
        return true;
    }
    return EditorComponent::eventFilter(watched, event);
}

void AddPage::resizeEvent(QResizeEvent* event)
{
    EditorComponent::resizeEvent(event);
    // The cover and its panel are in no layout of the page, so they are placed by hand on every
    // resize: the panel centred, with its lower edge 80 above the page's.
    CoverGrid->setGeometry(rect());
    AddPopup->adjustSize();
    AddPopup->move((QWidget::width() - AddPopup->width()) / 2, QWidget::height() - AddPopup->height() - 80);
}

// Makes what drawing needs, in a fixed order. Loading the source item gives layerWidth and
// layerHeight, and the fit, the presenter and the red layer all take their size from these. A
// failure leaves the page without a context, which the adding methods and Save check before they
// do anything.
QCoro::Task<void> AddPage::PrepearObjects()
{
    const QPointer<AddPage> self = this;
    // Frames keep arriving during the wait below; they must not be drawn while no presenter is
    // bound and no size is known.
    letRender = false;
    try {
        context = std::make_shared<LumetraC::DrawingContext>();
        drawEngine = std::make_shared<LumetraC::DrawEngine>(context);
        ToolPanel->context = context;
        auto loading = InitializeSourceSprite();
        co_await loading;
        if (!self)
            co_return;
        SetSwapChainSize();
        swapChainPresenter =
            std::make_shared<LumetraC::SwapChainPresenter>(MainSwapChain, QSizeF(layerWidth, layerHeight));
        context->Bind(swapChainPresenter);
        drawEngine->SetScreenBackgroundColor(Qt::transparent);
        // The red tint of draw mode, right above the picture; transparent
        // outside draw mode.
        Red_larer = std::make_shared<LumetraC::Layer>();
        redUImage = std::make_shared<LumetraC::XUImage>();
        redUImage->SetSource(*context, LumetraC::BitmapInfo(layerWidth, layerHeight));
        Red_larer->SetTexture(redUImage);
        drawEngine->AddLayer(Red_larer);
        drawEngine->Draw();
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        qInfo() << "The add page could not open its picture:" << error.what();
        // Both are dropped, not just the one that failed: a null context is what makes OnActivate
        // stop and AddAnotherPhoto, AddText and Save refuse.
        context.reset();
        drawEngine.reset();
        ToolPageMessage::Report(AppResources::msg_fail_load_image());
        co_return;
    }
    letRender = true;
}

QCoro::Task<void> AddPage::InitializeSourceSprite()
{
    const QPointer<AddPage> self = this;
    // The callback makes a tap on the picture itself end the selection, so the picture is never
    // selected as an item would be.
    auto loading = LoadSourceItem(this, SourceImageFile, context, SwapChainParentGrid, drawEngine, context,
                                  [this] { sourceSprite_Tapped(); });
    const SourceItem source = co_await loading;
    // Written only while the page still exists, as these are its members and the wait may have
    // outlived it.
    if (self)
        std::tie(sourceSprite, layerWidth, layerHeight) = std::tuple(source.item, source.pixelWidth, source.pixelHeight);
}

// Fits the picture into the viewport and keeps what the rest of the page counts with: scale turns
// picture pixels into display units, width and height are the shown size, and scaleX and scaleY
// tell how far items must follow. When no fit comes back, the earlier values stay.
void AddPage::SetSwapChainSize()
{
    const std::optional<PictureItemFit::Layout> fit = PictureItemFit::Fit(
        sourceSprite, *SwapChainParentGrid, *MainSwapChain, ImageAreaGrid->viewport()->size(), {layerWidth, layerHeight});
    if (!fit)
        return;
    std::tie(scale, width, height) = std::tuple(fit->scale, fit->width, fit->height);
    // Without a follow factor, 1 leaves the items as they are.
    const QPointF follow = fit->follow.value_or(QPointF(1, 1));
    scaleX = follow.x();
    scaleY = follow.y();
    PlaceParentGrid();
}

void AddPage::PlaceParentGrid()
{
    PictureItemFit::Centre(*SwapChainParentGrid, ImageAreaGrid->viewport()->size(), width, height,
                           SwapChainParentGridTransform.ToTransform());
}

void AddPage::AddPhoto_SizeChanged()
{
    if (context && sourceSprite) {
        // The fit comes first because it sets scaleX, by which the items follow, and scale, which
        // the flares need.
        SetSwapChainSize();
        // Every item keeps its place and size relative to the picture.
        PictureItemFit::FollowAll(spriteArray, scaleX);
        for (SpriteBase* sprite : spriteArray) {
            if (auto* flare = dynamic_cast<LensFlareSprite*>(sprite)) {
                // A flare stays where it was on the picture: its handles
                // follow its points at the new display scale.
                flare->setPos(0, 0);
                // A flare counts in picture pixels and its handles in display units, so its factor
                // is the inverse: at scale 0.25 one unit on screen stands for 4 pixels.
                flare->scale = 1 / scale;
                flare->SetTranslationX(0);
                flare->SetTranslationY(0);
            }
        }
    }
    // The canvas also changes size when the tool panel slides in or out while the page stays the
    // same. Only a new page size gives up the zoom and closes the add panel.
    const bool pageResized = QWidget::size() != fittedPageSize;
    fittedPageSize = QWidget::size();
    if (pageResized)
        SwapChainParentGridTransform = {};
    PlaceParentGrid();
    if (pageResized)
        CloseAddPanel();
    // The brush width is worked out from the item's shown width, which may just have changed.
    if (currentSprite)
        ApplyBrushMapping();
}

void AddPage::CompositionTarget_Rendering()
{
    // A tick that comes while the engine is not done is skipped; a later one draws the state as it
    // is by then.
    if (letRender && drawEngine && drawEngine->IsDone())
        drawEngine->Draw();
}

bool AddPage::OverPictureOrInactiveItem(QPointF viewportPoint) const
{
    // The hits come topmost first, so the first one that belongs to a sprite decides. Items
    // outside any sprite are passed over, and a point over none gives false.
    const auto hits = ImageAreaGrid->items(viewportPoint.toPoint());
    for (QGraphicsItem* hit : hits) {
        SpriteBase* sprite = ItemOf(hit);
        if (!sprite)
            continue;
        return sprite == sourceSprite || !sprite->ActivateAndEnableManipulation();
    }
    return false;
}

void AddPage::AddPhoto_PointerWheelChanged(Platform::PointerRoutedEventArgs& e)
{
    // The modifiers must be Ctrl and nothing else. Over an active item the wheel is not used here,
    // and the event stays unhandled.
    if (e.KeyModifiers != Qt::ControlModifier || !OverPictureOrInactiveItem(e.Pointer.Position))
        return;
    e.Handled = true;
    // The division drops the rest: the usual notch of 120 gives step 2 and a factor of 1.04, and
    // -120 gives 0.96. A delta below 50 gives step 0, which leaves the zoom as it was.
    const int step = e.Pointer.Properties.MouseWheelDelta / 50;
    const double factor = 1 + step / 50.0;
    const double zoom = std::clamp(SwapChainParentGridTransform.ScaleY * factor, ViewZoom.MinScale, ViewZoom.MaxScale);
    SwapChainParentGridTransform.ScaleX = zoom;
    SwapChainParentGridTransform.ScaleY = zoom;
    SwapChainParentGrid->setTransform(SwapChainParentGridTransform.ToTransform());
    SetSpritesScale();
    UnselectSprite();
}

// Has to follow every change of the grid's zoom, as scrollScale is the page's record of it. It
// also puts all items out of their active state and passes them the new zoom for their handles.
void AddPage::SetSpritesScale()
{
    // Read before it is replaced, because the brush is corrected by the change alone: going from
    // zoom 1 to 2 halves its width in item pixels, which looks the same on screen.
    const double old = scrollScale;
    scrollScale = SwapChainParentGridTransform.ScaleX;
    // The brush keeps its size on screen.
    brushInfo->BrushWidth = static_cast<float>(brushInfo->BrushWidth / (scrollScale / old));
    for (SpriteBase* sprite : spriteArray) {
        sprite->SetActivateAndEnableManipulation(false);
        sprite->SetEllipseSize(scrollScale);
    }
}

// Gives n offsets from the picture's centre, in the unit of w and h. On a phone they lie evenly on
// the diagonal, corners left out: three stickers on a width of 800 get x -200, 0 and 200, and a
// single one gets 0. Otherwise the first lies in the centre and the rest wind around it.
std::vector<QPointF> AddPage::BatchPlaces(int n, double w, double h, bool phone)
{
    std::vector<QPointF> places;
    const double m = std::min(w, h);
    double angle = 0;
    double r = m / 10;
    double px = phone ? -w * 0.5 : 0;
    double py = phone ? -h * 0.5 : 0;
    for (int k = 0; k < n; ++k) {
        if (phone) {
            px += w / (n + 1);
            py += h / (n + 1);
        }
        places.emplace_back(px, py);
        if (!phone) {
            // The turn shrinks as the radius grows, which keeps neighbours 60 times pi, about 188,
            // apart along the arc. With m 600 the second place has radius 60 after half a turn,
            // and the third radius 80.
            angle += 2 * std::numbers::pi / (r / 30);
            px = std::cos(angle) * r;
            py = std::sin(angle) * r;
            // The radius grows by m / 30 until it reaches a third of the shorter side and then
            // steps back, so a large batch stays near that ring and does not leave the picture.
            r += r >= m / 3 ? -m / 30 : m / 30;
        }
    }
    return places;
}

// Reads the pipes in a fixed order: photo, flare, stickers, text. An item laid later comes to lie
// above the earlier ones and ends up selected. The canvas, closed since OnDeactivate, is opened
// again at the end.
QCoro::Task<void> AddPage::ListenInnerAddPhotoPipe()
{
    const QPointer<AddPage> self = this;
    reading = true;
    // A photo from the pipe lands in the centre; the stickers below set an offset of their own for
    // each item.
    x = y = 0;
    if (innerAddPhotoPipe && !innerAddPhotoPipe->IsEmpty()) {
        const IO::WFile photo = innerAddPhotoPipe->Read();
        // Emptied before the photo loads, so another activation does not lay the same one twice.
        innerAddPhotoPipe->Clear();
        if (photo.FilePath().isEmpty()) {
            // No photo chosen: the other answers wait for the next activation.
            ImageAreaGrid->setEnabled(true);
            reading = false;
            co_return;
        }
        auto adding = AddAnotherPhoto(photo, BrushType::None, nullptr);
        if (co_await adding)
            ItemsOpen.append(QStringLiteral("add_photo"));
        if (!self)
            co_return;
    }
    if (LensFlareCategoryMenuReturnPipe && !LensFlareCategoryMenuReturnPipe->IsEmpty()) {
        // An answer without a file is skipped; the stickers and text waiting
        // behind it are still read, and the canvas takes input again.
        const Resources::DetailArgsPtr flare = LensFlareCategoryMenuReturnPipe->Read();
        if (flare && flare->Result) {
            auto adding = AddLensFlare(flare);
            if (co_await adding)
                ItemsOpen.append(QStringLiteral("lensflare"));
            if (!self)
                co_return;
        }
    }
    if (ClipartReturnPipe && !ClipartReturnPipe->IsEmpty()) {
        const Resources::DetailArgsCollection stickers = ClipartReturnPipe->Read();
        // In picture pixels, turned into display units only when each item
        // is placed: the page may be resized while a sticker loads.
        const auto places = BatchPlaces(static_cast<int>(stickers.size()), layerWidth, layerHeight,
                                        IsPhone ? IsPhone() : AppModel::CurrentModel().IsPhone());
        // The places are counted by position in the batch, so a sticker without a result is
        // skipped and its place stays free.
        for (qsizetype k = 0; k < stickers.size(); ++k) {
            if (!stickers[k] || !stickers[k]->Result)
                continue;
            x = places[static_cast<std::size_t>(k)].x();
            y = places[static_cast<std::size_t>(k)].y();
            auto adding = AddClipart(stickers[k]);
            co_await adding;
            if (!self)
                co_return;
        }
        ClipartReturnPipe->Clear();
        letRender = true;
        // Recorded once for the whole batch, however many stickers it held.
        ItemsOpen.append(QStringLiteral("sticker"));
    }
    if (TextReturnPipe && !TextReturnPipe->IsEmpty()) {
        const Resources::TextParams text = TextReturnPipe->Read();
        TextReturnPipe->Clear();
        AddText(text);
        ItemsOpen.append(QStringLiteral("text"));
    }
    ImageAreaGrid->setEnabled(true);
    reading = false;
}

// The common way in for photos, stickers and restored pictures: fits the file to the size limit,
// loads it and lays it with its centre at the offset x, y. Returns false when nothing was laid; if
// the file could not be read, the user has been told by then.
QCoro::Task<bool> AddPage::AddAnotherPhoto(IO::WFile addedImg, BrushType type, Resources::DetailArgsPtr args)
{
    if (!context)
        co_return false;
    const QPointer<AddPage> self = this;
    // Within the editing size limit; a larger photo is scaled into a copy.
    auto resizing = ResizeImageIfLarge(addedImg);
    const std::optional<IO::WFile> fitted = co_await resizing;
    if (!self)
        co_return false;
    Lumetra::UImage texture(std::make_shared<LumetraC::XUImage>());
    if (fitted) {
        auto loading = texture.LoadAsync(*fitted, *context);
        co_await loading;
        if (!self)
            co_return false;
    }
    if (!fitted || !texture.IsLoaded()) {
        ToolPageMessage::Report(type == BrushType::Sticker ? AppResources::msg_sticker_not_read() : AppResources::msg_photo_not_read());
        co_return false;
    }
    auto* sprite = new Sprite(false, false);
    sprite->SetHorizAndVerticalMove(true);
    sprite->SetEllipseSize(SwapChainParentGridTransform.ScaleX);
    // Null for photos and restored items; ReportStickerApplied reads it when the page is saved.
    sprite->args = args;
    sprite->OriginSourceId = addedImg.OriginSources;
    sprite->SetBaseSize(layerWidth, layerHeight);
    sprite->SetTexture(texture);
    // From here on the grid owns the item, as a graphics parent does, so it goes with the page
    // unless DeleteButton_Click takes it out first.
    sprite->setParentItem(SwapChainParentGrid);
    // Its centre lies (x, y) from the picture's centre, also when the item
    // takes its first size only once its texture arrives.
    auto centre = [this, sprite] { sprite->setPos((width - sprite->Width()) / 2, (height - sprite->Height()) / 2); };
    centre();
    auto firstSize = std::make_shared<QMetaObject::Connection>();
    *firstSize = connect(sprite, &SpriteBase::LayerLoaded, this, [centre, firstSize] {
        // Centres once and then disconnects, so a texture loaded later does not move an item the
        // user has placed since. The connection sits in a shared pointer because the lambda needs
        // it before connect has returned it.
        centre();
        QObject::disconnect(*firstSize);
    });
    // From picture pixels to display units only now, with the scale of this moment: an offset of
    // 100 at scale 0.5 becomes 50.
    sprite->SetTranslationX(x * scale);
    sprite->SetTranslationY(y * scale);
    InitiNewSprite(sprite);
    // Both start as the same file. Applied erasing later replaces ImageFile, while MaskSource
    // stays the first picture, from which the restoring brush takes its pixels.
    sprite->ImageFile = *fitted;
    sprite->MaskSource = *fitted;
    // Set before SelectSprite, which reads the type to decide whether DrawButton is shown.
    sprite->SpriteBrushType = type;
    sprite->AnimateScale(0, 1, 500ms);
    SelectSprite();
    sprite->SpriteRender();
    co_return true;
}

// Turns the chooser's answer into a flare and lays an item over the whole picture that steers it.
// False means that no flare was laid. A chooser result that cannot be read or loaded gives a
// message, while a missing context or source is passed over in silence.
QCoro::Task<bool> AddPage::AddLensFlare(Resources::DetailArgsPtr args)
{
    ILensFlareSource* const source = ILensFlareSource::Current();
    if (!context || !source)
        co_return false;
    const QPointer<AddPage> self = this;
    std::shared_ptr<ILensFlare> flare;
    try {
        auto reading = source->FromChooserResultAsync(std::move(args));
        flare = co_await reading;
        if (!self)
            co_return false;
        // The two points start on a falling line through the picture: on 900 by 600 the source
        // lies at (600, 200) and the destination at (300, 400).
        flare->set_SourcePoint({layerWidth - layerWidth / 3, layerHeight / 3});
        flare->set_DestiantionPoint({layerWidth / 3, layerHeight - layerHeight / 3});
        auto loading = flare->Load(context);
        co_await loading;
    } catch (const std::exception&) {
        if (self)
            ToolPageMessage::Report(AppResources::msg_lens_flare_not_read());
        co_return false;
    }
    if (!self)
        co_return false;
    flares.push_back(flare);
    auto* sprite = new LensFlareSprite();
    // The item's handles are in display units, the flare in picture pixels.
    sprite->scale = 1 / scale;
    sprite->setParentItem(SwapChainParentGrid);
    // Over the whole picture, so that a tap anywhere on the flare reaches the
    // item; a resize scales it with the other items.
    sprite->SetWidth(width);
    sprite->SetHeight(height);
    sprite->SetActiveLensFlare(flare);
    sprite->SetEllipseSize(SwapChainParentGridTransform.ScaleX);
    InitiNewSprite(sprite);
    // Screen blending can only lighten, so the black parts of a flare leave the picture under them
    // unchanged.
    sprite->SetBlendmode(LumetraC::BlendModes::Screen);
    SelectSprite();
    letRender = true;
    co_return true;
}

// Keeps the art's proportions and makes its longer side as long as the picture's shorter one. On a
// picture of 800 by 600, art of 50 by 100 becomes 300 by 600, and art of 200 by 100 becomes 600 by
// 300.
QSizeF AddPage::SvgRasterSize(QSizeF artSize, float layerWidth, float layerHeight)
{
    const double s = std::min(layerWidth, layerHeight);
    if (artSize.width() <= artSize.height())
        return {s * artSize.width() / artSize.height(), s};
    return {s, s * artSize.height() / artSize.width()};
}

// Vector stickers are first turned into a picture file; from then on both kinds take the way
// through AddAnotherPhoto, with the offset the caller has left in x and y.
QCoro::Task<void> AddPage::AddClipart(Resources::DetailArgsPtr args)
{
    if (!context || !args || !args->Result)
        co_return;
    const QPointer<AddPage> self = this;
    AnalyticsLogger::Instance().EditStickerTry(args->AnayticsInfo);
    IO::WFile picture = *args->Result;
    if (ClipartCropPage::IsSvg(*args)) {
        // Vector art is drawn once, at the picture's shorter side, and then
        // handled as a picture; QtSvg draws it whole, as any viewer would.
        try {
            auto parsing = svgParser.ParseDrawingFile(*args->Result);
            const std::shared_ptr<LumetraC::SVGBean> bean = co_await parsing;
            if (!self)
                co_return;
            const QSizeF size = SvgRasterSize(bean->ViewBox().size(), layerWidth, layerHeight);
            auto brush = std::make_shared<LumetraC::SVGBrush>(bean);
            brush->Add(LumetraC::Touch{});
            brush->SetSize(static_cast<float>(size.width()), static_cast<float>(size.height()));
            brush->End();
            auto layer = std::make_shared<LumetraC::Layer>();
            Lumetra::UImage raster(std::make_shared<LumetraC::XUImage>());
            raster.Load(LumetraC::BitmapInfo(static_cast<float>(size.width()), static_cast<float>(size.height())),
                        *context);
            layer->SetTexture(raster.InnerUImage());
            layer->AddBrush(brush);
            layer->PaintBrushes();
            // The drawing goes out to a file and comes back through AddAnotherPhoto. That gives a
            // vector sticker an ImageFile like a photo's, which erasing, Rebuild and the saved
            // state all depend on.
            auto saving = raster.SaveAsFileAsync(*context, false, 0, 0, 0, 0);
            picture = co_await saving;
            if (!self)
                co_return;
            // The raster is a new file, so the sticker's origin has to be carried over by hand to
            // reach the source list of the result.
            picture.OriginSources = args->Result->OriginSources;
        } catch (const Svg::SvgUndrawableError&) {
            // Drawn without what the reader cannot draw, the sticker would
            // land as a part of itself or as an empty box.
            if (self)
                ToolPageMessage::Report(
                    ToolPageMessage::Text("sticker_could_not_be_drawn", "This sticker could not be drawn"));
            co_return;
        } catch (const Svg::SvgLimitError&) {
            if (self)
                ToolPageMessage::Report(AppResources::msg_sticker_too_complex());
            co_return;
        } catch (const std::exception&) {
            if (self)
                ToolPageMessage::Report(AppResources::msg_sticker_not_read());
            co_return;
        }
    }
    auto adding = AddAnotherPhoto(picture, BrushType::Sticker, args);
    co_await adding;
    if (!self)
        co_return;
    // Gives the event loop a turn, so that the sticker just laid can appear before the next one of
    // a batch is loaded.
    co_await QCoro::sleepFor(50ms);
}

// Makes the item part of the page: tappable, above the others, drawn by the engine and current.
// The parent is expected to be set already, and selecting is left to the caller. The item joins
// spriteArray only after the loops, so they see just the others.
void AddPage::InitiNewSprite(SpriteBase* sprite)
{
    for (SpriteBase* other : spriteArray)
        other->SetActivateAndEnableManipulation(false);
    connect(sprite, &SpriteBase::Tapped, this, [this, sprite] { Sprite_Tapped(sprite); });
    double top = 0;
    for (const SpriteBase* other : spriteArray)
        top = std::max(top, other->zValue());
    // With no other item the new one gets 1. As each newcomer lies above the rest, laying saved
    // items bottom first restores their stacking.
    sprite->setZValue(top + 1);
    sprite->AddLayerToDrawEngine(drawEngine, context);
    spriteArray.push_back(sprite);
    currentSprite = sprite;
}

void AddPage::Sprite_Tapped(SpriteBase* sender)
{
    // A tap on the item that is already active changes nothing, and in draw mode the item being
    // erased must stay the current one.
    if (drawMode || (sender == currentSprite && currentSprite->ActivateAndEnableManipulation()))
        return;
    for (SpriteBase* sprite : spriteArray)
        sprite->SetActivateAndEnableManipulation(false);
    currentSprite = sender;
    // The callback looks at currentSprite afresh instead of using sender: in the meantime the item
    // may have been deleted, which leaves null, or another may have been tapped. With this as
    // context, the timer does not fire into a page that is gone.
    QTimer::singleShot(50ms, this, [this] {
        if (!currentSprite)
            return;
        double top = 0;
        for (const SpriteBase* sprite : spriteArray)
            top = std::max(top, sprite->zValue());
        // The z value orders the graphics items that take the taps, and BringToFront the layers
        // that are drawn. Both must change together, or a tap would reach another item than the
        // one seen on top.
        currentSprite->setZValue(top + 1);
        currentSprite->BringToFront(drawEngine);
        SelectSprite();
    });
}

void AddPage::sourceSprite_Tapped()
{
    if (!drawMode)
        UnselectSprite();
}

void AddPage::SelectSprite()
{
    if (!ToolPanel->ToolsShown())
        ToolPanel->ToolsCloseAnimation->Begin();
    if (!currentSprite)
        return;
    currentSprite->SetActivateAndEnableManipulation(true);
    DeleteButton->setVisible(true);
    // Only pictures can be erased: a text or flare has no pixels of its own.
    const bool picture =
        currentSprite->SpriteBrushType == BrushType::None || currentSprite->SpriteBrushType == BrushType::Sticker;
    DrawButton->setVisible(picture);
    ToolPanel->SetSprite(currentSprite);
    ToolPanel->UpdateLayout();
    ToolPanel->SetSettings();
}

// Takes the handles, buttons and panel away from the item but leaves currentSprite pointing at it.
// Code that runs later must not take a set currentSprite as proof of a visible selection;
// DeleteButton_Click relies on it still being set after this call.
void AddPage::UnselectSprite()
{
    if (ToolPanel->ToolsShown())
        ToolPanel->ToolsOpenAnimation->Begin();
    for (SpriteBase* sprite : spriteArray)
        sprite->SetActivateAndEnableManipulation(false);
    DeleteButton->setVisible(false);
    DrawButton->setVisible(false);
    ToolPanel->SetSprite(nullptr);
    ToolPanel->UpdateLayout();
}

void AddPage::DeleteButton_Click()
{
    if (!currentSprite || drawMode)
        return;
    // No frame may be drawn while the item is half removed from the engine and from the lists.
    letRender = false;
    UnselectSprite();
    SpriteBase* doomed = currentSprite;
    currentSprite = nullptr;
    doomed->DeleteSprite(drawEngine);
    spriteArray.erase(std::find(spriteArray.begin(), spriteArray.end(), doomed));
    // Histories are kept by the item's address. An entry left behind could be taken for the
    // history of a later item that happens to get the same address.
    histories.erase(doomed);
    // Deletion waits for the event loop, so the object can still be used below. Without its parent
    // it would become a top-level item of the scene, which is why it is removed from there as
    // well.
    doomed->deleteLater();
    doomed->setParentItem(nullptr);
    if (doomed->scene())
        doomed->scene()->removeItem(doomed);
    letRender = true;
}

void AddPage::AddPhotoButton_Click(const QString& buttonName)
{
    CloseAddPanel();
    if (buttonName == QStringLiteral("AddPhotoButton")) {
        // Made on first use and then kept. Its name goes into the saved state, so a restored page
        // listens to the pipe the chooser writes into.
        if (!innerAddPhotoPipe)
            innerAddPhotoPipe = IO::Pipe<IO::WFile>(QStringLiteral("innerAddPhotoPipe"));
        if (Editor::Popups)
            Editor::Popups->ChooseAddPhoto(innerAddPhotoPipe->Name());
        return;
    }
    if (buttonName == QStringLiteral("AddClipartButton")) {
        if (!ClipartReturnPipe)
            ClipartReturnPipe = IO::Pipe<Resources::DetailArgsCollection>(QStringLiteral("ClipartReturnPipe"));
        OpenChooser(ChooserPageType, {{QStringLiteral("ChooserType"), 0},
                                      {QStringLiteral("ReturnStickersValuePipe"), ClipartReturnPipe->Name()}});
        return;
    }
    if (buttonName == QStringLiteral("AddTextButton")) {
        OpenTextInput(nullptr);
        return;
    }
    if (buttonName == QStringLiteral("AddLensButton")) {
        // Emptied first: only the flare chosen now is laid on the picture.
        if (!LensFlareCategoryMenuReturnPipe)
            LensFlareCategoryMenuReturnPipe =
                IO::Pipe<Resources::DetailArgsPtr>(QStringLiteral("LensFlareCategoryMenuReturnPipe"));
        LensFlareCategoryMenuReturnPipe->Clear();
        OpenChooser(LensFlareChooserType,
                    {{QStringLiteral("ReturnValuePipe"), LensFlareCategoryMenuReturnPipe->Name()}});
    }
}

// A null item means a new text, with typed as what the input shows at first; otherwise the item's
// own text is edited and typed is not used. The answer arrives later through the callback, and the
// page or the item may be gone by then.
void AddPage::OpenTextInput(SpriteBase* item, const QString& typed)
{
    ITextInput* input = ITextInput::Current();
    if (!input)
        return;
    QString shown = typed;
    // A text that still equals its placeholder opens as empty, so the user does not have to delete
    // it first.
    if (ITextItem* text = ITextItem::Of(item))
        shown = text->Text() == text->PlaceholderText() ? QString() : text->Text();
    const QPointer<AddPage> self = this;
    // This pointer turns null when the item is deleted. The raw item in the capture is only
    // compared with null, to tell a new text from an edited one, and must not be followed.
    const QPointer<SpriteBase> edited = item;
    // LaidItemsState reads this to decide whether the text in the open input belongs to a new item
    // and has to be saved by itself.
    enteringNewText = item == nullptr;
    input->EnterText(SourceImageFile, shown, [self, edited, item](const QString& typed) {
        if (!self)
            return;
        self->enteringNewText = false;
        // The canvas was closed to input while the entry lay over the page.
        self->ImageAreaGrid->setEnabled(true);
        if (!item) {
            Resources::TextParams params;
            params.text = typed;
            self->AddText(params);
            self->ItemsOpen.append(QStringLiteral("text"));
            return;
        }
        // The item may have been deleted while the input was open.
        ITextItem* text = ITextItem::Of(edited.data());
        if (!text)
            return;
        text->SetText(typed);
        edited->setVisible(true);
        text->EditText();
        self->currentSprite = edited.data();
        self->SelectSprite();
    });
}

// Builds a text item with its brush, puts it in the middle of the picture and selects it. Without
// a context or a factory it returns with nothing laid, which RestoreText notices by the unchanged
// spriteArray.
void AddPage::AddText(const Resources::TextParams& TextInfo)
{
    const auto& make = TextItemFactories::TextItem();
    if (!context || !make)
        return;
    // Held by the unique pointer until it has proved to be a text item; after release the graphics
    // parent set below takes it over.
    std::unique_ptr<SpriteBase> made = make(context);
    ITextItem* text = ITextItem::Of(made.get());
    if (!text)
        return;
    SpriteBase* sprite = made.release();
    sprite->setParentItem(SwapChainParentGrid);
    sprite->SetEllipseSize(SwapChainParentGridTransform.ScaleX);
    Lumetra::UImage texture(std::make_shared<LumetraC::XUImage>());
    // The texture is as large as the whole picture and not just the text's box, so the layer can
    // be placed in picture pixels.
    texture.Load(LumetraC::BitmapInfo(layerWidth, layerHeight), *context);
    sprite->SetTexture(texture);
    const double k = SpriteBase::ScaleK;
    auto brush = std::make_shared<LumetraC::TextBrush>();
    brush->SetLayoutSize(static_cast<float>(sprite->Width() / k), static_cast<float>(sprite->Height() / k));
    sprite->AddBrushToLayer(brush);
    // An empty entry falls back to the text the item itself offers, so that no invisible item is
    // laid.
    text->SetText(TextInfo.text.isEmpty() ? text->Previusext() : TextInfo.text);
    const QString entry = FontManager::FontsName.front();
    const IO::WFile fontFile(QString::fromLatin1(FontManager::FolderUri) + FontManager::FileName(entry));
    brush->SetResources(0x000000, FontManager::FamilyName(entry), fontFile.FileFullPath(), static_cast<float>(40 / k),
                        text->Text());
    brush->SimpleFill(true, 0xFFFFFF);
    sprite->AddBrushToLayer(brush);
    const QPointer<SpriteBase> item = sprite;
    text->SetDoubleTapped([this, item] {
        if (item)
            OpenTextInput(item.data());
    });
    InitiNewSprite(sprite);
    // Set before SelectSprite, so that DrawButton stays hidden for a text.
    sprite->SpriteBrushType = BrushType::Text;
    // The box's centre on the picture's centre, on screen and in the layer.
    sprite->setPos((width - sprite->Width()) / 2, (height - sprite->Height()) / 2);
    sprite->Layer()->SetTranslationX(layerWidth * 0.5F);
    sprite->Layer()->SetTranslationY(layerHeight * 0.5F);
    text->EditText();
    SelectSprite();
}

void AddPage::OpenAddPanel()
{
    // Placed again on opening, since the panel's size may have changed without a resize of the
    // page; raise puts the cover above its sibling widgets.
    CoverGrid->setGeometry(rect());
    CoverGrid->setVisible(true);
    CoverGrid->raise();
    AddPopup->adjustSize();
    AddPopup->move((QWidget::width() - AddPopup->width()) / 2, QWidget::height() - AddPopup->height() - 80);
}

void AddPage::CloseAddPanel() { CoverGrid->setVisible(false); }

void AddPage::AddButton_Click()
{
    if (CoverGrid->isVisible())
        CloseAddPanel();
    else
        OpenAddPanel();
}

// --- draw mode ---

AddPage::StrokeHistory& AddPage::HistoryOf(const SpriteBase* sprite) { return histories[sprite]; }

// Looks the item up without HistoryOf, which would add an empty entry for each one asked about. An
// unknown or null item counts as having no strokes.
std::size_t AddPage::StrokeCount(const SpriteBase* sprite) const
{
    const auto found = histories.find(sprite);
    return found == histories.end() ? 0 : found->second.maskInfo.size();
}

std::size_t AddPage::RedoCount(const SpriteBase* sprite) const
{
    const auto found = histories.find(sprite);
    return found == histories.end() ? 0 : found->second.RedoMaskInfo.size();
}

// Turns the slider values into item pixels. It has to run again whenever the item's shown size or
// the sliders change; SetSpritesScale makes the same correction for the zoom by itself.
void AddPage::ApplyBrushMapping()
{
    if (!currentSprite || currentSprite->ImageOriginalWidth() <= 0 || currentSprite->Width() <= 0)
        return;
    brushInfo->BrushOpacity = opacity;
    const float screenSize = size * 2 / 1.5F;
    // With size 30 the brush is 40 wide on screen. An item shown 200 wide from an 800 pixel
    // picture has the factor 0.25, which makes 160 pixels, and at zoom 2 only 80.
    brushInfo->BrushWidth = static_cast<float>(
        screenSize / (currentSprite->Width() / currentSprite->ImageOriginalWidth()) / scrollScale);
    // The harder the brush, the smaller this value: hardness 70 at scale 0.5 gives 20, and
    // hardness 100 gives 0.
    brushInfo->BrushHardness = static_cast<float>((100 - hardness) / 3 / scale);
}

QCoro::Task<void> AddPage::SetLayerBrush()
{
    const QPointer<AddPage> self = this;
    SpriteBase* sprite = currentSprite;
    if (!sprite || !sprite->MaskSource)
        co_return;
    brushInfo->ParentLayer = sprite->Layer();
    // The layer's scale: its width over its texture's width.
    const float textureWidth = sprite->Layer()->TexturePixelWidth();
    const float k = textureWidth > 0 ? sprite->Layer()->Width() / textureWidth : 1.F;
    // These are first values; DrawButton_OnClick replaces width and hardness through
    // ApplyBrushMapping as soon as the mask is there.
    brushInfo->BrushWidth = size / k;
    brushInfo->BrushHardness = (100 - hardness) / 3 / k;
    // Loaded from MaskSource and not from ImageFile, so pixels erased and applied earlier can
    // still be brought back. Rebuild gives the same image to the strokes it replays.
    Lumetra::UImage mask(std::make_shared<LumetraC::XUImage>());
    auto loading = mask.LoadAsync(*sprite->MaskSource, *context);
    co_await loading;
    if (!self)
        co_return;
    brushInfo->MaskImage = mask.InnerUImage();
}

QCoro::Task<void> AddPage::DrawButton_OnClick()
{
    if (!currentSprite || drawMode || currentSprite->ImageOriginalWidth() <= 0)
        co_return;
    const QPointer<AddPage> self = this;
    // Set before the wait, so a second click while the mask loads is turned away by the check
    // above.
    drawMode = true;
    for (SpriteBase* sprite : spriteArray)
        sprite->SetActivateAndEnableManipulation(false);
    DrawGridTop->setVisible(true);
    DrawGridBottom->setVisible(true);
    ToolPanel->OpenDrawPanel->Begin();
    if (ToolPanel->ToolsShown())
        ToolPanel->ToolsOpenAnimation->Begin();
    // Deleting, adding or saving from the header would pull the item away from under the strokes,
    // so the bar is shut until LeaveDrawMode opens it.
    DoneCloseBackground->setEnabled(false);
    auto preparing = SetLayerBrush();
    co_await preparing;
    if (!self)
        co_return;
    // The order counts: the tint goes above all layers and then the item above the tint. The
    // edited item alone keeps its colours, and the red shows where it has been erased.
    drawEngine->BringToFront(Red_larer);
    currentSprite->BringToFront(drawEngine);
    redUImage->Clear(*context, QColor(0xFF, 0, 0, 0x50));
    ApplyBrushMapping();
    UpdateHistoryButtons();
}

void AddPage::Draw_Button_Click() { ChooseBrushMode(true); }

void AddPage::Erase_Button_Click() { ChooseBrushMode(false); }

void AddPage::ChooseBrushMode(bool draw)
{
    // Compared before the new mode is stored: a click on the mode already in use opens or closes
    // the brush panel, and a click on the other one only switches.
    if (drawMode && brushInfo->IsDraw == draw)
        ShowBrushPanel(!is_open);
    brushInfo->IsDraw = draw;
}

void AddPage::ShowBrushPanel(bool show)
{
    if (show == is_open)
        return;
    is_open = show;
    if (show)
        BrushSettingsControl->Show();
    else
        BrushSettingsControl->Hide();
}

// Outside draw mode the values are just kept, and DrawButton_OnClick applies them on entry.
void AddPage::BrushSettings_onChanged(const Controls::OnBrushSettingsChanged& e)
{
    size = static_cast<float>(e.BrushSize);
    hardness = static_cast<float>(e.Hardness);
    opacity = static_cast<float>(e.Opacity);
    if (drawMode)
        ApplyBrushMapping();
}

void AddPage::StrokeTo(QPointF viewportPoint)
{
    // Points are dropped while a history step runs, because the layer they would be drawn on is
    // being rebuilt.
    if (!drawMode || historyBusy || !currentSprite || currentSprite->ImageOriginalWidth() <= 0)
        return;
    // The brush is made with the first point, so photoBrush being set means that a stroke is open;
    // EndStroke depends on that.
    if (!photoBrush) {
        brushInfo->ParentLayer = currentSprite->Layer();
        photoBrush = std::make_shared<LumetraC::MaskBrush>(brushInfo);
        currentSprite->AddBrushToLayer(photoBrush);
    }
    // Mapping into the content rectangle undoes the zoom and the item's own turn and scale. The
    // division then leads to picture pixels: 50 units into an item shown 200 wide from 800 pixels
    // is pixel 200.
    const QPointF pos = currentSprite->ContentRect()->mapFromScene(ImageAreaGrid->mapToScene(viewportPoint.toPoint()));
    const QPointF pixel(pos.x() / (currentSprite->Width() / currentSprite->ImageOriginalWidth()),
                        pos.y() / (currentSprite->Height() / currentSprite->ImageOriginalHeight()));
    photoBrush->Add(LumetraC::Touch{pixel, -1});
    letRender = true;
}

// Closes the open stroke and puts it into the item's history. Callers need not check for one, as
// without a brush it returns at once and records nothing.
void AddPage::EndStroke()
{
    if (!photoBrush)
        return;
    auto record = std::make_shared<LumetraC::MaskBrushInfo>();
    photoBrush->End();
    // The history needs a record of its own, because brushInfo is shared by all strokes and goes
    // on changing with the next one.
    brushInfo->CopyPath(record);
    // A new stroke leaves the undone ones to redo.
    HistoryOf(currentSprite).maskInfo.push_back(record);
    currentSprite->Layer()->SetIsDrawNeeded(true);
    photoBrush.reset();
    UpdateHistoryButtons();
}

void AddPage::UpdateHistoryButtons()
{
    Undo_Button->setEnabled(!historyBusy && StrokeCount(currentSprite) > 0);
    Redo_Button->setEnabled(!historyBusy && RedoCount(currentSprite) > 0);
    Clear_Button->setEnabled(!historyBusy);
}

// Undoes by starting over: reads ImageFile again and, with replay, paints the strokes left in
// maskInfo on top. Erasing applied in an earlier draw mode is part of that file and is not undone
// here. Throws when the file cannot be read, before the item's texture is touched.
QCoro::Task<void> AddPage::Rebuild(bool replay)
{
    const QPointer<AddPage> self = this;
    SpriteBase* sprite = currentSprite;
    letRender = false;
    Lumetra::UImage picture(std::make_shared<LumetraC::XUImage>());
    auto loading = picture.LoadAsync(*sprite->ImageFile, *context);
    co_await loading;
    if (!self)
        co_return;
    if (!picture.IsLoaded())
        throw std::runtime_error("The item's picture could not be read.");
    sprite->SetTexture(picture);
    if (replay) {
        for (const auto& record : HistoryOf(sprite).maskInfo) {
            // Each record is tied to the present layer and mask before it is painted again. The
            // oldest comes first, as a later stroke may restore what an earlier one erased.
            record->MaskImage = brushInfo->MaskImage;
            record->ParentLayer = sprite->Layer();
            record->IsUndo = true;
            auto brush = std::make_shared<LumetraC::MaskBrush>(record);
            sprite->AddBrushToLayer(brush);
            brush->Add(LumetraC::Touch{QPointF(10, 10), -1});
            brush->End();
        }
        sprite->Layer()->PaintBrushes();
    }
    sprite->Layer()->SetIsDrawNeeded(true);
    letRender = true;
}

QString AddPage::ItemNotRead(const SpriteBase& item)
{
    return item.SpriteBrushType == BrushType::Sticker ? AppResources::msg_sticker_not_read()
                                                       : AppResources::msg_photo_not_read();
}

QCoro::Task<void> AddPage::Undo_Button_Click()
{
    auto stepping = StepHistory(true);
    co_await stepping;
}

QCoro::Task<void> AddPage::Redo_Button_Click()
{
    auto stepping = StepHistory(false);
    co_await stepping;
}

// Undo and redo are the same move in opposite directions. With strokes 1, 2, 3, an undo leaves 1,
// 2 to replay and 3 to redo, and a redo puts 3 back at the end.
QCoro::Task<void> AddPage::StepHistory(bool undo)
{
    // One history step at a time: a request while one runs is dropped.
    if (historyBusy || !currentSprite)
        co_return;
    StrokeHistory& history = HistoryOf(currentSprite);
    auto& from = undo ? history.maskInfo : history.RedoMaskInfo;
    auto& to = undo ? history.RedoMaskInfo : history.maskInfo;
    if (from.empty())
        co_return;
    const QPointer<AddPage> self = this;
    // The record moves before the rebuild, because Rebuild replays maskInfo as it finds it.
    to.push_back(from.back());
    from.pop_back();
    historyBusy = true;
    UpdateHistoryButtons();
    try {
        auto rebuilding = Rebuild(true);
        co_await rebuilding;
    } catch (const std::exception& error) {
        qInfo() << "The item's picture could not be read again:" << error.what();
        if (self && currentSprite)
            ToolPageMessage::Report(ItemNotRead(*currentSprite));
    }
    if (!self)
        co_return;
    historyBusy = false;
    letRender = true;
    UpdateHistoryButtons();
}

QCoro::Task<void> AddPage::Clear_Button_Click()
{
    if (historyBusy || !currentSprite)
        co_return;
    const QPointer<AddPage> self = this;
    // The undone strokes go as well, so after clearing there is nothing left to undo or redo.
    histories.erase(currentSprite);
    historyBusy = true;
    UpdateHistoryButtons();
    try {
        auto rebuilding = Rebuild(false);
        co_await rebuilding;
    } catch (const std::exception& error) {
        qInfo() << "The item's picture could not be read again:" << error.what();
        if (self && currentSprite)
            ToolPageMessage::Report(ItemNotRead(*currentSprite));
    }
    if (!self)
        co_return;
    historyBusy = false;
    letRender = true;
    // Checking the button from code sends no clicked signal, so the brush's mode is set by hand to
    // agree with it.
    Erase_Button->setChecked(true);
    brushInfo->IsDraw = false;
    UpdateHistoryButtons();
}

// With keep, the layer as it stands is written to a file that becomes the item's picture; without
// it, the picture is rebuilt from the file the item had on entry. Whether it worked shows in
// drawMode, which stays true after a failure; Save reads it for that.
QCoro::Task<void> AddPage::LeaveDrawMode(bool keep)
{
    if (!drawMode || historyBusy)
        co_return;
    const QPointer<AddPage> self = this;
    // A stroke still under the finger is closed first, so that it is kept or dropped with the
    // others.
    EndStroke();
    // Shuts out strokes, history steps, Save and a second call while the file is written or read.
    historyBusy = true;
    SpriteBase* sprite = currentSprite;
    try {
        if (keep) {
            // The erased picture becomes the item's own file; the mask stays
            // the original, so that restoring brings the first pixels back.
            const Lumetra::UImage texture(sprite->Layer()->GetTexture());
            auto saving = texture.SaveAsFileAsync(*context, false, 0, 0, 0, 0);
            IO::WFile file = co_await saving;
            if (!self)
                co_return;
            // The saved texture is a new file without an origin, so the item's is carried over;
            // LaidItemsState keeps the item's origin separately.
            file.OriginSources = sprite->ImageFile ? sprite->ImageFile->OriginSources : QString();
            sprite->ImageFile = file;
        } else {
            auto rebuilding = Rebuild(false);
            co_await rebuilding;
            if (!self)
                co_return;
        }
    } catch (const std::exception& error) {
        if (!self)
            co_return;
        qInfo() << "Draw mode could not be left:" << error.what();
        historyBusy = false;
        UpdateHistoryButtons();
        // The page stays in draw mode, with the item as it was.
        ToolPageMessage::Report(keep ? AppResources::msg_picture_not_saved() : ItemNotRead(*sprite));
        co_return;
    }
    // The strokes are in the file now, or dropped with the restore.
    histories.erase(sprite);
    historyBusy = false;
    drawMode = false;
    ShowBrushPanel(false);
    DrawGridTop->setVisible(false);
    DrawGridBottom->setVisible(false);
    ToolPanel->CloseDrawPanel->Begin();
    DoneCloseBackground->setEnabled(true);
    // The red layer stays in the engine for the next time and is only made transparent.
    redUImage->Clear(*context, Qt::transparent);
    SelectSprite();
    letRender = true;
}

QCoro::Task<void> AddPage::Done_Button_Click()
{
    auto leaving = LeaveDrawMode(true);
    co_await leaving;
}

QCoro::Task<void> AddPage::CloseButton_OnClick()
{
    auto leaving = LeaveDrawMode(false);
    co_await leaving;
}

void AddPage::GoBack(BackKeyPressedEventArgs& e)
{
    // In draw mode the back key goes back one level only: it leaves that mode and drops its
    // strokes, and the page stays open.
    if (drawMode) {
        e.Handled = true;
        FireAndForget(CloseButton_OnClick());
        return;
    }
    EditorComponent::GoBack(e);
}

// --- result ---

QString AddPage::CreateSourceList() const
{
    QString list;
    for (const SpriteBase* sprite : spriteArray)
        if (!sprite->OriginSourceId.isEmpty())
            list = Editor::MergeOriginSources(list, sprite->OriginSourceId);
    return list;
}

// A sticker's record says how it was laid at the end: its blend and whether
// it was turned in depth.
void AddPage::ReportStickerApplied(SpriteBase& sticker)
{
    // Stickers laid again by RestoreLaidItems have no args, so both uses have to allow for null.
    if (sticker.args && sticker.args->AnayticsInfo)
        sticker.args->AnayticsInfo->Blending_mode = QString::fromLatin1(LumetraC::BlendModeName(sticker.Blendmode()));
    sticker.Get_3dChanged();
    AnalyticsLogger::Instance().EditStickerApply(sticker.args ? sticker.args->AnayticsInfo : std::nullopt);
}

// Draws all layers at full picture size into an image, saves that and writes the file to
// DestinationPipe. False means the page stays open. An open draw mode is applied first, and a
// running history step makes the call return at once.
QCoro::Task<bool> AddPage::Save()
{
    if (!context || !drawEngine || historyBusy)
        co_return false;
    const QPointer<AddPage> self = this;
    if (drawMode) {
        auto leaving = LeaveDrawMode(true);
        co_await leaving;
        // Still being in draw mode means that the erasing could not be kept. The user has been
        // told, and saving now would leave the page while the strokes are still at stake.
        if (!self || drawMode)
            co_return false;
    }
    DoneButton->setEnabled(false);
    // Frames meant for the screen must stop before the context is bound to the output, or they
    // would be drawn into it.
    letRender = false;
    // The layers as the items stand now, whether or not a layout pass has run.
    sourceSprite->SpriteRender();
    for (SpriteBase* sprite : spriteArray) {
        if (auto* plain = dynamic_cast<Sprite*>(sprite))
            plain->SpriteRender();
        if (ITextItem* text = ITextItem::Of(sprite))
            text->SendTextApplyEvent();
        if (sprite->SpriteBrushType == BrushType::Sticker)
            ReportStickerApplied(*sprite);
    }
    try {
        Lumetra::UImage output(std::make_shared<LumetraC::XUImage>());
        output.Load(LumetraC::BitmapInfo(layerWidth, layerHeight), *context);
        // Cleared first, so that parts no layer covers come out transparent.
        output.InnerUImage()->Clear(*context, Qt::transparent);
        // The same engine and layers now draw into an image of layerWidth by layerHeight, so
        // neither the window's size nor the zoom affects the result.
        context->Bind(
            std::make_shared<LumetraC::ImagePresenter>(output.InnerUImage(), QSizeF(layerWidth, layerHeight)));
        drawEngine->SetScreenBackgroundColor(Qt::transparent);
        sourceSprite->Layer()->SetIsDrawNeeded(true);
        drawEngine->Draw();
        auto saving = output.SaveAsFileAsync(*context, false, 0, 0, 0, 0);
        IO::WFile file = co_await saving;
        if (!self)
            co_return false;
        const QString added = CreateSourceList();
        // The source picture's origins come first and those of the added items are merged in;
        // without any, its list is taken over unchanged.
        file.OriginSources = added.isEmpty() ? SourceImageFile.OriginSources
                                             : Editor::MergeOriginSources(SourceImageFile.OriginSources, added);
        file.IsSticker = SourceImageFile.IsSticker;
        if (DestinationPipe)
            IO::PipeManager::Write(DestinationPipe->Name(), file);
    } catch (const std::exception& error) {
        if (!self)
            co_return false;
        // Leads drawing back to the screen, so the page can be used again and the user can try
        // once more.
        context->Bind(swapChainPresenter);
        letRender = true;
        DoneButton->setEnabled(true);
        qInfo() << "The add page's result could not be written:" << error.what();
        ToolPageMessage::Report(AppResources::msg_picture_not_saved());
        co_return false;
    }
    // After success the context stays bound to the output image, so the frame callback is taken
    // off here instead of being allowed to draw again.
    PageClose();
    co_return true;
}

QCoro::Task<bool> AddPage::Close()
{
    auto closing = EditorComponent::Close();
    const bool closed = co_await closing;
    // The base class decides whether the page may close. After a refusal it has to go on drawing,
    // so nothing is shut down in that case.
    if (closed)
        PageClose();
    co_return closed;
}

void AddPage::PageClose()
{
    rendering.Reset();
    letRender = false;
    for (const QString& item : ItemsOpen)
        AnalyticsLogger::Instance().EditorItemOpen(QStringLiteral("editor_menu_item_click"), item,
                                                   AnalyticsSessionIds::editor_sid,
                                                   AnalyticsSessionIds::overlay_session_id);
    // Emptied after reporting, so that a second call does not report the same items again.
    ItemsOpen.clear();
}

} // namespace Quorbel::Editor
