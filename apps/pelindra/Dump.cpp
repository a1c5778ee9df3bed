// Builds the dump's JSON: node tree, game state, store, host calls, audio, view, render counters.
#include "Dump.h"

#include <cctype>

#include "engine/assets/Texture2D.h"  // host door: the dump reads it
#include "engine/base/Log.h"
#include "engine/core/Director.h"    // host door: the dump reads it
#include "engine/core/Globals.h"     // host door: the dump reads it
#include "engine/nodes/Menu.h"       // host door: the dump reads it
#include "engine/nodes/MenuItem.h"   // host door: the dump reads it
#include "engine/nodes/Scene.h"      // host door: the dump reads it
#include "engine/render/Renderer.h"  // host door: the dump reads it
#include "engine/services/AudioEngine.h"
#include "engine/services/HostBridgeRecorder.h"
#include "engine/services/HttpClient.h"
#include "engine/services/MessageBox.h"
#include "engine/services/UserDefault.h"

namespace driver {

namespace {

using nlohmann::json;

// Takes a snapshot of the running game as one JSON object. makeDump is the entry point: it asks
// the small helpers for the parts held by engine singletons, reads the recorders and renderer
// passed to it, and hands the running scene to dumpNode, which calls itself for every child.
// Values are read at the moment of the call. What is absent is written as null instead of being
// left out, so the top-level keys are the same in every dump.
json box(const engine::Rect& r) {
    return json::array({r.origin.x, r.origin.y, r.size.width, r.size.height});
}

json pair(float a, float b) {
    return json::array({a, b});
}

// Null marks a node that has no enabled state at all, as against false for one that is switched
// off.
json enabledState(const engine::Node& node) {
    if (const auto* menu = dynamic_cast<const engine::Menu*>(&node)) return menu->isEnabled();
    if (const auto* item = dynamic_cast<const engine::MenuItem*>(&node)) return item->isEnabled();
    return nullptr;
}

// An entry without a value keeps its name, with null, so a reader can tell it from a name that
// does not exist. The visitor is compiled for each type the variant can hold, so a type added
// there must be one that json accepts.
json globals() {
    json out = json::object();
    for (const engine::Globals::Entry& e : engine::Globals::getInstance().entries()) {
        if (!e.value)
            out[e.name] = nullptr;
        else
            std::visit([&](const auto& v) { out[e.name] = v; }, *e.value);
    }
    return out;
}

json store() {
    json out = json::object();
    // Not a structured binding: clang before 16 cannot capture one in the lambda.
    for (const auto& entry : engine::UserDefault::getInstance()->entries())
        std::visit([&](const auto& v) { out[entry.first] = v; }, entry.second);
    return out;
}

json audio() {
    // The state is fetched once, so that all six fields below describe the same moment.
    const engine::AudioEngine::State a = engine::AudioEngine::getInstance()->state();
    // Both arms are wrapped in json because a conditional needs one common type, which a music
    // name and nullptr do not have.
    return {{"music", a.music ? json(*a.music) : json(nullptr)},
            {"playing", a.playing},
            {"loop", a.loop},
            {"music_volume", a.musicVolume},
            {"effects_volume", a.effectsVolume},
            {"position", a.position}};
}

json view() {
    engine::Director* director = engine::Director::getInstance();
    const engine::GLView* glView = director->getOpenGLView();
    // With no GL view the window is a default-built Size, not null, so "window" is a pair in
    // either case.
    const engine::Size frame = glView ? glView->getFrameSize() : engine::Size{};
    json out = {{"window", pair(frame.width, frame.height)}};
    if (const engine::Scene* scene = director->getRunningScene()) {
        out["scale"] = pair(scene->getScaleX(), scene->getScaleY());
        out["anchor"] = pair(scene->getAnchorPoint().x, scene->getAnchorPoint().y);
    } else {
        out["scale"] = nullptr;
        out["anchor"] = nullptr;
    }
    return out;
}

}  // namespace

// The image name is cut at its first dot and then loses its trailing digits, underscores and
// blanks: "btn_play_02.png" becomes "btn_play_02", then "btn_play". "42.png" is stripped to
// nothing and falls through to the type in lower case. Names need not be unique: siblings showing
// "star1.png" and "star2.png" are both "star".
std::string nodeName(const engine::Node& node) {
    if (!node.getName().empty()) return node.getName();
    std::string image = node.imageName();
    if (!image.empty()) {
        image = image.substr(0, image.find('.'));
        // The cast matters: isdigit is undefined for a negative char, which a byte above 127 can
        // be.
        while (!image.empty() && (std::isdigit(static_cast<unsigned char>(image.back())) ||
                                  image.back() == '_' || image.back() == ' '))
            image.pop_back();
        if (!image.empty()) return image;
    }
    std::string type = node.typeName();
    for (char& c : type) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return type;
}

// Children are dumped first, in the order the node keeps them, and none is filtered out: a hidden
// node appears with "visible" false. "world" is the content rectangle, with its corner at 0,0, put
// through the node-to-world transform. The recursion goes as deep as the tree.
json dumpNode(const engine::Node& node) {
    const engine::Color3B color = node.getColor();
    const engine::Size size = node.getContentSize();
    const std::string image = node.imageName();
    json children = json::array();
    for (const engine::Node* child : node.getChildren()) children.push_back(dumpNode(*child));
    return {
        {"name", nodeName(node)},
        {"type", node.typeName()},
        {"image", image.empty() ? json(nullptr) : json(image)},
        {"tag", node.getTag()},
        {"z", node.getLocalZOrder()},
        {"pos", pair(node.getPositionX(), node.getPositionY())},
        {"anchor", pair(node.getAnchorPoint().x, node.getAnchorPoint().y)},
        {"size", pair(size.width, size.height)},
        {"scale", pair(node.getScaleX(), node.getScaleY())},
        {"rotation", node.getRotation()},
        {"opacity", node.getOpacity()},
        {"color", json::array({color.r, color.g, color.b})},
        {"visible", node.isVisible()},
        {"bbox", box(node.getBoundingBox())},
        {"world",
         box(node.nodeToWorldTransform().apply(engine::Rect{0, 0, size.width, size.height}))},
        {"enabled", enabledState(node)},
        {"actions", node.getNumberOfRunningActions()},
        {"children", std::move(children)},
    };
}

json makeDump(const engine::HostBridgeRecorder& hostCalls,
              const engine::MessageBoxRecorder& messageBoxes, const engine::Renderer* renderer) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Scene* scene = director->getRunningScene();
    json sceneName = nullptr;
    if (scene && !scene->getChildren().empty())
        sceneName = scene->getChildren().front()->typeName();

