/*
 * Cuts two 13-pixel squares lying side by side in one picture, at columns 0 and 13, and scales
 * both.
 */
#include "display/check_pictures.h"

#include "display/card_deck.h"

void SetCheckPictures(TFormatOptions& format, int size) {
  const QImage boxes = LoadArtwork("ChkBox");
  auto box = [&](int left) {
    return boxes.copy(left, 0, 13, 13).scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  };
  format.ZeroImage = box(0);
  format.OtherImage = box(13);
}
