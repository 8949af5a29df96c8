/*
 * Runs the effect page: a choice in the catalogue becomes parameters, is previewed on a set of
 * source and destination images, and is then applied, reset or handed over on Done.
 * PanelOfMask_ItemSelected drives this: it has the table fill parametrs, lays kept settings over
 * them, sets up the sliders and awaits PreviewAsync, whose levels come back through ShowLevel.
 * Many steps are coroutines that can resume after the page was destroyed, which is why they hold a
 * QPointer to it. The waiting look and the applied picture are published as runtime members, so a
 * restored session can pick them up.
 */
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
#include "platform/ui/PageRegistry.h"
#include "shell/window/AppModel.h"
#include "shell/pages/SuspendAttribute.h"
#include "shell/popups/ShowMessage.h"
#include "shell/window/SessionChanges.h"
#include "foundation/settings/LocalStorageManager.h"
#include "texts/AppResources.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>
#include <utility>
#include <vector>

namespace Quorbel::Editor::Effects {
namespace {

Q_LOGGING_CATEGORY(lcEffect, "quorbel.effects.page")

using Extension::Attibute::IRuntimeMembers;
using Extension::Attibute::MemberInfo;

// Compared with the Key of EfectCategoris::Entry, so both spellings have to stay equal for the
// branches for "None" to run.
const QString NoneTitle = QStringLiteral("None");

// Keys of the ChosenLook map. ChosenLookState writes them, PanelOfEffect and LayKeptSettings read
// them, so after renaming one a state saved earlier loses that part.
const QString LookMenuKey = QStringLiteral("menu");
const QString LookItemKey = QStringLiteral("item");
const QString LookValuesKey = QStringLiteral("values");
const QString LookColorsKey = QStringLiteral("colors");
const QString LookCheckedKey = QStringLiteral("checked");

// A list of numbers as the session keeps it: text, comma-separated (the
// session holds no lists).
template <class T>
QString WrittenNumbers(const std::vector<T>& numbers)
{
    QStringList written;
    for (const T number : numbers) {
        // Going through double lets one template serve float values and colour bytes: the bytes 12
        // and 200 give "12,200". Six significant digits are kept, so 0.1234567 is written as
        // 0.123457.
        written << QString::number(double(number));
    }
    return written.join(QLatin1Char(','));
}

// Read back; false when an entry is no number, so that a spoilt state lays
// nothing.
template <class T>
bool ReadNumbers(const QVariant& kept, std::vector<T>& into)
{
    // Empty parts are skipped, so a missing entry reads as an empty list and still returns true;
    // LayKeptSettings then decides by the size whether it fits.
    const QString text = kept.toString();
    std::vector<T> read;
    for (const QString& entry : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const double value = entry.toDouble(&ok);
        if (!ok) {
            return false;
        }
        read.push_back(static_cast<T>(value));
    }
    // Assigned only after the last entry was read, so a failure halfway leaves the caller's vector
    // as it was.
    into = std::move(read);
    return true;
}

}  // namespace

Effect::Effect(QWidget* parent) : EffectToolPage(parent, QStringLiteral("Effect"), lcEffect())
{
    InitializeComponent();
}

// A run under way ends without showing anything more.
Effect::~Effect() { CancelPreviews(); }

// The steps depend on each other: the picture row, the draw panel, the menu and the bottom ad
// section are built in that order against one vertical layout, and the connections come last
// because they use the widgets made before.
void Effect::InitializeComponent()
{
    QVBoxLayout* layout = BuildRoot();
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
    // All three groups share the one cell and differ only in alignment. The toggle therefore stays
    // centred on the panel; in an ordinary row it would shift with the widths of its neighbours.
    auto* top = new QGridLayout(Top_panel);
    top->addLayout(leftSide, 0, 0, Qt::AlignLeft);
    top->addWidget(DrawBtn, 0, 0, Qt::AlignHCenter);
    top->addLayout(rightSide, 0, 0, Qt::AlignRight);

    BuildWorkArea();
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
    RefreshBtn = BuildDrawPanel(*layout, [this](QHBoxLayout& draw) {
        LinearGradientBtn = ToolPageLayout::ModeButton(AppResources::gen_linear(), Grid2);
        RadialGradientBtn = ToolPageLayout::ModeButton(AppResources::gen_radial(), Grid2);
        draw.addWidget(LinearGradientBtn);
        draw.addWidget(RadialGradientBtn);
    });

    BuildMenu(*layout);

    adSection = new QWidget(LayoutRoot);
    layout->addWidget(adSection);
    // FillAdSections relies on the layouts made here: it tests them for emptiness and puts the ads
    // into them.
    for (QWidget* section : {adSectionLeft, adSectionRight, adSection}) {
        auto* box = new QVBoxLayout(section);
        box->setContentsMargins(0, 0, 0, 0);
        section->hide();
    }

    FinishView(RefreshBtn);
    ConnectDrawPanel();
    BindSettings();
}

// Adds the gradient buttons, the chosen centre and the blend mode to what the base class connects.
// The gradient buttons come from the BuildDrawPanel callback, so this has to run after it.
void Effect::ConnectDrawPanel()
{
    EffectToolPage::ConnectDrawPanel(RefreshBtn);
    EffectPreview* preview = parentGridSwapChain;
    connect(LinearGradientBtn, &QToolButton::clicked, preview, &EffectPreview::LinearGradientBtn_Click);
    connect(RadialGradientBtn, &QToolButton::clicked, preview, &EffectPreview::RadialBtn_Click);
    connect(preview, &EffectPreview::EffectCentreChosen, this, [this](QPointF centre) {
        // A centre picked by hand departs from the table's values, so DefoultSettings is cleared,
        // as in LayKeptSettings, before a new run starts.
        DefoultSettings = false;
        parametrs.effectCursorX = centre.x();
        parametrs.effectCursorY = centre.y();
        FireAndForget(AsincApplyEffectShout());
    });
    connect(gridSettings->Blend, &Controls::BlendControl::OnSelectBlend, this,
            [this](QObject*, const Controls::BlendEventArgs& e) {
                // Kept ahead of the scene test, so the mode is remembered even while there is
                // nothing to blend.
                curentBlendmode = static_cast<int32_t>(e.BlendMode);
                if (!parentGridSwapChain->HasScene()) {
                    return;
                }
                parentGridSwapChain->SetCurentBlendmode(e.BlendMode);
                // A new mode needs no new effect run: the picture last shown is simply blended
                // again.
                if (m_lastShown) {
                    parentGridSwapChain->Blending(*m_lastShown);
                }
            });
}

// Whatever is not Erase, Draw or LinearGradient ends at the radial button, so a further MaskTool
// value would need its own case here.
QToolButton* Effect::ToolButton(MaskTool tool) const
{
    return tool == MaskTool::Erase            ? OriginalBtn
           : tool == MaskTool::Draw           ? MaskBtn
           : tool == MaskTool::LinearGradient ? LinearGradientBtn
                                              : RadialGradientBtn;
}

// Extends the base class's list with members marked by SuspendAttribute. The getters and setters
// take any IRuntimeMembers and cast it by reference, so one handed a different kind of page throws
// std::bad_cast.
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
        // Text such as "3" converts as well; a value that is no number throws before
        // lastCategoryIndex is touched.
        const int index = value.toInt(&ok);
        if (!ok) {
            throw std::invalid_argument("lastCategoryIndex: a number is needed");
        }
        self(page).lastCategoryIndex = index;
    };
    members.push_back(std::move(category));

    MemberInfo applied{QStringLiteral("AppliedPicture"), MemberInfo::Kind::Property, false, marker, {}, {}};
    applied.Get = [](const IRuntimeMembers& page) {
        return QVariant(dynamic_cast<const Effect&>(page).AppliedPictureState());
    };
    applied.Set = [self](IRuntimeMembers& page, const QVariant& value) {
        self(page).SetAppliedPictureState(value.toString());
    };
    members.push_back(std::move(applied));

    MemberInfo look{QStringLiteral("ChosenLook"), MemberInfo::Kind::Property, false, marker, {}, {}};
    look.Get = [](const IRuntimeMembers& page) { return QVariant(dynamic_cast<const Effect&>(page).ChosenLookState()); };
    // A value that is no map arrives as an empty map, not as an error.
    look.Set = [self](IRuntimeMembers& page, const QVariant& value) { self(page).SetChosenLookState(value.toMap()); };
    members.push_back(std::move(look));
    return members;
}

