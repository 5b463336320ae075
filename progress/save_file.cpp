/*
 * Turns a PlayerData into a .NET binary-serialization stream and back, and moves such streams to
 * and from disk. RecordWriter puts the root's own values out in place and queues longer data under
 * ids handed out on the way, to be written after the root. Reading has two stages: ReadNrbf parses
 * the bytes into a graph, then RecordReader checks the graph's shape and copies it into a fresh
 * PlayerData. Both directions share the member layout tables, so a format change must touch the
 * tables, the write order and the reader together.
 */
#include "progress/save_file.h"

#include "platform/nrbf_reader.h"
#include "platform/nrbf_writer.h"
#include "platform/storage.h"

#include <array>
#include <bit>
#include <string_view>

namespace {

// The names .NET gives these types, so that a .NET program with its own PlayerData class reads our files.
constexpr std::string_view kRootClass = "PlayerData";
constexpr std::string_view kRootLibrary = "Ringfire";
constexpr std::string_view kBigIntegerClass = "System.Numerics.BigInteger";
constexpr std::string_view kNumericsLibrary =
    "System.Numerics, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
constexpr std::string_view kListClass =
    "System.Collections.Generic.List`1[[System.Int32, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]]";

// Ids as .NET hands them out: one counter for objects and libraries, in the order they are first met.
constexpr int32_t kRootId = 1;
constexpr int32_t kRootLibraryId = 2;
constexpr int32_t kNumericsLibraryId = 3;
// RecordWriter::nextId starts here. Ids 1 to 3 are fixed because the root and both libraries are
// written first.
constexpr int32_t kFirstFreeId = 4;

// ReadRoot pairs these name arrays by index with arrays of pointers to the PlayerData fields, so a
// reordering here must be repeated there, or values land in the wrong field.
constexpr std::array<std::string_view, 3> kBigMembers = {"money", "basicHealth", "basicBossHealth"};
constexpr std::array<std::string_view, 3> kListMembers = {"powerLevels", "speedLevels", "incomeLevels"};
constexpr std::array<std::string_view, 2> kIntMembers = {"level", "spawnQuantity"};
constexpr std::array<std::string_view, 3> kFlagMembers = {"noAds", "audioOn", "levelComplete"};

// The stream names the members once, in the class record, and the values follow by position alone.
// RecordWriter::Write must therefore emit them in exactly this order. The reader looks members up
// by name and accepts any order.
constexpr NrbfMemberLayout kRootMembers[] = {
    {"money", NrbfBinaryType::Class, NrbfPrimitive::None, kBigIntegerClass, kNumericsLibraryId},
    {"basicHealth", NrbfBinaryType::Class, NrbfPrimitive::None, kBigIntegerClass, kNumericsLibraryId},
    {"basicBossHealth", NrbfBinaryType::Class, NrbfPrimitive::None, kBigIntegerClass, kNumericsLibraryId},
    {"powerLevels", NrbfBinaryType::SystemClass, NrbfPrimitive::None, kListClass},
    {"speedLevels", NrbfBinaryType::SystemClass, NrbfPrimitive::None, kListClass},
    {"incomeLevels", NrbfBinaryType::SystemClass, NrbfPrimitive::None, kListClass},
    {"level", NrbfBinaryType::Primitive, NrbfPrimitive::Int32},
    {"spawnQuantity", NrbfBinaryType::Primitive, NrbfPrimitive::Int32},
    {"noAds", NrbfBinaryType::Primitive, NrbfPrimitive::Boolean},
    {"audioOn", NrbfBinaryType::Primitive, NrbfPrimitive::Boolean},
    {"levelComplete", NrbfBinaryType::Primitive, NrbfPrimitive::Boolean},
};
// Two forms share this layout: with a null "_bits", "_sign" is the value itself; otherwise "_sign"
// is 1 or -1 and "_bits" holds the magnitude, lowest word first.
constexpr NrbfMemberLayout kBigIntegerMembers[] = {
    {"_sign", NrbfBinaryType::Primitive, NrbfPrimitive::Int32},
    {"_bits", NrbfBinaryType::PrimitiveArray, NrbfPrimitive::UInt32},
};
constexpr NrbfMemberLayout kListMembersLayout[] = {
    {"_items", NrbfBinaryType::PrimitiveArray, NrbfPrimitive::Int32},
    {"_size", NrbfBinaryType::Primitive, NrbfPrimitive::Int32},
    {"_version", NrbfBinaryType::Primitive, NrbfPrimitive::Int32},
};

// Writes the graph in .NET's order: the root with its in-place big integers, then the referenced objects
// first in, first out (big-integer words, then lists, then the lists' backing stores).
class RecordWriter {
public:
    RecordWriter(const PlayerData& newRecord, std::vector<uint8_t>& newOut)
        : record(newRecord), writer(newOut) {}

