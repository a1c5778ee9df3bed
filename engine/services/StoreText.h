// The whole key-value store as one checksummed text, for hosts that keep it as one item.
#pragma once

#include <map>
#include <string>

#include "engine/services/UserDefault.h"

namespace engine::store_text {

using Values = std::map<std::string, UserDefault::Value, std::less<>>;

// The whole store as one text, for hosts that keep it as a single item (the browser's
// localStorage): a header, each entry with its type and byte lengths, and a checksum of it all
// at the end, so that a cut-off or altered text is told from a good one.
std::string encode(const Values& values);
// Reads a text encode() wrote; false (and why) for anything else, leaving out untouched.
bool decode(const std::string& text, Values& out, std::string& problem);

}  // namespace engine::store_text
