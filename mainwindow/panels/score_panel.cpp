/*
 * Builds the score and par panels and fills them from a deal record. For each deal ShowContracts
 * has to run before ShowActualContract, which reads the caption of ActualContrk to tell whether
 * there is a contract to score. The contract labels are as wide as their painted captions, so a
 * new caption or panel width calls for Place again. Results held for N-S are turned when the side
 * shown is E-W.
 */
#include "mainwindow/panels/score_panel.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <algorithm>

#include "core/calls.h"
#include "core/deal_record.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/options.h"
#include "core/program_values.h"
#include "core/scoring.h"
#include "core/text_utils.h"
#include "core/theme_colors.h"
#include "display/bc_button.h"
#include "display/bridge_label.h"
#include "display/color_panel.h"
#include "display/color_values.h"
#include "display/suit_text.h"
#include "display/widget_fields.h"
#include "display/window_captions.h"
#include "mainwindow/panels/design_places.h"

namespace {

// The width the bridge-notation painter gives the caption in the label's font.
int PaintedWidth(const TBridgeLab& label) {
  // A painter needs a device, so one pixel serves: only the returned width matters, not what is
  // drawn. The rectangle is far wider than a caption, so it sets no limit on the text.
  QImage scratch(1, 1, QImage::Format_RGB32);
  QPainter painter(&scratch);
  painter.setFont(label.font());
  return DrawSuitText(painter, QRect(0, 0, 1 << 20, 1 << 10), 0, 0, label.Caption(), false, true);
}

TBridgeLab* MakeContractLabel(const char* name, QWidget* parent) {
  auto* label = MakeDesigned<TBridgeLab>(name, parent);
  // Empty is a state of its own: ShowActualContract takes an empty ActualContrk for no contract at
  // all, while "-" is a caption like another.
  label->SetCaption("");
  return label;
}

void SetButtonFont(QWidget* button, bool italic) {
  QFont font = button->font();
  font.setBold(true);
  font.setItalic(italic);
  button->setFont(font);
}

}  // namespace

// The two inner panels are made before the controls that take them as parent. ActScore, ActMade
// and ScoringLab have no design place, so they get theirs here in design pixels.
TScorePanel::TScorePanel(QWidget* parent) : QFrame(parent) {
  setAutoFillBackground(true);
  VortanixScorePanel = MakeDesigned<TColorPanel>("VortanixScorePanel", this);
  ThisContract = MakeContractLabel("ThisContract", VortanixScorePanel);
  ActualContrk = MakeContractLabel("ActualContrk", VortanixScorePanel);
  Line = MakeDesigned<QFrame>("Line", VortanixScorePanel);
  Line->setFrameShape(QFrame::HLine);
  Line->setFrameShadow(QFrame::Sunken);
  OtherContractLab = MakeContractLabel("OtherContractLab", VortanixScorePanel);
  Label3 = MakeDesigned<QLabel>("Label3", VortanixScorePanel);
  IMPLab = MakeDesigned<QLabel>("IMPLab", VortanixScorePanel);
  ShowTrksBut = MakeDesigned<TBCButton>("ShowTrksBut", VortanixScorePanel);
  HideTrkBtn = MakeDesigned<TBCButton>("HideTrkBtn", VortanixScorePanel);
  ParPanel = MakeDesigned<QFrame>("ParPanel", this);
  ParPanel->setAutoFillBackground(true);
  ParContract = MakeContractLabel("ParContract", ParPanel);
  ParNSScore = MakeDesigned<QLabel>("ParNSScore", ParPanel);
  DDBidding = MakeDesigned<QLabel>("DDBidding", ParPanel);
  ShowDDTableBut = MakeDesigned<TBCButton>("ShowDDTableBut", ParPanel);
  DonateButton = MakeDesigned<TBCButton>("DonateButton", this);

  for (TBridgeLab* label : {ThisContract, ActualContrk, OtherContractLab}) label->SetAlignment(TBridgeLab::taRightJustify);
  QFont bold = Label3->font();
  bold.setBold(true);
  // This comes before ActScore and ScoringLab are made, because they copy the font of Label3 and
  // would otherwise miss the bold.
  for (QLabel* label : {Label3, IMPLab}) label->setFont(bold);
  // The results beside the score caption, which leaves room for a player's name: a score has at
  // most five characters.
  Label3->setGeometry(ScreenScaled(10), ScreenScaled(78), ScreenScaled(140), ScreenScaled(18));
  ActScore = MakeLabel(VortanixScorePanel, "ActScore", 150, 78, 38, 18, Qt::AlignRight | Qt::AlignVCenter);
  ActScore->setFont(Label3->font());
  ActMade = MakeLabel(VortanixScorePanel, "ActMade", 10, 58, 30, 18);
  ActMade->hide();  // the tricks stand in the contract's caption
  ScoringLab = MakeLabel(VortanixScorePanel, "ScoringLab", 190, 78, 50, 18);
  ScoringLab->setFont(Label3->font());
  ScoringLab->setIndent(ScreenScaled(4));  // "400 IMPs", not "400IMPs"
  IMPLab->setGeometry(ScreenScaled(228), ScreenScaled(78), ScreenScaled(67), ScreenScaled(18));  // "100.00%" 
  IMPLab->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ParNSScore->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  DDBidding->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ShowTrksBut->setEnabled(false);  // until a deal with a recorded play is shown
}

