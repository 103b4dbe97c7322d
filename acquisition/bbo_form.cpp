#include "acquisition/bbo_form.h"

#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "core/calls.h"
#include "core/file_names.h"
#include "core/format_settings.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/text_file_writer.h"
#include "core/text_utils.h"
#include "core/theme_colors.h"
#include "core/progress.h"
#include "core/web_address.h"
#include "core/web_fetch.h"
#include "database/bridge_file.h"
#include "database/club_results/club_page_import.h"
#include "database/hand_history.h"
#include "database/live_results/live_import.h"
#include "database/live_results/tricks_from_score.h"
#include "database/web_pages/hand_viewer_link.h"
#include "display/bc_button.h"
#include "display/color_progress.h"
#include "display/color_values.h"
#include "display/command_slot.h"
#include "display/file_dialogs.h"
#include "display/gauge_progress_sink.h"
#include "display/import_messages.h"
#include "display/pass_input_guard.h"
#include "display/panel_button.h"
#include "display/program_options.h"
#include "display/radio_group.h"
#include "display/recent_files.h"
#include "display/wait_cursor.h"
#include "display/widget_fields.h"
#include "display/window_keys.h"
#include "display/window_zoom.h"

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

constexpr int FormWidth = 952, FormHeight = 493;
constexpr TColor BridgeServiceColor = 0xC79C63;  // $00BBGGRR of red 99, green 156, blue 199
constexpr TColor LiveResultsColor = 0x9B5200;    // red 0, green 82, blue 155

// A host of the settings, or the message that names the missing key and the file; false then.
bool HostSet(const std::string& host, const char* key) {
  if (!host.empty()) return true;
  ShowMessage(UnsetHostText(key));
  return false;
}

// A PBN file holds at least one deal: a "[Deal" tag, wherever its line breaks fall.
bool HoldsPbnDeal(const std::vector<std::string>& lines) {
  return std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return line.find("[Deal ") != line.npos; });
}

// The text was cut short: its last line is a tag without its "]", or it ends inside an auction,
// which a whole file ends with passes, "AP" or "*".
bool PbnTextEndsCut(const std::vector<std::string>& lines) {
  size_t last = lines.size();
  while (last > 0 && TrimControls(lines[last - 1]).empty()) --last;
  if (last == 0) return false;
  const std::string_view final = TrimControls(lines[last - 1]);
  if (final.starts_with('[') && final.find(']') == std::string_view::npos) return true;
  size_t tag = last;
  while (tag > 0 && !TrimControls(lines[tag - 1]).starts_with('[')) --tag;
  if (tag == 0 || !TrimControls(lines[tag - 1]).starts_with("[Auction ")) return false;
  std::vector<std::string> calls = {"N"};  // the dealer first, as an auction section holds it
  bool inComment = false;
  for (size_t i = tag; i < last; ++i) {
    std::string call;
    const std::string& line = lines[i];
    for (size_t at = 0; at <= line.size(); ++at) {
      const char c = at < line.size() ? line[at] : ' ';
      if (inComment) {
        inComment = c != '}';
        continue;
      }
      if (c == ';') at = line.size() - 1;  // a comment to the line's end
      if (c == '{' || c == ';' || (unsigned char)c <= ' ') {
        inComment = c == '{';
        // Notes ("=1="), annotations ("$2") and a seat that did not call ("-") are no calls.
        if (!call.empty() && call[0] != '=' && call[0] != '$' && call != "-")
          calls.push_back(UpperAscii(call.substr(0, call.find_first_of("!?"))));
        call.clear();
        continue;
      }
      call += c;
    }
  }
  return calls.size() > 1 && !AuctionComplete(calls);
}

// The name list's empty places.
bool IsNamePlaceholder(const std::string& name) { return name == "-"; }

// While a download runs: the gauge and its note in front, the window painting, only Esc reaching
// it (which stops the download), the hourglass.
class TDownloadWait {
 public:
  TDownloadWait(QWidget* window, TColorProgress* gauge, QLabel* note)
      : guard_(window), sink_(gauge, note), previous_(&ImportProgress()) {
    EscPressed = StopExport = false;
    SetImportProgress(&sink_);
    sink_.SetRange(0, 0);
    sink_.Show();
    sink_.ProcessEvents();
  }
  ~TDownloadWait() {
    sink_.Hide();
    SetImportProgress(previous_);
    EscPressed = StopExport = false;
  }

 private:
  TPassInputGuard guard_;
  TWaitCursor cursor_;
  GaugeProgressSink sink_;
  ProgressSink* previous_;
};

