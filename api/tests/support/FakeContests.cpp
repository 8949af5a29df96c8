#include "api/tests/support/FakeContests.h"

#include <array>
#include <string>

namespace Quorbel::Testing {

namespace {

const std::array<const char*, 8> Themes{"Golden hour", "Street life", "Tiny worlds", "Reflections",
                                        "Into the blue", "Rainy days",  "Shadows",     "Wild colours"};

nlohmann::json Phase(const char* prefix, int count, int photosEach, int tillClose)
{
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i) {
        const std::string name = prefix + std::to_string(i + 1);
        nlohmann::json photos = nlohmann::json::array();
        for (int p = 0; p < photosEach; ++p)
            photos.push_back({{"id", name + "-" + std::to_string(p + 1)}});
        list.push_back({{"name", name},
                        {"display_name", std::string(Themes[i % Themes.size()]) + " " + std::to_string(i + 1)},
                        {"min_desc", "Show us your best take on the theme."},
                        {"till_close", tillClose * (i + 1)},
                        {"till_end", tillClose * (i + 2)},
                        {"photos", photos}});
    }
    return list;
}

} // namespace

nlohmann::json FakeContests::Answer() const
{
    return {{"status", "success"},
            {"response",
             {{"voting", Phase("vote", Voting, 3, 5 * 3600)},
              {"accepting", Phase("open", Accepting, 0, 2 * 86400)},
              {"ended", Phase("past", Ended, 3, 0)}}}};
}

void FakeContests::AddRoutes(FakeCommunityService& service) const
{
    service.Route("GET", Path, [this](const FakeRequest&) {
        return Failing ? FakeAnswer::Json({{"status", "error"}, {"reason", "server_error"}}, 500)
                       : FakeAnswer::Json(Answer());
    });
}

} // namespace Quorbel::Testing
