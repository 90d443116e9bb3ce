#pragma once
// Multicast callbacks held by the emitter. Subscribe returns a move-only Subscription that
// unsubscribes when reset or destroyed, so a listener that dies can never be called.
// Raising walks a snapshot: handlers may subscribe or unsubscribe during a raise, and one
// removed during a raise is not called afterwards.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace quorvel {

namespace detail {
struct HandlerSlot {
    bool alive = true;
};
struct EventState {
    std::vector<std::shared_ptr<HandlerSlot>> slots;
    void Remove(const HandlerSlot* slot) {
        for (auto it = slots.begin(); it != slots.end(); ++it) {
            if (it->get() == slot) {
                (*it)->alive = false;
                slots.erase(it);
                return;
            }
        }
    }
};
}  // namespace detail

class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventState> state, std::weak_ptr<detail::HandlerSlot> slot)
        : state_(std::move(state)), slot_(std::move(slot)) {}
    Subscription(Subscription&& other) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            state_ = std::move(other.state_);
            slot_ = std::move(other.slot_);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        auto slot = slot_.lock();
        if (auto state = state_.lock(); state && slot) state->Remove(slot.get());
        state_.reset();
        slot_.reset();
    }
    bool Active() const { return !slot_.expired(); }

private:
    std::weak_ptr<detail::EventState> state_;
    std::weak_ptr<detail::HandlerSlot> slot_;
};

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto slot = std::make_shared<Entry>();
        slot->handler = std::move(handler);
        state_->slots.push_back(slot);
        return Subscription(state_, slot);
    }

    void Raise(Args... args) const {
        // Keep the state alive: a handler may destroy the emitter.
        std::shared_ptr<detail::EventState> state = state_;
        std::vector<std::shared_ptr<detail::HandlerSlot>> snapshot = state->slots;
        for (auto& slot : snapshot) {
            if (!slot->alive) continue;
            static_cast<Entry&>(*slot).handler(args...);
        }
    }

    bool HasListeners() const { return !state_->slots.empty(); }
    size_t ListenerCount() const { return state_->slots.size(); }

private:
    struct Entry : detail::HandlerSlot {
        Handler handler;
    };
    std::shared_ptr<detail::EventState> state_ = std::make_shared<detail::EventState>();
};

}  // namespace quorvel
