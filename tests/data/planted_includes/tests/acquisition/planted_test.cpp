#include <gtest/gtest.h>
#include "corpus_folder.h"
#include "acquisition/bbo_form.h"
#include "mainwindow/scripted_file_dialog.h"
#include "reports/score_board.h"
