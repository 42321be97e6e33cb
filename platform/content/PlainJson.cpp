#include "platform/content/internal/PlainJson.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstdint>
#include <string>
#include <system_error>

namespace engine {
namespace {

using nlohmann::json;

class PlainJsonParser {
 public:
  explicit PlainJsonParser(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

  bool Document(json& out) {
    if (!Value(out, 0)) return false;
    SkipSpace();
    // Text left after the value, as in "1 2", makes the document fail.
    return at_ == end_;
  }

 private:
  // Deeper documents go to the general parser, which has no recursion limit of its own to hit here.
  static constexpr int kMaxDepth = 200;

  void SkipSpace() {
    while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
  }

  bool Literal(std::string_view word) {
    // The length is compared first, so that the view does not reach past end_.
    if (static_cast<std::size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word) return false;
    at_ += word.size();
    return true;
  }

  bool Value(json& out, int depth) {
    SkipSpace();
    // The outermost value has depth 0, so a value at depth 200 is still read and one at 201 is
    // refused.
    if (at_ == end_ || depth > kMaxDepth) return false;
    switch (*at_) {
      case '{': return Object(out, depth);
      case '[': return Array(out, depth);
      case '"': {
        std::string text;
        if (!String(text)) return false;
        out = std::move(text);
        return true;
      }
      // The value may be set before the word is checked, because ParsePlainJson discards the
      // result of a failed parse.
      case 't': out = true; return Literal("true");
      case 'f': out = false; return Literal("false");
      case 'n': out = nullptr; return Literal("null");
      default: return Number(out);
    }
  }

  bool Object(json& out, int depth) {
    ++at_;
    out = json::object();
    json::object_t& members = out.get_ref<json::object_t&>();
    SkipSpace();
    if (at_ != end_ && *at_ == '}') {
      ++at_;
      return true;
    }
    while (true) {
      SkipSpace();
      std::string key;
      // A key is required after a comma as well, so {"a":1,} fails here.
      if (at_ == end_ || *at_ != '"' || !String(key)) return false;
      SkipSpace();
      if (at_ == end_ || *at_ != ':') return false;
      ++at_;
      json value;
      if (!Value(value, depth + 1)) return false;
      members.insert_or_assign(std::move(key), std::move(value));  // a repeated key: the last one counts
      SkipSpace();
      if (at_ == end_) return false;
      if (*at_ == '}') {
        ++at_;
        return true;
      }
      if (*at_++ != ',') return false;
    }
  }

  bool Array(json& out, int depth) {
    ++at_;
    out = json::array();
    json::array_t& elements = out.get_ref<json::array_t&>();
    SkipSpace();
    if (at_ != end_ && *at_ == ']') {
      ++at_;
      return true;
    }
    while (true) {
      elements.emplace_back();
      // The recursion writes only into the new last element, so the array does not grow and the
      // reference stays valid until it returns. After a trailing comma, as in [1,], Value meets
      // the ']' and Number refuses it.
      if (!Value(elements.back(), depth + 1)) return false;
      SkipSpace();
      if (at_ == end_) return false;
      if (*at_ == ']') {
        ++at_;
        return true;
      }
      if (*at_++ != ',') return false;
    }
  }

  // Copies unescaped stretches in one piece; run marks where the part not yet copied begins. For
  // a\tb it appends "a", then a tab, then moves run to the "b".
  bool String(std::string& out) {
    ++at_;
    const char* run = at_;
    while (at_ != end_) {
      const auto c = static_cast<unsigned char>(*at_);
      if (c == '"') {
        out.append(run, at_);
        ++at_;
        return true;
      }
      if (c < 0x20 || c >= 0x80) return false;  // faults, and UTF-8 the general parser checks
      if (c != '\\') {
        ++at_;
        continue;
      }
      out.append(run, at_);
      if (++at_ == end_) return false;
      switch (*at_) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        default: return false;  // "\u" and faults
      }
      run = ++at_;
    }
    return false;
  }

  // JSON's number grammar; integers as nlohmann keeps them (signed when negative).
  bool Number(json& out) {
    const char* start = at_;
    const char* p = at_;
    auto digits = [&] {
      const char* first = p;
      while (p != end_ && *p >= '0' && *p <= '9') ++p;
      return p != first;
    };
    const bool negative = p != end_ && *p == '-';
    if (negative) ++p;
    if (p == end_) return false;
    // A leading 0 stands alone: in 01 the number ends after the 0, and the caller then fails on
    // the 1.
    if (*p == '0') {
      ++p;
    } else if (!digits()) {
      return false;
    }
    bool integer = true;
    if (p != end_ && *p == '.') {
      ++p;
      if (!digits()) return false;
      integer = false;
    }
    if (p != end_ && (*p == 'e' || *p == 'E')) {
      ++p;
      if (p != end_ && (*p == '+' || *p == '-')) ++p;
      if (!digits()) return false;
      integer = false;
    }
    at_ = p;
    if (integer && negative) {
      std::int64_t value = 0;
      const auto [last, error] = std::from_chars(start, p, value);
      if (error != std::errc() || last != p) return false;
      out = value;
      return true;
    }
    if (integer) {
      std::uint64_t value = 0;
      const auto [last, error] = std::from_chars(start, p, value);
      // 18446744073709551615 is the largest integer that fits. For a larger one from_chars reports
      // an error, and the parse gives up instead of rounding it to a double.
      if (error != std::errc() || last != p) return false;
      out = value;
      return true;
    }
    double value = 0.0;
    if (!ReadDouble(start, p, value)) return false;  // out of a double's range
    out = value;
    return true;
  }

  // Correctly rounded, as strtod reads it; false out of a double's range.
  static bool ReadDouble(const char* start, const char* end, double& value) {
#if defined(__cpp_lib_to_chars)
    const auto [last, error] = std::from_chars(start, end, value);
    return error == std::errc() && last == end;
#else
    // A standard library without floating-point from_chars (the browser build's).
    const std::string token(start, end);
    // strtod needs a terminated string, hence the copy. errno is cleared because strtod sets it on
    // a range error but does not reset it on success.
    char* last = nullptr;
    errno = 0;
    value = std::strtod(token.c_str(), &last);
    return errno == 0 && last == token.c_str() + token.size();
#endif
  }

  const char* at_;
  const char* end_;
};

}  // namespace

// Assigns out only on success, so after a false result it still holds its old value and the caller
// can parse the text another way.
bool ParsePlainJson(std::string_view text, json& out) {
  json parsed;
  if (!PlainJsonParser(text).Document(parsed)) return false;
  out = std::move(parsed);
  return true;
}

}  // namespace engine
