#include "editor/core/EditorComponent.h"
#include <exception>
#include <QLoggingCategory>
#include "core/diagnostics/DebugText.h"
#include "editor/core/TimedLoadingOverlay.h"
#include "editor/core/HandedOverPicture.h"

#include "api/client/Merovant.h"
#include "controls/ads/AdvertisingManager.h"
#include "controls/popups/ConfirmActionPopup.h"
#include "platform/ads/AdControl.h"
#include "core/async/FireAndForget.h"
#include "core/files/IOException.h"
#include "core/files/RunOnPool.h"
#include "core/files/TempStream.h"
#include "core/files/WFileParameter.h"
#include "core/imaging/BitmapBin.h"
#include "core/imaging/ImageDecoder.h"
#include "core/imaging/PictureReadAhead.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "foundation/analytics/AnalyticsSessionIds.h"
#include "platform/ui/ScreenNames.h"
#include "shell/window/AppModel.h"
#include "shell/widgets/PageActions.h"
#include "foundation/info/QuorbelConst.h"
#include "shell/pages/SuspendAttribute.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QBoxLayout>
#include <QGuiApplication>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

#include <cmath>

namespace {
Q_LOGGING_CATEGORY(lcEditorComponentCaught, "quorbel.editor.core")
} // namespace

namespace Quorbel::Editor {
namespace {

// The program's one decoder, so that a tool sees the pixels the editor
// showed and a file that cannot open fails for the same reason everywhere.
QImage DecodeUpright(QIODevice& stream)
{
    return Imaging::ImageDecoder::Decode(stream.readAll());
}

} // namespace

EditorComponent::EditorComponent(QWidget* parent) : CorePage(parent) {}

double EditorComponent::ResolutionFactorFor(int scalePercent)
{
    switch (scalePercent) {
    case 120: return 1.2;
    case 140: return 1.4;
    case 150: return 1.5;
    case 160: return 1.6;
    case 180: return 1.8;
    case 225: return 2.25;
    default: return 1.0;
    }
}

double EditorComponent::GetResolutionPercent()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? ResolutionFactorFor(static_cast<int>(std::lround(screen->devicePixelRatio() * 100))) : 1.0;
}

void EditorComponent::EditorComponent_SizeChanged()
{
    resolutionPercent = GetResolutionPercent();
}

QString EditorComponent::SetVisualState(QWidget* page)
{
    const QWidget* window = page->window();
    const QString state = window->width() < window->height() ? QStringLiteral("Portrait") : QStringLiteral("Landscape");
    page->setProperty("VisualState", state);
    return state;
}

QCoro::Task<double> EditorComponent::DesctopScaleCalculate(QWidget* element)
{
    const QPixmap probe = element->grab(QRect(0, 0, 100, 100));
    co_return probe.width() / 100.0;
}

void EditorComponent::showEvent(QShowEvent* event)
{
    CorePage::showEvent(event);
    if (!event->spontaneous() && !m_loaded) {
        m_loaded = true;
        // Every view is built by now; the page's own icons came first.
        PageActions::Dress(*this);
        EditorComponent_Loaded();
    }
}

void EditorComponent::resizeEvent(QResizeEvent* event)
{
    CorePage::resizeEvent(event);
    EditorComponent_SizeChanged();
}

void EditorComponent::EditorComponent_Loaded()
{
    static const QStringList ownAdPages{"AdjustPage", "CollageEditor", "CropPage", "CurvePage", "Effect",
                                        "ShapeMask",  "MaskPage",      "Driftel",  "SquareFit"};
    const QString className = Platform::ScreenNames::TypeOf(*this);
    if (ownAdPages.contains(objectName()) || ownAdPages.contains(className) || m_adRow)
        return;
    auto* grid = qobject_cast<QBoxLayout*>(layout());
    if (!grid || grid->direction() != QBoxLayout::TopToBottom)
        return;
    const bool online = IsOnline ? IsOnline() : Merovant::IsInternetWithoutMessage();
    if (!online)
        return;
    QTimer::singleShot(0, this, [this] {
        auto* grid = qobject_cast<QBoxLayout*>(layout());
        if (!grid || m_adRow)
            return;
        m_adRow = new QWidget(this);
        m_adRow->setObjectName(QStringLiteral("AdRow"));
        m_adRow->setAttribute(Qt::WA_StyledBackground);
        m_adRow->setStyleSheet(QStringLiteral("#AdRow { background: black; }"));
        auto* row = new QVBoxLayout(m_adRow);
        row->setContentsMargins(0, 0, 0, 0);
        const bool phone = AppModel::IsInitialized() && AppModel::CurrentModel().IsPhone();
        try {
            Platform::AdControl* ad = AdvertisingManager::Instance().GetAdControl(
                phone ? AdsBannerEnum::Banner320_50 : AdsBannerEnum::Banner728_90, AdUnitEnum::editorComponent);
            row->addWidget(ad, 0, Qt::AlignHCenter);
        } catch (const std::exception&) {
            // No ad slot: the row stays empty and takes no room.
        }
        grid->addWidget(m_adRow);
    });
}

