#pragma once
// Weak handles to view objects and components. A Ref reads as null once its object has been
// destroyed, and stays null: this is how a callback that outlives its object finds out.

#include <memory>
#include <type_traits>

namespace quorvel {

struct LifeAnchor {
    bool alive = true;
};

// Base of everything a Ref can point at.
class Trackable {
public:
    Trackable() = default;
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;
    virtual ~Trackable() { anchor_->alive = false; }

    const std::shared_ptr<LifeAnchor>& Anchor() const { return anchor_; }
    bool IsAlive() const { return anchor_->alive; }

protected:
    // Called when destruction takes effect, before the memory goes.
    void MarkDead() { anchor_->alive = false; }

private:
    std::shared_ptr<LifeAnchor> anchor_ = std::make_shared<LifeAnchor>();
};

template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object), anchor_(object ? object->Anchor() : nullptr) {}
    Ref(T& object) : Ref(&object) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return anchor_ && anchor_->alive ? object_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() {
        object_ = nullptr;
        anchor_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* object_ = nullptr;
    std::shared_ptr<LifeAnchor> anchor_;
};

}  // namespace quorvel
