/*
 * Turns a byte span into an object graph in one forward pass, or into an error text naming the
 * byte at fault. The parser checks the header, then loops over records; a class object goes on a
 * stack, and its members are filled before the next top-level record is read. References are only
 * noted on the way and checked once the stream has ended, as they may point forward. Each step
 * returns false on failure, and the first message is kept. The functions after the parser look up
 * and decode what the finished graph holds.
 */
#include "platform/nrbf_reader.h"

#include <deque>
#include <string_view>
#include <unordered_set>

namespace {

// What a hash index entry costs: its node and its share of the bucket array while the table grows.
constexpr uint64_t kIndexEntryCost = 64;
// A frame of the stack of unfinished objects, with room for the stack's doubling growth.
constexpr uint64_t kStackEntryCost = 48;
// What one heap block costs beyond its bytes (the allocator's header and rounding).
constexpr uint64_t kBlockCost = 32;

// The code indexes the table directly, so the names must stay in the order of NrbfRecord: 5 gives
// "ClassWithMembersAndTypes (5)", while 18 is past the end and gives "record type 18".
std::string RecordName(uint8_t newCode) {
    static constexpr std::string_view names[] = {"SerializedStreamHeader",
                                                 "ClassWithId",
                                                 "SystemClassWithMembers",
                                                 "ClassWithMembers",
                                                 "SystemClassWithMembersAndTypes",
                                                 "ClassWithMembersAndTypes",
                                                 "BinaryObjectString",
                                                 "BinaryArray",
                                                 "MemberPrimitiveTyped",
                                                 "MemberReference",
                                                 "ObjectNull",
                                                 "MessageEnd",
                                                 "BinaryLibrary",
                                                 "ObjectNullMultiple256",
                                                 "ObjectNullMultiple",
                                                 "ArraySinglePrimitive",
                                                 "ArraySingleObject",
                                                 "ArraySingleString"};
    if (newCode < std::size(names)) return std::string(names[newCode]) + " (" + std::to_string(newCode) + ")";
    return "record type " + std::to_string(newCode);
}

// Reads the stream front to back. Class members that hold records are filled from an explicit stack of
// partly read objects, so the file's nesting depth never reaches the call stack.
class Parser {
public:
    // The budget is linear in the stream's length, plus a part that does not depend on it. `bytes`
    // only views the caller's data, which must outlive the parser.
    explicit Parser(std::span<const uint8_t> newBytes)
        : bytes(newBytes), budget(kNrbfBytesPerStreamByte * newBytes.size() + kNrbfFixedAllowance) {}

    // The chain stops at the first step that fails, so references are checked only on a fully read
    // stream. The graph is moved out, so a Parser is good for one run; on failure the half-built
    // graph stays behind and only the error is returned.
    NrbfReadResult Run() {
        NrbfReadResult result;
        if (ReadHeader() && ReadRecords() && CheckReferences()) {
            result.graph = std::move(graph);
        } else {
            result.error = error;
        }
        return result;
    }

private:
    // An unfinished class object: its place in graph.objects and the member to read next. An index
    // stays valid while nested objects are appended, which a pointer might not.
    struct Frame {
        size_t objectIndex;
        size_t nextMember;
    };
    // An id to look up after the last record, with the byte offset to report if nothing defines
    // it. It serves object ids and library ids alike.
    struct PendingReference {
        int32_t id;
        size_t offset;
    };

