#pragma once
// The main window of the program. Its members live in files by idea: the life cycle in
// program_start.cpp, the language in language.cpp.
#include <QMainWindow>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QTimer;

class TVortanix : public QMainWindow {
  Q_OBJECT
 public:
  // Runs FormCreate; StartFailed tells whether the program can go on.
  explicit TVortanix(std::vector<std::string> parameters = {}, QWidget* parent = nullptr);
  // Runs FormDestroy.
  ~TVortanix() override;

  // The settings folder could not be made or the solver library could not be bound: the
  // message has been shown and the program ends with a failure status.
  bool StartFailed = false;

  void FormCreate();
  void FormShow();
  void FormDestroy();

  // A second copy was started; it hands over its parameters and ends by itself.
  void UniqueInstance1OtherInstance(int paramCount, const std::vector<std::string>& parameters);
  void Exit1Click();
  void Timer1Timer();
  void Timer3Timer();
  void SlidingCards1Click();
  void Options1Click();  // shows the options dialog and applies its OK

  void LanguageClick(QAction* item);
  void LanguageChange();

  // The menu commands by their names.
  QAction* MenuItem(const QString& name) const;
  QMenu* miLanguage = nullptr;
  QTimer* Timer1 = nullptr;
  QTimer* Timer3 = nullptr;

  // Entry n is the text of auction annotation n; refilled at every language change.
  std::vector<std::string> NagTexts;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void CreateMenus();
  void CreateLanguageMenu();
  // Every caption of the window from the translated texts.
  void ApplyCaptions();
  void OpenCommandLineFile();

  std::vector<std::string> parameters_;
  std::vector<QAction*> languageItems_;  // in menu order
  QLabel* PBNmsg2 = nullptr;
  bool shownOnce_ = false;
};
