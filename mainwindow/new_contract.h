#pragma once
// The change-contract dialog: level, strain, declarer, doubling and result of the deal shown,
// either only played ("OK") or also written to the file ("Save in File").
#include <QDialog>

#include "core/calls.h"

class QLabel;
class QPushButton;
class TFillRecord;
class TRadioGroup;

class TNewContract : public QDialog {
  Q_OBJECT
 public:
  // The dialog's results.
  enum { mrOK = 1, mrCancel = 2, mrYes = 6, mrClose = 8 };

  // For the deal in rec, which it reads while shown and never changes.
  TNewContract(const TFillRecord& rec, QWidget* parent);

  TRadioGroup *Level = nullptr, *Trump = nullptr, *DeclarerRG = nullptr, *DoubledRG = nullptr, *TrksMade = nullptr;
  QLabel *Label1 = nullptr, *BdNumber = nullptr, *Bd = nullptr, *IllegalResult = nullptr;
  QPushButton *CancelBtn = nullptr, *OKBtn1 = nullptr, *SaveBtn = nullptr, *ResetBtn = nullptr;

  void FormShow();
  void InitialValues();
  void ResetBtnClick() { InitialValues(); }
  void OKBtnClick() { CloseWith(mrOK); }
  void SaveBtnClick() { CloseWith(mrYes); }
  void CancelBtnClick() { done(mrCancel); }
  void FormKeyUp(const QKeyEvent& key);
  void FormClose();

  // The contract chosen, and the tricks declarer takes with the result chosen. A result the deal
  // stores outside the dialog's range stays as stored until another result is chosen.
  ContractCode ChosenContract() const;
  THand ChosenDeclarer() const;
  int ChosenTricks() const;

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  // Closes with the result unless the tricks chosen are more than thirteen.
  void CloseWith(int result);
  void ApplyCaptions();

  const TFillRecord& rec_;
  ContractCode contract_ = 0;  // the deal's contract as the dialog opened
  int storedTricks_ = -1;      // the deal's result when the dialog cannot show it, else -1
  int shownResult_ = 4;        // the result item InitialValues chose
  int zoom_ = 0;
};
