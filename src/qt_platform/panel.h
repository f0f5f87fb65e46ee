#pragma once

#include <QFrame>

namespace qt_platform {

// A windowed container with a raised one-pixel bevel in the button-face
// colour.
class Panel final : public QFrame {
 public:
  explicit Panel(QWidget* parent);
};

}  // namespace qt_platform
