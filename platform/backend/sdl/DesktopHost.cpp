/*
 * Registers handlers for the host activity's methods and answers most of them at once or with a
 * log line. Those that owe the game a later reply queue an entry-point name with a delay on the
 * Worker, whose thread waits for the due time and makes the call. The mutex guards the queue, the
 * flags and the video length; connectivity is atomic and needs no lock.
 */
#include "platform/backend/sdl/DesktopHost.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/host/HostEntryPoints.h"
#include "platform/host/RecordingHost.h"
#include "platform/host/SystemServices.h"
#include "platform/log/Log.h"

namespace platform {

// One thread that makes the host's entry-point calls, each at its due time, in order.
struct DesktopHost::Worker {
  using Clock = std::chrono::steady_clock;
  struct Call {
    Clock::time_point due;
    std::string entryPoint;
  };

  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Call> calls;
  // True while a call popped from the queue is still being made; an empty queue alone does not
  // mean idle.
  bool busy = false;
  bool stopping = false;
  std::atomic<bool> connected{false};
  std::chrono::milliseconds videoLength = kVideoLength;
  // Declared last so that it starts after the members run() uses are constructed.
  std::thread thread;

  Worker() : thread([this] { run(); }) {}
  ~Worker() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      // Set under the mutex so the thread cannot miss it between its test and its wait. Calls
      // still queued are dropped, while one already being made is waited for by the join.
      stopping = true;
    }
    changed.notify_all();
    thread.join();
  }

  void ask(std::string entryPoint, std::chrono::milliseconds delay) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      // Calls keep their order: one never becomes due before an earlier one.
      Clock::time_point due = Clock::now() + delay;
      // A video asked at 0 ms is due at 1500; an immediate call asked at 200 ms is moved to 1500
      // as well and follows it. The front of the queue is therefore the earliest due.
      if (!calls.empty() && calls.back().due > due) due = calls.back().due;
      calls.push_back(Call{due, std::move(entryPoint)});
    }
    changed.notify_all();
  }

  void waitUntilIdle() {
    std::unique_lock<std::mutex> lock(mutex);
    // Must not be called from an entry point: busy stays true until that entry point returns, so
    // the wait would block its own thread.
    changed.wait(lock, [this] { return stopping || (calls.empty() && !busy); });
  }

  void run() {
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      if (stopping) return;
      if (calls.empty()) {
        changed.wait(lock);
        continue;
      }
      if (Clock::now() < calls.front().due) {
        // An earlier wake-up is harmless, because the loop tests everything again from the top.
        changed.wait_until(lock, calls.front().due);
        continue;
      }
      Call call = std::move(calls.front());
      calls.pop_front();
      busy = true;
      // The lock is released during the call so that the entry point, or another thread meanwhile,
      // can ask for more calls without deadlock.
      lock.unlock();
      if (HostEntryPoint entry = hostEntryPoints().find(call.entryPoint)) {
        entry({});
      } else {
        FC_WARN("desktop host: the game has no \"%s\" entry point", call.entryPoint.c_str());
      }
      lock.lock();
      busy = false;
      changed.notify_all();
    }
  }
};

DesktopHost::DesktopHost() : worker_(std::make_shared<Worker>()) {}

DesktopHost::~DesktopHost() { uninstall(); }

void DesktopHost::install(std::string activityClassPath, HostRegistry& registry) {
  uninstall();
  classPath_ = std::move(activityClassPath);
  // The registry has to outlive the installation, since uninstall() goes through this pointer.
  registry_ = &registry;
  // Handlers hold only a weak reference, so they do not prolong the worker's life and do nothing
  // once it is gone.
  std::weak_ptr<Worker> weak = worker_;

  // Takes the signature from the table shared with the recording host; uninstall() walks the same
  // table. A name absent from it is not registered.
  auto add = [&](const char* name, HostMethod method) {
    for (const HostMethodSignature& m : RecordingHost::activityMethods()) {
      if (std::string_view(m.name) == name) {
        registry.add(classPath_, m.name, m.signature, std::move(method));
        return;
      }
    }
  };
  auto logOnly = [](const char* what) {
    return [what](const HostArguments&) -> std::optional<bool> {
      FC_LOG("desktop host: %s", what);
      return std::nullopt;
    };
  };

  add("showAd", logOnly("show the banner (no banner on the desktop)"));
  add("hideAd", logOnly("hide the banner (no banner on the desktop)"));
  add("loadAdmob", logOnly("load an interstitial (no interstitials on the desktop)"));
  add("loadChartboost", logOnly("show an interstitial (no interstitials on the desktop)"));
  add("SharePoster", logOnly("share the poster (sharing is not available on the desktop)"));
  add("isAvailAd", [weak](const HostArguments&) -> std::optional<bool> {
    if (auto worker = weak.lock()) worker->ask("interstitial-unavailable", std::chrono::milliseconds(0));
    return std::nullopt;
  });
  add("loadAdcolony_Reward", [weak](const HostArguments&) -> std::optional<bool> {
    auto worker = weak.lock();
    if (!worker) return std::nullopt;
    FC_LOG("desktop host: playing a rewarded video");
    std::chrono::milliseconds length;
    {
      // Copied in a scope of its own because ask() locks the same mutex, which is not recursive.
      std::lock_guard<std::mutex> lock(worker->mutex);
      length = worker->videoLength;
    }
    worker->ask("video-finished", length);
    return std::nullopt;
  });
  add("showMoreApps", [](const HostArguments& arguments) -> std::optional<bool> {
    const auto* link = arguments.empty() ? nullptr : std::get_if<std::string>(&arguments[0]);
    if (link) openUrl(*link);  // refuses anything but a plain http or https address
    return std::nullopt;
  });
  add("isConnected", [weak](const HostArguments&) -> std::optional<bool> {
    auto worker = weak.lock();
    return worker && worker->connected.load();
  });
  add("loadApp", [](const HostArguments& arguments) -> std::optional<bool> {
    FC_LOG("desktop host: received the ad configuration (%zu values; not shown)", arguments.size());
    return std::nullopt;
  });
}

void DesktopHost::uninstall() {
  // Makes repeated calls harmless; install() and the destructor both rely on that. Calls already
  // queued on the worker are not cancelled here.
  if (!registry_) return;
  for (const HostMethodSignature& m : RecordingHost::activityMethods()) {
    registry_->remove(classPath_, m.name, m.signature);
  }
  registry_ = nullptr;
}

void DesktopHost::setConnected(bool connected) { worker_->connected.store(connected); }
bool DesktopHost::connected() const { return worker_->connected.load(); }

void DesktopHost::setVideoLength(std::chrono::milliseconds length) {
  std::lock_guard<std::mutex> lock(worker_->mutex);
  worker_->videoLength = length;
}

void DesktopHost::waitUntilIdle() { worker_->waitUntilIdle(); }

}  // namespace platform
