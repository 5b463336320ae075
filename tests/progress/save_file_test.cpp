/*
 * Checks the binary form of a progress record in both directions. Records written by
 * SerializePlayerData are read back through the general NRBF reader and inspected member by
 * member, or deserialized and compared whole. For bad input the tests build streams by hand:
 * StandardRoot lists valid members, a case alters one of them, and RootStream writes the result
 * for DeserializePlayerData to refuse. Errors must begin with a byte position. The cases pick
 * members by index, so the order in StandardRoot is part of the set-up.
 */
#include "progress/save_file.h"
#include "platform/nrbf_reader.h"
#include "platform/nrbf_writer.h"

#include <gtest/gtest.h>

#include "support/record_values.h"

#include <functional>

namespace {

// The stored form of one big-integer member of our own output, read back through the general reader.
struct StoredNumber {
    int32_t sign;
    // Kept apart from `words`, because a null array and an empty one would both leave that vector
    // empty.
    bool bitsNull;
    std::vector<uint32_t> words;
};

// The class must have a member of this name, as the index is used unchecked. The result refers
// into the object and lives only as long as its graph.
const NrbfValue& MemberOf(const NrbfGraph& g, const NrbfObject& o, const char* name) {
    return o.members[static_cast<size_t>(g.ClassOf(o).MemberIndex(name))];
}

StoredNumber StoredMoney(const BigInteger& newMoney) {
    PlayerData record;
    record.money = newMoney;
    // The graph is held in a local because the read result is a temporary, and the references
    // below point into the graph.
    NrbfGraph g = *ReadNrbf(SerializePlayerData(record)).graph;
    const NrbfObject& number = *g.Find(MemberOf(g, *g.Find(g.rootId), "money").reference);
    StoredNumber stored{static_cast<int32_t>(MemberOf(g, number, "_sign").bits), true, {}};
    const NrbfValue& bits = MemberOf(g, number, "_bits");
    // Any other kind leaves bitsNull true and the words empty.
    if (bits.kind == NrbfValue::Kind::Reference) {
        stored.bitsNull = false;
        const NrbfObject& array = *g.Find(bits.reference);
        for (size_t i = 0; i < array.length; ++i) stored.words.push_back(array.UInt32Element(i));
    }
    return stored;
}

TEST(SaveFile, BigIntegersUseSignAloneBelowTwoToThe31) {
    struct Case {
        const char* value;
        int32_t sign;
        bool bitsNull;
        std::vector<uint32_t> words;
    };
    // Up to 2147483647 either way the number sits in the sign field itself. Beyond that the sign
    // is only 1 or -1 and the magnitude follows in 32-bit words, lowest first: 5000000000 = 1 *
    // 4294967296 + 705032704 gives {705032704, 1}. -2147483648 would fit an int32 but still takes
    // the word form.
    const Case cases[] = {
        {"100", 100, true, {}},
        {"0", 0, true, {}},
        {"2147483647", 2147483647, true, {}},
        {"-2147483647", -2147483647, true, {}},
        {"-2147483648", -1, false, {2147483648u}},
        {"2147483648", 1, false, {2147483648u}},
        {"5000000000", 1, false, {705032704u, 1u}},
        {"-4294967296", -1, false, {0u, 1u}},
    };
    for (const Case& c : cases) {
        StoredNumber stored = StoredMoney(Decimal(c.value));
        EXPECT_EQ(stored.sign, c.sign) << c.value;
        EXPECT_EQ(stored.bitsNull, c.bitsNull) << c.value;
        EXPECT_EQ(stored.words, c.words) << c.value;
    }
}

TEST(SaveFile, ListsKeepTheirWholeBackingStoreAndVersion) {
    PlayerData record;
    record.powerLevels = Appended({3, 1, 2});
    NrbfGraph g = *ReadNrbf(SerializePlayerData(record)).graph;
    const NrbfObject& list = *g.Find(MemberOf(g, *g.Find(g.rootId), "powerLevels").reference);
    EXPECT_EQ(MemberOf(g, list, "_size").bits, 3u);
    // Three appends give size 3 and version 3, while the backing array has grown to 4. The unused
    // fourth slot is stored too, as 0.
    EXPECT_EQ(MemberOf(g, list, "_version").bits, 3u);
    const NrbfObject& items = *g.Find(MemberOf(g, list, "_items").reference);
    ASSERT_EQ(items.length, 4u);
    EXPECT_EQ(items.Int32Element(0), 3);
    EXPECT_EQ(items.Int32Element(3), 0);
}

TEST(SaveFile, RecordsRoundTripUnchanged) {
    PlayerData guns;
    // The three numbers cover a value of many words, the negative edge where the word form begins,
    // and 2^32, whose lowest word is 0.
    guns.money = Decimal("1234567890123456789012345678901234567890");
    guns.basicHealth = Decimal("-2147483648");
    guns.basicBossHealth = Decimal("4294967296");
    IntList power = Appended({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // Overwrites the fifth entry, so 5 becomes 12, to cover a list that was changed in place and
    // not only appended to.
    power.Set(4, 12);
    guns.powerLevels = power;
    guns.speedLevels = Appended({2, 2, 2, 2, 2, 2, 2, 2, 2, 2});
    // An absent list has to come back absent and not empty: this layer returns what was stored and
    // leaves repairs to the loading code above it.
    guns.incomeLevels.reset();
    guns.level = 37;
    // Negative on purpose, since reading the file must not correct values.
    guns.spawnQuantity = -4;
    guns.noAds = true;
    guns.audioOn = false;
    guns.levelComplete = true;
    for (const PlayerData& record : {PlayerData(), guns}) {
        SaveReadResult read = DeserializePlayerData(SerializePlayerData(record));
        ASSERT_TRUE(read.record) << read.error;
        EXPECT_TRUE(*read.record == record);
        // The file holds the whole backing array, so its capacity must survive as well.
        // powerLevels is present in both records, which this dereference needs; only incomeLevels
        // was reset.
        EXPECT_EQ(read.record->powerLevels->Capacity(), record.powerLevels->Capacity());
    }
}

// Writes a progress-record stream whose root members and values a case may change.
struct RootMember {
    // Declares the member's name and type, while `value` writes its content later. The two have to
    // agree for the stream to stay well formed.
    NrbfMemberLayout layout;
    std::function<void(NrbfWriter&)> value;
};

constexpr std::string_view kBig = "System.Numerics.BigInteger";
constexpr std::string_view kList = "System.Collections.Generic.List`1[[System.Int32]]";
// The sign comes first so that a span of length 1 over this array describes a number without its
// words member.
constexpr NrbfMemberLayout kBigMembers[] = {{"_sign", NrbfBinaryType::Primitive, NrbfPrimitive::Int32},
                                            {"_bits", NrbfBinaryType::PrimitiveArray, NrbfPrimitive::UInt32}};
constexpr NrbfMemberLayout kListMembers[] = {{"_items", NrbfBinaryType::PrimitiveArray, NrbfPrimitive::Int32},
                                             {"_size", NrbfBinaryType::Primitive, NrbfPrimitive::Int32},
                                             {"_version", NrbfBinaryType::Primitive, NrbfPrimitive::Int32}};

// Big-integer and list objects are written in place (each its own class record), followed by `after`.
std::function<void(NrbfWriter&)> Number(int32_t newId, int32_t newSign, int32_t newBitsId = 0,
                                        std::span<const NrbfMemberLayout> newMembers = kBigMembers) {
    // Captures by copy, but a span copies no elements: the member array must outlive the returned
    // function, as the static kBigMembers does.
    return [=](NrbfWriter& w) {
        w.Class(newId, {kBig, newMembers, 3});
        w.Int32(newSign);
        // An id of 0 stands for null words. With a one-member layout nothing may follow the sign,
        // because the class record has announced no further value.
        if (newMembers.size() > 1) newBitsId != 0 ? w.Reference(newBitsId) : w.Null();
    };
}
std::function<void(NrbfWriter&)> List(int32_t newId, int32_t newItemsId, int32_t newSize) {
    return [=](NrbfWriter& w) {
        w.SystemClass(newId, {kList, kListMembers});
        // Refers ahead to an array that is written only after the root object is complete.
        w.Reference(newItemsId);
        w.Int32(newSize);
        w.Int32(0);
    };
}
std::function<void(NrbfWriter&)> Int(int32_t v) {
    return [=](NrbfWriter& w) { w.Int32(v); };
}
std::function<void(NrbfWriter&)> Flag(bool v) {
    return [=](NrbfWriter& w) { w.Boolean(v); };
}

// Cases address these entries by position: 0 is money, 3 to 5 are the lists, 6 is level, 9 is
// audioOn, and the last is the one that pop_back removes. All three lists share array 30, which is
// empty, so 0 is the only size they can validly claim. Array id 40 is left free for the cases.
std::vector<RootMember> StandardRoot() {
    using T = NrbfBinaryType;
    return {
        {{"money", T::Class, NrbfPrimitive::None, kBig, 3}, Number(-10, 100)},
        {{"basicHealth", T::Class, NrbfPrimitive::None, kBig, 3}, Number(-11, 20)},
        {{"basicBossHealth", T::Class, NrbfPrimitive::None, kBig, 3}, Number(-12, 0)},
        {{"powerLevels", T::SystemClass, NrbfPrimitive::None, kList}, List(20, 30, 0)},
        {{"speedLevels", T::SystemClass, NrbfPrimitive::None, kList}, List(21, 30, 0)},
        {{"incomeLevels", T::SystemClass, NrbfPrimitive::None, kList}, List(22, 30, 0)},
        {{"level", T::Primitive, NrbfPrimitive::Int32}, Int(4)},
        {{"spawnQuantity", T::Primitive, NrbfPrimitive::Int32}, Int(2)},
        {{"noAds", T::Primitive, NrbfPrimitive::Boolean}, Flag(true)},
        {{"audioOn", T::Primitive, NrbfPrimitive::Boolean}, Flag(false)},
        {{"levelComplete", T::Primitive, NrbfPrimitive::Boolean}, Flag(true)},
    };
}

// Writes a complete stream around the given members. `newAfter` adds further objects once the root
// is finished, which is where arrays that a member refers to belong.
std::vector<uint8_t> RootStream(const std::vector<RootMember>& newRoot,
                                const std::function<void(NrbfWriter&)>& newAfter = nullptr) {
    std::vector<NrbfMemberLayout> layout;
    // Gathered first because the class record names all members and their types before the first
    // value.
    for (const RootMember& m : newRoot) layout.push_back(m.layout);
    std::vector<uint8_t> out;
    {
        NrbfWriter w(out);
        w.Header(1);
        w.Library(2, "Any.Assembly");
        w.Library(3, "Numbers");
        // Id 1 is the root announced in the header, and 2 is the library declared above; the big
        // integers use library 3. The values must follow in the same order as the layout.
        w.Class(1, {"Progress", layout, 2});
        for (const RootMember& m : newRoot) m.value(w);
        w.Int32Array(30, std::vector<int32_t>{});
        if (newAfter) newAfter(w);
        w.MessageEnd();
    }
    return out;
}

TEST(SaveFile, ReadsAnyTypeNamesByMemberName) {
    // The class is named "Progress" and its library "Any.Assembly", yet the record loads, because
    // only the member names count.
    SaveReadResult read = DeserializePlayerData(RootStream(StandardRoot()));
    ASSERT_TRUE(read.record) << read.error;
    EXPECT_EQ(read.record->money, BigInteger(100));
    EXPECT_EQ(read.record->level, 4);
    EXPECT_TRUE(read.record->noAds);
    EXPECT_FALSE(read.record->audioOn);
    EXPECT_EQ(read.record->speedLevels->Count(), 0);
}

TEST(SaveFile, RejectsRecordsOfTheWrongShape) {
    struct Case {
        const char* name;
        std::function<void(std::vector<RootMember>&)> change;
        std::function<void(NrbfWriter&)> after;
        const char* expected;
    };
    using T = NrbfBinaryType;
    // One of the cases captures this by reference, so it has to live until the loop below has run.
    const int32_t oneWord[] = {5};
    const Case cases[] = {
        {"missing member", [](auto& r) { r.pop_back(); }, nullptr, "lacks the member \"levelComplete\""},
        {"extra member",
         [](auto& r) {
             r.push_back({{"extra", T::Primitive, NrbfPrimitive::Int32}, Int(1)});
         },
         nullptr, "has an unexpected member \"extra\""},
        {"repeated member", [](auto& r) { r.push_back(r[6]); }, nullptr, "repeats a member name"},
        {"level of the wrong type",
         [](auto& r) {
             // Layout and value are replaced together, so the stream itself stays valid and only
             // the check of the member's type can refuse it.
             r[6] = {{"level", T::Primitive, NrbfPrimitive::Boolean}, Flag(true)};
         },
         nullptr, "member \"level\" has the wrong type (expected a primitive Int32)"},
        {"flag of the wrong type",
         [](auto& r) {
             r[9] = {{"audioOn", T::Primitive, NrbfPrimitive::Int32}, Int(1)};
         },
         nullptr, "member \"audioOn\" has the wrong type (expected a primitive Boolean)"},
        {"list member as a primitive",
         [](auto& r) {
             r[3] = {{"powerLevels", T::Primitive, NrbfPrimitive::Int32}, Int(1)};
         },
         nullptr, "member \"powerLevels\" has the wrong type (expected a class)"},
        {"money is null", [](auto& r) { r[0].value = [](NrbfWriter& w) { w.Null(); }; }, nullptr,
         "the big integer \"money\" is null"},
        {"money has no words member",
         [](auto& r) { r[0].value = Number(-10, 1, 0, std::span(kBigMembers, 1)); }, nullptr,
         "the big integer \"money\" (System.Numerics.BigInteger) lacks the member \"_bits\""},
        {"words with sign 5", [](auto& r) { r[0].value = Number(-10, 5, 40); },
         [](NrbfWriter& w) {
             // Supplies array 40, to which the money value refers. The array is well formed; what
             // is wrong is a sign of 5 beside it, as words allow only 1 or -1.
             w.ArrayHeader(40, 1, NrbfPrimitive::UInt32);
             w.Element(5);
         },
         "expected sign 1 or -1 with at least one word, found sign 5 with 1 words"},
        {"sign 1 with no words", [](auto& r) { r[0].value = Number(-10, 1, 40); },
         [](NrbfWriter& w) { w.ArrayHeader(40, 0, NrbfPrimitive::UInt32); },
         "expected sign 1 or -1 with at least one word, found sign 1 with 0 words"},
        {"words of the wrong element type", [](auto& r) { r[0].value = Number(-10, 1, 40); },
         [&](NrbfWriter& w) { w.Int32Array(40, oneWord); }, "expected \"_bits\" to be an array of UInt32"},
        {"list size past its items", [](auto& r) { r[4].value = List(21, 30, 1); }, nullptr,
         "the list \"speedLevels\": expected a size from 0 to 0, found 1"},
        {"negative list size", [](auto& r) { r[5].value = List(22, 30, -1); }, nullptr,
         "the list \"incomeLevels\": expected a size from 0 to 0, found -1"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that changes do not pile up.
        std::vector<RootMember> root = StandardRoot();
        c.change(root);
        SaveReadResult read = DeserializePlayerData(RootStream(root, c.after));
        EXPECT_FALSE(read.record) << c.name;
        // Searching backwards from position 0 can match only there, which makes this a test for
        // the prefix.
        EXPECT_EQ(read.error.rfind("at byte ", 0), 0u) << c.name << ": " << read.error;
        EXPECT_NE(read.error.find(c.expected), std::string::npos) << c.name << ": " << read.error;
    }
}

TEST(SaveFile, RootThatIsNotAProgressRecordIsAnError) {
    std::vector<uint8_t> text = {0, 1, 0, 0, 0, 255, 255, 255, 255, 1, 0,   0,   0,
                                 0, 0, 0, 0, 6, 1,   0,   0,   0,   2, 'h', 'i', 11};
    SaveReadResult read = DeserializePlayerData(text);
    EXPECT_FALSE(read.record);
    EXPECT_EQ(read.error, "at byte 17: the root object is not a progress record");

    // This root is a class but shares no member with a progress record. The unexpected name is
    // what gets reported, not the many missing ones.
    std::vector<RootMember> other = {{{"score", NrbfBinaryType::Primitive, NrbfPrimitive::Int32}, Int(3)}};
    read = DeserializePlayerData(RootStream(other));
    EXPECT_FALSE(read.record);
    EXPECT_NE(
        read.error.find("the root object (a progress record) (Progress) has an unexpected member \"score\""),
        std::string::npos)
        << read.error;
}

TEST(SaveFile, EveryPrefixOfAProgressRecordFails) {
    PlayerData record;
    // Larger than 2^64, so it takes three words, and the cuts below also fall inside a word array.
    record.money = Decimal("99999999999999999999");
    record.powerLevels = Appended({1, 2});
    record.speedLevels = Appended({1, 2});
    record.incomeLevels = Appended({1, 2});
    std::vector<uint8_t> full = SerializePlayerData(record);
    // Cuts the stream at every length from empty to one byte short; the full length is left out
    // because it is valid. Each cut must end in an error with a position.
    for (size_t n = 0; n < full.size(); ++n) {
        SaveReadResult read = DeserializePlayerData(std::span(full.data(), n));
        EXPECT_FALSE(read.record) << n;
        EXPECT_EQ(read.error.rfind("at byte ", 0), 0u) << n << ": " << read.error;
    }
}

}  // namespace
