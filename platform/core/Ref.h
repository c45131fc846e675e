#pragma once
// Intrusive reference counting shared by every engine object.
//
// An object starts with one reference. `create()` functions hand that reference to the
// autorelease pool, which drops it at the end of the frame: whoever wants to keep the
// object (a parent node, a RefPtr) retains it before then. A node removed inside its
// own callback therefore stays valid until the update that removed it returns.

#include <cstddef>
#include <utility>

namespace platform {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;

  void retain() { ++references_; }
  void release();
  int referenceCount() const { return references_; }

  // Gives the caller's reference to the pool; returns this.
  Ref* autorelease();

 protected:
  Ref() = default;
  virtual ~Ref() = default;

 private:
  int references_ = 1;
};

// Drops the references given with autorelease(). The scene runner drains it once per frame.
class AutoreleasePool {
 public:
  static void add(Ref* object);
  static void drain();
  static std::size_t pending();
};

// Owning smart pointer over a Ref.
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(std::nullptr_t) {}
  RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
  RefPtr(const RefPtr& o) : p_(o.p_) { if (p_) p_->retain(); }
  RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U>
  RefPtr(const RefPtr<U>& o) : p_(o.get()) { if (p_) p_->retain(); }
  ~RefPtr() { if (p_) p_->release(); }
  RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }

  // Takes over a reference the caller already owns (no retain).
  static RefPtr adopt(T* p) { RefPtr r; r.p_ = p; return r; }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void reset() { RefPtr().swap(*this); }
  void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }
  friend bool operator==(const RefPtr& a, const RefPtr& b) { return a.p_ == b.p_; }
  friend bool operator==(const RefPtr& a, const T* b) { return a.p_ == b; }

 private:
  T* p_ = nullptr;
};

// The body of every `static T* create(args)`: new, init(args), autorelease; null when init fails.
template <class T, class... Args>
T* createObject(Args&&... args) {
  T* object = new T();
  if (!object->init(std::forward<Args>(args)...)) {
    delete object;
    return nullptr;
  }
  object->autorelease();
  return object;
}

}  // namespace platform
