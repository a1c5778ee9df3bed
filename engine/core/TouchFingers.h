// TouchFingers: the fingers down on the window, each with its touch and whether it left the slop.
#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/Touch.h"

namespace engine {

class GLView;

// The fingers down on the window, by the host's id, as touch dispatch follows them from where
// they go down to where they lift. A begin for an id that is down already, or a move or end for
// one that is not, is nothing for that id. At most kMaxFingers are down at once: a begin past
// them is refused, said in the log once until a finger lifts, so ids a host never ends cannot
// pile up. A finger's moves count only once it has left the touch slop (TouchSlop.h), and then
// from where it really is; a finger that never left it ends where it went down, so a wobbling
// tap is the same tap as a still one.
class TouchFingers {
  public:
    // A phone reports about ten fingers at once.
    static constexpr std::size_t kMaxFingers = 10;

    // Each call takes n points by id, in window pixels of `view`, and gives the touches that
    // changed, in the same order.
    std::vector<RefPtr<Touch>> begin(const GLView& view, int n, const int ids[], const float xs[],
                                     const float ys[]);
    std::vector<RefPtr<Touch>> move(const GLView& view, int n, const int ids[], const float xs[],
                                    const float ys[]);
    // Ended or cancelled: the fingers are forgotten.
    std::vector<RefPtr<Touch>> lift(const GLView& view, int n, const int ids[], const float xs[],
                                    const float ys[]);

    // Every finger down, where it is now, forgotten: their touches end without a lift.
    std::vector<RefPtr<Touch>> liftAll();

    std::size_t size() const { return fingers_.size(); }
    // Forgets every finger without telling anyone.
    void clear();

  private:
    struct Finger {
        RefPtr<Touch> touch;
        bool leftSlop = false;  // its moves count
    };
    enum class Follow { Moves, Lifts };
    std::vector<RefPtr<Touch>> follow(const GLView& view, int n, const int ids[], const float xs[],
                                      const float ys[], Follow what);

    std::map<int, Finger> fingers_;
    bool refusing_ = false;  // the table is full and that has been said
};

}  // namespace engine
