// The program's one pseudo-random generator: start-up seeds it from the clock, the texture generators
// reseed it from their seeds (so a stored texture always renders the same on every machine), and the noise
// filters draw from it. Not the C library's rand(), whose sequence differs between run-times.
#pragma once
#include <stdint.h>

enum { PROGRAM_RANDOM_MAX = 0x7FFF };

// Sets the state to seed and the high word of the long draw to 0.
void ProgramSeed(uint32_t seed);

// The next number, 0 to PROGRAM_RANDOM_MAX: state = state x 22695477 + 1, then bits 16 to 30 of it.
int ProgramRandom();

// The next long number, 0 to 2^31 - 1, from the state and the high word taken as one 64-bit number.
int32_t ProgramRandomLong();
