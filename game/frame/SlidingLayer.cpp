// The scrolling shelf's layout of children, dragging, glide and spring-back, and its hold on temp.
#include "frame/SlidingLayer.h"

#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/nodes/Menu.h"
#include "frame/GameState.h"

namespace {
// Lets a finger drag a shelf of children along one axis, glide on after the release and spring
// back from beyond its ends. The touch handlers move the layer at once; update, once a frame,
// measures the speed during a drag and otherwise runs detectPull, springOrGlide and the move, in
// that order. bounce_ links these steps: 0 is a free glide, 2 and 3 are the pulls at the left and
// right ends, 1 and −1 the vertical ones. The global temp is 2 while a shelf holds it and returns
// to 1 through releaseTemp.
constexpr float kGlide = 0.96f;   // speed kept from one frame to the next
constexpr float kSpring = 0.25f;  // share of the remaining distance sprung each frame
}  // namespace

SlidingLayer* SlidingLayer::create(SlideDirection direction, engine::Size contentSize,
                                   engine::Rect window, engine::Color4B color) {
    return engine::createAutoreleased<SlidingLayer>([&](SlidingLayer& layer) {
        return layer.initSlidingLayer(direction, contentSize, window, color);
    });
}

bool SlidingLayer::initSlidingLayer(SlideDirection direction, engine::Size contentSize,
                                    engine::Rect window, engine::Color4B color) {
    if (!initWithColor(color)) return false;
    direction_ = direction;
    setContentSize(contentSize);
    dragging_ = false;
    lastPosition_ = 0;
    holdsTemp_ = false;
    velocity_ = 0;
    bounce_ = 0;
    childCount_ = 0;
    window_ = window;
    verticalMargin_ = window.size.height * 0.025f;
    horizontalMargin_ = window.size.width * 0.04f;
    // A vertical shelf starts with its top edge at the window's height: content 900 high in a
    // window of 400 gets y = −500, and the rest hangs below.
    if (direction == SlideVertical)
        setPosition(window.origin.x, window.size.height - contentSize.height);
    else
        setPosition(window.origin.x, window.origin.y);
    scheduleUpdate();
    setTouchEnabled(true);
    return true;
}

void SlidingLayer::addChildWithSize(engine::Node* node, engine::Size size, int alignment) {
    if (!node) return;
    bounce_ = 0;
    double earlier = 0;
    // Rows already there count by their own content size, not by the size that was passed in for
    // them, so the two should agree or the rows will not meet.
    for (const engine::Node* child : getChildren()) earlier += child->getContentSize().height;

    const float needed = static_cast<float>(verticalMargin_ + size.height + earlier);
    const float oldHeight = getContentSize().height;
    if (oldHeight < needed) {
        setContentSize({getContentSize().width, needed});
        const float growth = needed - oldHeight;
        // Positions count from the bottom edge, so when the content grows the earlier rows must
        // rise by as much to stay the same distance from the top.
        for (engine::Node* child : getChildren())
            child->setPositionY(child->getPositionY() + growth);
    }

    const float width = getContentSize().width;
    // The row's middle, counted down from the top. With a margin of 10 and content 150 high, a
    // first row of 100 sits at 150 − 10 − 50 = 90. A second such row needs 210, so the first rises
    // by 60 to 150 and the second lands at 210 − 10 − 50 − 100 = 50.
    const auto y = static_cast<float>(static_cast<double>(getContentSize().height) -
                                      verticalMargin_ - size.height * 0.5 - earlier);
    switch (alignment) {
        case AlignCenter:
            node->setAnchorPoint({0.5f, 0.5f});
            node->setPosition(width * 0.5f, y);
            break;
        case AlignLeft:
            node->setAnchorPoint({0, 0.5f});
            node->setPosition(horizontalMargin_, y);
            break;
        case AlignRight:
            node->setAnchorPoint({1, 0.5f});
            node->setPosition(width - horizontalMargin_, y);
            break;
        case AlignTop:
            node->setAnchorPoint({0.5f, 1});
            node->setPosition(width * 0.5f, y);
            break;
        case AlignBottom:
            node->setAnchorPoint({0.5f, 0});
            node->setPosition(width * 0.5f, y);
            break;
        default:
            break;  // anchor and position stay as they were
    }
    // The tag is the child's index in the order of adding, from 0.
    addChild(node, 0, childCount_);
    ++childCount_;
    // Brings the top edge back to the window's height, which also undoes any scrolling of a
    // vertical shelf.
    setPositionY(window_.size.height - getContentSize().height);
}

