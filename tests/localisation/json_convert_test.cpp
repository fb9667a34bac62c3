// The localisation tools' JSON dialect: the writer's own output reads back, and the permissive
// reader's handling of bare keys and values, quotes and empty or unfinished text.
#include <gtest/gtest.h>

#include "localisation/json_convert.h"

TEST(JSONConvert, TheWritersOutputReadsBackToTheSameTree) {
    JSONObject inner;
    inner.put("k", "v");
    JSONObject outer;
    outer.put("name", "开始");
    outer.set("inner", std::make_shared<JSONObject>(inner));
    // put stores the number as text, so it comes out quoted as "7"; an integer stored with set, as
    // in the next test, comes out bare.
    outer.put("count", 7);
    const std::string text = JSONConvert::SerializeObject(outer);
    EXPECT_EQ(text, R"({"name":"开始","inner":{"k":"v"},"count":"7"})");
    auto back = JSONConvert::DeserializeObject(text);
    ASSERT_TRUE(back);
    // Comparing the second serialisation with the first also checks that the keys keep their order
    // through the round trip.
    EXPECT_EQ(JSONConvert::SerializeObject(*back), text);
    EXPECT_EQ(*back->getObject("inner")->getString("k"), "v");
}

TEST(JSONConvert, BareKeysAndValuesReadAsTheirText) {
    auto o = JSONConvert::DeserializeObject("{a:   12 , 'b':'x', \"c\":true}");
    ASSERT_TRUE(o);
    EXPECT_EQ(*o->getString("a"), "12");
    EXPECT_EQ(*o->getString("b"), "x");
    EXPECT_EQ(*o->getString("c"), "true");
    auto a = JSONConvert::DeserializeArray("[1, 'x', {}]");
    ASSERT_TRUE(a);
    ASSERT_EQ(a->size(), 3u);
    // Bare or quoted, a scalar element is held as a string; std::get would throw if it were held
    // as another type.
    EXPECT_EQ(std::get<std::string>((*a)[0]), "1");
    EXPECT_EQ(std::get<std::string>((*a)[1]), "x");
    EXPECT_EQ(std::get<std::shared_ptr<JSONObject>>((*a)[2])->size(), 0u);
    JSONArray written;
    // A 32-bit integer element is written as an empty string, unlike the 64-bit one below, whose
    // digits are written.
    written.add(std::int32_t{5});
    written.add(std::string("s"));
    EXPECT_EQ(JSONConvert::SerializeArray(written), R"(["","s"])");
    EXPECT_EQ(JSONConvert::SerializeObject(JSONObject()), "{}");
    JSONObject boxed;
    // The value is too large for 32 bits, so a narrowing anywhere on the way would change the
    // digits.
    boxed.set("n", std::int64_t{9000000000});
    boxed.set("none", std::monostate{});
    EXPECT_EQ(JSONConvert::SerializeObject(boxed), R"({"n":9000000000,"none":""})");
}

// An empty object counts as nothing only at the top level: inside an array, as the test above
// shows, it reads as an object of size 0.
TEST(JSONConvert, TextWithoutAnObjectOrThatCannotBeReadGivesNothing) {
    // Among them a quoted key whose closing quote is never directly followed by the colon.
    for (const char* text : {"{}", "no braces", "{\"c\" : true}", "{\"a\":1", "{\"a:1}", "{'a':'unfinished}", "}{", ""})
        EXPECT_EQ(JSONConvert::DeserializeObject(text), nullptr) << text;
    EXPECT_EQ(JSONConvert::DeserializeArray("[]"), nullptr);
    // The brackets balance, so the text is not refused for being unfinished.
    const std::string deep = std::string(10000, '[') + std::string(10000, ']');
    EXPECT_EQ(JSONConvert::DeserializeArray(deep), nullptr) << "nesting beyond the limit is refused";
}
