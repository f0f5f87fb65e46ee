/*
 * Turns point lists into smooth paths and paints plain shapes on a painter owned by the caller.
 * Line and FillOutlined pass their strokes to Stroke, which sets the round caps and joins, and
 * Ellipse passes its path to Fill. FillOutlined strokes after filling, so the fill does not hide
 * the inner half of the outline.
 */
#include "drawing.h"

#include <QPen>
#include <algorithm>
#include <vector>

namespace pictures {
namespace {

// The list must hold at least one point, because front() is read at once; a single point in an
// open curve yields no segments.
QPainterPath Smooth(std::initializer_list<QPointF> list, bool closed) {
  const std::vector<QPointF> p(list);
  const auto n = static_cast<int>(p.size());
  // Indexes past an end wrap round in a closed curve and repeat the end point in an open one: -1
  // becomes n - 1 or 0.
  auto at = [&](int i) {
    if (closed) return p[static_cast<std::size_t>((i % n + n) % n)];
    return p[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
  };
  QPainterPath path(p.front());
  const int segments = closed ? n : n - 1;
  for (int i = 0; i < segments; ++i) {
    const QPointF p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    // Adjoining segments share a tangent because both take a sixth of the same chord. Through the
    // open points (0,0), (6,0), (12,0), the first segment gets controls (1,0) and (4,0).
    path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
  }
  if (closed) path.closeSubpath();
  return path;
}

}  // namespace

QImage Backdrop(const QImage& oak, const QRect& place) {
  return oak.copy(place).convertToFormat(QImage::Format_RGB32);
}

void Prepare(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
}

QPainterPath SmoothClosed(std::initializer_list<QPointF> points) {
  return Smooth(points, true);
}
QPainterPath SmoothOpen(std::initializer_list<QPointF> points) {
  return Smooth(points, false);
}

void Fill(QPainter& painter, const QPainterPath& path, QRgb fill) {
  painter.fillPath(path, QColor::fromRgb(fill));
}

void FillOutlined(QPainter& painter, const QPainterPath& path, QRgb fill, QRgb outline,
                  qreal width) {
  painter.fillPath(path, QColor::fromRgb(fill));
  Stroke(painter, path, outline, width);
}

void Stroke(QPainter& painter, const QPainterPath& path, QRgb colour, qreal width) {
  painter.strokePath(
      path, QPen(QColor::fromRgb(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void Ellipse(QPainter& painter, QPointF centre, qreal rx, qreal ry, QRgb fill) {
  QPainterPath path;
  path.addEllipse(centre, rx, ry);
  Fill(painter, path, fill);
}

void Line(QPainter& painter, QPointF from, QPointF to, QRgb colour, qreal width) {
  QPainterPath path(from);
  path.lineTo(to);
  Stroke(painter, path, colour, width);
}

unsigned Scatter(unsigned seed) {
  // Unsigned arithmetic wraps on overflow, and a seed of zero stays zero.
  seed ^= seed >> 16;
  seed *= 0x7FEB352Du;
  seed ^= seed >> 15;
  seed *= 0x846CA68Bu;
  seed ^= seed >> 16;
  return seed;
}

}  // namespace pictures
