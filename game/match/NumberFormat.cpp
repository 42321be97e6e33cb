/*
 * Turns a float into text by way of decimal digits, so that rounding and layout work on characters
 * and not on binary fractions. FormatNumber settles NaN, infinity and the empty format, then sends
 * a letter with up to two digits to FormatStandard and everything else to FormatPicture. Both take
 * the magnitude through ToDecimal and RoundTo before reading integer and fraction digits, and add
 * the sign last, once it is known whether anything but zero is left. Parsed pictures stay in a
 * static list shared by all calls.
 */
#include "game/match/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "platform/core/ShortestFloatText.h"

namespace stonewall {
namespace {

constexpr int kSignificantDigits = 7;

// A non-negative decimal 0.d1d2d3... x 10^scale; no digits for zero, no trailing zeros.
struct Decimal {
  // The point stands `scale` digits from the left: "125" with scale 4 is 1250, with scale 1 it is
  // 1.25, and with scale -1 it is 0.0125.
  std::string digits;
  int scale = 0;

  bool IsZero() const { return digits.empty(); }

  // The digits left of the point, without leading zeros ("" for none).
  std::string IntegerDigits() const {
    std::string out;
    // Places beyond the stored digits are trimmed zeros and have to be put back; a scale of zero
    // or less gives no digits at all.
    for (int i = 0; i < scale; ++i) out += i < static_cast<int>(digits.size()) ? digits[i] : '0';
    return out;
  }
  // The first `count` digits right of the point.
  std::string FractionDigits(int count) const {
    std::string out;
    for (int i = 0; i < count; ++i) {
      // Negative for the zeros right after the point: 0.05 is "5" with scale -1, so the first two
      // places read index -1 and 0 and give "05".
      const int index = scale + i;
      out += index >= 0 && index < static_cast<int>(digits.size()) ? digits[index] : '0';
    }
    return out;
  }
};

void TrimTrailingZeros(Decimal& d) {
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  // Gives zero a single form, whatever scale the rounding left behind.
  if (d.digits.empty()) d.scale = 0;
}

Decimal ToDecimal(float magnitude) {
  Decimal d;
  if (magnitude == 0.0f) return d;
  char buffer[32];
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
  // libc++ before 14 has no floating-point to_chars; printf rounds the same exact value alike.
  const int length = std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, static_cast<double>(magnitude));
  const std::string_view text(buffer, static_cast<std::size_t>(length));  // "d.dddddde+XX"
#else
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, kSignificantDigits - 1);
  const std::string_view text(buffer, result.ptr - buffer);  // "d.dddddde+XX"
#endif
  const std::size_t e = text.find('e');
  for (char c : text.substr(0, e)) {
    if (c != '.') d.digits += c;
  }
  int exponent = 0;
  const std::string_view exponentText = text.substr(e + 1);
  // from_chars accepts a minus sign but no plus, so a plus is stepped over.
  std::from_chars(exponentText.data() + (exponentText[0] == '+' ? 1 : 0), exponentText.data() + exponentText.size(),
                  exponent);
  // Scientific text has one digit before the point, while Decimal has none: 1250 is 1.250000e+03
  // and gets scale 4.
  d.scale = exponent + 1;
  TrimTrailingZeros(d);
  return d;
}

// Keeps `decimals` digits after the point, the next one rounding half away from zero.
void RoundTo(Decimal& d, int decimals) {
  // Index of the first digit to drop. For 2.96 with one decimal it is 1 + 1 = 2, so the '6'
  // decides and "29" becomes "30", trimmed to "3".
  const int keep = d.scale + decimals;
  if (keep >= static_cast<int>(d.digits.size())) return;
  // A negative index means that a zero stands before the first digit at the deciding place, so
  // 0.004 to one decimal becomes zero; at index 0 the first digit decides, so 0.06 becomes 0.1.
  const bool up = keep >= 0 && d.digits[keep] >= '5';
  d.digits.resize(keep < 0 ? 0 : keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      // The carry ran out of digits, either because all were nines or because none were kept: 9.96
      // to one decimal goes from "99" to "100" with scale 2, which is 10.0.
      d.digits.insert(d.digits.begin(), '1');
      ++d.scale;
    }
  }
  TrimTrailingZeros(d);
}

