/*
 * Pins down how a VisualTimer counts: which events it raises, in what order, what its text and
 * ring gauge show, and how its container is hidden afterwards. A test builds the widget, calls
 * Observe to journal the events, starts the timer and advances frames until the journal or the
 * widget shows the awaited state. The timer subtracts a fixed step in single precision, so step
 * counts and closing values here follow from float rounding rather than exact division.
 */
#include "game/match/VisualTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CountdownFixture.h"
#include "game/match/NumberFormat.h"
#include "game/match/VisualTimerCircle.h"

namespace stonewall::timertest {
namespace {

// Observe must follow Create, which replaces the widget and its timer, and precede StartTimer,
// which raises its first events inside the call.
class VisualTimerTest : public CountdownFixture {
 protected:
  // Journals the timer's events, each change with the text it shows.
  void Observe() {
    timer->OnTimeChanged.Subscribe(engine::Handler<>([this] { journal.push_back("changed " + number->text); }));
    timer->OnStart.Subscribe(engine::Handler<>([this] { journal.push_back("start"); }));
    timer->OnTimeOut.Subscribe(engine::Handler<>([this] { journal.push_back("timeout"); }));
  }
  int Count(const std::string& prefix) const {
    int count = 0;
    // rfind with position 0 matches only at the start of an entry, so "changed" counts every
    // change whatever text follows it.
    for (const std::string& entry : journal) count += entry.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
  }
  bool TimedOut() const { return Count("timeout") > 0; }
  // Builds a new widget with these fields merged over the template's, so handlers subscribed to
  // the previous one no longer count.
  void WithTimerFields(const nlohmann::json& fields) {
    Create([&](nlohmann::json& document) { ComponentOf(document, "VisualTimer")["fields"].update(fields); });
  }

  std::vector<std::string> journal;
};

TEST_F(VisualTimerTest, ACountdownShowsItsStartThenEveryStepThenZeroRightBeforeItsEnd) {
  Create();
  Observe();
  timer->StartTimer(3.0f, [this] { journal.push_back("match"); });

  // Inside the call: the text for 3, then the start; the gauge still full.
  EXPECT_EQ(journal, (std::vector<std::string>{"changed 3", "start"}));
  EXPECT_TRUE(container->activeSelf());
  EXPECT_FLOAT_EQ(timer->NormalizedTimer, 1.0f);
  EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);

  FramesUntil([this] { return TimedOut(); });
  std::vector<std::string> expected{"changed 3", "start"};
  const std::vector<float> steps = Remainders(3.0f, 0.1f);
  ASSERT_EQ(steps.size(), 31u);  // the thirtieth subtraction leaves a tiny positive rest
  EXPECT_GT(steps[29], 0.0f);
  EXPECT_NEAR(steps.back(), -0.1f, 1e-5f);
  for (float remaining : steps) expected.push_back("changed " + FormatNumber(remaining, "0"));
  // Handlers run in subscription order: the observer came before the one StartTimer added.
  expected.insert(expected.end(), {"changed 0", "timeout", "match"});
  EXPECT_EQ(journal, expected);
  EXPECT_EQ(number->text, "0");
  // The value is not clamped: the last step leaves about -0.1, so it ends near -0.033. The closing
  // "0" changes only the text.
  EXPECT_NEAR(timer->NormalizedTimer, steps.back() / 3.0f, 1e-6f);
}

// Rounding decides the count: 0.25 is exact in binary, so 3 s takes exactly 12 steps, while 1 s in
// steps of 0.2 leaves a tiny rest after five and needs a sixth.
TEST_F(VisualTimerTest, TheNumberOfStepsIsTheNumberOfSinglePrecisionSubtractionsThatReachZero) {
  struct Case {
    float time;
    float step;
    int steps;
  };
  const Case cases[] = {
      {3.0f, 0.1f, 31}, {5.0f, 0.1f, 51}, {2.0f, 0.1f, 20}, {10.0f, 0.1f, 100},
      {0.05f, 0.1f, 1}, {3.0f, 0.25f, 12}, {1.0f, 0.2f, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.time << " s in steps of " << c.step);
    journal.clear();
    WithTimerFields({{"_timerStep", c.step}});
    Observe();
    const float startTime = engine::Time::time;
    timer->StartTimer(c.time);
    FramesUntil([this] { return TimedOut(); });
    // The start and the closing zero are changes too.
    EXPECT_EQ(Count("changed"), c.steps + 2);
    // Each step waits its full length, so 31 steps of 0.1 s take at least 3.1 s for a nominal 3.
    EXPECT_GE(engine::Time::time - startTime, c.steps * c.step - 1e-4f);
    EXPECT_LE(timer->NormalizedTimer, 0.0f);
  }
}

TEST_F(VisualTimerTest, EachStepLastsAtLeastOneFrameSoLowFrameRatesRunSlow) {
  struct Case {
    float frameTime;
    int frames;
  };
  // 31 steps of 0.1 s: six frames each at 60 per second, one each at 10 per second or fewer.
  const Case cases[] = {{1.0f / 60.0f, 186}, {0.05f, 62}, {0.1f, 31}, {0.25f, 31}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frameTime);
    journal.clear();
    frameTime = c.frameTime;
    Create();
    Observe();
    const float startTime = engine::Time::time;
    timer->StartTimer(3.0f);
    EXPECT_EQ(FramesUntil([this] { return TimedOut(); }), c.frames);
    EXPECT_GE(engine::Time::time - startTime, 3.1f - 1e-4f);
  }
}

