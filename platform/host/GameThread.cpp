/*
 * Tasks from any thread collect in one mutex-guarded queue, which a drain empties and runs on its
 * own thread.
 */
#include "platform/host/GameThread.h"

#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

namespace platform {
namespace {
std::mutex gQueueMutex;
std::deque<std::function<void()>> gQueue;
std::atomic<std::thread::id> gGameThread{std::this_thread::get_id()};
}  // namespace

void runOnGameThread(std::function<void()> task) {
  if (!task) return;
  std::lock_guard<std::mutex> lock(gQueueMutex);
  gQueue.push_back(std::move(task));
}

std::size_t drainGameThreadQueue() {
  markGameThread();
  // Taking the whole queue in one swap lets the tasks run without the lock, so a task may itself
  // call runOnGameThread without deadlocking on the non-recursive mutex.
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard<std::mutex> lock(gQueueMutex);
    batch.swap(gQueue);
  }
  std::size_t ran = 0;
  for (auto& task : batch) {
    task();
    ++ran;
  }
  return ran;
}

std::size_t pendingGameThreadTasks() {
  std::lock_guard<std::mutex> lock(gQueueMutex);
  return gQueue.size();
}

bool isGameThread() { return gGameThread.load() == std::this_thread::get_id(); }

void markGameThread() { gGameThread.store(std::this_thread::get_id()); }

}  // namespace platform
