// The shared reading, saving and decoding of the web documents and their pictures: what
// counts as a document, which addresses may be used, which bytes are a picture.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/WebDocuments.h"
#include "platform/draw/Label.h"
#include "platform/draw/Texture.h"
#include "platform/files/Files.h"
#include "tests/support/TempDirectory.h"
#include "WebTestSupport.h"

namespace {

using test_support::TempDirectory;

using web::DocumentFault;

// Feeds fixed texts, files, addresses and picture bytes to the web:: functions and checks both
// what is accepted and how the rest is refused. Most tests are tables: a loop runs each row
// through the function under test and names the row in the failure message, so one bad row does
// not hide the others. The document tests go from parsing text in memory to saving and reading
// files in a temporary writable directory. bytesOf turns a text into the byte vector that
// saveDocument takes, keeping embedded NULs because it copies by iterator.
std::vector<char> bytesOf(const std::string& text) { return std::vector<char>(text.begin(), text.end()); }

// ---- documents ---------------------------------------------------------------------------

TEST(WebDocumentText, OnlyAnArrayOfObjectsWithStringFieldsIsADocument) {
  // Each row is parsed with this one key and field list, so only the text decides the fault. The
  // row with a NUL gives its length, 18, because a plain literal would end after the 15 characters
  // before the NUL.
  const std::vector<const char*> fields = {"icon", "ituneslink"};
  struct Case {
    const char* name;
    std::string text;
    DocumentFault fault;
    // Compared only when a document came back; in the rows with a fault the 0 is a filler.
    std::size_t entries;
  } cases[] = {
      {"empty file", "", DocumentFault::Short, 0},
      {"two bytes", "{}", DocumentFault::Short, 0},
      {"three bytes, parsed but without the key", "{ }", DocumentFault::NoKey, 0},
      {"not JSON", "<html>Service unavailable</html>", DocumentFault::NotJson, 0},
      {"cut short", R"({"singlegame":[{"icon":"http://a/b.png","ituneslink":"x"})", DocumentFault::NotJson, 0},
      {"text after the document", R"({"singlegame":[]} trailing)", DocumentFault::NotJson, 0},
      {"NUL inside", std::string("{\"singlegame\":[\0]}", 18), DocumentFault::NotJson, 0},
      {"an array at the top", R"([{"icon":"a","ituneslink":"b"}])", DocumentFault::NoKey, 0},
      {"another key", R"({"moregame":[]})", DocumentFault::NoKey, 0},
      {"key holds an object", R"({"singlegame":{"icon":"a","ituneslink":"b"}})", DocumentFault::NotArray, 0},
      {"key holds a string", R"({"singlegame":"none"})", DocumentFault::NotArray, 0},
      {"entry is a string", R"({"singlegame":["http://a/b.png"]})", DocumentFault::BadEntry, 0},
      {"field is a number", R"({"singlegame":[{"icon":7,"ituneslink":"b"}]})", DocumentFault::BadEntry, 0},
      {"field missing", R"({"singlegame":[{"icon":"a"}]})", DocumentFault::BadEntry, 0},
      {"second entry bad", R"({"singlegame":[{"icon":"a","ituneslink":"b"},null]})", DocumentFault::BadEntry, 0},
      {"empty array", R"({"singlegame":[]})", DocumentFault::None, 0},
      {"two entries, other members ignored",
       R"({"status":1,"singlegame":[{"icon":"a","ituneslink":"b","n":3},{"icon":"c","ituneslink":"d"}]})",
       DocumentFault::None, 2},
  };
  for (const Case& c : cases) {
    web::DocumentRead read = web::parseDocument(c.text, "singlegame", fields);
    EXPECT_EQ(read.fault, c.fault) << c.name;
    // A document is present exactly when the fault is None, so callers may test either one.
    EXPECT_EQ(read.document.has_value(), c.fault == DocumentFault::None) << c.name;
    // The expectation above does not end the test, so the optional is checked again before it is
    // dereferenced.
    if (read.document) {
      EXPECT_EQ(read.document->entries.size(), c.entries) << c.name;
    }
  }
}

TEST(WebDocumentText, FieldsComeInTheOrderAskedForWithTheirWholeText) {
  std::string text = R"({"moregame":[{"appname":"Pizza \"Chef\"","icon":"http://h/i.png","ituneslink":"market://x\u0000y"}]})";
  web::DocumentRead read = web::parseDocument(text, "moregame", {"icon", "ituneslink", "appname"});
  ASSERT_TRUE(read.document);
  ASSERT_EQ(read.document->entries.size(), 1u);
  const auto& entry = read.document->entries[0];
  EXPECT_EQ(entry[0], "http://h/i.png");
  EXPECT_EQ(entry[1], std::string("market://x\0y", 12));  // an embedded NUL is kept, not cut
  EXPECT_EQ(entry[2], "Pizza \"Chef\"");
}