// Gives one of three answers: the kept map while the page is still opening, an empty map when no
// look waits for Apply, and otherwise the indices with the values, colours and check mark now in
// parametrs.
QVariantMap Effect::ChosenLookState() const
{
    // Not set up yet: the look it was given is still to be chosen.
    if (!m_ready) {
        return m_keptLook;
    }
    if (!m_lookPending) {
        return {};
    }
    QVariantMap state{{LookMenuKey, _menuIndexOld}, {LookItemKey, _itemIndexOld}, {LookCheckedKey, parametrs.isChek}};
    if (parametrs.defaultValue) {
        state.insert(LookValuesKey, WrittenNumbers(*parametrs.defaultValue));
    }
    state.insert(LookColorsKey, WrittenNumbers(parametrs.colorList));
    return state;
}

// Lays the kept values, colours and check mark over those the table has just put in parametrs. The
// first call uses the kept look up, even when the indices differ, so choosing the same entry again
// later starts from the table's values.
void Effect::LayKeptSettings()
{
    const QVariantMap kept = std::exchange(m_keptLook, {});
    // Both indices have to agree, the item counted from 1 as in _itemIndex: a look kept for menu
    // 2, item 4 is not laid on menu 2, item 5.
    if (kept.value(LookMenuKey).toInt() != _menuIndex || kept.value(LookItemKey).toInt() != _itemIndex) {
        return;
    }
    // Only what still fits the look as the table now gives it.
    std::vector<float> values;
    // A list of another length is dropped as a whole: three kept values against four in the table
    // leave all four unchanged.
    if (parametrs.defaultValue && ReadNumbers(kept.value(LookValuesKey), values)
        && values.size() == parametrs.defaultValue->size()) {
        parametrs.defaultValue = std::move(values);
    }
    std::vector<uint8_t> colors;
    if (ReadNumbers(kept.value(LookColorsKey), colors) && colors.size() == parametrs.colorList.size()) {
        parametrs.colorList = std::move(colors);
    }
    // Without this test a state lacking the key would read as false and clear a mark the table had
    // set.
    if (kept.contains(LookCheckedKey)) {
        parametrs.isChek = kept.value(LookCheckedKey).toBool();
    }
    DefoultSettings = false;
}

