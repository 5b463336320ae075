/*
 * Checks the conversion of a player record to JSON and back. SampleRecord supplies extreme values
 * for the writing and round-trip tests, while the fault tests start from a default record and
 * spoil it. Some tests hand a JSON value to RecordFromJson, and others go through text with
 * ParseRecordJson, which also covers the parser's own errors.
 */
#include "app/common/record_json.h"

#include <gtest/gtest.h>

#include "support/record_values.h"

#include <functional>
#include <string>

namespace {

using nlohmann::json;

PlayerData SampleRecord() {
    PlayerData record;
    // 69 digits, far beyond 64 bits, so any detour through a built-in number type would lose some
    // of them. This is also why amounts are JSON strings.
    record.money =
        *BigInteger::FromDecimal("123456789012345678901234567890123456789012345678901234567890123456789");
    record.basicHealth = BigInteger(-7);  // taken as it stands: nothing is repaired
    record.basicBossHealth = BigInteger(int64_t{5000000000});
    // The lowest int is written as a subtraction because 2147483648 alone does not fit an int.
    record.powerLevels = Appended({3, 1, 2147483647, -2147483647 - 1, 5});
    // An empty list and no list at all are different states: one is written as [], the other as
    // null, and the round trip must keep them apart.
    record.speedLevels = Appended({});
    record.incomeLevels = std::nullopt;
    record.level = 2147483647;
    record.spawnQuantity = -3;
    record.noAds = true;
    record.audioOn = false;
    record.levelComplete = true;
    return record;
}

TEST(RecordJson, WritesTheRecordShape) {
    // JSON objects compare by key and value, so the order of the keys here does not matter.
    const json expected = json::parse(R"({
        "money": "100", "basicHealth": "20", "basicBossHealth": "0",
        "powerLevels": [], "speedLevels": [], "incomeLevels": [],
        "level": 1, "spawnQuantity": 1, "noAds": false, "audioOn": true, "levelComplete": false })");
    EXPECT_EQ(RecordToJson(PlayerData{}), expected);

    const json sample = RecordToJson(SampleRecord());
    EXPECT_EQ(sample["money"], "123456789012345678901234567890123456789012345678901234567890123456789");
    EXPECT_EQ(sample["basicHealth"], "-7");
    EXPECT_EQ(sample["powerLevels"], json::parse("[3, 1, 2147483647, -2147483648, 5]"));
    EXPECT_TRUE(sample["incomeLevels"].is_null());
}

TEST(RecordJson, RoundTripKeepsEveryField) {
    const PlayerData record = SampleRecord();
    // Dumping to text and parsing again also covers how the values are spelled, not just the tree
    // in memory.
    const RecordJsonResult back = ParseRecordJson(RecordToJson(record).dump());
    // Stops here on failure, since the next line dereferences the record.
    ASSERT_TRUE(back.Ok()) << back.error;
    EXPECT_EQ(*back.record, record);
}

TEST(RecordJson, ListsAreBuiltByAppending) {
    PlayerData record;
    record.powerLevels = Appended({1, 1, 1});
    // The list differs from a freshly appended one in its counter only, apart from the new value,
    // so the test can tell a rebuilt list from a copied one.
    record.powerLevels->Set(0, 4);  // a change raises the counter, which JSON does not carry
    json text = RecordToJson(record);
    const RecordJsonResult back = RecordFromJson(text);
    ASSERT_TRUE(back.Ok()) << back.error;
    const IntList& power = *back.record->powerLevels;
    EXPECT_EQ(power.Count(), 3);
    EXPECT_EQ(power[0], 4);
    // Three appends leave room for 4 entries and a counter of 3, one for each append; the Set made
    // before writing is not counted. A list with no entries keeps capacity 0.
    EXPECT_EQ(power.Capacity(), 4);
    EXPECT_EQ(power.Version(), 3);
    EXPECT_EQ(back.record->speedLevels->Capacity(), 0);
}