    // Later messages are dropped, so the one nearest the cause survives. Returning false lets
    // callers write `return Fail(...)`.
    bool Fail(size_t newOffset, const std::string& newWhat) {
        if (error.empty()) error = "at byte " + std::to_string(newOffset) + ": " + newWhat;
        return false;
    }
    // Each advance of `position` follows a length check, so it never passes the end; if it did,
    // this unsigned subtraction would wrap to a huge number.
    size_t Remaining() const { return bytes.size() - position; }
    // Everything the reader keeps is charged here before it is allocated, at what it really costs (the
    // object, its index entry, its heap blocks), so no shape of stream can make it hold more than its budget.
    bool Charge(uint64_t newBytes) {
        // Comparing before subtracting keeps the unsigned budget from wrapping; a charge equal to
        // what is left still passes.
        if (newBytes <= budget) {
            budget -= newBytes;
            return true;
        }
        return Fail(position, "more objects, member values and names than a stream of this size can hold");
    }
    bool Need(size_t newCount, const char* newWhat) {
        if (Remaining() >= newCount) return true;
        return Fail(position, std::string("expected ") + newWhat + " but the stream ends (" +
                                  std::to_string(Remaining()) + " of " + std::to_string(newCount) +
                                  " bytes left)");
    }
    // The caller must have checked the length with Need. Bytes 01 02 00 00 give 1 | 2 << 8 = 513.
    // Each byte is widened to 64 bits first, so that the shift of 56 for the eighth byte is valid.
    uint64_t TakeLittleEndian(size_t newCount) {
        uint64_t value = 0;
        for (size_t i = 0; i < newCount; ++i) value |= uint64_t{bytes[position + i]} << (8 * i);
        position += newCount;
        return value;
    }
    bool ReadByte(uint8_t& out, const char* newWhat) {
        if (!Need(1, newWhat)) return false;
        out = bytes[position++];
        return true;
    }
    bool ReadInt32(int32_t& out, const char* newWhat) {
        if (!Need(4, newWhat)) return false;
        out = static_cast<int32_t>(static_cast<uint32_t>(TakeLittleEndian(4)));
        return true;
    }
    // A count that must be 0 or more and whose items, each at least `newItemSize` bytes, fit in the rest.
    bool ReadCount(int32_t& out, size_t newItemSize, const char* newWhat) {
        size_t at = position;
        if (!ReadInt32(out, newWhat)) return false;
        if (out < 0)
            return Fail(at,
                        std::string("expected ") + newWhat + " of 0 or more, found " + std::to_string(out));
        // The product is taken in 64 bits so that it cannot wrap. A member count of 1000 with 200
        // bytes left is refused here, before any vector is sized by it.
        if (static_cast<uint64_t>(out) * newItemSize > Remaining()) {
            return Fail(at, std::string(newWhat) + " " + std::to_string(out) + " needs " +
                                std::to_string(static_cast<uint64_t>(out) * newItemSize) +
                                " bytes but only " + std::to_string(Remaining()) + " remain");
        }
        return true;
    }
    // LengthPrefixedString: a 7-bit encoded length of at most five bytes, then that many UTF-8 bytes.
    bool ReadString(std::string& out, const char* newWhat) {
        size_t at = position;
        uint64_t length = 0;
        // Each byte carries seven bits, lowest group first, and a set high bit says that another
        // follows: AC 02 gives 0x2c | 2 << 7 = 300.
        for (int i = 0;; ++i) {
            uint8_t part = 0;
            if (!ReadByte(part, newWhat)) return false;
            length |= uint64_t{part & 0x7fu} << (7 * i);
            if ((part & 0x80u) == 0) break;
            // The fifth byte must end the length, so the shift above never exceeds 28.
            if (i == 4) return Fail(at, std::string("the length of ") + newWhat + " runs past five bytes");
        }
        // Five groups of seven bits can encode 35 bits, so a length above the signed 32-bit range
        // can still arrive here.
        if (length > 0x7fffffffu)
            return Fail(at, std::string("the length of ") + newWhat + " exceeds 2^31-1");
        if (length > Remaining()) {
            return Fail(at, std::string(newWhat) + " of " + std::to_string(length) + " bytes but only " +
                                std::to_string(Remaining()) + " remain");
        }
        // Short strings live inside the string object, which its owner has paid for.
        if (length > 15 && !Charge(length + 1 + kBlockCost)) return false;
        // The bytes are copied undecoded, so the text no longer depends on the input span.
        out.assign(reinterpret_cast<const char*>(bytes.data() + position), length);
        position += length;
        return true;
    }
    // `newAllowUnsized` is for members declared as primitive arrays: the declaration merely names
    // the element type, and no value is read with it. Where values follow, the flag is false and
    // Char and Decimal are refused.
    bool ReadPrimitiveType(NrbfPrimitive& out, bool newAllowUnsized, const char* newWhat) {
        size_t at = position;
        uint8_t code = 0;
        if (!ReadByte(code, newWhat)) return false;
        out = static_cast<NrbfPrimitive>(code);
        if (NrbfPrimitiveSize(out) > 0) return true;
        if (newAllowUnsized && (out == NrbfPrimitive::Char || out == NrbfPrimitive::Decimal)) return true;
        return Fail(at, std::string("expected ") + newWhat + " (a fixed-size primitive type), found code " +
                            std::to_string(code) + " (" + std::string(NrbfPrimitiveName(out)) + ")");
    }
    bool ReadPrimitiveValue(NrbfPrimitive newType, NrbfValue& out) {
        int size = NrbfPrimitiveSize(newType);
        // A size of 0 would consume no bytes and pass off zero bits as a value, so it is an error.
        if (size == 0) {
            return Fail(position, "a " + std::string(NrbfPrimitiveName(newType)) +
                                      " value, which this reader does not read");
        }
        if (!Need(static_cast<size_t>(size), "a primitive value")) return false;
        out.kind = NrbfValue::Kind::Primitive;
        out.primitive = newType;
        // The bits are kept raw, without their sign: an Int16 of FF FF is stored as 65535, and
        // NrbfSigned later makes it -1.
        out.bits = TakeLittleEndian(static_cast<size_t>(size));
        return true;
    }