// The address with only its scheme lowered: the rest of a link holds names and cards as written.
std::string LoweredScheme(std::string address) {
  const size_t colon = address.find(':');
  if (colon == std::string::npos) return address;
  for (size_t i = 0; i < colon; ++i) {
    const char c = address[i];
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return address;
  }
  return LowerAscii(address.substr(0, colon)) + address.substr(colon);
}

// The extension of the file the address names, read as the fetch reads the address: of its path's
// last part, never of its query or fragment. In upper case: ".PBN".
std::string AddressExtension(const TWebAddress& address) {
  const std::string& path = address.Path;
  const std::string file = path.substr(0, path.find('?'));
  const std::string last = file.substr(file.find_last_of('/') + 1);
  const size_t dot = last.find_last_of('.');
  return dot == std::string::npos ? "" : UpperAscii(last.substr(dot));
}

// The text is a web page, as a browser would tell from its beginning: a code host's view of a file
// shows the file inside a page, its quotes written "&quot;".
bool IsWebPage(const std::vector<std::string>& lines) {
  const auto first = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
    return !TrimControls(line).empty();
  });
  if (first == lines.end()) return false;
  std::string_view text = TrimControls(*first);
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  static constexpr std::string_view tags[] = {"<!DOCTYPE HTML", "<HTML", "<HEAD", "<SCRIPT", "<IFRAME", "<H1",
                                              "<DIV", "<FONT", "<TABLE", "<A", "<STYLE", "<TITLE", "<B",
                                              "<BODY", "<BR", "<P", "<!--"};
  const std::string start = UpperAscii(std::string(text.substr(0, 16)));
  return std::any_of(std::begin(tags), std::end(tags), [&](std::string_view tag) {
    return start.starts_with(tag) &&
           (start.size() == tag.size() || start[tag.size()] == ' ' || start[tag.size()] == '>' || tag == "<!--");
  });
}

// A service's button with its logo: the logo lets clicks through to the button.
TPanelButton* LogoButton(QWidget* parent, const char* name, const char* logoName, const char* logoText,
                         QLabel*& logo) {
  auto* button = new TPanelButton(parent);
  button->setObjectName(name);
  button->setMinimumSize(150, 40);
  button->setCursor(Qt::PointingHandCursor);
  logo = new QLabel(logoText, button);
  logo->setObjectName(logoName);
  logo->setAlignment(Qt::AlignCenter);
  QFont bold = logo->font();
  bold.setBold(true);
  logo->setFont(bold);
  logo->setAttribute(Qt::WA_TransparentForMouseEvents);
  auto* layout = new QHBoxLayout(button);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(logo);
  return button;
}

}  // namespace

void OpenWebSite(const std::string& address) {
  if (!OpenWebAddress("http://" + address)) OpenWebAddress("https://" + address);
}

