#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

/// The platform's growable list of 32-bit integers, as stored in the save file: a backing store whose length
/// is the capacity (0, then 4, 8, 16 ... as entries are appended one at a time), the count of entries in use,
/// and a change counter raised by every append and every change of an entry.
class IntList {
public:
    IntList() = default;

    int Count() const { return size; }
    int Capacity() const { return static_cast<int>(items.size()); }
    int Version() const { return version; }
    int32_t operator[](int index) const { return items.at(CheckedIndex(index)); }

    void Add(int32_t newValue);
    void Set(int index, int32_t newValue);
    /// Inserts at `index` (0..Count), moving later entries up.
    void Insert(int index, int32_t newValue);
    void RemoveAt(int index);
    /// Cuts the list to its first `newCount` entries.
    void Truncate(int newCount);

    /// The whole backing store, entries past Count() included.
    const std::vector<int32_t>& Items() const { return items; }
    /// Rebuilds a list from stored parts; the caller has checked 0 <= newSize <= newItems.size().
    static IntList FromStored(std::vector<int32_t> newItems, int newSize, int newVersion);

    friend bool operator==(const IntList&, const IntList&) = default;

private:
    size_t CheckedIndex(int index) const;
    // The counter wraps from the largest int to the smallest, as .NET's unchecked counter does, without
    // signed overflow.
    void BumpVersion() { version = static_cast<int>(static_cast<uint32_t>(version) + 1u); }
    void Grow();

    std::vector<int32_t> items;
    int size = 0;
    int version = 0;
};
