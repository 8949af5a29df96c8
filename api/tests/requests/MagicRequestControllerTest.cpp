#include "api/records/magic/MagicData.h"
#include "api/requests/MagicRequestController.h"
#include "api/requests/MagicServiceSettings.h"
#include "api/tests/support/FakeCommunityService.h"
#include "api/tests/support/FakeMagicService.h"
#include "api/tests/support/FakeRequestSession.h"
#include "api/urls/QuorbelRequestUrlConstructor.h"
#include "core/tests/async/AsyncTestSupport.h"
#include "foundation/settings/LocalStorageManager.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace Quorbel;
using namespace Quorbel::Testing;

namespace {

using C = QuorbelRequestUrlConstructor;

const QString Constant = QStringLiteral("k9Zq2");

std::unique_ptr<QIODevice> PhotoStream(const QByteArray& bytes)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    return buffer;
}

class MagicRequestControllerTest : public testing::Test {
protected:
    MagicRequestControllerTest()
    {
        m_magic.AddRoutes(m_service);
        LocalStorageManager::SetValue(MagicServiceSettings::BaseAddressKey, m_service.BaseUrl().toString());
        LocalStorageManager::SetValue(MagicServiceSettings::TokenConstantKey, Constant);
        // A signed-in community user whose key must not travel to this service.
        m_session->Registered = true;
        m_session->UserKey = QStringLiteral("community-key");
    }

    static void Prepare(MagicRequestController& request, RequestParameters parameters, const QByteArray& photo)
    {
        request.SetRequestProparties(std::move(parameters));
        request.PostImage = {QStringLiteral("image"), PhotoStream(photo)};
    }

    TaskOutcome<HttpAnswer> Send(MagicRequestController& request) { return Settle(request.DoRequestAsync({})); }

    FakeCommunityService m_service;
    FakeMagicService m_magic;
    std::shared_ptr<FakeRequestSession> m_session = std::make_shared<FakeRequestSession>();
    std::unique_ptr<FakeRequestSession::Installation> m_installed = FakeRequestSession::Install(m_session, 2000);
};

// The headers a sender chose, without those Qt's transport adds itself.
QList<QByteArray> ChosenHeaderNames(const FakeRequest& request)
{
    static const QList<QByteArray> transport = {"host",         "connection",   "accept-encoding", "accept-language",
                                                "content-length", "content-type", "user-agent",   "mime-version"};
    QList<QByteArray> names;
    for (const QByteArray& name : request.HeaderNames())
        if (!transport.contains(name.toLower()))
            names.append(name.toLower());
    return names;
}

} // namespace