TBBOForm::TBBOForm(QWidget* parent)
    : TDialogFrame({.Zoom = &TOption::ZoomDownload, .Rect = &TOption::DownloadsFormRect, .DeckFollowsZoom = true},
                   parent) {
  setObjectName("BBOForm");
  Caption(this, "Download recent deals");
  setFixedWidth(FormWidth);
  CreatePanels();
  // The window's keys work wherever the focus is.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

QLabel* TBBOForm::Label(QWidget* parent, const char* name, const char* caption) {
  auto* label = NewControl<QLabel>(name, caption, parent);
  label->setWordWrap(true);
  return label;
}

TBCButton* TBBOForm::StyledButton(QWidget* parent, const char* name, const char* caption) {
  auto* button = NewControl<TBCButton>(name, caption, parent);
  button->setMinimumHeight(32);
  button->setFocusPolicy(Qt::StrongFocus);
  return button;
}

void TBBOForm::CreatePanels() {
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(8, 8, 8, 8);
  grid->setSpacing(8);

  auto* top = new QHBoxLayout;
  Label12 = Label(this, "Label12", "Downloads Folder");
  Label12->setWordWrap(false);
  DLFedit = new QLineEdit(this);
  DLFedit->setObjectName("DLFedit");
  GetDLBtn = new TPanelButton(this);
  GetDLBtn->setObjectName("GetDLBtn");
  GetDLBtn->SetCaption(CaptionOf("GetDLBtn", "Get Downloads Folder"));
  GetDLBtn->setMinimumSize(170, 28);
  HelpButton = new TPanelButton(this);
  HelpButton->setObjectName("HelpButton");
  HelpButton->SetCaption(CaptionOf("HelpButton", "Help"));
  HelpButton->setMinimumSize(80, 28);
  top->addWidget(Label12);
  top->addWidget(DLFedit, 1);
  top->addWidget(GetDLBtn);
  top->addWidget(HelpButton);
  grid->addLayout(top, 0, 0, 1, 2);

  grid->addWidget(Panel5 = CreateHistoryPanel(), 1, 0);
  grid->addWidget(Panel6 = CreateLivePanel(), 1, 1);
  grid->addWidget(Panel3 = CreatePbnPanel(), 2, 0);
  grid->addWidget(Panel4 = CreateProblemPanel(), 2, 1);
  grid->setColumnStretch(0, 1);
  grid->setColumnStretch(1, 1);

  // Shown while a download runs; its place is kept, so the window does not grow meanwhile.
  auto* waiting = new QHBoxLayout;
  GaugeNote = Label(this, "GaugeNote", "Downloading. Esc stops it.");
  GaugeNote->setWordWrap(false);
  Gauge = new TColorProgress(this);
  Gauge->setObjectName("Gauge");
  Gauge->SetKind(TColorProgress::ckHorizontalBar);
  Gauge->SetForeColor(ToQColor(LiveResultsColor));
  Gauge->setMinimumHeight(18);
  for (QWidget* w : {static_cast<QWidget*>(GaugeNote), static_cast<QWidget*>(Gauge)}) {
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
    w->hide();
  }
  waiting->addWidget(GaugeNote);
  waiting->addWidget(Gauge, 1);
  grid->addLayout(waiting, 3, 0, 1, 2);

  connect(GetDLBtn, &TPanelButton::Click, this, Guarded(this, &TBBOForm::DefaultBtnClick));
  connect(HelpButton, &TPanelButton::Click, this, Guarded(this, &TBBOForm::HelpBtnClick));
}

QWidget* TBBOForm::CreateHistoryPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("Panel5");
  auto* layout = new QGridLayout(panel);
  BBOBut = LogoButton(panel, "BBOBut", "BBOLogo", "BBO", BBOLogo);
  Label20 = Label(panel, "Label20", "URL for BBO Hand Record");
  layout->addWidget(BBOBut, 0, 0);
  layout->addWidget(Label20, 0, 1);
  Period = new TRadioGroup("Period to download", 2, panel);
  Period->setObjectName("Period");
  Caption(Period, "Period to download");
  layout->addWidget(Period, 1, 0, 1, 2);
  EditLabel = Label(panel, "EditLabel", "BBO Name");
  BBOList = new QComboBox(panel);
  BBOList->setObjectName("BBOList");
  BBOList->setEditable(true);
  BBOList->setInsertPolicy(QComboBox::NoInsert);
  // The box's own editor: the box places it, the window's zoom must not.
  BBOList->lineEdit()->setObjectName("qt_combobox_lineedit");
  layout->addWidget(EditLabel, 2, 0);
  layout->addWidget(BBOList, 2, 1);
  MonthName = new TRadioGroup("Month name in file name", 2, panel);
  MonthName->setObjectName("MonthName");
  Caption(MonthName, "Month name in file name");
  MonthName->SetItems({"Yes", "No"});
  layout->addWidget(MonthName, 3, 0, 1, 2);
  GetBBOHands = StyledButton(panel, "GetBBOHands", "Get Results");
  layout->addWidget(GetBBOHands, 4, 0, 1, 2);
  Label2 = Label(panel, "Label2",
                 "Vortanix will open your browser to download BBO files but you will have to close the browser.");
  layout->addWidget(Label2, 5, 0, 1, 2);
  BlankName = Label(panel, "BlankName", "BBO Name can not be blank");
  BlankName->hide();
  layout->setRowStretch(6, 1);
  connect(BBOBut, &TPanelButton::Click, this, Guarded(this, &TBBOForm::BBOButClick));
  connect(GetBBOHands, &QPushButton::clicked, this, Guarded(this, &TBBOForm::GetBBOHandsBtnClick));
  return panel;
}

