// Ref: releasing the last reference deletes; autorelease hands one to the pool.
#include "engine/base/Ref.h"

#include "engine/base/Assert.h"
#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::release() {
    ENGINE_ASSERT(refs_ > 0, "released more often than retained");
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    // The pool releases it once more at the end of the frame.
    ENGINE_ASSERT(refs_ > 0, "a dead object handed to the pool");
    AutoreleasePool::getInstance().add(this);
    return this;
}

}  // namespace engine
