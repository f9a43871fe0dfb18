#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace cb {

class JsonDoc;

/// A value of a JsonDoc: a small handle, valid while its document lives. An empty handle
/// stands for a member that is not there.
class JsonValue {
 public:
  class Iterator;

  JsonValue() = default;
  explicit operator bool() const { return doc_ != nullptr; }

  bool isObject() const;
  bool isArray() const;
  bool isString() const;
  /// Members of an object or elements of a list; 0 for other values.
  std::size_t size() const;
  /// The line of a member's key, else the line on which the value was read.
  int line() const;
  /// A member's key; empty for values that are not members.
  std::string_view key() const;
  /// A string's text; empty for other values.
  std::string_view string() const;
  /// The first member named `key`, or an empty handle.
  JsonValue find(std::string_view key) const;
  /// Members of an object or elements of a list, in file order.
  Iterator begin() const;
  Iterator end() const;
  /// The same value as an nlohmann value, for the field decoders.
  nlohmann::json toJson() const;

 private:
  friend class JsonDoc;
  JsonValue(const JsonDoc* doc, std::uint32_t index) : doc_(doc), index_(index) {}

  const JsonDoc* doc_ = nullptr;
  std::uint32_t index_ = 0;
};

/// A parsed JSON text (comments allowed), read with nlohmann's reader into one flat list of
/// values that also holds the line of every value and key, so that a loader can say where a
/// value it refuses was written. Flat because scene files are big: a tree of nlohmann values
/// costs more to build and free than reading the text itself.
class JsonDoc {
 public:
  /// Objects and lists nested deeper than this are refused: loaders walk them recursively.
  static constexpr std::size_t kMaxDepth = 128;

  /// Returns false for malformed text (or a key given twice); errorLine() and error() then
  /// say where and why.
  bool parse(std::string_view text);

  /// The top value; an empty handle before a successful parse.
  JsonValue root() const { return items_.empty() ? JsonValue() : JsonValue(this, 0); }
  int errorLine() const { return errorLine_; }
  const std::string& error() const { return error_; }

 private:
  friend class JsonValue;
  class Reader;

  enum class Kind : std::uint8_t { Null, Bool, Int, Unsigned, Float, String, Object, Array };
  struct Slice {
    std::uint32_t at;
    std::uint32_t size;
  };
  // A value followed by the values inside it, up to `end`.
  struct Item {
    Kind kind = Kind::Null;
    bool flag = false;
    int line = 0;
    std::uint32_t end = 0;
    std::uint32_t count = 0;
    Slice key{};
    union {
      std::int64_t integer = 0;
      std::uint64_t natural;
      double real;
      Slice text;
    };
  };

  std::string_view text(Slice s) const { return std::string_view(strings_).substr(s.at, s.size); }

  std::vector<Item> items_;
  std::string strings_;  // keys and strings, back to back
  int errorLine_ = 0;
  std::string error_;
};

class JsonValue::Iterator {
 public:
  Iterator(const JsonDoc* doc, std::uint32_t index) : doc_(doc), index_(index) {}
  JsonValue operator*() const { return JsonValue(doc_, index_); }
  Iterator& operator++() {
    index_ = doc_->items_[index_].end;
    return *this;
  }
  bool operator==(const Iterator& other) const { return index_ == other.index_; }

 private:
  const JsonDoc* doc_;
  std::uint32_t index_;
};

/// "file:line: message", or "file: message" when the line is not known.
std::string located(std::string_view file, int line, std::string_view message);

}  // namespace cb
