/*
 * Offers ready-made variants of one picture and passes the chosen one to the editor, or opens the
 * tool that makes it. The constructor lists the titles, LoadState starts the build, and the build
 * fills the entries one by one through SetVariant while the heavy work runs on a pool. Results
 * find their entry by title, because rows can disappear during the build. The page may be
 * destroyed while a coroutine waits, so each coroutine keeps a QPointer to it and tests that
 * before using members again. Edit and Save both go through StoreSelected, which writes a
 * variant's file when it is first needed.
 */
#include "editor/autoedit/AutoEditPage.h"

#include "core/async/FireAndForget.h"
#include "core/files/RunOnPool.h"
#include "editor/core/Editor.h"
#include "editor/toolpages/TempPng.h"
#include "editor/toolpages/ToolPageChrome.h"
#include "effects-core/EfectCategoris.h"
#include "effects-core/EffectsEngine.h"
#include "platform/activation/ActivationFactory.h"
#include "platform/tool-libraries/Tintora/AutoEditUtils.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageRegistry.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "shell/widgets/AutoImage.h"
#include "shell/widgets/LoadingControl.h"
#include "shell/widgets/ThemeIcon.h"
#include "shell/pages/SuspendAttribute.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"

#include <QDebug>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace Quorbel::Editor {

namespace {

const QString None = QStringLiteral("None");
const QString ColorAdjust = QStringLiteral("Color Adjust");
const QString ColorSplash = QStringLiteral("Color Splash");
const QString SmartBlur = QStringLiteral("Smart Blur");
const QString LightCross = QStringLiteral("Light Cross");
const QString BlackAndWhite = QStringLiteral("B&W");
const QString Popart = QStringLiteral("Popart");

// A variant's name as the list shows it, in the user's language; the title
// itself stays the variant's name in the effect catalogue and in analytics.
QString ShownTitle(const QString& title)
{
    // The table holds functions rather than texts, so the wording is fetched at each call and not
    // frozen at the first one.
    static const std::vector<std::pair<const QString*, QString (*)()>> texts{
        {&None, &AppResources::gen_none},
        {&ColorAdjust, &AppResources::auto_edit_color_adjust},
        {&ColorSplash, &AppResources::effect_color_splash},
        {&SmartBlur, &AppResources::effect_smart_blur},
        {&LightCross, &AppResources::effect_tranquil},
        {&BlackAndWhite, &AppResources::effect_bw_orig},
        {&Popart, &AppResources::effect_popart1},
    };
    for (const auto& [name, text] : texts)
        if (*name == title)
            return text();
    return title;
}

// One engine variant: its item and the call that makes it from src into dst.
struct EngineVariant {
    // A reference, so it must name one of the constants above; a temporary string would be gone by
    // the time the title is used.
    const QString& title;
    std::function<void(Filterwerk::IEffectsWrapperStatics&, const QImage& src, QImage& dst)> make;
};

// Expands to eight arguments: byte count, pixels, width and height of the source, then the same
// for the destination. constBits leaves a shared source image undetached, while bits gives
// writable pixels. Both parameters are evaluated several times, so pass plain names.
#define QUORBEL_AUTO_EDIT_PIXELS(src, dst)                                                                        \
    static_cast<uint32_t>(src.sizeInBytes()), src.constBits(), src.width(), src.height(),                       \
        static_cast<uint32_t>(dst.sizeInBytes()), dst.bits(), dst.width(), dst.height()

// The effects are made in this order. Each title must also occur in the constructor's table, or
// SetVariant finds no row and silently drops the image.
const std::vector<EngineVariant>& EngineVariants()
{
    using S = Filterwerk::IEffectsWrapperStatics;
    static const std::vector<EngineVariant> variants{
        {SmartBlur,
         [](S& e, const QImage& s, QImage& d) {
             Platform::Invoke(&e, &S::effect_smartblur, QUORBEL_AUTO_EDIT_PIXELS(s, d), 50, 50, 25, true, -1);
         }},
        {LightCross,
         [](S& e, const QImage& s, QImage& d) {
             Platform::Invoke(&e, &S::effect_tranquil, QUORBEL_AUTO_EDIT_PIXELS(s, d), 50, 50, 25, true, -1);
         }},
        {BlackAndWhite,
         [](S& e, const QImage& s, QImage& d) {
             Platform::Invoke(&e, &S::effect_blackandwhite, QUORBEL_AUTO_EDIT_PIXELS(s, d), 0, 0, true, -1);
         }},
        {Popart,
         [](S& e, const QImage& s, QImage& d) {
             Platform::Invoke(&e, &S::effect_popart, QUORBEL_AUTO_EDIT_PIXELS(s, d), 10.0f, 300.0f, 220.0f, 60.0f,
                              -5.0f, true, -1);
         }},
    };
    return variants;
}

#undef QUORBEL_AUTO_EDIT_PIXELS

Filterwerk::IEffectsWrapperStatics* CurrentEngine()
{
    return AutoEditPage::Engine ? AutoEditPage::Engine() : Effects::EffectsEngine::Statics();
}

} // namespace

