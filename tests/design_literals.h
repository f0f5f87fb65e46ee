#pragma once

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>

// The windows as the design gives them, as every front-end's tests read them
// (design_literals.json).
inline QJsonObject DesignLiterals() {
  QFile file(QStringLiteral(LUKOMORYE_DESIGN_LITERALS));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).object();
}

inline QRect PlaceOf(const QJsonValue& place) {
  const QJsonArray a = place.toArray();
  return {a[0].toInt(), a[1].toInt(), a[2].toInt(), a[3].toInt()};
}
