// An ordered list of shared objects: add at the end, remove a given object,
// clear, and iterate in order. Removing entries while iterating is safe (the
// entry held as next included), and an entry added during an iteration is
// visited by it.
#pragma once
#include <cstddef>
#include <memory>

namespace platform {

template <class T>
class ObjectList {
 public:
  using Ref = std::shared_ptr<T>;

  void Add(Ref object);
  // Removes the first entry holding this object; false when none does.
  bool Remove(const Ref& object);
  void Clear();
  size_t Count() const;
  bool Empty() const { return Count() == 0; }
  bool Contains(const Ref& object) const;

  // Calls f(const Ref&) for every entry in order (see the class comment).
  template <class F>
  void ForEach(F f);
};

}  // namespace platform
