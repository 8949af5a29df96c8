#include "effects/page/Effect.h"

#include "controls/ads/AdvertisingManager.h"
#include "controls/panels/BlendControl.h"
#include "controls/popups/ToolTip.h"
#include "core/async/FireAndForget.h"
#include "core/async/OperationCanceledException.h"
#include "editor/toolpages/ToolPageLayout.h"
#include "effects-core/EfectCategoris.h"
#include "effects-core/GradientColorFilter.h"
#include "effects-core/EffectsEngine.h"
#include "effects/menu/EffectCatalogueMenu.h"
#include "effects/page/EffectPreviewPipeline.h"
#include "effects/page/EffectResult.h"
#include "effects/page/SelectionMembers.h"
#include "effects/page/EffectSettingsBinding.h"
#include "effects/preview/EffectPreview.h"
#include "effects-core/settings/EffectSettingsControl.h"
#include "platform/ads/AdControl.h"
#include "platform/ui/Frame.h"
#include "platform/ui/PageRegistry.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "shell/window/AppModel.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/pages/SuspendAttribute.h"
#include "shell/popups/ShowMessage.h"
#include "foundation/settings/LocalStorageManager.h"
#include "texts/AppResources.h"

#include <QButtonGroup>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

namespace Quorbel::Editor::Effects {
namespace {

Q_LOGGING_CATEGORY(lcEffect, "quorbel.effects.page")

using Extension::Attibute::IRuntimeMembers;
using Extension::Attibute::MemberInfo;

const QString NoneTitle = QStringLiteral("None");

}  // namespace

IO::Pipe<IO::WFile> Effect::ComponentReturnImagePipe()
{
    return IO::Pipe<IO::WFile>(QStringLiteral("efffect component return pipe ++++"));
}

Effect::Effect(QWidget* parent) : EditorComponent(parent)
{
    setObjectName(QStringLiteral("Effect"));
    InitializeComponent();
    EffectSettingsBinding::Page page;
    page.SettingsChanged = [this] { DefoultSettings = false; };
    page.Recompute = [this] { FireAndForget(AsincApplyEffectShout()); };
    page.Regrade = [this] { Regrade(); };
    m_binding = std::make_unique<EffectSettingsBinding>(*gridSettings, parametrs, std::move(page));
    isChange = false;
}

Effect::~Effect()
{
    // A run under way ends without showing anything more.
    if (m_pipeline) {
        m_pipeline->Cancel();
    }
}

void Effect::InitializeComponent()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    LayoutRoot = new QWidget(this);
    root->addWidget(LayoutRoot);
    auto* layout = new QVBoxLayout(LayoutRoot);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Top_panel = new QWidget(LayoutRoot);
    editor_close = new QPushButton(AppResources::gen_close(), Top_panel);
    TitleText = new QLabel(Top_panel);
    DrawBtn = new QToolButton(Top_panel);
    DrawBtn->setText(AppResources::gen_draw());
    DrawBtn->setCheckable(true);
    ApplyBtn = new QPushButton(AppResources::gen_apply(), Top_panel);
    resetBtn = new QPushButton(AppResources::gen_reset(), Top_panel);
    done = new QPushButton(AppResources::gen_done(), Top_panel);
    // Close and the title at the left, Apply, Reset and Done at the right,
    // and the draw toggle in the middle, above the middle of the picture,
    // where the arrow of the gradient hint points.
    auto* leftSide = new QHBoxLayout;
    leftSide->addWidget(editor_close);
    leftSide->addWidget(TitleText);
    auto* rightSide = new QHBoxLayout;
    for (QWidget* button : {static_cast<QWidget*>(ApplyBtn), static_cast<QWidget*>(resetBtn),
                            static_cast<QWidget*>(done)}) {
        rightSide->addWidget(button);
    }
    auto* top = new QGridLayout(Top_panel);
    top->addLayout(leftSide, 0, 0, Qt::AlignLeft);
    top->addWidget(DrawBtn, 0, 0, Qt::AlignHCenter);
    top->addLayout(rightSide, 0, 0, Qt::AlignRight);
    layout->addWidget(Top_panel);

    LayoutGrid = new QWidget(LayoutRoot);
    auto* grid = new QVBoxLayout(LayoutGrid);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    parentGridSwapChain = new EffectPreview(LayoutGrid);
    parentGridSwapChain->setMinimumSize(200, 150);
    grid->addWidget(parentGridSwapChain, 1);
    gridSettings = new EffectSettingsControl(LayoutGrid);
    gridSettings->SetIsEffect(true);
    gridSettings->hide();
    grid->addWidget(gridSettings);
    // Beside the picture on a desktop, an ad section each side.
    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    adSectionLeft = new QWidget(LayoutRoot);
    adSectionRight = new QWidget(LayoutRoot);
    middle->addWidget(adSectionLeft);
    middle->addWidget(LayoutGrid, 1);
    middle->addWidget(adSectionRight);
    layout->addLayout(middle, 1);

