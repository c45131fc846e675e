/*
 * Fetches, checks, stores and parses JSON lists from a web service, and turns picture downloads
 * into textures. A response goes through takeDocument, which saves the body and then parses the
 * saved file rather than the bytes in memory. Both reading entry points end in parseInPlace, which
 * yields either a full set of entries or a fault, never a partial list. The address and text
 * checks stand alone, and callers apply them to the strings they take out of a document.
 */
#include "app/WebDocuments.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cstdint>
#include <span>

#include "app/AdmobHelper.h"
#include "platform/config/Config.h"
#include "platform/draw/Sprite.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"

using namespace platform;

namespace web {

namespace {

bool hasControlCharacter(std::string_view text) {
  // Read as unsigned: where char is signed, the bytes of UTF-8 text from 0x80 up would be negative
  // and pass for control characters.
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) return true;
  }
  return false;
}

bool isShownText(const char* field) {
  // Wrapped in a string_view so that the texts are compared, not the pointers.
  for (const char* shown : kShownTextFields) {
    if (std::string_view(shown) == field) return true;
  }
  return false;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

}  // namespace

// ---- where to ask ----------------------------------------------------------------------------

std::string serviceHost() { return config().get(config_keys::kWebServiceHost); }

std::string documentAddress(const Service& service) {
  std::string host = serviceHost();
  if (host.empty()) return {};
  std::string address = host + service.path;
  // Checked after joining, so the length limit covers host and path together and a host without a
  // scheme is refused.
  return isWebAddress(address) ? address : std::string();
}

bool canFetch() {
  if (!AdmobHelper::isInternetConnected()) return false;
  return !serviceHost().empty();
}

// ---- what may be used ------------------------------------------------------------------------

bool isWebAddress(std::string_view address) {
  if (address.size() > kMaxAddressLength) return false;
  std::string_view rest;
  if (startsWith(address, "http://")) {
    rest = address.substr(7);
  } else if (startsWith(address, "https://")) {
    rest = address.substr(8);
  } else {
    return false;
  }
  if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
  for (unsigned char c : address) {
    if (c <= 0x20 || c == 0x7f) return false;  // blanks, control characters, NUL
  }
  return true;
}

bool isStoreLink(std::string_view link) {
  // A space passes here, since hasControlCharacter starts below 0x20, while isWebAddress refuses
  // it.
  return !link.empty() && link.size() <= kMaxAddressLength && !hasControlCharacter(link);
}

std::string printable(std::string_view text) {
  constexpr std::size_t kMaxShown = 200;
  std::string out;
  // Counted in bytes: a text of 250 bytes gives its first 200 and three dots, 203 in all, which is
  // what the reserve allows for.
  std::size_t shown = text.size() < kMaxShown ? text.size() : kMaxShown;
  out.reserve(shown + 3);
  for (std::size_t i = 0; i < shown; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    out.push_back(c < 0x20 || c == 0x7f ? '?' : char(c));
  }
  if (shown < text.size()) out += "...";
  return out;
}

std::string cutToCharacters(std::string_view text, std::size_t maxCharacters) {
  std::size_t at = 0;
  for (std::size_t characters = 0; at < text.size() && characters < maxCharacters; ++characters) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    // The high bits of the lead byte give the sequence length: 0xC3 >> 5 is 6, so two bytes. A
    // stray continuation byte such as 0xA9 matches no pattern and counts as one.
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : (lead >> 3) == 0x1e ? 4 : 1;
    // A sequence cut off by the end of the text counts as one byte, which also keeps the loop
    // below from reading past the end.
    if (at + length > text.size()) length = 1;
    for (std::size_t k = 1; k < length; ++k) {
      // Setting the length to 1 also ends this loop, as k is then no longer below it.
      if ((static_cast<unsigned char>(text[at + k]) & 0xc0) != 0x80) length = 1;  // malformed: the lead alone
    }
    // For the bytes 61 C3 A9 the position goes 0, 1, 3, so a limit of one character keeps 61 and a
    // limit of two keeps all three bytes.
    at += length;
  }
  return std::string(text.substr(0, at));
}