    // With three small numbers and three lists of capacity 0, the numbers take ids 4 to 6 (written
    // negated), the lists 7 to 9, and the one shared backing array 10.
    void Write() {
        writer.Header(kRootId);
        writer.Library(kRootLibraryId, kRootLibrary);
        writer.Library(kNumericsLibraryId, kNumericsLibrary);
        writer.Class(kRootId, {kRootClass, kRootMembers, kRootLibraryId});
        for (const BigInteger* value : {&record.money, &record.basicHealth, &record.basicBossHealth}) {
            WriteBigInteger(*value);
        }
        for (const std::optional<IntList>* list :
             {&record.powerLevels, &record.speedLevels, &record.incomeLevels}) {
            // An absent list takes no id and queues nothing; ReadList turns the null back into an
            // absent optional.
            if (!list->has_value()) {
                writer.Null();
                continue;
            }
            int32_t id = nextId++;
            writer.Reference(id);
            Schedule({Pending::Kind::List, id, nullptr, &**list});
        }
        writer.Int32(record.level);
        writer.Int32(record.spawnQuantity);
        writer.Boolean(record.noAds);
        writer.Boolean(record.audioOn);
        writer.Boolean(record.levelComplete);
        // The queue grows while this loop runs, since writing a list may schedule its backing
        // store, so pendingCount must be read afresh on each pass. Appending at the end gives the
        // first in, first out order, and the fixed array keeps the entry being written in place.
        for (size_t i = 0; i < pendingCount; ++i) WritePending(pending[i]);
        writer.MessageEnd();
    }

private:
    // An object promised by a reference but not yet written. Words uses `number`, List and Items
    // use `list`, and the other pointer is null. Both point into the record, which must stay alive
    // and unchanged until Write returns.
    struct Pending {
        enum class Kind { Words, List, Items };
        Kind kind;
        int32_t id;
        const BigInteger* number;
        const IntList* list;
    };

    void Schedule(const Pending& newPending) { pending[pendingCount++] = newPending; }

    void WriteBigInteger(const BigInteger& newValue) {
        // A value type: written in place under a negative id.
        int32_t id = nextId++;
        // The first big integer carries the full class description; later ones only cite its id.
        // With the first at -4, the second is written as -5 citing -4. Zero can mean "none yet"
        // because handed-out ids start at 4.
        if (bigIntegerClassId == 0) {
            bigIntegerClassId = -id;
            writer.Class(-id, {kBigIntegerClass, kBigIntegerMembers, kNumericsLibraryId});
        } else {
            writer.ClassWithId(-id, bigIntegerClassId);
        }
        std::optional<int32_t> small = newValue.ToInt32();
        // A value that fits in 32 bits goes straight into "_sign" with null "_bits", so 100 is
        // stored as sign 100. INT32_MIN is excluded, as in .NET's own BigInteger, and takes the
        // long form: sign -1 with the single word 2147483648.
        if (small && *small != INT32_MIN) {
            writer.Int32(*small);
            writer.Null();
            return;
        }
        writer.Int32(newValue.Sign());
        // The words take their id right away, before the next number gets one: if money needs
        // words, it is -4, its words are 5, and basicHealth becomes -6.
        int32_t wordsId = nextId++;
        writer.Reference(wordsId);
        Schedule({Pending::Kind::Words, wordsId, &newValue, nullptr});
    }

    void WritePending(const Pending& newPending) {
        switch (newPending.kind) {
            case Pending::Kind::Words:
                WriteWords(newPending.id, newPending.number->Raw());
                break;
            case Pending::Kind::List:
                WriteList(newPending);
                break;
            case Pending::Kind::Items:
                writer.Int32Array(newPending.id, newPending.list->Items());
                break;
        }
    }

