// The program's pseudo-random generator.
#include "programrandom.h"

// Both draws advance state; only ProgramRandomLong changes high.
static uint32_t state, high;

void ProgramSeed(uint32_t seed)
{
  state = seed;
  high = 0;
}

int ProgramRandom()
{
  state = state * 22695477u + 1u;
  return (int)((state >> 16) & PROGRAM_RANDOM_MAX);
}

int32_t ProgramRandomLong()
{
  // The product keeps its low 64 bits; the result is high's low 31 bits.
  uint64_t both = ((uint64_t)high << 32 | state) * 0x000015A400004E35ull + 1u;
  state = (uint32_t)both;
  high = (uint32_t)(both >> 32);
  return (int32_t)(high & 0x7FFFFFFF);
}
