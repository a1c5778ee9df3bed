// RefString: a reference-counted string for text owned by the scene graph.
#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {

// A reference-counted string, for text that lives in the scene graph's ownership model.
class RefString : public Ref {
  public:
    static RefString* create(std::string text);
    const std::string& text() const { return text_; }

  private:
    std::string text_;
};

}  // namespace engine
