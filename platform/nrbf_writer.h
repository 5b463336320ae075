#pragma once

#include "platform/nrbf_format.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

/// How one member of a class is declared in the class's first record.
struct NrbfMemberLayout {
    std::string_view name;
    NrbfBinaryType binaryType;
    /// For Primitive and PrimitiveArray members.
    NrbfPrimitive primitive = NrbfPrimitive::None;
    /// For SystemClass and Class members.
    std::string_view className = {};
    /// For Class members.
    int32_t libraryId = 0;
};

/// A class as its first record declares it.
struct NrbfClassLayout {
    std::string_view name;
    std::span<const NrbfMemberLayout> members;
    /// The class's library record id (ignored for system classes).
    int32_t libraryId = 0;
};

/// Appends [MS-NRBF] records to a caller-owned buffer. It knows the byte forms of the records, not which
/// records a graph needs: the caller writes them in the order the format prescribes, member values right
/// after their class record.
class NrbfWriter {
public:
    /// Writes into `newOut` from its start, reusing its capacity; `newOut` holds exactly the records written
    /// once the writer is gone.
    explicit NrbfWriter(std::vector<uint8_t>& newOut);
    ~NrbfWriter() { out.resize(used); }
    NrbfWriter(const NrbfWriter&) = delete;
    NrbfWriter& operator=(const NrbfWriter&) = delete;

    void Header(int32_t newRootId);
    void Library(int32_t newId, std::string_view newName);
    /// ClassWithMembersAndTypes, the first record of a class from a library.
    void Class(int32_t newId, const NrbfClassLayout& newLayout);
    /// SystemClassWithMembersAndTypes, the first record of a class of the runtime's own library.
    void SystemClass(int32_t newId, const NrbfClassLayout& newLayout);
    /// ClassWithId: a further object of the class whose first record had id `newMetadataId`.
    void ClassWithId(int32_t newId, int32_t newMetadataId);

    // Member values, in member order.
    void Int32(int32_t newValue) { Little(static_cast<uint32_t>(newValue)); }
    void Boolean(bool newValue) { Byte(newValue ? 1 : 0); }
    void Reference(int32_t newId);
    void Null();

    /// ArraySinglePrimitive of Int32 or UInt32; after ArrayHeader the caller appends exactly `newLength`
    /// Element calls.
    void ArrayHeader(int32_t newId, int32_t newLength, NrbfPrimitive newElementType);
    void Element(uint32_t newValue) { Little(newValue); }
    void Int32Array(int32_t newId, std::span<const int32_t> newValues);

    void MessageEnd();

    /// Bytes as they stand, for records this writer has no method for.
    void Raw(std::span<const uint8_t> newBytes) { Append(newBytes.data(), newBytes.size()); }

private:
    void Byte(uint8_t newValue) { Append(&newValue, 1); }
    void Record(NrbfRecord newType) { Byte(static_cast<uint8_t>(newType)); }
    void Little(uint32_t newValue) {
        const uint8_t bytes[4] = {static_cast<uint8_t>(newValue), static_cast<uint8_t>(newValue >> 8),
                                  static_cast<uint8_t>(newValue >> 16), static_cast<uint8_t>(newValue >> 24)};
        Append(bytes, 4);
    }
    // Whole runs are copied at once: the per-frame save writes about 1.4 KB this way.
    void Append(const void* newData, size_t newSize) {
        if (newSize == 0) return;  // an empty span may carry a null pointer, which memcpy must not see
        if (used + newSize > out.size()) out.resize(std::max({out.size() * 2, used + newSize, size_t{1024}}));
        std::memcpy(out.data() + used, newData, newSize);
        used += newSize;
    }
    void String(std::string_view newText);
    void ClassBody(int32_t newId, const NrbfClassLayout& newLayout);

    std::vector<uint8_t>& out;
    size_t used = 0;  // bytes written; `out` may be longer while the writer works
};
