// Ref: the intrusive reference count, the strong handle, and autoreleased creation.
#pragma once

#include <new>
#include <utility>

namespace engine {

// Intrusive reference count. A new object starts with one reference, owned by whoever made it;
// create() factories hand that reference to the autorelease pool, which drops it at frame end.
class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refs_; }
    void release();
    // Hands one reference to the current autorelease pool; returns this for chaining.
    Ref* autorelease();
    unsigned referenceCount() const { return refs_; }

  protected:
    Ref() = default;
    virtual ~Ref();

  private:
    unsigned refs_ = 1;
};

// A strong handle: retains what it holds and releases it when it lets go.
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {  // NOLINT(google-explicit-constructor): a handle reads like a pointer
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}  // NOLINT(google-explicit-constructor)
    ~RefPtr() { reset(); }

    // Copy and swap: assigning a handle to itself retains before it releases.
    RefPtr& operator=(const RefPtr& o) {  // NOLINT(bugprone-unhandled-self-assignment)
        RefPtr(o).swap(*this);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        RefPtr(std::move(o)).swap(*this);
        return *this;
    }
    RefPtr& operator=(T* p) {
        RefPtr(p).swap(*this);
        return *this;
    }

    void reset() {
        if (T* p = std::exchange(p_, nullptr)) p->release();
    }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }  // NOLINT(google-explicit-constructor)

  private:
    T* p_ = nullptr;
};

// The factory shape every create() shares: construct zero-initialised, run the set-up, and on
// success hand the object to the autorelease pool; on failure destroy it and return null.
template <class T, class Init>
T* createAutoreleased(Init&& init) {
    T* obj = new (std::nothrow) T();
    if (obj && std::forward<Init>(init)(*obj)) {
        obj->autorelease();
        return obj;
    }
    delete obj;
    return nullptr;
}

template <class T>
T* createAutoreleased() {
    return createAutoreleased<T>([](T& obj) { return obj.init(); });
}

}  // namespace engine
