/*
 * Sends touches through a dispatcher to recording handlers and compares the journal they share
 * with the exact order of calls expected. Targeted handlers are asked about one touch at a time
 * and may claim it; standard handlers then get the touches left over as one batch. A claim made at
 * the start of a touch decides who hears of its moves and end. Handlers may also change the
 * registrations while a touch is being delivered, so the tests watch lifetimes through a count of
 * living recorders.
 */
#include "engine/core/TouchDispatcher.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/core/Touch.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A handler that writes what it is told into a shared journal and may act while it is told.
struct Recorder : Ref, TouchDelegate {
    // Counts living recorders across all instances, so a test can tell whether a removed handler
    // was really released.
    static inline int alive = 0;
    Recorder() { ++alive; }
    ~Recorder() override { --alive; }
    bool init() { return true; }

    // The result is held only by the autorelease pool until it is registered, so register it
    // before draining. The journal is kept by address and must outlive the recorder.
    static Recorder* make(std::string n, std::vector<std::string>& j, bool claims = true) {
        Recorder* r = createAutoreleased<Recorder>();
        r->name = std::move(n);
        r->journal = &j;
        r->claims = claims;
        return r;
    }

    // The order matters: the call is noted first, then whenBegan runs, and claims is read last, so
    // the callback can change the answer for this very touch. It also means the recorder must
    // still be alive after whenBegan, even if that removed it from the dispatcher.
    bool onTouchBegan(Touch* t) override {
        note("began", t);
        if (whenBegan) whenBegan();
        return claims;
    }
    void onTouchMoved(Touch* t) override { note("moved", t); }
    void onTouchEnded(Touch* t) override { note("ended", t); }
    void onTouchCancelled(Touch* t) override { note("cancelled", t); }
    void onTouchesBegan(const std::vector<Touch*>& ts) override { noteAll("Began", ts); }
    void onTouchesMoved(const std::vector<Touch*>& ts) override { noteAll("Moved", ts); }
    void onTouchesEnded(const std::vector<Touch*>& ts) override { noteAll("Ended", ts); }
    // Ref and TouchDelegate are separate bases, so code that has just a TouchDelegate pointer
    // reaches the reference count through this.
    Ref* touchDelegateRef() override { return this; }

    // Single-touch calls are written in lower case ("a0 began 0") and batches with a capital
    // ("layer Began 4 5"), so the journal shows which kind of callback was used.
    void note(const char* what, Touch* t) {
        journal->push_back(name + " " + what + " " + std::to_string(t->getID()));
    }
    void noteAll(const char* what, const std::vector<Touch*>& ts) {
        std::string line = name + " " + what;
        for (Touch* t : ts) line += " " + std::to_string(t->getID());
        journal->push_back(line);
    }

    std::string name;
    std::vector<std::string>* journal = nullptr;
    bool claims = true;
    // Runs inside onTouchBegan only; left empty, it does nothing.
    std::function<void()> whenBegan;
};

class TouchDispatcherTest : public ::testing::Test {
  protected:
    // Recorders are held by the dispatcher and the pool, so both must let go before the count can
    // be 0. A count above 0 means a reference leaked.
    void TearDown() override {
        dispatcher.removeAllDelegates();
        AutoreleasePool::getInstance().drain();
        EXPECT_EQ(Recorder::alive, 0);
    }
    // Makes one touch per id, in the order given, all at the default position. The returned vector
    // holds plain pointers and owns nothing.
    std::vector<Touch*> touches(std::initializer_list<int> ids) {
        std::vector<Touch*> out;
        for (int id : ids) out.push_back(Touch::create(id, {}, {}));
        return out;
    }

    TouchDispatcher dispatcher;
    std::vector<std::string> journal;
};

TEST_F(TouchDispatcherTest, AsksByPriorityThenLastRegisteredFirst) {
    // None of the targeted handlers claims, so the touch travels through the whole list. Lower
    // numbers come first, and of the two at priority 0, "c0" goes before "a0" because it was
    // registered later.
    dispatcher.addTargetedDelegate(Recorder::make("a0", journal, false), 0, false);
    dispatcher.addTargetedDelegate(Recorder::make("b-10", journal, false), -10, false);
    dispatcher.addTargetedDelegate(Recorder::make("c0", journal, false), 0, false);
    dispatcher.addTargetedDelegate(Recorder::make("d10", journal, false), 10, false);
    // Has the lowest number of all and is still told last: priority does not lift a standard
    // handler above the targeted ones.
    dispatcher.addStandardDelegate(Recorder::make("s-99", journal), -99);

    dispatcher.touchesBegan(touches({0}));
    EXPECT_THAT(journal, ElementsAre("b-10 began 0", "c0 began 0", "a0 began 0", "d10 began 0",
                                     "s-99 Began 0"));
}

