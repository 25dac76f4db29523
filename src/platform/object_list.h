// An ordered list of shared objects: add at the end, remove a given object,
// clear, and iterate in order.
//
// An iteration holds the entry it will visit next. Removing entries while
// iterating is safe (the entry in hand, the one held as next, or all of them)
// and the iteration goes on with the entries that remain. An entry added at
// the end during an iteration is visited by it, unless the iteration had
// already taken the last entry when it was added. Iterations may nest.
//
// Entries removed while an iteration runs stay linked (flagged), their
// object with them, until the outermost iteration ends, so that an
// iteration can always step on from an entry that has gone and the object
// in hand stays alive: an iteration hands each object over without taking
// a reference of its own, which costs an atomic count per visit.
#pragma once
#include <cstddef>
#include <list>
#include <memory>
#include <type_traits>
#include <utility>

namespace platform {

template <class T>
class ObjectList {
 public:
  using Ref = std::shared_ptr<T>;

  ObjectList() = default;
  ObjectList(const ObjectList&) = delete;
  ObjectList& operator=(const ObjectList&) = delete;
  ObjectList(ObjectList&&) = default;
  ObjectList& operator=(ObjectList&&) = default;

  void Add(Ref object) {
    entries_.push_back(Entry{std::move(object), false});
    count_++;
  }

  // Removes the first entry holding this object; false when none does.
  bool Remove(const Ref& object) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (!it->removed && it->object == object) {
        Drop(it);
        return true;
      }
    }
    return false;
  }

  void Clear() {
    if (iterating_ == 0) {
      entries_.clear();
    } else {
      for (Entry& e : entries_) e.removed = true;
      dirty_ = true;
    }
    count_ = 0;
  }

  size_t Count() const { return count_; }
  bool Empty() const { return count_ == 0; }

  bool Contains(const Ref& object) const {
    for (const Entry& e : entries_)
      if (!e.removed && e.object == object) return true;
    return false;
  }

  // Calls f(const Ref&) for every entry in order (see the comment at the
  // top). When f returns bool, returning false ends the iteration early.
  template <class F>
  void ForEach(F f) {
    Guard guard(*this);
    auto it = entries_.begin();
    while (it != entries_.end()) {
      if (it->removed) {
        ++it;
        continue;
      }
      auto next = std::next(it);  // held before the visit
      // The entry and its object stay while f runs, even if it is removed.
      const Ref& object = it->object;
      if constexpr (std::is_same_v<std::invoke_result_t<F&, const Ref&>, bool>) {
        if (!f(object)) return;
      } else {
        f(object);
      }
      it = next;
    }
  }

 private:
  struct Entry {
    Ref object;
    bool removed;
  };
  using Iter = typename std::list<Entry>::iterator;

  // Counts running iterations and compacts after the outermost one.
  struct Guard {
    explicit Guard(ObjectList& list) : list(list) { list.iterating_++; }
    ~Guard() {
      if (--list.iterating_ == 0 && list.dirty_) {
        list.entries_.remove_if([](const Entry& e) { return e.removed; });
        list.dirty_ = false;
      }
    }
    ObjectList& list;
  };

  void Drop(Iter it) {
    count_--;
    if (iterating_ == 0) {
      entries_.erase(it);
    } else {
      it->removed = true;
      dirty_ = true;
    }
  }

  std::list<Entry> entries_;
  size_t count_ = 0;
  int iterating_ = 0;
  bool dirty_ = false;
};

}  // namespace platform
