/*
 * Turns points and ovals into painter paths and paints paths in flat colours through the caller's
 * QPainter. Point tables become a path by smoothing, straight sides or tapering, and the path then
 * goes to a fill or a stroke. Line and Ellipse are shortcuts that end in Stroke and Fill. Nothing
 * is kept between calls except the state of the painter passed in.
 */
#include "drawing.h"

#include "palette.h"

#include <QPen>
#include <algorithm>
#include <cmath>
#include <vector>

namespace painter {
namespace {

// Each segment from p1 to p2 takes its tangents from the points on either side, so neighbouring
// curves meet without a corner. There must be at least one point, because the path starts at
// p.front().
QPainterPath Smooth(std::span<const QPointF> p, bool closed) {
  const auto n = static_cast<int>(p.size());
  auto at = [&](int i) {
    // Adding n brings a negative index back into range: with four points, -1 gives (-1 % 4 + 4) %
    // 4 = 3.
    if (closed) return p[static_cast<std::size_t>((i % n + n) % n)];
    // An open curve repeats its end points as the missing neighbours, so two points give a
    // straight line.
    return p[static_cast<std::size_t>(std::clamp(i, 0, n - 1))];
  };
  QPainterPath path(p.front());
  const int segments = closed ? n : n - 1;
  for (int i = 0; i < segments; ++i) {
    const QPointF p0 = at(i - 1), p1 = at(i), p2 = at(i + 1), p3 = at(i + 2);
    path.cubicTo(p1 + (p2 - p0) / 6.0, p2 - (p3 - p1) / 6.0, p2);
  }
  if (closed) path.closeSubpath();
  return path;
}

}  // namespace

// The copy has its own pixels, with (0, 0) at the corner of place, so a sprite paints in local
// coordinates and leaves the oak unchanged.
QImage Backdrop(const QImage& oak, const QRect& place) {
  return oak.copy(place).convertToFormat(QImage::Format_RGB32);
}

void Prepare(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(Qt::NoPen);
}

QPainterPath SmoothClosed(std::span<const QPointF> points) {
  return Smooth(points, true);
}
QPainterPath SmoothClosed(std::initializer_list<QPointF> points) {
  return Smooth({points.begin(), points.size()}, true);
}
QPainterPath SmoothOpen(std::span<const QPointF> points) {
  return Smooth(points, false);
}
QPainterPath SmoothOpen(std::initializer_list<QPointF> points) {
  return Smooth({points.begin(), points.size()}, false);
}

QPainterPath Polygon(std::span<const QPointF> corners) {
  QPainterPath path(corners.front());
  for (const QPointF& corner : corners.subspan(1)) path.lineTo(corner);
  path.closeSubpath();
  return path;
}

QPainterPath OvalPath(const Oval& oval) {
  QPainterPath path;
  path.addEllipse(oval.centre, oval.rx, oval.ry);
  return path;
}

std::vector<QPointF> Placed(std::span<const QPointF> shape, QPointF at, qreal scale) {
  std::vector<QPointF> points;
  for (const QPointF& point : shape) points.push_back(at + point * scale);
  return points;
}

Oval Placed(const Oval& oval, QPointF at, qreal scale) {
  return {at + oval.centre * scale, oval.rx * scale, oval.ry * scale};
}

// Walks up one side of the spine and back down the other. Needs at least two points, and the two
// neighbours used for a direction must differ, or len is zero.
QPainterPath Taper(std::span<const QPointF> points, qreal root_width, qreal tip_width) {
  const auto n = points.size();
  std::vector<QPointF> l, r;
  for (std::size_t i = 0; i < n; ++i) {
    const QPointF a = points[i == 0 ? 0 : i - 1];
    const QPointF b = points[i + 1 < n ? i + 1 : n - 1];
    QPointF dir = b - a;
    const qreal len = std::hypot(dir.x(), dir.y());
    dir /= len;
    // Half the width at this point. The product is floating point before the division, so no
    // fraction is lost: five points from 22 to 6 give 11, 9, 7, 5, 3.
    const qreal w = (root_width + (tip_width - root_width) * i / (n - 1)) / 2;
    const QPointF normal(-dir.y() * w, dir.x() * w);
    l.push_back(points[i] + normal);
    r.push_back(points[i] - normal);
  }
  QPainterPath path(l.front());
  for (std::size_t i = 1; i < n; ++i) path.lineTo(l[i]);
  // The index is unsigned, so it is tested before it is decremented; the body sees n - 1 down to
  // 0.
  for (std::size_t i = n; i-- > 0;) path.lineTo(r[i]);
  path.closeSubpath();
  return path;
}
QPainterPath Taper(std::initializer_list<QPointF> spine, qreal root_width, qreal tip_width) {
  return Taper({spine.begin(), spine.size()}, root_width, tip_width);
}
QPainterPath Taper(const Tapered& band) {
  return Taper(band.spine, band.root_width, band.tip_width);
}

void Fill(QPainter& painter, const QPainterPath& path, QRgb fill) {
  painter.fillPath(path, QColor::fromRgb(fill));
}

void FillOutlined(QPainter& painter, const QPainterPath& path, QRgb fill, QRgb outline,
                  qreal width) {
  // The stroke is centred on the path, so it must follow the fill, which would otherwise hide its
  // inner half.
  painter.fillPath(path, QColor::fromRgb(fill));
  Stroke(painter, path, outline, width);
}

void Stroke(QPainter& painter, const QPainterPath& path, QRgb colour, qreal width) {
  painter.strokePath(
      path, QPen(QColor::fromRgb(colour), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void Ellipse(QPainter& painter, QPointF centre, qreal rx, qreal ry, QRgb fill) {
  Ellipse(painter, Oval{centre, rx, ry}, fill);
}
void Ellipse(QPainter& painter, const Oval& oval, QRgb fill) {
  Fill(painter, OvalPath(oval), fill);
}

void Line(QPainter& painter, QPointF from, QPointF to, QRgb colour, qreal width) {
  QPainterPath path(from);
  path.lineTo(to);
  Stroke(painter, path, colour, width);
}
void Line(QPainter& painter, const QLineF& line, QRgb colour, qreal width) {
  Line(painter, line.p1(), line.p2(), colour, width);
}

void ChainLink(QPainter& p, QPointF at, qreal angle, bool edge_on) {
  p.save();
  // Moving before rotating makes the link turn about its own centre.
  p.translate(at);
  p.rotate(angle);
  QPainterPath link;
  if (edge_on) {
    link.addRoundedRect(QRectF(-5, -1.6, 10, 3.2), 1.6, 1.6);
    FillOutlined(p, link, ink::kGold, ink::kGoldDark, 1.0);
  } else {
    link.addEllipse(QPointF(0, 0), 5.5, 3.6);
    QPainterPath hole;
    hole.addEllipse(QPointF(0, 0), 2.8, 1.2);
    FillOutlined(p, link.subtracted(hole), ink::kGold, ink::kGoldDark, 1.0);
    Ellipse(p, {-1.5, -1.8}, 1.6, 0.8, ink::kGoldLight);
  }
  p.restore();
}

// The spacing must be above zero or the loop never ends. A length of 25 with spacing 10 puts links
// at 0, 10 and 20, the middle one edge on.
void ChainAlong(QPainter& p, const QPainterPath& path, qreal spacing) {
  const qreal length = path.length();
  int i = 0;
  for (qreal at = 0; at <= length; at += spacing, ++i) {
    const qreal t = path.percentAtLength(at);
    // Path angles run counter-clockwise and painter rotation clockwise, hence the minus sign.
    ChainLink(p, path.pointAtPercent(t), -path.angleAtPercent(t), i % 2 == 1);
  }
}

unsigned Scatter(unsigned seed) {
  seed ^= seed >> 16;
  seed *= 0x7FEB352Du;
  seed ^= seed >> 15;
  seed *= 0x846CA68Bu;
  seed ^= seed >> 16;
  return seed;
}

}  // namespace painter
