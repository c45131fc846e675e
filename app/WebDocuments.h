#pragma once
// The maker's three web documents and the pictures they point to, fetched, saved and read
// the same way by their three owners: the featured game of the home screen (FeaturedGame),
// the web poster (RingAlert) and the more-games list (RingAlert_MoreGame).
//
//   connectivity test -> GET host + path -> document callback -> body saved in the writable
//   directory -> that file read back and parsed -> one GET per picture -> picture decoded in
//   memory into a texture
//
// The web is outside input, so every step here is defensive:
//  - No request is ever sent while the web-service host (configuration "webservice.host")
//    is empty: the game is offline then, whatever the connectivity test says.
//  - A document is saved atomically (a failed write keeps the old file) and read back whole.
//    A file of 2 bytes or fewer, a text that is not JSON, a missing key, a key that is not an
//    array, or an entry that is not an object whose wanted fields are all strings: all of
//    these are "no document". Only the entries the parser found are read.
//  - Texts the player sees (the more-games list's app names) are cut while the document is
//    read to what their labels show (kMaxShownTextCharacters), on a character boundary, so
//    that a document of absurdly long names costs no more than its bytes to read.
//  - Picture addresses are fetched only when they are http or https addresses of bounded
//    length without blanks or control characters; store links are only ever handed to the
//    host as data, and only when bounded and free of control characters (any other link
//    from a document is kept as "").
//  - A picture is downloaded with a byte cap and is a texture only when its bytes decode
//    (PNG or JPEG) within the size its popup shows it at (PictureLimit: checked before any
//    pixel memory is taken); anything else is a failed response, with one log line naming
//    the address.
//
// Responses are delivered on the game thread; each owner holds a platform::HttpOwner so
// that nothing of a released owner runs.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/draw/Texture.h"
#include "platform/net/HttpClient.h"

namespace platform {
class Sprite;
}

namespace web {

// One web service: its path on the maker's host and the file its document is saved as.
struct Service {
  const char* path;
  const char* fileName;
};

inline constexpr Service kFeaturedGameService{"/webservice/api/singlegame/20", "singlegame.json"};
inline constexpr Service kPosterService{"/webservice/api/banner/20", "bannerFile.json"};
inline constexpr Service kMoreGamesService{"/webservice/api/moregames/20", "moregame.json"};

// The tag the poster and the list put on their document requests.
inline constexpr const char* kRequestTag = "GET test1";

// A saved document of this many bytes or fewer is no document.
inline constexpr std::size_t kShortDocumentBytes = 2;
// The most characters (code points) of a document's text shown to the player: what an app
// name's label shows in its box of the more-games list.
inline constexpr std::size_t kMaxShownTextCharacters = 28;
// The fields whose texts the player sees.
inline constexpr const char* kShownTextFields[] = {"appname"};

// Longest address or store link taken from a document.
inline constexpr std::size_t kMaxAddressLength = 2048;

// What a picture from the web may be: its largest side in pixels (its popup shows it at its
// own size, so about what the popup's place for it holds) and the most bytes its download
// may have (more than the pixels of the largest picture take in a PNG).
struct PictureLimit {
  int maxSide;
  std::size_t maxBytes;
};
// The featured game's icon and the more-games icons: places of about 128 pixels.
inline constexpr PictureLimit kIconPicture{256, std::size_t(1) << 20};
// The poster: a 950 x 700 picture (700 x 950 in portrait), drawn at the screen's scale.
inline constexpr PictureLimit kPosterPicture{1024, std::size_t(6) << 20};

// ---- where to ask ------------------------------------------------------------------------

// The configured web-service host ("" when none: offline).
std::string serviceHost();
// The address of a service's document: host + path; "" when no host is configured or the
// result is not a web address.
std::string documentAddress(const Service& service);
// The gate of every document request: the host's connectivity test answers true and a
// web-service host is configured. The connectivity test is asked first, as the game always
// does before a web request.
bool canFetch();

// ---- what may be used --------------------------------------------------------------------

// An http:// or https:// address with a host part, at most kMaxAddressLength bytes, without
// blanks, control characters or NULs.
bool isWebAddress(std::string_view address);
// A store link the host may be handed: not empty, at most kMaxAddressLength bytes, no
// control characters or NULs (any scheme: the host opens it, the game never runs it).
bool isStoreLink(std::string_view link);
// The text for a log line: at most 200 characters, control characters shown as '?'.
std::string printable(std::string_view text);
// The first `maxCharacters` characters of UTF-8 text, never splitting a character's bytes (a
// malformed byte counts as one character, as the labels count it).
std::string cutToCharacters(std::string_view text, std::size_t maxCharacters);

// ---- responses ---------------------------------------------------------------------------

// The three log lines of a failed response.
void logFailedResponse(const platform::HttpResponse& response);

// ---- documents ---------------------------------------------------------------------------

// Saves a response body as the named file of the writable directory, atomically. Returns
// the full path, or nullopt (logged) when the file cannot be written.
std::optional<std::string> saveDocument(const std::string& fileName, const std::vector<char>& body);

// A document read back from its file: the wanted string fields of each entry of one key,
// in document order, each entry's fields in the order they were asked for.
struct Document {
  std::vector<std::vector<std::string>> entries;
};

// Why there is no document: the response failed or could not be saved, or the saved file
// is none.
enum class DocumentFault { None, NotReceived, NotSaved, Short, NotJson, NoKey, NotArray, BadEntry };

struct DocumentRead {
  std::optional<Document> document;  // empty: no document
  DocumentFault fault = DocumentFault::None;
  std::string path;                  // the file read (writable directory + name)
};

// Reads the named file of the writable directory and takes the array under `key`: every
// entry must be an object whose `fields` are all strings, or the whole file is no document.
// The texts of kShownTextFields come cut to kMaxShownTextCharacters.
// At most `maxEntries` entries are taken (the rest are not looked at).
DocumentRead readDocument(const std::string& fileName, std::string_view key,
                          const std::vector<const char*>& fields,
                          std::size_t maxEntries = static_cast<std::size_t>(-1));
// The same on a text in memory (what the file held).
DocumentRead parseDocument(std::string_view text, std::string_view key,
                           const std::vector<const char*>& fields,
                           std::size_t maxEntries = static_cast<std::size_t>(-1));

// What every owner does with its document's response, in one: a failed response is logged
// and is no document (NotReceived); the body is saved as the service's file (NotSaved when it
// cannot be); the saved file is read back and the entries under `key` taken, as readDocument
// does. With an empty key the document is saved and not read (NoKey): the owner has no entry
// to look for. The read's path is the saved file's.
DocumentRead takeDocument(const platform::HttpResponse& response, const Service& service, std::string_view key,
                          const std::vector<const char*>& fields,
                          std::size_t maxEntries = static_cast<std::size_t>(-1));

// ---- pictures ----------------------------------------------------------------------------

// Sends the GET of a picture, its body capped at the limit's bytes.
void requestPicture(const std::string& url, const PictureLimit& limit, platform::HttpCallback callback,
                    const platform::HttpOwner* owner);
// Decodes a picture response body into a new texture (not in the texture cache); null, with
// one log line naming the address, when the bytes are no PNG or JPEG, declare a side over the
// limit, hold less than their declared size needs, or do not decode.
platform::RefPtr<platform::Texture> decodePicture(const platform::HttpResponse& response, const PictureLimit& limit,
                                                  const std::string& name = "");

// The sprite shows the whole texture: its picture and its content size become the texture's.
void showTexture(platform::Sprite* sprite, platform::Texture* texture);

}  // namespace web