// ---- responses -------------------------------------------------------------------------------

void logFailedResponse(const HttpResponse& response) {
  FC_LOG("onHttpRequestCompleted - Response code: %lu", static_cast<unsigned long>(response.responseCode));
  FC_LOG("onHttpRequestCompleted - Response failed");
  FC_LOG("onHttpRequestCompleted - Error buffer: %s", printable(response.errorText).c_str());
}

// ---- documents -------------------------------------------------------------------------------

std::optional<std::string> saveDocument(const std::string& fileName, const std::vector<char>& body) {
  std::optional<std::string> path = writablePath(fileName);
  if (!path) return std::nullopt;
  if (!writeFileAtomically(*path, body.data(), body.size())) {
    FC_WARN("the web document %s could not be saved", fileName.c_str());
    return std::nullopt;
  }
  return path;
}

namespace {

// Parses the text in place (its strings are decoded where they stand: a document takes no
// second copy of its texts) and takes the array under `key`.
DocumentRead parseInPlace(std::string& text, std::string_view key, const std::vector<const char*>& fields,
                          std::size_t maxEntries) {
  DocumentRead read;
  // Also catches the empty text that a missing file gives, before the parser sees it.
  if (text.size() <= kShortDocumentBytes) {
    read.fault = DocumentFault::Short;
    return read;
  }
  // Iterative parsing: a document nested a million levels deep costs memory, not the stack.
  // The text ends at its size or at a NUL, whichever comes first, as a text in memory does.
  rapidjson::Document json;
  // The parser writes into the text, and the strings of json point into it. The text must
  // therefore outlive json and no longer holds the original document afterwards.
  json.ParseInsitu<rapidjson::kParseIterativeFlag>(text.data());
  if (json.HasParseError()) {
    FC_WARN("web document: not JSON (%s at %zu)", rapidjson::GetParseError_En(json.GetParseError()),
            json.GetErrorOffset());
    read.fault = DocumentFault::NotJson;
    return read;
  }
  if (!json.IsObject()) {
    read.fault = DocumentFault::NoKey;
    return read;
  }
  // The name is passed with its length and refers to the key's bytes without copying them, so the
  // key needs no closing NUL.
  auto member = json.FindMember(rapidjson::Value(key.data(), rapidjson::SizeType(key.size())));
  if (member == json.MemberEnd()) {
    read.fault = DocumentFault::NoKey;
    return read;
  }
  if (!member->value.IsArray()) {
    read.fault = DocumentFault::NotArray;
    return read;
  }
  const auto& array = member->value;
  Document document;
  rapidjson::SizeType count = array.Size();
  // The comparison is made in the wider type, so the default limit leaves the count as it is, and
  // the cast only happens to a value already below the count.
  if (maxEntries < count) count = rapidjson::SizeType(maxEntries);
  document.entries.reserve(count);
  for (rapidjson::SizeType i = 0; i < count; ++i) {
    const auto& entry = array[i];
    if (!entry.IsObject()) {
      // One bad entry drops the whole list: the entries gathered so far sit in the local document,
      // which is not handed over. Entries beyond the limit are not checked.
      read.fault = DocumentFault::BadEntry;
      return read;
    }
    std::vector<std::string> values;
    values.reserve(fields.size());
    for (const char* field : fields) {
      auto found = entry.FindMember(field);
      if (found == entry.MemberEnd() || !found->value.IsString()) {
        read.fault = DocumentFault::BadEntry;
        return read;
      }
      // The stored length is used so that a NUL escaped inside a string does not shorten it. The
      // value is copied out below because the parsed buffer does not outlive the caller.
      const std::string_view text(found->value.GetString(), found->value.GetStringLength());
      values.push_back(isShownText(field) ? cutToCharacters(text, kMaxShownTextCharacters) : std::string(text));
    }
    document.entries.push_back(std::move(values));
  }
  // Reached only when each entry taken has passed. An empty array also gets here and gives a
  // document with no entries and no fault, which differs from having no document.
  read.document = std::move(document);
  return read;
}

}  // namespace