TEST_F(MagicRequestControllerTest, UploadAndApplyPostOnePhotoPartWithTheTokenAndNothingOfTheCommunity)
{
    struct Case {
        const char* label;
        RequestController::GetUrlDelegate path;
        RequestParameters parameters;
        QString expectedPath;
    };
    const std::vector<Case> cases{
        {"upload", &C::GetPhotoForMagicUrl, {{"sid", "a1"}}, "/photos/a1"},
        {"apply", &C::GetMagicUrl, {{"name", "sketch"}, {"sid", "a1"}}, "/effects/sketch/a1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        MagicRequestController request(&C::GetAIBaseUrl, c.path);
        Prepare(request, c.parameters, "JPEGBYTES");
        const auto outcome = Send(request);
        ASSERT_TRUE(outcome.IsCompletedSuccessfully());
        EXPECT_EQ(outcome.Value().StatusCode, 200);

        const FakeRequest& sent = m_service.LastRequest();
        EXPECT_EQ(sent.Method, "POST");
        EXPECT_EQ(sent.Path, c.expectedPath);
        EXPECT_FALSE(sent.Query.toString().contains(QStringLiteral("community-key")));
        // md5("a1k9Zq2"), computed apart from the program.
        EXPECT_EQ(sent.Header("MagicToken"), QByteArray("3a367087db3bac5c363a2a29c384127b"));
        EXPECT_EQ(ChosenHeaderNames(sent), QList<QByteArray>{"magictoken"});
        EXPECT_TRUE(sent.Header("Content-Type").value_or("").startsWith("multipart/form-data"));
        const QList<FakeFormPart> parts = sent.MultipartParts();
        ASSERT_EQ(parts.size(), 1);
        EXPECT_EQ(parts[0].Disposition, R"(form-data; name="image"; filename="a1")");
        EXPECT_TRUE(parts[0].ContentType.isEmpty()) << parts[0].ContentType.toStdString();
        EXPECT_FALSE(sent.Body.toLower().contains("content-type")) << "no content type line, not even an empty one";
        EXPECT_EQ(parts[0].Body, "JPEGBYTES");
    }
}

TEST_F(MagicRequestControllerTest, EachSendOfOneObjectCarriesOneTokenOfItsOwnSid)
{
    MagicRequestController request(&C::GetAIBaseUrl, &C::GetPhotoForMagicUrl);
    Prepare(request, {{"sid", "a1"}}, "first");
    ASSERT_TRUE(Send(request).IsCompletedSuccessfully());
    Prepare(request, {{"sid", "b2"}}, "second");
    ASSERT_TRUE(Send(request).IsCompletedSuccessfully());

    ASSERT_EQ(m_service.Requests().size(), 2);
    const QList<QByteArray> expected{"3a367087db3bac5c363a2a29c384127b", "47a1622cc09a1d216e8ab3854df6e7ea"};
    for (int i = 0; i < 2; ++i) {
        const FakeRequest& sent = m_service.Requests()[i];
        int tokens = 0;
        for (const auto& [name, value] : sent.Headers)
            tokens += name.compare("MagicToken", Qt::CaseInsensitive) == 0;
        EXPECT_EQ(tokens, 1);
        EXPECT_EQ(sent.Header("MagicToken"), expected[i]);
        EXPECT_EQ(sent.MultipartParts().value(0).Body, i == 0 ? "first" : "second");
    }
}

TEST_F(MagicRequestControllerTest, AnHttpErrorIsHandedOnAsAnAnswer)
{
    m_service.RoutePrefix("POST", FakeMagicService::PhotosPrefix, [](const FakeRequest&) {
        return FakeAnswer::Json({{"status", "error"}, {"reason", "busy"}}, 500);
    });
    MagicRequestController request(&C::GetAIBaseUrl, &C::GetPhotoForMagicUrl);
    Prepare(request, {{"sid", "a1"}}, "x");
    const auto outcome = Send(request);
    ASSERT_TRUE(outcome.IsCompletedSuccessfully());
    EXPECT_EQ(outcome.Value().StatusCode, 500);
    EXPECT_TRUE(outcome.Value().Body.contains("busy"));
}

TEST_F(MagicRequestControllerTest, ARequestThatCannotBeBuiltSendsNothingAndGetsNoAnswer)
{
    struct Case {
        const char* label;
        RequestController::GetUrlDelegate path;
        std::optional<RequestParameters> parameters;
        bool withPhoto;
        QString constant;
    };
    const std::vector<Case> cases{
        {"no parameters", &C::GetPhotoForMagicUrl, std::nullopt, true, Constant},
        {"no sid", &C::GetPhotoForMagicUrl, RequestParameters{{"name", "sketch"}}, true, Constant},
        {"effect without name", &C::GetMagicUrl, RequestParameters{{"sid", "a1"}}, true, Constant},
        {"effect without sid", &C::GetMagicUrl, RequestParameters{{"name", "sketch"}}, true, Constant},
        {"no photo", &C::GetPhotoForMagicUrl, RequestParameters{{"sid", "a1"}}, false, Constant},
        {"no token constant", &C::GetPhotoForMagicUrl, RequestParameters{{"sid", "a1"}}, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        LocalStorageManager::SetValue(MagicServiceSettings::TokenConstantKey, c.constant);
        MagicRequestController request(&C::GetAIBaseUrl, c.path);
        request.SetRequestProparties(c.parameters);
        if (c.withPhoto)
            request.PostImage = {QStringLiteral("image"), PhotoStream("x")};
        EXPECT_FALSE(Send(request).IsCompletedSuccessfully());
    }
    EXPECT_TRUE(m_service.Requests().isEmpty());
}

TEST(MagicRequestController, ComputeMD5MatchesTheReferenceDigests)
{
    // RFC 1321, appendix A.5.
    EXPECT_EQ(MagicRequestController::ComputeMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(MagicRequestController::ComputeMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(MagicRequestController::ComputeMD5("message digest"), "f96b697d7cb7938d525a2f31aaf161d0");
}

TEST(MagicServiceSettings, TakesOnlyASafeAddressAndAFiveCharacterConstant)
{
    struct Case {
        std::optional<QString> address;
        std::optional<QString> constant;
        bool complete;
    };
    const std::vector<Case> cases{
        {std::nullopt, std::nullopt, false},
        {"https://fx.example.org/", std::nullopt, false},
        {std::nullopt, "abcde", false},
        {"https://fx.example.org/", "abcde", true},
        {"http://127.0.0.1:8080/", "abcde", true},
        {"http://fx.example.org/", "abcde", false},
        {"https://fx.example.org/", "abcd", false},
        {"https://fx.example.org/", "abcdef", false},
        {"not an address", "abcde", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.address.value_or("-") + u' ' + c.constant.value_or("-")).toStdString());
        LocalStorageManager::RemoveValue(MagicServiceSettings::BaseAddressKey);
        LocalStorageManager::RemoveValue(MagicServiceSettings::TokenConstantKey);
        if (c.address)
            LocalStorageManager::SetValue(MagicServiceSettings::BaseAddressKey, *c.address);
        if (c.constant)
            LocalStorageManager::SetValue(MagicServiceSettings::TokenConstantKey, *c.constant);
        EXPECT_EQ(MagicServiceSettings::FromLocalSettings().IsComplete(), c.complete);
    }
}

TEST(MagicData, ReadsTheResultAddressBesideTheCommonMembers)
{
    const auto data = nlohmann::json::parse(
                          R"({"status":"success","code":7,"data":{"url":"https://cdn.example.org/r.png"},"extra":1})")
                          .get<MagicData>();
    EXPECT_TRUE(data.IsSucsses());
    EXPECT_EQ(data.code, 7);
    ASSERT_TRUE(data.data);
    EXPECT_EQ(data.data->url, "https://cdn.example.org/r.png");
    EXPECT_FALSE(nlohmann::json::parse(R"({"status":"error"})").get<MagicData>().data);
}