EditorComponent::~EditorComponent() = default;

Analytics::PhotoInfo& EditorComponent::Photo_Info()
{
    static Analytics::PhotoInfo photoInfo;
    return photoInfo;
}

IO::Pipe<QString> EditorComponent::ImageSourcesPipe()
{
    return IO::Pipe<QString>(QStringLiteral("ImageSourcesPipe"));
}

void EditorComponent::done_Click(QAbstractButton* sender)
{
    FireAndForget(DoneAsync(sender));
}

QCoro::Task<void> EditorComponent::DoneAsync(QAbstractButton* sender)
{
    if (isHandle)
        co_return;
    isHandle = true;
    const QPointer<QAbstractButton> button = sender;
    const QPointer<EditorComponent> self = this;
    if (button)
        button->setEnabled(false);
    TimedLoadingOverlay overlay;
    bool saved = false;
    try {
        saved = co_await Save();
    } catch (const std::exception&) {
        // A tool that fails to save stays open, as if it had answered false.
        saved = false;
    }
    if (self && saved) {
        LogItemOpen();
        LeaveToEditor();
    }
    overlay.End();
    // A page that has handed its result over stays guarded, its button off: a
    // second Done before it is gone must not save again. A save that ends
    // without waiting gets here inside the click itself.
    if (!saved && button)
        button->setEnabled(true);
    if (self && !saved)
        isHandle = false;
}

void EditorComponent::close_Click()
{
    FireAndForget(CloseClickAsync());
}

QCoro::Task<void> EditorComponent::CloseClickAsync()
{
    if (isHandle)
        co_return;
    isHandle = true;
    const QPointer<EditorComponent> self = this;
    bool left = false;
    try {
        left = co_await Close();
    } catch (const std::exception& error) {
        qCInfo(lcEditorComponentCaught) << "EditorComponent::CloseClickAsync carried on after"
                                        << Quorbel::Diagnostics::ExceptionText(error);
    }
    if (self && !left)
        isHandle = false;
}

QCoro::Task<bool> EditorComponent::AskWhetherToDiscard()
{
    if (AskToDiscard) {
        auto asking = AskToDiscard();
        co_return co_await asking;
    }
    auto asking = ConfirmActionPopup::AskToDiscardChanges();
    co_return co_await asking;
}

QCoro::Task<bool> EditorComponent::Close()
{
    if (isChange) {
        const QPointer<EditorComponent> self = this;
        auto asking = AskWhetherToDiscard();
        const bool confirmed = co_await asking;
        if (!confirmed || !self)
            co_return false;
    }
    LogItemOpen();
    LeaveToEditor();
    co_return true;
}

QCoro::Task<bool> EditorComponent::Save()
{
    co_return false;
}

void EditorComponent::GoBack(BackKeyPressedEventArgs& e)
{
    e.Handled = true;
    if (s_isResize)
        return;
    close_Click();
}

void EditorComponent::CurrentModel_BackKeyPressd(BackKeyPressedEventArgs& e)
{
    GoBack(e);
}

void EditorComponent::LogItemOpen()
{
    if (s_editorItem.isEmpty())
        return;
    AnalyticsLogger::Instance().EditorItemOpen(QStringLiteral("editor_menu_item_click"), s_editorItem,
                                               AnalyticsSessionIds::editor_sid,
                                               AnalyticsSessionIds::overlay_session_id);
}

void EditorComponent::LeaveToEditor()
{
    if (NavigationHelper* helper = GetNavigationHelper())
        helper->GoBack();
}

