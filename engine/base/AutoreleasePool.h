// AutoreleasePool: the references handed over with autorelease(), dropped at the end of a frame.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Objects handed over with autorelease() lose that reference when the pool drains, once at the
// end of every frame. Draining is safe against releases that autorelease further objects.
class AutoreleasePool {
  public:
    static AutoreleasePool& getInstance();

    void add(Ref* obj) { objects_.push_back(obj); }
    void drain();
    std::size_t size() const { return objects_.size(); }
    bool contains(const Ref* obj) const;

  private:
    std::vector<Ref*> objects_;
};

}  // namespace engine
