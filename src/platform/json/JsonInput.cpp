/*
 * Checks outside JSON text before it is parsed and reads files under a size cap. Both checks
 * report through the returned string, where empty means success. The depth check is a single pass
 * with a small state machine and no recursion, so its own stack use does not grow with the
 * nesting.
 */
#include "platform/json/JsonInput.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace ink {

namespace {

// What the current byte is inside of; brackets change the depth only in Plain.
enum class ScanState {
  Plain,
  InString,
  AfterBackslash,  // the next byte is escaped, whatever it is
  InLineComment,
  InBlockComment,
};

std::string TooLarge(size_t maxBytes) { return "larger than " + std::to_string(maxBytes) + " bytes"; }

}  // namespace

std::string JsonInput::CheckDepth(std::string_view text) {
  int depth = 0;
  size_t line = 1;
  size_t lineStart = 0;
  ScanState state = ScanState::Plain;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    switch (state) {
      case ScanState::Plain:
        if (c == '[' || c == '{') {
          // Counted before the comparison: 64 open brackets pass and the 65th is reported, with
          // its column counted in bytes from 1.
          if (++depth > maxDepth)
            return "nested deeper than " + std::to_string(maxDepth) + " levels at line " + std::to_string(line) +
                   ", column " + std::to_string(i - lineStart + 1);
        } else if (c == ']' || c == '}') {
          // A stray closer is a syntax error the parser stops at; not going below 0 keeps the count an upper bound.
          if (depth > 0) --depth;
        } else if (c == '"') {
          state = ScanState::InString;
        } else if (c == '/' && next == '/') {
          state = ScanState::InLineComment;
          ++i;
        } else if (c == '/' && next == '*') {
          state = ScanState::InBlockComment;
          ++i;
        }
        break;
      case ScanState::InString:
        if (c == '\\') state = ScanState::AfterBackslash;
        else if (c == '"') state = ScanState::Plain;
        break;
      case ScanState::AfterBackslash:
        state = ScanState::InString;
        break;
      case ScanState::InLineComment:
        if (c == '\n') state = ScanState::Plain;
        break;
      case ScanState::InBlockComment:
        if (c == '*' && next == '/') {
          state = ScanState::Plain;
          ++i;
        }
        break;
    }
    // Runs in every state, so line breaks inside comments count too. The bytes skipped above are
    // only '/' or '*', so no line break is missed.
    if (c == '\n') {
      ++line;
      lineStart = i + 1;
    }
  }
  return "";
}

std::string JsonInput::ReadFile(const std::filesystem::path& path, size_t maxBytes, std::string& text) {
  text.clear();
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return "no such file";
  if (!std::filesystem::is_regular_file(path, ec)) return "not a regular file";
  // If the size cannot be read, the cap in the loop below still applies.
  if (const auto size = std::filesystem::file_size(path, ec); !ec && size > maxBytes) return TooLarge(maxBytes);
  std::ifstream in(path, std::ios::binary);
  if (!in.is_open()) return "cannot be read";
  // The size read above may be out of date by now: the cap holds for what is actually read.
  std::array<char, 16384> chunk;
  // The last, partial chunk makes read() fail while gcount() is still positive. A file of 20000
  // bytes arrives as 16384, then 3616, and the next attempt yields 0 and ends the loop.
  while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0) {
    text.append(chunk.data(), static_cast<size_t>(in.gcount()));
    if (text.size() > maxBytes) {
      text.clear();
      return TooLarge(maxBytes);
    }
  }
  // Tells a read error from a normal end of file; the partial text is dropped.
  if (in.bad()) {
    text.clear();
    return "cannot be read";
  }
  return "";
}

std::string JsonInput::NumberText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace ink