TEST(WebDocumentText, TakesNoMoreEntriesThanAskedAndDoesNotLookPastThem) {
  std::string text = R"({"moregame":[)";
  // Each entry ends in a comma, so the 7 added after the loop becomes a valid 151st element, a
  // number where an object is due. Reading that far would give BadEntry; with the limit of 100 the
  // last entry taken is number 99, "i99".
  for (int i = 0; i < 150; ++i) text += R"({"icon":"i)" + std::to_string(i) + R"(","ituneslink":"l","appname":"n"},)";
  text += "7]}";  // a bad entry beyond the ones taken
  web::DocumentRead read = web::parseDocument(text, "moregame", {"icon", "ituneslink", "appname"}, 100);
  ASSERT_TRUE(read.document);
  ASSERT_EQ(read.document->entries.size(), 100u);
  EXPECT_EQ(read.document->entries[99][0], "i99");
}

// The limit counts characters, not bytes. The three-byte row holds 1 + 3 + 3 bytes, and a limit of
// 2 keeps the first four. Bytes that form no whole character count one each, so "ab" and a broken
// two-byte tail cut to 3 keeps just the lead byte. One literal is split in two because the letter
// a would otherwise be read as another hex digit of the escape.
TEST(WebDocumentText, ShownTextsAreCutToWhatTheirLabelsShowOnACharacterBoundary) {
  struct Case {
    const char* name;
    std::string text;
    std::size_t characters;
    std::string cut;
  } cases[] = {
      {"shorter", "Pizza", 28, "Pizza"},
      {"as long", "abcd", 4, "abcd"},
      {"longer", "abcdef", 4, "abcd"},
      {"two-byte characters", "\xc3\xa9\xc3\xa9\xc3\xa9", 2, "\xc3\xa9\xc3\xa9"},
      {"three-byte characters", "a\xe6\x97\xa5\xe6\x9c\xac", 2, "a\xe6\x97\xa5"},
      {"four-byte characters", "\xf0\x9f\x8d\x95\xf0\x9f\x8d\x94", 1, "\xf0\x9f\x8d\x95"},
      {"stray continuation bytes count one each", "\x80\x80\x80\x80", 3, "\x80\x80\x80"},
      {"a lead byte cut off at the end", "ab\xe6\x97", 3, "ab\xe6"},
      {"a lead byte without its continuation", "\xe6" "a\xe6\x97\xa5", 2, "\xe6" "a"},
      {"empty", "", 28, ""},
  };
  for (const Case& c : cases) {
    const std::string cut = web::cutToCharacters(c.text, c.characters);
    EXPECT_EQ(cut, c.cut) << c.name;
    // An upper bound, since a text shorter than its limit comes back as it is.
    EXPECT_LE(std::size_t(platform::utf8Length(cut)), c.characters) << c.name;  // as the label counts them
  }

  // What the more-games list reads of an app name.
  const std::string name = std::string(40, 'x');
  // The same 40 characters go into the link and the app name, so a difference between the two
  // results can only come from which field they are in.
  web::DocumentRead read = web::parseDocument(R"({"moregame":[{"icon":"i","ituneslink":")" + name + R"(","appname":")" +
                                                  name + R"("}]})",
                                              "moregame", {"icon", "ituneslink", "appname"});
  ASSERT_TRUE(read.document);
  EXPECT_EQ(read.document->entries[0][1], name);  // a link is not a shown text
  // This shows a cut only while kMaxShownTextCharacters is below 40; a larger limit needs a longer
  // name above.
  EXPECT_EQ(read.document->entries[0][2], std::string(web::kMaxShownTextCharacters, 'x'));
}