TEST_F(TouchDispatcherTest, SwallowedTouchReachesNoLaterHandler) {
    struct Case {
        bool claims;
        bool swallows;
        std::vector<std::string> expected;
    };
    // Swallowing takes effect only together with a claim. In the third case "first" swallows but
    // does not claim, so the others still get the touch, and "first" itself hears nothing of the
    // end.
    const std::vector<Case> cases{
        {true, true, {"first began 0", "first ended 0"}},
        {true,
         false,
         {"first began 0", "later began 0", "layer Began 0", "first ended 0", "later ended 0",
          "layer Ended 0"}},
        {false,
         true,
         {"first began 0", "later began 0", "layer Began 0", "later ended 0", "layer Ended 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "claims " << c.claims << " swallows " << c.swallows);
        journal.clear();
        // The dispatcher is shared by the cases, so handlers of the previous one would otherwise
        // answer again.
        dispatcher.removeAllDelegates();
        dispatcher.addTargetedDelegate(Recorder::make("later", journal, true), 0, false);
        // Registered after "later" but asked before it because of its priority, -5 against 0.
        dispatcher.addTargetedDelegate(Recorder::make("first", journal, c.claims), -5, c.swallows);
        dispatcher.addStandardDelegate(Recorder::make("layer", journal), 0);

        const std::vector<Touch*> t = touches({0});
        dispatcher.touchesBegan(t);
        dispatcher.touchesEnded(t);
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(TouchDispatcherTest, OnlyClaimedTouchesReachMovedAndEnded) {
    Recorder* picky = Recorder::make("picky", journal, false);
    dispatcher.addTargetedDelegate(picky, 0, false);
    // The same touch is sent through all three phases, so the missing moved and ended lines come
    // from the refused claim and not from a different touch.
    const std::vector<Touch*> first = touches({1});
    dispatcher.touchesBegan(first);
    picky->claims = true;  // claiming later does not adopt a touch already down
    dispatcher.touchesMoved(first);
    dispatcher.touchesEnded(first);
    EXPECT_THAT(journal, ElementsAre("picky began 1"));
}

TEST_F(TouchDispatcherTest, StandardHandlersGetOnlyTheTouchesNotSwallowed) {
    Recorder* button = Recorder::make("button", journal, false);
    // Starts at false and flips before the answer is read: touch 4 turns it true and is claimed,
    // touch 5 turns it false and is passed on.
    button->whenBegan = [&] { button->claims = !button->claims; };  // claims every other touch
    dispatcher.addTargetedDelegate(button, -128, true);
    dispatcher.addStandardDelegate(Recorder::make("layer", journal), 0);

    const std::vector<Touch*> two = touches({4, 5});
    // Both touches are offered to the button before the layer hears anything, and the layer's
    // single batch holds just touch 5.
    dispatcher.touchesBegan(two);
    dispatcher.touchesMoved(two);
    EXPECT_THAT(journal, ElementsAre("button began 4", "button began 5", "layer Began 5",
                                     "button moved 4", "layer Moved 5"));
}

TEST_F(TouchDispatcherTest, HandlerRemovedDuringDispatchIsNotCalledAndStaysAliveUntilDone) {
    Recorder* first = Recorder::make("first", journal, false);
    Recorder* second = Recorder::make("second", journal, false);
    Recorder* third = Recorder::make("third", journal, false);
    // Registered in reverse, because with equal priorities the last one registered is asked first.
    // The order of asking is first, second, third.
    dispatcher.addTargetedDelegate(third, 0, false);
    dispatcher.addTargetedDelegate(second, 0, false);
    dispatcher.addTargetedDelegate(first, 0, false);
    AutoreleasePool::getInstance().drain();  // the dispatcher holds the only references now

    // Runs while "first" is being asked. "second" has not had its turn yet and must be skipped,
    // and "first" must stay alive until its own callback has returned. The newcomer would lead the
    // list at -1000 but gets nothing of the touch already under way.
    first->whenBegan = [&] {
        dispatcher.removeDelegate(second);
        dispatcher.removeDelegate(first);  // itself, while running
        dispatcher.addTargetedDelegate(Recorder::make("newcomer", journal, false), -1000, false);
    };
    dispatcher.touchesBegan(touches({0}));
    EXPECT_THAT(journal, ElementsAre("first began 0", "third began 0"));
    // Clears the pool's hold on the newcomer and on anything released late. Four recorders were
    // made and two removed, which leaves 2.
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(Recorder::alive, 2);  // third and the newcomer

    journal.clear();
    dispatcher.touchesBegan(touches({1}));
    // The next touch uses the updated list, so the newcomer's priority now puts it first.
    EXPECT_THAT(journal, ElementsAre("newcomer began 1", "third began 1"));
}

TEST_F(TouchDispatcherTest, HandlerReRegisteringItselfMidDispatchIsToldOnce) {
    Recorder* jumpy = Recorder::make("jumpy", journal, true);
    dispatcher.addTargetedDelegate(jumpy, 0, false);
    dispatcher.addStandardDelegate(Recorder::make("layer", journal), 0);
    // The pool has not been drained since jumpy was made, so it survives the moment between
    // removal and registration. The new registration must not be offered the same touch, or "jumpy
    // began 0" would appear twice.
    jumpy->whenBegan = [&] {
        dispatcher.removeDelegate(jumpy);
        // Registered without swallowing, so the layer gets the touch although jumpy claims it.
        dispatcher.addTargetedDelegate(jumpy, 0, false);
    };
    const std::vector<Touch*> t = touches({0});
    dispatcher.touchesBegan(t);
    // The claim belonged to the removed registration: its end goes to the layer only.
    dispatcher.touchesEnded(t);
    EXPECT_THAT(journal, ElementsAre("jumpy began 0", "layer Began 0", "layer Ended 0"));
}

TEST_F(TouchDispatcherTest, DroppedEventsReachNobody) {
    dispatcher.addTargetedDelegate(Recorder::make("t", journal), 0, false);
    dispatcher.addStandardDelegate(Recorder::make("s", journal), 0);
    // Set after both kinds of handler are registered, so the silence comes from the switch. Each
    // test has its own dispatcher, so it need not be turned back on.
    dispatcher.setDispatchEvents(false);
    dispatcher.touchesBegan(touches({0}));
    EXPECT_THAT(journal, IsEmpty());
}

}  // namespace
}  // namespace engine
