#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/object_list.h"

using platform::ObjectList;

namespace {

struct Thing {
  explicit Thing(int id) : id(id) {}
  int id;
};
using Ref = std::shared_ptr<Thing>;

// A list of things 1..n and the things themselves.
struct Fixture {
  explicit Fixture(int n) {
    for (int i = 1; i <= n; i++) {
      things.push_back(std::make_shared<Thing>(i));
      list.Add(things.back());
    }
  }
  std::vector<int> Ids() {
    std::vector<int> ids;
    list.ForEach([&](const Ref& t) { ids.push_back(t->id); });
    return ids;
  }
  Ref ThingNo(int id) { return things[id - 1]; }
  ObjectList<Thing> list;
  std::vector<Ref> things;
};

}  // namespace

TEST(ObjectListTest, AddRemoveClearAndOrder) {
  Fixture f(4);
  EXPECT_EQ(f.Ids(), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(f.list.Count(), 4u);
  EXPECT_TRUE(f.list.Remove(f.ThingNo(2)));
  EXPECT_FALSE(f.list.Remove(f.ThingNo(2)));
  EXPECT_FALSE(f.list.Contains(f.ThingNo(2)));
  EXPECT_TRUE(f.list.Contains(f.ThingNo(3)));
  EXPECT_FALSE(f.list.Remove(std::make_shared<Thing>(3)));  // same id, other object
  f.list.Add(f.ThingNo(2));
  EXPECT_EQ(f.Ids(), (std::vector<int>{1, 3, 4, 2}));

  // An object listed twice: Remove takes the first entry only.
  f.list.Add(f.ThingNo(1));
  EXPECT_TRUE(f.list.Remove(f.ThingNo(1)));
  EXPECT_EQ(f.Ids(), (std::vector<int>{3, 4, 2, 1}));

  f.list.Clear();
  EXPECT_TRUE(f.list.Empty());
  EXPECT_EQ(f.Ids(), std::vector<int>{});
}

// Each case removes some entries when the iteration reaches a given entry;
// the visits must be the entries that remain, in order.
TEST(ObjectListTest, RemovalDuringIterationContinuesWithTheRemainingEntries) {
  struct Case {
    const char* name;
    int at;                   // entry in hand when removing
    std::vector<int> remove;  // entries removed then
    std::vector<int> visited;
    std::vector<int> after;
  } cases[] = {
      {"self", 2, {2}, {1, 2, 3, 4, 5}, {1, 3, 4, 5}},
      {"next", 2, {3}, {1, 2, 4, 5}, {1, 2, 4, 5}},
      {"next two", 2, {3, 4}, {1, 2, 5}, {1, 2, 5}},
      {"self and next", 2, {2, 3}, {1, 2, 4, 5}, {1, 4, 5}},
      {"earlier", 3, {1, 2}, {1, 2, 3, 4, 5}, {3, 4, 5}},
      {"last from the one before", 4, {5}, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"all", 1, {1, 2, 3, 4, 5}, {1}, {}},
      {"self when last", 5, {5}, {1, 2, 3, 4, 5}, {1, 2, 3, 4}},
  };
  for (const Case& c : cases) {
    Fixture f(5);
    std::vector<int> visited;
    f.list.ForEach([&](const Ref& t) {
      visited.push_back(t->id);
      if (t->id == c.at) {
        for (int id : c.remove) EXPECT_TRUE(f.list.Remove(f.ThingNo(id)));
      }
      EXPECT_EQ(t->id, visited.back());  // the object in hand stays valid
    });
    EXPECT_EQ(visited, c.visited) << c.name;
    EXPECT_EQ(f.Ids(), c.after) << c.name;
    EXPECT_EQ(f.list.Count(), c.after.size()) << c.name;
  }
}

TEST(ObjectListTest, ClearDuringIterationEndsItAndLaterAdditionsAreVisited) {
  Fixture f(3);
  std::vector<int> visited;
  f.list.ForEach([&](const Ref& t) {
    visited.push_back(t->id);
    if (t->id == 1) {
      f.list.Clear();
      EXPECT_EQ(f.list.Count(), 0u);
      f.list.Add(std::make_shared<Thing>(9));
    }
  });
  EXPECT_EQ(visited, (std::vector<int>{1, 9}));
  EXPECT_EQ(f.Ids(), std::vector<int>{9});
}

TEST(ObjectListTest, AdditionsDuringIterationAreVisitedUnlessTheLastEntryWasTaken) {
  {
    // 10 is added while 1 is in hand and visited; 100 is added while 10, the
    // last entry then, is in hand and is not.
    Fixture f(2);
    std::vector<int> visited;
    f.list.ForEach([&](const Ref& t) {
      visited.push_back(t->id);
      if (t->id == 1 || t->id == 10) f.list.Add(std::make_shared<Thing>(t->id * 10));
    });
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 10}));
    EXPECT_EQ(f.Ids(), (std::vector<int>{1, 2, 10, 100}));
  }
  {
    // The held next entry removed, then an entry added: the added one is
    // still reached.
    Fixture f(3);
    std::vector<int> visited;
    f.list.ForEach([&](const Ref& t) {
      visited.push_back(t->id);
      if (t->id == 2) {
        f.list.Remove(f.ThingNo(3));
        f.list.Add(std::make_shared<Thing>(4));
      }
    });
    EXPECT_EQ(visited, (std::vector<int>{1, 2, 4}));
  }
}

TEST(ObjectListTest, NestedIterationsAndEarlyEnd) {
  Fixture f(4);
  std::vector<std::string> seen;
  f.list.ForEach([&](const Ref& outer) {
    f.list.ForEach([&](const Ref& inner) {
      seen.push_back(std::to_string(outer->id) + std::to_string(inner->id));
      // The inner walk removes the outer walk's next entry.
      if (outer->id == 1 && inner->id == 2) f.list.Remove(inner);
    });
  });
  EXPECT_EQ(seen, (std::vector<std::string>{"11", "12", "13", "14", "31", "33", "34", "41", "43",
                                            "44"}));
  EXPECT_EQ(f.Ids(), (std::vector<int>{1, 3, 4}));

  int visits = 0;
  f.list.ForEach([&](const Ref& t) {
    visits++;
    return t->id != 3;  // stop at 3
  });
  EXPECT_EQ(visits, 2);
}

// The list holding the only reference: the object in hand, removed or
// cleared away by its own visit, stays whole until the visit ends.
TEST(ObjectListTest, TheObjectInHandOutlivesItsRemoval) {
  for (bool clear : {false, true}) {
    ObjectList<Thing> list;
    std::weak_ptr<Thing> watch;
    {
      auto t = std::make_shared<Thing>(7);
      watch = t;
      list.Add(t);
    }
    list.ForEach([&](const Ref& t) {
      if (clear) {
        list.Clear();
      } else {
        list.Remove(t);
      }
      EXPECT_FALSE(watch.expired());
      EXPECT_EQ(t->id, 7);
    });
    EXPECT_TRUE(watch.expired());
    EXPECT_TRUE(list.Empty());
  }
}

TEST(ObjectListTest, RemovedObjectsAreReleased) {
  ObjectList<Thing> list;
  std::weak_ptr<Thing> watch;
  {
    auto t = std::make_shared<Thing>(1);
    watch = t;
    list.Add(t);
    list.Add(std::make_shared<Thing>(2));
  }
  list.ForEach([&](const Ref& t) {
    if (t->id == 2) {
      Ref first = watch.lock();
      ASSERT_TRUE(first);
      list.Remove(first);
    }
  });
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(list.Count(), 1u);
}