    bool ReadHeader() {
        uint8_t code = 0;
        if (!ReadByte(code, "the SerializedStreamHeader record")) return false;
        if (code != static_cast<uint8_t>(NrbfRecord::SerializedStreamHeader)) {
            return Fail(0, "expected the SerializedStreamHeader record (0), found " + RecordName(code));
        }
        int32_t headerId = 0, major = 0, minor = 0;
        // The root object has not been read yet, so its id is only stored here and looked up in
        // CheckReferences. The header id is read just to step past it.
        if (!ReadInt32(graph.rootId, "the root id") || !ReadInt32(headerId, "the header id")) return false;
        size_t at = position;
        if (!ReadInt32(major, "the major version") || !ReadInt32(minor, "the minor version")) return false;
        if (major != 1 || minor != 0) {
            return Fail(at, "expected format version 1.0, found " + std::to_string(major) + "." +
                                std::to_string(minor));
        }
        return true;
    }

    bool ReadRecords() {
        while (true) {
            // While an object is unfinished, the next bytes belong to its members and not to a
            // top-level record. MessageEnd is therefore accepted only with an empty stack.
            if (!stack.empty()) {
                if (!ReadNextMember()) return false;
                continue;
            }
            size_t at = position;
            uint8_t code = 0;
            if (!ReadByte(code, "a record or MessageEnd")) return false;
            switch (static_cast<NrbfRecord>(code)) {
                case NrbfRecord::MessageEnd:
                    // Whatever follows is not part of the stream (.NET's reader stops here too).
                    return true;
                case NrbfRecord::BinaryLibrary:
                    if (!ReadLibrary(at)) return false;
                    break;
                default: {
                    // No member is waiting for the id of a top-level object; the graph's index
                    // already holds it.
                    int32_t ignored = 0;
                    if (!ReadObjectRecord(code, at, ignored)) return false;
                }
            }
        }
    }

