/*
 * Decides which message texts are acceptable for a failure number and aborts on any other.
 * RequireTableFailure picks the rule by number. Where the text is fixed but for the path it
 * compares whole strings; 211, 215 and 220 go to matchers that peel off a fixed head and tail and
 * test what is left. Nothing is kept between calls.
 */
#include "table_failure_check.h"

#include <cstring>
#include <string>

#include "fuzz_check.h"

namespace kestrel::fuzz {
namespace {

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// The size test must come first: on a shorter text the subtraction would wrap and substr would
// throw.
bool EndsWith(std::string_view s, std::string_view p) {
  return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

bool IsOperation(std::string_view op) {
  return op == "FieldNo" || op == "FieldType" || op == "FieldLen" || op == "FieldDec";
}

// "Field: " NAME " [" T "] in " path " is not a valid field type.", where NAME
// is a stored name (at most 11 bytes, no NUL) and T a letter outside CDFLMN.
bool IsBadFieldType(std::string_view m, std::string_view path) {
  const std::string tail = " in " + std::string(path) + " is not a valid field type.";
  if (!StartsWith(m, "Field: ") || !EndsWith(m, tail)) return false;
  // If head and tail share their blank, the length wraps to npos and mid runs to the end of the
  // message, where the bracket test rejects it.
  std::string_view mid = m.substr(7, m.size() - 7 - tail.size());
  if (mid.size() < 4 || mid.substr(mid.size() - 4, 2) != " [" || mid.back() != ']') return false;
  char type = mid[mid.size() - 2];
  std::string_view name = mid.substr(0, mid.size() - 4);
  // strchr also finds the terminating NUL, so a zero type byte has to be let through before the
  // call.
  return (type == 0 || std::strchr("CDFLMN", type) == nullptr) && name.size() <= 11 &&
         name.find('\0') == std::string_view::npos;
}

// "No database in use [" OP "()]  WorkArea = 1"
bool IsNoDatabase(std::string_view m) {
  constexpr std::string_view head = "No database in use [", tail = "()]  WorkArea = 1";
  return StartsWith(m, head) && EndsWith(m, tail) && m.size() > head.size() + tail.size() &&
         IsOperation(m.substr(head.size(), m.size() - head.size() - tail.size()));
}

// "Invalid field number. [" OP "(" N ")]" with N a field number in decimal.
bool IsBadFieldNumber(std::string_view m) {
  constexpr std::string_view head = "Invalid field number. [";
  if (!StartsWith(m, head) || !EndsWith(m, ")]")) return false;
  // The head ends in "[" and the tail starts with ")", so they cannot overlap and this length
  // never wraps.
  std::string_view call = m.substr(head.size(), m.size() - head.size() - 2);
  std::size_t paren = call.find('(');
  if (paren == std::string_view::npos || !IsOperation(call.substr(0, paren)) ||
      call.substr(0, paren) == "FieldNo")
    return false;
  std::string_view digits = call.substr(paren + 1);
  // Three digits keep value at 999 or less, so it cannot overflow; "0" passes, "07" and "256" do
  // not.
  if (digits.empty() || digits.size() > 3 || (digits.size() > 1 && digits[0] == '0')) return false;
  int value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return value <= 255;
}

}  // namespace

void RequireTableFailure(uint16_t number, std::string_view message, std::string_view path,
                         const ArmedCodes& armed) {
  const std::string p(path);
  // The messages of these two numbers carry no path, so it may be empty for them.
  if (number != 215 && number != 220) {
    KESTREL_FUZZ_REQUIRE(!p.empty() && p[0] == '/', "a failing table is named by its full path");
  }
  const std::string record_form = "File:  " + p + "  [GetDbfRecord]";
  bool ok = false;
  // The first match wins: an armed code equal to a number tested earlier would be judged by that
  // number's form.
  if (number == 2 || number == 3 || number == 5 || number == armed.open) {
    ok = message == "Failure to open " + p + " [OpenDbf]";
  } else if (number == armed.read) {
    ok = message == "Error reading " + p || message == record_form;
  } else if (number == armed.close) {
    ok = message == "Failure to close " + p + " [CloseDbf]";
  } else if (number == 210) {
    ok = message == p + " is not a dBASE database.";
  } else if (number == 211) {
    ok = IsBadFieldType(message, path);
  } else if (number == 213) {
    ok = message == record_form;
  } else if (number == 215) {
    ok = IsNoDatabase(message);
  } else if (number == 220) {
    ok = IsBadFieldNumber(message);
  } else {
    KESTREL_FUZZ_REQUIRE(false, "a failure number the table layer never produces");
  }
  // Printed before the check aborts, so that the offending text is seen.
  if (!ok)
    std::fprintf(stderr, "failure %u: [%.*s]\n", number, static_cast<int>(message.size()),
                 message.data());
  KESTREL_FUZZ_REQUIRE(ok, "a failure message in the form of its number");
}

}  // namespace kestrel::fuzz
