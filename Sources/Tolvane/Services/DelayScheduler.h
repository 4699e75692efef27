#pragma once

#include <functional>
#include <memory>

// Runs a callback once after a delay on the main thread. The page's timings (point-list debounce,
// dock delay, toast) go through it so tests can drive them with a manual clock.
class DelayScheduler {
  public:
    // A scheduled call. cancel() keeps it from running; dropping the handle does not.
    class Handle {
      public:
        Handle() = default;
        void cancel() {
            if (m_state) *m_state = State::cancelled;
        }
        bool isPending() const { return m_state && *m_state == State::pending; }

      private:
        friend class DelayScheduler;
        enum class State { pending, cancelled, done };
        explicit Handle(std::shared_ptr<State> state) : m_state(std::move(state)) {}
        std::shared_ptr<State> m_state;
    };

    virtual ~DelayScheduler() = default;

    Handle schedule(int milliseconds, std::function<void()> callback) {
        auto state = std::make_shared<Handle::State>(Handle::State::pending);
        start(milliseconds, [state, callback = std::move(callback)] {
            if (*state != Handle::State::pending) return;
            *state = Handle::State::done;
            callback();
        });
        return Handle(state);
    }

  protected:
    // Calls `fire` once, `milliseconds` from now; fire() itself checks for cancellation.
    virtual void start(int milliseconds, std::function<void()> fire) = 0;
};