QWidget* TBBOForm::CreateLivePanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("Panel6");
  auto* layout = new QGridLayout(panel);
  ACBLLiveBut = LogoButton(panel, "ACBLLiveBut", "BBOLogo1", "ACBL Live", BBOLogo1);
  URLEdit = new QLineEdit(panel);
  URLEdit->setObjectName("URLEdit");
  URLEdit->setText("Paste URL here");
  layout->addWidget(ACBLLiveBut, 0, 0);
  layout->addWidget(URLEdit, 0, 1);
  struct TGroup {
    const char* group;
    const char* title;
    QLabel** label;
    const char* labelName;
    const char* labelText;
    TBCButton** button;
    const char* name;
    const char* caption;
  };
  const TGroup groups[] = {
      {"GroupBox1", "Recap Scores (one pair's results for session)", &Label3, "Label3",
       "Example: https://live results host/event/.../summary", &ACBLRecapScores, "ACBLRecapScores",
       "Download Recap Scores"},
      {"GroupBox2", "Hand Records (entire session)", &Label4, "Label4", "Example: https://live results host/handrecords/...",
       &ACBLHandRecords, "ACBLHandRecords", "Download Hand Records"},
      {"GroupBox3", "Play (single game)", &Label5, "Label5", "This is a long URL that holds one game in BBO (LIN) notation.",
       &ACBLSingleGame, "ACBLSingleGame", "Download Single Game"},
  };
  int row = 1;
  for (const TGroup& g : groups) {
    auto* box = new QGroupBox(panel);
    box->setObjectName(g.group);
    Caption(box, g.title);
    auto* inside = new QHBoxLayout(box);
    inside->addWidget(*g.label = Label(box, g.labelName, g.labelText), 1);
    TBCButton* button = *g.button = StyledButton(box, g.name, g.caption);
    button->setMinimumWidth(190);
    inside->addWidget(button);
    layout->addWidget(box, row++, 0, 1, 2);
  }
  ACBLRecapScores->setProperty("Tag", 0);
  ACBLHandRecords->setProperty("Tag", 1);
  ACBLSingleGame->setProperty("Tag", 2);
  for (TBCButton* button : {ACBLRecapScores, ACBLHandRecords, ACBLSingleGame})
    connect(button, &QPushButton::clicked, this, Guarded([this, button] { ACBLClick(button->property("Tag").toInt()); }));
  layout->addWidget(ClubDates = CreateClubDates(panel), row++, 0, 1, 2);
  layout->setRowStretch(row, 1);
  connect(ACBLLiveBut, &TPanelButton::Click, this, Guarded(this, &TBBOForm::ACBLLiveButClick));
  return panel;
}

QGroupBox* TBBOForm::CreateClubDates(QWidget* parent) {
  auto* box = new QGroupBox(parent);
  box->setObjectName("ClubDates");
  Caption(box, "Club Results by Date");
  auto* inside = new QVBoxLayout(box);
  inside->addWidget(Label(box, "Label6", "Left click: the day game. Right click: the evening game."));
  // Two rows of four: a caption of "12-14" stays on one line at every zoom.
  auto* days = new QGridLayout;
  inside->addLayout(days);
  for (TPanelButton*& button : DateButtons) {
    const int age = int(&button - DateButtons.data());
    button = new TPanelButton(box);
    button->setMinimumSize(60, 28);
    button->setCursor(Qt::PointingHandCursor);
    days->addWidget(button, age / 4, age % 4);
    connect(button, &TPanelButton::Click, this, Guarded([this, button] { DateClick(button); }));
  }
  return box;
}

void TBBOForm::ShowClubDates() {
  auto holdsTemplate = [](const tOptArray& list) {
    return std::any_of(list.begin() + 1, list.end(), [](const std::string& t) { return t.find("||") != t.npos; });
  };
  ClubDates->setVisible(holdsTemplate(Options.ClubGames) || holdsTemplate(Options.NightGames));
  const TDateTime today = std::floor(Now());
  for (int age = 0; age < int(DateButtons.size()); ++age) {
    const TDateTime day = today - age;
    const TDateParts parts = DecodeDateTime(day);
    TPanelButton* button = DateButtons[age];
    button->setObjectName(Q("Date" + IntToStr(DayOfWeek(day)) + "_" + IntToStr(age)));
    button->SetCaption(IntToStr(parts.Month) + "-" + IntToStr(parts.Day));
    button->Tag = parts.Year;
    button->SetColor(LiveResultsColor);
    button->SetFontColor(0xFFFFFF);
  }
}

QWidget* TBBOForm::CreatePbnPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("Panel3");
  auto* layout = new QVBoxLayout(panel);
  auto* box = new QGroupBox(panel);
  box->setObjectName("GroupBox4");
  Caption(box, "URL Address of PBN file");
  auto* inside = new QGridLayout(box);
  PBNurl = new QLineEdit(box);
  PBNurl->setObjectName("PBNurl");
  PBNBt = StyledButton(box, "PBNBt", "Get PBN File");
  PBNBt->setMinimumWidth(150);
  inside->addWidget(PBNurl, 0, 0, 1, 2);
  inside->addWidget(Label(box, "Label1", "Copy the URL from your browser and paste it above."), 1, 0);
  inside->addWidget(PBNBt, 1, 1);
  layout->addWidget(box);
  connect(PBNBt, &QPushButton::clicked, this, Guarded(this, &TBBOForm::PBNBtnClick));
  return panel;
}

