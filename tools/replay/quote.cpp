/*
 * Decodes UTF-8 one character at a time, and builds on that a validity check and an escaper for
 * showing input in messages. SequenceLength alone judges what is valid: its length tells both
 * loops how far to advance, while its 0 makes IsValidUtf8 fail but EscapeInput write one byte in
 * hex and go on.
 */
#include "tools/replay/quote.h"

namespace {

// The length of the valid UTF-8 sequence at the start of text, 0 when there is none.
// Overlong forms, surrogates and code points past U+10FFFF are invalid.
std::size_t SequenceLength(std::string_view text, char32_t& codePoint) {
  // text must not be empty; both callers loop only while bytes are left.
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  char32_t lowest = 0;
  if (lead < 0x80) {
    codePoint = lead;
    return 1;
  }
  // C0 and C1 could only start overlong forms of ASCII, so two-byte leads begin at C2.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    lowest = 0x80;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    lowest = 0x800;
    codePoint = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    lowest = 0x10000;
    codePoint = lead & 0x07;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return 0;
    // Each further byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
    codePoint = codePoint << 6 | (next & 0x3F);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  // The lead byte alone does not rule these out: E0 80 80 decodes to 0, below 0x800, and F4 90 80
  // 80 to 0x110000.
  if (codePoint < lowest || surrogate || codePoint > 0x10FFFF) return 0;
  return length;
}

void AppendByteEscape(std::string& out, unsigned char byte) {
  constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xF];
}

// Characters a terminal acts on rather than shows, and the direction controls, which reorder
// what follows them on the line.
bool MustEscape(char32_t codePoint) {
  return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F) ||
         (codePoint >= 0x202A && codePoint <= 0x202E) ||
         (codePoint >= 0x2066 && codePoint <= 0x2069);
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  while (!text.empty()) {
    char32_t codePoint = 0;
    const std::size_t length = SequenceLength(text, codePoint);
    if (length == 0) return false;
    text.remove_prefix(length);
  }
  return true;
}

std::string EscapeInput(std::string_view text, std::size_t maxChars) {
  std::string out;
  std::size_t chars = 0;
  while (!text.empty()) {
    // Tested only while input remains, so a text of exactly maxChars characters gets no dots. An
    // invalid byte counts as one character.
    if (chars++ == maxChars) return out + "...";
    char32_t codePoint = 0;
    const std::size_t length = SequenceLength(text, codePoint);
    if (length == 0) {
      AppendByteEscape(out, static_cast<unsigned char>(text[0]));
      text.remove_prefix(1);
      continue;
    }
    if (codePoint == '\\') {
      out += "\\\\";
    } else if (codePoint == '\t') {
      out += "\\t";
    } else if (codePoint == '\n') {
      out += "\\n";
    } else if (codePoint == '\r') {
      out += "\\r";
    } else if (MustEscape(codePoint)) {
      // Escaped byte by byte as encoded, not as a code point: U+202E becomes \xE2\x80\xAE.
      for (std::size_t i = 0; i < length; ++i) {
        AppendByteEscape(out, static_cast<unsigned char>(text[i]));
      }
    } else {
      out.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
  return out;
}

std::string QuoteInput(std::string_view text) {
  std::string out = "'";
  for (const char c : EscapeInput(text, kMaxQuotedChars)) {
    // Backslashes of the input are already doubled here, so the one added cannot be mistaken for
    // one of them.
    if (c == '\'') out += '\\';
    out += c;
  }
  return out + "'";
}