TEST_F(VisualTimerTest, TheTextAndTheGaugeFollowEveryStep) {
  WithTimerFields({{"format", "0.0"}});
  Observe();
  // Compares the two from inside the event, so they must agree at every change and not merely once
  // the frame is over.
  timer->OnTimeChanged.Subscribe(engine::Handler<>([this] {
    EXPECT_FLOAT_EQ(fill->fillAmount, timer->NormalizedTimer) << "the gauge heard the change after the timer set it";
  }));
  timer->StartTimer(3.0f);
  EXPECT_EQ(number->text, "3.0");

  Frames(6);  // one step
  EXPECT_EQ(number->text, "2.9");
  EXPECT_NEAR(fill->fillAmount, 2.9f / 3.0f, 1e-6f);
  // Nine more steps make ten in all. The tolerance below is wider than after one step because
  // rounding errors add up.
  Frames(9 * 6);
  EXPECT_EQ(number->text, "2.0");
  EXPECT_NEAR(fill->fillAmount, 2.0f / 3.0f, 1e-5f);

  FramesUntil([this] { return TimedOut(); });
  EXPECT_EQ(number->text, "0.0");
  // Emptied, or a hair below, which the image draws as empty.
  EXPECT_LE(fill->fillAmount, 0.0f);
  // The last step overshoots by at most about one step: -0.1 / 3 is roughly -0.033.
  EXPECT_GT(fill->fillAmount, -0.04f);
}

TEST_F(VisualTimerTest, AtTheEndTheGaugeShrinksAwayOverAQuarterSecond) {
  Create();
  Observe();
  timer->StartTimer(0.5f);
  FramesUntil([this] { return TimedOut(); });
  EXPECT_TRUE(container->activeSelf());
  Frames(6);  // 0.1 s
  const float scale = container->transform().localScale().x;
  EXPECT_GT(scale, 0.0f);
  EXPECT_LT(scale, 1.0f);
  // Sixteen frames in all are about 0.267 s, just past the quarter second, by which time the
  // container must also be inactive.
  Frames(10);  // past 0.25 s
  EXPECT_FLOAT_EQ(container->transform().localScale().x, 0.0f);
  EXPECT_FALSE(container->activeSelf());
}

// With nothing to count, the whole sequence of events runs before StartTimer returns; only the
// shrinking is left for later frames.
TEST_F(VisualTimerTest, ATimeOfZeroOrLessEndsInsideTheStartCall) {
  for (float time : {0.0f, -1.5f}) {
    SCOPED_TRACE(time);
    journal.clear();
    Create();
    Observe();
    timer->StartTimer(time, [this] { journal.push_back("match"); });
    EXPECT_EQ(journal, (std::vector<std::string>{"changed " + FormatNumber(time, "0"), "start", "changed 0",
                                                 "timeout", "match"}));
    EXPECT_FLOAT_EQ(timer->NormalizedTimer, 1.0f);  // never stepped
    EXPECT_EQ(number->text, "0");
    Frames(20);
    EXPECT_FALSE(container->activeSelf());
    // Still the same five entries: the frames spent shrinking raise no further event.
    EXPECT_EQ(journal.size(), 5u);
  }
}

