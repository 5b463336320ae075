#pragma once

#include "platform/nrbf_format.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

/// How one class member is typed in a class record.
struct NrbfMemberType {
    NrbfBinaryType binaryType = NrbfBinaryType::Object;
    /// For Primitive and PrimitiveArray members.
    NrbfPrimitive primitive = NrbfPrimitive::None;
    /// For SystemClass and Class members.
    std::string className;
    /// For Class members: the library record that names the member type's assembly.
    int32_t libraryId = 0;
};

/// The metadata of a class as its first record carries it; later records of the class refer to it.
struct NrbfClassInfo {
    std::string name;
    /// The library of the class; absent for system classes (the runtime's own library).
    std::optional<int32_t> libraryId;
    std::vector<std::string> memberNames;
    std::vector<NrbfMemberType> memberTypes;

    /// Index of the member of that name, or -1.
    int MemberIndex(std::string_view newName) const;
};

/// One member value: null, a primitive written in place, or a reference to an object of the graph.
struct NrbfValue {
    enum class Kind : uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    NrbfPrimitive primitive = NrbfPrimitive::None;
    /// The primitive's little-endian bytes as an unsigned number (sign-extend by `primitive` to use it).
    uint64_t bits = 0;
    int32_t reference = 0;
};

/// An object of the graph: a class instance, an array of one primitive type, or a string.
struct NrbfObject {
    enum class Kind : uint8_t { Class, PrimitiveArray, String };
    Kind kind = Kind::Class;
    int32_t id = 0;
    /// Byte offset of the record in the stream, for messages about the object.
    size_t offset = 0;
    /// Class objects: index into NrbfGraph::classes, and one value per member in member order.
    size_t classIndex = 0;
    std::vector<NrbfValue> members;
    /// Arrays: element type, element count and the elements' little-endian bytes.
    NrbfPrimitive elementType = NrbfPrimitive::None;
    size_t length = 0;
    std::vector<uint8_t> elementBytes;
    /// Strings: the UTF-8 text.
    std::string text;

    int32_t Int32Element(size_t newIndex) const;
    uint32_t UInt32Element(size_t newIndex) const;
};

/// A library record: an assembly name under an id.
struct NrbfLibrary {
    int32_t id = 0;
    std::string name;
};

/// A whole stream, read and checked: every reference resolves, every id is unique.
struct NrbfGraph {
    int32_t rootId = 0;
    // Deques: they grow without moving or doubling what they hold, which keeps the reader's memory bound.
    std::deque<NrbfObject> objects;
    std::deque<NrbfClassInfo> classes;
    std::deque<NrbfLibrary> libraries;

    /// The object with that id, or null.
    const NrbfObject* Find(int32_t newId) const;
    const NrbfClassInfo& ClassOf(const NrbfObject& newObject) const { return classes[newObject.classIndex]; }

    std::unordered_map<int32_t, size_t> objectIndex;
};

/// A graph, or a message naming the byte offset and what was expected there.
struct NrbfReadResult {
    std::optional<NrbfGraph> graph;
    std::string error;
};

/// What the reader may keep per byte of stream, plus a fixed allowance: objects, member values, names,
/// arrays, index entries and reference lists are charged at their real cost before they are allocated.
inline constexpr uint64_t kNrbfBytesPerStreamByte = 16;
inline constexpr uint64_t kNrbfFixedAllowance = uint64_t{1} << 20;

/// Reads one complete [MS-NRBF] stream from the start of `newBytes`; bytes after its MessageEnd are ignored,
/// as .NET's reader ignores them. The bytes are treated as hostile: nesting is followed without recursion,
/// every length, count and reference is checked, and the bounds are
///   time:   linear in the stream's size (ids are checked through hash sets, never against every earlier
///   one); memory: at most kNrbfBytesPerStreamByte x size + kNrbfFixedAllowance bytes of heap beyond the
///   input
///           (a stream that would need more is refused with a message).
NrbfReadResult ReadNrbf(std::span<const uint8_t> newBytes);

/// Interprets a primitive value as a signed number of its own width (Int32 from its 4 bytes, and so on).
int64_t NrbfSigned(const NrbfValue& newValue);
