// "open": a file or a device type, with its type, alias and the flags publications send.
#include <optional>
#include <string>

#include "actions/mci_device_table.h"
#include "actions/mci_tokens.h"
#include "store/ansi_text.h"
#include "store/host_path.h"
#include "store/playable_file.h"

namespace folvane {

namespace {

struct OpenRequest {
  std::string name;  // the device or file named after "open"
  std::optional<std::string> typeName, alias;
  bool windowFlags = false;  // style or parent: digital video only
};

int TakeString(MciWords& words, std::optional<std::string>& value) {
  if (words.AtEnd()) return mci::kMissingStringArgument;
  value = words.Take();
  return mci::kOk;
}

int ReadOpenFlags(MciWords& words, OpenRequest& request) {
  while (!words.AtEnd()) {
    int error = mci::kOk;
    int64_t number = 0;
    if (words.Accept("type")) {
      error = TakeString(words, request.typeName);
    } else if (words.Accept("alias")) {
      error = TakeString(words, request.alias);
    } else if (words.Accept("shareable") || words.Accept("wait") || words.Accept("notify")) {
    } else if (words.Accept("style")) {
      request.windowFlags = true;
      if (words.AtEnd()) return mci::kMissingParameter;
      words.Take();  // overlapped, popup, child or a number: the page area holds the picture
    } else if (words.Accept("parent")) {
      request.windowFlags = true;
      error = words.TakeNumber(number);
    } else {
      return mci::kUnrecognizedKeyword;
    }
    if (error) return error;
  }
  return mci::kOk;
}

bool LooksLikeFile(std::string_view name) {
  return !ExtensionPart(name).empty() || name.find_first_of("\\/:") != std::string_view::npos;
}

}  // namespace

int RunMciOpen(MciTable& table, MciWords& words) {
  if (words.AtEnd()) return mci::kMissingDeviceName;
  OpenRequest request;
  request.name = words.Take();
  if (EqualsIgnoreCase(request.name, "all")) return mci::kCannotUseAll;
  if (const int error = ReadOpenFlags(words, request)) return error;

  // The type and the file: "type T", "T!file", a type's own name, or the file's extension.
  std::optional<MciType> type;
  std::string element = request.name;
  const size_t bang = request.name.find('!');
  if (request.typeName) {
    type = MciTypeFromName(*request.typeName);
    if (!type) return mci::kInvalidDeviceName;
  }
  if (bang != std::string::npos) {
    const std::optional<MciType> named = MciTypeFromName(request.name.substr(0, bang));
    if (!named) return mci::kInvalidDeviceName;
    if (!type) type = named;
    element = request.name.substr(bang + 1);
    if (element.empty()) return mci::kFilenameRequired;
  } else if (EqualsIgnoreCase(request.name, "new")) {
    // A new recording: this player records nothing, so the device has no file.
    if (!type) return mci::kDeviceTypeRequired;
    if (!request.alias) return mci::kNewRequiresAlias;
    element.clear();
  } else if (const std::optional<MciType> named = MciTypeFromName(request.name)) {
    if (!type) type = named;
    element.clear();
  } else if (!type) {
    if (!LooksLikeFile(request.name)) return mci::kInvalidDeviceName;  // a device not installed
    type = MciTypeFromExtension(request.name);
    if (!type) return mci::kExtensionNotFound;
  }
  if (request.windowFlags && !IsMciVideoType(*type)) return mci::kUnrecognizedKeyword;

  // Without an alias the device is called by its file, or by its type when it has none.
  const std::string alias = request.alias     ? *request.alias
                            : element.empty() ? std::string(MciTypeName(*type))
                                              : element;
  if (alias.empty()) return mci::kMissingStringArgument;
  if (table.AliasInUse(alias)) return request.alias ? mci::kDuplicateAlias : mci::kDeviceOpen;

  std::string path;
  if (!element.empty()) {
    path = PlayableFilePath(element);
    if (path.empty()) return mci::kFileNotFound;
  }
  int error = mci::kOk;
  table.Open(*type, path, alias, MciWindow::Own, error);
  return error;
}

}  // namespace folvane
