// Benchmark support: a monotonic clock in milliseconds and the median of several runs.
#pragma once
#include <time.h>

#include <algorithm>
#include <vector>

inline double now_ms() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}