TEST(WebDocumentText, DeepNestingIsNoDocumentAndNoCrash) {
  // Far deeper than a parser working on the call stack survives.
  std::string deep = R"({"singlegame":)" + std::string(300'000, '[') + std::string(300'000, ']') + "}";
  // The brackets balance, so the text is well-formed JSON. The outermost array is the key's value
  // and the next one its single entry, which is why the fault is BadEntry and not NotJson.
  web::DocumentRead read = web::parseDocument(deep, "singlegame", {"icon"});
  EXPECT_EQ(read.fault, DocumentFault::BadEntry);  // its one entry is an array, not an object
  EXPECT_FALSE(read.document);
}

// saveDocument and readDocument take bare file names and resolve them in the writable directory,
// which is shared by the whole process. The fixture points it at a temporary folder for one test
// and then puts the old one back.
class WebDocumentFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // Read before the directory is changed: TearDown runs even when the assertion below fails, and
    // needs the old value by then.
    previous_ = platform::writableDirectory();
    ASSERT_TRUE(platform::setWritableDirectory(dir_.path()));
  }
  void TearDown() override { platform::setWritableDirectory(previous_); }
  // As a member it outlives TearDown, so the writable directory has been switched back before this
  // object is destroyed.
  TempDirectory dir_;
  std::string previous_;
};

