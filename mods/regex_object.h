// A regular expression run once over a subject, then asked about its matches and capture groups.
//
// ECMAScript syntax on the standard library's engine in its non-recursive mode, so no subject can
// exhaust the stack. Matching works on the UTF-16 form of the texts, so "." and classes see whole
// characters; case is ignored for ASCII letters. Matches and groups count from 1; positions are
// 0-based byte offsets into the subject, -2 when there is no such match or group.
#pragma once

#include <memory>

#include "core/text.h"

class RegexObject {
 public:
  // Compiles the pattern and runs it over the subject. With quoteMarker, every "#引号" in the
  // pattern stands for a double quote. False when the pattern is rejected (a syntax error, or a
  // back-reference, which the non-recursive engine cannot run) or the run fails.
  bool Create(const Text& pattern, const Text& subject, bool caseSensitive = false,
              bool multiline = true, bool global = true, bool quoteMarker = false);

  // The pattern of the last Create, after the quote replacement.
  Text GetPattern() const;
  // The subject with each match (only the first without global) replaced; "$&", "$1", "$$" and
  // the like refer to the match. Empty before a successful Create.
  Text ReplaceMatches(const Text& replacement) const;
  int MatchCount() const;
  Text MatchText(int n, int* position = nullptr) const;
  // The number of capture groups of the first match; 0 without matches.
  int SubmatchCount() const;
  // Group m of match n; empty when either is missing or the group took no part.
  Text SubmatchText(int n, int m, int* position = nullptr) const;

 private:
  struct Run;
  // Group 0 is the whole match.
  Text GroupText(int n, int group, int* position) const;

  // Copies share the compiled pattern, the subject and the matches, which Create never changes
  // once made.
  std::shared_ptr<const Run> run_;
};