QWidget* TBBOForm::CreateProblemPanel() {
  auto* panel = new QWidget(this);
  panel->setObjectName("Panel4");
  auto* layout = new QGridLayout(panel);
  Label23 = Label(panel, "Label23",
                  "Go to the following web site to find interesting DD problems. Highlight and copy just the four "
                  "hands. Then Open Custom Dealer and click Paste Deal Record into a new file.");
  Label13 = new QLabel(panel);
  Label13->setObjectName("Label13");
  Label13->setCursor(Qt::PointingHandCursor);
  Label13->installEventFilter(this);
  OpenCustomDealer = StyledButton(panel, "OpenCustomDealer", "Open Custom Dealer");
  OpenCustomDealer->setMinimumWidth(190);
  layout->addWidget(Label23, 0, 0, 1, 2);
  layout->addWidget(Label13, 1, 0);
  layout->addWidget(OpenCustomDealer, 1, 1);
  connect(OpenCustomDealer, &QPushButton::clicked, this, Guarded(this, &TBBOForm::OpenCustomDealerBtnClick));
  return panel;
}

bool TBBOForm::eventFilter(QObject* watched, QEvent* event) {
  return GuardedAnswer(true, [&] {
    if (watched == Label13 && event->type() == QEvent::MouseButtonRelease) LinktoDDNet();
    auto* date = qobject_cast<TPanelButton*>(watched);
    if ((event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) && date &&
        std::find(DateButtons.begin(), DateButtons.end(), date) != DateButtons.end()) {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (event->type() == QEvent::MouseButtonPress) DateMouseDown(mouse->button());
      // The button itself clicks only for the left button; the evening game is any other.
      else if (mouse->button() != Qt::LeftButton && date->rect().contains(mouse->position().toPoint())) {
        date->SetBevelOuter(TPanelButton::bvRaised);
        DateClick(date);
        return true;
      }
    }
    // A zoom key is the window's wherever the focus is, acted on at its press; the control sees
    // neither its press nor its release, and keeps every other key.
    if ((event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) && watched != this) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (IsZoomKey(key->modifiers()) && ZoomKeyCode(*key) != 0) {
        if (event->type() == QEvent::KeyPress && !IsRepeatedPress(*key)) FormKeyUp(*key);
        return true;
      }
    }
    return TDialogFrame::eventFilter(watched, event);
  });
}

void TBBOForm::FormResize() {
  ApplyPendingZoom();
  layout()->activate();
  const int needed = NeededSize().height();
  if (minimumHeight() != needed) setMinimumHeight(needed);
  if (height() < needed) resize(FormWidth, needed);
}

// The width stays; the height is what the controls need at this zoom, and never below the design's:
// the zoom step that its window takes is judged by it too.
QSize TBBOForm::NeededSize() const {
  const QLayout* own = layout();
  return {FormWidth, std::max(FormHeight, own->hasHeightForWidth() ? own->totalHeightForWidth(FormWidth)
                                                                   : own->totalMinimumSize().height())};
}

