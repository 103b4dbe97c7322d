#pragma once
// The download dialog: a player's hand history from the online bridge service (through the
// browser), a live results page or hand-viewer link, a PBN file by its address, or the way to the
// custom dealer. Each road that makes a deal database leaves it open in BridgeFile and ends the
// dialog with mrOK; the custom dealer's road ends it with mrCustomDealer.
#include <array>
#include <string>

#include "database/downloads/history_request.h"
#include "display/dialog_frame.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class TBCButton;
class TColorProgress;
class TPanelButton;
class TRadioGroup;
class TMainFileDialog;

class TBBOForm : public TDialogFrame {
  Q_OBJECT
 public:
  enum { mrCustomDealer = 4 };

  explicit TBBOForm(QWidget* parent = nullptr);

  QLabel *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr;  // the live roads' examples
  QLabel* Label12 = nullptr;
  QLineEdit* DLFedit = nullptr;
  TPanelButton* GetDLBtn = nullptr;
  TPanelButton* HelpButton = nullptr;
  TPanelButton* BBOBut = nullptr;
  QLabel* BBOLogo = nullptr;
  TRadioGroup* Period = nullptr;
  QLabel* EditLabel = nullptr;
  QComboBox* BBOList = nullptr;
  TRadioGroup* MonthName = nullptr;
  TBCButton* GetBBOHands = nullptr;
  QLabel *Label20 = nullptr, *Label2 = nullptr;
  QLabel* BlankName = nullptr;
  TPanelButton* ACBLLiveBut = nullptr;
  QLabel* BBOLogo1 = nullptr;
  QLineEdit* URLEdit = nullptr;
  TBCButton *ACBLRecapScores = nullptr, *ACBLHandRecords = nullptr, *ACBLSingleGame = nullptr;
  QLineEdit* PBNurl = nullptr;
  TBCButton* PBNBt = nullptr;
  QLabel *Label23 = nullptr, *Label13 = nullptr;
  TBCButton* OpenCustomDealer = nullptr;
  QWidget *Panel3 = nullptr, *Panel4 = nullptr, *Panel5 = nullptr, *Panel6 = nullptr;
  // Club results by date: today and the seven days before, shown while a club game's address
  // template is set. Each is named "Date" + its weekday (1 Sunday .. 7 Saturday) + "_" + its age
  // in days, captioned "m-d", its Tag the year.
  QGroupBox* ClubDates = nullptr;
  std::array<TPanelButton*, 8> DateButtons{};
  // The gauge and its note, shown while a download runs.
  TColorProgress* Gauge = nullptr;
  QLabel* GaugeNote = nullptr;

  std::string DatabaseName;   // proposed, then chosen, for the hand history's database
  std::string WebAddress;     // the last address handed to a fetch
  std::string WorkFileName;   // the file a download is saved to or read from
  bool FileReplaced = false;  // an import has freed the file that was open

  void FormShow() override;
  void FormResize() override;
  // Its width, and the height its controls need at that width and the zoom applied.
  QSize NeededSize() const override;
  void FormClose() override;
  void GetBBOHandsBtnClick();
  bool GetBBOfromWeb(const THistoryPeriod& period);
  // kind: the Tag of the clicked button (0 recap scores, 1 hand records, 2 a hand-viewer link).
  void ACBLClick(int kind);
  void PBNBtnClick();
  void OpenCustomDealerBtnClick();
  void DefaultBtnClick();
  void HelpBtnClick();
  void BBOButClick();
  void ACBLLiveButClick();
  void LinktoDDNet();
  // A press on a date button: the mouse button decides between the day game (left) and the
  // evening game (any other) of the click that follows.
  void DateMouseDown(Qt::MouseButton mouse);
  // The club game of the button's date fetched and read into a new deal database.
  void DateClick(TPanelButton* button);

  // The page at url stored as lines in fileName; false after one message that says why not.
  // anyHost: an address the player pasted, whose redirects may lead to another https host.
  bool DownloadUrlToFile(const std::string& url, const std::string& fileName, bool anyHost = false);
  // The last download's answer said how long it was, so that a cut was already refused.
  bool DownloadLengthKnown = true;
  // WorkFileName read as a PBN file into a new BridgeFile; false, after a message, for a file that
  // holds no deal.
  bool ParsePBN();
  // WorkFileName read as a club game's results page into a new deal database the user names;
  // true when it was made.
  bool ParseACBL();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreatePanels();
  QWidget* CreateHistoryPanel();
  QWidget* CreateLivePanel();
  QWidget* CreatePbnPanel();
  QWidget* CreateProblemPanel();
  QGroupBox* CreateClubDates(QWidget* parent);
  void ShowClubDates();
  TBCButton* StyledButton(QWidget* parent, const char* name, const char* caption);
  QLabel* Label(QWidget* parent, const char* name, const char* caption);
  // A database this dialog made: first in the recent files, and the dialog's result.
  void Made();

  Qt::MouseButton dateMouse_ = Qt::LeftButton;
};

// "http:\\" + address in the default browser; "https:\\" + address when that fails.
void OpenWebSite(const std::string& address);