namespace {

// The size of the picture as it is shown, turned by its orientation tag,
// from its header alone; throws the decoder's reason when the data would not
// open.
QSize UprightSize(QIODevice& stream, Imaging::ImageDecoder::Completeness completeness =
                                         Imaging::ImageDecoder::Completeness::Whole)
{
    return Imaging::ImageDecoder::Inspect(stream.readAll(), completeness);
}

// The editing limit's size for a picture of this upright size, or nothing
// when it is within the limit.
std::optional<QSize> ReducedSize(QSize upright)
{
    if (!upright.isValid() || upright.isEmpty())
        throw std::runtime_error("not a picture");
    if (QuorbelConst::IsLowerOrEqualThenMaxSize(upright.width(), upright.height()))
        return std::nullopt;
    // The shape of the upright picture: a photo turned by its tag is reduced
    // as it is shown.
    return QuorbelConst::ImageMaxSize(double(upright.width()) / upright.height(), false);
}

// A new temporary file for the reduced copy of file, with its flags and
// origin. The user's photo (or a read-only package file) stays as it is.
IO::WFile ReducedCopyOf(const IO::WFile& file)
{
    IO::WFile copy = IO::TempStream::GenerateTempFile();
    copy.OriginSources = file.OriginSources;
    copy.IsSticker = file.IsSticker;
    copy.IsCameraCaptured = file.IsCameraCaptured;
    return copy;
}

QCoro::Task<void> NothingToWait() { co_return; }

} // namespace

QCoro::Task<std::optional<IO::WFile>> EditorComponent::ResizeImageIfLarge(IO::WFile file)
{
    s_isResize = true;
    TimedLoadingOverlay overlay;
    std::optional<IO::WFile> result;
    try {
        QByteArray bytes;
        std::optional<QSize> reduced;
        {
            auto opening = file.OpenAsync();
            const std::unique_ptr<QIODevice> stream = co_await opening;
            reduced = ReducedSize(UprightSize(*stream));
            if (reduced) {
                stream->seek(0);
                bytes = stream->readAll();
            }
        }
        if (!reduced) {
            result = file;
        } else {
            auto decoding = IO::Detail::RunOnPoolAsync(
                [bytes = std::move(bytes), size = *reduced] { return Imaging::ImageDecoder::DecodeScaled(bytes, size); });
            QImage picture = co_await decoding;
            IO::WFile copy = ReducedCopyOf(file);
            auto writing = Imaging::BitmapBin::WritePngAsync(std::move(picture), copy);
            co_await writing;
            result = std::move(copy);
        }
    } catch (const std::exception&) {
        result.reset();
    }
    overlay.End();
    s_isResize = false;
    co_return result;
}

QCoro::Task<std::optional<EditorComponent::WorkingPicture>> EditorComponent::OpenWorkingPictureAsync(IO::WFile file)
{
    // The loading overlay and IsResize hold while the picture is decoded, not
    // while its copy is written.
    struct Resizing {
        Resizing() { s_isResize = true; }
        ~Resizing() { s_isResize = false; }
        Resizing(const Resizing&) = delete;
        Resizing& operator=(const Resizing&) = delete;
        TimedLoadingOverlay overlay;
    } const resizing;
    // A tool's result the tool still holds as a picture needs no decoding.
    std::optional<QImage> handed = HandedOverPicture::Take(file);
    if (handed && !ReducedSize(handed->size())) {
        auto nothing = NothingToWait();
        co_return WorkingPicture{std::move(*handed), std::move(file), std::move(nothing), false, {}};
    }
    QByteArray bytes;
    {
        auto opening = file.OpenAsync();
        const std::unique_ptr<QIODevice> stream = co_await opening;
        // Read whole, a file larger than a picture may take would only fail
        // after a long read, with no word of why.
        if (stream->size() > Imaging::ImageDecoder::MaxFileSize())
            throw IO::FileTooLargeException(file.FileFullPath(), stream->size());
        bytes = stream->readAll();
    }
    // A JPEG whose data stops early opens as far as it goes, and its copy
    // becomes the file edited, so that every tool after reads a whole one.
    using Completeness = Imaging::ImageDecoder::Completeness;
    const bool cutShort = Imaging::ImageDecoder::IsCutShort(bytes);
    const Completeness completeness = cutShort ? Completeness::AsFarAsItGoes : Completeness::Whole;
    std::optional<QSize> reduced;
    QSize upright;
    {
        QBuffer header(&bytes);
        header.open(QIODevice::ReadOnly);
        upright = UprightSize(header, completeness);
        reduced = ReducedSize(upright);
    }
    const QString path = file.FileFullPath();
    if (!reduced && !cutShort) {
        // A picture within the limit is shown here and now, as the editor
        // has always shown it (the pages that follow count on it being shown
        // when they come back); one that does not decode fails the task.
        auto nothing = NothingToWait();
        if (std::optional<QImage> ahead = Imaging::PictureReadAhead::Take(path, bytes))
            co_return WorkingPicture{std::move(*ahead), std::move(file), std::move(nothing), false, {}};
        QImage picture = Imaging::ImageDecoder::Decode(bytes);
        co_return WorkingPicture{std::move(picture), std::move(file), std::move(nothing), false, {}};
    }
    auto taking = Imaging::PictureReadAhead::TakeAsync(path, bytes);
    std::optional<QImage> ahead = co_await taking;
    QImage picture;
    if (ahead && !cutShort) {
        picture = std::move(*ahead);
    } else {
        auto decoding = IO::Detail::RunOnPoolAsync([bytes = std::move(bytes), reduced, completeness] {
            return reduced ? Imaging::ImageDecoder::DecodeScaled(bytes, *reduced, completeness)
                           : Imaging::ImageDecoder::Decode(bytes, completeness);
        });
        picture = co_await decoding;
    }
    IO::WFile copy = ReducedCopyOf(file);
    QCoro::Task<void> written = Imaging::BitmapBin::WritePngAsync(picture, copy);
    const QSize reducedFrom = reduced ? upright : QSize();
    co_return WorkingPicture{std::move(picture), std::move(copy), std::move(written), cutShort, reducedFrom};
}

