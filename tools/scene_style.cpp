/*
 * Rewrites JSON that may carry comments into one fixed layout, and refuses text it cannot parse.
 * The text passes through three stages: Lexer cuts it into tokens, Parser builds a tree of Items
 * and Nodes with the comments attached, and Writer prints that tree. Tokens and tree hold views
 * into the input instead of copies, so the input must outlive them, and keys and scalars come out
 * exactly as written. The first problem found while lexing or parsing is thrown as a Refusal,
 * which styleSceneText turns into a line number and a message. styleSceneFile adds reading and
 * comparing, and leaves the file on disk untouched.
 */
#include "tools/scene_style.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <optional>
#include <sstream>
#include <utility>

namespace cb {

namespace {

constexpr std::size_t kWidth = 100;  // the repository's line limit
constexpr int kOneLineDepth = 3;     // brackets deep a one-line value may go
constexpr std::string_view kIndent = "  ";

struct Token {
  enum Kind : std::uint8_t { Open, Close, Colon, Comma, String, Literal, Comment, End };
  Kind kind = End;
  std::string_view text;
  int line = 0;
  int breaks = 0;  // line breaks since the token before
};

// Node and Item contain each other; a vector may be declared over a type that is still incomplete,
// which breaks the cycle.
struct Item;

struct Node {
  char open = 0;  // '{' or '[', or 0 for a string or literal
  std::string_view scalar;
  std::vector<Item> items;
  std::vector<std::string_view> closingComments;  // after the last item

  char close() const { return open == '{' ? '}' : ']'; }
};

struct Item {
  bool blankBefore = false;
  std::vector<std::string_view> comments;  // on their own lines, before the item
  std::string_view key;                    // with its quotes; empty in an array
  Node value;
  std::string_view trailing;  // a comment at the end of the item's last line
};

// Thrown by Lexer and Parser and caught in styleSceneText. It does not derive from std::exception,
// so a handler for that type would miss it.
struct Refusal {
  int line;
  std::string reason;
};

// Columns a line takes: UTF-8 continuation bytes add none.
std::size_t width(std::string_view s) {
  return static_cast<std::size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Follows the JSON number grammar and must consume the whole word. "01" fails because a leading 0
// ends the integer part, leaving i at 1 of 2; "1." and "-" fail because digits() finds nothing to
// take.
bool isNumber(std::string_view s) {
  std::size_t i = 0;
  const auto digits = [&] {
    const std::size_t from = i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
    return i > from;
  };
  if (i < s.size() && s[i] == '-') ++i;
  if (i < s.size() && s[i] == '0')
    ++i;
  else if (!digits())
    return false;
  if (i < s.size() && s[i] == '.') {
    ++i;
    if (!digits()) return false;
  }
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (!digits()) return false;
  }
  return i == s.size();
}

class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  // The list always finishes with an End token, which Parser relies on to look ahead without a
  // bounds check.
  std::vector<Token> tokens() {
    std::vector<Token> out;
    for (;;) {
      Token t = next();
      out.push_back(t);
      if (t.kind == Token::End) return out;
    }
  }