TEST_F(VisualTimerTest, StoppingANeverStartedTimerOnlyShrinksItsContainer) {
  Create();
  Observe();
  // The template starts hidden, so the container is shown by hand; otherwise its hiding could not
  // be seen.
  container->SetActive(true);
  timer->StopTimer();
  Frames(20);
  EXPECT_TRUE(journal.empty());
  EXPECT_FLOAT_EQ(container->transform().localScale().x, 0.0f);
  EXPECT_FALSE(container->activeSelf());
}

TEST_F(VisualTimerTest, StoppingDuringTheCountEndsItWithoutATimeOut) {
  Create();
  Observe();
  bool matchCalled = false;
  timer->StartTimer(3.0f, [&] { matchCalled = true; });
  Frames(60);
  timer->StopTimer();
  const std::vector<std::string> before = journal;
  const std::string shown = number->text;
  // Five seconds, well beyond the two or so left on the countdown, so a count that was still
  // running would show up as new entries.
  Frames(300);
  EXPECT_EQ(journal, before);
  EXPECT_FALSE(matchCalled);
  EXPECT_EQ(number->text, shown);
  EXPECT_FALSE(container->activeSelf());
  EXPECT_FLOAT_EQ(container->transform().localScale().x, 0.0f);
}

// The stop comes from within the time-out event itself. The handler passed to StartTimer was
// subscribed last and must still be called, and the stop must not raise a second time-out.
TEST_F(VisualTimerTest, ATimeOutHandlerMayStopItsOwnTimerAndLaterHandlersStillRun) {
  Create();
  Observe();
  timer->OnTimeOut.Subscribe(engine::Handler<>([this] {
    journal.push_back("stop");
    timer->StopTimer();
  }));
  timer->StartTimer(1.0f, [this] { journal.push_back("match"); });
  FramesUntil([this] { return TimedOut(); });
  EXPECT_EQ(std::vector<std::string>(journal.end() - 4, journal.end()),
            (std::vector<std::string>{"changed 0", "timeout", "stop", "match"}));
  Frames(20);
  EXPECT_FALSE(container->activeSelf());
  EXPECT_EQ(Count("timeout"), 1);
}

// StartTimer adds its handler to those already there instead of replacing them. The first witness
// therefore hears both time-outs and the second only its own.
TEST_F(VisualTimerTest, HandlersOfEarlierStartsStayAndAShownAgainGaugeKeepsItsScale) {
  struct Witness {
    int calls = 0;
    void OnTimeOut() { ++calls; }
  };
  Witness first, second;
  Create();
  Observe();
  timer->StartTimer(0.2f, {&first, &Witness::OnTimeOut});
  // Waits for the container to be hidden, not just for the time-out, so the shrink has finished
  // and the scale is 0 when the timer starts again.
  FramesUntil([this] { return !container->activeSelf(); });
  EXPECT_EQ(first.calls, 1);

  timer->StartTimer(0.2f, {&second, &Witness::OnTimeOut});
  EXPECT_TRUE(container->activeSelf());
  EXPECT_FLOAT_EQ(container->transform().localScale().x, 0.0f);  // showing only activates
  FramesUntil([this] { return Count("timeout") == 2; });
  EXPECT_EQ(first.calls, 2);
  EXPECT_EQ(second.calls, 1);
}

TEST_F(VisualTimerTest, TheWidgetTemplateIsAHiddenRingGaugeWithANumberInTheMiddle) {
  Create();
  EXPECT_FALSE(container->activeSelf());
  EXPECT_EQ(number->alignment, engine::TextAnchor::MiddleCenter);
  EXPECT_FLOAT_EQ(container->transform().localScale().x, 1.0f);

  engine::Image* track = container->transform().Find("Track")->gameObject().GetComponent<engine::Image>();
  ASSERT_NE(track, nullptr);
  ASSERT_NE(fill->sprite, nullptr);
  // Track and fill share one sprite, so the part filled in has the same shape as the ring behind
  // it.
  EXPECT_EQ(fill->sprite, track->sprite);
  EXPECT_EQ(fill->type, engine::Image::Type::Filled);
  EXPECT_EQ(fill->fillMethod, engine::Image::FillMethod::Radial360);
  EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);
  EXPECT_NE(widget->GetComponent<VisualTimerCircle>(), nullptr);
}

}  // namespace
}  // namespace stonewall::timertest
