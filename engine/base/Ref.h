#pragma once

namespace sprout {

// Intrusive reference count. A new object starts with one reference owned by its creator;
// autorelease() hands that reference to the frame's autorelease pool, which drops it when the
// frame ends. Whoever keeps the object (a parent node, a cache) retains it.
class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++refs_; }
    // Drops one reference; the last one deletes the object.
    void release() {
        if (refs_ == 0) {
            releasedTooOften();
            return;
        }
        if (--refs_ == 0) delete this;
    }
    Ref* autorelease();
    unsigned getReferenceCount() const { return refs_; }

  protected:
    Ref() = default;

  private:
    void releasedTooOften();
    unsigned refs_ = 1;
};

// Owning smart pointer over a Ref: retains on copy, releases on reset or destruction.
template <typename T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {  // NOLINT: implicit by design
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~RefPtr() { reset(); }
    RefPtr& operator=(RefPtr o) noexcept {
        T* t = p_;
        p_ = o.p_;
        o.p_ = t;
        return *this;
    }
    void reset() {
        if (p_) {
            T* p = p_;
            p_ = nullptr;
            p->release();
        }
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator==(const T* o) const { return p_ == o; }

  private:
    T* p_ = nullptr;
};

}  // namespace sprout
