#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

/// A step of a routine: any callable with no arguments, kept inside the step when it is small (as the
/// lambdas routines are given are), else on the heap. Guns start a routine with every shot, so the common
/// case must not allocate, which std::function does for a lambda holding more than two pointers.
class RoutineAction {
public:
    RoutineAction() = default;
    RoutineAction(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, RoutineAction> &&
                                                !std::is_same_v<std::decay_t<F>, std::nullptr_t>>>
    RoutineAction(F&& newCallable) {  // NOLINT(google-explicit-constructor)
        using Callable = std::decay_t<F>;
        if constexpr (sizeof(Callable) <= kInline && alignof(Callable) <= kAlign &&
                      std::is_nothrow_move_constructible_v<Callable>) {
            new (buffer) Callable(std::forward<F>(newCallable));
            ops = &InlineOps<Callable>;
        } else {
            *reinterpret_cast<Callable**>(buffer) = new Callable(std::forward<F>(newCallable));
            ops = &HeapOps<Callable>;
        }
    }
    RoutineAction(RoutineAction&& newOther) noexcept { Take(newOther); }
    RoutineAction& operator=(RoutineAction&& newOther) noexcept {
        if (this != &newOther) {
            Reset();
            Take(newOther);
        }
        return *this;
    }
    RoutineAction(const RoutineAction&) = delete;
    RoutineAction& operator=(const RoutineAction&) = delete;
    ~RoutineAction() { Reset(); }

    explicit operator bool() const { return ops != nullptr; }
    void operator()() { ops->call(buffer); }

private:
    static constexpr std::size_t kInline = 48;
    static constexpr std::size_t kAlign = alignof(std::max_align_t);
    struct Ops {
        void (*call)(void*);
        void (*move)(void* newFrom, void* newTo);  // leaves newFrom destroyed
        void (*destroy)(void*);
    };
    template <class C>
    static constexpr Ops InlineOps = {
        [](void* newSelf) { (*static_cast<C*>(newSelf))(); },
        [](void* newFrom, void* newTo) {
            new (newTo) C(std::move(*static_cast<C*>(newFrom)));
            static_cast<C*>(newFrom)->~C();
        },
        [](void* newSelf) { static_cast<C*>(newSelf)->~C(); },
    };
    template <class C>
    static constexpr Ops HeapOps = {
        [](void* newSelf) { (**static_cast<C**>(newSelf))(); },
        [](void* newFrom, void* newTo) { *static_cast<C**>(newTo) = *static_cast<C**>(newFrom); },
        [](void* newSelf) { delete *static_cast<C**>(newSelf); },
    };

    void Take(RoutineAction& newOther) {
        ops = newOther.ops;
        if (ops != nullptr) ops->move(newOther.buffer, buffer);
        newOther.ops = nullptr;
    }
    void Reset() {
        if (ops != nullptr) ops->destroy(buffer);
        ops = nullptr;
    }

    alignas(kAlign) unsigned char buffer[kInline];
    const Ops* ops = nullptr;
};
