#include "core/json/DepthLimitedParse.h"

#include <gtest/gtest.h>

#include <string>

namespace Quorbel::Json {
namespace {

std::string Nested(int depth, char open, char close, const std::string& inner)
{
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open == '{' ? std::string("{\"a\":") : std::string(1, open);
    text += inner;
    text.append(static_cast<size_t>(depth), close);
    return text;
}

// The answers, the settings, the stored user and the stored lists are all
// read through this bound: a document as deep as the bound reads, one level
// deeper is refused with its reason, and a hostile one is refused at once.
TEST(DepthLimitedParse, ReadsUpToTheBoundAndRefusesDeeperWithItsReason)
{
    struct Case {
        const char* name;
        std::string text;
        bool read;
    } const cases[] = {
        {"arrays at the bound", Nested(MaxAnswerDepth, '[', ']', "1"), true},
        {"objects at the bound", Nested(MaxAnswerDepth, '{', '}', "1"), true},
        {"arrays one deeper", Nested(MaxAnswerDepth + 1, '[', ']', "1"), false},
        {"objects one deeper", Nested(MaxAnswerDepth + 1, '{', '}', "1"), false},
        {"a hundred thousand arrays", Nested(100000, '[', ']', ""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.read) {
            EXPECT_NO_THROW(ParseDepthLimited(c.text.data(), c.text.data() + c.text.size()));
            continue;
        }
        try {
            ParseDepthLimited(c.text.data(), c.text.data() + c.text.size());
            ADD_FAILURE() << "read";
        } catch (const nlohmann::json::out_of_range& refused) {
            EXPECT_NE(std::string(refused.what()).find("nested deeper than"), std::string::npos) << refused.what();
        }
    }
}

} // namespace
} // namespace Quorbel::Json