// One row of the list. imageList and the list widget keep the same rows in the same order, so a
// single index serves both; whatever changes one has to change the other. A null variant means it
// has not been made yet.
struct AutoEditPage::Entry {
    std::unique_ptr<AutoImage> item = std::make_unique<AutoImage>();
    QImage variant;
    // Set once the variant was written (or, for "None", is the picture's file).
    bool stored = false;
};

AutoEditPage::AutoEditPage(QWidget* parent) : EditorComponent(parent)
{
    InitializeComponent();
    // Pairs each title with the page that Edit opens for it and that page's start parameters. The
    // order here is the order on screen.
    const std::vector<std::pair<QString, TypeParam>> table{
        {None, {QStringLiteral("Editor"), {}}},
        {ColorAdjust, {QStringLiteral("AdjustPage"), {}}},
        {ColorSplash, {QStringLiteral("TintoraPage"), {}}},
        {SmartBlur, {QStringLiteral("Effect"), EffectSelection(SmartBlur)}},
        {LightCross, {QStringLiteral("Effect"), EffectSelection(LightCross)}},
        {BlackAndWhite, {QStringLiteral("Effect"), EffectSelection(BlackAndWhite)}},
        {Popart, {QStringLiteral("Effect"), EffectSelection(Popart)}},
    };
    for (const auto& [title, page] : table) {
        auto entry = std::make_unique<Entry>();
        entry->item->SetTitle(title);
        entry->item->SetPagesArray(page);
        auto* row = new QListWidgetItem(ShownTitle(title), ImageListViewHorizontal);
        row->setTextAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        row->setSizeHint(QSize(120, 116));
        imageList.push_back(std::move(entry));
    }
    // Comes after the loop because the change of row calls Selector_OnSelectionChanged, which
    // ignores an index that has no entry yet.
    ImageListViewHorizontal->setCurrentRow(0);
    isSelect = 0;
    UpdateEditButton();
}

AutoEditPage::~AutoEditPage() = default;

void AutoEditPage::InitializeComponent()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    const ToolPageChrome::DoneClose chrome = ToolPageChrome::AddDoneClose(*this, *root, this);
    editor_close = chrome.close;
    done = chrome.done;
    EditButtun = new QPushButton(ToolPageChrome::Localized("gen_edit", "Edit"), chrome.row);
    ThemeIcon::Dress(*EditButtun, QStringLiteral("edit-image"));
    EditButtun->setObjectName(QStringLiteral("EditButtun"));
    if (auto* row = qobject_cast<QBoxLayout*>(chrome.row->layout()))
        row->insertWidget(row->count() - 1, EditButtun);
    connect(EditButtun, &QPushButton::clicked, this, [this] { FireAndForget(EditButton_click()); });

    auto* panel = new QWidget(this);
    auto* picture = new QGridLayout(panel);
    picture->setContentsMargins(0, 0, 0, 0);
    OriginImage = new Platform::ImageView(panel);
    OriginImage->setMinimumSize(160, 120);
    loadingControl = new LoadingControl(panel);
    // Both widgets share one grid cell, so the loading control lies over the picture instead of
    // beside it.
    picture->addWidget(OriginImage, 0, 0);
    picture->addWidget(loadingControl, 0, 0);
    root->addWidget(panel, 1);

    ImageListViewHorizontal = new QListWidget(this);
    ImageListViewHorizontal->setObjectName(QStringLiteral("ImageListViewHorizontal"));
    ImageListViewHorizontal->setFlow(QListView::LeftToRight);
    ImageListViewHorizontal->setViewMode(QListView::IconMode);
    ImageListViewHorizontal->setMovement(QListView::Static);
    ImageListViewHorizontal->setWrapping(false);
    ImageListViewHorizontal->setIconSize(QSize(96, 72));
    ImageListViewHorizontal->setSpacing(4);
    // A long name takes a second line rather than being cut short.
    ImageListViewHorizontal->setWordWrap(true);
    ImageListViewHorizontal->setFixedHeight(136);
    root->addWidget(ImageListViewHorizontal);
    connect(ImageListViewHorizontal, &QListWidget::currentRowChanged, this,
            &AutoEditPage::Selector_OnSelectionChanged);
    loadingControl->SetIsVisible(true);
}