    // The magnitude in 32-bit words straight from the number's limbs, so a save allocates nothing.
    void WriteWords(int32_t newId, const BigInteger::Value& newValue) {
        const auto& backend = newValue.backend();
        const auto* limbs = backend.limbs();
        // 2 for 64-bit limbs, 1 for 32-bit ones. In the latter case the shift in `word` is always
        // 0.
        constexpr unsigned kWordsPerLimb = sizeof(*limbs) / sizeof(uint32_t);
        // Counts the words of all limbs, then drops zero words from the top. With 64-bit limbs,
        // 3000000000 starts at 2 words and ends at 1, while 5000000000 keeps both: 705032704, then
        // 1.
        size_t count = backend.size() * kWordsPerLimb;
        auto word = [&](size_t i) {
            return static_cast<uint32_t>(limbs[i / kWordsPerLimb] >> (32 * (i % kWordsPerLimb)));
        };
        while (count > 0 && word(count - 1) == 0) --count;
        writer.ArrayHeader(newId, static_cast<int32_t>(count), NrbfPrimitive::UInt32);
        if constexpr (std::endian::native == std::endian::little) {
            // The limbs' bytes are the array's little-endian words, lowest first: one copy, however long.
            writer.Raw({reinterpret_cast<const uint8_t*>(limbs), count * sizeof(uint32_t)});
        } else {
            // In another byte order the limbs' memory does not match the stream, so each word is
            // extracted by shifting and written separately.
            for (size_t i = 0; i < count; ++i) writer.Element(word(i));
        }
    }

    void WriteList(const Pending& newPending) {
        // Same scheme as for big integers, but a list is a reference type, so its id stays
        // positive and the class is cited by the first list's id.
        if (listClassId == 0) {
            listClassId = newPending.id;
            writer.SystemClass(newPending.id, {kListClass, kListMembersLayout});
        } else {
            writer.ClassWithId(newPending.id, listClassId);
        }
        const IntList& list = *newPending.list;
        // Like .NET, every list that never held an entry shares one empty backing array.
        if (list.Capacity() == 0 && emptyItemsId != 0) {
            writer.Reference(emptyItemsId);
        } else {
            int32_t id = nextId++;
            // Only a backing array of capacity 0 is remembered for sharing. A list that has been
            // emptied but still has capacity gets a store of its own.
            if (list.Capacity() == 0) emptyItemsId = id;
            writer.Reference(id);
            Schedule({Pending::Kind::Items, id, nullptr, &list});
        }
        writer.Int32(list.Count());
        writer.Int32(list.Version());
    }

    const PlayerData& record;
    NrbfWriter writer;
    int32_t nextId = kFirstFreeId;
    int32_t bigIntegerClassId = 0;
    int32_t listClassId = 0;
    // Id of the shared empty backing array, or 0 until a list of capacity 0 has been written.
    int32_t emptyItemsId = 0;
    std::array<Pending, 9> pending{};  // at most 3 word arrays, 3 lists and 3 backing stores
    size_t pendingCount = 0;
};

// Maps a checked graph onto a PlayerData, naming the record's byte offset in every complaint.
class RecordReader {
public:
    explicit RecordReader(const NrbfGraph& newGraph) : graph(newGraph) {}

    // The record is handed over only after every member was read; on failure the half-filled one
    // is dropped and the result carries just the message.
    SaveReadResult Read() {
        SaveReadResult result;
        PlayerData record;
        if (ReadRoot(record)) {
            result.record = std::move(record);
        } else {
            result.error = error;
        }
        return result;
    }

private:
    // Always returns false, so a check can report and leave in one statement. Each call overwrites
    // `error`, so callers must stop at the first failure to keep its message.
    bool Fail(const NrbfObject& newObject, const std::string& newWhat) {
        error = "at byte " + std::to_string(newObject.offset) + ": " + newWhat;
        return false;
    }

    // The class object's members must be exactly these, by name, each with the expected declared type.
    bool CheckMembers(const NrbfObject& newObject, std::span<const NrbfMemberLayout> newExpected,
                      const std::string& newWhat) {
        if (newObject.kind != NrbfObject::Kind::Class)
            return Fail(newObject, "expected " + newWhat + ", found no class record");
        // The class name is used only in messages here; what decides is the member names and their
        // declared types.
        const NrbfClassInfo& info = graph.ClassOf(newObject);
        for (const std::string& name : info.memberNames) {
            bool known = false;
            for (const NrbfMemberLayout& member : newExpected) known = known || member.name == name;
            if (!known)
                return Fail(newObject,
                            newWhat + " (" + info.name + ") has an unexpected member \"" + name + "\"");
        }
        for (const NrbfMemberLayout& member : newExpected) {
            int index = info.MemberIndex(member.name);
            if (index < 0) {
                return Fail(newObject, newWhat + " (" + info.name + ") lacks the member \"" +
                                           std::string(member.name) + "\"");
            }
            const NrbfMemberType& type = info.memberTypes[static_cast<size_t>(index)];
            // Class and SystemClass are interchangeable for a member that holds an object. The
            // declared class name is not compared, because the object found there goes through its
            // own CheckMembers call. Primitives and arrays must match in both kind and element
            // type.
            bool classLike = member.binaryType == NrbfBinaryType::Class ||
                             member.binaryType == NrbfBinaryType::SystemClass;
            bool matches = classLike
                               ? (type.binaryType == NrbfBinaryType::Class ||
                                  type.binaryType == NrbfBinaryType::SystemClass)
                               : (type.binaryType == member.binaryType && type.primitive == member.primitive);
            if (!matches) {
                return Fail(newObject, newWhat + " member \"" + std::string(member.name) +
                                           "\" has the wrong type (expected " + Describe(member) + ")");
            }
        }
        // By now each name in the stream is known and each expected name is present, so a
        // differing count can only come from a duplicate. Two "level" entries, for instance, make
        // 12 names against 11.
        if (info.memberNames.size() != newExpected.size()) {
            return Fail(newObject, newWhat + " (" + info.name + ") repeats a member name");
        }
        return true;
    }

