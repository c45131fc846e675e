/*
 * Creates the single application object and carries it through launch, background and foreground.
 * gameLibraryLoaded builds the object, whose constructor sets the host class path and installs the
 * globals table and entry points. The launch handler then prepares the view, seeds the settings
 * store and copies the wallet into globals before the first scene runs. Later pauses and resumes
 * go to shared helpers.
 */
#include "app/AppDelegate.h"

#include <algorithm>
#include <iterator>

#include "app/AdmobHelper.h"
#include "app/FirstRunDefaults.h"
#include "app/Globals.h"
#include "app/GlobalsTable.h"
#include "app/LaunchTables.h"
#include "app/NativeEntryPoints.h"
#include "app/SceneRegistry.h"
#include "app/SettingsKeys.h"
#include "app/SoundSwitch.h"
#include "platform/audio/AudioBackend.h"
#include "platform/core/SceneRunner.h"
#include "platform/log/Log.h"
#include "platform/store/SettingsStore.h"

using namespace platform;

namespace {

// All zero until initGLContextAttrs fills it.
GLContextAttributes gGLContextAttributes;

std::unique_ptr<AppDelegate>& applicationOwner() {
  static std::unique_ptr<AppDelegate> owner;
  return owner;
}

// Writes the first-run defaults when the store does not hold them yet.
void seedSettingsOnFirstRun() {
  SettingsStore& store = settings();
  if (store.openOutcome() == SettingsStore::OpenOutcome::RecoveredEmpty)
    FC_WARN("settings: the store could not be read and was moved aside to %s; the first-run defaults are written anew",
            store.movedAsidePath().c_str());
  // Despite its name, true means the defaults are already stored. The flag belongs to the same
  // batch as they do, so a failed write leaves it unset and the next launch tries again.
  if (store.getBool(SettingKeys::isFirstTime)) return;
  std::fill(std::begin(SubLevelCount), std::end(SubLevelCount), 0);
  if (!writeFirstRunDefaults(store)) FC_ERROR("settings: the first-run defaults could not be written");
}

}  // namespace

// The match is exact and case-sensitive: "ja" gives 4, while "JA" or "ja-JP" falls through to 1.
int languageNumberFor(const std::string& languageCode) {
  if (languageCode == "fr") return 2;
  if (languageCode == "it") return 3;
  if (languageCode == "ja") return 4;
  if (languageCode == "de") return 5;
  return 1;
}

AppDelegate::AppDelegate() {
  // The class path comes first, since host calls look their methods up on it.
  applyHostConfiguration();
  registerGameGlobals();
  installNativeEntryPoints();
}

AppDelegate::~AppDelegate() { audio().end(); }

void AppDelegate::initGLContextAttrs() {
  gGLContextAttributes = GLContextAttributes{8, 8, 8, 8, 24, 8, 0};
}

bool AppDelegate::applicationDidFinishLaunching() {
  // The configuration may have been loaded after this object was made.
  applyHostConfiguration();

  SceneRunner& runner = SceneRunner::instance();
  // A view that is already set is kept; a new one is made only when there is none.
  if (!runner.getOpenGLView()) runner.setOpenGLView(GLView::create("foodcarts"));
  runner.setDisplayStats(false);
  runner.setAnimationInterval(1.0f / 60);
  runner.setContentScaleFactor(1);

  const Size visible = runner.getVisibleSize();
  // The height test guards the division. A 1024 x 768 area gives about 1.33 and counts as
  // landscape; a square area gives exactly 1 and counts as portrait, as does one without height.
  if (visible.height > 0 && visible.width / visible.height > 1) {
    deviceOrientation = 1;
    FC_LOG("Landscape");
  } else {
    deviceOrientation = 2;
    FC_LOG("Portrait");
  }

  SelectedLanguage = languageNumberFor(getCurrentLanguageCode());
  runner.setProjection(SceneRunner::Projection::TwoD);

  seedSettingsOnFirstRun();

  fillAnimationList();
  fillDonutShopTables();

  SettingsStore& store = settings();
  // These reads must follow the seeding. On a fresh installation they then give 50 diamonds, 0
  // coins, 5 lives and level 1.
  TotalDiamond = store.getInt(SettingKeys::TotalDiamond);
  TotalCoin = store.getInt(SettingKeys::TotalCoin);
  TotalLife = store.getInt(SettingKeys::TotalLife);
  OpenLevelNumber = store.getInt(SettingKeys::WhichLevel);

  AlertNo = 1;

  // A null scene is only logged: launch still reports success, with no scene running.
  if (Scene* first = createSceneNamed("LoadingScreen"))
    runner.runWithScene(first);
  else
    FC_ERROR("the loading screen could not be made");
  return true;
}

void AppDelegate::applicationDidEnterBackground() { pauseForBackground(); }

void AppDelegate::applicationWillEnterForeground() {
  resumeFromBackground();
  applySoundSwitchInForeground();
}

const GLContextAttributes& requestedGLContextAttributes() { return gGLContextAttributes; }

void gameLibraryLoaded() {
  logLine(LogPriority::Debug, "main", "game library loaded: creating the application");
  // The audio player is made first, so that it is still there when the application object
  // (which ends it) goes at the end of the process.
  audio();
  applicationOwner() = std::make_unique<AppDelegate>();
  applicationOwner()->initGLContextAttrs();
}

AppDelegate* gameApplication() { return applicationOwner().get(); }
