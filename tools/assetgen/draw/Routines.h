// Routine, the signature of a drawing routine, and findRoutine, its lookup by manifest name.
#pragma once

#include <string>

#include "../Canvas.h"
#include "../Manifest.h"

namespace assetgen::draw {

// A drawing routine: fills the canvas (sized as the manifest says) for one asset.
using Routine = void (*)(Canvas&, const AssetSpec&);

// The routine the manifest names, or null.
Routine findRoutine(const std::string& name);

}  // namespace assetgen::draw
