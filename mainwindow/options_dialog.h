#pragma once
// The options dialog, made once at start-up and shown by the Options command.
#include <QDialog>

class TGetDDOptions : public QDialog {
 public:
  TGetDDOptions() { setObjectName("GetDDOptions"); }
};
