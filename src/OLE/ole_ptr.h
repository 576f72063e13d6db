// A holder of one reference-counted interface pointer, released with it.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "TK/tk_excep.h"
#include "TK/tk_log.h"

// The interface every held object offers: AddRef and Release return the
// count left; Release frees the object when it reaches 0.
class ole_unknown {
 public:
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

 protected:
  virtual ~ole_unknown() = default;
};

// A ready-made count for objects created with new.
class ole_ref_counted : public ole_unknown {
 public:
  uint32_t AddRef() override { return ++refs_; }
  uint32_t Release() override {
    uint32_t left = --refs_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  ~ole_ref_counted() override = default;

 private:
  uint32_t refs_ = 1;
};

// Owns one reference to a T (anything with Release); empty when null.
template <class T>
class ole_com_ptr {
 public:
  ole_com_ptr() = default;
  // Takes over the caller's reference.
  explicit ole_com_ptr(T* pointer) : pointer_(pointer) {}
  ole_com_ptr(const ole_com_ptr&) = delete;
  ole_com_ptr& operator=(const ole_com_ptr&) = delete;
  ole_com_ptr(ole_com_ptr&& that) noexcept : pointer_(std::exchange(that.pointer_, nullptr)) {}
  ole_com_ptr& operator=(ole_com_ptr&& that) noexcept {
    if (this != std::addressof(that)) {
      release();
      pointer_ = std::exchange(that.pointer_, nullptr);
    }
    return *this;
  }
  virtual ~ole_com_ptr() { release(); }

  T* operator->() const {
    if (pointer_ == nullptr) throw tk_mail_assertion("..\\OLE/ole_ptr", 94);
    return pointer_;
  }
  // The pointer slot, as the out argument of a creating call; an interface
  // already held is not released.
  T** operator&() { return &pointer_; }

  T* get() const { return pointer_; }
  explicit operator bool() const { return pointer_ != nullptr; }

  // Drops the held reference, if any.
  void release() {
    if (pointer_ == nullptr) return;
    T* held = std::exchange(pointer_, nullptr);
    uint32_t left = held->Release();
    tk_logger::log(tk_log_detail, "ole_com_ptr<T>::~ole_com_ptr() - %d refs left", static_cast<int>(left));
  }
  // Replaces the held reference by the caller's.
  void reset(T* pointer = nullptr) {
    release();
    pointer_ = pointer;
  }

 private:
  T* pointer_ = nullptr;
};
