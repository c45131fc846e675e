#include "app/WebDocuments.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cstdint>

#include "app/AdmobHelper.h"
#include "platform/config/Config.h"
#include "platform/draw/Sprite.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"

using namespace platform;

namespace web {

namespace {

bool hasControlCharacter(std::string_view text) {
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7f) return true;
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
  return !link.empty() && link.size() <= kMaxAddressLength && !hasControlCharacter(link);
}

std::string printable(std::string_view text) {
  constexpr std::size_t kMaxShown = 200;
  std::string out;
  std::size_t shown = text.size() < kMaxShown ? text.size() : kMaxShown;
  out.reserve(shown + 3);
  for (std::size_t i = 0; i < shown; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    out.push_back(c < 0x20 || c == 0x7f ? '?' : char(c));
  }
  if (shown < text.size()) out += "...";
  return out;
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

DocumentRead parseDocument(std::string_view text, std::string_view key, const std::vector<const char*>& fields,
                           std::size_t maxEntries) {
  DocumentRead read;
  if (text.size() <= kShortDocumentBytes) {
    read.fault = DocumentFault::Short;
    return read;
  }
  // Iterative parsing: a document nested a million levels deep costs memory, not the stack.
  rapidjson::Document json;
  json.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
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
  if (maxEntries < count) count = rapidjson::SizeType(maxEntries);
  document.entries.reserve(count);
  for (rapidjson::SizeType i = 0; i < count; ++i) {
    const auto& entry = array[i];
    if (!entry.IsObject()) {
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
      values.emplace_back(found->value.GetString(), found->value.GetStringLength());
    }
    document.entries.push_back(std::move(values));
  }
  read.document = std::move(document);
  return read;
}

DocumentRead readDocument(const std::string& fileName, std::string_view key, const std::vector<const char*>& fields,
                          std::size_t maxEntries) {
  std::optional<std::string> path = writablePath(fileName);
  if (!path) {
    DocumentRead read;
    read.fault = DocumentFault::Short;
    return read;
  }
  Bytes bytes = readFileBytes(*path);  // empty when the file is missing
  std::string text(bytes.begin(), bytes.end());
  DocumentRead read = parseDocument(text, key, fields, maxEntries);
  read.path = *path;
  return read;
}

DocumentRead takeDocument(const platform::HttpResponse& response, const Service& service, std::string_view key,
                          const std::vector<const char*>& fields, std::size_t maxEntries) {
  DocumentRead read;
  if (!response.succeeded) {
    logFailedResponse(response);
    read.fault = DocumentFault::NotReceived;
    return read;
  }
  const std::optional<std::string> path = saveDocument(service.fileName, response.body);
  if (!path) {
    read.fault = DocumentFault::NotSaved;
    return read;
  }
  FC_LOG("Path= %s", path->c_str());
  if (key.empty()) {
    read.fault = DocumentFault::NoKey;
  } else {
    read = readDocument(service.fileName, key, fields, maxEntries);
  }
  read.path = *path;
  return read;
}

// ---- pictures --------------------------------------------------------------------------------

namespace {

unsigned byteAt(const std::vector<char>& bytes, std::size_t i) { return static_cast<unsigned char>(bytes[i]); }

std::uint32_t bigEndian32(const std::vector<char>& bytes, std::size_t i) {
  return (std::uint32_t(byteAt(bytes, i)) << 24) | (std::uint32_t(byteAt(bytes, i + 1)) << 16) |
         (std::uint32_t(byteAt(bytes, i + 2)) << 8) | std::uint32_t(byteAt(bytes, i + 3));
}

unsigned bigEndian16(const std::vector<char>& bytes, std::size_t i) {
  return (byteAt(bytes, i) << 8) | byteAt(bytes, i + 1);
}

std::optional<PictureSize> pngSize(const std::vector<char>& bytes) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (bytes.size() < 24) return std::nullopt;
  for (int i = 0; i < 8; ++i) {
    if (byteAt(bytes, std::size_t(i)) != kSignature[i]) return std::nullopt;
  }
  // The first chunk is IHDR: length, "IHDR", width, height.
  if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') return std::nullopt;
  std::uint32_t width = bigEndian32(bytes, 16);
  std::uint32_t height = bigEndian32(bytes, 20);
  if (width > 0x7fffffffu || height > 0x7fffffffu) return PictureSize{0x7fffffff, 0x7fffffff};
  return PictureSize{int(width), int(height)};
}

std::optional<PictureSize> jpegSize(const std::vector<char>& bytes) {
  if (bytes.size() < 4 || byteAt(bytes, 0) != 0xff || byteAt(bytes, 1) != 0xd8) return std::nullopt;
  std::size_t i = 2;
  while (i + 1 < bytes.size()) {
    if (byteAt(bytes, i) != 0xff) return std::nullopt;
    unsigned marker = byteAt(bytes, i + 1);
    if (marker == 0xff) {  // fill byte
      ++i;
      continue;
    }
    i += 2;
    if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) continue;  // no length
    if (marker == 0xd9 || marker == 0xda) return std::nullopt;  // no frame header before the data
    if (i + 2 > bytes.size()) return std::nullopt;
    unsigned length = bigEndian16(bytes, i);
    if (length < 2) return std::nullopt;
    bool frameHeader = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frameHeader) {
      if (i + 7 > bytes.size()) return std::nullopt;
      return PictureSize{int(bigEndian16(bytes, i + 5)), int(bigEndian16(bytes, i + 3))};
    }
    i += length;
  }
  return std::nullopt;
}

}  // namespace

std::optional<PictureSize> announcedPictureSize(const std::vector<char>& bytes) {
  if (auto size = pngSize(bytes)) return size;
  return jpegSize(bytes);
}

RefPtr<Texture> decodePicture(const std::vector<char>& bytes, const std::string& name) {
  std::optional<PictureSize> size = announcedPictureSize(bytes);
  if (!size) {
    FC_WARN("web picture: not a PNG or JPEG picture (%zu bytes)", bytes.size());
    return nullptr;
  }
  if (size->width <= 0 || size->height <= 0 || size->width > kMaxPictureSide || size->height > kMaxPictureSide) {
    FC_WARN("web picture: refused size %d x %d", size->width, size->height);
    return nullptr;
  }
  std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
  std::optional<Image> image = Image::decode(data);
  if (!image || image->empty()) {
    FC_WARN("web picture: does not decode");
    return nullptr;
  }
  return RefPtr<Texture>(Texture::createFromImage(*image, name));
}

void showTexture(Sprite* sprite, Texture* texture) {
  if (!sprite || !texture) return;
  sprite->setTexture(texture);
  sprite->setTextureRect(Rect(0, 0, float(texture->pixelWidth()), float(texture->pixelHeight())));
}

}  // namespace web
