/*
 * A growable list of 32-bit integers whose backing vector may be longer than the list: size marks
 * the used part, and removal sets vacated slots back to zero. Changes to the contents end with
 * BumpVersion.
 */
#include "platform/int_list.h"

#include <stdexcept>

size_t IntList::CheckedIndex(int index) const {
    if (index < 0 || index >= size) throw std::out_of_range("list index out of range");
    return static_cast<size_t>(index);
}

void IntList::Grow() {
    if (size < Capacity()) return;
    // Capacity goes 4, 8, 16 and so on, with new slots zeroed.
    items.resize(items.empty() ? 4 : items.size() * 2, 0);
}

void IntList::Add(int32_t newValue) {
    Grow();
    items[size++] = newValue;
    BumpVersion();
}

void IntList::Set(int index, int32_t newValue) {
    items[CheckedIndex(index)] = newValue;
    BumpVersion();
}

void IntList::Insert(int index, int32_t newValue) {
    if (index < 0 || index > size) throw std::out_of_range("list insert position out of range");
    Grow();
    // Shifting from the end keeps values from being overwritten: inserting 9 at 1 in 1, 2, 3 gives
    // 1, 9, 2, 3.
    for (int i = size; i > index; --i) items[i] = items[i - 1];
    items[index] = newValue;
    ++size;
    BumpVersion();
}

void IntList::RemoveAt(int index) {
    // Called only for its throw, before anything changes.
    CheckedIndex(index);
    for (int i = index; i + 1 < size; ++i) items[i] = items[i + 1];
    items[--size] = 0;
    BumpVersion();
}

void IntList::Truncate(int newCount) {
    if (newCount < 0 || newCount >= size) return;
    for (int i = newCount; i < size; ++i) items[i] = 0;
    size = newCount;
    BumpVersion();
}

IntList IntList::FromStored(std::vector<int32_t> newItems, int newSize, int newVersion) {
    IntList list;
    list.items = std::move(newItems);
    list.size = newSize;
    list.version = newVersion;
    return list;
}
