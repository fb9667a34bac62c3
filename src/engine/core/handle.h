#pragma once
// Weak handles to scene objects and components. A handle carries a generation counter, so once
// its target is destroyed it reads as empty instead of dangling.
#include <cstdint>
#include <vector>

namespace engine {

class Object;

struct Handle {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live slot
    bool operator==(const Handle&) const = default;
};

// One table for the whole process: handles stay safe to query even after their world is gone.
class HandleTable {
public:
    static HandleTable& instance() {
        static HandleTable table;
        return table;
    }
    Handle add(Object* target);
    void remove(Handle h);
    Object* get(Handle h) const {
        if (h.generation == 0 || h.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[h.index];
        return s.generation == h.generation ? s.target : nullptr;
    }

private:
    struct Slot {
        Object* target = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

// Base of everything a handle can name.
class Object {
public:
    Object() : handle_(HandleTable::instance().add(this)) {}
    virtual ~Object() { HandleTable::instance().remove(handle_); }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    Handle handle() const { return handle_; }

private:
    Handle handle_;
};

// A weak reference: empty once the target is destroyed. Never keep a raw pointer across frames.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) : handle_(target ? static_cast<const Object*>(target)->handle() : Handle{}) {}
    T* get() const { return static_cast<T*>(HandleTable::instance().get(handle_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void reset() { handle_ = {}; }
    bool operator==(const Ref& other) const { return handle_ == other.handle_; }
    Handle handle() const { return handle_; }

private:
    Handle handle_;
};

}  // namespace engine
