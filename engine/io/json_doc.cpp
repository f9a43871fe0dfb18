/*
 * Parses JSON into one flat array of items in reading order, plus one string that holds every key
 * and text. nlohmann's event reader drives Reader, which appends an item for each value and fills
 * in the end of an object or array when it closes. JsonValue is a document and an index into that
 * array: children start right after their container, and each item's end is the index of its next
 * sibling. A new parse() clears both stores, so values and views taken earlier must not be used
 * after it.
 */
#include "engine/io/json_doc.hpp"

#include <algorithm>
#include <cstddef>
#include <iterator>

namespace cb {

using nlohmann::json;

namespace {

// Walks the text for nlohmann's reader and counts the lines it has consumed.
class LineCountingIterator {
 public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  // The counter is held by pointer because iterators are copied; every copy then moves the same
  // count. That works only for a single pass over the text.
  LineCountingIterator(const char* at, int* line) : at_(at), line_(line) {}
  reference operator*() const { return *at_; }
  LineCountingIterator& operator++() {
    if (*at_ == '\n') ++*line_;
    ++at_;
    return *this;
  }
  LineCountingIterator operator++(int) {
    LineCountingIterator before = *this;
    ++*this;
    return before;
  }
  bool operator==(const LineCountingIterator& other) const { return at_ == other.at_; }

 private:
  const char* at_;
  int* line_;
};

}  // namespace

// Appends each value nlohmann reads to the flat list, with the line it was read on.
class JsonDoc::Reader final : public nlohmann::json_sax<json> {
 public:
  Reader(JsonDoc& doc, const int& line) : doc_(doc), line_(line) {}

  bool null() override {
    push(Kind::Null);
    return true;
  }
  bool boolean(bool v) override {
    push(Kind::Bool).flag = v;
    return true;
  }
  bool number_integer(number_integer_t v) override {
    push(Kind::Int).integer = v;
    return true;
  }
  // nlohmann reports whole numbers without a minus sign here, so 5 is Unsigned and -5 is Int.
  bool number_unsigned(number_unsigned_t v) override {
    push(Kind::Unsigned).natural = v;
    return true;
  }
  bool number_float(number_float_t v, const string_t&) override {
    push(Kind::Float).real = v;
    return true;
  }
  bool string(string_t& v) override {
    const Slice s = store(v);
    push(Kind::String).text = s;
    return true;
  }
  bool binary(binary_t&) override { return refuse("binary values are not JSON", line_); }
  bool start_object(std::size_t) override { return open(Kind::Object); }
  bool start_array(std::size_t) override { return open(Kind::Array); }
  // The key comes before its value, so it is kept until the next push() takes it.
  bool key(string_t& name) override {
    key_ = store(name);
    keyLine_ = line_;
    keyed_ = true;
    return true;
  }
  // Keys are compared when the object closes, as only then are its end and all its members known.
  bool end_object() override { return uniqueKeys(close()); }
  bool end_array() override {
    close();
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    // Keep nlohmann's reason, drop its "[json.exception...] parse error at line, column: ".
    std::string_view what = e.what();
    // The bracketed code spells it "parse_error", so this search finds the message proper. If
    // either mark is missing, the message is kept whole.
    const std::size_t head = what.find("parse error");
    const std::size_t colon = head == std::string_view::npos ? head : what.find(": ", head);
    return refuse(std::string(colon == std::string_view::npos ? what : what.substr(colon + 2)),
                  line_);
  }

  const std::string& error() const { return error_; }
  int errorLine() const { return errorLine_; }

 private:
  Slice store(const std::string& s) {
    // An offset and a length rather than a pointer, since strings_ may move as it grows.
    const Slice slice{static_cast<std::uint32_t>(doc_.strings_.size()),
                      static_cast<std::uint32_t>(s.size())};
    doc_.strings_ += s;
    return slice;
  }
  // Counts the new item in the innermost open container, so count covers direct children only. The
  // end set here is right for a plain value; close() corrects it for containers. The returned
  // reference holds only until the next push, which may move the array.
  Item& push(Kind kind) {
    if (!open_.empty()) ++doc_.items_[open_.back()].count;
    const auto index = static_cast<std::uint32_t>(doc_.items_.size());
    Item& item = doc_.items_.emplace_back();
    item.kind = kind;
    item.end = index + 1;
    // A member takes the line of its key, even if its value starts further down.
    item.line = keyed_ ? keyLine_ : line_;
    if (keyed_) item.key = key_;
    // Without this, the first element of an array would take the key of the array itself.
    keyed_ = false;
    return item;
  }
  bool open(Kind kind) {
    // Checked before the push, so exactly kMaxDepth levels are allowed. The limit also bounds the
    // recursion in toJson().
    if (open_.size() >= JsonDoc::kMaxDepth)
      return refuse("nested deeper than " + std::to_string(JsonDoc::kMaxDepth) + " levels", line_);
    push(kind);
    open_.push_back(static_cast<std::uint32_t>(doc_.items_.size() - 1));
    return true;
  }
  std::uint32_t close() {
    const std::uint32_t index = open_.back();
    open_.pop_back();
    // In [1,[2,3]] the items are the outer array 0, then 1, the inner array 2, and its numbers 3
    // and 4. Both arrays end at 5, while the first number ends at 2, where its sibling starts.
    doc_.items_[index].end = static_cast<std::uint32_t>(doc_.items_.size());
    return index;
  }
  // Small objects pair by pair; big ones sorted, so that a file with many keys stays quick.
  bool uniqueKeys(std::uint32_t object) {
    members_.clear();
    // Stepping to each item's end jumps over nested values, so only the object's own members are
    // gathered.
    for (std::uint32_t m = object + 1; m < doc_.items_[object].end; m = doc_.items_[m].end)
      members_.push_back(m);
    const auto keyOf = [this](std::uint32_t m) { return doc_.text(doc_.items_[m].key); };
    constexpr std::size_t kSmall = 8;
    if (members_.size() <= kSmall) {
      // The outer loop runs over the later member, so the first repeat in file order is the one
      // reported.
      for (std::size_t b = 1; b < members_.size(); ++b)
        for (std::size_t a = 0; a < b; ++a)
          if (keyOf(members_[a]) == keyOf(members_[b])) return twice(members_[b]);
      return true;
    }
    // Equal keys are ordered by index, so the second of a pair is the one further down the file,
    // and its line is the one reported.
    std::sort(members_.begin(), members_.end(), [&](std::uint32_t a, std::uint32_t b) {
      const auto ka = keyOf(a), kb = keyOf(b);
      return ka != kb ? ka < kb : a < b;
    });
    const auto same = std::adjacent_find(members_.begin(), members_.end(),
                                         [&](auto a, auto b) { return keyOf(a) == keyOf(b); });
    return same == members_.end() || twice(*(same + 1));
  }
  bool twice(std::uint32_t member) {
    const Item& item = doc_.items_[member];
    return refuse("key '" + std::string(doc_.text(item.key)) + "' is given twice", item.line);
  }
  // Returning false from an event makes nlohmann stop, so parsing ends at the first refusal.
  bool refuse(std::string reason, int line) {
    error_ = std::move(reason);
    errorLine_ = line;
    return false;
  }

