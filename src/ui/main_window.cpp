/*
 * Builds the main window and routes its events. The constructor sets up staged_, then the window's
 * own properties, then the panel, and last runs the scene's FormCreate. After that the panel's
 * song, tale and speed controls call straight into the scene, while the other two buttons open the
 * about window or close this one. Panel widgets are owned through their Qt parents, so the member
 * pointers are plain references to them.
 */
#include "main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>

#include "about.h"
#include "platform/application.h"
#include "platform/fonts.h"

TForm2* Form2 = nullptr;

namespace {

using platform::DesignFont;
using platform::FontStyle;

// The panel's label uses this family too, so a change here reaches more than the buttons.
constexpr auto kButtonFamily = "Times New Roman";

}  // namespace

TForm2::TForm2() : staged_(*this) {
  Form2 = this;
  setWindowTitle(QStringLiteral("У Лукоморья дуб зеленый..."));
  setFont(DesignFont(QStringLiteral("MS Sans Serif"), 11));
  SetBounds(-4, -4, 1032, 746);
  platform::ImageControl& oak = Sprite(scene::SpriteId::Image5);
  oak.SetAccessibleName(QStringLiteral("Лукоморье"));
  oak.SetAccessibleDescription(
      QStringLiteral("Дуб зеленый у моря, на дубе златая цепь. Кот сидит у дуба и по команде ходит "
                     "по тропинке, избушка на курьих ножках бродит по поляне, витязи один за "
                     "другим выходят из моря, на ветвях русалка."));
  setWindowState(Qt::WindowMaximized);
  CreatePanel();

  // Comes last, so that the sprites, the timers and the panel's controls all exist when the
  // scene's start-up code runs.
  platform::RunHandler([this] { Scene().FormCreate(); });
}

TForm2::~TForm2() {
  if (Form2 == this) Form2 = nullptr;
}

void TForm2::CreatePanel() {
  Panel1 = new platform::Panel(this);
  Panel1->setGeometry(168, 632, 609, 73);

  Label1 = new QLabel(QStringLiteral("скорость кошки"), Panel1);
  Label1->setFont(DesignFont(kButtonFamily, 19));
  Label1->move(328, 5);
  Label1->adjustSize();

  // Places are relative to the panel: Button5 at 16, 16 in a panel at 168, 632 lies at 184, 648 in
  // the window.
  const auto make_button = [this](const QString& caption, QRect place) {
    auto* button = new platform::Button(caption, Panel1);
    button->setFont(DesignFont(kButtonFamily, 16, FontStyle::BoldItalic));
    button->setGeometry(place);
    return button;
  };
  Button5 = make_button(QStringLiteral("ОБ АВТОРЕ"), {16, 16, 97, 41});
  Button1 = make_button(QStringLiteral("ПЕСНЯ"), {128, 16, 73, 41});
  Button2 = make_button(QStringLiteral("СКАЗКА"), {216, 16, 73, 41});
  SpinEdit1 = new platform::SpinEdit(Panel1, DesignFont(QStringLiteral("MS Sans Serif"), 16));
  SpinEdit1->setGeometry(368, 27, 57, 30);
  // Set before the change handler is bound below, so this first value does not reach
  // SpinEdit1Change.
  SpinEdit1->SetValue(8);
  SpinEdit1->SetLabel(Label1);
  Button3 = make_button(QStringLiteral("ВЫХОД"), {488, 16, 89, 41});

  // Each call puts its second widget right after its first, so the pairs must run in sequence,
  // each starting where the one before ended.
  QWidget::setTabOrder(Button5, Button1);
  QWidget::setTabOrder(Button1, Button2);
  QWidget::setTabOrder(Button2, SpinEdit1);
  QWidget::setTabOrder(SpinEdit1, Button3);

  Button5->SetOnClick([this] { Button5Click(); });
  Button1->SetOnClick([this] { Scene().Button1Click(); });
  Button2->SetOnClick([this] { Scene().Button2Click(); });
  SpinEdit1->SetOnChange([this] { Scene().SpinEdit1Change(SpinEdit1->Value()); });
  Button3->SetOnClick([this] { Button3Click(); });
}

void TForm2::Button5Click() {
  // Form4 must be set by now: main makes that window before it starts the event loop that delivers
  // clicks.
  Form4->ShowModal();
}

void TForm2::Button3Click() {
  close();
}

// Closing the main window ends the program at once, whatever else is open.
void TForm2::closeEvent(QCloseEvent* event) {
  event->accept();
  QCoreApplication::quit();
}
