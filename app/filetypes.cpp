/*
 * Keeps the document file types in one function-local static list that Initialize fills once; each
 * accessor calls Initialize first, so its fixed index works even before start-up has run it.
 */
#include "app/filetypes.h"

namespace {
std::vector<FileType>& all() {
  static std::vector<FileType> types;
  return types;
}
}  // namespace

void FileTypes::Initialize() {
  // A non-empty list means the types already exist, so repeated calls add no duplicates.
  if (!all().empty()) return;
  FileType text;
  text.Name = QStringLiteral("text");
  text.Extensions = QStringLiteral("zrv;txt;cif");
  text.MacType = QStringLiteral("text");
  text.MacCreator = QStringLiteral("klvr");
  text.Imported = true;
  all().push_back(text);

  FileType image;
  image.Name = QStringLiteral("image");
  image.Extensions = QStringLiteral("png");
  image.MacCreator = QStringLiteral("kimg");
  image.Imported = true;
  all().push_back(image);
}

const FileType& FileTypes::text() {
  Initialize();
  return all()[0];
}

const FileType& FileTypes::image() {
  Initialize();
  return all()[1];
}

const std::vector<FileType>& FileTypes::pAllFileTypes() {
  Initialize();
  return all();
}