std::string Grouped(const std::string& digits) {
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    out += digits[i];
    // Groups are counted from the right: in "1250" the '1' has three digits after it and gets the
    // comma.
    const std::size_t fromRight = digits.size() - 1 - i;
    if (fromRight > 0 && fromRight % 3 == 0) out += ',';
  }
  return out;
}

bool IsStandard(std::string_view format) {
  // A lone letter counts as standard too, so "s" is refused by FormatStandard and not copied as a
  // literal; "F100" is too long and is read as a picture.
  if (format.empty() || format.size() > 3) return false;
  const char c = format[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
  for (char digit : format.substr(1)) {
    if (digit < '0' || digit > '9') return false;
  }
  return true;
}

std::string FormatStandard(bool negative, float magnitude, std::string_view format) {
  const char kind = static_cast<char>(format[0] & ~0x20);  // upper case
  if (kind != 'F' && kind != 'N') {
    throw std::invalid_argument("unsupported number format \"" + std::string(format) + "\"");
  }
  int decimals = 2;
  if (format.size() > 1) std::from_chars(format.data() + 1, format.data() + format.size(), decimals);
  Decimal d = ToDecimal(magnitude);
  RoundTo(d, decimals);
  std::string integer = d.IntegerDigits();
  // A value below one has no integer digits, but the standard formats write "0.50", unlike the
  // picture "#.##".
  if (integer.empty()) integer.push_back('0');
  // Tested after rounding, so that -0.04 with "F1" gives "0.0".
  std::string out = negative && !d.IsZero() ? "-" : "";
  out += kind == 'N' ? Grouped(integer) : integer;
  if (decimals > 0) {
    out += '.';
    out += d.FractionDigits(decimals);
  }
  return out;
}

// One piece of a picture.
struct Token {
  enum class Kind { Zero, Hash, Point, Literal } kind;
  std::string text;  // Literal only
};

// Only ever sets `grouping` to true, so the caller passes it in as false.
std::vector<Token> Tokenize(std::string_view format, bool& grouping) {
  std::vector<Token> tokens;
  bool pointSeen = false;
  bool placeholderSeen = false;
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    switch (c) {
      case '0':
      case '#':
        tokens.push_back({c == '0' ? Token::Kind::Zero : Token::Kind::Hash, {}});
        placeholderSeen = true;
        break;
      case '.':
        if (pointSeen) {
          tokens.push_back({Token::Kind::Literal, "."});
        } else {
          tokens.push_back({Token::Kind::Point, {}});
          pointSeen = true;
        }
        break;
      case ',':
        if (pointSeen) {
          tokens.push_back({Token::Kind::Literal, ","});
        } else if (placeholderSeen) {
          // A comma groups only between a digit placeholder and the point; one before the first
          // placeholder is dropped.
          grouping = true;
        }
        break;
      case '\\':
        if (i + 1 < format.size()) tokens.push_back({Token::Kind::Literal, std::string(1, format[++i])});
        break;
      case '\'':
      case '"': {
        const std::size_t end = format.find(c, i + 1);
        // A quote left open runs to the end of the picture.
        const std::size_t stop = end == std::string_view::npos ? format.size() : end;
        tokens.push_back({Token::Kind::Literal, std::string(format.substr(i + 1, stop - i - 1))});
        i = stop;
        break;
      }
      case '%':
      case ';':
        throw std::invalid_argument("unsupported number format \"" + std::string(format) + "\": '" +
                                    std::string(1, c) + "'");
      default:
        tokens.push_back({Token::Kind::Literal, std::string(1, c)});
    }
  }
  return tokens;
}

// A picture's tokens, read once per picture: countdowns format every tenth of a second.
const std::vector<Token>& TokensOf(std::string_view format, bool& grouping) {
  struct Picture {
    std::string format;
    bool grouping = false;
    std::vector<Token> tokens;
  };
  // Grows by one entry for each distinct picture and is not locked. A picture that Tokenize
  // refuses is never stored, so it throws on every call.
  static std::vector<Picture> pictures;
  for (const Picture& picture : pictures) {
    if (picture.format == format) {
      grouping = picture.grouping;
      return picture.tokens;
    }
  }
  Picture picture{std::string(format), false, {}};
  picture.tokens = Tokenize(format, picture.grouping);
  grouping = picture.grouping;
  pictures.push_back(std::move(picture));
  // The reference holds until another new picture is added, which may move the entries;
  // FormatPicture is done with it before that.
  return pictures.back().tokens;
}