    // The draw panel takes the catalogue's place while draw mode is on.
    Grid2 = new QWidget(LayoutRoot);
    auto* draw = new QHBoxLayout(Grid2);
    OriginalBtn = ToolPageLayout::ModeButton(AppResources::gen_erase(), Grid2);
    MaskBtn = ToolPageLayout::ModeButton(AppResources::gen_draw(), Grid2);
    LinearGradientBtn = ToolPageLayout::ModeButton(AppResources::gen_linear(), Grid2);
    RadialGradientBtn = ToolPageLayout::ModeButton(AppResources::gen_radial(), Grid2);
    Invert = new QPushButton(AppResources::invert(), Grid2);
    RefreshBtn = new QPushButton(AppResources::gen_clear(), Grid2);
    drawUndo = new QPushButton(AppResources::gen_undo(), Grid2);
    BeforeAfterBtnBrush = new QPushButton(AppResources::gen_before(), Grid2);
    for (QWidget* w : std::initializer_list<QWidget*>{OriginalBtn, MaskBtn, LinearGradientBtn, RadialGradientBtn,
                                                      Invert, RefreshBtn, drawUndo, BeforeAfterBtnBrush}) {
        draw->addWidget(w);
    }
    Grid2->hide();
    layout->addWidget(Grid2);

    menugrid = new QWidget(LayoutRoot);
    auto* menu = new QVBoxLayout(menugrid);
    menu->setContentsMargins(0, 0, 0, 0);
    PanelOfMask = new ChooserMenu(menugrid);
    menu->addWidget(PanelOfMask);
    layout->addWidget(menugrid);

    adSection = new QWidget(LayoutRoot);
    layout->addWidget(adSection);
    for (QWidget* section : {adSectionLeft, adSectionRight, adSection}) {
        auto* box = new QVBoxLayout(section);
        box->setContentsMargins(0, 0, 0, 0);
        section->hide();
    }

    loadingControl = new LoadingControl(this);
    loadingControl->hide();

    DrawBtn->setEnabled(false);
    ApplyBtn->setEnabled(false);
    resetBtn->setEnabled(false);
    RefreshBtn->setEnabled(false);
    // Nothing to do or leave until the picture is open.
    done->setEnabled(false);
    editor_close->setEnabled(false);

    connect(done, &QPushButton::clicked, this, [this] { done_Click(done); });
    connect(editor_close, &QPushButton::clicked, this, &Effect::close_Click);
    connect(ApplyBtn, &QPushButton::clicked, this, [this] { FireAndForget(ApplyBtn_Click_1()); });
    connect(resetBtn, &QPushButton::clicked, this, [this] { FireAndForget(resetBtn_Click_1()); });
    connect(DrawBtn, &QToolButton::toggled, this, &Effect::DrawBtn_Toggled);
    ConnectDrawPanel();
}

void Effect::ConnectDrawPanel()
{
    EffectPreview* preview = parentGridSwapChain;
    connect(OriginalBtn, &QToolButton::clicked, preview, &EffectPreview::OriginalBtn_Click);
    connect(MaskBtn, &QToolButton::clicked, preview, &EffectPreview::MaskBtn_Click);
    connect(LinearGradientBtn, &QToolButton::clicked, preview, &EffectPreview::LinearGradientBtn_Click);
    connect(RadialGradientBtn, &QToolButton::clicked, preview, &EffectPreview::RadialBtn_Click);
    connect(Invert, &QPushButton::clicked, preview, &EffectPreview::Invert_Click);
    connect(RefreshBtn, &QPushButton::clicked, preview, &EffectPreview::RefreshBtn_Click);
    connect(drawUndo, &QPushButton::clicked, preview, &EffectPreview::UndoBtn_Click);
    connect(BeforeAfterBtnBrush, &QPushButton::pressed, preview, &EffectPreview::BeforeAfterBtnBrush_PointerPressed);
    connect(BeforeAfterBtnBrush, &QPushButton::released, preview,
            &EffectPreview::BeforeAfterBtnBrush_PointerReleased);
    connect(preview, &EffectPreview::TitleTextChanged, TitleText, &QLabel::setText);
    connect(preview, &EffectPreview::RefreshEnabledChanged, RefreshBtn, &QPushButton::setEnabled);
    connect(preview, &EffectPreview::CheckedToolChanged, this, [this](MaskTool tool) {
        QToolButton* button = tool == MaskTool::Erase            ? OriginalBtn
                              : tool == MaskTool::Draw           ? MaskBtn
                              : tool == MaskTool::LinearGradient ? LinearGradientBtn
                                                                 : RadialGradientBtn;
        button->setChecked(true);
    });
    connect(preview, &EffectPreview::MaskChanged, this, [this] {
        ApplyBtn->setEnabled(true);
        if (isApply) {
            resetBtn->setEnabled(true);
        }
    });
    connect(preview, &EffectPreview::EffectCentreChosen, this, [this](QPointF centre) {
        DefoultSettings = false;
        parametrs.effectCursorX = centre.x();
        parametrs.effectCursorY = centre.y();
        FireAndForget(AsincApplyEffectShout());
    });
    connect(gridSettings->Blend, &Controls::BlendControl::OnSelectBlend, this,
            [this](QObject*, const Controls::BlendEventArgs& e) {
                curentBlendmode = static_cast<int32_t>(e.BlendMode);
                if (!parentGridSwapChain->HasScene()) {
                    return;
                }
                parentGridSwapChain->SetCurentBlendmode(e.BlendMode);
                if (m_lastShown) {
                    parentGridSwapChain->Blending(*m_lastShown);
                }
            });
}