QVariantMap AutoEditPage::EffectSelection(const QString& effectTitle)
{
    const auto [menu, item] = EfectCategoris::GetEffectIndex(effectTitle);
    // (0, 0) is the first header, never an effect: no such title.
    if (item <= 0)
        return {};
    // The pair changes places: a catalogue index of (1, 4) becomes "menu" 3 and "item" 1.
    // Subtracting one leaves out the header at position 0.
    return {{QStringLiteral("menu"), item - 1}, {QStringLiteral("item"), menu}};
}

QStringList AutoEditPage::Titles() const
{
    QStringList titles;
    for (const auto& entry : imageList)
        titles << entry->item->Title();
    return titles;
}

QImage AutoEditPage::Variant(int index) const
{
    // A null image is the answer both for an index outside the list and for a variant that is not
    // made yet.
    return index >= 0 && std::size_t(index) < imageList.size() ? imageList[std::size_t(index)]->variant : QImage();
}

const AutoImage* AutoEditPage::Item(int index) const
{
    return index >= 0 && std::size_t(index) < imageList.size() ? imageList[std::size_t(index)]->item.get() : nullptr;
}

int AutoEditPage::IndexOf(const QString& title) const
{
    for (std::size_t i = 0; i < imageList.size(); ++i)
        if (imageList[i]->item->Title() == title)
            return int(i);
    return -1;
}

std::vector<Extension::Attibute::MemberInfo> AutoEditPage::RuntimeMembers() const
{
    using Extension::Attibute::IRuntimeMembers;
    using Extension::Attibute::MemberInfo;
    auto members = EditorComponent::RuntimeMembers();
    const Extension::Attibute::AttributeList marker{std::make_shared<const SuspendAttribute>()};
    MemberInfo opened{QStringLiteral("OpenedTool"), MemberInfo::Kind::Property, false, marker, {}, {}};
    opened.Get = [](const IRuntimeMembers& p) { return QVariant(dynamic_cast<const AutoEditPage&>(p).m_openedTool); };
    opened.Set = [](IRuntimeMembers& p, const QVariant& v) { dynamic_cast<AutoEditPage&>(p).m_openedTool = v.toBool(); };
    members.push_back(std::move(opened));
    MemberInfo selected{QStringLiteral("IsSelect"), MemberInfo::Kind::Property, false, marker, {}, {}};
    selected.Get = [](const IRuntimeMembers& p) { return QVariant(dynamic_cast<const AutoEditPage&>(p).isSelect); };
    selected.Set = [](IRuntimeMembers& p, const QVariant& v) {
        auto& page = dynamic_cast<AutoEditPage&>(p);
        // A restored index is forced into the present list: with seven entries, 9 becomes 6 and -1
        // becomes 0. isSelect is set directly because the widget sends no signal when its row does
        // not change.
        page.isSelect = qBound(0, v.toInt(), int(page.imageList.size()) - 1);
        page.ImageListViewHorizontal->setCurrentRow(page.isSelect);
    };
    members.push_back(std::move(selected));
    return members;
}

void AutoEditPage::LoadState(LoadStateEventArgs&)
{
    // Leaving without a pick asks nothing.
    isChange = false;
    // The activation opens the add page for it; whatever waits in the pipe
    // is looked at when that page comes back here.
    if (TextIsWaiting())
        return;
    // Back from a tool this page opened: its result goes straight on to the
    // editor. Only such a tool counts; anything else in the pipe is not ours.
    if (m_openedTool && DestinationPipe && !DestinationPipe->IsEmpty()) {
        // Cleared before leaving, so that one result is forwarded only once.
        m_openedTool = false;
        // Queued, so the page leaves after LoadState has returned and not in the middle of it.
        // With the page as context, the call is dropped if the page is destroyed first.
        QMetaObject::invokeMethod(this, [this] { LeaveToEditor(); }, Qt::QueuedConnection);
        return;
    }
    // A tool that came back without a result lands here too: its mark is removed and the variants
    // are built as on a first visit.
    m_openedTool = false;
    FireAndForget(BuildAsync());
}

