#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// An outcome that any number of followers can be told of, each through the Subscription that
// Follow() gives it. A follower is told every report from its Follow() on, in the order the
// followers came, until its subscription ends (is destroyed or reset): that unsubscribes this
// follower and no other. A subscription may outlive its report, and may end, or another begin,
// while the report is being told: a follower whose subscription ended is not told any more, and
// one that began is first told the next report.
//
// While nobody follows, Tell() costs a test of an empty list, and Followed() lets the teller
// leave out building a report that nobody would read.
template <typename... Args>
class Report {
  struct Follower {
    std::uint64_t id;
    // Shared, so that a follower told now lives on to the end of its call even if its
    // subscription ends inside it.
    std::shared_ptr<const std::function<void(const Args&...)>> tell;
  };
  using Followers = std::vector<Follower>;

 public:
  // One follower's place among a report's followers, for as long as it lives.
  class [[nodiscard]] Subscription {
   public:
    Subscription() = default;
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept
        : followers_(std::move(other.followers_)), id_(std::exchange(other.id_, 0)) {}
    Subscription& operator=(Subscription&& other) noexcept {
      if (this != &other) {
        Reset();
        followers_ = std::move(other.followers_);
        id_ = std::exchange(other.id_, 0);
      }
      return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Ends this subscription; its follower is told nothing more. Doing it again does nothing.
    void Reset() {
      if (const std::shared_ptr<Followers> followers = followers_.lock()) {
        std::erase_if(*followers, [id = id_](const Follower& f) { return f.id == id; });
      }
      followers_.reset();
      id_ = 0;
    }

   private:
    friend class Report;
    Subscription(std::weak_ptr<Followers> followers, std::uint64_t id)
        : followers_(std::move(followers)), id_(id) {}

    std::weak_ptr<Followers> followers_;
    std::uint64_t id_ = 0;
  };

  Report() = default;
  Report(const Report&) = delete;
  Report& operator=(const Report&) = delete;

  // Adds tell as the last follower, until the subscription returned ends.
  Subscription Follow(std::function<void(const Args&...)> tell) {
    const std::uint64_t id = ++lastId_;
    followers_->push_back(
        {id, std::make_shared<const std::function<void(const Args&...)>>(std::move(tell))});
    return Subscription(followers_, id);
  }

  bool Followed() const { return !followers_->empty(); }

  // Tells every follower, in the order they came.
  void Tell(const Args&... args) const {
    if (followers_->empty()) return;
    // The followers of this moment, by id: a follower told may end any subscription, its own
    // included, or begin one.
    std::vector<std::uint64_t> ids;
    ids.reserve(followers_->size());
    for (const Follower& follower : *followers_) ids.push_back(follower.id);
    for (const std::uint64_t id : ids) {
      const auto found = std::find_if(followers_->begin(), followers_->end(),
                                      [id](const Follower& f) { return f.id == id; });
      if (found == followers_->end()) continue;
      const auto tell = found->tell;
      (*tell)(args...);
    }
  }

 private:
  std::shared_ptr<Followers> followers_ = std::make_shared<Followers>();
  std::uint64_t lastId_ = 0;
};
