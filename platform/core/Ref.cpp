#include "platform/core/Ref.h"

#include <vector>

#include "platform/log/Log.h"

namespace platform {
namespace {
std::vector<Ref*>& pool() {
  // Never destroyed: static objects may still autorelease while the program exits.
  static auto* objects = new std::vector<Ref*>();
  return *objects;
}
}  // namespace

void Ref::release() {
  if (references_ <= 0) {
    FC_ERROR("Ref: release of an object without references");
    return;
  }
  if (--references_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::add(this);
  return this;
}

void AutoreleasePool::add(Ref* object) {
  if (object) pool().push_back(object);
}

void AutoreleasePool::drain() {
  // Releasing may destroy objects whose destructors autorelease others: those wait for the
  // next drain, so each drain releases exactly what was pending when it began.
  std::vector<Ref*> batch;
  batch.swap(pool());
  for (Ref* object : batch) object->release();
}

std::size_t AutoreleasePool::pending() { return pool().size(); }

}  // namespace platform
