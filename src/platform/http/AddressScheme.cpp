/*
 * Tests an address against a list of scheme prefixes, folding only ASCII letters so that the
 * locale has no effect.
 */
#include "platform/http/AddressScheme.h"

namespace ink {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    // Only the text is lowered, so a prefix containing a capital letter could never match.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

}  // namespace

bool AddressScheme::IsOneOf(std::string_view address, std::initializer_list<std::string_view> schemes) {
  for (std::string_view scheme : schemes)
    if (address.size() > scheme.size() && StartsWithNoCase(address, scheme)) return true;
  return false;
}

}  // namespace ink
