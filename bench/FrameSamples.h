#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

namespace ink::bench {

// Durations of single frames (or single writes), kept so that a benchmark can report the median and the tail
// rather than only the mean that Google Benchmark gives.
class FrameSamples {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FrameSamples(size_t expected = 4096) { microseconds_.reserve(expected); }

  void Add(Clock::duration d) { microseconds_.push_back(std::chrono::duration<double, std::micro>(d).count()); }
  size_t Count() const { return microseconds_.size(); }
  // The value below which `fraction` of the samples lie (nearest rank); 0 without samples.
  double Percentile(double fraction) const;
  double Max() const;
  double Sum() const;
  // The middle value of any list of figures (the upper one of an even count); 0 for none.
  static double Median(std::vector<double> values);

 private:
  std::vector<double> microseconds_;
};

}  // namespace ink::bench