    // Fills the next member of the innermost unfinished class object.
    bool ReadNextMember() {
        Frame& frame = stack.back();
        const NrbfObject& object = graph.objects[frame.objectIndex];
        const NrbfClassInfo& info = graph.classes[object.classIndex];
        // Completion is noticed on the visit after the last member, so a class without members is
        // pushed and popped with nothing read. The next call then carries on with the parent
        // object.
        if (frame.nextMember == info.memberTypes.size()) {
            stack.pop_back();
            return true;
        }
        // Copied out because a nested record can push onto the stack, after which `frame` may
        // dangle.
        const size_t objectIndex = frame.objectIndex;
        const size_t member = frame.nextMember;
        const NrbfMemberType& type = info.memberTypes[member];
        // A declared primitive has no record code in front of it; reading one would swallow the
        // first byte of the value.
        if (type.binaryType == NrbfBinaryType::Primitive) {
            NrbfValue value;
            if (!ReadPrimitiveValue(type.primitive, value)) return false;
            return Store(objectIndex, value, 1);
        }
        size_t at = position;
        uint8_t code = 0;
        if (!ReadByte(code, "a member value record")) return false;
        NrbfValue value;
        switch (static_cast<NrbfRecord>(code)) {
            case NrbfRecord::BinaryLibrary:
                // A library record may stand before the value. It fills nothing, so nextMember
                // stays put and the next call reads the same member again.
                return ReadLibrary(at);
            case NrbfRecord::ObjectNull:
                // `value` is stored untouched: a default NrbfValue is how null is kept, here and
                // for the null runs below.
                return Store(objectIndex, value, 1);
            case NrbfRecord::ObjectNullMultiple256:
            case NrbfRecord::ObjectNullMultiple: {
                int32_t count = 0;
                if (code == static_cast<uint8_t>(NrbfRecord::ObjectNullMultiple256)) {
                    uint8_t small = 0;
                    if (!ReadByte(small, "a null count")) return false;
                    count = small;
                } else if (!ReadInt32(count, "a null count")) {
                    return false;
                }
                // With five members of which two are filled, 3 are left: a run of 3 completes the
                // object and 4 is refused. A longer run would carry nextMember past the size that
                // the test for completion compares with for equality.
                size_t left = info.memberTypes.size() - member;
                if (count < 1 || static_cast<size_t>(count) > left) {
                    return Fail(at, "expected a null count from 1 to the " + std::to_string(left) +
                                        " members left, found " + std::to_string(count));
                }
                return Store(objectIndex, value, static_cast<size_t>(count));
            }
            case NrbfRecord::MemberReference: {
                int32_t id = 0;
                // The target may come later in the stream, so the id is queued with this record's
                // offset and its existence is checked at the end.
                if (!ReadInt32(id, "a referenced id") || !Charge(sizeof(PendingReference))) return false;
                references.push_back({id, at});
                value.kind = NrbfValue::Kind::Reference;
                value.reference = id;
                return Store(objectIndex, value, 1);
            }
            case NrbfRecord::MemberPrimitiveTyped: {
                NrbfPrimitive primitive{};
                // Unlike a declared primitive, this value brings its own type code, and a value
                // must follow it, so unsized types are refused.
                if (!ReadPrimitiveType(primitive, false, "a primitive type") ||
                    !ReadPrimitiveValue(primitive, value)) {
                    return false;
                }
                return Store(objectIndex, value, 1);
            }
            default: {
                // A record written in place: the member refers to the object it makes. Store before reading
                // the record, which may push the new object's frame.
                value.kind = NrbfValue::Kind::Reference;
                if (!Store(objectIndex, value, 1)) return false;
                // The slot is remembered by index and looked up again afterwards, since adding the
                // new object may move the elements of graph.objects.
                size_t slot = graph.objects[objectIndex].members.size() - 1;
                int32_t id = 0;
                if (!ReadObjectRecord(code, at, id)) return false;
                // The id is known only now. If the record was a class, its frame is on top of the
                // stack and the following calls fill its members before returning to this object.
                graph.objects[objectIndex].members[slot].reference = id;
                return true;
            }
        }
    }