QVariant EditorComponent::FileToParameter(const IO::WFile& file)
{
    return IO::WFileParameter::ToParameter(file);
}

IO::WFile EditorComponent::FileFromParameter(const QVariant& value)
{
    return IO::WFileParameter::FromParameter(value);
}

QImage EditorComponent::DecodeWorkingPicture(const QByteArray& bytes)
{
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    const std::optional<QSize> reduced = ReducedSize(UprightSize(buffer));
    if (reduced)
        return Imaging::ImageDecoder::DecodeScaled(bytes, *reduced);
    return Imaging::ImageDecoder::Decode(bytes);
}

QCoro::Task<QImage> EditorComponent::DecodeUprightAsync(IO::WFile file)
{
    auto opening = file.OpenAsync();
    const std::unique_ptr<QIODevice> stream = co_await opening;
    co_return DecodeUpright(*stream);
}

QCoro::Task<QImage> EditorComponent::DecodeUprightOnPoolAsync(IO::WFile file)
{
    QByteArray bytes;
    {
        auto opening = file.OpenAsync();
        const std::unique_ptr<QIODevice> stream = co_await opening;
        bytes = stream->readAll();
    }
    auto decoding = IO::Detail::RunOnPoolAsync([bytes = std::move(bytes)] {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        return DecodeUpright(buffer);
    });
    co_return co_await decoding;
}

std::vector<Extension::Attibute::MemberInfo> EditorComponent::RuntimeMembers() const
{
    using Extension::Attibute::MemberInfo;
    auto members = CorePage::RuntimeMembers();
    const Extension::Attibute::AttributeList marker{std::make_shared<const SuspendAttribute>()};

    MemberInfo source{QStringLiteral("SourceImageFile"), MemberInfo::Kind::Property, false, marker, {}, {}};
    // The state keeps the file by its path; navigation may hand the file itself.
    source.Get = [](const Extension::Attibute::IRuntimeMembers& page) {
        return FileToParameter(dynamic_cast<const EditorComponent&>(page).SourceImageFile);
    };
    source.Set = [](Extension::Attibute::IRuntimeMembers& page, const QVariant& value) {
        dynamic_cast<EditorComponent&>(page).SourceImageFile = FileFromParameter(value);
    };
    members.push_back(std::move(source));

    MemberInfo pipe{QStringLiteral("DestinationPipe"), MemberInfo::Kind::Property, false, marker, {}, {}};
    pipe.Get = [](const Extension::Attibute::IRuntimeMembers& page) {
        const auto& self = dynamic_cast<const EditorComponent&>(page);
        return self.DestinationPipe ? QVariant(self.DestinationPipe->Name()) : QVariant();
    };
    pipe.Set = [](Extension::Attibute::IRuntimeMembers& page, const QVariant& value) {
        auto& self = dynamic_cast<EditorComponent&>(page);
        if (value.metaType() == QMetaType::fromType<QString>() && !value.toString().isEmpty())
            self.DestinationPipe = IO::Pipe<IO::WFile>(value.toString());
        else
            throw std::invalid_argument("DestinationPipe: a pipe name is needed");
    };
    members.push_back(std::move(pipe));
    return members;
}

} // namespace Quorbel::Editor
