#pragma once

#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <initializer_list>
#include <span>
#include <vector>

// Small shared helpers for the painting routines. The figures keep their
// shapes in constexpr tables of these types, in their picture's pixels.
namespace painter {

// An ellipse by its centre and its two radii.
struct Oval {
  QPointF centre;
  qreal rx, ry;
};

// A band tapering along its spine from the root's width to the tip's.
struct Tapered {
  std::span<const QPointF> spine;
  qreal root_width, tip_width;
};

// The oak's pixels under a sprite standing at `place`.
QImage Backdrop(const QImage& oak, const QRect& place);

// A painter with antialiasing on and no pen.
void Prepare(QPainter& painter);

// A closed smooth curve through the points (Catmull-Rom turned into cubics).
QPainterPath SmoothClosed(std::span<const QPointF> points);
QPainterPath SmoothClosed(std::initializer_list<QPointF> points);
// An open smooth curve through the points.
QPainterPath SmoothOpen(std::span<const QPointF> points);
QPainterPath SmoothOpen(std::initializer_list<QPointF> points);
// A closed path of straight sides through the corners.
QPainterPath Polygon(std::span<const QPointF> corners);
QPainterPath OvalPath(const Oval& oval);

// A shape's points, or an oval, scaled about the shape's origin and moved to `at`.
std::vector<QPointF> Placed(std::span<const QPointF> shape, QPointF at, qreal scale = 1);
Oval Placed(const Oval& oval, QPointF at, qreal scale = 1);

// A band along the points whose width goes evenly from root to tip.
QPainterPath Taper(std::span<const QPointF> spine, qreal root_width, qreal tip_width);
QPainterPath Taper(std::initializer_list<QPointF> spine, qreal root_width, qreal tip_width);
QPainterPath Taper(const Tapered& band);

void Fill(QPainter& painter, const QPainterPath& path, QRgb fill);
void FillOutlined(QPainter& painter, const QPainterPath& path, QRgb fill, QRgb outline,
                  qreal width);
void Stroke(QPainter& painter, const QPainterPath& path, QRgb colour, qreal width);
void Ellipse(QPainter& painter, QPointF centre, qreal rx, qreal ry, QRgb fill);
void Ellipse(QPainter& painter, const Oval& oval, QRgb fill);
void Line(QPainter& painter, QPointF from, QPointF to, QRgb colour, qreal width);
void Line(QPainter& painter, const QLineF& line, QRgb colour, qreal width);

// One link of the golden chain, seen flat or edge on.
void ChainLink(QPainter& painter, QPointF at, qreal angle, bool edge_on);
// Links every `spacing` pixels along the path, turning alternately.
void ChainAlong(QPainter& painter, const QPainterPath& path, qreal spacing);

// A small integer hash for scattering details; the same on every build.
unsigned Scatter(unsigned seed);

}  // namespace painter