    // Appends `newCount` copies of a member value into the room reserved (and charged) with the object.
    bool Store(size_t newObjectIndex, const NrbfValue& newValue, size_t newCount) {
        graph.objects[newObjectIndex].members.insert(graph.objects[newObjectIndex].members.end(), newCount,
                                                     newValue);
        // The object must be that of the top frame. Its member list and nextMember then grow
        // together, so each value lands at the index of the member it was read for.
        stack.back().nextMember += newCount;
        return true;
    }

    bool ReadLibrary(size_t newAt) {
        NrbfLibrary library;
        if (!Charge(sizeof(NrbfLibrary) + kIndexEntryCost) || !ReadInt32(library.id, "a library id") ||
            !ReadString(library.name, "a library name")) {
            return false;
        }
        // Library ids have a set of their own, so a library and an object may carry the same
        // number without clashing.
        if (!libraryIds.insert(library.id).second)
            return Fail(newAt, "library id " + std::to_string(library.id) + " is used twice");
        graph.libraries.push_back(std::move(library));
        return true;
    }

    // Reads a record that makes an object; `outId` receives its id.
    bool ReadObjectRecord(uint8_t newCode, size_t newAt, int32_t& outId) {
        // Serves both the top level and values written in place inside a member. Either caller has
        // already consumed the code byte, which stood at `newAt`.
        switch (static_cast<NrbfRecord>(newCode)) {
            case NrbfRecord::ClassWithMembersAndTypes:
            case NrbfRecord::SystemClassWithMembersAndTypes:
            case NrbfRecord::ClassWithMembers:
            case NrbfRecord::SystemClassWithMembers:
                return ReadClassWithInfo(static_cast<NrbfRecord>(newCode), newAt, outId);
            case NrbfRecord::ClassWithId:
                return ReadClassWithId(newAt, outId);
            case NrbfRecord::ArraySinglePrimitive:
                return ReadPrimitiveArray(newAt, outId);
            case NrbfRecord::BinaryObjectString: {
                NrbfObject object;
                object.kind = NrbfObject::Kind::String;
                object.offset = newAt;
                if (!ReadInt32(object.id, "an object id") || !ReadString(object.text, "a string value"))
                    return false;
                outId = object.id;
                // A string can be the target of references like any object, but it has no members,
                // so no frame is pushed.
                return AddObject(std::move(object), false);
            }
            case NrbfRecord::SerializedStreamHeader:
                return Fail(newAt, "a second SerializedStreamHeader record");
            case NrbfRecord::MessageEnd:
                // ReadRecords takes MessageEnd itself, so it arrives here only in the place of a
                // member value.
                return Fail(newAt,
                            "expected a member value, found MessageEnd while an object still lacks members");
            case NrbfRecord::ObjectNull:
            case NrbfRecord::ObjectNullMultiple:
            case NrbfRecord::ObjectNullMultiple256:
            case NrbfRecord::MemberReference:
            case NrbfRecord::MemberPrimitiveTyped:
                // ReadNextMember handles these codes itself, so they arrive here only from the top
                // level.
                return Fail(newAt, "expected a record that makes an object, found " + RecordName(newCode) +
                                       " outside any member");
            // BinaryArray (7), ArraySingleObject (16), ArraySingleString (17) and codes above 17
            // end here. BinaryLibrary does not, as both callers take it first.
            default:
                return Fail(newAt, "expected a record of this object graph, found " + RecordName(newCode) +
                                       ", which this reader does not read");
        }
    }

