#pragma once

#include "../Canvas.h"
#include "../Manifest.h"

namespace assetgen::draw {

// A rounded block in one colour ("color"): the plain stand-in for art not drawn yet, and the
// honest look of things that are plain boxes (probes nobody sees).
void plain(Canvas& c, const AssetSpec& a);

}  // namespace assetgen::draw
