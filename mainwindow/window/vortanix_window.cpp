#include "mainwindow/window/vortanix_window.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "core/messages.h"
#include "display/command_slot.h"
#include "display/dd_solve_worker.h"
#include "display/menu_commands.h"
#include "display/window_captions.h"
#include "mainwindow/panels/dd_table_panel.h"
#include "mainwindow/panels/design_places.h"
#include "mainwindow/panels/play_buttons.h"
#include "mainwindow/panels/score_panel.h"
#include "mainwindow/window/language.h"
#include "mainwindow/window/table_hands.h"

namespace {

QString MainCaption(const std::string& name, const std::string& english) {
  return QString::fromStdString(CaptionText("TVortanix", name, english));
}

}  // namespace

TVortanix::TVortanix(std::vector<std::string> parameters, QWidget* parent)
    : QMainWindow(parent), Parameters(std::move(parameters)) {
  setObjectName("Vortanix");
  CreateMenus();
  CreateControls();
  CreateHelpMenu();
  PBNmsg2 = new QLabel(this);
  PBNmsg2->setObjectName("PBNmsg2");
  PBNmsg2->hide();
  Caption(PBNmsg2, "PBNmsg2",
          "Right click a PBN or LIN bridge file and choose this Vortanix as the default program in \"Open with . . .\"");
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(10000);
  connect(Timer1, &QTimer::timeout, this, Guarded(this, &TVortanix::Timer1Timer));
  Timer3 = new QTimer(this);
  Timer3->setObjectName("Timer3");
  Timer3->setInterval(50);
  connect(Timer3, &QTimer::timeout, this, Guarded(this, &TVortanix::Timer3Timer));
  resize(ScreenScaled(MainDesignWidth), ScreenScaled(MainDesignHeight) + menuBar()->sizeHint().height());
  FormCreate();
}

TVortanix::~TVortanix() { FormDestroy(); }

void TVortanix::CreateMenus() {
  // Every shortcut belongs to this window: an editor with the focus keeps its own keys.
  auto command = [this](QMenu* menu, const char* name, const char* english, QKeySequence keys = {}) {
    QAction* action = NewCommand(menu ? static_cast<QWidget*>(menu) : menuBar(), name, english, keys);
    Caption(action, name, english);
    return action;
  };
  File1 = NewMenu(menuBar(), "File1", "File");
  Caption(File1, "File1", "&File");
  CreateFileCommands(File1);
  CreatePrintCommands(File1);
  File1->addSeparator();
  // Ctrl held with a deal move goes to the end of the list.
  auto dealMove = [this](const char* name) {
    return [this, name] { NextDealClick(name, QApplication::keyboardModifiers() & Qt::ControlModifier); };
  };
  NextHand1 = command(File1, "NextHand1", "Next Deal", Qt::Key_F3);
  PriorHand1 = command(File1, "PriorHand1", "Prior Deal", Qt::Key_F2);
  NextTable = command(File1, "NextTable", "Next Table", QKeySequence(Qt::CTRL | Qt::Key_N));
  EnableDealMoves(false, false, false);
  connect(NextHand1, &QAction::triggered, this, Guarded(dealMove("NextHand1")));
  connect(PriorHand1, &QAction::triggered, this, Guarded(dealMove("PriorHand1")));
  connect(NextTable, &QAction::triggered, this, Guarded(this, &TVortanix::NextTableClick));
  ChangeContract = command(File1, "ChangeContract", "&Change Contract", QKeySequence(Qt::CTRL | Qt::Key_C));
  ChangeContract->setEnabled(false);
  connect(ChangeContract, &QAction::triggered, this, Guarded(this, &TVortanix::ChangeContractClick));
  CreateSavePlayCommands(File1);
  EnableSaveCommands(false);  // until a file is open
  File1->addSeparator();
  Exit1 = command(File1, "Exit1", "Exit", QKeySequence(Qt::CTRL | Qt::Key_X));
  connect(Exit1, &QAction::triggered, this, Guarded(this, &TVortanix::Exit1Click));
  Scoreboard1 = command(nullptr, "Scoreboard1", "&Scoreboard", QKeySequence(Qt::CTRL | Qt::Key_S));
  Scoreboard1->setEnabled(false);  // until a file is open
  connect(Scoreboard1, &QAction::triggered, this, Guarded(this, &TVortanix::ScoreBoardClick));
  TeamScores1 = command(nullptr, "TeamScores1", "&Team Scores", QKeySequence(Qt::CTRL | Qt::Key_T));
  TeamScores1->setEnabled(false);  // until a file with team matches is open
  connect(TeamScores1, &QAction::triggered, this, Guarded(this, &TVortanix::TeamScores1Click));
  FilterDeals1 = command(nullptr, "FilterDeals1", "Filter &Deals", QKeySequence(Qt::CTRL | Qt::Key_F));
  FilterDeals1->setEnabled(false);  // until a file is open
  connect(FilterDeals1, &QAction::triggered, this, Guarded(this, &TVortanix::FilterDeals1Click));
  connect(command(nullptr, "Options1", "&Options", QKeySequence(Qt::CTRL | Qt::Key_O)), &QAction::triggered, this,
          Guarded(this, &TVortanix::Options1Click));
  CreateLanguageMenu();
}

void TVortanix::Caption(QObject* control, const char* name, const char* english) {
  Captioned.push_back({control, name, english});
}

void TVortanix::ApplyCaptions() {
  for (const TCaptioned& caption : Captioned) {
    SetControlCaption(caption.Control, MainCaption(caption.Name, caption.English));
  }
  PanCtls->ApplyCaptions();
  BRP->ApplyCaptions();
  DDPanel->ApplyCaptions();
  for (size_t i = 0; i < LanguageItems.size(); ++i)
    LanguageItems[i]->setText(MainCaption(LanguageMenuEntries[i].Name, LanguageMenuEntries[i].Caption));
}
