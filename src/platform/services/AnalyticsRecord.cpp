/*
 * Builds a record's JSON line by appending straight to one string in a fixed member order; a user
 * property returns early with its value, while an event goes on to a params object.
 */
#include "platform/services/AnalyticsRecord.h"

#include "platform/json/JsonText.h"

namespace ink {

std::string AnalyticsRecord::ToJsonLine() const {
  std::string line;
  WriteJsonLine(line);
  return line;
}

void AnalyticsRecord::WriteJsonLine(std::string& out) const {
  out.clear();
  out += "{\"time\":";
  JsonText::AppendString(out, time);
  out += kind == Kind::Event ? ",\"type\":\"event\",\"name\":" : ",\"type\":\"user_property\",\"name\":";
  JsonText::AppendString(out, name);
  if (kind == Kind::UserProperty) {
    out += ",\"value\":";
    JsonText::AppendString(out, value);
    out += '}';
    return;
  }
  out += ",\"params\":{";
  bool first = true;
  for (size_t i = 0; i < parameters.size(); ++i) {
    // A name given twice is one member, where it first came, holding the value it was given last.
    bool seen = false;
    // Names a=1, b=2, a=3 come out as a=3, b=2: the first pass looks ahead and finds the last a,
    // and the third is skipped as seen.
    for (size_t j = 0; j < i && !seen; ++j) seen = parameters[j].name == parameters[i].name;
    if (seen) continue;
    const AnalyticsParameter* last = &parameters[i];
    for (size_t j = i + 1; j < parameters.size(); ++j)
      if (parameters[j].name == parameters[i].name) last = &parameters[j];
    if (!first) out += ',';
    first = false;
    JsonText::AppendString(out, last->name);
    out += ':';
    if (const std::string* text = std::get_if<std::string>(&last->value)) JsonText::AppendString(out, *text);
    else JsonText::AppendNumber(out, std::get<double>(last->value));
  }
  // Closes params, then the record; an event without parameters ends in "params":{}}.
  out += "}}";
}

}  // namespace ink
