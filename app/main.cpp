// Kelvaro: thermal-ellipsoid plots of crystal structures. A file named on the command line is the
// document the desktop hands over; it is read once the program has opened.

#include "app/app.h"

int main(int argc, char** argv) {
  App app(argc, argv);
  app.start(app.arguments().mid(1));
  return app.exec();
}
