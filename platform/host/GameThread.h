#pragma once
// The game-thread queue: the one way for other threads (the host's native entry points,
// the HTTP worker) to have something done on the game's thread.
//
// `runOnGameThread` may be called from any thread; the task runs on the game thread during
// the next `drainGameThreadQueue()`, which the scene runner calls once per frame at the
// start of the frame. Tasks run in the order they were queued; a task queued while the
// queue drains runs in the next drain (so a task that re-queues itself cannot starve the
// frame).

#include <cstddef>
#include <functional>

namespace platform {

void runOnGameThread(std::function<void()> task);

// Runs every task queued before this call; returns how many ran. The thread that drains
// is the game thread (isGameThread() is true for it afterwards).
std::size_t drainGameThreadQueue();

// Tasks waiting for the next drain.
std::size_t pendingGameThreadTasks();

// True on the thread that last drained the queue (or that called markGameThread()).
bool isGameThread();
void markGameThread();

}  // namespace platform
