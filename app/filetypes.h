#pragma once
// The program's two document file types, made once at start-up. The file dialogs filter by a
// type's name: the structure file's open and save dialogs and the CIF import use "text".

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/filedialogs.h"

struct FileType {
  QString Name;
  QString Extensions;  // separated by ";"
  QString MacType;
  QString MacCreator;
  QString MimeType;
  bool Imported = false;  // a type the program opens but does not own
  QString ConformsTo;

  QStringList extensionList() const {
    return Extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  }
  /// The type as the file dialogs take it.
  kelvaro::DialogFileType dialogType() const { return {Name, extensionList()}; }
};

class FileTypes {
 public:
  /// Makes the two types, "text" then "image"; later calls keep the first ones.
  static void Initialize();
  static const FileType& text();
  static const FileType& image();
  /// Every type, in the order text, image.
  static const std::vector<FileType>& pAllFileTypes();
};