    bool ReadClassWithInfo(NrbfRecord newKind, size_t newAt, int32_t& outId) {
        NrbfObject object;
        object.offset = newAt;
        NrbfClassInfo info;
        int32_t count = 0;
        // Each member name takes at least its length byte, so an item size of 1 bounds the count
        // by the bytes left. The charge then covers the two vectors sized below, with one heap
        // block each.
        if (!ReadInt32(object.id, "an object id") || !ReadString(info.name, "a class name") ||
            !ReadCount(count, 1, "a member count") ||
            !Charge(sizeof(NrbfClassInfo) + 2 * kBlockCost +
                    uint64_t(count) * (sizeof(std::string) + sizeof(NrbfMemberType)))) {
            return false;
        }
        info.memberNames.resize(static_cast<size_t>(count));
        for (std::string& name : info.memberNames) {
            if (!ReadString(name, "a member name")) return false;
        }
        // Sized even when the record gives no types, because the length of memberTypes is what
        // later decides how many members are read. Without types the entries keep their defaults.
        info.memberTypes.resize(static_cast<size_t>(count));
        bool typed = newKind == NrbfRecord::ClassWithMembersAndTypes ||
                     newKind == NrbfRecord::SystemClassWithMembersAndTypes;
        if (typed && !ReadMemberTypes(info)) return false;
        bool system = newKind == NrbfRecord::SystemClassWithMembersAndTypes ||
                      newKind == NrbfRecord::SystemClassWithMembers;
        // System classes carry no library id. For the others the library may be defined later, so
        // the id is queued; `position - 4` is where its four bytes began.
        if (!system) {
            int32_t library = 0;
            if (!ReadInt32(library, "a library id")) return false;
            info.libraryId = library;
            if (!Charge(sizeof(PendingReference))) return false;
            libraryUses.push_back({library, position - 4});
        }
        // The index must be taken before the push, or it would be one too high.
        object.classIndex = graph.classes.size();
        graph.classes.push_back(std::move(info));
        outId = object.id;
        return AddObject(std::move(object), true);
    }

    bool ReadMemberTypes(NrbfClassInfo& info) {
        // Two passes, because the stream lists all the type codes first and then the extra data of
        // the members that have any. For Primitive, String and Class members it holds the codes 0,
        // 1, 4, then a primitive code, then a class name and library id.
        for (NrbfMemberType& type : info.memberTypes) {
            size_t at = position;
            uint8_t code = 0;
            if (!ReadByte(code, "a member's binary type")) return false;
            // An unknown code has to stop the read here: the second pass could not tell how much
            // extra data belongs to it.
            if (code > static_cast<uint8_t>(NrbfBinaryType::PrimitiveArray)) {
                return Fail(at, "expected a binary type code 0 to 7, found " + std::to_string(code));
            }
            type.binaryType = static_cast<NrbfBinaryType>(code);
        }
        for (NrbfMemberType& type : info.memberTypes) {
            switch (type.binaryType) {
                case NrbfBinaryType::Primitive:
                case NrbfBinaryType::PrimitiveArray:
                    if (!ReadPrimitiveType(type.primitive, type.binaryType == NrbfBinaryType::PrimitiveArray,
                                           "a member's primitive type")) {
                        return false;
                    }
                    break;
                case NrbfBinaryType::SystemClass:
                    if (!ReadString(type.className, "a member's class name")) return false;
                    break;
                case NrbfBinaryType::Class:
                    if (!ReadString(type.className, "a member's class name") ||
                        !ReadInt32(type.libraryId, "a member's library id")) {
                        return false;
                    }
                    if (!Charge(sizeof(PendingReference))) return false;
                    libraryUses.push_back({type.libraryId, position - 4});
                    break;
                // String, Object, ObjectArray and StringArray members have no extra data.
                default:
                    break;
            }
        }
        return true;
    }

