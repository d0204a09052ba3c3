// Speed of the rules alone, no drawing: computer turns per second and whole games per second
// (the computer against a random legal human fleet until it wins).
#include <benchmark/benchmark.h>

#include <random>

#include "computer.h"
#include "fleet.h"
#include "random_fleet.h"

// The clock moves on one second per game, so every game has a fresh computer fleet.
static long bench_clock = 1700000000;
long SYS_Seconds(void) { return bench_clock; }

static void new_game_with_fleet(std::mt19937 &gen) {
  bench_clock++;
  newgame();
  place_random_human_fleet(gen);
}

// The computer's turn as the battle resolves it; true when the human's fleet is sunk.
static bool computer_turn() {
  computershot();
  return fleetsunk(humanfleet);
}

static void BM_ComputerTurn(benchmark::State &state) {
  std::mt19937 gen(1);
  new_game_with_fleet(gen);
  int64_t turns = 0;
  for (auto _ : state) {
    if (computer_turn()) {
      state.PauseTiming();
      new_game_with_fleet(gen);
      state.ResumeTiming();
    }
    turns++;
  }
  state.counters["turns/s"] = benchmark::Counter(static_cast<double>(turns), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ComputerTurn)->Repetitions(5)->ReportAggregatesOnly(true);

static void BM_WholeGame(benchmark::State &state) {
  std::mt19937 gen(2);
  int64_t games = 0;
  for (auto _ : state) {
    new_game_with_fleet(gen);
    while (!computer_turn()) {
    }
    games++;
  }
  state.counters["games/s"] = benchmark::Counter(static_cast<double>(games), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeGame)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
