// Invariants over the whole compiled stage table: the counts, ranges and totals of the shop's
// 120 stages, which a slip in copying a stage line would break.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "donut_shop/levels/Stages.h"

namespace {

using namespace donut_shop::levels;

// Gives keys such as "38-3", used both in failure messages and as set and map keys. They sort as
// text, so "10-2" comes before "7-3"; the comparisons below still hold because both sides sort
// alike.
std::string nameOf(const Stage& s) { return std::to_string(s.level) + "-" + std::to_string(s.stage); }

// Counts items, not customers: orders of sizes 1, 2 and 3 give 6. An empty span gives 0.
int itemsOf(std::span<const Order> orders) {
  int items = 0;
  for (const Order& order : orders) items += order.size;
  return items;
}

bool has(const Stage& s, Condition condition) { return std::ranges::count(s.conditions(), condition) > 0; }

// Runs the predicate over the whole table and keeps the names. Since it returns a set, its size
// equals the number of matching stages only while no two stages share a level and stage, which the
// first test establishes.
std::set<std::string> stagesWhere(auto&& keep) {
  std::set<std::string> found;
  for (const Stage& s : allStages())
    if (keep(s)) found.insert(nameOf(s));
  return found;
}

TEST(StageTable, HoldsStages1To3OfLevels1To40InOrderAndNothingElse) {
  // An assertion that stops the test, since the index arithmetic below means nothing for a table
  // of another length.
  ASSERT_EQ(allStages().size(), 120u);
  for (std::size_t i = 0; i < allStages().size(); ++i) {
    const Stage& s = allStages()[i];
    // Three stages to a level: index 5 must be 2-3 (5 / 3 + 1 = 2, 5 % 3 + 1 = 3), and the last
    // index, 119, must be 40-3.
    EXPECT_EQ(s.level, int(i / 3) + 1) << i;
    EXPECT_EQ(s.stage, int(i % 3) + 1) << i;
    // Compares addresses, so the lookup has to return the table's own entry and not an equal copy.
    EXPECT_EQ(findStage(s.level, s.stage), &s) << nameOf(s);
  }
  // Misses on both sides of each range. A lookup by bare index arithmetic would take {1, 4} for
  // index 3, which is 2-1, so the stage number has to be checked on its own.
  for (auto [level, stage] : {std::pair{0, 1}, {41, 1}, {50, 3}, {1, 0}, {1, 4}, {40, 9}, {-1, 1}})
    EXPECT_EQ(findStage(level, stage), nullptr) << level << "-" << stage;
}

TEST(StageTable, CustomersAndOrdersStayInRange) {
  int fewest = 100, most = 0;
  for (const Stage& s : allStages()) {
    // The customer count is stored apart from the list of regular orders. The two must agree,
    // because the tests below take the count as the number of regular customers.
    EXPECT_EQ(int(s.regular.size()), s.customers) << nameOf(s);
    fewest = std::min(fewest, s.customers);
    most = std::max(most, s.customers);
    for (auto orders : {s.regular, s.extra})
      for (const Order& order : orders) EXPECT_TRUE(order.size >= 1 && order.size <= 3) << nameOf(s);
  }
  // The exact ends are pinned, not just a permitted range, so a slip that moves the smallest or
  // largest count fails even if the new value looks plausible.
  EXPECT_EQ(fewest, 6);
  EXPECT_EQ(most, 28);
  EXPECT_EQ(stagesWhere([](const Stage& s) { return s.customers == 28; }), (std::set<std::string>{"38-3", "40-2"}));
}

// The level from which the kitchen makes each item: the cream bowls come at levels 6, 11 and
// 21, the sprinkle box at level 31.
int levelOfItem(Item item) {
  // An item added to the enum without a case here falls into the default and is taken for a level
  // 31 item.
  switch (item) {
    case Item::D:
    case Item::J: return 1;
    case Item::C1: return 6;
    case Item::C2: return 11;
    case Item::C3: return 21;
    default: return 31;  // the sprinkled four
  }
}

TEST(StageTable, EachItemIsFirstOrderedInStage1OfItsLevelAndNeverBelow) {
  const Upgrades upgrades;
  std::map<Item, std::string> firstOrdered;
  for (const Stage& s : allStages()) {
    std::vector<Order> orders(s.regular.begin(), s.regular.end());
    orders.insert(orders.end(), s.extra.begin(), s.extra.end());
    for (const Order& order : orders)
      for (Item item : order.items()) {
        // try_emplace leaves an existing entry alone, so the first stage met is the one kept. This
        // relies on the table being walked in ascending order of level and stage.
        firstOrdered.try_emplace(item, nameOf(s));
        EXPECT_GE(s.level, levelOfItem(item)) << nameOf(s) << " orders " << itemCode(item).code;
      }
    if (s.timed())  // the band list's items too
      for (const std::string& picture : extraOrderThumbs(s.level, upgrades)) {
        // The band list gives picture names, not items, so each name is turned into its kind and
        // looked up in the code table to get the item back.
        const auto code = std::ranges::find_if(kItemCodes, [&](const ItemCode& c) { return orderPictureKind(picture) == c.kind; });
        // Has to stop the test on a miss, because the next line dereferences the iterator.
        ASSERT_NE(code, std::end(kItemCodes)) << picture;
        EXPECT_GE(s.level, levelOfItem(code->item)) << nameOf(s) << " extra " << picture;
      }
  }
  const std::map<Item, std::string> expected = {
      {Item::D, "1-1"},   {Item::J, "1-1"},   {Item::C1, "6-1"},  {Item::C2, "11-1"}, {Item::C3, "21-1"},
      {Item::DS, "31-1"}, {Item::C1S, "31-1"}, {Item::C2S, "31-1"}, {Item::C3S, "31-1"},
  };
  // Equality of the maps also demands that all nine items are ordered somewhere, and that no other
  // item is.
  EXPECT_EQ(firstOrdered, expected);
}

TEST(StageTable, TimedStagesAreThoseWithTimerFirstAndTheirTimeLimits) {
  const std::map<std::string, int> timeLimits = {
      {"7-3", 45},  {"9-1", 40},  {"10-2", 40}, {"11-3", 40}, {"12-1", 46}, {"12-2", 40}, {"14-2", 45},
      {"15-2", 47}, {"16-3", 45}, {"17-2", 50}, {"20-2", 45}, {"21-2", 58}, {"23-1", 75}, {"24-1", 80},
      {"28-2", 58}, {"29-2", 58}, {"31-2", 58}, {"35-1", 80}, {"37-1", 90}, {"37-2", 90}, {"38-3", 100},
      {"39-1", 90}, {"39-3", 90}, {"40-1", 100}, {"40-2", 95},
  };
  std::map<std::string, int> timed;
  for (const Stage& s : allStages()) {
    if (s.timed()) timed[nameOf(s)] = s.timeLimit;
    // Checked in both directions: a time limit without the Timer condition fails, and so does the
    // condition without a limit.
    EXPECT_EQ(s.timed(), has(s, Condition::Timer)) << nameOf(s);
    if (has(s, Condition::Timer)) {
      EXPECT_EQ(s.conditions()[0], Condition::Timer) << nameOf(s);
    }
  }
  EXPECT_EQ(timed, timeLimits);
}

TEST(StageTable, ExtraCustomersByKindOfStage) {
  for (const Stage& s : allStages()) {
    const StageOrders orders = stageOrders(s.level, s.stage, Upgrades{});
    const int extras = int(orders.orderSize.size()) - s.customers;
    // The cases are tried in this order: 7-3 is timed and gets 12, 7-1 gets 3, and 5-3 gets 0
    // whatever else it is.
    const int expected = s.level <= 5 ? 0 : s.timed() ? 12 : nameOf(s) == "19-2" ? 2 : 3;
    EXPECT_EQ(extras, expected) << nameOf(s);
  }
}

TEST(StageTable, TotalsOfCustomersItemsEntriesAndPictures) {
  int customers = 0, items = 0, entries = 0, pictures = 0;
  std::map<std::string, std::pair<int, int>> largest;  // stage -> entries, pictures
  int mostEntries = 0, mostPictures = 0;
  for (const Stage& s : allStages()) {
    customers += s.customers;
    items += itemsOf(s.regular);
    StageOrders orders = stageOrders(s.level, s.stage, Upgrades{});
    // A timed stage keeps the pictures of its band list apart from the others. They are added here
    // so that the picture count can match the ordered items.
    if (s.timed())
      for (std::string& picture : extraOrderThumbs(s.level, Upgrades{})) orders.orderThumbs.push_back(picture);
    const int n = int(orders.orderSize.size()), p = int(orders.orderThumbs.size());
    int sizes = 0;
    for (int size : orders.orderSize) sizes += size;
    // An entry of size 3 needs three pictures, so entries of sizes 1, 2 and 3 need six.
    EXPECT_EQ(p, sizes) << nameOf(s) << ": as many pictures as the entries order items";
    entries += n;
    pictures += p;
    mostEntries = std::max(mostEntries, n);
    mostPictures = std::max(mostPictures, p);
    largest[nameOf(s)] = {n, p};
  }
  EXPECT_EQ(customers, 1832);
  EXPECT_EQ(items, 3530);
  // Agrees with the extras tested above: 25 timed stages with 12, 79 others with 3 and 19-2 with 2
  // make 539, and 1832 + 539 = 2371.
  EXPECT_EQ(entries, 2371);
  EXPECT_EQ(pictures, 4426);
  // The 28 customers of the fullest stages plus their 12 timed extras.
  EXPECT_EQ(mostEntries, 40);
  EXPECT_EQ(mostPictures, 71);
  std::set<std::string> reachingEntries, reachingPictures;
  for (const auto& [name, counts] : largest) {
    if (counts.first == mostEntries) reachingEntries.insert(name);
    if (counts.second == mostPictures) reachingPictures.insert(name);
  }
  EXPECT_EQ(reachingEntries, (std::set<std::string>{"38-3", "40-2"}));
  EXPECT_EQ(reachingPictures, (std::set<std::string>{"38-3", "40-2"}));
}

TEST(StageTable, ConditionCountsAndOrder) {
  int byCount[3] = {};
  for (const Stage& s : allStages()) byCount[s.conditionCount]++;
  // The three counts add up to the whole table: 51 + 58 + 11 = 120.
  EXPECT_EQ(byCount[0], 51);
  EXPECT_EQ(byCount[1], 58);
  EXPECT_EQ(byCount[2], 11);
  for (int level = 1; level <= 5; ++level)
    for (int stage = 1; stage <= 3; ++stage) EXPECT_EQ(findStage(level, stage)->conditionCount, 0) << level << "-" << stage;

  struct Case {
    Condition rule;
    std::size_t shown, watched;
  };
  // Showing a rule and watching it are separate lookups. They agree in number for Burn and
  // Dustbin, but Angry is shown by 17 stages and watched in 16, so at least one stage shows it
  // unwatched.
  for (const Case& c : {Case{Condition::Angry, 17, 16}, Case{Condition::Burn, 18, 18}, Case{Condition::Dustbin, 20, 20}}) {
    const auto name = kConditionNames[std::size_t(c.rule)];
    EXPECT_EQ(stagesWhere([&](const Stage& s) { return has(s, c.rule); }).size(), c.shown) << name;
    EXPECT_EQ(stagesWhere([&](const Stage& s) { return watchesRule(s.level, s.stage, c.rule); }).size(), c.watched) << name;
  }
  // Zero is ruled out first because it is less than any positive number: without that test, a
  // stage with the angry rule and no burn rule would be counted too.
  EXPECT_EQ(stagesWhere([](const Stage& s) {
              return conditionNumber(s.level, s.stage, Condition::Burn) != 0 &&
                     conditionNumber(s.level, s.stage, Condition::Burn) < conditionNumber(s.level, s.stage, Condition::Angry);
            }),
            std::set<std::string>{"38-2"});
}

TEST(StageTable, EveryTargetCanBeReachedByTheRegularCustomers) {
  for (const Stage& s : allStages()) {
    // Dishes are measured against items, since one customer may order up to three. Likes are
    // measured against customers. Extra customers are left out of both bounds.
    if (s.kind == TargetKind::Dishes) {
      EXPECT_LE(s.target, itemsOf(s.regular)) << nameOf(s);
    }
    if (s.kind == TargetKind::Likes) {
      EXPECT_LE(s.target, s.customers) << nameOf(s);
    }
  }
}

}  // namespace