std::string FormatPicture(bool negative, float magnitude, std::string_view format) {
  bool grouping = false;
  const std::vector<Token>& tokens = TokensOf(format, grouping);

  // Integer placeholders (and how many of them must show a digit), fraction placeholders
  // (and up to where they must).
  int integerPlaces = 0, integerMinimum = 0, fractionPlaces = 0, fractionMinimum = 0;
  bool inFraction = false;
  for (const Token& token : tokens) {
    if (token.kind == Token::Kind::Point) inFraction = true;
    if (token.kind != Token::Kind::Zero && token.kind != Token::Kind::Hash) continue;
    if (inFraction) {
      ++fractionPlaces;
      // Ends up as the place of the last '0', so a '#' before it is shown as well: "0.#0" always
      // writes two decimals.
      if (token.kind == Token::Kind::Zero) fractionMinimum = fractionPlaces;
    } else {
      ++integerPlaces;
      // Holds the negated position of the first '0' until the total is known: "#00" stores -2,
      // which becomes 3 - 2 + 1 = 2 digits.
      if (token.kind == Token::Kind::Zero && integerMinimum == 0) integerMinimum = -integerPlaces;
    }
  }
  // The first '0' and every placeholder after it show a digit.
  if (integerMinimum < 0) integerMinimum = integerPlaces + integerMinimum + 1;
  const bool hasPlaceholders = integerPlaces + fractionPlaces > 0;

  Decimal d = ToDecimal(magnitude);
  RoundTo(d, fractionPlaces);
  std::string integer = d.IntegerDigits();
  if (static_cast<int>(integer.size()) < integerMinimum) {
    integer.insert(0, integerMinimum - integer.size(), '0');
  }
  std::string fraction = d.FractionDigits(fractionPlaces);
  while (static_cast<int>(fraction.size()) > fractionMinimum && fraction.back() == '0') fraction.pop_back();

  // A picture made only of literals shows nothing of the value, so it gets no sign either.
  std::string out = negative && !d.IsZero() && hasPlaceholders ? "-" : "";
  const int length = static_cast<int>(integer.size());
  auto emitDigit = [&](int index) {
    out += integer[index];
    const int fromRight = length - 1 - index;
    if (grouping && fromRight > 0 && fromRight % 3 == 0) out += ',';
  };
  int integerSeen = 0, fractionSeen = 0;
  inFraction = false;
  for (const Token& token : tokens) {
    switch (token.kind) {
      case Token::Kind::Literal:
        out += token.text;
        break;
      case Token::Kind::Point:
        inFraction = true;
        // Without integer placeholders the integer digits stand before the point.
        if (integerPlaces == 0) {
          for (int i = 0; i < length; ++i) emitDigit(i);
        }
        // Depends on the trimmed fraction: "0.#" writes 2 as "2", without a point.
        if (!fraction.empty()) out += '.';
        break;
      case Token::Kind::Zero:
      case Token::Kind::Hash:
        if (inFraction) {
          // Trimmed places write nothing but are still counted, which keeps later placeholders on
          // their own digits.
          if (fractionSeen < static_cast<int>(fraction.size())) out += fraction[fractionSeen];
          ++fractionSeen;
        } else {
          // Placeholder k stands for the digit integerPlaces-1-k from the right;
          // the first one also takes every digit beyond the placeholders.
          const int fromRight = integerPlaces - 1 - integerSeen;
          // With "00" and 1250 the first placeholder has last = 4 - 1 - 1 = 2 and writes "125",
          // the second writes "0".
          const int last = length - 1 - fromRight;
          for (int i = integerSeen == 0 ? 0 : last; i <= last; ++i) {
            // Negative where the number is shorter than the picture: "###" with 5 leaves its first
            // two places empty.
            if (i >= 0) emitDigit(i);
          }
          ++integerSeen;
        }
        break;
    }
  }
  return out;
}

}  // namespace

std::string FormatNumber(float value, std::string_view format) {
  // These two checks come before the format is read, so even an unsupported format does not throw
  // for them.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (format.empty()) {
    const std::string text = engine::ShortestFloatText(value);
    return text == "-0" ? "0" : text;
  }
  // signbit is also set for -0.0f; the formatters drop that sign through IsZero.
  const bool negative = std::signbit(value);
  const float magnitude = std::fabs(value);
  return IsStandard(format) ? FormatStandard(negative, magnitude, format) : FormatPicture(negative, magnitude, format);
}

}  // namespace stonewall
