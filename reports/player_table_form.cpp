#include "reports/player_table_form.h"

TPlayerTableForm::TPlayerTableForm() : TDialogFrame({}, nullptr) { setObjectName("PlayerTableForm"); }

void TPlayerTableForm::FormShow() {}

void TPlayerTableForm::SetupScoreboard() {}
