// Process-wide objects: each registers itself while it lives.
#pragma once

#include "TK/tk_excep.h"

template <class T>
class tk_singleton {
 public:
  tk_singleton() {
    if (instance_ == nullptr) instance_ = this;
  }
  virtual ~tk_singleton() {
    // Only the registered object clears the registration: destroying a second,
    // unregistered object must not make the first one unreachable.
    if (instance_ == this) instance_ = nullptr;
  }
  tk_singleton(const tk_singleton&) = delete;
  tk_singleton& operator=(const tk_singleton&) = delete;

  static T& ref() {
    if (instance_ == nullptr) throw tk_mail_assertion("..\\TK/tk_singl", 71);
    return *static_cast<T*>(instance_);
  }
  static T* ptr() {
    if (instance_ == nullptr) throw tk_mail_assertion("..\\TK/tk_singl", 64);
    return static_cast<T*>(instance_);
  }
  static bool exists() noexcept { return instance_ != nullptr; }

 private:
  // Kept as the base: while the base is built or destroyed the object is not
  // yet (or no longer) a T, so it is cast down only when reached.
  static inline tk_singleton* instance_ = nullptr;
};
