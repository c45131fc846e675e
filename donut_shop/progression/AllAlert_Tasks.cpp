// The popups of the achievement tasks: the achievements popup (code 9), a list of the sixteen
// tasks with their progress and claim buttons, and the task-done notice (10), which the map
// shows when a task reaches its goal and which leads to the achievements popup.
//
// A row shows the tier's count towards its goal ("3/5", placed by their digits about the
// "/"), the bar, the price of the next claim, and a pulsing claim button while the goal is
// reached and a claim is left; once every claim is made, the claimed look (its other base,
// no price). The list opens at task 1.
//
// A claim is made and paid at the click, in one transaction: the claim count, the notice's
// mark ("Alert_Open%d"), the one-claim tasks' "DiamondClam%d" and the row's price added to
// "TotalDiamond". So closing the popup or losing the app at once keeps the claim and its
// diamonds, once. What follows only shows it: the diamonds fly up the row and land on the map's
// label at 1 s; a tiered task takes its next goal at once, its next price at 1.2 s, its row
// back at 3 s and, with the next goal already reached, its claim button again at 3.2 s.

#include <algorithm>
#include <string>

#include "app/Globals.h"
#include "app/Pictures.h"
#include "app/SettingsKeys.h"
#include "donut_shop/progression/AllAlert.h"
#include "donut_shop/progression/DonutSelection.h"
#include "donut_shop/progression/ShopButtons.h"
#include "donut_shop/progression/ShopLabels.h"
#include "donut_shop/progression/ShopState.h"
#include "donut_shop/progression/ShopTasks.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/Action.h"
#include "platform/draw/Label.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/draw/ProgressBar.h"
#include "platform/draw/Sprite.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/ImageButton.h"
#include "platform/ui/ScrollView.h"

using namespace platform;
using donut_shop::TaskRowView;

namespace {

// The list: from 50 above the board's foot to 50 below its top, over an inner area 2416 high.
constexpr float kListBottom = 50, kListMargins = 100, kListInnerHeight = 2416;
constexpr int kListZ = 15;
// The rows, task 1 on top.
constexpr float kRowX = 320, kFirstRowY = 2340, kRowSpacing = 150;
constexpr const char* kRowBase = "alert_achievement_base.png";
constexpr const char* kClaimedBase = "alert_achievement_base1.png";
// On a row's base.
constexpr Vec2 kPriceAt{542, 86}, kClaimButtonAt{507, 30};
constexpr float kPriceFontSize = 30, kProgressFontSize = 28;
constexpr float kSlashX = 268, kProgressY = 40;
constexpr int kProgressZ = 5;
constexpr Vec2 kBarAt{274, 40};
constexpr double kClaimPulseSeconds = 0.3;  // each way
// The claim's pay-out, on the row's base, and its timed steps.
constexpr Vec2 kPayOutFrom{507, 26}, kPayOutTo{537, 600};
constexpr double kNewPriceAt = 1.2, kRowRefreshAt = 3, kClaimAgainAt = 3.2;
// The notice.
constexpr float kNoticeButtonY = 64;
constexpr Vec2 kNoticePictureAt{327, 171}, kNoticeBarAt{272, 38};
constexpr double kNoticeShownSeconds = 0.2;

std::string number(int value) { return std::to_string(value); }

ProgressBar* fromTheLeft(const char* picture, Vec2 at, float percent) {
  ProgressBar* bar = ProgressBar::create(picture);
  bar->setType(ProgressBar::Type::Bar);
  bar->setBarChangeRate(Vec2(1, 0));
  bar->setMidpoint(Vec2(0, 0.5f));
  bar->setPercentage(percent);
  bar->setPosition(at);
  return bar;
}

bool isClaimLeft(int n, int claims) { return claims < ClaimCount[n]; }

}  // namespace

const AllAlert::TaskRow& AllAlert::taskRow(int n) const {
  static const TaskRow kNone{};
  return n >= 1 && n <= donut_shop::kTaskCount ? taskRows_[n] : kNone;
}

// ---- the achievements popup ------------------------------------------------------------------