// The return pipe is filled before the base class loads, since that is where the page takes up a
// tool's answer. When the kept file no longer exists, loading goes on without it.
void Effect::LoadState(LoadStateEventArgs& e)
{
    // Looks applied before the run broke off: the page opens on the picture
    // they made, as on a tool's answer, so that Done hands it over.
    if (!m_keptApplied.isEmpty()) {
        const IO::WFile kept(m_keptApplied);
        if (QFile::exists(kept.FileFullPath())) {
            ComponentReturnImagePipe().Write(kept);
            // Remembered just as KeepAppliedAsync does after a fresh Apply.
            m_appliedPicture = m_keptApplied;
        } else {
            qCWarning(lcEffect) << "the applied picture kept for the session is gone:" << m_keptApplied;
        }
    }
    EffectToolPage::LoadState(e);
}

// Saves the applied picture to a temporary file and remembers its path. ApplyBtn_Click_1 starts it
// without waiting, so one save may still be under way when the next begins.
QCoro::Task<void> Effect::KeepAppliedAsync()
{
    const QPointer<Effect> self = this;
    // Numbers the saves so that only the newest counts: if save 1 ends after save 2 has begun,
    // m_appliedWrites is already 2 and the path of save 1 is dropped.
    const int write = ++m_appliedWrites;
    // A copy: a later Apply writes into the page's own buffer.
    const auto picture = std::make_shared<const MyImage>(*working._source_images.back());
    try {
        auto saving = picture->SaveToTempFileAsPixelBufferAsync();
        const IO::WFile file = co_await saving;
        if (!self || write != m_appliedWrites) {
            co_return;
        }
        m_appliedPicture = file.FilePath();
        // Comes after the assignment, so that a state saved in answer finds the new path.
        SessionChanges::Notify();
    } catch (const std::exception& e) {
        // The page goes on; only a kill from now on loses the applied looks.
        qCWarning(lcEffect) << "the applied picture was not kept for the session:" << e.what();
    }
}

