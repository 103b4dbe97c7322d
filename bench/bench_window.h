#pragma once
// The main window as a user first meets it, and a collection opened in it for browsing.
#include <QApplication>
#include <memory>
#include <string>

#include "database/bridge_file.h"
#include "display/panel_card.h"
#include "listed_collection.h"
#include "mainwindow/window/vortanix_window.h"

inline TVortanix* ShowBenchWindow() {
  auto* window = new TVortanix();
  window->show();
  while (!MainFormShown) QApplication::processEvents();
  return window;
}

// The file as the open bridge file, every deal in the browsing list; a file without a Player table
// gets one with a row per deal. An empty fixed player leaves the file's own.
inline void OpenBenchCollection(const std::string& path, const std::string& fixedPlayer = "") {
  BridgeFile = std::make_unique<TBridgeINI>(path);
  if (!fixedPlayer.empty()) BridgeFile->SetFixedPlayer(fixedPlayer, true);
  if (!BridgeFile->TableExists("Player")) AddPlayerRows(*BridgeFile);
  BridgeFile->DealRec.HasPlayerTable = true;
  ListEveryDeal(*BridgeFile);
}
