#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The longest run of input characters that an error message quotes before it cuts.
inline constexpr std::size_t kMaxQuotedChars = 40;

// Input made safe to print on one line of a terminal: valid UTF-8 characters stand as they
// are; a backslash becomes "\\"; tab, line feed and carriage return become "\t", "\n" and
// "\r"; other control characters (C0, DEL, C1), the direction controls that would reorder
// the rest of the line (U+202A-U+202E, U+2066-U+2069) and bytes that are no valid UTF-8
// become "\xNN", one per byte. Past maxChars characters of input the rest is replaced with
// "...".
std::string EscapeInput(std::string_view text, std::size_t maxChars);

// Whether text is valid UTF-8: no overlong forms, surrogates or code points past U+10FFFF.
bool IsValidUtf8(std::string_view text);

// EscapeInput(text, kMaxQuotedChars) in single quotes, with a quote inside written "\'".
std::string QuoteInput(std::string_view text);