void AutoEditPage::OnActivate()
{
    EditorComponent::OnActivate();
    ListenTextPipe();
}

bool AutoEditPage::TextIsWaiting() const { return DestinationPipe && !Editor::TextCreatorPipe().IsEmpty(); }

void AutoEditPage::ListenTextPipe()
{
    if (!TextIsWaiting())
        return;
    // The add page answers through the editor's pipe, as a tool opened by Edit.
    m_openedTool = true;
    get_PageFrame()->Navigate(QStringLiteral("AddPage"),
                              QVariantMap{{QStringLiteral("TextReturnPipe"), Editor::TextCreatorPipe().Name()},
                                          {QStringLiteral("DestinationPipe"), DestinationPipe->Name()},
                                          {QStringLiteral("SourceImageFile"), FileToParameter(SourceImageFile)}});
}

QCoro::Task<void> AutoEditPage::BuildAsync()
{
    const QPointer<AutoEditPage> self = this;
    if (isFirst) {
        try {
            auto resizing = ResizeImageIfLarge(SourceImageFile);
            const std::optional<IO::WFile> source = co_await resizing;
            if (!self)
                co_return;
            if (!source)
                throw std::runtime_error("the picture cannot be read");
            m_source = *source;
            auto decoding = DecodeUprightOnPoolAsync(m_source);
            // One fixed format of four bytes per pixel for the source matches the destination
            // images created later, so both buffers handed to an engine call have the same size
            // and layout.
            const QImage picture = (co_await decoding).convertToFormat(QImage::Format_ARGB32);
            if (!self)
                co_return;
            OriginImage->SetSource(picture);
            // The unedited picture is entered first, so there is something to choose while the
            // others are still being made.
            SetVariant(None, picture);
            auto adjusting = MakeAdjust(picture);
            co_await adjusting;
            if (!self)
                co_return;
            auto effects = GetEffect(picture);
            co_await effects;
            if (!self)
                co_return;
            // Reached only if nothing was thrown up to here; otherwise the flag stays set and the
            // next LoadState on this page builds again. MakeAdjust handles its own standard
            // exceptions, so a failed adjustment does not count as a failure here.
            isFirst = false;
        } catch (const Platform::ActivationException& e) {
            // The variants made so far stay; the user learns why the rest
            // are missing.
            qInfo() << "The auto edit variants stopped:" << e.what();
            ShowMessage::ShowErrorMessage(AppResources::error_effects_engine_not_started());
        } catch (const std::exception& e) {
            qInfo() << "The auto edit variants stopped:" << e.what();
        }
    }
    // An exception can arrive after the page is gone. That is why the handlers above touch no
    // members and the test is repeated before the lines below do.
    if (!self)
        co_return;
    // Set after a failure as well: it means that the build has ended, not that it succeeded.
    m_built = true;
    loadingControl->SetIsVisible(false);
    loadingControl->hide();
}

QCoro::Task<void> AutoEditPage::MakeAdjust(const QImage& picture)
{
    const QPointer<AutoEditPage> self = this;
    bool adjusted = false;
    try {
        QFile stream(m_source.FileFullPath());
        if (!stream.open(QIODevice::ReadOnly))
            throw std::runtime_error("the picture cannot be read");
        // Shared ownership, because the pool jobs hold a copy and may still be running when the
        // page goes away.
        auto utils = std::make_shared<Tintora::AutoEditUtils>();
        // Only the address of the local file is passed. The file lives in the coroutine's frame
        // and so stays open across both waits below; moving it into a narrower scope would leave a
        // dangling pointer.
        utils->GetStream(&stream);
        const QSize size = picture.size();
        auto analysing = IO::Detail::RunOnPoolAsync([utils, size] {
            utils->StreamToBitmap();
            QImage bitmap(size, QImage::Format_ARGB32);
            utils->SaveAdjustedImage(bitmap);
            return bitmap;
        });
        QImage adjustedPicture = co_await analysing;
        if (!self)
            co_return;
        SetVariant(ColorAdjust, std::move(adjustedPicture));
        // From here on a failure costs only the splash; the handler below then keeps the Color
        // Adjust row.
        adjusted = true;
        // Continues with the state the first job left in utils. It starts only after that job has
        // finished, so two jobs never work on the object at once.
        auto splashing = IO::Detail::RunOnPoolAsync([utils, size] {
            QImage bitmap(size, QImage::Format_ARGB32);
            utils->SaveAutoEditedSplash(bitmap);
            return bitmap;
        });
        QImage splash = co_await splashing;
        if (!self)
            co_return;
        SetVariant(ColorSplash, std::move(splash));
        // Read when no pool job is using utils any more. EditButton_click later passes these
        // values to the tool.
        contrast = static_cast<float>(utils->GetContrast());
        brightness = static_cast<float>(utils->GetBrightness());
    } catch (const std::exception& e) {
        if (!self)
            co_return;
        qInfo() << "The automatic adjustment failed:" << e.what();
        // Without the adjusted picture the splash has nothing to come from.
        if (!adjusted)
            RemoveItem(ColorAdjust);
        RemoveItem(ColorSplash);
    }
}

