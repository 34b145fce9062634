#include "platform/services/AnalyticsRecord.h"

#include <nlohmann/json.hpp>

namespace ink {

std::string AnalyticsRecord::ToJsonLine() const {
  nlohmann::ordered_json line;
  line["time"] = time;
  if (kind == Kind::Event) {
    line["type"] = "event";
    line["name"] = name;
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& p : parameters)
      std::visit([&params, &p](const auto& v) { params[p.name] = v; }, p.value);
    line["params"] = std::move(params);
  } else {
    line["type"] = "user_property";
    line["name"] = name;
    line["value"] = value;
  }
  return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace ink
