/*
 * Builds the state a shop test starts from, runs the first scene on it and finds the popup and its
 * parts on the running screen. A test passes its store changes as functions; these are applied
 * inside the harness's start callback, over the first-run defaults and before the tables and the
 * global mirrors are loaded, so the first scene sees them all. The mirrors are copied once at that
 * point, and a later write to the store alone doesn't reach them. A separate helper plays a run in
 * a forked process and kills it, to test what the store keeps.
 */
#include "tests/donut_shop/progression/ShopTestSupport.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/FirstRunDefaults.h"
#include "app/LaunchTables.h"
#include "app/SettingsKeys.h"
#include "donut_shop/DonutShopScenes.h"
#include "donut_shop/progression/ShopClock.h"
#include "donut_shop/progression/ShopPopupCodes.h"
#include "donut_shop/progression/ShopState.h"
#include "platform/clock/WallClock.h"
#include "platform/core/SceneRunner.h"
#include "platform/draw/Label.h"
#include "platform/draw/Sprite.h"

using namespace platform;

namespace shop_test {

void ShopFixture::SetUp() {
  AppFixture::SetUp();
  registerDonutShopScenes();
  registerStandIn("LevelSelect");
}

void loadLaunchState(bool firstRun, const StorePreparation& store) {
  SettingsStore& s = settings();
  // On a second launch over the same directory the defaults are left out, or they would overwrite
  // what the first run saved.
  if (firstRun) writeFirstRunDefaults(s);
  if (store) store(s);
  // The store must be complete by now: the mirrors below are plain copies, and a key written after
  // them would be missed.
  fillDonutShopTables();
  TotalCoin = s.getInt(SettingKeys::TotalCoin);
  TotalDiamond = s.getInt(SettingKeys::TotalDiamond);
  TotalLife = s.getInt(SettingKeys::TotalLife);
  OpenLevelNumber = s.getInt(SettingKeys::WhichLevel);
}

Scene* launchTheMap(bool firstRun, const StorePreparation& store) {
  loadLaunchState(firstRun, store);
  return DonutSelection::createScene();
}

bool playThenKill(const std::string& dataDirectory, const std::function<void(Harness&)>& play) {
  int channel[2];
  if (pipe(channel) != 0) return false;
  const pid_t child = fork();
  if (child == 0) {
    // Each side closes the end of the pipe it doesn't use. The parent's read can then end without
    // a byte if the child dies before play returns.
    close(channel[0]);
    HeadlessOptions options;
    options.dataDirectory = dataDirectory;
    Harness h(options);
    play(h);
    const char played = 'p';
    if (write(channel[1], &played, 1) != 1) _exit(3);
    // The child waits here to be killed, so the harness is never destroyed and nothing gets saved
    // by an orderly shutdown. The loop is needed because pause returns after a handled signal.
    for (;;) pause();
  }
  close(channel[1]);
  char played = 0;
  // Blocks until the child reports that play has returned, so the kill can't come too early.
  const bool reached = read(channel[0], &played, 1) == 1;
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(channel[0]);
  // A child that crashed in play or left through _exit fails one of these conditions, so only a
  // run that got to the end and died by this SIGKILL counts.
  return reached && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

namespace {

// The launch's part of a run: the first-run defaults, the test's keys over them, then the
// shop's tables and the mirrors loaded as the launch loads them, then the test's globals.
void prepare(const StorePreparation& store, const std::function<void()>& globals) {
  loadLaunchState(true, store);
  // As the cart selection screen's donut cart leaves them.
  LevelNumber = 71;
  indexScene = 1;
  // Comes last, so that a test can replace the mirrors as well as the two values set just above.
  if (globals) globals();
}

HeadlessOptions optionsOf(Size visible, std::optional<unsigned> seed) {
  HeadlessOptions options;
  options.visibleSize = visible;
  options.seed = seed;
  return options;
}

}  // namespace

void ShopFixture::startWith(const ShopRun& run, std::function<Scene*()> firstScene) {
  // The run and the factory are captured by value, and the preparation happens in the callback,
  // where the new harness's store is in place, before the first scene is made.
  ASSERT_TRUE(newHarness(optionsOf(run.visible, run.seed)).start([run, firstScene] {
    prepare(run.store, run.globals);
    return firstScene();
  }));
}

void ShopFixture::startMap(const ShopRun& run) {
  startWith(run, &DonutSelection::createScene);
  ASSERT_NE(map(), nullptr);
}

void ShopFixture::startOpener(const std::string& opener, const ShopRun& run) {
  startWith(run, [opener] { return Scene::createWithLayer(StandInLayer::create(opener)); });
  ASSERT_EQ(h().sceneName(), opener);
}

Layer* ShopFixture::screen() const {
  Scene* scene = SceneRunner::instance().getRunningScene();
  return scene ? scene->getLayer() : nullptr;
}

AllAlert* ShopFixture::popup() const {
  Layer* layer = screen();
  // Null when there is no screen, no child with the popup's tag, or a child of another type.
  return layer ? dynamic_cast<AllAlert*>(layer->getChildByTag(donut_shop::kShopPopupTag)) : nullptr;
}

AllAlert* ShopFixture::open(int code) { return openShopPopup(screen(), code); }

Vec2 ShopFixture::onBoard(Vec2 inBoard) const {
  const Sprite* board = popup()->board();
  const Size size = board->getContentSize();
  // The board is scaled by the smaller of the two ratios to keep its shape. On a 2048 by 768
  // screen they are 2 and 1, so a point 100 right of the board's middle lands 100 right of its
  // centre, not 200. The popup must be open.
  const float m = sx() < sy() ? sx() : sy();
  const Vec2 centre = board->getPosition();
  return Vec2(centre.x + (inBoard.x - size.width / 2) * m, centre.y + (inBoard.y - size.height / 2) * m);
}

// Ratios to a 1024 by 768 layout: a screen 1536 wide gives 1.5.
float ShopFixture::sx() const { return SceneRunner::instance().getVisibleSize().width / 1024; }
float ShopFixture::sy() const { return SceneRunner::instance().getVisibleSize().height / 768; }

std::vector<std::string> ShopFixture::effects() {
  std::vector<std::string> files;
  for (const std::string& action : soundActions(h().sounds())) {
    // Keeps only actions that begin with this prefix, which is 12 characters long with its space.
    // The name then runs to the last space, so the final field is dropped and a name with spaces
    // stays whole.
    if (action.rfind("effect-play ", 0) != 0) continue;
    const std::string rest = action.substr(12);
    files.push_back(rest.substr(0, rest.rfind(' ')));
  }
  return files;
}

void expectAFreshInstall(const DonutSelection* m) {
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->livesLabel()->getString(), "5/");
  EXPECT_EQ(m->livesOutOfLabel()->getString(), "5");
  EXPECT_EQ(m->coinLabel()->getString(), "0");
  EXPECT_EQ(m->diamondLabel()->getString(), "50");
  EXPECT_EQ(m->node(1)->getPictureName(), "selection_button1.png");
  EXPECT_TRUE(m->nodeNumber(1)->isVisible());
  EXPECT_EQ(m->nodeNumber(1)->getPictureName(), "selection_button_no1.png");
  // Node 1 is the one open node and was checked above, so the locked ones start at 2.
  for (int i = 2; i <= DonutSelection::kNodeCount; ++i) {
    EXPECT_EQ(m->node(i)->getPictureName(), "selection_button11.png") << i;
    EXPECT_FALSE(m->nodeNumber(i)->isVisible()) << i;
  }
  EXPECT_TRUE(m->spinButton()->isVisible());
}

StorePreparation progress(int whichLevel, const std::vector<std::pair<int, int>>& levelValues) {
  // The arguments are copied into the function because it runs later, when the run starts.
  return [whichLevel, levelValues](SettingsStore& s) {
    s.setInt(SettingKeys::WhichLevel, whichLevel);
    for (const auto& [level, value] : levelValues) s.setInt(SettingKeys::LevelValue(level), value);
  };
}

StorePreparation setInt(const std::string& key, int value) {
  return [key, value](SettingsStore& s) { s.setInt(key, value); };
}

StorePreparation setBool(const std::string& key, bool value) {
  return [key, value](SettingsStore& s) { s.setBool(key, value); };
}

namespace {

StorePreparation stampAt(const donut_shop::StampKeys& keys, const std::string& localTime) {
  // The keys are held by reference, so they must outlive the preparation; the callers pass the
  // shop's own named stamp constants.
  return [&keys, localTime](SettingsStore& s) {
    const std::optional<std::time_t> when = parseLocalTime(localTime);
    // An unreadable time fails the test and leaves the store without a stamp.
    ASSERT_TRUE(when.has_value()) << localTime;
    s.writeBatch(donut_shop::stampWrites(keys, toLocalTime(*when)));
  };
}

StorePreparation stampClock(const donut_shop::StampKeys& keys, int hour, int minute, int second) {
  // Writes the clock fields alone and leaves the dated instant untouched.
  return [&keys, hour, minute, second](SettingsStore& s) {
    s.setInt(keys.hour, hour);
    s.setInt(keys.minute, minute);
    s.setInt(keys.second, second);
  };
}

}  // namespace

StorePreparation lifeStampAt(const std::string& localTime) { return stampAt(donut_shop::kLifeStamp, localTime); }
StorePreparation videoStampAt(const std::string& localTime) { return stampAt(donut_shop::kVideoStamp, localTime); }
StorePreparation lifeStampClock(int hour, int minute, int second) {
  return stampClock(donut_shop::kLifeStamp, hour, minute, second);
}
StorePreparation videoStampClock(int hour, int minute, int second) {
  return stampClock(donut_shop::kVideoStamp, hour, minute, second);
}

StorePreparation all(std::vector<StorePreparation> steps) {
  // Steps run in the order given, so a later one wins when two write the same key; empty ones are
  // skipped, as calling them would throw.
  return [steps](SettingsStore& s) {
    for (const StorePreparation& step : steps)
      if (step) step(s);
  };
}

}  // namespace shop_test