TEST(RecordJson, BadInputNamesTheField) {
    struct Case {
        const char* what;
        // Takes the JSON by reference, so a case can edit one field or, as the last one does,
        // replace the whole object.
        std::function<void(json&)> change;
        std::string message;
    };
    // The range cases sit where a careless cast would go unnoticed: 4294967296 cut to 32 bits
    // becomes 0, and 18446744073709551615 read as signed 64-bit becomes -1, both of them valid
    // integers.
    const Case cases[] = {
        {"missing money", [](json& j) { j.erase("money"); }, "\"money\": missing"},
        {"missing flag", [](json& j) { j.erase("levelComplete"); }, "\"levelComplete\": missing"},
        {"amount as number", [](json& j) { j["basicHealth"] = 20; },
         "\"basicHealth\": expected a decimal string, got number"},
        {"amount not decimal", [](json& j) { j["money"] = "12a"; }, "\"money\": \"12a\" is not decimal text"},
        {"amount with plus", [](json& j) { j["money"] = "+5"; }, "\"money\": \"+5\" is not decimal text"},
        {"amount empty", [](json& j) { j["basicBossHealth"] = ""; },
         "\"basicBossHealth\": \"\" is not decimal"},
        {"amount with point", [](json& j) { j["money"] = "1.5"; }, "\"money\": \"1.5\" is not decimal"},
        {"level too large", [](json& j) { j["level"] = 2147483648LL; },
         "\"level\": 2147483648 is outside the 32-bit integer range"},
        {"level too small", [](json& j) { j["level"] = -2147483649LL; },
         "\"level\": -2147483649 is outside the 32-bit integer range"},
        {"huge unsigned", [](json& j) { j["spawnQuantity"] = 18446744073709551615ULL; },
         "\"spawnQuantity\": 18446744073709551615 is outside"},
        {"level as float", [](json& j) { j["level"] = 1.5; }, "\"level\": expected an integer, got number"},
        {"count as text", [](json& j) { j["spawnQuantity"] = "1"; },
         "\"spawnQuantity\": expected an integer, got string"},
        {"list as object", [](json& j) { j["speedLevels"] = json::object(); },
         "\"speedLevels\": expected an array of integers or null, got object"},
        {"list entry text", [](json& j) { j["powerLevels"] = json::parse(R"([1, "2"])"); },
         "\"powerLevels\"[1]: expected an integer, got string"},
        {"list entry range", [](json& j) { j["incomeLevels"] = json::parse("[1, 1, 4294967296]"); },
         "\"incomeLevels\"[2]: 4294967296 is outside the 32-bit integer range"},
        {"flag as number", [](json& j) { j["noAds"] = 0; }, "\"noAds\": expected true or false, got number"},
        {"flag null", [](json& j) { j["audioOn"] = nullptr; },
         "\"audioOn\": expected true or false, got null"},
        {"not an object", [](json& j) { j = json::array(); }, "the record: expected an object, got array"},
    };
    for (const Case& c : cases) {
        // A fresh valid record for each case leaves the change as the sole cause of the error.
        json text = RecordToJson(PlayerData{});
        c.change(text);
        const RecordJsonResult result = ParseRecordJson(text.dump());
        EXPECT_FALSE(result.Ok()) << c.what;
        // The message is searched for as a part, which lets a case give just the beginning of a
        // long one.
        EXPECT_NE(result.error.find(c.message), std::string::npos) << c.what << ": " << result.error;
    }
}

TEST(RecordJson, MalformedTextSaysWhere) {
    // In turn: no text, an object left open, a comma before the closing brace, a missing colon and
    // a literal cut short.
    for (const char* text : {"", "{", "{\"money\": \"1\",}", "{\"money\" \"1\"}", "nul"}) {
        const RecordJsonResult result = ParseRecordJson(text);
        EXPECT_FALSE(result.Ok()) << text;
        // The prefix ends before the column number, so the test fixes the wording and the line but
        // not the exact column.
        EXPECT_EQ(result.error.rfind("not valid JSON: parse error at line 1, column ", 0), 0u)
            << result.error;
    }
}

TEST(RecordJson, AcceptsTheIntegerLimitsAndIgnoresOtherKeys) {
    json text = RecordToJson(PlayerData{});
    // The LL suffix makes the literal 64 bits wide before the minus is applied; the value is the
    // lowest one accepted, one above the "level too small" case.
    text["level"] = -2147483648LL;
    text["spawnQuantity"] = 2147483647;
    // A key the record does not know must not cause an error.
    text["comment"] = "not part of the record";
    const RecordJsonResult result = RecordFromJson(text);
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.record->level, INT32_MIN);
    EXPECT_EQ(result.record->spawnQuantity, INT32_MAX);
}

}  // namespace
