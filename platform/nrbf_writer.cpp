/*
 * Turns calls into record bytes in a buffer the caller owns. A record method puts down its type
 * byte, then its fields in stream order, and Append advances `used` as the bytes go in. The buffer
 * may run longer than `used` until the destructor trims it, so its size means nothing before then.
 * Ids, counts and record order are taken as given; keeping them consistent is the caller's part.
 */
#include "platform/nrbf_writer.h"

#include <bit>

NrbfWriter::NrbfWriter(std::vector<uint8_t>& newOut) : out(newOut) {
    out.clear();
}

void NrbfWriter::Header(int32_t newRootId) {
    Record(NrbfRecord::SerializedStreamHeader);
    Int32(newRootId);
    Int32(-1);  // header id, as .NET writes it
    Int32(1);   // major version
    Int32(0);   // minor version
}

void NrbfWriter::Library(int32_t newId, std::string_view newName) {
    Record(NrbfRecord::BinaryLibrary);
    Int32(newId);
    String(newName);
}

void NrbfWriter::String(std::string_view newText) {
    // Length as 7-bit groups, least significant first, the high bit marking that another group follows.
    uint32_t length = static_cast<uint32_t>(newText.size());
    // The test comes after the body so that an empty text still gets its one zero length byte. A
    // length of 300 gives 0xAC, then 0x02.
    do {
        uint8_t part = length & 0x7fu;
        length >>= 7;
        Byte(length != 0 ? (part | 0x80u) : part);
    } while (length != 0);
    Append(newText.data(), newText.size());
}

void NrbfWriter::ClassBody(int32_t newId, const NrbfClassLayout& newLayout) {
    Int32(newId);
    String(newLayout.name);
    Int32(static_cast<int32_t>(newLayout.members.size()));
    // Three passes, because the names of all members come first, then all type bytes, then the
    // extra type details; position alone ties them together.
    for (const NrbfMemberLayout& member : newLayout.members) String(member.name);
    for (const NrbfMemberLayout& member : newLayout.members) Byte(static_cast<uint8_t>(member.binaryType));
    for (const NrbfMemberLayout& member : newLayout.members) {
        switch (member.binaryType) {
            case NrbfBinaryType::Primitive:
            case NrbfBinaryType::PrimitiveArray:
                Byte(static_cast<uint8_t>(member.primitive));
                break;
            case NrbfBinaryType::SystemClass:
                String(member.className);
                break;
            case NrbfBinaryType::Class:
                String(member.className);
                Int32(member.libraryId);
                break;
            // The type byte already written says it all, so nothing is added for this member.
            default:
                break;
        }
    }
}

void NrbfWriter::Class(int32_t newId, const NrbfClassLayout& newLayout) {
    Record(NrbfRecord::ClassWithMembersAndTypes);
    ClassBody(newId, newLayout);
    // Follows the whole member table; the object's member values come directly after it.
    Int32(newLayout.libraryId);
}

void NrbfWriter::SystemClass(int32_t newId, const NrbfClassLayout& newLayout) {
    Record(NrbfRecord::SystemClassWithMembersAndTypes);
    ClassBody(newId, newLayout);
}

void NrbfWriter::ClassWithId(int32_t newId, int32_t newMetadataId) {
    Record(NrbfRecord::ClassWithId);
    Int32(newId);
    Int32(newMetadataId);
}

void NrbfWriter::Reference(int32_t newId) {
    Record(NrbfRecord::MemberReference);
    Int32(newId);
}

void NrbfWriter::Null() {
    Record(NrbfRecord::ObjectNull);
}

void NrbfWriter::ArrayHeader(int32_t newId, int32_t newLength, NrbfPrimitive newElementType) {
    Record(NrbfRecord::ArraySinglePrimitive);
    Int32(newId);
    Int32(newLength);
    Byte(static_cast<uint8_t>(newElementType));
}

void NrbfWriter::Int32Array(int32_t newId, std::span<const int32_t> newValues) {
    ArrayHeader(newId, static_cast<int32_t>(newValues.size()), NrbfPrimitive::Int32);
    // A little-endian host already holds the values in stream byte order, so one copy does.
    if constexpr (std::endian::native == std::endian::little) {
        Append(newValues.data(), newValues.size() * sizeof(int32_t));
    } else {
        for (int32_t value : newValues) Int32(value);
    }
}

void NrbfWriter::MessageEnd() {
    Record(NrbfRecord::MessageEnd);
}
