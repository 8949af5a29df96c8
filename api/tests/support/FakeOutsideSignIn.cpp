#include "api/tests/support/FakeOutsideSignIn.h"

#include <QUrl>
#include <QUrlQuery>

#include <memory>

namespace Quorbel::Testing {

void FakeOutsideSignIn::AddRoutes(FakeCommunityService& service, const QString& prefix)
{
    const QString root = prefix + QStringLiteral("oauth/");
    service.RoutePrefix("GET", root, [](const FakeRequest& request) {
        const QString what = request.Path.section(QLatin1Char('/'), -1);
        if (what == QLatin1String("AuthorizationEndPoint")) {
            QUrl back(request.QueryValue(QStringLiteral("redirect_uri")));
            if (!back.isValid() || back.isRelative())
                return FakeAnswer::Json({{"error", "invalid_request"}}, 400);
            QUrlQuery query;
            query.addQueryItem(QStringLiteral("code"), Code);
            query.addQueryItem(QStringLiteral("state"), request.QueryValue(QStringLiteral("state")));
            back.setQuery(query);
            return FakeAnswer::Redirect(back, 302);
        }
        if (what == QLatin1String("TokenVerifyUrl"))
            return FakeAnswer::Json({{"id", UserId.toStdString()}});
        return FakeAnswer::Json({{"error", "not_found"}}, 404);
    });
    auto issued = std::make_shared<int>(0);
    service.RoutePrefix("POST", root, [issued](const FakeRequest& request) {
        if (request.Path.section(QLatin1Char('/'), -1) != QLatin1String("TokenEndPoint"))
            return FakeAnswer::Json({{"error", "not_found"}}, 404);
        return FakeAnswer::Json({{"access_token", QStringLiteral("stand-in-%1").arg(++*issued).toStdString()},
                                 {"token_type", "bearer"}});
    });
}

} // namespace Quorbel::Testing
