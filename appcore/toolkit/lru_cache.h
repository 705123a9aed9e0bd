#pragma once
// A least-recently-used cache bounded by the total cost of its entries
// (bytes, say) rather than by their number.

#include <cstddef>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace vm {

template <typename V>
class LruCache {
 public:
  using Cost = std::function<size_t(const V&)>;
  LruCache(size_t budget, Cost cost) : budget_(budget), cost_(std::move(cost)) {}

  // The entry, now the most recently used; nullopt when absent.
  std::optional<V> get(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return std::nullopt;
    order_.splice(order_.begin(), order_, it->second);
    return it->second->value;
  }

  // Adds or replaces an entry, then drops the least recently used ones past
  // the budget. An entry bigger than the whole budget is not kept.
  void put(const std::string& key, V value) {
    erase(key);
    size_t c = cost_(value);
    if (c > budget_) return;
    order_.push_front({key, std::move(value), c});
    index_[key] = order_.begin();
    used_ += c;
    while (used_ > budget_) {
      std::string oldest = order_.back().key;
      erase(oldest);
    }
  }

  void erase(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return;
    used_ -= it->second->cost;
    order_.erase(it->second);
    index_.erase(it);
  }

  bool contains(const std::string& key) const { return index_.count(key) > 0; }
  size_t used() const { return used_; }
  size_t size() const { return index_.size(); }
  size_t budget() const { return budget_; }

 private:
  struct Entry {
    std::string key;
    V value;
    size_t cost;
  };
  size_t budget_;
  Cost cost_;
  size_t used_ = 0;
  std::list<Entry> order_;
  std::unordered_map<std::string, typename std::list<Entry>::iterator> index_;
};

}  // namespace vm