// Cuts off the tail of a glide: a speed nearer to zero than 0.1 becomes 0 and ends the bounce, any
// other value passes unchanged. A speed of exactly 0 leaves bounce_ alone.
float SlidingLayer::round(float v) {
    const double d = v;
    if ((d > 0 && d < 0.1) || (d < 0 && d > -0.1)) {
        bounce_ = 0;
        return 0;
    }
    return v;
}

void SlidingLayer::registerWithTouchDispatcher() {
    engine::Director::getInstance()->getTouchDispatcher().addTargetedDelegate(this, 0, false);
}

void SlidingLayer::holdTemp() {
    state::temp = 2;
    holdsTemp_ = true;
}

void SlidingLayer::releaseTemp() {
    if (!holdsTemp_) return;
    state::temp = 1;
    holdsTemp_ = false;
}

// Goes down the whole tree, so menus nested inside a row are cancelled as well as direct children.
void SlidingLayer::letGoOfItems(const engine::Node& node, engine::Touch* touch) {
    for (engine::Node* child : node.getChildren()) {
        if (!child) continue;
        if (auto* menu = dynamic_cast<engine::Menu*>(child)) menu->onTouchCancelled(touch);
        letGoOfItems(*child, touch);
    }
}

bool SlidingLayer::onTouchBegan(engine::Touch* touch) {
    const engine::Vec2 location = touch->getLocation();
    if (!window_.containsPoint(location)) return false;
    lastTouch_ = location;
    // A new drag measures its speed from where the shelf is now.
    lastPosition_ = along(getPosition());
    holdTemp();
    return true;
}

void SlidingLayer::onTouchMoved(engine::Touch* touch) {
    // Only a move starts a drag; under a finger that rests, update goes on gliding or springing.
    dragging_ = true;
    const engine::Vec2 location = touch->getLocation();
    const float step = along(location - lastTouch_);
    if (direction_ == SlideVertical)
        setPositionY(getPositionY() + step);
    else
        setPositionX(getPositionX() + step);
    // A move purely across the shelf's axis gives a step of 0 and leaves a pressed item alone.
    if (step != 0) letGoOfItems(*this, touch);
    lastTouch_ = location;
    // Taken again on each move because update, before the first move, may already have released
    // the hold made when the touch began.
    holdTemp();
}

void SlidingLayer::onTouchEnded(engine::Touch*) {
    // velocity_ keeps the speed last measured, and the next update starts the glide from it. temp
    // is left to update as well, so it is still held while this release is being handled.
    dragging_ = false;
}

void SlidingLayer::onExit() {
    dragging_ = false;
    // No update can be counted on after the layer leaves the stage, so the hold must end here or
    // temp would stay at 2.
    releaseTemp();
    engine::LayerColor::onExit();
}

namespace {
// The edges of shelf and window at one moment, with the layer's position taken as its lower left
// corner. It must be read afresh after each move.
struct Extent {
    float left, right, bottom, top;
    float wx, wy, ww, wh, windowTop, lowerLimit, rightLimit;
};

Extent extentOf(const engine::Node& layer, const engine::Rect& window) {
    const engine::Vec2 p = layer.getPosition();
    const engine::Size c = layer.getContentSize();
    Extent e{};
    e.left = p.x;
    e.right = p.x + c.width;
    e.bottom = p.y;
    e.top = p.y + c.height;
    e.wx = window.origin.x;
    e.wy = window.origin.y;
    e.ww = window.size.width;
    e.wh = window.size.height;
    e.windowTop = e.wy + e.wh;
    e.lowerLimit = c.height < e.wh ? e.wh - c.height : e.wy;
    // Content narrower than the window rests with its left edge on the window's.
    e.rightLimit = c.width >= e.ww ? e.wx + e.ww : e.wx + c.width;
    return e;
}
}  // namespace

