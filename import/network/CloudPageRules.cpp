/*
 * Holds the stateless rules of the cloud pages: tile sizes, folder and upload names, opening
 * parameters and the reading of an upload's answer. The functions work from their arguments and
 * the text resources, so pages can call them in any order.
 */
#include "import/network/CloudPageRules.h"

#include "api/answers/FailureText.h"
#include "api/requests/HttpAnswer.h"
#include "core/files/WFileParameter.h"
#include "core/net/WebException.h"
#include "foundation/helpers/DateTimeUtils.h"
#include "texts/AppResources.h"

#include <nlohmann/json.hpp>

namespace Quorbel::Import::CloudPageRules {

// A column needs minItemSize + 4 pixels. With width 600 and minimum 140, inner is 596 and 596 /
// 144 cuts down to 4 columns of (596 - 16) / 4 = 145. Rounding down is what keeps the side from
// falling below the minimum. Width 200 fits one column and gives 192.
double ItemSizeFor(double width, double minItemSize)
{
    const double inner = width - 4;
    const int columns = static_cast<int>(inner / (minItemSize + 4));
    if (columns > 1)
        return (inner - 4.0 * columns) / columns;
    return inner - 4;
}

// "/Trips/Summer" gives "Summer"; a path ending in "/" gives an empty text.
QString FolderName(const QVariant& value)
{
    const QString text = value.toString();
    const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? text : text.mid(slash + 1);
}

const std::function<QVariant(const QVariant&)>& FolderNameConverter()
{
    static const std::function<QVariant(const QVariant&)> converter = [](const QVariant& value) {
        return QVariant(FolderName(value));
    };
    return converter;
}

QString ProposedUploadName(const QDateTime& now)
{
    return DateTimeUtils::GetTimestamp(now) + QStringLiteral("_uploadimage");
}

Parameters ReadParameters(const QVariantMap& state)
{
    Parameters read;
    read.isUpload = state.value(QStringLiteral("IsUpload")).toBool();
    // Without the key, file keeps its default value and FromParameter is not called.
    if (state.contains(QStringLiteral("File")))
        read.file = IO::WFileParameter::FromParameter(state.value(QStringLiteral("File")));
    const QString pipe = state.value(QStringLiteral("DesinationPipe")).toString();
    // A missing or empty name leaves pipe unset, which callers must check before using it.
    if (!pipe.isEmpty())
        read.pipe.emplace(pipe);
    return read;
}

QString PostSuccessText()
{
    return AppResources::GetString(QStringLiteral("post_success"))
        .value_or(QStringLiteral("Your photo was posted successfully"));
}

std::optional<QString> UploadFailureText(const HttpAnswer& answer)
{
    // The status is wrapped in a WebException so that FailureText words it as it would a thrown
    // one. It is tested before the body, so an error page with status 502 is reported by its
    // status.
    if (!answer.IsSuccessStatusCode())
        return FailureText::Of(std::make_exception_ptr(
            Net::WebException(Net::WebExceptionStatus::ProtocolError, answer.ReasonPhrase, answer.StatusCode)));
    // A blank body counts as stored. With status 200, "{}" passes too, while "<html>" is reported
    // as unreadable. The accept call checks the syntax without throwing.
    if (!answer.Body.trimmed().isEmpty() && !nlohmann::json::accept(answer.Body.constBegin(), answer.Body.constEnd()))
        return FailureText::Unreadable();
    return std::nullopt;
}

} // namespace Quorbel::Import::CloudPageRules
