/*
 * Draws each display item by passing its own fields to the pen, except images, which go straight
 * to the screen.
 */
#include "graphics/displayitem.h"

#include "platform/bgi/graph.h"

void TPointItem::Draw(TPen& pen) const { pen.Point(Xor, Position, Color, Size); }
void TMoveToItem::Draw(TPen& pen) const { pen.Move(Position); }
void TLineToItem::Draw(TPen& pen) const { pen.LineTo(Xor, Position, Color); }
void TLineItem::Draw(TPen& pen) const { pen.Line(Xor, Position, Position2, Color); }
void TCircleItem::Draw(TPen& pen) const { pen.Circle(Position, Radius, Color, Filled); }

void TImageItem::Draw(TPen&) const {
  // An item with no label or an empty image draws nothing.
  if (!Label || Label->Image.empty()) return;
  bgi::PutImage(Position.x, Position.y, Label->Image, Xor ? bgi::XORPut : bgi::NormalPut);
}
