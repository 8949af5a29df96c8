/*
 * Sends contest entries to the service, either a new picture file or a photo already known by its
 * id. Both ways build the same basic fields, wait for the answer and show a failed answer as a
 * message. A new picture is first made ready to send, and its post is then recorded while it is
 * under way. A successful upload shows a message and is logged for analytics; a successful update
 * stays silent.
 */
#include "social/contests/ContestManager.h"

#include "api/answers/FailureText.h"
#include "api/answers/Responce.h"
#include "api/answers/ResponceHandler.h"
#include "api/records/community/Photo.h"
#include "api/records/community/PhotoUploadResponse.h"
#include "api/requests/RequestController.h"
#include "api/uploads/PostsUnderWay.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "core/files/TempStream.h"
#include "core/imaging/BitmapBin.h"
#include "foundation/analytics/AnalyticsLogger.h"
#include "shell/popups/ShowMessage.h"
#include "texts/AppResources.h"

#include <QImageReader>
#include <QLoggingCategory>

#include <stdexcept>

namespace Quorbel {

namespace {

Q_LOGGING_CATEGORY(QuorbelContests, "quorbel.contests")

using Url = QuorbelRequestUrlConstructor;

// The fields every entry carries, in the order the service reads them.
RequestParameters EntryFields(const QString& contestName, const QString& title)
{
    return RequestParameters{{QStringLiteral("tags"), contestName},        {QStringLiteral("title"), title},
                             {QStringLiteral("desc"), QStringLiteral("")}, {QStringLiteral("itemCategory"), QStringLiteral("photo")},
                             {QStringLiteral("is_public"), QStringLiteral("1")}, {QStringLiteral("is_mature"), QStringLiteral("0")}};
}

// A camera picture is sent as a PNG at its own size. The copy goes to a
// temporary file: the picture in the user's folder stays byte for byte.
QCoro::Task<IO::WFile> SendableFile(IO::WFile file)
{
    if (!file.IsCameraCaptured)
        co_return file;
    // QImageReader takes the size without decoding the whole picture where the format allows, and
    // an invalid size means it could not be read. Upload awaits this step ahead of its try block,
    // so the exception goes to whoever awaits Upload.
    const QSize size = QImageReader(file.FileFullPath()).size();
    if (!size.isValid())
        throw std::runtime_error("the camera picture cannot be decoded");
    IO::WFile copy = IO::TempStream::GenerateTempFile();
    auto copying = Imaging::BitmapBin::CopyResizedImage(file, copy, QSizeF(size));
    co_await copying;
    co_return copy;
}

// The service's own words when it gave any; an HTTP failure or an answer
// without a message gets the fallback.
QString AnswerMessageOr(const HttpAnswer& answer, const std::shared_ptr<Responce>& result, const QString& fallback)
{
    // The status is tested first, so a failed request gets the fallback even when its body carries
    // a message.
    if (!answer.IsSuccessStatusCode() || !result || result->message().isEmpty())
        return fallback;
    return result->message();
}

} // namespace

std::shared_ptr<ContestManager> ContestManager::Instance()
{
    static const std::shared_ptr<ContestManager> instance = std::make_shared<ContestManager>();
    return instance;
}

// The parameters are taken by value because the coroutine suspends, and the caller's own objects
// may be gone when it resumes.
QCoro::Task<void> ContestManager::Upload(IO::WFile file, QString contestName)
{
    RequestController request(&Url::GetUploadImageToQuorbelUrl, BaseRequestController::Type::Post);
    // One stamp serves both the file name and the timestamp field: 1234 gives 1234_uploadimage.png
    // and 1234.
    const QString stamp = QString::number(Url::TimeStamp());
    const QString imageNameWithTimestap = stamp + QStringLiteral("_uploadimage.png");
    const QString title = u'#' + contestName;
    RequestParameters fields = EntryFields(contestName, title);
    fields.Set(QStringLiteral("timestamp"), stamp);
    fields.Set(QStringLiteral("type"), file.IsSticker ? QStringLiteral("sticker") : QStringLiteral("photo"));
    if (!file.OriginSources.isEmpty()) {
        QString sources = file.OriginSources;
        // One trailing comma is cut off, so "a,b," is sent as "a,b".
        if (sources.endsWith(u','))
            sources.chop(1);
        fields.Set(QStringLiteral("sources"), sources);
    }
    request.PostParam = std::move(fields);
    auto preparing = SendableFile(file);
    const IO::WFile sent = co_await preparing;
    request.FileProperty = BaseRequestController::FileTable{{sent, imageNameWithTimestap}};

    try {
        // A run that ends before the answer leaves a record of the entry,
        // which the next start reports.
        auto sending = PostsUnderWay::Send(request, title, QStringLiteral("contest"));
        const HttpAnswer answer = co_await sending;
        const ResponceHandler<PhotoUploadResponse> handler(answer);
        // An answer without an error can still lack a result, and the lines below read the photo's
        // id from it.
        if (handler.Error() || !handler.Result()) {
            ShowMessage::ShowErrorMessage(FailureText::Of(handler));
            co_return;
        }
        ShowMessage::ShowPopup(AnswerMessageOr(answer, handler.Result(), AppResources::gen_success()));
        // Logged after the answer has been accepted, so failed entries are not counted as
        // submitted.
        AnalyticsLogger::Instance().ContestSubmit(contestName, false);
        AnalyticsLogger::Instance().UploadPhoto(QStringLiteral("contest"), handler.Result()->photoIDToLong(), false,
                                                QStringLiteral("png"), false, false);
    } catch (const std::exception& error) {
        qCWarning(QuorbelContests) << "contest entry failed:" << error.what();
        // Passes on the exception in flight with its real type, where error is known only as
        // std::exception.
        ShowMessage::ShowErrorMessage(FailureText::Of(std::current_exception()));
    }
}

QCoro::Task<void> ContestManager::Update(std::shared_ptr<Photo> photo, QString contestName)
{
    if (!photo)
        throw std::invalid_argument("no photo to enter");
    RequestController request(&Url::GetUpdatePhotoUrl, BaseRequestController::Type::Post);
    // The same fields as for a new entry, with an empty title; the photo is named by its id, which
    // is set apart from the posted fields.
    request.PostParam = EntryFields(contestName, QStringLiteral(""));
    request.SetRequestProparties(RequestParameters{{QStringLiteral("id"), photo->id()}});
    try {
        auto sending = request.DoRequestAsync();
        const HttpAnswer answer = co_await sending;
        const ResponceHandler<Responce> handler(answer);
        if (handler.Error())
            ShowMessage::ShowErrorMessage(FailureText::Of(handler));
    } catch (const std::exception& error) {
        qCWarning(QuorbelContests) << "contest update failed:" << error.what();
        ShowMessage::ShowErrorMessage(FailureText::Of(std::current_exception()));
    }
}

} // namespace Quorbel
