// Tells code that raised an event whether the object that raised it is still
// there. Events run synchronously and a handler may destroy the sender (close
// its form, end the program), so code that goes on after an event must ask
// first. The object owns an AliveToken, declared as its last member so that
// it is the first to go:
//
//     if (!alive_.Raise(Change)) return;                  // an event
//     if (!alive_.Survives([&] { SetFocus(); })) return;  // any other call
//
//     AliveToken::Watcher watch = alive_.Watch();          // several calls
//     ...
//     if (!watch.Alive()) return;
#pragma once

#include <memory>
#include <utility>

namespace plat {

class AliveToken {
    // Only its lifetime matters: watchers see it expire with the token.
    struct Life {};

  public:
    // Copied by value; answers for the token it was taken from, even after
    // that token and its owner are gone.
    class Watcher {
      public:
        bool Alive() const { return !life_.expired(); }

      private:
        friend class AliveToken;
        explicit Watcher(const std::shared_ptr<const Life>& life) : life_(life) {}
        std::weak_ptr<const Life> life_;
    };

    AliveToken() = default;
    // The token stands for one object: a copy would outlive it.
    AliveToken(const AliveToken&) = delete;
    AliveToken& operator=(const AliveToken&) = delete;

    Watcher Watch() const { return Watcher(life_); }

    // Raises `event` when a handler is set, with `args` as they are (a
    // handler may write to arguments passed by reference); whether the
    // owner survived it. Nothing of the token is used after the call.
    template <class Event, class... Args>
    bool Raise(const Event& event, Args&&... args) const {
        Watcher watch = Watch();
        if (event) event(std::forward<Args>(args)...);
        return watch.Alive();
    }

    // Runs `call` (a message sent, the focus moved, a value set: anything
    // that may reach a handler); whether the owner survived it.
    template <class Call>
    bool Survives(Call&& call) const {
        Watcher watch = Watch();
        std::forward<Call>(call)();
        return watch.Alive();
    }

  private:
    std::shared_ptr<const Life> life_ = std::make_shared<Life>();
};

}  // namespace plat
