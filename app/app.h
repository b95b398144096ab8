#pragma once
// The application object: start-up, the opening that puts the model into its working state and
// shows the intro, and documents handed over by the desktop (or named on the command line).

#include <QApplication>
#include <QStringList>

class App : public QApplication {
  Q_OBJECT
 public:
  // The application's own version data (not the version text the intro shows).
  static constexpr int MajorVersion = 2;
  static constexpr int MinorVersion = 4;
  static constexpr int BugVersion = 7;
  static constexpr int StageCode = 3;
  static constexpr int NonReleaseVersion = 0;
  static constexpr const char* VersionString = "2025";

  /// Early start-up: the file types and the application's identity.
  App(int& argc, char** argv);

  /// Creates the main window hidden and installs the program's interface and windows.
  static void lateStartup();
  /// The initial working state of the model, then the intro window.
  static void Event_Opening();
  /// Reads a structure file handed over by the desktop; the open dialogs stay open.
  static void Event_DocumentOpened(const QString& path);
  /// Queues the opening and after it the documents, to run once the event loop starts.
  void start(const QStringList& documents);

 protected:
  bool event(QEvent* event) override;
};
