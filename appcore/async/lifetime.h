#pragma once
// Lifetime tokens: an owner (a screen, a view) ends its lifetime when it goes;
// async code holds a token and checks it after every wait before touching the owner.

#include <memory>

namespace vm {

class Lifetime {
 public:
  Lifetime() = default;
  explicit Lifetime(std::weak_ptr<void> w) : w_(std::move(w)) {}
  bool alive() const { return !w_.expired(); }
  explicit operator bool() const { return alive(); }

 private:
  std::weak_ptr<void> w_;
};

class LifetimeOwner {
 public:
  LifetimeOwner() : p_(std::make_shared<char>(0)) {}
  LifetimeOwner(const LifetimeOwner&) = delete;
  LifetimeOwner& operator=(const LifetimeOwner&) = delete;
  ~LifetimeOwner() { end(); }

  Lifetime token() const { return Lifetime(std::weak_ptr<void>(p_)); }
  bool ended() const { return !p_; }
  void end() { p_.reset(); }

 private:
  std::shared_ptr<void> p_;
};

}  // namespace vm