void AllAlert::addAchievements() {
  const Size board = board_->getContentSize();
  taskList_ = ScrollView::create();
  taskList_->setDirection(ScrollView::Direction::Vertical);
  taskList_->setTouchEnabled(isTouchOn());  // as the popup: from when its board is in
  taskList_->setScrollBarEnabled(false);
  taskList_->setContentSize(Size(board.width, board.height - kListMargins));
  taskList_->setPosition(0, kListBottom);
  taskList_->setInnerContainerSize(Size(board.width, kListInnerHeight));  // shows its top: task 1
  board_->addChild(taskList_, kListZ);

  // Each row: what it shows for its tier and, while its goal is reached and a claim is left,
  // the claim offered. The mark "isTaskDone%d" is set while the goal stands reached and
  // cleared once its claim button shows, all in one transaction.
  std::vector<SettingWrite> marks;
  for (int n = 1; n <= donut_shop::kTaskCount; ++n) {
    const donut_shop::TaskKeys keys = donut_shop::readTaskKeys(n);
    const TaskRowView view = donut_shop::taskRowView(n, keys);
    if (!view.allClaimed || !donut_shop::isTieredTask(n)) TaskPrice[n] = view.price;
    RunningTaskNo[n] = view.goal;
    taskCounts_[n] = view.count;
    taskPercents_[n] = view.percent;
    addTaskRow(n);

    const TaskRow& row = taskRows_[n];
    const bool marked = view.reached || settings().getBool(SettingKeys::isTaskDone(n));
    if (marked && isClaimLeft(n, keys.claims)) {
      row.claimButton->setVisible(true);
      row.claimButton->runAction(act::repeatForever(act::sequence(
          {act::scaleTo(kClaimPulseSeconds, 0.9f), act::scaleTo(kClaimPulseSeconds, 1.0f)})));
      marks.push_back({SettingKeys::isTaskDone(n), SettingValue::boolean(false)});
    } else if (view.reached) {
      marks.push_back({SettingKeys::isTaskDone(n), SettingValue::boolean(true)});
    }
    if (!isClaimLeft(n, keys.claims)) {
      row.base->setPicture(kClaimedBase);
      row.price->setVisible(false);
    }
  }
  if (!marks.empty()) settings().writeBatch(marks);
}

void AllAlert::addTaskRow(int n) {
  TaskRow& row = taskRows_[n];
  row.base = Sprite::create(kRowBase);
  row.base->setPosition(kRowX, kFirstRowY - kRowSpacing * float(n - 1));
  taskList_->addChild(row.base);  // into the list's inner area
  const Size base = row.base->getContentSize();

  const int claims = settings().getInt(SettingKeys::ClamCount(n));
  row.title = addPicture(row.base, donut_shop::taskTitlePicture(n, claims + 1), Vec2(base.width / 2, base.height / 2));

  row.price = donut_shop::shopLabel(number(TaskPrice[n]), kPriceFontSize);
  row.price->setPosition(kPriceAt);
  row.base->addChild(row.price);

  row.claimButton = ImageButton::create("alert_achievement_button.png");
  row.claimButton->setPosition(kClaimButtonAt);
  row.claimButton->setTag(n);
  row.claimButton->addClickEventListener([this](Ref* sender) { onTask(sender); });
  row.claimButton->setVisible(false);
  row.base->addChild(row.claimButton);

  row.slash = donut_shop::shopLabel("/", kProgressFontSize, donut_shop::kShopWhite);
  row.slash->setPosition(kSlashX, kProgressY);
  row.base->addChild(row.slash, kProgressZ);
  row.count = donut_shop::shopLabel("", kProgressFontSize, donut_shop::kShopWhite);
  row.base->addChild(row.count, kProgressZ);
  row.goal = donut_shop::shopLabel("", kProgressFontSize, donut_shop::kShopWhite);
  row.base->addChild(row.goal, kProgressZ);

  row.bar = fromTheLeft("alert_achievement_progressBar.png", kBarAt, 0);
  row.base->addChild(row.bar);
  showTaskProgress(n);
}

// The count and the goal about the "/", placed by their number of characters, and the bar.
void AllAlert::showTaskProgress(int n) {
  const TaskRow& row = taskRows_[n];
  const std::string count = number(taskCounts_[n]), goal = number(RunningTaskNo[n]);
  row.count->setString(count);
  row.count->setPosition(kSlashX - float(leftDigitOffset(int(count.size()))), kProgressY);
  row.goal->setString(goal);
  row.goal->setPosition(kSlashX + float(rightDigitOffset(int(goal.size()))), kProgressY);
  row.bar->setPercentage(float(taskPercents_[n]));
}

// ---- the claim -------------------------------------------------------------------------------