    static std::string Describe(const NrbfMemberLayout& newMember) {
        switch (newMember.binaryType) {
            case NrbfBinaryType::Primitive:
                return "a primitive " + std::string(NrbfPrimitiveName(newMember.primitive));
            case NrbfBinaryType::PrimitiveArray:
                return "an array of " + std::string(NrbfPrimitiveName(newMember.primitive));
            default:
                return "a class";
        }
    }

    // Call only after CheckMembers has accepted the object: a missing name would give a negative
    // index, which the cast turns into a huge one.
    const NrbfValue& Member(const NrbfObject& newObject, std::string_view newName) const {
        return newObject.members[static_cast<size_t>(graph.ClassOf(newObject).MemberIndex(newName))];
    }

    // The object a member refers to, or null for a null member; `outFailed` is set for a broken reference.
    const NrbfObject* Target(const NrbfObject& newOwner, const NrbfValue& newValue, std::string_view newName,
                             bool& outFailed) {
        // A null result has two meanings, so callers test `outFailed` first: true means the error
        // is already set, false means the member is really null, which each caller judges for
        // itself.
        outFailed = false;
        if (newValue.kind == NrbfValue::Kind::Null) return nullptr;
        const NrbfObject* target =
            newValue.kind == NrbfValue::Kind::Reference ? graph.Find(newValue.reference) : nullptr;
        if (target == nullptr) {
            outFailed = true;
            Fail(newOwner, "member \"" + std::string(newName) + "\" holds no object");
        }
        return target;
    }

    bool ReadRoot(PlayerData& outRecord) {
        const NrbfObject& root = *graph.Find(graph.rootId);
        if (root.kind != NrbfObject::Kind::Class)
            return Fail(root, "the root object is not a progress record");
        // Must precede every Member call below; it guarantees that the names exist and that the
        // primitives have the declared types the casts rely on.
        if (!CheckMembers(root, kRootMembers, "the root object (a progress record)")) return false;
        BigInteger* numbers[] = {&outRecord.money, &outRecord.basicHealth, &outRecord.basicBossHealth};
        for (size_t i = 0; i < kBigMembers.size(); ++i) {
            if (!ReadBigInteger(root, kBigMembers[i], *numbers[i])) return false;
        }
        std::optional<IntList>* lists[] = {&outRecord.powerLevels, &outRecord.speedLevels,
                                           &outRecord.incomeLevels};
        for (size_t i = 0; i < kListMembers.size(); ++i) {
            if (!ReadList(root, kListMembers[i], *lists[i])) return false;
        }
        outRecord.level = static_cast<int32_t>(Member(root, kIntMembers[0]).bits);
        outRecord.spawnQuantity = static_cast<int32_t>(Member(root, kIntMembers[1]).bits);
        bool* flags[] = {&outRecord.noAds, &outRecord.audioOn, &outRecord.levelComplete};
        for (size_t i = 0; i < kFlagMembers.size(); ++i) *flags[i] = Member(root, kFlagMembers[i]).bits != 0;
        return true;
    }