    // Reads a further object of a class already described, sharing its class entry instead of
    // adding one. The lookup cannot wait until the end as other references do, since the member
    // layout is needed to read the bytes that follow.
    bool ReadClassWithId(size_t newAt, int32_t& outId) {
        NrbfObject object;
        object.offset = newAt;
        int32_t metadataId = 0;
        if (!ReadInt32(object.id, "an object id")) return false;
        size_t at = position;
        if (!ReadInt32(metadataId, "a metadata id")) return false;
        // The model may itself be unfinished: AddObject indexes an object before its members are
        // read, so the second node of a linked list can name the first node that encloses it.
        const NrbfObject* model = graph.Find(metadataId);
        if (model == nullptr || model->kind != NrbfObject::Kind::Class) {
            return Fail(at,
                        "expected the id of an earlier class record, found " + std::to_string(metadataId));
        }
        object.classIndex = model->classIndex;
        outId = object.id;
        return AddObject(std::move(object), true);
    }

    bool ReadPrimitiveArray(size_t newAt, int32_t& outId) {
        NrbfObject object;
        object.kind = NrbfObject::Kind::PrimitiveArray;
        object.offset = newAt;
        int32_t length = 0;
        if (!ReadInt32(object.id, "an object id")) return false;
        size_t lengthAt = position;
        if (!ReadInt32(length, "an array length")) return false;
        if (!ReadPrimitiveType(object.elementType, false, "the array's element type")) return false;
        // A negative length has to be refused before the cast below, which would turn -1 into a
        // huge unsigned number. `lengthAt` keeps the message on the length field, although the
        // element type has been read since.
        if (length < 0)
            return Fail(lengthAt, "expected an array length of 0 or more, found " + std::to_string(length));
        // Three Int32 elements need 12 bytes. A length below 2^31 times at most 8 stays below
        // 2^34, so the product cannot wrap.
        uint64_t size =
            static_cast<uint64_t>(length) * static_cast<uint64_t>(NrbfPrimitiveSize(object.elementType));
        if (size > Remaining()) {
            return Fail(lengthAt, "an array of " + std::to_string(length) + " elements needs " +
                                      std::to_string(size) + " bytes but only " +
                                      std::to_string(Remaining()) + " remain");
        }
        object.length = static_cast<size_t>(length);
        if (!Charge(size + kBlockCost)) return false;
        // The elements stay in the stream's little-endian byte order and are decoded one at a time
        // when asked for.
        object.elementBytes.assign(bytes.begin() + static_cast<std::ptrdiff_t>(position),
                                   bytes.begin() + static_cast<std::ptrdiff_t>(position + size));
        position += size;
        outId = object.id;
        return AddObject(std::move(object), false);
    }

    // Takes the object over, indexes it by id and, for a class, leaves a frame that makes
    // ReadRecords fill its members next.
    bool AddObject(NrbfObject newObject, bool newHasMembers) {
        size_t memberCount = newHasMembers ? graph.classes[newObject.classIndex].memberTypes.size() : 0;
        // The flat part is the same for each kind of object, including a stack entry that strings
        // and arrays do not use. A class with three members pays for three NrbfValues on top.
        if (!Charge(sizeof(NrbfObject) + kIndexEntryCost + kBlockCost + kStackEntryCost +
                    memberCount * sizeof(NrbfValue))) {
            return false;
        }
        newObject.members.reserve(memberCount);
        // The mapped value is the index the object is about to get, so nothing may be appended
        // before the push below. If the id exists, the map is left unchanged and `slot` is the
        // earlier entry, which supplies the first offset for the message.
        auto [slot, added] = graph.objectIndex.emplace(newObject.id, graph.objects.size());
        if (!added) {
            return Fail(newObject.offset, "object id " + std::to_string(newObject.id) +
                                              " is used twice (first at byte " +
                                              std::to_string(graph.objects[slot->second].offset) + ")");
        }
        graph.objects.push_back(std::move(newObject));
        if (newHasMembers) stack.push_back({graph.objects.size() - 1, 0});
        return true;
    }

