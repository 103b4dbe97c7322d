/*
 * Builds the shell of the main window: its menus and commands, a hidden tip label and two timers,
 * and it puts the captions on them. The constructor makes the parts in a fixed order, sizes the
 * window and then hands over to FormCreate; the destructor hands over to FormDestroy. The object
 * name is the link between a widget and its text: CreateMenus gives each command its name, and
 * ApplyCaptions later finds it by that name and sets the caption.
 */
#include "mainwindow/vortanix_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include "core/messages.h"
#include "display/dd_solve_worker.h"
#include "mainwindow/language.h"
#include "mainwindow/main_layout.h"

namespace {

// Name is both the object name searched for in the window and the key handed to CaptionText;
// English is the text passed along with it.
struct TCaption {
  const char* Name;
  const char* English;
};
// The window's own texts: menus, commands and the hidden tip label.
const TCaption Captions[] = {
    {"File1", "&File"},
    {"NextHand1", "Next Deal"},
    {"PriorHand1", "Prior Deal"},
    {"NextTable", "Next Table"},
    {"ChangeContract", "&Change Contract"},
    {"SavePlays", "Save play in SQL"},
    {"DDPlay1", "DD Play"},
    {"NewPlay1", "New Play"},
    {"Exit1", "Exit"},
    {"Scoreboard1", "&Scoreboard"},
    {"FilterDeals1", "Filter &Deals"},
    {"Options1", "&Options"},
    {"miLanguage", "Language"},
    {"ButResetHand", "Reset Deal"},
    {"ButActualTrick", "Actual Trick"},
    {"ButActualPlay", "Actual Play"},
    {"ButUndo", "Undo"},
    {"ButDDTrick", "DD Trick"},
    {"ButDDPlay", "DD Play"},
    {"DonateButton", "Donate"},
    {"ShowTrksBut", "Show DD Tricks"},
    {"HideTrkBtn", "Hide DD Tricks"},
    {"Label7", "Maximum DD tricks"},
    {"Label3", "Score"},
    {"ErrMsg", "Invalid deals in file"},
    {"Copydealtoclipboard1", "Copy deal to clipboard"},
    {"Print1", "Print Screen to PDF"},
    {"SaveEntireFile", "Save entire file"},
    {"SaveFilteredFile", "Save filtered file"},
    {"SaveDeal", "Save Deal"},
    {"SaveAltPBN", "Save entire file as PBN for other programs"},
    {"Help1", "Help"},
    {"UserGuide1", "User Guide"},
    {"DLLDocumentation", "DLL Documentation"},
    {"DLLAlgorithms1", "DLL Algorithms"},
    {"Reportproblems1", "Report Problems"},
    {"About", "About Vortanix"},
    {"PBNmsg2", "Right click a PBN or LIN bridge file and choose this Vortanix as the default program in "
                "\"Open with . . .\""},
};

QString MainCaption(const std::string& name, const std::string& english) {
  return QString::fromStdString(CaptionText("TVortanix", name, english));
}

}  // namespace

// The menus come first because the height set further down asks the menu bar for its size.
TVortanix::TVortanix(std::vector<std::string> parameters, QWidget* parent)
    : QMainWindow(parent), parameters_(std::move(parameters)) {
  setObjectName("Vortanix");
  CreateMenus();
  CreateControls();
  CreateHelpMenu();
  PBNmsg2 = new QLabel(this);
  PBNmsg2->setObjectName("PBNmsg2");
  PBNmsg2->hide();
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  // Ten seconds, against 50 ms for Timer3. Both timers are only configured and connected here, not
  // started.
  Timer1->setInterval(10000);
  connect(Timer1, &QTimer::timeout, this, &TVortanix::Timer1Timer);
  Timer3 = new QTimer(this);
  Timer3->setObjectName("Timer3");
  Timer3->setInterval(50);
  connect(Timer3, &QTimer::timeout, this, &TVortanix::Timer3Timer);
  // The menu bar's height is added on top of the scaled design height, so the bar takes nothing
  // from the area the controls were designed for.
  resize(ScreenScaled(MainDesignWidth), ScreenScaled(MainDesignHeight) + menuBar()->sizeHint().height());
  // Stays last: menus, controls, label and timers all exist by the time it runs.
  FormCreate();
}

