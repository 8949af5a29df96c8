#include "retouch/mask/MaskPage.h"

#include "api/records/ItemType.h"
#include "composition/lumetra/UImage.h"
#include "composition/resources/Category.h"
#include "composition/resources/Detail.h"
#include "composition/resources/LocalResourceManager.h"
#include "composition/resources/MaskDetail.h"
#include "composition/resources/ShopCategory.h"
#include "controls/panels/BlendControl.h"
#include "controls/panels/BrushSizeSettingsControl.h"
#include "controls/panels/OnBrushSettingsChanged.h"
#include "controls/sliders/SliderControl.h"
#include "core/async/FireAndForget.h"
#include "core/async/OperationCanceledException.h"
#include "core/net/PackageAddress.h"
#include "effects/menu/MyItem.h"
#include "effects/menu/USChooserMenu.h"
#include "effects/menu/USMyModel.h"
#include "editor/toolpages/CanvasToolLayout.h"
#include "platform/drawing/BitmapInfo.h"
#include "platform/drawing/DrawEngine.h"
#include "platform/drawing/DrawingContext.h"
#include "platform/drawing/ImagePresenter.h"
#include "platform/drawing/Layer.h"
#include "platform/drawing/MaskBrush.h"
#include "platform/drawing/MaskBrushInfo.h"
#include "platform/drawing/SwapChainPanel.h"
#include "platform/drawing/SwapChainPresenter.h"
#include "platform/drawing/Touch.h"
#include "platform/drawing/XUImage.h"
#include "platform/ui/ElementLifetime.h"
#include "platform/ui/InputEvents.h"
#include "platform/ui/Slider.h"
#include "platform/ui/ToolCanvas.h"
#include "shell/controls/LoadingControl.h"
#include "shell/popups/ShowMessage.h"
#include "shop/packages/ResourceDownloader.h"
#include "shop/packages/ShopManager.h"
#include "texts/AppResources.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Quorbel::Editor::Mask {
namespace {

using ChooserMenuUserControl::MyItem;
using ChooserMenuUserControl::USChooserMenu;
using ChooserMenuUserControl::USMyModel;

QString TextOf(const char* key, const char* fallback)
{
    return AppResources::GetString(QString::fromLatin1(key)).value_or(QString::fromUtf8(fallback));
}

QPushButton* Button(const QString& text, QWidget* parent, const char* name)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

QImage IconOf(const QString& path)
{
    QImage icon(path);
    return icon.isNull() ? icon : icon.scaled(70, 70, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

// The catalogue items of a category, whichever list holds them.
QList<std::shared_ptr<Resources::Detail>> ItemsOf(const Resources::Category& category)
{
    if (const auto* shop = dynamic_cast<const Resources::ShopCategory*>(&category)) {
        QList<std::shared_ptr<Resources::Detail>> items;
        for (const auto& mask : shop->masks)
            items.append(mask);
        return items;
    }
    return category.items;
}

} // namespace

MaskPage::MaskPage(QWidget* parent) : EditorComponent(parent)
{
    InitializeComponent();
    isChange = false;
    m_rendering = Platform::CompositionTarget::Instance().AddRendering([this] { CompositionTarget_Rendering(); });
    FireAndForget(CreateControl());
}

MaskPage::~MaskPage()
{
    m_rendering.Reset();
    DisposeDX();
}

void MaskPage::InitializeComponent()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    LayotRoot = new QWidget(this);
    root->addWidget(LayotRoot);
    auto* layout = new QVBoxLayout(LayotRoot);
    layout->setContentsMargins(0, 0, 0, 0);

    topPanel = new QWidget(LayotRoot);
    auto* top = new QHBoxLayout(topPanel);
    EditorClose = Button(tr("Close"), topPanel, "EditorClose");
    Done = Button(tr("Done"), topPanel, "Done");
    Done->setEnabled(false);
    RotateLeft = Button(tr("Turn left"), topPanel, "RotateLeft");
    RotateRight = Button(tr("Turn right"), topPanel, "RotateRight");
    // Mirroring a mask has no meaning of its own yet.
    MirrorVert = Button(tr("Mirror"), topPanel, "MirrorVert");
    MirrorHoriz = Button(tr("Mirror"), topPanel, "MirrorHoriz");
    MirrorVert->hide();
    MirrorHoriz->hide();
    DrawBtn = Button(tr("Draw"), topPanel, "DrawBtn");
    DrawBtn->setEnabled(false);
    ToggleButton = Button(tr("Settings"), topPanel, "ToggleButton");
    ToggleButton->setCheckable(true);
    ToggleButton->setEnabled(false);
    top->addWidget(EditorClose);
    top->addStretch();
    for (QWidget* w : {static_cast<QWidget*>(RotateLeft), static_cast<QWidget*>(RotateRight),
                       static_cast<QWidget*>(DrawBtn), static_cast<QWidget*>(ToggleButton)})
        top->addWidget(w);
    top->addStretch();
    top->addWidget(Done);
    layout->addWidget(topPanel);

    drawTopPanel = new QWidget(LayotRoot);
    auto* drawTop = new QHBoxLayout(drawTopPanel);
    drawClose = Button(tr("Cancel"), drawTopPanel, "drawClose");
    drawUndo = Button(tr("Undo"), drawTopPanel, "drawUndo");
    draworigin = Button(tr("Before"), drawTopPanel, "draworigin");
    RefrashBtn = Button(tr("Reset"), drawTopPanel, "RefrashBtn");
    RefrashBtn->setEnabled(false);
    drawDone = Button(tr("Apply"), drawTopPanel, "drawDone");
    drawTop->addWidget(drawClose);
    drawTop->addStretch();
    for (QWidget* w : {static_cast<QWidget*>(drawUndo), static_cast<QWidget*>(draworigin),
                       static_cast<QWidget*>(RefrashBtn)})
        drawTop->addWidget(w);
    drawTop->addStretch();
    drawTop->addWidget(drawDone);
    drawTopPanel->hide();
    layout->addWidget(drawTopPanel);

    SwpAreaGrid = new Platform::ToolCanvas(LayotRoot);
    SwpAreaGrid->setObjectName(QStringLiteral("SwpAreaGrid"));
    SwpAreaGrid->setMinimumSize(100, 100);
    layout->addWidget(SwpAreaGrid, 1);
    swpParentGrid = new QGraphicsRectItem;
    swpParentGrid->setPen(Qt::NoPen);
    swpParentGrid->setAcceptedMouseButtons(Qt::NoButton);
    SwpAreaGrid->Scene()->addItem(swpParentGrid);
    SwapChain = new LumetraC::SwapChainPanel;
    SwapChain->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_panelProxy = new QGraphicsProxyWidget(swpParentGrid);
    m_panelProxy->setWidget(SwapChain);
    m_panelProxy->setAcceptedMouseButtons(Qt::NoButton);
    brushSettings = new Controls::BrushSizeSettingsControl(SwpAreaGrid);

    SettingsPanel = new QWidget(LayotRoot);
    auto* settings = new QVBoxLayout(SettingsPanel);
    SliderOfOpacity = new Controls::SliderControl(SettingsPanel);
    SliderOfOpacity->SetMinValue(0);
    SliderOfOpacity->SetMaxValue(100);
    SliderOfOpacity->PropsSlider->SetValue(100);
    SliderOfOpacity->SetTitle(TextOf("draw_line_opacity_space", "Opacity :"));
    blendControl = new Controls::BlendControl(SettingsPanel);
    settings->addWidget(SliderOfOpacity);
    settings->addWidget(blendControl);
    SettingsPanel->hide();
    layout->addWidget(SettingsPanel);

    drawPanel = new QWidget(LayotRoot);
    auto* draw = new QHBoxLayout(drawPanel);
    DrawMaskBtn = new QRadioButton(tr("Draw"), drawPanel);
    DrawMaskBtn->setObjectName(QStringLiteral("DrawMaskBtn"));
    EraseMaskBtn = new QRadioButton(tr("Erase"), drawPanel);
    EraseMaskBtn->setObjectName(QStringLiteral("EraseMaskBtn"));
    EraseMaskBtn->setChecked(true);
    InverseMaskBtn = Button(tr("Invert"), drawPanel, "InverseMaskBtn");
    draw->addStretch();
    draw->addWidget(DrawMaskBtn);
    draw->addWidget(EraseMaskBtn);
    draw->addWidget(InverseMaskBtn);
    draw->addStretch();
    drawPanel->hide();
    layout->addWidget(drawPanel);

    ChooserMenuGrid = new QWidget(LayotRoot);
    auto* chooser = new QVBoxLayout(ChooserMenuGrid);
    chooser->setContentsMargins(0, 0, 0, 0);
    PanelOfMask = new USChooserMenu(ChooserMenuGrid);
    chooser->addWidget(PanelOfMask);
    layout->addWidget(ChooserMenuGrid);

    LoadingControl = new Quorbel::LoadingControl(LayotRoot);
    LoadingControl->hide();

    connect(Done, &QPushButton::clicked, this, [this] { done_Click(Done); });
    connect(EditorClose, &QPushButton::clicked, this, &MaskPage::close_Click);
    connect(RotateLeft, &QPushButton::clicked, this, &MaskPage::RotateLeft_Click);
    connect(RotateRight, &QPushButton::clicked, this, &MaskPage::RotateRight_Click);
    connect(DrawBtn, &QPushButton::clicked, this, &MaskPage::DrawBtn_Checked);
    connect(ToggleButton, &QPushButton::toggled, SettingsPanel, &QWidget::setVisible);
    connect(drawDone, &QPushButton::clicked, this, &MaskPage::draw_done_Click);
    connect(drawClose, &QPushButton::clicked, this, &MaskPage::draw_close_Click);
    connect(drawUndo, &QPushButton::clicked, this, &MaskPage::UndoBtn_Click);
    connect(RefrashBtn, &QPushButton::clicked, this, &MaskPage::RefrashBtn_Click);
    connect(draworigin, &QPushButton::pressed, this, &MaskPage::BeforeAfterPressed);
    connect(draworigin, &QPushButton::released, this, &MaskPage::BeforeAfterReleased);
    connect(DrawMaskBtn, &QRadioButton::clicked, this, &MaskPage::DrawMaskBtnClick);
    connect(EraseMaskBtn, &QRadioButton::clicked, this, &MaskPage::EraseMaskBtnClick);
    connect(InverseMaskBtn, &QPushButton::clicked, this, &MaskPage::InvertMaskBtnClick);
    connect(SliderOfOpacity->PropsSlider, &Platform::Slider::ValueChanged, this,
            [this](double, double value) { PropsSlider_ValueChanged(value); });
    connect(blendControl, &Controls::BlendControl::OnSelectBlend, this,
            [this](QObject*, const Controls::BlendEventArgs& e) { BlendControl_OnSelectBlend(e.BlendMode); });
    connect(brushSettings, &Controls::BrushSizeSettingsControl::onChanged, this,
            [this](QObject*, const Controls::OnBrushSettingsChanged& e) { brushSettings_onChanged(e); });
    connect(PanelOfMask, &USChooserMenu::ItemSelected, this,
            [this](QObject*, const USChooserMenu::EffectChooserEventArgs& e) {
                PanelOfMask_ItemSelected(e.MenuIndex, e.ItemIndex);
            });
    connect(PanelOfMask, &USChooserMenu::SettingsClick, this, [this](QObject*) { PanelOfMask_SettingsClick(); });

    auto* input = Platform::InputEvents::Of(SwpAreaGrid->viewport());
    connect(input, &Platform::InputEvents::PointerPressed, this, &MaskPage::swpParentGrid_PointerPressed);
    connect(input, &Platform::InputEvents::PointerMoved, this, &MaskPage::swpParentGrid_PointerMoved);
    for (auto signal : {&Platform::InputEvents::PointerReleased, &Platform::InputEvents::PointerCanceled})
        connect(input, signal, this, &MaskPage::swpParentGrid_PointerReleased);
    connect(input, &Platform::InputEvents::PointerExited, this, [this](Platform::PointerRoutedEventArgs& e) {
        if (pointers.isPressed)
            swpParentGrid_PointerReleased(e);
    });
    connect(input, &Platform::InputEvents::PointerWheelChanged, this, &MaskPage::MaskPage_PointerWheelChanged);
}

// --- set-up ---

void MaskPage::LoadState(LoadStateEventArgs&)
{
    Platform::PerformOnceOnLoaded(SwpAreaGrid, [this] {
        if (!std::exchange(m_started, true))
            FireAndForget(PrepareOrLeave());
    });
}

QCoro::Task<void> MaskPage::PrepareOrLeave()
{
    const QPointer<MaskPage> self = this;
    bool failed = false;
    try {
        auto preparing = PrepearObjects();
        co_await preparing;
    } catch (const std::exception&) {
        failed = true;
    }
    if (self && failed) {
        // The editor's picture cannot be read: nothing here could work on it.
        m_failed = true;
        CanvasToolLayout::ShowSetUpFailure();
        LeaveToEditor();
    }
}

QCoro::Task<void> MaskPage::PrepearObjects()
{
    const QPointer<MaskPage> self = this;
    auto context = std::make_shared<LumetraC::DrawingContext>();
    auto photo = std::make_unique<Lumetra::UImage>();
    auto copy = std::make_unique<Lumetra::UImage>();
    {
        auto loading = photo->LoadAsync(SourceImageFile, *context);
        co_await loading;
    }
    if (!self)
        co_return;
    if (!photo->IsLoaded())
        throw std::runtime_error("the picture did not load");
    {
        auto loading = copy->LoadAsync(SourceImageFile, *context);
        co_await loading;
    }
    if (!self)
        co_return;
    if (!copy->IsLoaded())
        throw std::runtime_error("the picture did not load");

    drawingContext = std::move(context);
    currentUImage = std::move(photo);
    cutUimage = std::move(copy);
    layerWidth = currentUImage->InnerUImage()->PixelWidth();
    layerHeight = currentUImage->InnerUImage()->PixelHeight();
    swpPresenter = std::make_shared<LumetraC::SwapChainPresenter>(SwapChain, QSizeF(layerWidth, layerHeight));
    SwapChain->resize(static_cast<int>(layerWidth), static_cast<int>(layerHeight));
    drawingContext->Bind(swpPresenter);
    drawEngine = std::make_shared<LumetraC::DrawEngine>(drawingContext);
    drawEngine->SetScreenBackgroundColor(Qt::transparent);
    sourceLayer = std::make_shared<LumetraC::Layer>();
    sourceLayer->SetTexture(currentUImage->InnerUImage());
    drawEngine->AddLayer(sourceLayer);

    sUimage = std::make_unique<Lumetra::UImage>();
    sUimage->Load(LumetraC::BitmapInfo(layerWidth, layerHeight), *drawingContext);
    layerBrush = std::make_shared<LumetraC::Layer>();
    layerBrush->SetBlendMode(LumetraC::BlendModes::Normal);
    layerBrush->SetTexture(sUimage->InnerUImage());
    LayerMaskCut = std::make_shared<LumetraC::Layer>();
    LayerMaskCut->SetTexture(cutUimage->InnerUImage());
    LayerMaskCut->SetBlendMode(LumetraC::BlendModes::CutImage);

    brushInfo = std::make_shared<LumetraC::MaskBrushInfo>();
    brushInfo->BrushOpacity = 1;
    brushInfo->MaskImage = currentUImage->InnerUImage();
    brushInfo->ParentLayer = layerBrush;
    brushInfo->IsDraw = false;
    SetSwapChainSize();
    ApplyBrushWidth();
    ApplySoftEdge();
    letRender = true;
}

void MaskPage::resizeEvent(QResizeEvent* event)
{
    EditorComponent::resizeEvent(event);
    if (drawingContext) {
        SetSwapChainSize();
        swapChainTransform.TranslateX = 0;
        swapChainTransform.TranslateY = 0;
        ApplyTransforms();
        ApplyBrushWidth();
        ApplySoftEdge();
    }
}

void MaskPage::SetSwapChainSize()
{
    if (!(layerWidth > 0) || !(layerHeight > 0))
        return;
    const QSize area = SwpAreaGrid->viewport()->size();
    const double s = std::min(area.width() / double(layerWidth), area.height() / double(layerHeight));
    scaleX = s;
    width = layerWidth * s;
    height = layerHeight * s;
    swpParentGrid->setRect(0, 0, width, height);
    swpParentGrid->setPos((area.width() - width) / 2, (area.height() - height) / 2);
    swapChainTransform.ScaleX = s;
    swapChainTransform.ScaleY = s;
    swapChaingridTransform.CenterX = width / 2;
    swapChaingridTransform.CenterY = height / 2;
    ApplyTransforms();
}

void MaskPage::ApplyTransforms()
{
    swpParentGrid->setTransform(swapChaingridTransform.ToTransform());
    m_panelProxy->setTransform(swapChainTransform.ToTransform());
}

void MaskPage::CompositionTarget_Rendering()
{
    if (std::exchange(letRender, false) && drawEngine)
        drawEngine->Draw();
}

// --- menu ---

QCoro::Task<void> MaskPage::CreateControl()
{
    const QPointer<MaskPage> self = this;
    QList<std::shared_ptr<Resources::Category>> found;
    try {
        auto reading = Resources::LocalResourceManager::Instance().GetEditionCategoriesAsync(ItemType::Mask);
        const std::optional<Resources::Categories> packaged = co_await reading;
        if (packaged)
            found = *packaged;
    } catch (const std::exception&) {
        // Without the packaged list the shop masks are still offered.
    }
    if (!self)
        co_return;
    if (!cancellationTokenSource)
        cancellationTokenSource.emplace();
    const CancellationToken token = cancellationTokenSource->Token();
    try {
        auto listing = Shop::ShopManager::Instance().GetUserShopItemsAsync(ItemType::Mask);
        const Shop::ShopManager::InstalledPackages packages = co_await listing;
        for (const auto& [item, packageFile] : packages) {
            auto reading = Shop::ShopManager::Instance().getShopCategoriesAsync({item, packageFile}, token);
            std::shared_ptr<Resources::ShopCategory> category = co_await reading;
            if (!self)
                co_return;
            if (!category)
                continue;
            category->set_IsFromShop(true);
            category->set_IsInstalled(true);
            found.append(category);
        }
    } catch (const std::exception&) {
        // A package that cannot be read ends the shop part; what was read stays.
    }
    if (!self)
        co_return;
    auto building = BuildMenu(std::move(found));
    co_await building;
}

QCoro::Task<void> MaskPage::BuildMenu(QList<std::shared_ptr<Resources::Category>> found)
{
    const QPointer<MaskPage> self = this;
    if (!cancellationTokenSource)
        cancellationTokenSource.emplace();
    const CancellationToken token = cancellationTokenSource->Token();
    ChooserMenuUserControl::USMyModelCollection menu;
    std::vector<std::vector<int32_t>> entries;
    for (const auto& category : found) {
        auto model = std::make_shared<USMyModel>();
        model->SetMenuItemText(category->get_name());
        std::vector<int32_t> items;
        const auto shop = std::dynamic_pointer_cast<Resources::ShopCategory>(category);
        const QList<std::shared_ptr<Resources::Detail>> details = ItemsOf(*category);
        for (int32_t j = 0; j < details.size(); ++j) {
            QImage icon;
            try {
                if (shop) {
                    auto reading = Shop::ShopManager::Instance().getDetailIconAsync(shop, details[j], token);
                    const std::optional<IO::WFile> iconFile = co_await reading;
                    if (!self)
                        co_return;
                    if (!iconFile)
                        continue;
                    icon = IconOf(iconFile->FileFullPath());
                } else {
                    icon = IconOf(Net::PackageAddress::ResolveFile(details[j]->icon_url.toString()));
                }
            } catch (const std::exception&) {
                // An icon that cannot be read leaves its entry out.
                continue;
            }
            if (shop && icon.isNull())
                continue;
            auto entry = std::make_shared<MyItem>();
            entry->SetImageSource(icon);
            entry->SetText(details[j]->name);
            entry->SetIndex(static_cast<int32_t>(items.size()));
            model->Items.push_back(std::move(entry));
            items.push_back(j);
        }
        menu.push_back(std::move(model));
        entries.push_back(std::move(items));
    }
    categories = std::move(found);
    entryItems = std::move(entries);
    PanelOfMask->SetMyItems(std::move(menu));
    PanelOfMask->OnNavigatedTo();
    m_menuBuilt = true;
}

std::optional<int32_t> MaskPage::ItemOfEntry(int32_t menu, int32_t listIndex) const
{
    if (menu < 0 || menu >= static_cast<int32_t>(entryItems.size()) || listIndex < 0)
        return std::nullopt;
    const auto& items = entryItems[static_cast<std::size_t>(menu)];
    if (listIndex >= static_cast<int32_t>(items.size()))
        return std::nullopt;
    return items[static_cast<std::size_t>(listIndex)];
}

void MaskPage::PanelOfMask_ItemSelected(int32_t menu, int32_t listIndex)
{
    const std::optional<int32_t> item = ItemOfEntry(menu, listIndex);
    if (!item)
        return;
    isUserChangedImage = true;
    itemIndex = *item;
    menuIndex = menu;
    FireAndForget(CreateMaskImage());
}

void MaskPage::PanelOfMask_SettingsClick()
{
    if (isClikCashItem)
        ToggleButton->setChecked(!ToggleButton->isChecked());
}

std::optional<LumetraC::BlendModes> MaskPage::BlendModeOf(const QString& name)
{
    if (name.isEmpty())
        return std::nullopt;
    const QString upper = name.left(1).toUpper() + name.mid(1);
    for (int value = static_cast<int>(LumetraC::BlendModes::NonSeted);
         value <= static_cast<int>(LumetraC::BlendModes::CutImage); ++value) {
        const std::optional<LumetraC::BlendModes> mode = LumetraC::ToBlendMode(value);
        if (mode && upper == QLatin1String(LumetraC::BlendModeName(*mode)))
            return mode;
    }
    return std::nullopt;
}

QCoro::Task<std::optional<IO::WFile>> MaskPage::FetchMaskFile(std::shared_ptr<Resources::Category> category,
                                                              std::shared_ptr<Resources::Detail> detail,
                                                              CancellationToken token)
{
    if (auto shop = std::dynamic_pointer_cast<Resources::ShopCategory>(category)) {
        auto reading = Shop::ShopManager::Instance().getSvgStreamAsync(shop, detail, token);
        co_return co_await reading;
    }
    const QString address = detail->ItemDownloadUrl();
    if (Net::PackageAddress::IsPackageAddress(address))
        co_return IO::WFile(Net::PackageAddress::ResolveFile(address));
    auto downloading = Shop::ResourceDownloader::Instance().GetObjectAsync(address, token);
    co_return co_await downloading;
}

QCoro::Task<void> MaskPage::CreateMaskImage()
{
    if (itemIndex < 0 || menuIndex < 0 || menuIndex >= categories.size())
        co_return;
    const QPointer<MaskPage> self = this;
    const std::shared_ptr<Resources::Category> category = categories[menuIndex];
    const QList<std::shared_ptr<Resources::Detail>> details = ItemsOf(*category);
    if (itemIndex >= details.size())
        co_return;
    const std::shared_ptr<Resources::Detail> detail = details[itemIndex];
    const auto* maskDetail = dynamic_cast<const Resources::MaskDetail*>(detail.get());
    QString blendName = detail->blendMode;
    if (category->IsFromShop())
        blendName = maskDetail && !maskDetail->blending.isEmpty() ? maskDetail->blending : QStringLiteral("Normal");

    // The latest choice wins: an older load still running is called off.
    if (cancellationTokenSourceOfDetail)
        cancellationTokenSourceOfDetail->Cancel();
    cancellationTokenSourceOfDetail.emplace();
    const CancellationToken token = cancellationTokenSourceOfDetail->Token();
    ++m_loading;
    LoadingControl->show();
    bool failed = false;
    try {
        auto fetching = FetchMaskFile(category, detail, token);
        std::optional<IO::WFile> fetched = co_await fetching;
        if (!self)
            co_return;
        token.ThrowIfCancellationRequested();
        const std::optional<LumetraC::BlendModes> mode = BlendModeOf(blendName);
        if (!fetched || !mode || !drawingContext)
            throw std::runtime_error("the mask did not load");
        auto image = std::make_unique<Lumetra::UImage>();
        auto decoding = image->LoadAsync(*fetched, *drawingContext);
        co_await decoding;
        if (!self)
            co_return;
        token.ThrowIfCancellationRequested();
        if (!image->IsLoaded() || !drawingContext)
            throw std::runtime_error("the mask did not decode");

        FirstMask();
        file = std::move(fetched);
        maskUImage = std::move(image);
        maskLayer->SetTexture(maskUImage->InnerUImage());
        maskLayer->SetWidth(layerWidth);
        maskLayer->SetHeight(layerHeight);
        LayerMaskCut->SetWidth(layerWidth);
        LayerMaskCut->SetHeight(layerHeight);
        maskLayer->SetRotation(0);
        maskLayer->SetRotationOriginPoint(QPointF(maskLayer->Width() * 0.5, maskLayer->Height() * 0.5));
        isChangeBled = false;
        blendControl->SetBlendMode(QLatin1String(LumetraC::BlendModeName(*mode)));
        maskLayer->SetBlendMode(*mode);
        sUimage->InnerUImage()->Clear(*drawingContext, Qt::transparent);
        maskInfo.clear();
        // Each mask starts fully opaque.
        SliderOfOpacity->PropsSlider->SetValue(100);
        maskLayer->SetAlpha(1);
        isChange = true;
        oldItemIndex = itemIndex;
        oldMenuIndex = menuIndex;
        isClikCashItem = true;
        ToggleButton->setEnabled(true);
        letRender = true;
    } catch (const OperationCanceledException&) {
        // A newer choice took over; it reports for itself.
    } catch (const std::exception&) {
        failed = true;
    }
    if (!self)
        co_return;
    if (failed && !token.IsCancellationRequested())
        MaskLoadFailed();
    if (--m_loading == 0)
        LoadingControl->hide();
}

void MaskPage::FirstMask()
{
    if (maskLayer)
        return;
    maskLayer = std::make_shared<LumetraC::Layer>();
    drawEngine->AddLayer(maskLayer);
    drawEngine->AddLayer(layerBrush);
    drawEngine->AddLayer(LayerMaskCut);
    Done->setEnabled(true);
    DrawBtn->setEnabled(true);
}

void MaskPage::MaskLoadFailed()
{
    ShowMessage::ShowErrorMessage(TextOf("msg_download_failed", "Download failed"));
    itemIndex = oldItemIndex;
    menuIndex = oldMenuIndex;
    DrawBtn->setEnabled(maskLayer != nullptr);
    ToggleButton->setChecked(false);
}

// --- painting controls ---

float MaskPage::ViewScale() const
{
    return static_cast<float>(swapChainTransform.ScaleX * swapChaingridTransform.ScaleX);
}

void MaskPage::ApplyBrushWidth()
{
    if (brushInfo && ViewScale() > 0)
        brushInfo->BrushWidth = brushWidth * 2.f / 1.5f / ViewScale();
}

void MaskPage::ApplySoftEdge()
{
    if (brushInfo)
        brushInfo->BrushHardness = brushInfo->BrushWidth * 0.5f * (100 - hardness) / 100;
}

void MaskPage::brushSettings_onChanged(const Controls::OnBrushSettingsChanged& e)
{
    if (!brushInfo)
        return;
    hardness = static_cast<float>(e.Hardness);
    brushWidth = static_cast<float>(e.BrushSize);
    ApplyBrushWidth();
    // The soft edge is a share of the panel's size on screen.
    brushInfo->BrushHardness = (100 - hardness) / 100 * (brushWidth / ViewScale() * 0.5f);
    brushInfo->BrushOpacity = static_cast<float>(0.1 + 0.9 * e.Opacity);
}

void MaskPage::PropsSlider_ValueChanged(double value)
{
    if (!maskLayer)
        return;
    maskLayer->SetAlpha(static_cast<float>(value / 100));
    drawEngine->Draw();
    letRender = true;
}

void MaskPage::BlendControl_OnSelectBlend(LumetraC::BlendModes mode)
{
    isChangeBled = true;
    if (maskLayer)
        maskLayer->SetBlendMode(mode);
    letRender = true;
}

void MaskPage::DrawBtn_Checked()
{
    if (!maskLayer)
        return;
    isDrawMode = true;
    brushInfo->IsDraw = true;
    EraseMaskBtn->setChecked(true);
    ToggleButton->setChecked(false);
    drawPanel->show();
    drawTopPanel->show();
    topPanel->hide();
    ChooserMenuGrid->hide();
}

void MaskPage::draw_done_Click()
{
    isDrawMode = false;
    addBrush = false;
    if (brushInfo)
        brushInfo->IsDraw = false;
    drawPanel->hide();
    drawTopPanel->hide();
    topPanel->show();
    ChooserMenuGrid->show();
    brushSettings->Hide();
    letRender = true;
}

void MaskPage::draw_close_Click()
{
    RefrashBtn_Click();
    draw_done_Click();
}

void MaskPage::EraseMaskBtnClick()
{
    // A tap on the brush already chosen opens or closes its settings.
    if (eraseClicked && !brushSettings->isSettingsPanelVisible())
        brushSettings->Show();
    else if (eraseClicked && !drawClicked)
        brushSettings->Hide();
    drawClicked = false;
    eraseClicked = true;
    if (brushInfo)
        brushInfo->IsDraw = true;
}

void MaskPage::DrawMaskBtnClick()
{
    if (drawClicked && !brushSettings->isSettingsPanelVisible())
        brushSettings->Show();
    else if (drawClicked && !eraseClicked)
        brushSettings->Hide();
    drawClicked = true;
    eraseClicked = false;
    if (brushInfo)
        brushInfo->IsDraw = false;
}

// --- commands ---

void MaskPage::InvertMaskBtnClick()
{
    if (!layerBrush || !drawingContext)
        return;
    layerBrush->InvertLayerBitmap(*drawingContext, currentUImage->InnerUImage());
    // Further strokes keep their visible meaning.
    if (EraseMaskBtn->isChecked()) {
        DrawMaskBtn->setChecked(true);
        DrawMaskBtnClick();
    } else if (DrawMaskBtn->isChecked()) {
        EraseMaskBtn->setChecked(true);
        EraseMaskBtnClick();
    }
    drawEngine->Draw();
    letRender = true;
}

void MaskPage::Rotate(int step)
{
    rotationValue = step;
    if (!maskLayer)
        return;
    float rotation = maskLayer->Rotation() + static_cast<float>(step);
    if (rotation == 360.f || rotation == -360.f)
        rotation = 0;
    maskLayer->SetRotation(rotation);
    const float w = maskLayer->Width();
    const float h = maskLayer->Height();
    maskLayer->SetWidth(h);
    maskLayer->SetHeight(w);
    maskLayer->SetRotationOriginPoint(QPointF(maskLayer->Width() * 0.5, maskLayer->Height() * 0.5));
    maskLayer->SetIsMask(true);
    letRender = true;
}

void MaskPage::UndoBtn_Click()
{
    if (maskInfo.empty() || !drawingContext)
        return;
    sUimage->InnerUImage()->Clear(*drawingContext, Qt::transparent);
    maskInfo.pop_back();
    for (const auto& record : maskInfo) {
        record->MaskImage = currentUImage->InnerUImage();
        record->ParentLayer = layerBrush;
        record->IsUndo = true;
        auto replay = std::make_shared<LumetraC::MaskBrush>(record);
        layerBrush->AddBrush(replay);
        // The touch only starts the replay of the stored path.
        replay->Add(LumetraC::Touch{QPointF(10, 10), -1.f});
        replay->End();
    }
    letRender = true;
}

void MaskPage::RefrashBtn_Click()
{
    maskInfo.clear();
    if (sUimage && drawingContext)
        sUimage->InnerUImage()->Clear(*drawingContext, Qt::transparent);
    letRender = true;
}

void MaskPage::BeforeAfterPressed()
{
    if (!maskLayer)
        return;
    drawClose->setEnabled(false);
    drawDone->setEnabled(false);
    drawEngine->BringToFront(sourceLayer);
    drawEngine->BringToFront(maskLayer);
    drawEngine->BringToFront(LayerMaskCut);
    letRender = true;
}

void MaskPage::BeforeAfterReleased()
{
    drawClose->setEnabled(true);
    drawDone->setEnabled(true);
    if (!maskLayer)
        return;
    drawEngine->BringToFront(layerBrush);
    drawEngine->BringToFront(LayerMaskCut);
    letRender = true;
}

// --- pointer input ---

QPointF MaskPage::PhotoPointOf(QPointF viewportPoint) const
{
    return m_panelProxy->sceneTransform().inverted().map(SwpAreaGrid->viewportTransform().inverted().map(viewportPoint));
}

QPointF MaskPage::GridPointOf(QPointF viewportPoint) const
{
    return swpParentGrid->sceneTransform().inverted().map(SwpAreaGrid->viewportTransform().inverted().map(viewportPoint));
}

void MaskPage::swpParentGrid_PointerPressed(const Platform::PointerRoutedEventArgs& e)
{
    if (!maskLayer)
        return;
    const Platform::PointerPoint point = e.GetCurrentPoint(SwpAreaGrid->viewport());
    if (e.KeyModifiers == Qt::ControlModifier) {
        pointers.isPressed = true;
        TranslateOldPoint = point.Position;
        return;
    }
    brushSettings->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    Platform::PointerPoint onGrid = point;
    onGrid.Position = GridPointOf(point.Position);
    pointers.Press(onGrid);
    positionPrssd = PhotoPointOf(point.Position);
    if (pointers.pointerList.size() == 1)
        addBrush = true;
    RefrashBtn->setEnabled(true);
}

void MaskPage::PinchStep(const Platform::PointerPoint& point)
{
    Platform::PointerPoint onGrid = point;
    onGrid.Position = GridPointOf(point.Position);
    pointers.ZoomTranslate(onGrid, swapChainTransform, PanelPlacement{},
                           ZoomBounds{MaxPinchScale, scaleX});
}

void MaskPage::swpParentGrid_PointerMoved(const Platform::PointerRoutedEventArgs& e)
{
    if (!pointers.isPressed || !maskLayer)
        return;
    const Platform::PointerPoint point = e.GetCurrentPoint(SwpAreaGrid->viewport());
    if (e.KeyModifiers == Qt::ControlModifier) {
        if (maskBrush)
            maskBrush->End();
        // The grid's own zoom scales the move, so the picture follows the pointer.
        const QPointF d = (point.Position - TranslateOldPoint) / swapChaingridTransform.ScaleX;
        swapChainTransform.TranslateX += d.x();
        swapChainTransform.TranslateY += d.y();
        TranslateOldPoint = point.Position;
        pointers.pointerList.clear();
        pointers.oldPointerList.clear();
        ApplyTransforms();
        return;
    }
    if (pointers.IsPinching()) {
        if (maskBrush)
            maskBrush->End();
        PinchStep(point);
        for (const Platform::PointerPoint& still : e.GetStillPoints(SwpAreaGrid->viewport())) {
            const auto own = pointers.pointerList.find(still.PointerId);
            if (own != pointers.pointerList.end() && own->second.FrameId != still.FrameId)
                PinchStep(still);
        }
        ApplyTransforms();
        ApplyBrushWidth();
        ApplySoftEdge();
        return;
    }
    const QPointF p = PhotoPointOf(point.Position);
    if (p == positionPrssd || pointers.pointerList.size() != 1 || !isDrawMode)
        return;
    if (addBrush) {
        maskBrush = std::make_shared<LumetraC::MaskBrush>(brushInfo);
        layerBrush->AddBrush(maskBrush);
        addBrush = false;
    }
    maskBrush->Add(LumetraC::Touch{p, -1.f});
    letRender = true;
}

void MaskPage::swpParentGrid_PointerReleased(const Platform::PointerRoutedEventArgs& e)
{
    brushSettings->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    const bool wasPressed = std::exchange(pointers.isPressed, false);
    if (e.KeyModifiers == Qt::ControlModifier)
        return;
    pointers.Forget();
    if (maskBrush && wasPressed) {
        auto record = std::make_shared<LumetraC::MaskBrushInfo>();
        brushInfo->CopyPath(record);
        maskInfo.push_back(std::move(record));
        maskBrush->End();
        maskBrush.reset();
    }
    letRender = true;
}

void MaskPage::MaskPage_PointerWheelChanged(const Platform::PointerRoutedEventArgs& e)
{
    if (e.KeyModifiers != Qt::ControlModifier || !brushInfo)
        return;
    const int k = e.Pointer.Properties.MouseWheelDelta / 50;
    const double factor = 1 + k / 50.0;
    const double scale = std::max(MinWheelScale, std::min(MaxWheelScale, factor * swapChaingridTransform.ScaleY));
    swapChaingridTransform.ScaleX = scale;
    swapChaingridTransform.ScaleY = scale;
    ApplyTransforms();
    ApplyBrushWidth();
    ApplySoftEdge();
}

// --- result ---

QCoro::Task<bool> MaskPage::Save()
{
    if (!drawEngine || !drawingContext || !DestinationPipe)
        co_return false;
    const QPointer<MaskPage> self = this;
    try {
        Lumetra::UImage target;
        target.Load(LumetraC::BitmapInfo(layerWidth, layerHeight), *drawingContext);
        drawingContext->Bind(
            std::make_shared<LumetraC::ImagePresenter>(target.InnerUImage(), QSizeF(layerWidth, layerHeight)));
        drawEngine->Draw();
        auto saving = target.SaveAsFileAsync(*drawingContext, false, 0, 0, 0, 0);
        IO::WFile result = co_await saving;
        if (!self)
            co_return false;
        result.OriginSources = SourceImageFile.OriginSources;
        result.IsSticker = SourceImageFile.IsSticker;
        DestinationPipe->Write(std::move(result));
        DisposeDX();
        co_return true;
    } catch (const std::exception&) {
    }
    if (self && drawingContext) {
        // Back on screen: the page stays and may save again.
        drawingContext->Bind(swpPresenter);
        letRender = true;
        ShowMessage::ShowErrorMessage(TextOf("error_message_something_wrong", "Something went wrong, please try again."));
    }
    co_return false;
}

QCoro::Task<bool> MaskPage::Close()
{
    const QPointer<MaskPage> self = this;
    auto closing = EditorComponent::Close();
    const bool left = co_await closing;
    if (self && left)
        DisposeDX();
    co_return left;
}

void MaskPage::DisposeDX()
{
    if (cancellationTokenSourceOfDetail)
        cancellationTokenSourceOfDetail->Cancel();
    if (cancellationTokenSource)
        cancellationTokenSource->Cancel();
    if (drawEngine)
        drawEngine->Dispose();
    if (drawingContext)
        drawingContext->Dispose();
    drawEngine.reset();
    drawingContext.reset();
    swpPresenter.reset();
}

} // namespace Quorbel::Editor::Mask
