#pragma once
// The 100 ms mouse poller: reads the cursor and the buttons as they are at each tick, turns a
// pressed button into a step, lets the edge tracking run when no button is down, and counts
// the automatic show's interval.

class Program;

class MousePoller {
 public:
  explicit MousePoller(Program& program) : p_(program) {}

  void TimerMouse1Tick();
  void PollMouseButtons();
  void ComputeSlideInterval();
  void TimerForTransitionsTick();

 private:
  bool PollerIdle() const;
  void HandleLeftButton();
  void HandleLeftButtonUp();
  void Step(const char* direction);
  void CountAutomaticShow();

  Program& p_;
};
