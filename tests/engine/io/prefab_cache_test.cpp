/*
 * Covers the reading of JSON files: a cache that hands out the same parsed document while a file
 * is unchanged, and JsonDoc, which knows the line of its values. The cache tests compare document
 * pointers, as equal pointers show that nothing was parsed again.
 */
#include <gtest/gtest.h>

#include "engine/io/json_file.hpp"
#include "io_fixture.hpp"

namespace {

TEST(PrefabCache, AFileIsParsedOnceUntilItChanges) {
  TempContent content;
  content.prefab("cone", R"({"object": {"name": "Cone"}})");
  const auto file = content.dir() / "prefabs/cone.json";
  const cb::JsonFile first = cb::readJsonFileCached(file);
  // The detour through '..' leads to the same file and must find the document the plain path gave.
  const cb::JsonFile again = cb::readJsonFileCached(content.dir() / "prefabs/../prefabs/cone.json");
  ASSERT_NE(first.doc, nullptr);
  EXPECT_EQ(first.doc, again.doc);
  // The uncached reader parses anew, which shows that the two pointers above are equal because of
  // the cache.
  EXPECT_NE(cb::readJsonFile(file).doc, first.doc);
  content.prefab("cone", R"({"object": {"name": "Traffic cone"}})");
  const cb::JsonFile changed = cb::readJsonFileCached(file);
  ASSERT_NE(changed.doc, nullptr);
  EXPECT_NE(changed.doc, first.doc);
  EXPECT_EQ(changed.doc->root().find("object").find("name").string(), "Traffic cone");
}

TEST(PrefabCache, MissingAndMalformedFilesAreToldApart) {
  TempContent content;
  content.prefab("bad", "{\n\n  \"object\": nope}");
  const cb::JsonFile bad = cb::readJsonFileCached(content.dir() / "prefabs/bad.json");
  EXPECT_EQ(bad.doc, nullptr);
  EXPECT_FALSE(bad.missing);
  EXPECT_EQ(bad.error, (content.dir() / "prefabs/bad.json").generic_string() +
                           ":3: syntax error while parsing value - invalid literal; last read: "
                           "'\"object\": no'");
  const cb::JsonFile none = cb::readJsonFileCached(content.dir() / "prefabs/none.json");
  EXPECT_EQ(none.doc, nullptr);
  EXPECT_TRUE(none.missing);
}

TEST(JsonDoc, KnowsTheLineOfEveryValueAndKey) {
  cb::JsonDoc doc;
  ASSERT_TRUE(
      doc.parse("// lines\n{\"a\": 1,\n /* two\n lines */ \"b\": [\n  {\"c\": true},\n  \"d\"]}"));
  const cb::JsonValue root = doc.root();
  EXPECT_EQ(root.line(), 2);
  EXPECT_EQ(root.find("a").line(), 2);
  const cb::JsonValue b = root.find("b");
  EXPECT_EQ(b.line(), 4);
  ASSERT_EQ(b.size(), 2u);
  const cb::JsonValue first = *b.begin();
  EXPECT_EQ(first.line(), 5);
  EXPECT_EQ(first.find("c").line(), 5);
  EXPECT_EQ((*++b.begin()).line(), 6);
  // c lies one level down, inside the list, and find looks no further than the object's own keys.
  EXPECT_FALSE(root.find("c"));
}

TEST(JsonDoc, GivesBackTheValuesAsNlohmannValues) {
  cb::JsonDoc doc;
  const char* text = R"({"i": -3, "u": 18446744073709551615, "f": 2.5, "s": "x", "n": null,
    "t": true, "list": [1, [2, 3], {"k": "v"}], "empty": {}})";
  ASSERT_TRUE(doc.parse(text));
  EXPECT_EQ(doc.root().toJson(), nlohmann::json::parse(text));
  // nlohmann holds 1 and 1.0 to be equal, so the comparison above would not notice a changed
  // number type.
  EXPECT_TRUE(doc.root().find("i").toJson().is_number_integer());
  EXPECT_TRUE(doc.root().find("f").toJson().is_number_float());
}

TEST(JsonDoc, AKeyGivenTwiceIsRefusedAtItsSecondLine) {
  cb::JsonDoc doc;
  std::string many = "{";
  for (int i = 0; i < 40; ++i) many += "\"k" + std::to_string(i) + "\": 1,\n";
  EXPECT_TRUE(doc.parse(many + "\"last\": 0}"));
  EXPECT_FALSE(doc.parse(many + "\"k7\": 0}"));
  EXPECT_EQ(doc.errorLine(), 41);
  EXPECT_EQ(doc.error(), "key 'k7' is given twice");
  // The same doc parsed well just before; the failure must leave nothing of that to read.
  EXPECT_FALSE(doc.root());
}

}  // namespace