    // Needs the whole stream read, as only then can a forward reference be told from one that
    // leads nowhere.
    bool CheckReferences() {
        for (const PendingReference& reference : references) {
            if (graph.Find(reference.id) == nullptr) {
                return Fail(reference.offset, "a reference to object id " + std::to_string(reference.id) +
                                                  ", which no record of the stream defines");
            }
        }
        for (const PendingReference& use : libraryUses) {
            if (!libraryIds.contains(use.id)) {
                return Fail(use.offset, "a reference to library id " + std::to_string(use.id) +
                                            ", which no BinaryLibrary record defines");
            }
        }
        if (graph.Find(graph.rootId) == nullptr) {
            // The root id starts at byte 1, right after the one-byte code of the header record.
            return Fail(1, "the root id " + std::to_string(graph.rootId) + " names no object of the stream");
        }
        return true;
    }

    std::span<const uint8_t> bytes;
    // The next unread byte; it only moves forward.
    size_t position = 0;
    // What may still be charged; nothing is ever given back.
    uint64_t budget;
    // Empty means that nothing has failed so far, which Fail relies on.
    std::string error;
    NrbfGraph graph;
    // The outermost object comes first; back() is the one being filled.
    std::vector<Frame> stack;
    // A deque grows by blocks instead of copying itself into a larger array, so the cost per entry
    // stays near the sizeof that is charged.
    std::deque<PendingReference> references;
    std::deque<PendingReference> libraryUses;
    std::unordered_set<int32_t> libraryIds;
};

}  // namespace

// Of two equal names the first wins, and -1 means there is none. In a fully read object the result
// also indexes its members, as values are stored in the order of the names.
int NrbfClassInfo::MemberIndex(std::string_view newName) const {
    for (size_t i = 0; i < memberNames.size(); ++i) {
        if (memberNames[i] == newName) return static_cast<int>(i);
    }
    return -1;
}

// The conversion keeps the bits: FF FF FF FF is read as 4294967295 and becomes -1.
int32_t NrbfObject::Int32Element(size_t newIndex) const {
    return static_cast<int32_t>(UInt32Element(newIndex));
}

// The caller must make sure that the elements are four bytes wide and that the index is below the
// length. Element 2 starts at byte 8. Assembling the bytes by shifts gives the same number on any
// host and needs no alignment.
uint32_t NrbfObject::UInt32Element(size_t newIndex) const {
    const uint8_t* p = elementBytes.data() + 4 * newIndex;
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

// The pointer leads into graph.objects, so it should not be kept across an append. Null means an
// unknown id, which the parser turns into its own errors.
const NrbfObject* NrbfGraph::Find(int32_t newId) const {
    auto found = objectIndex.find(newId);
    return found == objectIndex.end() ? nullptr : &objects[found->second];
}

NrbfReadResult ReadNrbf(std::span<const uint8_t> newBytes) {
    return Parser(newBytes).Run();
}

// The stored bits have no sign, so the type decides how they widen: FF is -1 as an SByte but 255
// as a Byte. The narrowing cast brings the sign bit to the top, and widening to 64 bits then
// extends it.
int64_t NrbfSigned(const NrbfValue& newValue) {
    switch (NrbfPrimitiveSize(newValue.primitive)) {
        case 1:
            return newValue.primitive == NrbfPrimitive::SByte ? static_cast<int8_t>(newValue.bits)
                                                              : int64_t(newValue.bits);
        case 2:
            return newValue.primitive == NrbfPrimitive::Int16 ? static_cast<int16_t>(newValue.bits)
                                                              : int64_t(newValue.bits);
        case 4:
            return newValue.primitive == NrbfPrimitive::Int32 ? static_cast<int32_t>(newValue.bits)
                                                              : int64_t(newValue.bits);
        // Eight-byte types pass their bits through unchanged: a UInt64 of 2^64-1 comes out as -1,
        // and a Double as its bit pattern rather than its number.
        default:
            return static_cast<int64_t>(newValue.bits);
    }
}