void TBBOForm::FormShow() {
  FillWithColor(*this, TableColor);
  // Text takes black or white by what it stands on; the controls inside inherit it.
  SetTextColor(*this, ToQColor(TextColorOn(TableColor)));
  for (QWidget* panel : {Panel3, Panel4, Panel5, Panel6}) {
    FillWithColor(*panel, FormColor);
    SetTextColor(*panel, ToQColor(TextColorOn(FormColor)));
  }
  BBOBut->SetColor(BridgeServiceColor);
  ACBLLiveBut->SetColor(LiveResultsColor);
  SetTextColor(*BBOLogo, ToQColor(TextColorOn(BridgeServiceColor)));
  SetTextColor(*BBOLogo1, ToQColor(TextColorOn(LiveResultsColor)));
  DLFedit->setText(Q(Options.DownloadFolder));
  GetDLBtn->setVisible(!OSName().starts_with("W"));

  // The list's empty places hold "-": no name to offer.
  BBOList->clear();
  for (const std::string& name : Options.BBONames)
    if (!IsNamePlaceholder(name)) BBOList->addItem(Q(name));
  if (BBOList->count() > 0) BBOList->setCurrentIndex(0);

  const TDateTime now = Now();
  QStringList items = {Q(Msg("s_today", "Today")), Q(Msg("s_yesterday", "Yesterday")), Q(Msg("s_7days", "7 days")),
                       Q(Msg("s_14days", "14 days"))};
  for (const std::string& month : PeriodMonthNames(now)) items << Q(month);
  Period->SetItems(items);
  // Shown now, not when the event loop comes round, so that the height below counts them.
  for (int i = 0; i < Period->Count(); ++i) Period->Item(i)->show();
  Period->SetItemIndex(Options.DownloadPeriod);
  MonthName->SetItemIndex(Options.MonthName ? 0 : 1);

  FormatSettings.ShortDateFormat = "yyyy-mm-dd";
  const TDateTime utc = now + UtcOffsetDays(TimeZoneBiasNow());
  Period->setToolTip(Q("UTC: " + FormatDateTime(FormatSettings.ShortDateFormat + " hh:nn:ss", utc)));

  const std::string liveHost = Options.LiveResultsHost.empty() ? "live results host" : Options.LiveResultsHost;
  Label3->setText(Q("Example: https://" + liveHost + "/event/.../summary"));
  Label4->setText(Q("Example: https://" + liveHost + "/handrecords/..."));
  if (!Options.LiveResultsHost.empty())
    URLEdit->setText(Q("http://" + Options.LiveResultsHost + "/handrecords/2204102/04201330"));
  URLEdit->setCursorPosition(0);
  Label13->setText(Q(Options.ProblemSiteHost.empty() ? "" : "<u>" + Options.ProblemSiteHost + "</u>"));
  ShowClubDates();
  BBOList->setFocus();
}

void TBBOForm::FormClose() {
  Options.DownloadFolder = DLFedit->text().toStdString();
  Options.DownloadPeriod = Period->ItemIndex();
  Options.MonthName = MonthName->ItemIndex() == 0;
  TDialogFrame::FormClose();
}

void TBBOForm::Made() {
  if (BridgeFile) AddRecentFile(BridgeFile->FileName, Options.RecentFiles);
  done(mrOK);
}

void TBBOForm::GetBBOHandsBtnClick() {
  Options.DownloadFolder = DLFedit->text().toStdString();
  setResult(0);
  const std::string name(TrimControls(BBOList->currentText().toStdString()));
  if (name.empty() || IsNamePlaceholder(name)) {
    ShowMessage(BlankName->text().toStdString());
    return;
  }
  if (!HostSet(Options.BridgeServiceHost, "BridgeServiceHost")) return;
  TWaitCursor wait;
  Options.FixedPlayer = name;
  AddRecentFile(name, Options.BBONames);
  const THistoryPeriod period = HistoryPeriod(std::max(Period->ItemIndex(), 0), Now(), UtcOffsetDays(TimeZoneBiasNow()),
                                              MonthName->ItemIndex() == 0);
  DatabaseName = period.Label;
  if (GetBBOfromWeb(period)) return;
  ShowMessage(Msg("sb_nohistory",
                  "Unable to download deals for this player.\n\n"
                  "Either no deals were played during the period OR\n"
                  "your BBO password has not been saved as a cookie by the default browser.\n\n"
                  "1. *** CLOSE Vortanix ***\n"
                  "2. Login to BBO with your default browser,\n"
                  "   making sure to save your password.\n"
                  "3. Sign out of BBO.\n"
                  "4. Re-start Vortanix and try to download again."));
}

bool TBBOForm::GetBBOfromWeb(const THistoryPeriod& period) {
  const std::string downloadName = HistoryDownloadName(Now());
  WebAddress = HistoryAddress(Options.BridgeServiceHost, Options.FixedPlayer, period, downloadName);
  OpenWebAddress(WebAddress);
  DatabaseName = HistoryDatabaseName(Options.FixedPlayer, period.Label);
  // The browser needs a moment to be sent the file.
  BusyDelay(3000);
  std::unique_ptr<TMainFileDialog> dialog = MakeFileDialog();
  dialog->Save = true;
  dialog->FileName = DatabaseName;
  dialog->InitialDir = InitDir;
  dialog->DefaultExt = "sql";
  dialog->Filter = "Bridge DB file|*.sql";
  DatabaseName = ChooseDatabaseToWrite(*dialog);
  if (DatabaseName.empty()) return false;
  WorkFileName = Options.DownloadFolder + PathDelim + downloadName;
  FileReplaced = true;
  TImportReport report;
  const bool made = ImportHandHistory(WorkFileName, DatabaseName, *dialog, report);
  ShowImportReport(report);
  if (!made) return false;
  Made();
  return true;
}