void SlidingLayer::detectPull() {
    const Extent e = extentOf(*this, window_);
    auto pull = [this](int state) {
        // Only entering a state drops the speed, so a glide that runs past an end stops there and
        // the spring starts from zero.
        if (bounce_ == state) return;
        velocity_ = 0;
        bounce_ = state;
    };
    if (direction_ == SlideHorizontal) {
        if (e.left > e.wx)
            pull(2);
        else if (e.right < e.rightLimit)
            pull(3);
        else
            releaseTemp();
        return;
    }
    // Content as tall as the window or taller is past the top once its bottom edge rises above the
    // window's and leaves a gap below.
    const bool pastTop = getContentSize().height < e.wh ? e.top > e.windowTop : e.bottom > e.wy;
    if (pastTop)
        pull(1);
    else if (e.top < e.windowTop)
        pull(-1);
}

bool SlidingLayer::springOrGlide() {
    const Extent e = extentOf(*this, window_);
    auto settle = [this](float edge, float limit) {
        if (edge + 0.5f != limit) return false;
        velocity_ = 0;
        bounce_ = 0;
        return true;
    };
    switch (bounce_) {
        case 2:
            // Each frame covers a quarter of what is left: 40 points beyond the edge give −10,
            // then 30 give −7.5, so the shelf slows as it nears the edge.
            if (velocity_ <= 0) velocity_ = (e.wx - e.left) * kSpring;
            return settle(e.left, e.wx);
        case 3:
            if (velocity_ >= 0) velocity_ = (e.rightLimit - e.right) * kSpring;
            return settle(e.right, e.rightLimit);
        case 1:
            if (velocity_ <= 0) velocity_ = (e.lowerLimit - e.bottom) * kSpring;
            return settle(e.bottom, e.lowerLimit);
        case -1:
            if (velocity_ >= 0) velocity_ = (e.windowTop - e.top) * kSpring;
            return settle(e.top, e.windowTop);
        default:
            // A speed of 10 falls to 9.6, then about 9.2, and drops below the 0.1 limit in round
            // after some 113 frames.
            velocity_ *= kGlide;
            return false;
    }
}

void SlidingLayer::update(float) {
    // A shelf that stopped taking touches mid-drag never hears the release: it lets go now.
    if (dragging_ && !isTouchEnabled()) dragging_ = false;
    velocity_ = round(velocity_);
    const Extent e = extentOf(*this, window_);
    const float coordinate = along(getPosition());

    if (dragging_) {
        const bool atEnd = direction_ == SlideHorizontal
                               ? (e.left <= e.wx || e.right >= e.rightLimit)
                               : (e.bottom <= e.lowerLimit || e.top >= e.windowTop);
        // Ending the bounce lets the finger's speed replace the spring's just below.
        if (atEnd) bounce_ = 0;
        if (bounce_ == 0) {
            // Half the distance moved since the last frame: a shelf dragged 20 points in one frame
            // leaves the finger with a speed of 10.
            velocity_ = (coordinate - lastPosition_) * 0.5f;
            lastPosition_ = coordinate;
        }
        return;
    }

    // Must come before springOrGlide, which chooses its case by the bounce_ set here.
    detectPull();
    if (!springOrGlide()) releaseTemp();
    if (direction_ == SlideVertical)
        setPositionY(getPositionY() + velocity_);
    else
        setPositionX(getPositionX() + velocity_);
    // Gliding and springing move the shelf too: the next drag's speed starts from here.
    lastPosition_ = along(getPosition());
}
