#include "api/tests/support/FakeSignIn.h"

namespace Quorbel::Testing {

namespace {

FakeAnswer Refusal(const char* reason, const QString& message)
{
    return FakeAnswer::Json({{"status", "error"}, {"reason", reason}, {"message", message.toStdString()}}, 400);
}

} // namespace

nlohmann::json FakeSignIn::AccountUser()
{
    return {{"status", "success"},
            {"id", UserId.toStdString()},
            {"username", UserName.toStdString()},
            {"name", "Ann Lee"},
            {"provider", "site"},
            {"email", "ann@example.test"},
            {"following_count", 3},
            {"key", Key.toStdString()}};
}

void FakeSignIn::AddRoutes(FakeCommunityService& service)
{
    service.Route("POST", QStringLiteral("/users/signin.json"), [](const FakeRequest& request) {
        if (request.FormField(QStringLiteral("provider")) != QLatin1String("site"))
            return Refusal("user_doesnt_exist", QStringLiteral("No such user."));
        if (request.FormField(QStringLiteral("username")) == UserName
            && request.FormField(QStringLiteral("password")) == Password)
            return FakeAnswer::Json(AccountUser());
        return Refusal("wrong_credentials", WrongCredentialsMessage);
    });
    service.Route("POST", QStringLiteral("/users/reset.json"), [](const FakeRequest& request) {
        const QString user = request.FormField(QStringLiteral("user"));
        if (user != UserName && QString::fromStdString(AccountUser()["email"].get<std::string>()) != user)
            return Refusal("user_not_found", NoSuchUserMessage);
        return FakeAnswer::Json({{"status", "success"}, {"message", ResetSentMessage.toStdString()}});
    });
    service.Route("POST", QStringLiteral("/users/revise/username.json"), [](const FakeRequest& request) {
        nlohmann::json variants = nlohmann::json::array();
        for (const QString& variant : TakenVariants)
            variants.push_back(variant.toStdString());
        const bool taken = request.FormField(QStringLiteral("username")) == UserName;
        return FakeAnswer::Json({{"status", "success"}, {"exists", taken}, {"variants", taken ? variants : nlohmann::json::array()}});
    });
    service.Route("POST", QStringLiteral("/users/update.json"),
                  [](const FakeRequest&) { return FakeAnswer::Json({{"status", "success"}}); });
    service.Route("POST", QStringLiteral("/users/signup.json"), [](const FakeRequest& request) {
        const QString username = request.Field(QStringLiteral("username"));
        if (username == UserName)
            return Refusal("username_taken", QStringLiteral("This user name is taken."));
        return FakeAnswer::Json({{"status", "success"},
                                 {"id", ("u-" + username).toStdString()},
                                 {"username", username.toStdString()},
                                 {"name", request.Field(QStringLiteral("name")).toStdString()},
                                 {"provider", request.Field(QStringLiteral("provider")).toStdString()},
                                 {"key", ("key-" + username).toStdString()}});
    });
    service.Route("GET", QStringLiteral("/users/show/me.json"), [](const FakeRequest& request) {
        if (request.QueryValue(QStringLiteral("key")) != Key)
            return Refusal("not_signed_in", QStringLiteral("Sign in first."));
        nlohmann::json user = AccountUser();
        user["following_count"] = 4;
        return FakeAnswer::Json(user);
    });
}

} // namespace Quorbel::Testing