void TBBOForm::ACBLClick(int kind) {
  const std::string address = LoweredScheme(PastedWebAddress(URLEdit->text().toStdString()));
  const std::string secure = address.starts_with("http:") ? "https:" + address.substr(5) : address;
  if (!secure.starts_with("https:")) {
    ShowMessage(Msg("sb_needhttps", "URL must start with https:"));
    return;
  }
  // A page is fetched only from the service's host, and its boards' pages from there too; a
  // hand-viewer link is read from its own text. An address that cannot be read is said so by the
  // fetch, which opens nothing.
  if (kind != lpHandViewerLink) {
    if (!HostSet(Options.LiveResultsHost, "LiveResultsHost")) return;
    const TWebAddress parsed = ParseWebAddress(secure);
    if (parsed.Valid && !IsAddressOnHost(parsed, Options.LiveResultsHost)) {
      ShowMessage(Msg("sb_notlivehost", "Live results are read only from ") + Options.LiveResultsHost +
                  Msg("sb_notlivehostkey", ", the host of [Options] LiveResultsHost in the settings file ") +
                  SettingsFileShown() + ":\n\n" + parsed.Shown);
      return;
    }
  }
  WebAddress = secure;
  // A recap row's link takes its tricks from the row's score; a pasted link has no row.
  const THandViewerReader readLink = [kind](const std::string& id, const std::string& link, TImportReport& report) {
    if (kind == lpHandViewerLink) return ReadHandViewerLink(id, link, report);
    return ReadHandViewerLink(id, link, report, [](THand declarer, int32_t scoreNS, ContractCode code) {
      return TricksFromScore(declarer, scoreNS, code, LiveBoardNumber);
    });
  };
  FileReplaced = true;
  bool made = false;
  TImportReport report;
  {
    TDownloadWait wait(this, Gauge, GaugeNote);
    made = ImportWebHands(kind, secure, readLink, report) == 1;
  }
  ShowImportReport(report);
  // Closed once the wait is over: while it lasts the window's close is held back.
  if (made) Made();
}

bool TBBOForm::DownloadUrlToFile(const std::string& url, const std::string& fileName, bool anyHost) {
  WebAddress = url;
  TWebPage page;
  try {
    TFetchLimits limits = WindowFetch();
    limits.AnyHost = anyHost;
    page = FetchPage(url, limits);
  } catch (const WebError& e) {
    page.Failure = e.what();
  }
  if (page.End != TFetchEnd::Fetched) {
    ShowMessage(page.Failure);
    return false;
  }
  DownloadLengthKnown = page.LengthKnown;
  if (page.Body.empty()) {
    ShowMessage(Msg("sb_emptypage", "The page came empty: ") + url);
    return false;
  }
  std::vector<std::string> lines;
  for (std::string_view line : SplitLines(page.Body)) lines.emplace_back(line);
  try {
    WriteTextFile(fileName, lines);
  } catch (const InOutError& e) {
    // The working file is the program's: the player knows the download by its address.
    ShowMessage(e.Reason.empty() ? e.what()
                                 : Msg("sb_downloadnotsaved", "The download could not be saved: ") + url + "\n\n" +
                                       e.Reason);
    return false;
  }
  return true;
}

void TBBOForm::DateMouseDown(Qt::MouseButton mouse) { dateMouse_ = mouse; }

void TBBOForm::DateClick(TPanelButton* button) {
  button->SetBevelOuter(TPanelButton::bvRaised);
  setResult(0);
  const std::string caption(TrimControls(button->Caption()));
  const size_t dash = caption.find('-');
  const int month = int(StrToIntDef(caption.substr(0, dash), 0));
  const int day = dash == caption.npos ? 0 : int(StrToIntDef(caption.substr(dash + 1), 0));
  if (!IsValidDate(button->Tag, month, day)) return;
  const TDateTime date = EncodeDate(button->Tag, month, day);
  const tOptArray& templates = dateMouse_ == Qt::LeftButton ? Options.ClubGames : Options.NightGames;
  const std::string& pattern = templates[DayOfWeek(date)];
  const size_t gap = pattern.find("||");
  if (gap == std::string::npos) return;
  std::string address =
      LoweredScheme(std::string(TrimControls(pattern.substr(0, gap) + FormatDateTime("yyyy/mm/yymmdd", date) +
                                             pattern.substr(gap + 2))));
  // As on the live road, a plain address is fetched over https.
  if (address.starts_with("http://")) address = "https:" + address.substr(5);
  // The template comes from the settings file: only a web page is fetched.
  if (!address.starts_with("https://")) {
    ShowMessage(Msg("sb_webonly", "A club results address must start with http:// or https://") + "\n\n" + address);
    return;
  }
  WorkFileName = AppDataDir + PathDelim + "ACBLclub.html";
  {
    TDownloadWait wait(this, Gauge, GaugeNote);
    if (!DownloadUrlToFile(address, WorkFileName)) return;
  }
  TWaitCursor wait;
  if (ParseACBL()) Made();
}