  JsonDoc& doc_;
  const int& line_;
  std::vector<std::uint32_t> open_;
  std::vector<std::uint32_t> members_;
  Slice key_;
  int keyLine_ = 0;
  bool keyed_ = false;
  std::string error_;
  int errorLine_ = 0;
};

bool JsonDoc::parse(std::string_view text) {
  items_.clear();
  strings_.clear();
  // A guess of one item for eight characters, to save regrowth; the array still grows if there are
  // more.
  items_.reserve(text.size() / 8);
  int line = 1;
  Reader reader(*this, line);
  const LineCountingIterator first(text.data(), &line);
  const LineCountingIterator last(text.data() + text.size(), &line);
  // The last two arguments make the reader refuse anything after the first value and skip
  // comments.
  const bool ok = json::sax_parse(first, last, &reader, json::input_format_t::json, true, true);
  errorLine_ = ok ? 0 : reader.errorLine();
  error_ = ok ? std::string() : reader.error();
  // Drops what was read before the error, so a failed parse leaves no half-filled list.
  if (!ok) items_.clear();
  return ok;
}

// A value without a document is of no kind: size() and line() give 0, texts are empty and find()
// gives an empty value, so lookups can be chained without a check after each.
bool JsonValue::isObject() const {
  return doc_ && doc_->items_[index_].kind == JsonDoc::Kind::Object;
}
bool JsonValue::isArray() const {
  return doc_ && doc_->items_[index_].kind == JsonDoc::Kind::Array;
}
bool JsonValue::isString() const {
  return doc_ && doc_->items_[index_].kind == JsonDoc::Kind::String;
}

std::size_t JsonValue::size() const {
  return isObject() || isArray() ? doc_->items_[index_].count : 0;
}

int JsonValue::line() const { return doc_ ? doc_->items_[index_].line : 0; }

std::string_view JsonValue::key() const {
  return doc_ ? doc_->text(doc_->items_[index_].key) : std::string_view();
}

std::string_view JsonValue::string() const {
  return isString() ? doc_->text(doc_->items_[index_].text) : std::string_view();
}

// Looks through the direct members one by one. Keys are unique after a successful parse, so the
// first match is the only one.
JsonValue JsonValue::find(std::string_view key) const {
  if (isObject())
    for (JsonValue m : *this)
      if (m.key() == key) return m;
  return {};
}

JsonValue::Iterator JsonValue::begin() const {
  // Values inside a value follow it; other values have none.
  return isObject() || isArray() ? Iterator(doc_, index_ + 1) : end();
}

JsonValue::Iterator JsonValue::end() const {
  return Iterator(doc_, doc_ ? doc_->items_[index_].end : 0);
}

json JsonValue::toJson() const {
  if (!doc_) return json();
  const JsonDoc::Item& item = doc_->items_[index_];
  switch (item.kind) {
    case JsonDoc::Kind::Null: return nullptr;
    case JsonDoc::Kind::Bool: return item.flag;
    case JsonDoc::Kind::Int: return item.integer;
    case JsonDoc::Kind::Unsigned: return item.natural;
    case JsonDoc::Kind::Float: return item.real;
    case JsonDoc::Kind::String: return std::string(string());
    case JsonDoc::Kind::Array: {
      json out = json::array();
      out.get_ref<json::array_t&>().reserve(item.count);
      for (JsonValue e : *this) out.push_back(e.toJson());
      return out;
    }
    case JsonDoc::Kind::Object: {
      json out = json::object();
      for (JsonValue m : *this) out.emplace(std::string(m.key()), m.toJson());
      return out;
    }
  }
  return json();
}

// A line of 0 or less is left out: "a.json:3: message" becomes "a.json: message".
std::string located(std::string_view file, int line, std::string_view message) {
  std::string out(file);
  if (line > 0) out += ":" + std::to_string(line);
  out += ": ";
  out += message;
  return out;
}

}  // namespace cb