 private:
  Token next() {
    int breaks = 0;
    while (at_ < text_.size() && std::string_view(" \t\r\n").find(text_[at_]) != npos) {
      if (text_[at_] == '\n') ++breaks, ++line_;
      ++at_;
    }
    Token t;
    // Taken after the whitespace but before the token is read, so an error in a comment spanning
    // several lines names the line where it starts.
    t.line = line_;
    t.breaks = breaks;
    if (at_ == text_.size()) return t;
    const std::size_t from = at_;
    const char c = text_[at_];
    if (c == '{' || c == '[') {
      t.kind = Token::Open, ++at_;
    } else if (c == '}' || c == ']') {
      t.kind = Token::Close, ++at_;
    } else if (c == ':') {
      t.kind = Token::Colon, ++at_;
    } else if (c == ',') {
      t.kind = Token::Comma, ++at_;
    } else if (c == '"') {
      t.kind = Token::String, string();
    } else if (c == '/' && text_.substr(at_, 2) == "//") {
      t.kind = Token::Comment;
      // The line break stays unread so that the next call counts it. A carriage return before it
      // is dropped from the comment's text.
      at_ = std::min(text_.find('\n', at_), text_.size());
      while (at_ > from && text_[at_ - 1] == '\r') --at_;
    } else if (c == '/' && text_.substr(at_, 2) == "/*") {
      t.kind = Token::Comment;
      const std::size_t end = text_.find("*/", at_ + 2);
      if (end == npos) throw Refusal{t.line, "a /* comment is never closed"};
      // Breaks inside the comment move the line number on but do not enter the next token's count,
      // so a comment right after the closing mark still counts as on the same line.
      line_ += static_cast<int>(std::count(text_.begin() + at_, text_.begin() + end, '\n'));
      at_ = end + 2;
    } else {
      t.kind = Token::Literal;
      // Takes the longest run of word characters before judging it, so "12abc" is refused as one
      // word instead of being split into a number and a leftover.
      while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) ||
                                    std::string_view("+-.").find(text_[at_]) != npos))
        ++at_;
      if (at_ == from) throw Refusal{t.line, "unexpected '" + std::string(1, c) + "'"};
      const std::string_view word = text_.substr(from, at_ - from);
      if (word != "true" && word != "false" && word != "null" && !isNumber(word))
        throw Refusal{t.line, "'" + std::string(word) + "' is not a JSON value"};
    }
    t.text = text_.substr(from, at_ - from);
    return t;
  }

  // Starts with at_ on the opening quote and ends just past the closing one. Escapes are checked
  // but not decoded, since the text is printed back as it came.
  void string() {
    const int line = line_;
    for (++at_; at_ < text_.size(); ++at_) {
      const auto c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        ++at_;
        return;
      }
      if (c < 0x20) break;
      if (c != '\\') continue;
      if (++at_ == text_.size()) break;
      const char e = text_[at_];
      if (e == 'u') {
        const std::string_view hex = text_.substr(at_ + 1, 4);
        if (hex.size() < 4 || !std::all_of(hex.begin(), hex.end(), [](char h) {
              return std::isxdigit(static_cast<unsigned char>(h));
            }))
          throw Refusal{line, "a \\u escape needs four hex digits"};
        // Stops on the last hex digit; the loop's own step then moves past it.
        at_ += 4;
      } else if (std::string_view("\"\\/bfnrt").find(e) == npos) {
        throw Refusal{line, "unknown escape '\\" + std::string(1, e) + "' in a string"};
      }
    }
    throw Refusal{line, "a string is not closed on its line"};
  }

  static constexpr std::size_t npos = std::string_view::npos;
  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
};

