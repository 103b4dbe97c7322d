#include <QApplication>
#include <filesystem>
#include <memory>

#include "core/dd_library.h"
#include "core/hand_seats.h"
#include "core/messages.h"
#include "core/seats.h"
#include "database/bridge_file.h"
#include "display/program_options.h"
#include "display/window_placement.h"
#include "mainwindow/message_boxes.h"
#include "mainwindow/vortanix_window.h"

// Start-up as the main window's creation does it, until that window exists: folders, options,
// language words, seats, the solver library; then the first parameter's file.
static int RunProgram(int argc, char** argv) {
  QApplication app(argc, argv);
  TMessageBoxes messageBoxes;
  SetMessageSink(&messageBoxes);
  int result = 1;
  try {
    UpdateScreenScale();
    SetProgramFolders();
    OpenOptions();
    ApplyLanguageWords();
    CreateSeats();
    if (LoadDDLibrary() == 0) {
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
      result = app.exec();
      SaveOptions();
      DDLib.FreeMemory();
    }
  } catch (const std::exception& e) {
    ShowMessage(e.what());
  }
  FreeSeats();
  ResetBridgeFile();  // commits and closes the open file
  CloseOptions();
  SetMessageSink(nullptr);
  return result;
}

int main(int argc, char** argv) { EndProcess(RunProgram(argc, argv)); }
