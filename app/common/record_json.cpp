/*
 * Converts a player record to JSON and back, with checks strict enough that a fault is reported by
 * field name. RecordFromJson pairs each key with a reader bound to one member of a local record,
 * runs them in turn and hands the record out only when all have succeeded. The Read helpers share
 * one convention: an empty string means success, anything else is the message. ParseRecordJson
 * puts text parsing in front and runs a second pass over bad text just to get the message.
 */
#include "app/common/record_json.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <utility>

namespace {

using nlohmann::json;

std::string Quoted(std::string_view newField) {
    return "\"" + std::string(newField) + "\"";
}

// type_name() says "number" for whole and fractional values alike, so a level of 1.5 reads:
// "level": expected an integer, got number.
std::string WrongType(std::string_view newWhere, std::string_view newExpected, const json& newValue) {
    return std::string(newWhere) + ": expected " + std::string(newExpected) + ", got " + newValue.type_name();
}

// Reads a 32-bit integer into `outValue`; returns an error naming `newWhere`, or an empty string.
std::string ReadInt32(const json& newValue, const std::string& newWhere, int32_t& outValue) {
    if (!newValue.is_number_integer()) return WrongType(newWhere, "an integer", newValue);
    // The parser stores literals without a minus sign as unsigned. They are compared as uint64_t
    // because a conversion to int64_t could wrap: 18446744073709551615 would become -1 and pass
    // the range test.
    if (newValue.is_number_unsigned()) {
        const uint64_t value = newValue.get<uint64_t>();
        if (value > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) {
            return newWhere + ": " + std::to_string(value) + " is outside the 32-bit integer range";
        }
        outValue = static_cast<int32_t>(value);
        return {};
    }
    // Only signed storage gets here, so int64_t holds the value exactly and both limits can be
    // tested.
    const int64_t value = newValue.get<int64_t>();
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
        return newWhere + ": " + std::to_string(value) + " is outside the 32-bit integer range";
    }
    outValue = static_cast<int32_t>(value);
    return {};
}

// Amounts travel as strings since they can exceed what a JSON number keeps exactly; a bare number
// is therefore refused, even a small one.
std::string ReadAmount(const json& newValue, const std::string& newWhere, BigInteger& outValue) {
    if (!newValue.is_string()) return WrongType(newWhere, "a decimal string", newValue);
    const std::string& text = newValue.get_ref<const std::string&>();
    std::optional<BigInteger> value = BigInteger::FromDecimal(text);
    if (!value) return newWhere + ": \"" + text + "\" is not decimal text (digits, optionally after a \"-\")";
    outValue = std::move(*value);
    return {};
}

std::string ReadList(const json& newValue, const std::string& newWhere, std::optional<IntList>& outList) {
    // Null is a valid value meaning that the record has no list, which differs from an empty
    // array.
    if (newValue.is_null()) {
        outList.reset();
        return {};
    }
    if (!newValue.is_array()) return WrongType(newWhere, "an array of integers or null", newValue);
    // Filled separately and moved out at the end, so a bad entry leaves `outList` as it was.
    IntList list;
    for (size_t i = 0; i < newValue.size(); ++i) {
        int32_t entry = 0;
        // The index goes into the place name, so a string as third entry reads: "powerLevels"[2]:
        // expected an integer, got string.
        std::string error = ReadInt32(newValue[i], newWhere + "[" + std::to_string(i) + "]", entry);
        if (!error.empty()) return error;
        list.Add(entry);
    }
    outList = std::move(list);
    return {};
}

std::string ReadFlag(const json& newValue, const std::string& newWhere, bool& outValue) {
    if (!newValue.is_boolean()) return WrongType(newWhere, "true or false", newValue);
    outValue = newValue.get<bool>();
    return {};
}

// Collects the message of the first syntax error without relying on exceptions (the parser reports it here).
class SyntaxErrorCatcher : public nlohmann::json_sax<json> {
public:
    std::string message;

    // This and the callbacks below ignore the content but must return true: false would stop the
    // parser before it reaches the syntax error.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& newError) override {
        message = newError.what();
        // Drop the library's "[json.exception.parse_error.101] " tag; the rest says where and what.
        if (const size_t tagEnd = message.find("] ");
            message.starts_with("[") && tagEnd != std::string::npos) {
            message.erase(0, tagEnd + 2);
        }
        // False ends the parse, so the message kept is that of the first error.
        return false;
    }
};

}  // namespace