bool TBBOForm::ParseACBL() {
  std::unique_ptr<TMainFileDialog> dialog = MakeFileDialog();
  dialog->Save = true;
  TImportReport report;
  const bool made = ImportClubPage(WorkFileName, WebAddress, *dialog, report);
  ShowImportReport(report);
  return made;
}

bool TBBOForm::ParsePBN() {
  std::vector<std::string> lines;
  try {
    lines = LoadTextAsUtf8(WorkFileName);
  } catch (const InOutError& e) {
    ShowMessage(e.what());
    return false;
  }
  // A page that shows the file with its quotes as they are (a saved page's pre-formatted block) is
  // read as before.
  const bool rawDeal =
      std::any_of(lines.begin(), lines.end(), [](const std::string& line) { return line.find("[Deal \"") != line.npos; });
  if (IsWebPage(lines) && !rawDeal) {
    ShowMessage(Msg("sb_pbnwebpage", "This is a web page, not the PBN file; the page's link to the file itself "
                                     "(often \"Raw\" or \"Download\") gives it: ") +
                WebAddress);
    return false;
  }
  if (!HoldsPbnDeal(lines)) {
    ShowMessage(Msg("sb_pbntooshort", "This is no PBN file of deals: ") + WebAddress);
    return false;
  }
  // A body without a length that ends early came as if whole: only the file's own form shows the cut.
  if (!DownloadLengthKnown && PbnTextEndsCut(lines)) {
    ShowMessage(Msg("sb_pbncut", "The file came incomplete, its last deal cut short; please try again: ") + WebAddress);
    return false;
  }
  FileReplaced = true;
  BridgeFile.reset();
  BridgeFile = std::make_unique<TBridgeINI>(WorkFileName);
  // The working files are the program's: the player knows the download by its address.
  for (const std::string& file : {DatabaseNameOf(WorkFileName), WorkFileName})
    BridgeFile->Report.NameInNotes(file, WebAddress);
  ShowImportReport(BridgeFile->Report);
  if (BridgeFile->IsOpen()) return true;
  BridgeFile.reset();  // the database layer has said why
  return false;
}

void TBBOForm::PBNBtnClick() {
  setResult(0);
  WebAddress = PastedWebAddress(PBNurl->text().toStdString());
  // An address that cannot be read is said so by the fetch, which opens nothing.
  const TWebAddress address = ParseWebAddress(WebAddress);
  if (WebAddress.empty() || (address.Valid && AddressExtension(address) != ".PBN")) {
    ShowMessage(Msg("sb_needpbn", "You need to provide a PBN file"));
    return;
  }
  WorkFileName = AppDataDir + PathDelim + "PBNGame.pbn";
  bool made = false;
  {
    TDownloadWait wait(this, Gauge, GaugeNote);
    // Any address the player pastes: a share link's move to its store is followed.
    made = DownloadUrlToFile(WebAddress, WorkFileName, true) && ParsePBN();
  }
  if (made) Made();
}

void TBBOForm::OpenCustomDealerBtnClick() { done(mrCustomDealer); }

void TBBOForm::DefaultBtnClick() {
  Options.DownloadFolder = DownloadsFolder();
  DLFedit->setText(Q(Options.DownloadFolder));
}

void TBBOForm::HelpBtnClick() { ShowHelpTopic(ProgramDir + "VortanixHelp.chm", 4444); }

void TBBOForm::BBOButClick() {
  if (HostSet(Options.BridgeServiceHost, "BridgeServiceHost")) OpenWebSite(Options.BridgeServiceHost + "/");
}

void TBBOForm::ACBLLiveButClick() {
  if (HostSet(Options.LiveResultsHost, "LiveResultsHost")) OpenWebSite(Options.LiveResultsHost + "/");
}

void TBBOForm::LinktoDDNet() {
  if (HostSet(Options.ProblemSiteHost, "ProblemSiteHost")) OpenWebSite(Options.ProblemSiteHost);
  OpenCustomDealer->repaint();
}
