#pragma once
// A hand written into the cells of its text grid, with the double-dummy mark of each card the seat
// to play may play: the display of the letters deck style.
#include <functional>
#include <string>
#include <vector>

#include "core/cards.h"
#include "core/dd_position.h"
#include "core/hand_seats.h"
#include "core/seats.h"

// Each decimal digit of n in its superscript form, after a superscript minus when n is negative.
std::string SuperscriptNumber(int n);
// A card's mark in the text: none for NoDDMark, "˭" for 0 (made exactly), "∞" below -9, else the
// superscript of the magnitude.
std::string DDMarkText(int ddTricks);
// The rank of a letter of a hand's text: "1" and "T" 10, digits their value, the honour letters of
// the language (above 9 the English ones) 11..14; 0 for any other character.
int LetterToRank(char letter, TLang language);

// One cell of a text grid, column and row.
struct TCellText {
  int Col = 0, Row = 0;
  std::string Text;
};
// The cells a hand's text writes, in the order written, and the message that stopped it.
struct THandText {
  std::vector<TCellText> Cells;
  std::string Error;  // empty when every card was found
};
// Finds the mark of a card the seat's controls show; nullptr when none shows it.
using TCardMarkFinder = std::function<const TCardMark*(CardCode)>;

// Rows spades, hearts, diamonds, clubs: column 0 the suit mark ("!S"), columns 1..13 one rank each
// in the language's letters ("10" for the ten) or " " past the last. While the seat is the one to
// play, each card it may play carries its mark; a card whose mark is not found ends the text with
// an error naming the seat and the suit.
THandText HandTextCells(const TSeat& seat, TLang language, const TCardMarkFinder& markOf);

// Widths of a text grid's columns: column 0, and columns 1..13 for a hand panel that wide.
int HandTextFirstColumnWidth(int zoom);
int HandTextColumnWidth(const TSeat& seat, int handWidth, int zoom);