    json calls = json::array();
    for (const engine::HostCall& c : hostCalls.calls())
        calls.push_back(
            {{"class", c.className}, {"method", c.methodName}, {"signature", c.signature}});
    json boxes = json::array();
    for (const auto& shown : messageBoxes.shown())
        boxes.push_back({{"title", shown.title}, {"text", shown.text}});
    json render = nullptr;
    if (renderer) {
        const engine::RenderStats stats = renderer->lastFrameStats();
        render = {{"draw_calls", stats.drawCalls},
                  {"quads", stats.quads},
                  {"texture_bytes", stats.textureBytes},
                  {"pixels_drawn", stats.pixelsDrawn},
                  {"decoded_texture_bytes", engine::Texture2D::liveBytes()},
                  {"frames_drawn", director->getFramesDrawn()},
                  {"frames_skipped", director->getFramesSkipped()}};
    }

    return {
        {"scene", sceneName},
        {"frame", director->getTotalFrames()},
        {"time", director->getTotalTime()},
        {"globals", globals()},
        {"store", store()},
        {"host_calls", std::move(calls)},
        {"host_calls_dropped", hostCalls.droppedCalls()},
        {"analytics", engine::HttpClient::getInstance()->sentUrls()},
        {"audio", audio()},
        {"message_boxes", std::move(boxes)},
        {"log", engine::Log::getInstance().lines()},
        {"view", view()},
        {"render", render},
        {"nodes", scene ? dumpNode(*scene) : json(nullptr)},
    };
}

}  // namespace driver
