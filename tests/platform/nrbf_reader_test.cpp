/*
 * Feeds ReadNrbf streams built in two ways, by NrbfWriter for well-formed graphs and by the small
 * byte builder for records that need exact control. Good streams are checked value by value in the
 * resulting graph; damaged ones must yield no graph and an error that begins with the byte offset.
 * The later tests cut a valid stream at each length, overwrite it at random, and try a stream
 * whose values would far outgrow its size.
 */
#include "platform/nrbf_reader.h"
#include "platform/nrbf_writer.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Raw stream bytes, for records the writer would never produce.
struct Bytes {
    std::vector<uint8_t> b;
    Bytes& U8(int v) {
        b.push_back(static_cast<uint8_t>(v));
        return *this;
    }
    Bytes& I32(int64_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // Writes the length as a single byte, so it suits strings of up to 127 bytes; a higher value
    // would set the top bit, which tells the reader that another length byte follows.
    Bytes& Str(const std::string& s) {
        U8(static_cast<int>(s.size()));
        b.insert(b.end(), s.begin(), s.end());
        return *this;
    }
    // Takes 17 bytes, with the root id at byte 1 and the version at bytes 9 and 13. The first
    // record after it starts at byte 17, from which the offsets in the damaged cases are counted.
    Bytes& Header(int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    // ClassWithMembersAndTypes with `n` Int32 members named m0.., in library 2.
    Bytes& IntClass(int32_t id, int n) {
        U8(5).I32(id).Str("C").I32(n);
        for (int i = 0; i < n; ++i) Str("m" + std::to_string(i));
        // The parts come in separate runs, not member by member: all names, then all kinds (0, a
        // primitive), then all primitive types (8, Int32), and the library id last.
        for (int i = 0; i < n; ++i) U8(0);
        for (int i = 0; i < n; ++i) U8(8);
        return I32(2);
    }
};

// The order here is the order in which member values must follow the class record in the stream.
constexpr NrbfMemberLayout kHolderMembers[] = {
    {"name", NrbfBinaryType::String},
    {"inner", NrbfBinaryType::Class, NrbfPrimitive::None, "Inner", 2},
    {"first", NrbfBinaryType::PrimitiveArray, NrbfPrimitive::Int32},
    {"second", NrbfBinaryType::PrimitiveArray, NrbfPrimitive::Int32},
    {"gone", NrbfBinaryType::Object},
    {"alsoGone", NrbfBinaryType::Object},
    {"words", NrbfBinaryType::PrimitiveArray, NrbfPrimitive::UInt32},
};
constexpr NrbfMemberLayout kInnerMembers[] = {{"value", NrbfBinaryType::Primitive, NrbfPrimitive::Int32}};

// A graph that uses the record kinds .NET writes: a string and a value type written in place (negative id),
// two members sharing one array that comes after its references, a run of nulls and a second library.
std::vector<uint8_t> SampleStream() {
    std::vector<uint8_t> out;
    {
        NrbfWriter w(out);
        w.Header(1);
        w.Library(2, "Some.Library, Version=1.2.3.4");
        // The next records fill the seven members in order: the string, Inner with its value, two
        // references to 5, one run of two nulls, and the reference to 6. Library 9 in between
        // fills no member.
        w.Class(1, {"Holder", kHolderMembers, 2});
        w.Raw(std::vector<uint8_t>{6, 3, 0, 0, 0, 5, 'h', 'e', 'l', 'l', 'o'});  // BinaryObjectString id 3
        w.Library(9, "Another");  // a library record may come right before a member value
        w.Class(-4, {"Inner", kInnerMembers, 9});
        w.Int32(-77);
        w.Reference(5);
        w.Reference(5);
        w.Raw(std::vector<uint8_t>{13, 2});  // ObjectNullMultiple256: two nulls
        w.Reference(6);
        const int32_t items[] = {10, 20, 30};
        // All members of the root are filled by now, so arrays 5 and 6 stand as records of their
        // own and settle the references made earlier.
        w.Int32Array(5, items);
        w.ArrayHeader(6, 2, NrbfPrimitive::UInt32);
        w.Element(0xffffffffu);
        w.Element(7);
        w.MessageEnd();
    }
    return out;
}

TEST(NrbfReader, ReadsTheRecordKindsOfAnObjectGraph) {
    NrbfReadResult result = ReadNrbf(SampleStream());
    ASSERT_TRUE(result.graph) << result.error;
    const NrbfGraph& g = *result.graph;
    const NrbfObject& root = *g.Find(g.rootId);
    const NrbfClassInfo& info = g.ClassOf(root);
    EXPECT_EQ(info.name, "Holder");
    ASSERT_EQ(root.members.size(), 7u);
    // A string written in place still becomes an object of its own, and the member keeps only its
    // id, here 3.
    EXPECT_EQ(g.Find(root.members[0].reference)->text, "hello");
    const NrbfObject& inner = *g.Find(root.members[1].reference);
    EXPECT_EQ(inner.id, -4);
    // The 9 comes from Inner's own class record, not from the 2 that Holder's member layout gives
    // for the same class.
    EXPECT_EQ(g.ClassOf(inner).libraryId, 9);
    EXPECT_EQ(NrbfSigned(inner.members[0]), -77);
    // Equal ids mean both members lead to one array object, so the sharing survives the read.
    EXPECT_EQ(root.members[2].reference, 5);
    EXPECT_EQ(root.members[3].reference, 5);
    EXPECT_EQ(root.members[4].kind, NrbfValue::Kind::Null);
    EXPECT_EQ(root.members[5].kind, NrbfValue::Kind::Null);
    const NrbfObject& shared = *g.Find(5);
    ASSERT_EQ(shared.length, 3u);
    EXPECT_EQ(shared.Int32Element(2), 30);
    const NrbfObject& words = *g.Find(root.members[6].reference);
    // This value would read as -1 if the element were taken as signed.
    EXPECT_EQ(words.UInt32Element(0), 0xffffffffu);
    EXPECT_EQ(words.UInt32Element(1), 7u);
}

TEST(NrbfReader, LongStringsUseSeveralLengthBytes) {
    // Length bytes carry 7 bits each. 300 is 2 * 128 + 44 and takes two bytes; the 20000 below is
    // over 16383 and takes three.
    std::string name(300, 'x');
    constexpr NrbfMemberLayout members[] = {{"v", NrbfBinaryType::Primitive, NrbfPrimitive::Int32}};
    std::vector<uint8_t> out;
    {
        NrbfWriter w(out);
        w.Header(1);
        w.Library(2, std::string(20000, 'L'));
        w.Class(1, {name, members, 2});
        w.Int32(5);
        w.MessageEnd();
    }
    NrbfReadResult result = ReadNrbf(out);
    ASSERT_TRUE(result.graph) << result.error;
    EXPECT_EQ(result.graph->classes[0].name, name);
    EXPECT_EQ(result.graph->libraries[0].name.size(), 20000u);
}

TEST(NrbfReader, BytesAfterMessageEndAreIgnored) {
    // The tails are a lone 0, which is also the code of a header record, and a long run of 0xff.
    // Neither may be parsed once MessageEnd has been read.
    for (std::vector<uint8_t> tail : {std::vector<uint8_t>{0}, std::vector<uint8_t>(5000, 0xff)}) {
        Bytes s;
        s.Header().U8(12).I32(2).Str("L").IntClass(1, 1).I32(5).U8(11);
        s.b.insert(s.b.end(), tail.begin(), tail.end());
        NrbfReadResult result = ReadNrbf(s.b);
        ASSERT_TRUE(result.graph) << result.error;
        EXPECT_EQ(NrbfSigned(result.graph->Find(1)->members[0]), 5);
    }
}

TEST(NrbfReader, DeepNestingDoesNotUseTheCallStack) {
    // Each class holds the next one in place: a chain far deeper than any call stack could follow.
    const int depth = 200000;
    // Each level also carries two Int64 members, as real objects carry data: bare 9-byte objects by the
    // hundred thousand would cost more memory than the reader allows a stream of that size.
    Bytes s;
    s.Header().U8(12).I32(2).Str("L");
    // Class N has the members next, a and b. After the names come the three kinds, then the
    // details of each: class N of library 2 for next, and 9 (Int64) for a and for b.
    s.U8(5).I32(1).Str("N").I32(3).Str("next").Str("a").Str("b").U8(4).U8(0).U8(0).Str("N").I32(2).U8(9).U8(
        9);
    s.I32(2);
    // Each record is the value of next in the object before it, so nothing is complete until the
    // null below ends the chain.
    for (int i = 2; i <= depth; ++i) s.U8(1).I32(i).I32(1);
    s.U8(10);
    // The a and b values come as the chain unwinds, innermost object first. Two Int64 values per
    // object are four 32-bit words, hence 4 * depth.
    for (int i = 0; i < 4 * depth; ++i) s.I32(i);
    s.U8(11);
    NrbfReadResult result = ReadNrbf(s.b);
    ASSERT_TRUE(result.graph) << result.error;
    EXPECT_EQ(result.graph->objects.size(), static_cast<size_t>(depth));
}

// One damaged stream and the error it must give. Most offsets point at the field that is wrong
// rather than at the start of its record.
struct BadStream {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* expected;  // the whole start of the message: offset and what was expected
};

std::vector<BadStream> BadStreams() {
    // Ends the stream with MessageEnd, so that the fault named by the case is what gets reported
    // and not a missing end.
    auto valid = [](Bytes b) { return b.U8(11).b; };
    std::vector<BadStream> cases;
    cases.push_back({"empty", {}, "at byte 0: expected the SerializedStreamHeader record"});
    cases.push_back({"not a header", Bytes().U8(12).b,
                     "at byte 0: expected the SerializedStreamHeader record (0), found BinaryLibrary"});
    cases.push_back({"version", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).b,
                     "at byte 9: expected format version 1.0, found 2.0"});
    // Byte 48 is the stream's end: 17 for the header, 7 for the library, 20 for the class and 4
    // for its value.
    cases.push_back({"no MessageEnd", Bytes().Header().U8(12).I32(2).Str("L").IntClass(1, 1).I32(5).b,
                     "at byte 48: expected a record or MessageEnd but the stream ends"});
    cases.push_back({"duplicate object id",
                     valid(Bytes().Header().U8(12).I32(2).Str("L").IntClass(1, 0).U8(6).I32(1).Str("x")),
                     "at byte 39: object id 1 is used twice (first at byte 24)"});
    cases.push_back({"duplicate library id",
                     valid(Bytes().Header().U8(12).I32(2).Str("L").U8(12).I32(2).Str("M")),
                     "at byte 24: library id 2 is used twice"});
    // Forward references are legal, so a reader can tell that id 42 is missing only after
    // MessageEnd. The error still gives byte 42, where the reference record starts.
    cases.push_back({"reference never defined",
                     valid(Bytes()
                               .Header()
                               .U8(12)
                               .I32(2)
                               .Str("L")
                               .U8(5)
                               .I32(1)
                               .Str("C")
                               .I32(1)
                               .Str("a")
                               .U8(2)
                               .I32(2)
                               .U8(9)
                               .I32(42)),
                     "at byte 42: a reference to object id 42, which no record of the stream defines"});
    cases.push_back({"library never defined", valid(Bytes().Header().IntClass(1, 0)),
                     "at byte 28: a reference to library id 2, which no BinaryLibrary record defines"});
    cases.push_back({"metadata id unknown", valid(Bytes().Header().U8(1).I32(1).I32(7)),
                     "at byte 22: expected the id of an earlier class record, found 7"});
    cases.push_back({"root never defined", valid(Bytes().Header(5).U8(6).I32(1).Str("x")),
                     "at byte 1: the root id 5 names no object of the stream"});
    cases.push_back({"negative array length", valid(Bytes().Header().U8(15).I32(1).I32(-1).U8(8)),
                     "at byte 22: expected an array length of 0 or more, found -1"});
    // 2147483647 elements of 4 bytes make 8589934588, which does not fit in 32 bits. The size must
    // be worked out in a wider type and compared with what remains before anything is allocated.
    cases.push_back({"array length near 2^31", valid(Bytes().Header().U8(15).I32(1).I32(0x7fffffff).U8(8)),
                     "at byte 22: an array of 2147483647 elements needs 8589934588 bytes but only 1 remain"});
    cases.push_back(
        {"array of unsized elements", valid(Bytes().Header().U8(15).I32(1).I32(1).U8(18)),
         "at byte 26: expected the array's element type (a fixed-size primitive type), found code 18"});
    cases.push_back({"negative member count", valid(Bytes().Header().U8(5).I32(1).Str("C").I32(-3)),
                     "at byte 24: expected a member count of 0 or more, found -3"});
    // A member needs at least one byte, the length of its name, so the count itself is the least
    // number of bytes required; only MessageEnd is left.
    cases.push_back({"member count near 2^31", valid(Bytes().Header().U8(5).I32(1).Str("C").I32(0x7ffffffe)),
                     "at byte 24: a member count 2147483646 needs 2147483646 bytes but only 1 remain"});
    cases.push_back({"string length past five bytes",
                     Bytes().Header().U8(6).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(1).b,
                     "at byte 22: the length of a string value runs past five bytes"});
    // The fifth byte has no top bit, so the length ends in time, but its value is 0xffffffff,
    // above the largest signed 32-bit length. The case before differs in that its fifth byte still
    // asks for another.
    cases.push_back({"string length over 2^31",
                     Bytes().Header().U8(6).I32(1).U8(0xff).U8(0xff).U8(0xff).U8(0xff).U8(0x0f).b,
                     "at byte 22: the length of a string value exceeds 2^31-1"});
    cases.push_back({"string longer than the rest", valid(Bytes().Header().U8(6).I32(1).U8(100).U8('a')),
                     "at byte 22: a string value of 100 bytes but only 2 remain"});
    // The class has one member, so a run of two nulls would write past its end.
    cases.push_back({"too many nulls",
                     valid(Bytes()
                               .Header()
                               .U8(12)
                               .I32(2)
                               .Str("L")
                               .U8(5)
                               .I32(1)
                               .Str("C")
                               .I32(1)
                               .Str("a")
                               .U8(2)
                               .I32(2)
                               .U8(13)
                               .U8(2)),
                     "at byte 42: expected a null count from 1 to the 1 members left, found 2"});
    cases.push_back(
        {"null outside a member", valid(Bytes().Header().U8(10)),
         "at byte 17: expected a record that makes an object, found ObjectNull (10) outside any member"});
    cases.push_back({"unsupported record", valid(Bytes().Header().U8(7)),
                     "at byte 17: expected a record of this object graph, found BinaryArray (7), which this "
                     "reader does not read"});
    cases.push_back({"bad binary type", valid(Bytes().Header().U8(5).I32(1).Str("C").I32(1).Str("a").U8(9)),
                     "at byte 30: expected a binary type code 0 to 7, found 9"});
    return cases;
}

TEST(NrbfReader, RejectsDamagedStreamsWithOffsetAndExpectation) {
    for (const BadStream& c : BadStreams()) {
        NrbfReadResult result = ReadNrbf(c.bytes);
        EXPECT_FALSE(result.graph) << c.name;
        // rfind with position 0 can match only at the start, so this tests for a prefix; the
        // message may go on after it.
        EXPECT_EQ(result.error.rfind(c.expected, 0), 0u) << c.name << ": " << result.error;
    }
}

TEST(NrbfReader, EveryPrefixOfAValidStreamFails) {
    std::vector<uint8_t> full = SampleStream();
    ASSERT_TRUE(ReadNrbf(full).graph);
    // The longest prefix lacks just the MessageEnd byte, so even a cut after the last complete
    // record must be refused.
    for (size_t n = 0; n < full.size(); ++n) {
        NrbfReadResult result = ReadNrbf(std::span(full.data(), n));
        EXPECT_FALSE(result.graph) << n;
        EXPECT_EQ(result.error.rfind("at byte ", 0), 0u) << n << ": " << result.error;
    }
}

TEST(NrbfReader, RandomAndMutatedBytesFailCleanly) {
    // The fixed seed gives the same inputs on each run, so a failing round can be repeated.
    std::mt19937 random(12345);
    std::vector<uint8_t> valid = SampleStream();
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> bytes;
        if (round % 2 == 0) {
            bytes.resize(random() % 200);
            for (uint8_t& b : bytes) b = static_cast<uint8_t>(random());
        } else {
            bytes = valid;
            // Overwrites one to four bytes at random places. A place may be hit twice or get the
            // value it already had.
            for (int flips = 1 + static_cast<int>(random() % 4); flips > 0; --flips) {
                bytes[random() % bytes.size()] = static_cast<uint8_t>(random());
            }
        }
        NrbfReadResult result = ReadNrbf(bytes);
        // A changed stream can still be valid, for example when a letter of "hello" becomes
        // another, so success is allowed and only the form of an error is checked.
        if (!result.graph) {
            EXPECT_EQ(result.error.rfind("at byte ", 0), 0u) << result.error;
        }
    }
}

TEST(NrbfReader, NullRunsCannotOutgrowTheStream) {
    // One class of 100 members, then many further objects of it whose members are all null in one record
    // each: a few bytes per object that would otherwise each hold 100 values.
    Bytes s;
    s.Header().U8(12).I32(2).Str("L").U8(5).I32(1).Str("C").I32(100);
    for (int i = 0; i < 100; ++i) s.Str("m" + std::to_string(i));
    for (int i = 0; i < 100; ++i) s.U8(2);
    s.I32(2).U8(13).U8(100);
    // Each object costs 11 bytes and stands for 100 values. The stream of about 22,500 bytes would
    // thus grow into 199,900 values, and it is refused for that although its records are well
    // formed.
    for (int id = 2; id < 2000; ++id) s.U8(1).I32(id).I32(1).U8(13).U8(100);
    s.U8(11);
    NrbfReadResult result = ReadNrbf(s.b);
    EXPECT_FALSE(result.graph);
    EXPECT_NE(result.error.find("than a stream of this size can hold"), std::string::npos) << result.error;
}

}  // namespace
