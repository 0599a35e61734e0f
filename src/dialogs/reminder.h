#pragma once
// The usage reminder at start-up. Until its dialog is built, start-up goes on as if the
// reminder were switched off.

struct State;

void ShowReminderIfDue(State& state);