class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  // The file: comments above the top value, the value, and comments below it.
  Item file(std::vector<std::string_view>& footer) {
    Item top;
    comments(top);
    top.value = value(top);
    trailing(top);
    while (peek().kind == Token::Comment) footer.push_back(take().text);
    if (peek().kind != Token::End) throw Refusal{peek().line, "text after the end of the file"};
    return top;
  }

 private:
  const Token& peek() const { return tokens_[at_]; }
  // Never steps past the End token, so peek() stays valid however often this is called.
  const Token& take() { return tokens_[at_ == tokens_.size() - 1 ? at_ : at_++]; }

  // Comments on lines of their own go above the item; one that shares a line with what came
  // before ends that line.
  void comments(Item& item) {
    while (peek().kind == Token::Comment) item.comments.push_back(take().text);
  }
  void trailing(Item& item) {
    if (peek().kind == Token::Comment && peek().breaks == 0 && item.trailing.empty())
      item.trailing = take().text;
  }

  // Reads one value, recursing through containers. Comments found ahead of the value, even between
  // a key and its value, go to the owner, because a Node has no place for them and they are
  // printed above the whole item.
  Node value(Item& owner) {
    comments(owner);
    const Token& t = take();
    Node n;
    if (t.kind == Token::String || t.kind == Token::Literal) {
      n.scalar = t.text;
      return n;
    }
    if (t.kind != Token::Open) throw Refusal{t.line, expected("a value", t)};
    // Bounds the recursion here and, since they walk the same tree, in oneLine and Writer too: the
    // 129th open bracket is refused.
    if (++depth_ > kMaxDepth) throw Refusal{t.line, "nested too deep"};
    n.open = t.text[0];
    // Comments on their own lines between a value and its comma go with what follows.
    std::vector<std::string_view> carried;
    // Zero can mean "no comma" because lines are numbered from 1.
    int commaLine = 0;  // of the comma after the last item, while one is waiting for an item
    // Starts true so that a first item needs no comma before it. In "[1 2]" no comma follows the
    // 1, so more is false when the 2 turns up and it is refused.
    for (bool more = true;;) {
      Item item;
      // Two line breaks make one blank line, and a longer run still sets just this flag, so
      // several blank lines shrink to one. The first item in a container never gets one.
      item.blankBefore = !n.items.empty() && peek().breaks > 1;
      item.comments = std::exchange(carried, {});
      comments(item);
      if (peek().kind == Token::Close) {
        if (peek().text[0] != n.close()) throw Refusal{peek().line, expected(n.close(), peek())};
        if (commaLine) throw Refusal{commaLine, "a ',' before the closing bracket"};
        // No item follows these comments, so the container keeps them, including those carried
        // over from after the last value.
        n.closingComments = std::move(item.comments);
        take();
        break;
      }
      if (!more)
        throw Refusal{peek().line, expected("',' or '" + std::string(1, n.close()) + "'", peek())};
      if (n.open == '{') {
        const Token& key = take();
        if (key.kind != Token::String) throw Refusal{key.line, expected("a key", key)};
        item.key = key.text;
        comments(item);
        if (take().kind != Token::Colon)
          throw Refusal{key.line, "expected ':' after the key " + std::string(key.text)};
      }
      item.value = value(item);
      trailing(item);
      while (peek().kind == Token::Comment) carried.push_back(take().text);
      more = peek().kind == Token::Comma;
      commaLine = more ? take().line : 0;
      // A comment after the comma on the same line still belongs to the item before it. If
      // comments were already carried, it joins them instead, which keeps their order.
      if (more && carried.empty()) trailing(item);
      n.items.push_back(std::move(item));
    }
    --depth_;
    return n;
  }

  static std::string expected(std::string_view what, const Token& got) {
    return "expected " + std::string(what) + ", got " +
           (got.kind == Token::End ? std::string("the end of the file")
                                   : "'" + std::string(got.text) + "'");
  }
  static std::string expected(char close, const Token& got) {
    return expected("'" + std::string(1, close) + "'", got);
  }

  static constexpr int kMaxDepth = 128;
  std::vector<Token> tokens_;
  std::size_t at_ = 0;
  int depth_ = 0;
};

// The value on one line, if it may go on one line at all.
std::optional<std::string> oneLine(const Node& n, int depth = 1) {
  if (!n.open) return std::string(n.scalar);
  // Scalars returned above use up no depth: [[[1]]] reaches depth 3 and passes, while a fourth
  // bracket gives up.
  if (depth > kOneLineDepth || !n.closingComments.empty()) return std::nullopt;
  std::string out(1, n.open);
  for (const Item& item : n.items) {
    if (item.blankBefore || !item.comments.empty() || !item.trailing.empty()) return std::nullopt;
    // This applies at every level, so an object holding a non-empty array of objects is opened up
    // as well.
    if (n.open == '[' && item.value.open == '{') return std::nullopt;
    const auto value = oneLine(item.value, depth + 1);
    // An early stop for values that are already too wide. It leaves out keys and separators still
    // to be added; the exact test, with the starting column, is in Writer::value.
    if (!value || width(out) + width(*value) > kWidth) return std::nullopt;
    if (&item != &n.items.front()) out += ", ";
    if (!item.key.empty()) out.append(item.key).append(": ");
    out += *value;
  }
  return out += n.close();
}

class Writer {
 public:
  std::string take() { return std::move(out_); }