std::vector<MemberInfo> Effect::RuntimeMembers() const
{
    auto members = EditorComponent::RuntimeMembers();
    const Extension::Attibute::AttributeList marker{std::make_shared<const SuspendAttribute>()};
    auto self = [](IRuntimeMembers& page) -> Effect& { return dynamic_cast<Effect&>(page); };

    AddSelectionMembers<Effect>(members);

    MemberInfo category{QStringLiteral("lastCategoryIndex"), MemberInfo::Kind::Property, false, marker, {}, {}};
    category.Get = [](const IRuntimeMembers& page) {
        return QVariant(dynamic_cast<const Effect&>(page).lastCategoryIndex);
    };
    category.Set = [self](IRuntimeMembers& page, const QVariant& value) {
        // A restored state may keep the number as another numeric type.
        bool ok = false;
        const int index = value.toInt(&ok);
        if (!ok) {
            throw std::invalid_argument("lastCategoryIndex: a number is needed");
        }
        self(page).lastCategoryIndex = index;
    };
    members.push_back(std::move(category));
    return members;
}

// --- lifecycle ---

void Effect::LoadState(LoadStateEventArgs&)
{
    m_loading.emplace(LoadPageAsync());
}

QCoro::Task<void> Effect::LoadPageAsync()
{
    const QPointer<Effect> self = this;
    try {
        if (!m_pipeline) {
            m_pipeline = std::make_shared<EffectPreviewPipeline>();
        }
        auto loading = LoadIncomingAsync(working, SourceImageFile);
        if (co_await loading) {
            isChange = true;
            isApply = true;
            returnidImagePip = true;
        }
    } catch (const std::exception& e) {
        qCWarning(lcEffect) << "cannot open" << SourceImageFile.FilePath() << e.what();
        if (self) {
            LeaveUnopened(AppResources::msg_fail_load_image());
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    auto setting = OnNavigatedTo();
    co_await setting;
}

void Effect::LeaveUnopened(const QString& why)
{
    isChange = false;
    Report(why);
    DisposeDrawing();
    // Queued: the page may still be in the middle of being navigated to.
    QTimer::singleShot(0, this, [this] { LeaveToEditor(); });
}

void Effect::Report(const QString& message)
{
    if (ShowError) {
        ShowError(message);
    } else {
        ShowMessage::ShowErrorMessage(message);
    }
}

void Effect::FillAdSections()
{
    bool phone = false;
    try {
        phone = AppModel::CurrentModel().IsPhone();
    } catch (const std::exception&) {
    }
    struct Slot {
        QWidget* section;
        AdsBannerEnum size;
    };
    std::vector<Slot> sections{{adSection, phone ? AdsBannerEnum::Banner320_50 : AdsBannerEnum::Banner728_90}};
    if (!phone) {
        sections.push_back({adSectionLeft, AdsBannerEnum::Banner160_600});
        sections.push_back({adSectionRight, AdsBannerEnum::Banner160_600});
    }
    for (const Slot& slot : sections) {
        if (!slot.section->layout()->isEmpty()) {
            continue;
        }
        try {
            Platform::AdControl* ad = AdvertisingManager::Instance().GetAdControl(slot.size, AdUnitEnum::editorComponent);
            slot.section->layout()->addWidget(ad);
            slot.section->layout()->setAlignment(ad, Qt::AlignCenter);
            // The section takes room only while it holds an ad.
            QWidget* section = slot.section;
            connect(ad, &Platform::AdControl::AdRefreshed, section, [section] { section->show(); });
            connect(ad, &Platform::AdControl::ErrorOccurred, section, [section] { section->hide(); });
        } catch (const std::exception& e) {
            qCInfo(lcEffect) << "no ad slot:" << e.what();
        }
    }
}

QCoro::Task<int32_t> Effect::OnNavigatedTo()
{
    const QPointer<Effect> self = this;
    FillAdSections();
    parametrs = Parametrs();
    m_lastShown.reset();
    const std::shared_ptr<MyImage> source = working._source_images.back();
    parentGridSwapChain->Drawing(*source, *source);
    parentGridSwapChain->CreateOptionPanels(LayoutGrid);
    try {
        auto decoding = DecodeUprightAsync(IO::WFile(QStringLiteral("ms-appx:///Assets/effect_cursor.png")));
        const QImage cursor = co_await decoding;
        if (!self) {
            co_return 1;
        }
        parentGridSwapChain->SetEffectCursorPicture(cursor);
    } catch (const std::exception& e) {
        // The centre of an effect can still be chosen; only its ring is
        // missing.
        qCWarning(lcEffect) << "no effect cursor picture:" << e.what();
    }
    if (!self) {
        co_return 1;
    }
    OriginalBtn->setChecked(true);
    RefreshBtn->setEnabled(false);
    done->setEnabled(true);
    editor_close->setEnabled(true);
    blocFiltersClick = false;
    auto building = PanelOfEffect();
    co_await building;
    if (self) {
        m_ready = true;
    }
    co_return 1;
}

void Effect::ShowLoading()
{
    loadingControl->SetIsVisible(true);
    loadingControl->show();
    loadingControl->raise();
}

void Effect::HidLoading()
{
    loadingControl->SetIsVisible(false);
    loadingControl->hide();
}

void Effect::DisposeDrawing()
{
    if (m_pipeline) {
        m_pipeline->Cancel();
    }
    parentGridSwapChain->DisposeDrawing();
    m_disposed = true;
}

// --- catalogue ---

QCoro::Task<void> Effect::PanelOfEffect()
{
    const QPointer<Effect> self = this;
    if (!m_catalogue) {
        m_catalogue = std::make_unique<EffectCatalogueMenu>(*PanelOfMask, *EffectsEngine::Statics(), m_overlays);
    }
    EffectCatalogueMenu::Restore restore;
    restore.lastCategoryIndex = lastCategoryIndex;
    if (!DefoultParams.isEmpty()) {
        restore.DefoultParams = DefoultParams;
    }
    restore.PresetEffect = PresetEffect;
    // Each acts once.
    DefoultParams.clear();
    PresetEffect.clear();
    EffectCatalogueMenu::Host host;
    host.ShowLoading = [this, self] {
        if (self)
            ShowLoading();
    };
    host.HidLoading = [this, self] {
        if (self)
            HidLoading();
    };
    host.AttachHandlers = [this, self] {
        if (!self || m_menuConnected)
            return;
        m_menuConnected = true;
        connect(PanelOfMask, &ChooserMenu::ItemSelected, this,
                [this](QObject*, const EffectChooserEventArgs& e) { ChooserSelected(e); });
        // The chosen entry tapped again opens or closes its settings.
        connect(PanelOfMask, &ChooserMenu::SettingsClick, this, [this] {
            if (isClickToEffect)
                gridSettings->toggleButton->toggle();
        });
    };
    auto building = m_catalogue->PanelOfEffect(working.wbOrigine, std::move(restore), std::move(host));
    co_await building;
    if (!self) {
        co_return;
    }
    // The restored choice is handled to its end before the page is ready.
    auto settling = SelectionSettled();
    co_await settling;
}

void Effect::ChooserSelected(const EffectChooserEventArgs& e)
{
    if (blockCategorySelector) {
        return;
    }
    m_selection.emplace(PanelOfMask_ItemSelected(e));
}

QCoro::Task<void> Effect::SelectionSettled()
{
    if (!m_selection) {
        co_return;
    }
    QCoro::Task<void> selection = std::move(*m_selection);
    m_selection.reset();
    co_await selection;
}

QString Effect::EffectKey(int32_t menuIndex, int32_t itemIndex) const
{
    try {
        return EfectCategoris::Entry(menuIndex, itemIndex).Value;
    } catch (const std::out_of_range&) {
        return QString();
    }
}

QCoro::Task<void> Effect::PanelOfMask_ItemSelected(EffectChooserEventArgs e)
{
    if (blockCategorySelector) {
        co_return;
    }
    blockCategorySelector = true;
    const QPointer<Effect> self = this;
    try {
        if (blocFiltersClick) {
            throw OperationCanceledException();
        }
        DefoultSettings = true;
        _itemIndex = e.ItemIndex + 1;
        _menuIndex = e.MenuIndex;
        lastCategoryIndex = e.MenuIndex;
        if (e.ItemIndex == -1) {
            isClickToEffect = false;
            if (m_catalogue && !m_catalogue->categorisIndex.contains(_menuIndex)) {
                ShowLoading();
                try {
                    auto loading = m_catalogue->LoadCategoryThumbnailsOnce(_menuIndex);
                    co_await loading;
                } catch (const std::exception& failure) {
                    // The entries stay without pictures and can still be chosen.
                    qCWarning(lcEffect) << "thumbnails of category" << _menuIndex << failure.what();
                }
                if (self) {
                    HidLoading();
                }
            }
            throw OperationCanceledException();
        }
        curentBlendmode = -1;
        editor_close->setEnabled(false);
        done->setEnabled(false);
        _itemIndexCopy = _itemIndex;
        _menuIndexCopy = _menuIndex;
        const QString title = EfectCategoris::Entry(_menuIndex, _itemIndex).Key;
        if (title == QStringLiteral("Tiny Planet") || title == QStringLiteral("Color Splash")) {
            blocFiltersClick = true;
            auto opening =
                OpenComponent(title == QStringLiteral("Tiny Planet") ? TinyPlanetPage : ColorSplashPage, {});
            co_await opening;
            throw OperationCanceledException();
        }
        editor_close->setEnabled(true);
        done->setEnabled(true);
        _itemIndexOld = _itemIndex;
        _menuIndexOld = _menuIndex;
        DrawBtn->setEnabled(true);
        ApplyBtn->setEnabled(false);
        resetBtn->setEnabled(false);
        isClickToEffect = true;
        clikcToNoun = false;
        m_table.ShearEffectIsworq = false;
        m_table.sunlesstanIsworq = false;
        m_table.gradientColorIsClick = false;
        m_table.sliderNameChek.clear();
        parametrs.brush.reset();
        parametrs.radioBtnName.reset();
        parametrs.radioBtnNameTwo.reset();
        parametrs.brushButneList.reset();
        parametrs.namesSlider.reset();
        parentGridSwapChain->ClinDesctoqElementsMinusIventFunk();
        gridSettings->Blend->show();

        // The table may put the picture back ("None") and the new run reuses
        // the buffers: nothing of an earlier run may still be at work on them.
        auto settling = m_pipeline->SettleAsync();
        co_await settling;
        if (!self) {
            co_return;
        }
        m_table.InitializeEffectsParamsParalel(_menuIndex, _itemIndex, parametrs);
        m_gradient = m_table.gradientBrushChanges;
        PanelSetingsEffectSlider();
        if (title == NoneTitle) {
            // "None" runs nothing: its result is the picture itself.
            for (std::size_t i = 0; i < working._source_images.size(); ++i) {
                CopyPixels(*working._source_images[i], *working._dest_images[i]);
            }
        }
        auto previewing = PreviewAsync();
        const PreviewOutcome tried = co_await previewing;
        if (!self) {
            co_return;
        }
        Photo_Info().effects_tried += 1;
        // Only this selection's own run counts, not one a change started
        // meanwhile.
        if (tried.succeeded) {
            const std::shared_ptr<MyImage>& full = working._dest_images.back();
            AnalyticsLogger::Instance().EffectTry(EffectKey(_menuIndex, _itemIndex), full->PixelHeight(),
                                                  full->PixelWidth(), double(tried.milliseconds));
        }
        isChange = true;
        if (title == NoneTitle) {
            isChange = isApply;
            DrawBtn->setChecked(false);
            DrawBtn->setEnabled(false);
            gridSettings->Blend->hide();
            parentGridSwapChain->ResetEffect(*working._source_images.back());
            OriginalBtn->setChecked(true);
            ToolTip::RemoveToolTip(LayoutGrid);
            isToolTipOpened = false;
        }
        ShowGradientToolTip();
        gridSettings->Blend->SetBlendMode(QStringLiteral("Normal"));
        isFirstTimeSelected = false;
    } catch (const OperationCanceledException&) {
        // The selection ends here by design.
    } catch (const std::exception& failure) {
        qCWarning(lcEffect) << "the effect could not be chosen:" << failure.what();
        if (self) {
            editor_close->setEnabled(true);
            done->setEnabled(true);
            HidLoading();
            Report(AppResources::error_message_something_wrong());
        }
    }
    if (self) {
        blockCategorySelector = false;
    }
}

void Effect::ShowGradientToolTip()
{
    if (!DrawBtn->isEnabled() || isToolTipOpened) {
        return;
    }
    int32_t shown = 0;
    LocalStorageManager::TryGetValue(toolTipKey, shown);
    if (shown > 5) {
        return;
    }
    // Counted before it shows, so a failure to show never shows it again
    // and again.
    LocalStorageManager::SetValue(toolTipKey, SettingValue(qint32(shown + 1)));
    ToolTip::AddToolTip(LayoutGrid, 0, -10, AppResources::effect_gradient_hint(), 0,
                                  [this] { DrawBtn->setChecked(true); }, ArrowPossition::UpCenter);
    isToolTipOpened = true;
}

QCoro::Task<void> Effect::OpenComponent(QString type, QVariantMap parameter)
{
    const QPointer<Effect> self = this;
    try {
        // Until an effect has been chosen the results are still blank: the
        // tool then works on the page's own picture.
        const std::shared_ptr<MyImage>& current =
            _itemIndexOld == 0 ? working._source_images.back() : working._dest_images.back();
        auto saving = current->SaveToTempFileAsPixelBufferAsync();
        IO::WFile file = co_await saving;
        if (!self) {
            co_return;
        }
        file.OriginSources = SourceImageFile.OriginSources;
        parameter.insert(QStringLiteral("SourceImageFile"), FileToParameter(file));
        parameter.insert(QStringLiteral("DestinationPipe"), ComponentReturnImagePipe().Name());
        Platform::Frame* frame = get_PageFrame();
        if (!frame || !frame->Navigate(type, parameter)) {
            throw std::runtime_error(("no page " + type).toStdString());
        }
    } catch (const std::exception& e) {
        qCWarning(lcEffect) << "cannot open" << type << e.what();
        if (self) {
            blocFiltersClick = false;
            editor_close->setEnabled(true);
            done->setEnabled(true);
            Report(AppResources::error_message_something_wrong());
        }
    }
}

// --- preview ---

QCoro::Task<std::shared_ptr<MyImage>> Effect::AsincApplyEffectShout()
{
    const QPointer<Effect> self = this;
    auto previewing = PreviewAsync();
    co_await previewing;
    if (!self || working._dest_images.empty()) {
        co_return std::shared_ptr<MyImage>();
    }
    std::shared_ptr<MyImage> full = working._dest_images.back();
    co_return full;
}

QCoro::Task<Effect::PreviewOutcome> Effect::PreviewAsync()
{
    const QPointer<Effect> self = this;
    if (!m_pipeline || working._source_images.empty()) {
        co_return PreviewOutcome{};
    }
    gridSettings->show();
    QElapsedTimer stopwatch;
    stopwatch.start();
    DrawBtn->setEnabled(false);
    editor_close->setEnabled(false);
    done->setEnabled(false);
    loadingControl->show();

    EffectPreviewPipeline::Request request;
    request.menuIndex = _menuIndexOld;
    request.itemIndex = _itemIndexOld;
    request.sources = working._source_images;
    request.results = working._dest_images;
    request.parametrs = parametrs.Clone();
    request.shown = [this, self](std::size_t level, const std::shared_ptr<MyImage>& result) {
        if (self) {
            ShowResult(level, result);
        }
    };
    bool succeeded = false;
    bool superseded = false;
    try {
        auto running = m_pipeline->RunAsync(std::move(request));
        succeeded = co_await running;
        superseded = !succeeded;
    } catch (const std::exception& e) {
        qCWarning(lcEffect) << "the preview failed:" << e.what();
    }
    // Timed whatever the outcome; only a run that ended well is reported.
    const PreviewOutcome outcome{succeeded, stopwatch.elapsed()};
    if (!self) {
        co_return outcome;
    }
    tryProcessingTime = outcome.milliseconds;
    m_lastRunSucceeded = succeeded;
    if (!succeeded && !superseded) {
        // A failed run leaves the page usable; a superseded one leaves the
        // indicator to the newer run.
        HidLoading();
        editor_close->setEnabled(true);
        done->setEnabled(true);
        DrawBtn->setEnabled(isClickToEffect);
    }
    co_return outcome;
}

std::shared_ptr<MyImage> Effect::GradedIfAsked(const std::shared_ptr<MyImage>& result)
{
    if (!m_table.gradientColorIsClick || m_gradient.stops().isEmpty()) {
        return result;
    }
    const double w = parentGridSwapChain->width() > 0 ? parentGridSwapChain->width() : result->PixelWidth();
    const double h = parentGridSwapChain->height() > 0 ? parentGridSwapChain->height() : result->PixelHeight();
    const double percent = resolutionPercent > 0 ? resolutionPercent : 1.0;
    return GradientColorFilter::LinerGradientFilter(result, parametrs, m_gradient.stops().front().second,
                                                    m_gradient.stops().back().second, w, h, percent);
}

void Effect::ShowResult(std::size_t level, const std::shared_ptr<MyImage>& result)
{
    const std::size_t count = working._source_images.size();
    const bool last = level + 1 == count;
    const std::shared_ptr<MyImage> shown = last ? GradedIfAsked(result) : result;
    if (last && count == 1 && shown != result) {
        working._dest_images.front() = shown;
    }
    parentGridSwapChain->Blending(*shown);
    m_lastShown = shown;
    if (level > 0 || count == 1) {
        BtnsActive();
    }
}

void Effect::Regrade()
{
    if (working._source_images.empty() || !parentGridSwapChain->HasScene()) {
        return;
    }
    try {
        const std::shared_ptr<MyImage> graded = GradedIfAsked(working._source_images.back());
        working._dest_images.back() = graded;
        parentGridSwapChain->Blending(*graded);
        m_lastShown = graded;
    } catch (const std::exception& e) {
        qCWarning(lcEffect) << "the gradient could not be drawn:" << e.what();
    }
}

void Effect::BtnsActive()
{
    if (IsClone) {
        resetBtn->setEnabled(false);
        ApplyBtn->setEnabled(false);
        IsClone = false;
    }
    if (isApply) {
        resetBtn->setEnabled(true);
    }
    if (!clikcToNoun) {
        ApplyBtn->setEnabled(true);
    } else {
        ApplyBtn->setEnabled(false);
        resetBtn->setEnabled(false);
    }
    HidLoading();
    editor_close->setEnabled(true);
    done->setEnabled(true);
    DrawBtn->setEnabled(true);
}

void Effect::PanelSetingsEffectSlider()
{
    EffectSettingsBinding::Flags flags;
    if (!m_table.sliderNameChek.isEmpty()) {
        flags.sliderNameChek = m_table.sliderNameChek;
    }
    flags.ShearEffectIsworq = m_table.ShearEffectIsworq;
    flags.sunlesstanIsworq = m_table.sunlesstanIsworq;
    m_binding->PanelSetingsEffectSlider(flags, m_table.gradientColorIsClick ? &m_gradient : nullptr);
}

void Effect::DrawBtn_Toggled(bool checked)
{
    isDrawMode = checked;
    if (checked) {
        ToolTip::RemoveToolTip(LayoutGrid);
        isToolTipOpened = false;
        parentGridSwapChain->DrawBtn_Checked();
        menugrid->hide();
        Grid2->show();
    } else {
        parentGridSwapChain->DrawBtn_Unchecked();
        Grid2->hide();
        menugrid->show();
    }
}

// --- apply, reset ---

void Effect::DonApplayOriginalEffect()
{
    isApply = true;
    ApplyBtn->setEnabled(false);
    resetBtn->setEnabled(false);
}

QCoro::Task<void> Effect::ApplyBtn_Click_1()
{
    const QPointer<Effect> self = this;
    parentGridSwapChain->CollapseEffectCursor();
    QElapsedTimer stopwatch;
    stopwatch.start();
    RefreshBtn->setEnabled(false);
    DrawBtn->setEnabled(false);
    parentGridSwapChain->ClinDesctoqElementsMinusIventFunk();
    DonApplayOriginalEffect();
    ShowLoading();
    bool applied = false;
    try {
        // A preview still running would write into the buffers being
        // replaced.
        auto settling = m_pipeline->SettleAsync();
        co_await settling;
        if (!self) {
            co_return;
        }
        const MyImage result = parentGridSwapChain->DoneApplyCreat();
        const std::shared_ptr<MyImage> top = working._source_images.back();
        CopyPixels(result, *top);
        CopyPixels(result, *working._dest_images.back());
        working._source_images = working.mipmap->CreatBuffersListThisImage(top);
        parentGridSwapChain->ApplyFinished(*top);
        m_lastShown = top;
        applied = true;
    } catch (const std::exception& e) {
        qCWarning(lcEffect) << "apply failed:" << e.what();
    }
    HidLoading();
    applyProcessingTime = stopwatch.elapsed();
    Photo_Info().effects_applied += 1;
    const std::shared_ptr<MyImage> top = working._source_images.back();
    AnalyticsLogger::Instance().EffectApply(EffectKey(_menuIndexOld, _itemIndexOld), top->PixelHeight(),
                                            top->PixelWidth(), double(applyProcessingTime), DefoultSettings, true,
                                            false);
    if (applied) {
        isChange = true;
        gridSettings->hide();
        // The draw toggle stays off until another effect is chosen: its hint
        // would point at nothing and cover the picture's top.
        ToolTip::RemoveToolTip(LayoutGrid);
        isToolTipOpened = false;
        try {
            PanelOfMask->SetSelectedItemState(-1, _menuIndexCopy);
        } catch (const std::out_of_range&) {
        }
    } else {
        // The page stays usable: the effect can be applied again.
        ApplyBtn->setEnabled(true);
        resetBtn->setEnabled(true);
        DrawBtn->setEnabled(true);
        Report(AppResources::error_message_something_wrong());
    }
    co_return;
}

QCoro::Task<void> Effect::resetBtn_Click_1()
{
    const QPointer<Effect> self = this;
    ApplyBtn->setEnabled(false);
    resetBtn->setEnabled(false);
    DrawBtn->setEnabled(false);
    if (m_pipeline) {
        auto settling = m_pipeline->SettleAsync();
        co_await settling;
        if (!self) {
            co_return;
        }
    }
    const std::shared_ptr<MyImage> top = working._source_images.back();
    CopyPixels(*top, *working._dest_images.back());
    parentGridSwapChain->ResetEffect(*top);
    m_lastShown = top;
    parentGridSwapChain->ClinDesctoqElementsMinusIventFunk();
    gridSettings->hide();
    if (_itemIndex != 0) {
        try {
            PanelOfMask->SetSelectedItemState(-1, _menuIndexCopy);
        } catch (const std::out_of_range&) {
        }
    }
}

// --- save and close ---

QCoro::Task<bool> Effect::Save()
{
    const QPointer<Effect> self = this;
    if (DrawBtn->isChecked()) {
        // Done in draw mode only leaves draw mode.
        isDrawMode = false;
        DrawBtn->setChecked(false);
        co_return false;
    }
    if (!DestinationPipe || working._source_images.empty() || m_disposed) {
        co_return false;
    }
    done->setEnabled(false);
    editor_close->setEnabled(false);
    QElapsedTimer stopwatch;
    stopwatch.start();
    DonApplayOriginalEffect();
    bool handed = false;
    try {
        if (isChange) {
            auto settling = m_pipeline->SettleAsync();
            co_await settling;
            if (!self) {
                co_return false;
            }
            auto saving = SaveComposedResultAsync(*parentGridSwapChain, working, SourceImageFile);
            IO::WFile file = co_await saving;
            if (!self) {
                co_return false;
            }
            DestinationPipe->Write(std::move(file));
        } else {
            DestinationPipe->Write(SourceImageFile);
        }
        handed = true;
    } catch (const std::exception& e) {
        qCWarning(lcEffect) << "save failed:" << e.what();
    }
    if (!self) {
        co_return handed;
    }
    applyProcessingTime = stopwatch.elapsed();
    Photo_Info().effects_applied += 1;
    const std::shared_ptr<MyImage> top = working._source_images.back();
    AnalyticsLogger::Instance().EffectApply(EffectKey(_menuIndexOld, _itemIndexOld), top->PixelHeight(),
                                            top->PixelWidth(), double(applyProcessingTime), DefoultSettings, false,
                                            false);
    if (handed) {
        DisposeDrawing();
    } else {
        // The scene stays: the user can try again or go on editing.
        done->setEnabled(true);
        editor_close->setEnabled(true);
        Report(AppResources::error_message_something_wrong());
    }
    co_return handed;
}

QCoro::Task<bool> Effect::Close()
{
    const QPointer<Effect> self = this;
    if (!editor_close->isEnabled() && m_ready) {
        co_return false;
    }
    if (DrawBtn->isChecked()) {
        parentGridSwapChain->ResetInvertButtne();
        isDrawMode = false;
        DrawBtn->setChecked(false);
        co_return false;
    }
    auto closing = EditorComponent::Close();
    const bool left = co_await closing;
    if (left && self) {
        done->setEnabled(false);
        DisposeDrawing();
    }
    co_return left;
}

// --- IEffectPageHooks ---

void Effect::CollapseEffectCursor() { parentGridSwapChain->CollapseEffectCursor(); }

QPointF Effect::EffectCentre() const { return parentGridSwapChain->EffectCentre(); }

void Effect::CursorInitTransform(const Parametrs& param) { parentGridSwapChain->CursorInitTransform(param); }

void Effect::ResetForNone()
{
    parentGridSwapChain->ResetCursorForNone();
    if (!isApply || !working.wbOrigine || working._source_images.empty()) {
        return;
    }
    // Back to the picture as the page was opened with it.
    const std::shared_ptr<MyImage> top = working._source_images.back();
    if (working.wbOrigine->ImageBuffer().size() == top->ImageBuffer().size()) {
        CopyPixels(*working.wbOrigine, *top);
        working._source_images = working.mipmap->CreatBuffersListThisImage(top);
        parentGridSwapChain->SetSourceImage(*top);
    }
    isApply = false;
}

void Effect::SetCurentBlendmode(int32_t blendMode)
{
    curentBlendmode = blendMode;
    parentGridSwapChain->SetCurentBlendmode(static_cast<LumetraC::BlendModes>(blendMode));
}

std::shared_ptr<MyImage> Effect::LastSourceImage()
{
    return working._source_images.empty() ? nullptr : working._source_images.back();
}

void RegisterEffectPage()
{
    Platform::PageRegistry::Register<Effect>(QStringLiteral("Effect"));
}

}  // namespace Quorbel::Editor::Effects