TEST_F(WebDocumentFiles, ASavedBodyIsReadBackByteForByte) {
  // The tail holds a line ending, which a text-mode write or read could translate, and a byte that
  // is not valid UTF-8.
  std::string body = std::string(R"({"singlegame":[{"icon":"http://a/1.png","ituneslink":"l"}]})") + "\r\n\xff";
  auto path = web::saveDocument("singlegame.json", bytesOf(body));
  ASSERT_TRUE(path);
  EXPECT_EQ(*path, dir_.file("singlegame.json"));
  EXPECT_EQ(platform::readFileText(*path), body);
  // The trailing bytes make it no JSON document: read back, it is refused whole.
  EXPECT_EQ(web::readDocument("singlegame.json", "singlegame", {"icon", "ituneslink"}).fault, DocumentFault::NotJson);

  // Saved over the longer body from above. Were old bytes left after these 17, the text would no
  // longer parse.
  ASSERT_TRUE(web::saveDocument("singlegame.json", bytesOf(R"({"singlegame":[]})")));
  web::DocumentRead read = web::readDocument("singlegame.json", "singlegame", {"icon", "ituneslink"});
  EXPECT_TRUE(read.document);
  EXPECT_EQ(read.path, *path);
  // A missing file has no fault of its own: it reads as an empty text, which is Short.
  EXPECT_EQ(web::readDocument("missing.json", "singlegame", {"icon"}).fault, DocumentFault::Short);
}

TEST_F(WebDocumentFiles, AFileThatCannotBeWrittenIsReportedAndNothingIsLeftBehind) {
  std::filesystem::create_directory(dir_.file("moregame.json"));  // the name is taken by a folder
  EXPECT_FALSE(web::saveDocument("moregame.json", bytesOf(R"({"moregame":[]})")));
  // A name that leads out of the writable directory is refused as well, although its body could be
  // written.
  EXPECT_FALSE(web::saveDocument("../moregame.json", bytesOf("{}")));
  std::size_t files = 0;
  // The iterator does not descend into folders, so it meets just the names directly in the
  // directory; the folder made above counts as one.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1u);  // the folder only: no temporary file stays
}

// ---- addresses ---------------------------------------------------------------------------

TEST(WebAddresses, OnlyBoundedHttpAddressesAreFetchedAndLinksAreBoundedData) {
  struct Case {
    std::string text;
    bool webAddress;
    bool storeLink;
  } cases[] = {
      {"http://example.org/icon.png", true, true},
      {"https://cdn.example.org:8443/a/b.png?x=1", true, true},
      {"market://details?id=com.example.pizza", false, true},
      {"javascript:alert(1)", false, true},  // a link is only ever handed over as data
      {"file:///etc/passwd", false, true},
      {"ftp://example.org/x.png", false, true},
      {"HTTP://EXAMPLE.ORG/X.PNG", false, true},
      {"http://", false, true},
      {"http:///path", false, true},
      {"http://exa mple.org/a.png", false, true},
      {"http://example.org/a.png\n", false, false},
      {std::string("http://example.org/\0.png", 24), false, false},
      {"", false, false},
      {"http://example.org/" + std::string(web::kMaxAddressLength, 'a'), false, false},
      {"http://example.org/" + std::string(web::kMaxAddressLength - 19, 'a'), true, true},
  };
  for (const Case& c : cases) {
    // The rows include a line break and a NUL, so the failure message shows them through
    // printable().
    EXPECT_EQ(web::isWebAddress(c.text), c.webAddress) << web::printable(c.text);
    EXPECT_EQ(web::isStoreLink(c.text), c.storeLink) << web::printable(c.text);
  }
  // Just the escape byte becomes a question mark; the visible characters after it stay.
  EXPECT_EQ(web::printable("a\x1b[2Jb"), "a?[2Jb");
  EXPECT_EQ(web::printable(std::string(300, 'x')).size(), 203u);
}

// ---- pictures ----------------------------------------------------------------------------

std::string withAnnouncedSize(std::string png, std::uint32_t width, std::uint32_t height) {
  // A PNG holds its width at bytes 16 to 19 and its height at 20 to 23, highest byte first, so the
  // text must have at least 24 bytes. For 5000, which is 0x1388, the four bytes are 00 00 13 88.
  for (int i = 0; i < 4; ++i) {
    png[std::size_t(16 + i)] = char((width >> (24 - 8 * i)) & 0xff);
    png[std::size_t(20 + i)] = char((height >> (24 - 8 * i)) & 0xff);
  }
  return png;
}

TEST(WebPictures, OnlyBytesThatDecodeWithinTheSizeLimitBecomeATexture) {
  const std::string png = web_test::pngPicture(40, 30, {200, 10, 10, 255});
  platform::Image image(20, 10);
  auto jpeg = image.encode(platform::ImageFormat::JPEG);
  ASSERT_TRUE(jpeg);
  // The two good pictures differ in size, 40 x 30 and 20 x 10, so mixed-up results would show. The
  // announced 2^31 does not fit a signed 32-bit int, which tests the limit beyond plainly large
  // numbers.
  struct Case {
    const char* name;
    std::string bytes;
    bool texture;
    int width;
    int height;
  } cases[] = {
      {"PNG", png, true, 40, 30},
      {"JPEG", std::string(jpeg->begin(), jpeg->end()), true, 20, 10},
      {"empty body", "", false, 0, 0},
      {"an HTML page", "<html><body>404</body></html>", false, 0, 0},
      {"PNG cut short", png.substr(0, png.size() / 2), false, 0, 0},
      {"PNG announcing 5000 x 10", withAnnouncedSize(png, 5000, 10), false, 0, 0},
      {"PNG announcing 2^31 x 2^31", withAnnouncedSize(png, 0x80000000u, 0x80000000u), false, 0, 0},
      {"JPEG start only", "\xff\xd8\xff", false, 0, 0},
  };
  for (const Case& c : cases) {
    platform::HttpResponse response;
    // The response counts as a success in each row, so a refusal comes from the bytes.
    response.succeeded = true;
    response.body.assign(c.bytes.begin(), c.bytes.end());
    // The address ends in .png for the JPEG row too: the format has to be found in the body.
    response.url = "http://example.org/picture.png";
    auto texture = web::decodePicture(response, web::kIconPicture);
    EXPECT_EQ(bool(texture), c.texture) << c.name;
    if (texture) {
      EXPECT_EQ(texture->pixelWidth(), c.width) << c.name;
      EXPECT_EQ(texture->pixelHeight(), c.height) << c.name;
    }
  }
}

}  // namespace