// FormDestroy runs in the destructor's body, while the members and child widgets are still alive.
TVortanix::~TVortanix() { FormDestroy(); }

void TVortanix::CreateMenus() {
  // Every shortcut belongs to this window: an editor with the focus keeps its own keys.
  auto command = [this](QMenu* menu, const char* name, QKeySequence keys = {}) {
    // The name serves as provisional text until ApplyCaptions replaces it. A null menu puts the
    // command straight on the menu bar.
    QAction* action = menu ? menu->addAction(name) : menuBar()->addAction(name);
    action->setObjectName(name);
    action->setShortcut(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
  };
  QMenu* file = menuBar()->addMenu("File");
  file->setObjectName("File1");
  CreateFileCommands(file);
  CreatePrintCommands(file);
  file->addSeparator();
  // Ctrl held with a deal move goes to the end of the list.
  auto dealMove = [this](const char* name) {
    // The pointer may be captured because the names are string literals and outlive the
    // connection. The modifier keys are read when the command fires, not when it is connected.
    return [this, name] { NextDealClick(name, QApplication::keyboardModifiers() & Qt::ControlModifier); };
  };
  for (auto [name, key] : {std::pair{"NextHand1", Qt::Key_F3}, std::pair{"PriorHand1", Qt::Key_F2}}) {
    QAction* move = command(file, name, key);
    move->setEnabled(false);
    connect(move, &QAction::triggered, this, dealMove(name));
  }
  QAction* nextTable = command(file, "NextTable", QKeySequence(Qt::CTRL | Qt::Key_N));
  nextTable->setEnabled(false);
  connect(nextTable, &QAction::triggered, this, &TVortanix::NextTableClick);
  QAction* changeContract = command(file, "ChangeContract", QKeySequence(Qt::CTRL | Qt::Key_C));
  changeContract->setEnabled(false);
  connect(changeContract, &QAction::triggered, this, &TVortanix::ChangeContractClick);
  CreateSavePlayCommands(file);
  EnableSaveCommands(false);  // until a file is open
  file->addSeparator();
  connect(command(file, "Exit1", QKeySequence(Qt::CTRL | Qt::Key_X)), &QAction::triggered, this,
          &TVortanix::Exit1Click);
  // The report windows are not built yet: their commands stay off.
  command(nullptr, "Scoreboard1", QKeySequence(Qt::CTRL | Qt::Key_S))->setEnabled(false);
  command(nullptr, "FilterDeals1", QKeySequence(Qt::CTRL | Qt::Key_F))->setEnabled(false);
  connect(command(nullptr, "Options1", QKeySequence(Qt::CTRL | Qt::Key_O)), &QAction::triggered, this, &TVortanix::Options1Click);
  CreateLanguageMenu();
}

// The search goes through all descendants, so commands inside menus are found too; null when no
// action has the name.
QAction* TVortanix::MenuItem(const QString& name) const { return findChild<QAction*>(name); }

// Tries action, menu, label and button in that order and stops at the first match; a name that
// matches none is skipped. It can run again after a language change, since it only sets texts.
void TVortanix::ApplyCaptions() {
  for (const TCaption& caption : Captions) {
    QString text = MainCaption(caption.Name, caption.English);
    if (QAction* action = MenuItem(caption.Name)) action->setText(text);
    else if (QMenu* menu = findChild<QMenu*>(caption.Name)) menu->setTitle(text);
    else if (QLabel* label = findChild<QLabel*>(caption.Name)) label->setText(text);
    else if (QAbstractButton* button = findChild<QAbstractButton*>(caption.Name)) button->setText(text);
  }
  // Item i takes its text from entry i, so the menu must have been filled in the order of
  // LanguageMenuEntries and hold no more items than that table.
  for (size_t i = 0; i < languageItems_.size(); ++i)
    languageItems_[i]->setText(MainCaption(LanguageMenuEntries[i].Name, LanguageMenuEntries[i].Caption));
}

