/*
 * Turns the collected frame times into summary figures; sorting is done on a copy, so the samples
 * keep the order they were added in.
 */
#include "FrameSamples.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ink::bench {

double FrameSamples::Percentile(double fraction) const {
  if (microseconds_.empty()) return 0.0;
  std::vector<double> sorted = microseconds_;
  std::sort(sorted.begin(), sorted.end());
  const double rank = std::ceil(std::clamp(fraction, 0.0, 1.0) * static_cast<double>(sorted.size()));
  // Of 10 samples, 0.99 gives rank ceil(9.9) = 10 and index 9, the largest. A fraction of 0 gives
  // rank 0, where subtracting 1 would wrap the unsigned index.
  const size_t index = rank < 1.0 ? 0 : static_cast<size_t>(rank) - 1;
  return sorted[std::min(index, sorted.size() - 1)];
}

double FrameSamples::Max() const {
  return microseconds_.empty() ? 0.0 : *std::max_element(microseconds_.begin(), microseconds_.end());
}

double FrameSamples::Sum() const { return std::accumulate(microseconds_.begin(), microseconds_.end(), 0.0); }

double FrameSamples::Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace ink::bench
