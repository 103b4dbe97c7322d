#pragma once
// The three-dimensional frame of the own controls: light top and left edges, dark bottom and right.
#include <QColor>
#include <QRect>

class QPainter;

// Draws width rings inside rect, each one pixel further in, and leaves rect shrunk by the frame.
// The top-right and bottom-left corners belong to the bottom-right colour.
void Frame3D(QPainter& canvas, QRect& rect, const QColor& topLeft, const QColor& bottomRight, int width);