    bool ReadBigInteger(const NrbfObject& newRoot, std::string_view newName, BigInteger& outValue) {
        bool failed = false;
        const NrbfObject* number = Target(newRoot, Member(newRoot, newName), newName, failed);
        if (failed) return false;
        std::string what = "the big integer \"" + std::string(newName) + "\"";
        if (number == nullptr) return Fail(newRoot, what + " is null");
        if (!CheckMembers(*number, kBigIntegerMembers, what)) return false;
        int32_t sign = static_cast<int32_t>(Member(*number, "_sign").bits);
        const NrbfObject* words = Target(*number, Member(*number, "_bits"), "_bits", failed);
        if (failed) return false;
        // The short form: "_sign" is the whole value, any 32-bit number including 0.
        if (words == nullptr) {
            outValue = BigInteger(sign);
            return true;
        }
        if (words->kind != NrbfObject::Kind::PrimitiveArray || words->elementType != NrbfPrimitive::UInt32) {
            return Fail(*words, what + ": expected \"_bits\" to be an array of UInt32");
        }
        // In the long form the sign gives only the direction, so a value such as 100 beside a word
        // array is contradictory and is rejected rather than guessed at.
        if ((sign != 1 && sign != -1) || words->length == 0) {
            return Fail(*number, what + ": expected sign 1 or -1 with at least one word, found sign " +
                                     std::to_string(sign) + " with " + std::to_string(words->length) +
                                     " words");
        }
        std::vector<uint32_t> magnitude(words->length);
        for (size_t i = 0; i < words->length; ++i) magnitude[i] = words->UInt32Element(i);
        outValue = BigInteger::FromWords(sign, magnitude);
        return true;
    }

    bool ReadList(const NrbfObject& newRoot, std::string_view newName, std::optional<IntList>& outList) {
        bool failed = false;
        const NrbfObject* list = Target(newRoot, Member(newRoot, newName), newName, failed);
        if (failed) return false;
        // A null list is valid input, unlike a null big integer. It leaves the optional empty, and
        // SaveSystem::ValidPlayerData later fills it with an empty list.
        if (list == nullptr) {
            outList.reset();
            return true;
        }
        std::string what = "the list \"" + std::string(newName) + "\"";
        if (!CheckMembers(*list, kListMembersLayout, what)) return false;
        const NrbfObject* items = Target(*list, Member(*list, "_items"), "_items", failed);
        if (failed) return false;
        if (items == nullptr || items->kind != NrbfObject::Kind::PrimitiveArray ||
            items->elementType != NrbfPrimitive::Int32) {
            return Fail(*list, what + ": expected \"_items\" to be an array of Int32");
        }
        int32_t size = static_cast<int32_t>(Member(*list, "_size").bits);
        // "_size" counts the entries in use and may be smaller than the backing array: 3 with an
        // array of 4 is fine, 5 is not. The negative test comes first because the cast would turn
        // -1 into a huge number.
        if (size < 0 || static_cast<size_t>(size) > items->length) {
            return Fail(*list, what + ": expected a size from 0 to " + std::to_string(items->length) +
                                   ", found " + std::to_string(size));
        }
        // The whole backing array is copied, unused tail included, and passed on with the size and
        // version. Each list gets its own copy even where several refer to one shared array in the
        // stream.
        std::vector<int32_t> entries(items->length);
        for (size_t i = 0; i < items->length; ++i) entries[i] = items->Int32Element(i);
        outList = IntList::FromStored(std::move(entries), size,
                                      static_cast<int32_t>(Member(*list, "_version").bits));
        return true;
    }

    const NrbfGraph& graph;
    std::string error;
};

}  // namespace

void SerializePlayerData(const PlayerData& newPlayerData, std::vector<uint8_t>& outBytes) {
    RecordWriter(newPlayerData, outBytes).Write();
}

std::vector<uint8_t> SerializePlayerData(const PlayerData& newPlayerData) {
    std::vector<uint8_t> bytes;
    SerializePlayerData(newPlayerData, bytes);
    return bytes;
}

SaveReadResult DeserializePlayerData(std::span<const uint8_t> newBytes) {
    NrbfReadResult stream = ReadNrbf(newBytes);
    // A parse failure ends here with the parser's own message; RecordReader needs a complete
    // graph. It keeps only a reference to that graph, which `stream` holds until the return.
    if (!stream.graph) return {std::nullopt, stream.error};
    return RecordReader(*stream.graph).Read();
}

SaveReadResult ReadSaveFile(const std::string& newPath) {
    std::vector<uint8_t> bytes;
    std::string error = Storage::ReadFile(newPath, bytes);
    // Tells a file that could not be read from one with bad contents: here the error is Storage's,
    // below it names a byte offset.
    if (!error.empty()) return {std::nullopt, error};
    return DeserializePlayerData(bytes);
}

std::string WriteSaveFile(const PlayerData& newPlayerData, const std::string& newPath) {
    // The stream is complete in memory before Storage is called, so the disk is not touched while
    // the record is being serialized.
    return Storage::WriteAtomically(newPath, SerializePlayerData(newPlayerData));
}
