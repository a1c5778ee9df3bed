// Touch: one finger on the screen, in window pixels and in design points.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// What a touch event says of its fingers. The host's entry points number them in this order.
enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger on the screen. The host reports it in window pixels (origin top-left, y down);
// getLocation() and friends give the same point in design points (origin bottom-left, y up),
// the space every node lives in.
class Touch : public Ref {
  public:
    static Touch* create(int id, Vec2 view, Vec2 design);

    int getID() const { return id_; }

    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previousLocation_; }
    Vec2 getStartLocation() const { return startLocation_; }
    Vec2 getDelta() const { return location_ - previousLocation_; }

    Vec2 getLocationInView() const { return view_; }
    Vec2 getStartLocationInView() const { return startView_; }

    // The finger moved: the current point becomes the previous one.
    void moveTo(Vec2 view, Vec2 design);

    Touch() = default;

  private:
    bool init(int id, Vec2 view, Vec2 design);

    int id_ = 0;
    Vec2 view_, previousView_, startView_;
    Vec2 location_, previousLocation_, startLocation_;
};

}  // namespace engine
