#pragma once

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <initializer_list>

// Small shared helpers for the painting routines.
namespace pictures {

// The oak's pixels under a sprite standing at `place`.
QImage Backdrop(const QImage& oak, const QRect& place);

// A painter with antialiasing on and no pen.
void Prepare(QPainter& painter);

// A closed smooth curve through the points (Catmull-Rom turned into cubics).
QPainterPath SmoothClosed(std::initializer_list<QPointF> points);
// An open smooth curve through the points.
QPainterPath SmoothOpen(std::initializer_list<QPointF> points);

// A band along the points whose width goes evenly from root to tip.
QPainterPath Taper(std::initializer_list<QPointF> spine, qreal root_width, qreal tip_width);

void Fill(QPainter& painter, const QPainterPath& path, QRgb fill);
void FillOutlined(QPainter& painter, const QPainterPath& path, QRgb fill, QRgb outline,
                  qreal width);
void Stroke(QPainter& painter, const QPainterPath& path, QRgb colour, qreal width);
void Ellipse(QPainter& painter, QPointF centre, qreal rx, qreal ry, QRgb fill);
void Line(QPainter& painter, QPointF from, QPointF to, QRgb colour, qreal width);

// One link of the golden chain, seen flat or edge on.
void ChainLink(QPainter& painter, QPointF at, qreal angle, bool edge_on);
// Links every `spacing` pixels along the path, turning alternately.
void ChainAlong(QPainter& painter, const QPainterPath& path, qreal spacing);

// A small integer hash for scattering details; the same on every build.
unsigned Scatter(unsigned seed);

}  // namespace pictures
