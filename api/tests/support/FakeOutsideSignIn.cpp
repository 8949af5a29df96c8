#include "api/tests/support/FakeOutsideSignIn.h"

#include "api/tests/support/FakeSignIn.h"

#include <QUrl>
#include <QUrlQuery>

#include <memory>

namespace Quorbel::Testing {

namespace {

bool Issued(const QString& token) { return token.startsWith(QLatin1String("stand-in-")); }

// The token of an "Authorization: Bearer" header; a token anywhere else is
// none, as the services that take it in the header alone.
QString BearerToken(const FakeRequest& request)
{
    const QByteArray header = request.Header("authorization").value_or(QByteArray());
    return header.startsWith("Bearer ") ? QString::fromUtf8(header.mid(7)) : QString();
}

// The stand-in user as each service's user-info answer describes it.
nlohmann::json UserInfo(const QString& service, const FakeCommunityService& fake)
{
    const std::string id = FakeOutsideSignIn::UserId.toStdString();
    const std::string picture = fake.Url(QStringLiteral("/img/%1.png").arg(FakeOutsideSignIn::UserId)).toString().toStdString();
    if (service == QLatin1String("graph"))
        return {{"id", id},           {"first_name", "Ann"}, {"last_name", "Lee"},
                {"name", "Ann Lee"},  {"email", FakeOutsideSignIn::Email.toStdString()},
                {"picture", {{"data", {{"url", picture}}}}}};
    if (service == QLatin1String("google"))
        return {{"id", id},           {"given_name", "Ann"}, {"family_name", "Lee"},
                {"name", "Ann Lee"},  {"email", FakeOutsideSignIn::Email.toStdString()},
                {"picture", picture}, {"verified_email", true}};
    return {{"id", id},
            {"first_name", "Ann"},
            {"last_name", "Lee"},
            {"name", "Ann Lee"},
            {"emails", {{"account", FakeOutsideSignIn::Email.toStdString()}, {"preferred", FakeOutsideSignIn::Email.toStdString()}}}};
}

} // namespace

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
        if (what == QLatin1String("TokenVerifyUrl")) {
            if (!Issued(BearerToken(request)))
                return FakeAnswer::Json({{"error", "invalid_token"}}, 401);
            return FakeAnswer::Json({{"id", UserId.toStdString()}});
        }
        return FakeAnswer::Json({{"error", "not_found"}}, 404);
    });
    auto issued = std::make_shared<int>(0);
    service.RoutePrefix("POST", root, [issued](const FakeRequest& request) {
        if (request.Path.section(QLatin1Char('/'), -1) != QLatin1String("TokenEndPoint"))
            return FakeAnswer::Json({{"error", "not_found"}}, 404);
        return FakeAnswer::Json({{"access_token", QStringLiteral("stand-in-%1").arg(++*issued).toStdString()},
                                 {"token_type", "bearer"}});
    });
    // Who the token's owner is, at each service's user-info address.
    for (const auto& [service_, path] : {std::pair{"graph", "graph/me"}, std::pair{"google", "google/oauth2/v1/userinfo"},
                                         std::pair{"live", "v5.0/me"}}) {
        const QString name = QString::fromLatin1(service_);
        service.Route("GET", prefix + QString::fromLatin1(path), [name, &service](const FakeRequest& request) {
            if (!Issued(BearerToken(request)))
                return FakeAnswer::Json({{"error", {{"message", "Invalid access token."}, {"code", 190}}}}, 401);
            return FakeAnswer::Json(UserInfo(name, service));
        });
    }
    // The stand-in user's outside accounts are linked to the fake's own
    // account: signing in with one is signing in as it, with the answer a
    // sign-in with its password gets, under the provider's name.
    const QString signIn = QStringLiteral("/users/signin.json");
    const FakeCommunityService::Handler earlier = service.RouteOf("POST", signIn);
    service.Route("POST", signIn, [earlier](const FakeRequest& request) {
        const QString provider = request.FormField(QStringLiteral("provider"));
        const nlohmann::json user = nlohmann::json::parse(request.FormField(QStringLiteral("auth")).toStdString(), nullptr, false);
        const bool linked = (provider == QLatin1String("facebook") || provider == QLatin1String("google")
                             || provider == QLatin1String("microsoft"))
            && Issued(request.FormField(QStringLiteral("token"))) && user.is_object() && user.contains("id")
            && user["id"] == UserId.toStdString();
        if (!earlier)
            return FakeAnswer::Json({{"status", "error"}, {"reason", "user_doesnt_exist"}}, 400);
        if (!linked)
            return earlier(request);
        FakeRequest own = request;
        QUrlQuery fields;
        fields.addQueryItem(QStringLiteral("provider"), QStringLiteral("site"));
        fields.addQueryItem(QStringLiteral("username"), FakeSignIn::UserName);
        fields.addQueryItem(QStringLiteral("password"), FakeSignIn::Password);
        own.Body = fields.query(QUrl::FullyEncoded).toUtf8();
        FakeAnswer answer = earlier(own);
        nlohmann::json body = nlohmann::json::parse(answer.Body.toStdString(), nullptr, false);
        if (!body.is_object())
            return answer;
        body["provider"] = provider.toStdString();
        answer.Body = QByteArray::fromStdString(body.dump());
        return answer;
    });
}

} // namespace Quorbel::Testing