// Records whether a chosen look still waits for Apply, which decides whether ChosenLookState has
// anything to save. Setting the value it already has sends no notification.
void Effect::SetLookPending(bool pending)
{
    if (m_lookPending == pending) {
        return;
    }
    m_lookPending = pending;
    // The choice may land well after the press that made it.
    SessionChanges::Notify();
}

// --- lifecycle ---

void Effect::Report(const QString& message)
{
    // A ShowError handler, when one is set, takes the place of the message popup.
    if (ShowError) {
        ShowError(message);
    } else {
        ShowMessage::ShowErrorMessage(message);
    }
}

// Puts an ad into each section that has none: on a phone only the one at the bottom, elsewhere
// also the two beside the picture. Until AppModel is initialized the page counts as not being on a
// phone.
void Effect::FillAdSections()
{
    const bool phone = AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone();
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
        // Lets the method run on every navigation without stacking a second ad in the same
        // section.
        if (!slot.section->layout()->isEmpty()) {
            continue;
        }
        // Caught slot by slot, so one failing ad neither keeps the other sections empty nor stops
        // the page from opening.
        try {
            Platform::AdControl* ad = AdvertisingManager::Instance().GetAdControl(slot.size, AdUnitEnum::editorComponent);
            slot.section->layout()->addWidget(ad);
            slot.section->layout()->setAlignment(ad, Qt::AlignCenter);
            // The section takes room only while it holds an ad.
            QWidget* section = slot.section;
            // The section is also the context object, so both connections end when it is destroyed
            // and the captured pointer is not used after that.
            connect(ad, &Platform::AdControl::AdRefreshed, section, [section] { section->show(); });
            connect(ad, &Platform::AdControl::ErrorOccurred, section, [section] { section->hide(); });
        } catch (const std::exception& e) {
            qCInfo(lcEffect) << "no ad slot:" << e.what();
        }
    }
}

// Shows the source picture with fresh parameters, loads the cursor picture and finishes the
// opening. The answer is 1 on every normal path, including the one where the page vanished
// meanwhile, so it tells the caller nothing about success.
QCoro::Task<int32_t> Effect::OnNavigatedTo()
{
    const QPointer<Effect> self = this;
    FillAdSections();
    parametrs = Parametrs();
    m_lastShown.reset();
    // The last image of the list is the full-size one. The list must not be empty here, as back()
    // has no answer for that.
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
    // Tested a second time because a failed load arrives here through the handler above, and the
    // page may have been destroyed while it ran.
    if (!self) {
        co_return 1;
    }
    OriginalBtn->setChecked(true);
    RefreshBtn->setEnabled(false);
    auto finishing = FinishOpeningAsync();
    co_await finishing;
    co_return 1;
}

// --- catalogue ---