QCoro::Task<void> AutoEditPage::GetEffect(const QImage& picture)
{
    const QPointer<AutoEditPage> self = this;
    Filterwerk::IEffectsWrapperStatics* const engine = CurrentEngine();
    // One call at a time, each shown before the next starts.
    for (const EngineVariant& variant : EngineVariants()) {
        // The variant can be captured by reference because the table is static. The picture is
        // captured by value, which shares the pixels without copying them and keeps them alive for
        // the job.
        auto making = IO::Detail::RunOnPoolAsync([engine, &variant, picture] {
            QImage destination(picture.size(), QImage::Format_ARGB32);
            // A new QImage has undefined pixels; the fill gives the engine a known starting state.
            destination.fill(Qt::transparent);
            variant.make(*engine, picture, destination);
            return destination;
        });
        // An exception from the engine call is not caught here. It passes on to BuildAsync and
        // ends the loop, so the variants after this one are not made.
        QImage made = co_await making;
        if (!self)
            co_return;
        SetVariant(variant.title, std::move(made));
    }
}

void AutoEditPage::SetVariant(const QString& title, QImage image)
{
    // The row is looked up anew for each result, since a removal shifts the rows behind it. A
    // title that is no longer listed is ignored.
    const int index = IndexOf(title);
    if (index < 0)
        return;
    QListWidgetItem* row = ImageListViewHorizontal->item(index);
    const QPixmap thumbnail = QPixmap::fromImage(
        image.scaled(ImageListViewHorizontal->iconSize(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The chosen variant keeps its colours: the list marks it by its title.
    QIcon icon(thumbnail);
    icon.addPixmap(thumbnail, QIcon::Selected);
    row->setIcon(icon);
    imageList[std::size_t(index)]->variant = std::move(image);
    // If this row was chosen before its image existed, the view still shows the previous picture,
    // so the selection is run again.
    if (index == isSelect)
        Selector_OnSelectionChanged(index);
    UpdateEditButton();
}

void AutoEditPage::RemoveItem(const QString& title)
{
    const int index = IndexOf(title);
    if (index < 0)
        return;
    // Taking the item out would report a new current row while the widget is already one row
    // shorter than imageList, and the handler would then pick the wrong entry. Signals stay off
    // until both agree again.
    const QSignalBlocker quiet(ImageListViewHorizontal);
    // takeItem gives up ownership of the row, so it has to be deleted here.
    delete ImageListViewHorizontal->takeItem(index);
    imageList.erase(imageList.begin() + index);
    // Keeps the same entry chosen when an earlier one goes: with 3 chosen, removing 1 gives 2. If
    // the chosen entry itself is removed, the choice returns to the first row. A choice before the
    // removed row stays as it is.
    if (isSelect >= index)
        isSelect = qMax(0, isSelect == index ? 0 : isSelect - 1);
    ImageListViewHorizontal->setCurrentRow(isSelect);
    UpdateEditButton();
}

void AutoEditPage::Selector_OnSelectionChanged(int index)
{
    // Qt reports -1 when no row is current.
    if (index < 0 || std::size_t(index) >= imageList.size())
        return;
    isSelect = index;
    const QImage& shown = imageList[std::size_t(index)]->variant;
    // For a variant still being made the old picture remains; SetVariant calls this method again
    // once the image is there.
    if (!shown.isNull())
        OriginImage->SetSource(shown);
    UpdateEditButton();
}

void AutoEditPage::UpdateEditButton()
{
    // Item returns null for a bad index, which switches the button off.
    const AutoImage* item = Item(isSelect);
    EditButtun->setEnabled(item && item->Title() != None
                           && Platform::PageRegistry::IsRegistered(item->PagesArray().Type));
}

QCoro::Task<std::optional<IO::WFile>> AutoEditPage::StoreSelected()
{
    const QPointer<AutoEditPage> self = this;
    // Held by pointer because the entry's index may shift while its file is being written. Entries
    // are allocated on the heap, so removing another one does not move this one.
    Entry* const entry = isSelect >= 0 && std::size_t(isSelect) < imageList.size() ? imageList[std::size_t(isSelect)].get()
                                                                                   : nullptr;
    if (!entry || entry->variant.isNull())
        co_return std::nullopt;
    // A second Edit or Done on the same variant reuses the file instead of writing it again.
    if (entry->stored)
        co_return entry->item->SourceFile();
    // The picture itself goes on as its own file, with nothing re-encoded.
    if (entry->item->Title() == None) {
        entry->item->SetSourceFile(m_source);
        entry->stored = true;
        // A copy: QCoro's task moves from a non-const lvalue it is given,
        // which would empty the page's own source.
        co_return IO::WFile(m_source);
    }
    auto saving = SaveToTempPngAsync(entry->variant);
    IO::WFile file = co_await saving;
    if (!self)
        co_return std::nullopt;
    entry->item->SetSourceFile(file);
    // Set only after the wait, so a write that throws leaves the variant unstored and the next
    // attempt writes it again.
    entry->stored = true;
    co_return file;
}

QCoro::Task<void> AutoEditPage::EditButton_click()
{
    const QPointer<AutoEditPage> self = this;
    const AutoImage* item = Item(isSelect);
    // The method is public and can be called without a click, so the button's state is tested here
    // too.
    if (!item || !EditButtun->isEnabled() || !DestinationPipe)
        co_return;
    AnalyticsLogger::Instance().AutoEditApply();
    // The result is not looked at: the tool receives m_source, the unedited picture, so a variant
    // without a file does not hold Edit back.
    auto storing = StoreSelected();
    co_await storing;
    if (!self)
        co_return;
    const TypeParam page = item->PagesArray();
    QVariant parameters = page.param;
    // Only a page without parameters of its own gets the measured values. Brightness and contrast
    // are scaled by 100, so 0.25 is sent as 25; hue goes out unscaled.
    if (!parameters.isValid())
        parameters = QVariantMap{{QStringLiteral("Brightness"), double(brightness) * 100},
                                 {QStringLiteral("Contrast"), double(contrast) * 100},
                                 {QStringLiteral("Hue"), double(hue)}};
    // Set before navigating, so that the mark is already there when the page's state is kept on
    // leaving.
    m_openedTool = true;
    // Both pipe parameters name this page's own destination, so the tool's result arrives where
    // LoadState looks for it on the way back.
    const QString pipe = DestinationPipe->Name();
    get_PageFrame()->Navigate(page.Type, QVariantMap{{QStringLiteral("DestinationImagePipe"), pipe},
                                                     {QStringLiteral("DestinationPipe"), pipe},
                                                     {QStringLiteral("SourceImageFile"), FileToParameter(m_source)},
                                                     {QStringLiteral("DefoultParams"), parameters}});
}

QCoro::Task<bool> AutoEditPage::Save()
{
    const QPointer<AutoEditPage> self = this;
    if (!DestinationPipe)
        co_return false;
    auto storing = StoreSelected();
    std::optional<IO::WFile> file = co_await storing;
    // No file means that the chosen variant is not made yet; nothing is written to the pipe in
    // that case.
    if (!self || !file)
        co_return false;
    // A newly written PNG knows nothing of where the picture came from, so origin and sticker mark
    // are carried over from the editor's picture. This has to happen before Write, and it changes
    // only the local copy, not the file kept in the entry.
    file->OriginSources = SourceImageFile.OriginSources;
    file->IsSticker = SourceImageFile.IsSticker;
    DestinationPipe->Write(*file);
    AnalyticsLogger::Instance().AutoEditApply();
    co_return true;
}

} // namespace Quorbel::Editor