DocumentRead parseDocument(std::string_view text, std::string_view key, const std::vector<const char*>& fields,
                           std::size_t maxEntries) {
  // Parsing in place needs a buffer it may overwrite, and the caller's view is read-only.
  std::string copy(text);
  return parseInPlace(copy, key, fields, maxEntries);
}

DocumentRead readDocument(const std::string& fileName, std::string_view key, const std::vector<const char*>& fields,
                          std::size_t maxEntries) {
  std::optional<std::string> path = writablePath(fileName);
  if (!path) {
    DocumentRead read;
    // Having no writable path is reported like a missing or nearly empty file, and the read's path
    // stays empty.
    read.fault = DocumentFault::Short;
    return read;
  }
  std::string text = readFileText(*path);  // empty when the file is missing
  DocumentRead read = parseInPlace(text, key, fields, maxEntries);
  // Set after parsing, because parseInPlace returns a fresh result without a path. It is filled in
  // even when the read failed.
  read.path = *path;
  return read;
}

DocumentRead takeDocument(const platform::HttpResponse& response, const Service& service, std::string_view key,
                          const std::vector<const char*>& fields, std::size_t maxEntries) {
  DocumentRead read;
  if (!response.succeeded) {
    logFailedResponse(response);
    // Returns before saving, so the file from an earlier fetch stays as it was.
    read.fault = DocumentFault::NotReceived;
    return read;
  }
  const std::optional<std::string> path = saveDocument(service.fileName, response.body);
  if (!path) {
    read.fault = DocumentFault::NotSaved;
    return read;
  }
  FC_LOG("Path= %s", path->c_str());
  // Tested only after the save, so the file is updated even when there is nothing to look up.
  if (key.empty()) {
    read.fault = DocumentFault::NoKey;
  } else {
    read = readDocument(service.fileName, key, fields, maxEntries);
  }
  // Set last for both branches: the empty-key branch has no path yet, and the assignment in the
  // other replaced the whole result.
  read.path = *path;
  return read;
}

// ---- pictures --------------------------------------------------------------------------------

void requestPicture(const std::string& url, const PictureLimit& limit, HttpCallback callback,
                    const HttpOwner* owner) {
  // Only the byte limit applies to the download; the side limit is checked later, in
  // decodePicture, so both calls should get the same limit.
  httpClient().get(url, std::move(callback), {}, owner, limit.maxBytes);
}

RefPtr<Texture> decodePicture(const HttpResponse& response, const PictureLimit& limit, const std::string& name) {
  // A view of the body's bytes, not a copy, so the response must live until decoding is done.
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(response.body.data());
  PictureFault fault = PictureFault::None;
  // The side limit goes into the decoder itself, and the fault it reports is used only for the log
  // line below.
  std::optional<Image> image = Image::decode(std::span(bytes, response.body.size()), limit.maxSide, &fault);
  if (!image) {
    FC_WARN("web picture %s %s (at most %d x %d)", printable(response.url).c_str(), describePictureFault(fault),
            limit.maxSide, limit.maxSide);
    return nullptr;
  }
  return RefPtr<Texture>(Texture::createFromImage(*image, name));
}

void showTexture(Sprite* sprite, Texture* texture) {
  if (!sprite || !texture) return;
  sprite->setTexture(texture);
  // The rectangle is taken from the new texture, whose size may differ from that of the picture
  // shown before.
  sprite->setTextureRect(Rect(0, 0, float(texture->pixelWidth()), float(texture->pixelHeight())));
}

}  // namespace web
