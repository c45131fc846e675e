#pragma once
// The host class path (AppActivityClassName, configuration that applyHostConfiguration()
// rewrites) as it was when this was made, put back when it goes. A fixture holds one so that
// each test ends with the class path as it was before the test.

#include "app/Globals.h"

class KeptHostClass {
 public:
  KeptHostClass() : saved_(AppActivityClassName) {}
  ~KeptHostClass() { AppActivityClassName = saved_; }
  KeptHostClass(const KeptHostClass&) = delete;
  KeptHostClass& operator=(const KeptHostClass&) = delete;

 private:
  const char* saved_;
};
