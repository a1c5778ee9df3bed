// makeDump: everything the game did, as one JSON object, and the JSON of one node and its subtree.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class HostBridgeRecorder;
class MessageBoxRecorder;
class Node;
class Renderer;
}  // namespace engine

namespace driver {

// Everything the game did that a test or a person may want to see, as one JSON object: the
// running scene and its node tree, the game state, the store, the recent calls into the host
// and how many older ones went, the usage reports, the audio state, the message boxes, the log and
// the render counters.
nlohmann::json makeDump(const engine::HostBridgeRecorder& hostCalls,
                        const engine::MessageBoxRecorder& messageBoxes,
                        const engine::Renderer* renderer);

// One node and everything under it.
nlohmann::json dumpNode(const engine::Node& node);

// A node's name in the dump: the name the scene gave it, else what it shows ("cloud1.png" is a
// "cloud"), else its type.
std::string nodeName(const engine::Node& node);

}  // namespace driver