QCoro::Task<void> Effect::PanelOfEffect()
{
    const QPointer<Effect> self = this;
    // Made on the first call only, so a later call keeps categorisIndex, which
    // PanelOfMask_ItemSelected consults before it loads thumbnails.
    if (!m_catalogue) {
        m_catalogue = std::make_unique<EffectCatalogueMenu>(*PanelOfMask, *EffectsEngine::Statics(), m_overlays);
    }
    EffectCatalogueMenu::Restore restore;
    restore.lastCategoryIndex = lastCategoryIndex;
    if (!DefoultParams.isEmpty()) {
        restore.DefoultParams = DefoultParams;
    }
    restore.PresetEffect = PresetEffect;
    // A look kept when the run broke off is the one the user had chosen last.
    if (m_keptLook.contains(LookMenuKey) && m_keptLook.contains(LookItemKey)) {
        // The names are crossed here: "menu" carries the position in the list and "item" the
        // category. A look kept as menu 2, item 4 becomes position 3 of category 2, since kept
        // items count from 1. The kept map itself stays, because LayKeptSettings needs its values
        // once the entry is chosen.
        restore.DefoultParams = QVariantMap{{QStringLiteral("menu"), m_keptLook.value(LookItemKey).toInt() - 1},
                                            {QStringLiteral("item"), m_keptLook.value(LookMenuKey).toInt()}};
    }
    // Each acts once.
    DefoultParams.clear();
    PresetEffect.clear();
    // These callbacks may run while the build is being awaited, so each tests self before it
    // touches the page.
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
        if (self)
            ConnectMenu();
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

QString Effect::EntryKey(int32_t menuIndex, int32_t itemIndex) const
{
    return EfectCategoris::Entry(menuIndex, itemIndex).Value;
}

// Takes one announcement of the menu from choice to finished preview. Choices do not queue: one
// that arrives while another is being handled is dropped. The flag that does this is lowered after
// the try block, however that ended, as long as the page still exists.
QCoro::Task<void> Effect::PanelOfMask_ItemSelected(EffectChooserEventArgs e)
{
    if (blockCategorySelector) {
        co_return;
    }
    blockCategorySelector = true;
    const QPointer<Effect> self = this;
    try {
        // The exception serves as an early exit: it lands in the empty handler below and still
        // reaches the line that lowers blockCategorySelector, which a plain co_return would skip
        // and so leave the menu dead.
        if (blocFiltersClick) {
            throw OperationCanceledException();
        }
        DefoultSettings = true;
        // The menu counts entries from 0 and the page from 1: position 3 becomes 4, and a category
        // alone, announced as -1, becomes 0.
        _itemIndex = e.ItemIndex + 1;
        _menuIndex = e.MenuIndex;
        lastCategoryIndex = e.MenuIndex;
        if (e.ItemIndex == -1) {
            isClickToEffect = false;
            // A category not yet in categorisIndex gets its thumbnails now, when it is opened,
            // with the loading sign up meanwhile.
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
        // The copies hold the last real entry. Opening another category overwrites _menuIndex and
        // _itemIndex but leaves before this point, so Apply and Reset can still return the menu to
        // the category the effect came from.
        _itemIndexCopy = _itemIndex;
        _menuIndexCopy = _menuIndex;
        const QString title = EfectCategoris::Entry(_menuIndex, _itemIndex).Key;
        if (title == QStringLiteral("Tiny Planet") || title == QStringLiteral("Color Splash")) {
            // Raised before the wait, so that a later choice is cancelled at the top for as long
            // as it stays set.
            blocFiltersClick = true;
            // The tool's result becomes the page's picture: no look waits.
            SetLookPending(false);
            auto opening =
                OpenComponent(title == QStringLiteral("Tiny Planet") ? TinyPlanetPage : ColorSplashPage, {});
            co_await opening;
            throw OperationCanceledException();
        }
        BeginChosenEffect();
        resetBtn->setEnabled(false);
        // Cleared before the table is asked, so that what the flags hold afterwards belongs to
        // this entry. PanelSetingsEffectSlider and GradedIfAsked act on them.
        m_table.ShearEffectIsworq = false;
        m_table.sunlesstanIsworq = false;
        m_table.gradientColorIsClick = false;
        m_table.sliderNameChek.clear();

        // The table may put the picture back ("None") and the new run reuses
        // the buffers: nothing of an earlier run may still be at work on them.
        auto settling = m_pipeline->SettleAsync();
        co_await settling;
        if (!self) {
            co_return;
        }
        // The order counts from here on: the table sets the parameters, the kept settings replace
        // what still fits, and only then are the sliders set up.
        m_table.InitializeEffectsParamsParalel(_menuIndex, _itemIndex, parametrs);
        m_gradient = m_table.gradientBrushChanges;
        LayKeptSettings();
        PanelSetingsEffectSlider();
        if (gridSettings->cb) {
            // With signals blocked, setting the mark from code does not run the handlers meant for
            // a user's click.
            const QSignalBlocker quiet(gridSettings->cb);
            gridSettings->cb->setChecked(parametrs.isChek);
        }
        if (title == NoneTitle) {
            // "None" runs nothing: its result is the picture itself.
            for (std::size_t i = 0; i < working._source_images.size(); ++i) {
                // One index walks both lists, so _dest_images must hold at least as many images as
                // _source_images.
                CopyPixels(*working._source_images[i], *working._dest_images[i]);
            }
        }
        auto previewing = PreviewAsync();
        const PreviewOutcome tried = co_await previewing;
        if (!self) {
            co_return;
        }
        CountTried(tried, EffectKey(_menuIndex, _itemIndex), *working._dest_images.back());
        isChange = true;
        if (title == NoneTitle) {
            BackToNone();
            gridSettings->Blend->hide();
            OriginalBtn->setChecked(true);
            ToolTip::RemoveToolTip(LayoutGrid);
            isToolTipOpened = false;
        }
        ShowGradientToolTip();
        gridSettings->Blend->SetBlendMode(QStringLiteral("Normal"));
        isFirstTimeSelected = false;
        // "None" leaves nothing to apply, so no look is saved for it; any other entry that gets
        // this far now waits for Apply.
        SetLookPending(title != NoneTitle);
    } catch (const OperationCanceledException&) {
        // The selection ends here by design.
    } catch (const std::exception& failure) {
        qCWarning(lcEffect) << "the effect could not be chosen:" << failure.what();
        if (self) {
            SetLookPending(false);
            SelectionFailed();
        }
    }
    if (self) {
        blockCategorySelector = false;
    }
}

// Offers the hint about drawing a gradient, at most once at a time and only while the draw toggle
// can be used.
void Effect::ShowGradientToolTip()
{
    if (!DrawBtn->isEnabled() || isToolTipOpened) {
        return;
    }
    // Starts at 0 for the case that no count is stored yet. The hint appears six times in all:
    // stored counts 0 to 5 let it through, and the sixth showing writes 6, which stops the
    // seventh.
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

// With no entry chosen (index 0) the answer is the source picture, otherwise the full-size
// destination image that holds the effect's result.
std::shared_ptr<MyImage> Effect::SubToolPicture() const
{
    return _itemIndexOld == 0 ? working._source_images.back() : working._dest_images.back();
}

// --- preview ---

QCoro::Task<std::shared_ptr<MyImage>> Effect::AsincApplyEffectShout()
{
    // Runs a preview and answers with the full-size destination image, or null when the page is
    // gone or has no such image. Whether the run succeeded is recorded by PreviewEnded, not by
    // this answer.
    const QPointer<Effect> self = this;
    auto previewing = PreviewAsync();
    co_await previewing;
    if (!self || working._dest_images.empty()) {
        co_return std::shared_ptr<MyImage>();
    }
    std::shared_ptr<MyImage> full = working._dest_images.back();
    co_return full;
}

void Effect::PreviewStarting(EffectPreviewPipeline::Request&)
{
    // Apply and Reset hide the settings, so each new run brings them back.
    gridSettings->show();
}

// Shows one level of a running preview. With three source images the levels are 0, 1 and 2, and
// only level 2, the full-size one, is given the gradient.
void Effect::ShowLevel(std::size_t level, const std::shared_ptr<MyImage>& result)
{
    const std::size_t count = working._source_images.size();
    const bool last = level + 1 == count;
    const std::shared_ptr<MyImage> shown = last ? GradedIfAsked(result) : result;
    // With a single level the graded picture also replaces the stored result, so later readers of
    // _dest_images get what is on screen.
    if (last && count == 1 && shown != result) {
        working._dest_images.front() = shown;
    }
    parentGridSwapChain->Blending(*shown);
    m_lastShown = shown;
    // With several levels the buttons wait for the second one. A single level is first and last at
    // once, and without the second test they would stay disabled.
    if (level > 0 || count == 1) {
        BtnsActive();
    }
}

void Effect::PreviewEnded(bool succeeded, bool)
{
    m_lastRunSucceeded = succeeded;
}

// Hands back the very same pointer unless the table marked the entry as a gradient and the
// gradient has stops; ShowLevel compares the pointers to learn whether a new picture was made.
std::shared_ptr<MyImage> Effect::GradedIfAsked(const std::shared_ptr<MyImage>& result)
{
    if (!m_table.gradientColorIsClick || m_gradient.stops().isEmpty()) {
        return result;
    }
    // A view without width or height is replaced by the picture's own pixel size, and a percentage
    // of 0 or less by 1.0, so the filter is never given a zero size for the view.
    const double w = parentGridSwapChain->width() > 0 ? parentGridSwapChain->width() : result->PixelWidth();
    const double h = parentGridSwapChain->height() > 0 ? parentGridSwapChain->height() : result->PixelHeight();
    const double percent = resolutionPercent > 0 ? resolutionPercent : 1.0;
    // Only the colours of the first and the last stop reach the filter; stops between them have no
    // influence.
    return GradientColorFilter::LinerGradientFilter(result, parametrs, m_gradient.stops().front().second,
                                                    m_gradient.stops().back().second, w, h, percent);
}

// Draws the gradient anew without running the engine. It starts from the source picture and not
// from the last result, so that successive changes of colour do not pile up.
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

// Sets Apply and Reset once a usable level is on screen. Later blocks override earlier ones: with
// isApply and clikcToNoun both set, Reset is enabled first and ends up disabled.
void Effect::BtnsActive()
{
    if (IsClone) {
        resetBtn->setEnabled(false);
        ApplyBtn->setEnabled(false);
        // Good for one call only; the next level shown no longer finds it set.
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
    EndBusy(true);
}

// Passes on what the table left in m_table for the current entry, so it has to run after
// InitializeEffectsParamsParalel. A null gradient tells the binding that the entry uses none.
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

// Swaps the catalogue for the draw panel and back. Entering draw mode also removes the hint, whose
// own action is to switch this mode on.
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
    // From now on ResetForNone knows that the source picture may have to be put back, and
    // BtnsActive may offer Reset. Both buttons go off so that a second press cannot start another
    // apply meanwhile.
    isApply = true;
    ApplyBtn->setEnabled(false);
    resetBtn->setEnabled(false);
}

// Clears the drawing aids away, applies the painted look and, on success, returns the menu to the
// category alone so that another effect can be laid on top.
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
    auto applying = ApplyPaintedAsync();
    const bool applied = co_await applying;
    if (!self) {
        co_return;
    }
    if (applied) {
        // The result now lies in the source images, so a later change of blend mode starts from it
        // and not from the old preview.
        m_lastShown = working._source_images.back();
    }
    HidLoading();
    applyProcessingTime = stopwatch.elapsed();
    CountApplied(true);
    if (applied) {
        isChange = true;
        SetLookPending(false);
        // Started without waiting, so the page is ready for the next effect while the file is
        // still being written.
        auto keeping = KeepAppliedAsync();
        FireAndForget(std::move(keeping));
        gridSettings->hide();
        // The draw toggle stays off until another effect is chosen: its hint
        // would point at nothing and cover the picture's top.
        ToolTip::RemoveToolTip(LayoutGrid);
        isToolTipOpened = false;
        try {
            // The -1 chooses the category without an entry. The menu throws for a category it
            // lacks, and that must not turn an apply that already succeeded into a failure.
            PanelOfMask->SetSelectedItemState(-1, _menuIndexCopy);
        } catch (const std::out_of_range& error) {
            qCInfo(lcEffect) << "Effect::ApplyBtn_Click_1 carried on after"
                             << Quorbel::Diagnostics::ExceptionText(error);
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

// Drops the look being tried and shows the source picture again. Effects applied earlier stay,
// since they are already part of that picture.
QCoro::Task<void> Effect::resetBtn_Click_1()
{
    const QPointer<Effect> self = this;
    ApplyBtn->setEnabled(false);
    resetBtn->setEnabled(false);
    DrawBtn->setEnabled(false);
    if (m_pipeline) {
        // A run still at work could write into the destination buffer after the copy below and
        // bring the dropped effect back, so it is brought to an end first.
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
    SetLookPending(false);
    // At 0 the menu already stands on a category without an entry and needs no further call.
    if (_itemIndex != 0) {
        try {
            PanelOfMask->SetSelectedItemState(-1, _menuIndexCopy);
        } catch (const std::out_of_range& error) {
            qCInfo(lcEffect) << "Effect::resetBtn_Click_1 carried on after"
                             << Quorbel::Diagnostics::ExceptionText(error);
        }
    }
}

// --- save and close ---

QCoro::Task<bool> Effect::Save()
{
    // The answer tells whether the picture was handed over. In draw mode the first press answers
    // false, so a second one is needed to finish.
    const QPointer<Effect> self = this;
    if (DrawBtn->isChecked()) {
        // Done in draw mode only leaves draw mode.
        isDrawMode = false;
        DrawBtn->setChecked(false);
        co_return false;
    }
    if (!CanHandOver()) {
        co_return false;
    }
    DonApplayOriginalEffect();
    auto handing = HandOverAsync();
    const bool handed = co_await handing;
    if (!self) {
        co_return handed;
    }
    // Counted whether or not it was handed over.
    CountApplied(false);
    // After a failed hand-over the page goes on, and the drawing with it, so it is released only
    // on success.
    if (handed) {
        DisposeDrawing();
    }
    co_return handed;
}

// --- IEffectPageHooks ---

void Effect::CollapseEffectCursor() { parentGridSwapChain->CollapseEffectCursor(); }

QPointF Effect::EffectCentre() const { return parentGridSwapChain->EffectCentre(); }

void Effect::CursorInitTransform(const Parametrs& param) { parentGridSwapChain->CursorInitTransform(param); }

// Choosing "None" also undoes the effects applied since the page opened. Without an earlier Apply
// the source images need no change, and only the cursor is reset.
void Effect::ResetForNone()
{
    parentGridSwapChain->ResetCursorForNone();
    if (!isApply || !working.wbOrigine || working._source_images.empty()) {
        return;
    }
    // Back to the picture as the page was opened with it.
    const std::shared_ptr<MyImage> top = working._source_images.back();
    // The pixels are copied only between buffers of equal size; otherwise the source images stay
    // as they are.
    if (working.wbOrigine->ImageBuffer().size() == top->ImageBuffer().size()) {
        CopyPixels(*working.wbOrigine, *top);
        // The smaller levels were made from the applied picture, so the list is rebuilt from the
        // restored one; otherwise early preview levels would still show the applied effects.
        working._source_images = working.mipmap->CreatBuffersListThisImage(top);
        parentGridSwapChain->SetSourceImage(*top);
    }
    isApply = false;
}

// Stores the mode and passes it to the view. Unlike the handler in ConnectDrawPanel, it does not
// blend the last picture again.
void Effect::SetCurentBlendmode(int32_t blendMode)
{
    curentBlendmode = blendMode;
    parentGridSwapChain->SetCurentBlendmode(static_cast<LumetraC::BlendModes>(blendMode));
}

std::shared_ptr<MyImage> Effect::LastSourceImage()
{
    // Null while no picture is loaded, as back() on an empty list would be undefined.
    return working._source_images.empty() ? nullptr : working._source_images.back();
}

// Uses the same name that the constructor hands to EffectToolPage, and has to be called before a
// page of that name is asked for.
void RegisterEffectPage()
{
    Platform::PageRegistry::Register<Effect>(QStringLiteral("Effect"));
}

}  // namespace Quorbel::Editor::Effects
