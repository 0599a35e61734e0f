#pragma once
// The rest of the program's life after start-up.

class Program;

// Handles events as they come, asleep while none come, and after each round of them lets the
// thumbnail builder start the next thumbnail when the program is quiet. Returns once no
// window of the program is left.
void RunIdleLoop(Program& program);