nlohmann::json RecordToJson(const PlayerData& newPlayerData) {
    const auto list = [](const std::optional<IntList>& newList) {
        if (!newList) return json(nullptr);
        // Made an array explicitly because a default json value is null: an empty list would then
        // be written as null and read back as absent.
        json entries = json::array();
        for (int i = 0; i < newList->Count(); ++i) entries.push_back((*newList)[i]);
        return entries;
    };
    // nlohmann::json keeps its keys sorted by name, so the order written here does not survive; a
    // caller that needs record order has to restore it. A field added here must be added to the
    // table in RecordFromJson too, or it is lost on reading.
    return json{
        {"money", newPlayerData.money.ToString()},
        {"basicHealth", newPlayerData.basicHealth.ToString()},
        {"basicBossHealth", newPlayerData.basicBossHealth.ToString()},
        {"powerLevels", list(newPlayerData.powerLevels)},
        {"speedLevels", list(newPlayerData.speedLevels)},
        {"incomeLevels", list(newPlayerData.incomeLevels)},
        {"level", newPlayerData.level},
        {"spawnQuantity", newPlayerData.spawnQuantity},
        {"noAds", newPlayerData.noAds},
        {"audioOn", newPlayerData.audioOn},
        {"levelComplete", newPlayerData.levelComplete},
    };
}

RecordJsonResult RecordFromJson(const nlohmann::json& newJson) {
    if (!newJson.is_object()) return {std::nullopt, WrongType("the record", "an object", newJson)};
    PlayerData record;
    using Reader = std::function<std::string(const json&, const std::string&)>;
    // This and the three makers below bind a reader to a member by reference. The readers must not
    // outlive `record`, which holds because both are locals of this function.
    const auto amount = [](BigInteger& outValue) -> Reader {
        return [&outValue](const json& newValue, const std::string& newWhere) {
            return ReadAmount(newValue, newWhere, outValue);
        };
    };
    const auto list = [](std::optional<IntList>& outList) -> Reader {
        return [&outList](const json& newValue, const std::string& newWhere) {
            return ReadList(newValue, newWhere, outList);
        };
    };
    const auto integer = [](int32_t& outValue) -> Reader {
        return [&outValue](const json& newValue, const std::string& newWhere) {
            return ReadInt32(newValue, newWhere, outValue);
        };
    };
    const auto flag = [](bool& outValue) -> Reader {
        return [&outValue](const json& newValue, const std::string& newWhere) {
            return ReadFlag(newValue, newWhere, outValue);
        };
    };
    // In record order, so the fault reported is the first one in the record.
    const std::pair<const char*, Reader> fields[] = {
        {"money", amount(record.money)},
        {"basicHealth", amount(record.basicHealth)},
        {"basicBossHealth", amount(record.basicBossHealth)},
        {"powerLevels", list(record.powerLevels)},
        {"speedLevels", list(record.speedLevels)},
        {"incomeLevels", list(record.incomeLevels)},
        {"level", integer(record.level)},
        {"spawnQuantity", integer(record.spawnQuantity)},
        {"noAds", flag(record.noAds)},
        {"audioOn", flag(record.audioOn)},
        {"levelComplete", flag(record.levelComplete)},
    };
    for (const auto& [name, read] : fields) {
        const auto found = newJson.find(name);
        // A missing key is an error even for a list, where null has to be written out to say there
        // is none.
        if (found == newJson.end()) return {std::nullopt, Quoted(name) + ": missing"};
        if (std::string error = read(*found, Quoted(name)); !error.empty()) return {std::nullopt, error};
    }
    // The move comes after the last reader has run; the readers still refer to `record`, so none
    // may be called from here on.
    return {std::move(record), {}};
}

RecordJsonResult ParseRecordJson(std::string_view newText) {
    // With exceptions off, bad text gives a discarded value that carries no message, hence the
    // second pass below.
    json parsed = json::parse(newText, nullptr, /*allow_exceptions=*/false);
    if (parsed.is_discarded()) {
        SyntaxErrorCatcher catcher;
        // The result is not needed: the same text has just failed to parse, and the catcher holds
        // the message.
        json::sax_parse(newText, &catcher);
        return {std::nullopt, "not valid JSON: " + catcher.message};
    }
    return RecordFromJson(parsed);
}