  void item(const Item& item, int depth, bool last) {
    if (item.blankBefore) out_ += '\n';
    for (std::string_view c : item.comments) indent(depth).append(c) += '\n';
    indent(depth);
    std::size_t column = depth * kIndent.size();
    if (!item.key.empty()) {
      out_.append(item.key).append(": ");
      column += width(item.key) + 2;
    }
    // The comma is handed down so that it lands before the trailing comment; after a // comment it
    // would become part of that comment.
    value(item.value, depth, column, last ? "" : ",");
    if (!item.trailing.empty()) out_.append("  ").append(item.trailing);
    out_ += '\n';
  }

 private:
  std::string& indent(int depth) {
    for (int i = 0; i < depth; ++i) out_ += kIndent;
    return out_;
  }

  // The column is where the value starts, after indent and key. At depth 1 the key "pos" with its
  // quotes gives 2 + 5 + 2 = 9, leaving 90 columns for the value and one for its comma. A scalar
  // is written however long it is, as it cannot be broken.
  void value(const Node& n, int depth, std::size_t column, std::string_view comma) {
    const auto line = oneLine(n);
    if (line && (!n.open || column + width(*line) + comma.size() <= kWidth)) {
      out_.append(*line).append(comma);
      return;
    }
    out_ += n.open;
    out_ += '\n';
    if (fills(n)) {
      rows(n, depth + 1);
    } else {
      for (const Item& i : n.items) item(i, depth + 1, &i == &n.items.back());
    }
    for (std::string_view c : n.closingComments) indent(depth + 1).append(c) += '\n';
    indent(depth) += n.close();
    out_ += comma;
  }

  // An array of plain values too long for one line fills rows instead of taking one each.
  static bool fills(const Node& n) {
    return n.open == '[' && std::all_of(n.items.begin(), n.items.end(), [](const Item& i) {
             return !i.value.open && !i.blankBefore && i.comments.empty() && i.trailing.empty();
           });
  }

  void rows(const Node& n, int depth) {
    const std::size_t start = depth * kIndent.size();
    std::size_t column = start;
    for (const Item& i : n.items) {
      const bool last = &i == &n.items.back();
      const std::size_t need = width(i.value.scalar) + (last ? 0 : 1);
      // The extra 1 is the space between values. At column 95 a four-character value with its
      // comma needs 95 + 1 + 5 = 101, so it starts a new row. The first test lets a value wider
      // than the limit take a row of its own instead of leaving an empty one.
      if (column > start && column + 1 + need > kWidth) {
        out_ += '\n';
        column = start;
      }
      if (column == start)
        indent(depth);
      else
        out_ += ' ', ++column;
      out_.append(i.value.scalar).append(last ? "" : ",");
      column += need;
    }
    out_ += '\n';
  }

  std::string out_;
};

}  // namespace

// All lexing finishes before parsing starts, so a bad token late in the text is reported ahead of
// a misplaced bracket earlier on. The text is assigned after both succeed, so it stays empty on
// refusal.
StyledText styleSceneText(std::string_view text) {
  StyledText result;
  try {
    std::vector<std::string_view> footer;
    const Item top = Parser(Lexer(text).tokens()).file(footer);
    Writer writer;
    writer.item(top, 0, true);
    result.text = writer.take();
    for (std::string_view c : footer) result.text.append(c) += '\n';
  } catch (const Refusal& r) {
    result.errorLine = r.line;
    result.error = r.reason;
  }
  return result;
}

std::vector<std::filesystem::path> contentFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(entry.path());
  // Directory iteration has no specified order; sorting makes runs repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

StyledFile styleSceneFile(const std::filesystem::path& file) {
  StyledFile out;
  // Binary mode keeps line endings as stored, so the comparison below is byte for byte: a file
  // with CRLF endings or no final line break differs from the styled text.
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    out.broken = true;
    out.problem = file.string() + ": cannot be read";
    return out;
  }
  std::stringstream text;
  text << in.rdbuf();
  out.text = text.str();
  out.styled = styleSceneText(out.text);
  if (!out.styled.ok()) {
    out.broken = true;
    out.problem =
        file.string() + ":" + std::to_string(out.styled.errorLine) + ": " + out.styled.error;
  } else if (out.styled.text != out.text) {
    out.problem = file.string() + ": not in the content style (run scripts/format-content.sh)";
  }
  return out;
}

}  // namespace cb