void AllAlert::onTask(Ref* sender) {
  audio().playEffect(donut_shop::kShopButtonSound);
  const auto* button = dynamic_cast<const Node*>(sender);
  const int n = button ? button->getTag() : 0;
  if (n < 1 || n > donut_shop::kTaskCount) return;
  TaskRow& row = taskRows_[n];
  if (!row.claimButton || !row.claimButton->isVisible()) return;

  // 3. The claim and its price, written together; the mirror read back.
  const int price = TaskPrice[n];
  const int claims = settings().getInt(SettingKeys::ClamCount(n)) + 1;
  donut_shop::CounterBatch claim;
  claim.write({SettingKeys::ClamCount(n), SettingValue::integer(claims)})
      .write({SettingKeys::Alert_Open(n), SettingValue::boolean(true)});
  if (!donut_shop::isTieredTask(n)) claim.write({SettingKeys::DiamondClam(n), SettingValue::boolean(true)});
  claim.add(donut_shop::diamonds(), price);
  if (!claim.commit()) return;  // nothing was written: the claim stays on offer

  // 2. The row takes the claimed look.
  selectedTask_ = n;
  isAlertOpen[n] = true;
  row.claimButton->setVisible(false);
  row.price->setVisible(false);
  row.base->setPicture(kClaimedBase);

  // 4. The diamonds fly up the row.
  payTaskClaim(n);

  // 5. A tiered task moves on to its next goal.
  if (!donut_shop::isTieredTask(n) || !isClaimLeft(n, claims)) return;
  const TaskRowView next = donut_shop::nextTierView(n, donut_shop::readTaskKeys(n));
  RunningTaskNo[n] = next.goal;
  taskCounts_[n] = next.count;
  taskPercents_[n] = next.percent;
  runAction(act::sequence({act::delay(kNewPriceAt), act::call([n, next] { TaskPrice[n] = next.price; })}));
  row.base->runAction(act::sequence({act::delay(kRowRefreshAt), act::call([this, n] { refreshTaskRow(n); })}));
  if (next.reached)
    row.base->runAction(
        act::sequence({act::delay(kClaimAgainAt), act::call([this, n] { taskRows_[n].claimButton->setVisible(true); })}));
}

// The pay-out, shown: the diamonds banked at the click fly from the claim button up the row.
void AllAlert::payTaskClaim(int n) {
  const TaskRow& row = taskRow(n);
  if (!row.base) return;
  Delay_Value = 0;
  ++payOutsFlying_;
  ParticleSystem* prize = flyPrize(row.base, kPayOutFrom, kPayOutTo, true, [this] {
    --payOutsFlying_;
    AddTaskDiamond();
  });
  prize->setGlobalZOrder(1);  // above the list and the board
  prizeParticle_ = prize;
}

void AllAlert::AddTaskDiamond() {
  if (auto* map = dynamic_cast<DonutSelection*>(getParent())) map->UpdateDiamondLabel();
  DelaySound(1);
}

// The tier's row back, with the next goal, the count towards it and the next price.
void AllAlert::refreshTaskRow(int n) {
  const TaskRow& row = taskRow(n);
  if (!row.base) return;
  showTaskProgress(n);
  row.price->setString(number(TaskPrice[n]));
  row.price->setVisible(true);
  row.base->setPicture(kRowBase);
  row.title->setPicture(donut_shop::taskTitlePicture(n, settings().getInt(SettingKeys::ClamCount(n)) + 1));
}

// ---- the task-done notice --------------------------------------------------------------------

void AllAlert::addTaskDoneNotice() {
  const float middle = board_->getContentSize().width / 2;
  noticeButton_ = addPicture(board_, "alert_achievement_hint_button.png", Vec2(middle, kNoticeButtonY));
  // The first task whose goal is marked reached, in its tier's picture.
  std::string picture = donut_shop::taskTitlePicture(1, 1);
  for (int n = 1; n <= donut_shop::kTaskCount; ++n) {
    if (!settings().getBool(SettingKeys::isTaskDone(n))) continue;
    picture = donut_shop::taskTitlePicture(n, settings().getInt(SettingKeys::ClamCount(n)) + 1);
    break;
  }
  noticePicture_ = addPicture(board_, picture, kNoticePictureAt);
  noticeBar_ = fromTheLeft("alert_achievement_progressBar.png", kNoticeBarAt, 100);
  noticePicture_->addChild(noticeBar_);
}

// The notice's button leads to the achievements popup, which the map opens once it is gone.
void AllAlert::tapTaskDoneNotice(Vec2 inBoard) {
  if (donut_shop::isUsed(noticeButton_) || !donut_shop::reaches(noticeButton_, inBoard)) return;
  donut_shop::markUsed(noticeButton_);
  donut_shop::pressButton(noticeButton_);
  leaveAfter(kNoticeShownSeconds, [] { isTaskDoneAlert = true; });
}