void TScorePanel::LayOut(int zoom) {
  // VortanixScorePanel goes first: the line and the contract labels below are placed by its new
  // width.
  for (QWidget* w : std::initializer_list<QWidget*>{VortanixScorePanel, ThisContract, ActualContrk, Line, OtherContractLab})
    LayOutAsDesigned(w, zoom);
  // A panel 300 wide gets a line from 75 that is 150 long.
  Line->setGeometry(VortanixScorePanel->width() / 4, Line->y(), VortanixScorePanel->width() / 2, Line->height());
  for (TBridgeLab* label : {ThisContract, ActualContrk, OtherContractLab}) Place(label);
  // designed on the panel's foot: its top and height scaled apart may round a pixel past it
  if (const int over = DonateButton->geometry().bottom() - rect().bottom(); over > 0)
    DonateButton->move(DonateButton->x(), DonateButton->y() - over);
}

void TScorePanel::Place(TBridgeLab* label) {
  const int labelWidth = PaintedWidth(*label);
  // The label ends 11 pixels short of the panel's right edge: with a panel of 300 and a caption of
  // 80 it starts at 300 - 80 - 11 = 209. Top and height stay as the layout left them.
  label->setGeometry(VortanixScorePanel->width() - labelWidth - 11, label->y(), labelWidth, label->height());
}

void TScorePanel::ShowContracts(const TFillRecord& rec, bool otherTable) {
  // Set first, because ActualContrk copies this caption when the record has a contract but no
  // trick count.
  ThisContract->SetCaption(ContractSeatText(rec.ContractCode, rec.DeclarerSeat));
  if (rec.Contract == "?" || rec.Contract == "-")
    ActualContrk->SetCaption("-");
  else if (!rec.HasTricks())
    ActualContrk->SetCaption(ThisContract->Caption());
  else
    ActualContrk->SetCaption(ContractResultText(rec.RecordedContract, rec.RecordedDeclarer, rec.ResultTricks));
  // Without another table the old caption stays in the label, which is hidden together with the
  // line.
  if (otherTable) OtherContractLab->SetCaption(TableResultText(rec.OtherContract, rec.OtherDeclarer, rec.OtherTricks));
  OtherContractLab->setVisible(otherTable);
  Line->setVisible(otherTable);
  for (TBridgeLab* label : {ThisContract, ActualContrk, OtherContractLab}) Place(label);
}

void TScorePanel::ClearContracts() {
  // Leaves ActualContrk empty, so a following ShowActualContract shows dashes instead of a score.
  for (TBridgeLab* label : {ActualContrk, ThisContract, OtherContractLab}) label->SetCaption("");
}

void TScorePanel::ShowActualContract(const TFillRecord& rec, int seatElsewhere) {
  auto set = [](QLabel* label, const std::string& text) { label->setText(QString::fromStdString(text)); };
  // Only the three result labels get dashes here; Label3 and ScoringLab keep the text they had.
  if (ActualContrk->Caption().empty()) {
    for (QLabel* label : {ActMade, ActScore, IMPLab}) set(label, "-");
    return;
  }
  // a fixed seat ("**South**", "**Declarer**") is the fixed player at that seat, whoever sits there
  THand fixedSeat = South;
  const bool found = FindFixedSeat(rec.PlayerNames, fixedSeat, rec.DeclarerOrSouth());
  // Without a fixed seat -1 is passed on, and the side comes from FixedResultSide alone. The name
  // at fixedSeat is then not used, since the choice below tests found first.
  const TResultSide side = FixedResultSide(rec, found ? int(fixedSeat) : -1, seatElsewhere);
  const std::string& atSeat = rec.PlayerNames[fixedSeat];
  // The first case that fits wins: teammates, then the bare side when no seat is fixed, then the
  // seat's name when the player is unknown, and last the shortened player's name.
  const std::string who = side.Teammates           ? Msg("sb_teammates", "Teammates")
                          : !found                 ? (side.EastWest ? Msg("se_w", "E-W") : Msg("sn_s", "N-S"))
                          : IsUnknownValue(atSeat) ? SeatNames[fixedSeat]
                                                   : ShortenName(atSeat);
  // Score, percentage and IMPs are all turned by this one flag, so they agree on whose result they
  // show. A ScoreValue of 420 reads -420 for E-W; 0 reads "--" for both sides.
  const bool turned = side.EastWest;
  const QString whole = QString::fromStdString(CaptionText("TVortanix", "ScoreLab", "Score") + " " + who);
  // a long name is cut visibly, and the whole caption is the tip
  Label3->setText(Label3->fontMetrics().elidedText(whole, Qt::ElideRight, Label3->width()));
  Label3->setToolTip(whole);
  set(ActMade, rec.HasTricks() ? IntToStr(rec.ResultTricks) : "-");
  set(ActScore, rec.ScoreValue == 0 ? "--" : IntToStr(turned ? -rec.ScoreValue : rec.ScoreValue));
  if (rec.IsMP) {
    set(IMPLab, rec.PercentNS ? FormatPercent(*rec.PercentNS, turned) : "?");
    // The caption ends where the percentage begins: without room for the name it is left out, and
    // the whole caption is the tip.
    const QString mp = QString::fromStdString(Msg("sb_actmps", "MP %"));
    const QString caption = mp + " " + QString::fromStdString(who);
    // The room runs from the start of ScoringLab's text to the start of the right-aligned
    // percentage, less one character as a gap. With a right edge of 294, a percentage 50 wide, x
    // 190, indent 4 and a character of 7 it is 294 - 50 - 190 - 4 - 7 = 43 pixels. IMPLab must
    // have its text by now, as that text is measured.
    const int room = IMPLab->geometry().right() - IMPLab->fontMetrics().horizontalAdvance(IMPLab->text()) -
                     ScoringLab->x() - ScoringLab->indent() - ScoringLab->fontMetrics().averageCharWidth();
    ScoringLab->setText(ScoringLab->fontMetrics().horizontalAdvance(caption) <= room ? caption : mp);
    ScoringLab->setToolTip(caption);
  } else {
    set(ScoringLab, Msg("sb0_15", "IMPs"));
    // a deal without IMPs is no push
    set(IMPLab, rec.IMPValue ? FormatScore(*rec.IMPValue, turned) : "?");
  }
}

