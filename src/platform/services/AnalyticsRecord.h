#pragma once

#include <string>
#include <vector>

#include "platform/services/AnalyticsParameter.h"

namespace ink {

// One call the analytics service took: an event with its parameters, or a user property with its value.
struct AnalyticsRecord {
  enum class Kind { Event, UserProperty };

  Kind kind = Kind::Event;
  std::string time;                            // when it was taken, UTC, ISO 8601 with milliseconds
  std::string name;                            // the event's or the user property's
  std::vector<AnalyticsParameter> parameters;  // an event's, in the order given
  std::string value;                           // a user property's

  // One line of the local event log (no line break), members in this order:
  //   {"time":"…","type":"event","name":"level_start","params":{"level":"7"}}
  //   {"time":"…","type":"user_property","name":"Day","value":"1"}
  // Text that is not UTF-8 is written with replacement characters rather than dropped.
  std::string ToJsonLine() const;
  // The same line into `out` (cleared first), which keeps its room from one record to the next.
  void WriteJsonLine(std::string& out) const;
};

}  // namespace ink
