/*
 * Answers Qt's requests for accessible interfaces: Factory gives a form an interface of its own
 * and a spin edit the spin box role. The form's interface computes its list of named image
 * controls afresh on each query and places Qt's own child widgets after them, so childCount, child
 * and indexOfChild must agree on that offset. Interfaces for image controls are made on first
 * request, kept by control address, and live until the form's interface is destroyed.
 */
#include "accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWindow>
#include <algorithm>
#include <map>
#include <vector>

#include "form.h"
#include "image_sprite.h"
#include "spin_edit.h"

namespace qt_platform {
namespace {

QRect ScreenRect(const QWidget& form, const ImageSprite& control) {
  return {form.mapToGlobal(QPoint(control.Left(), control.Top())),
          QSize(control.Width(), control.Height())};
}

// An image control has no widget of its own: its form draws it. This is the
// picture as a screen reader sees it, a leaf among the form's children.
class ImageSpriteAccessible final : public QAccessibleInterface {
 public:
  ImageSpriteAccessible(Form& form, const ImageSprite& control) : form_(form), control_(control) {}

  // Compares addresses only and does not read the control, so it can be asked about one that is
  // gone. text, rect and state call it before they touch control_.
  bool isValid() const override {
    return std::ranges::count(form_.Sprites(), static_cast<const stage::Sprite*>(&control_)) == 1;
  }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return form_.windowHandle(); }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(&form_);
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    if (t == QAccessible::Name) return control_.AccessibleName();
    if (t == QAccessible::Description) return control_.AccessibleDescription();
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return isValid() ? ScreenRect(form_, control_) : QRect(); }
  QAccessible::Role role() const override { return QAccessible::Graphic; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !isValid() || !control_.Visible() || !form_.isVisible();
    return state;
  }

 private:
  Form& form_;
  const ImageSprite& control_;
};

// A form: its named image controls first, bottom of the stacking order
// first, then its child widgets.
class FormAccessible final : public QAccessibleWidget {
 public:
  explicit FormAccessible(Form& form) : QAccessibleWidget(&form, QAccessible::Window) {}
  // The image interfaces have no QObject whose destruction would drop them from Qt's registry, so
  // they are deleted here by id.
  ~FormAccessible() override {
    for (const auto& [control, id] : ids_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override {
    return static_cast<int>(Named().size()) + QAccessibleWidget::childCount();
  }
  // With two named images, indexes 0 and 1 are theirs and index 3 is the base class's child 1; a
  // negative index is refused before the list is indexed.
  QAccessibleInterface* child(int index) const override {
    const std::vector<const ImageSprite*> named = Named();
    if (index < 0) return nullptr;
    if (index < static_cast<int>(named.size())) return Interface(*named[index]);
    return QAccessibleWidget::child(index - static_cast<int>(named.size()));
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const std::vector<const ImageSprite*> named = Named();
    for (std::size_t i = 0; i < named.size(); ++i) {
      // Looks up without creating: an image with no id yet has never been handed out, so it cannot
      // be the child asked about.
      const auto id = ids_.find(named[i]);
      if (id != ids_.end() && QAccessible::accessibleInterface(id->second) == child)
        return static_cast<int>(i);
    }
    const int index = QAccessibleWidget::indexOfChild(child);
    // -1 must stay -1: with two images, adding the offset would turn it into the valid index 1.
    return index < 0 ? -1 : index + static_cast<int>(named.size());
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    if (QAccessibleInterface* widget = QAccessibleWidget::childAt(x, y)) return widget;
    const std::vector<const ImageSprite*> named = Named();
    // Searched backwards, because the list runs from the bottom of the stacking order and the
    // topmost image under the point should answer.
    const auto hit = std::ranges::find_if(named.rbegin(), named.rend(), [&](const ImageSprite* c) {
      return c->Visible() && ScreenRect(form(), *c).contains(x, y);
    });
    return hit == named.rend() ? nullptr : Interface(**hit);
  }

 private:
  Form& form() const { return static_cast<Form&>(*widget()); }

  std::vector<const ImageSprite*> Named() const {
    std::vector<const ImageSprite*> named;
    for (const stage::Sprite* sprite : form().Sprites()) {
      const auto* control = static_cast<const ImageSprite*>(sprite);
      if (!control->AccessibleName().isEmpty()) named.push_back(control);
    }
    return named;
  }

  // One control keeps one interface object, which the pointer comparison in indexOfChild relies
  // on.
  QAccessibleInterface* Interface(const ImageSprite& control) const {
    auto [id, added] = ids_.try_emplace(&control, 0);
    if (added)
      id->second =
          QAccessible::registerAccessibleInterface(new ImageSpriteAccessible(form(), control));
    return QAccessible::accessibleInterface(id->second);
  }

  mutable std::map<const ImageSprite*, QAccessible::Id> ids_;
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
  if (auto* form = dynamic_cast<Form*>(object)) return new FormAccessible(*form);
  if (auto* spin = dynamic_cast<SpinEdit*>(object))
    return new QAccessibleWidget(spin, QAccessible::SpinBox);
  // Null leaves other objects to Qt's other factories.
  return nullptr;
}

}  // namespace

void InstallAccessibility() {
  QAccessible::installFactory(&Factory);
}

}  // namespace qt_platform
