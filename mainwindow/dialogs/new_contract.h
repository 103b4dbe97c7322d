#pragma once
// The change-contract dialog: level, strain, declarer, doubling and result of the deal shown,
// either only played ("OK") or also written to the file ("Save in File").
#include "core/calls.h"
#include "display/dialog_frame.h"

class QLabel;
class QPushButton;
class TFillRecord;
class TRadioGroup;

class TNewContract : public TDialogFrame {
  Q_OBJECT
 public:
  // For the deal in rec, which it reads while shown and never changes.
  TNewContract(const TFillRecord& rec, QWidget* parent);

  TRadioGroup *Level = nullptr, *Trump = nullptr, *DeclarerRG = nullptr, *DoubledRG = nullptr, *TrksMade = nullptr;
  QLabel *Label1 = nullptr, *BdNumber = nullptr, *Bd = nullptr, *IllegalResult = nullptr;
  QWidget* ButtonPanel = nullptr;
  QPushButton *CancelBtn = nullptr, *OKBtn1 = nullptr, *SaveBtn = nullptr, *ResetBtn = nullptr;

  void FormShow() override;
  void InitialValues();
  void ResetBtnClick() { InitialValues(); }
  void OKBtnClick() { CloseWith(mrOK); }
  void SaveBtnClick() { CloseWith(mrYes); }
  void CancelBtnClick() { done(mrCancel); }

  // The contract chosen, and the tricks declarer takes with the result chosen. A result the deal
  // stores outside the dialog's range stays as stored until another result is chosen.
  ContractCode ChosenContract() const;
  THand ChosenDeclarer() const;
  int ChosenTricks() const;

 private:
  // Closes with the result unless the tricks chosen are more than thirteen.
  void CloseWith(int result);
  void ItemTexts();

  const TFillRecord& rec_;
  ContractCode contract_ = 0;  // the deal's contract as the dialog opened
  int storedTricks_ = -1;      // the deal's result when the dialog cannot show it, else -1
  int shownResult_ = 4;        // the result item InitialValues chose
};
