// What work beside the window hands over as it goes, taken on the window's thread.
#pragma once

#include <mutex>
#include <utility>
#include <vector>

template <typename Item>
class HandOver {
 public:
  // On the worker's thread.
  void Put(Item item) {
    std::lock_guard<std::mutex> lock(mutex_);
    items_.push_back(std::move(item));
  }
  // What was put since the last call, in order.
  std::vector<Item> Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(items_, {});
  }

 private:
  std::mutex mutex_;
  std::vector<Item> items_;
};