void TScorePanel::ShowPar(const TFillRecord& rec, int verdict) {
  ParContract->SetCaption(LocalizeSeatLetters(rec.ParText));
  // The sign picks the side and the number is shown without it: -110 reads "E-W   110". A known
  // par of 0 reads as passed out, while an unknown one leaves the label empty.
  const int score = rec.SideScoreInt(rec.OptimumScore);
  const std::string side = score > 0   ? Msg("sn_s", "N-S")
                           : score < 0 ? Msg("se_w", "E-W")
                                       : Msg("sb0_3", "Pass Out");
  // A par never computed is none, not a passed-out deal.
  const bool parKnown = !rec.ParText.empty() && !IsUnknownValue(rec.OptimumScore);
  ParNSScore->setText(parKnown ? QString::fromStdString(side + "   " + IntToStr(std::abs(score))) : QString());
  // The verdict has a line of its own; a longer translation is cut short, and whole in the tooltip.
  const QString verdictText = QString::fromStdString(DDBiddingText(verdict));
  DDBidding->setToolTip(verdictText);
  DDBidding->setText(DDBidding->fontMetrics().elidedText(verdictText, Qt::ElideRight, DDBidding->contentsRect().width()));
  ParPanel->show();
  ParPanel->update();
}

void TScorePanel::ShowDDTableShown(bool shown) {
  ShowDDTableBut->setText(QString::fromStdString(shown ? Msg("sb_ddtablehide", "Hide DD Table")
                                                       : Msg("sb_ddtableshow", "Show DD Table")));
  // The caption is bold in both states and italic only while the table is shown.
  SetButtonFont(ShowDDTableBut, shown);
}

void TScorePanel::ShowDDTricksShown(bool shown) {
  // Exactly one of the two is left visible. Whether ShowTrksBut is enabled is a separate state
  // that this does not touch.
  HideTrkBtn->setVisible(shown);
  ShowTrksBut->setVisible(!shown);
}

void TScorePanel::ApplyCaptions() {
  // This puts the bare caption back into Label3, so ShowActualContract must run again to add the
  // player or side. ShowDDTableBut is not in the list: its caption depends on its state and comes
  // from ShowDDTableShown.
  SetCaptions("TVortanix", {{DonateButton, "Donate"}, {ShowTrksBut, "Show DD Tricks"}, {HideTrkBtn, "Hide DD Tricks"},
                            {Label3, "Score"}});
}

void TScorePanel::SetColors(TColor panel, TColor table) {
  VortanixScorePanel->SetBaseColor(table);
  for (QWidget* w : std::initializer_list<QWidget*>{VortanixScorePanel, ActualContrk, ThisContract, OtherContractLab,
                                                     Label3, IMPLab, ParContract, ParPanel})
    PaintInColor(w, panel);
  ParPanel->show();
  // Both ends of each gradient get the same colour, so the button is filled flat; the hover fill
  // is the table colour shaded by -30.
  DonateButton->StateNormal.Background.Gradient1.StartColor = DonateButton->StateNormal.Background.Gradient1.EndColor =
      table;
  DonateButton->StateNormal.FontEx.Color = 0xFFFFFF;
  DonateButton->StateHover.Background.Gradient1.StartColor = DonateButton->StateHover.Background.Gradient1.EndColor =
      ShadeColor(table, -30);
  // The colours are written straight into the button's fields, so the repaint is asked for here.
  DonateButton->update();
}
