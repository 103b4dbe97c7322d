#include <QApplication>
#include <filesystem>
#include <memory>

#include "core/messages.h"
#include "database/bridge_file.h"
#include "mainwindow/message_boxes.h"
#include "mainwindow/vortanix_window.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TMessageBoxes messageBoxes;
  SetMessageSink(&messageBoxes);
  // The first parameter names the bridge file to open; a PBN file is converted into the database beside it.
  if (argc > 1) {
    try {
      BridgeFile = std::make_unique<TBridgeINI>(std::filesystem::absolute(argv[1]).string());
    } catch (const std::exception& e) {
      ShowMessage(Msg("sbi_openfailed", "This file could not be opened: ") + argv[1] + "\n\n" + e.what());
    }
  }
  TVortanix window;
  window.show();
  const int result = app.exec();
  ResetBridgeFile();  // commits and closes the open file
  SetMessageSink(nullptr);
  return result;
}
