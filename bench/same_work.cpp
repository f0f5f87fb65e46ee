// The running-cost yardstick: the scene's visible work done the plainest way
// in Qt. The program's own pictures, read once with QImage and converted to
// the screen's format; three timers change the same rectangles at the same
// rates, each change asking update() of the old and the new rectangle, and
// paintEvent draws the backdrop and the sprites within the region.
// With --walk MS, two cat frames also step 20 px every MS milliseconds.
// Run it in the pictures folder.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstring>

namespace {

struct Sprite {
  QPixmap picture;
  QPoint place;
  bool visible = true;
  // A hidden sprite gives an empty rectangle, so paintEvent skips it and update() with it asks for
  // nothing. A picture that failed to load has no size and ends the same way.
  QRect Rect() const { return visible ? QRect(place, picture.size()) : QRect(); }
};

QPixmap Read(const char* file) {
  return QPixmap::fromImage(QImage(QString::fromLatin1(file)));
}

class Scene final : public QWidget {
 public:
  explicit Scene(int walk_ms) {
    // Qt then does not clear the background first, so paintEvent must cover the whole dirty area
    // itself; its fillRect does that before any sprite is drawn.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setWindowTitle(QStringLiteral("Same work"));
    oak_ = {Read("oak.bmp"), {0, 0}};
    house_ = {{{Read("house1.bmp"), {850, 350}}, {Read("house2.bmp"), {850, 350}, false}}};
    const QPixmap soldier = Read("solider.bmp");
    soldiers_ = {{{soldier, {0, 408}},
                  {soldier, {32, 384}, false},
                  {soldier, {64, 368}, false},
                  {soldier, {96, 352}, false},
                  {Read("solider1.bmp"), {128, 336}, false}}};
    mermaid_ = {Read("mermaid2.bmp"), {249, 119}, false};
    // Without a walk the sitting cat shows and both walking frames stay hidden; with one, the
    // first walking frame takes its place.
    sitting_ = {Read("kis.bmp"), {430, 408}, walk_ms == 0};
    cat_ = {{{Read("kis1.bmp"), {408, 408}, walk_ms != 0}, {Read("kis2.bmp"), {408, 408}, false}}};

    Start(house_timer_, 800, [this] { HouseTick(); });
    Start(soldier_timer_, 500, [this] { SoldierTick(); });
    Start(mermaid_timer_, 700,
          [this] { Change(mermaid_, [this] { mermaid_.visible = !mermaid_.visible; }); });
    if (walk_ms != 0) Start(walk_timer_, walk_ms, [this] { WalkTick(); });
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    const QRect dirty = event->rect();
    painter.fillRect(dirty, palette().color(QPalette::Button));
    for (const Sprite* sprite : Stack()) {
      const QRect drawn = sprite->Rect() & dirty;
      if (!drawn.isEmpty()) {
        // The source rectangle is the drawn part in the picture's own coordinates: a house at
        // (845, 355) drawn from (850, 355) is read from (5, 0).
        painter.drawPixmap(drawn.topLeft(), sprite->picture, drawn.translated(-sprite->place));
      }
    }
  }

 private:
  template <typename Tick>
  void Start(QTimer& timer, int ms, Tick tick) {
    // Qt's default coarse timers may stray by up to 5 percent of the interval.
    timer.setTimerType(Qt::PreciseTimer);
    connect(&timer, &QTimer::timeout, this, tick);
    timer.start(ms);
  }

  template <typename Edit>
  void Change(Sprite& sprite, Edit edit) {
    // The old rectangle must be taken before the edit moves or hides the sprite, or stale pixels
    // would stay behind. update() only queues, so several changes can share one repaint.
    const QRect before = sprite.Rect();
    edit();
    update(before);
    update(sprite.Rect());
  }

  // Back to front: later entries cover earlier ones. Only the current cat frame is listed.
  std::array<const Sprite*, 11> Stack() const {
    return {&oak_,
            &sitting_,
            &house_[0],
            &house_[1],
            &soldiers_[0],
            &soldiers_[1],
            &soldiers_[2],
            &soldiers_[3],
            &soldiers_[4],
            &mermaid_,
            &cat_[walk_frame_ % 2]};
  }

  void HouseTick() {
    // Testing for equality works because the start and the limits are whole steps of 5 apart: x
    // falls from 850 to 800, then climbs to 920. The first tick moves the house to (845, 355).
    if (house_x_ == 920) leftward_ = true;
    if (house_x_ == 800) leftward_ = false;
    if (house_y_ == 400) upward_ = true;
    if (house_y_ == 250) upward_ = false;
    house_x_ += leftward_ ? -5 : 5;
    house_y_ += upward_ ? -5 : 5;
    for (Sprite& house : house_) {
      Change(house, [&] {
        house.place = {house_x_, house_y_};
        // The two frames start with opposite visibility, so flipping both leaves exactly one
        // showing.
        house.visible = !house.visible;
      });
    }
  }

  void SoldierTick() {
    Change(soldiers_[soldier_], [this] { soldiers_[soldier_].visible = false; });
    soldier_ = (soldier_ + 1) % soldiers_.size();
    Change(soldiers_[soldier_], [this] { soldiers_[soldier_].visible = true; });
  }

  void WalkTick() {
    Sprite& old_frame = cat_[walk_frame_ % 2];
    Change(old_frame, [&] { old_frame.visible = false; });
    ++walk_frame_;
    // From 408 the cat reaches 668, then restarts at 180; later rounds hit 660 exactly and restart
    // from there.
    cat_x_ = cat_x_ >= 660 ? 180 : cat_x_ + 20;
    Sprite& new_frame = cat_[walk_frame_ % 2];
    Change(new_frame, [&] {
      new_frame.place = {cat_x_, 408};
      new_frame.visible = true;
    });
  }

  Sprite oak_;
  std::array<Sprite, 2> house_;
  std::array<Sprite, 5> soldiers_;
  Sprite mermaid_;
  Sprite sitting_;
  std::array<Sprite, 2> cat_;
  QTimer house_timer_, soldier_timer_, mermaid_timer_, walk_timer_;
  int house_x_ = 850, house_y_ = 350;
  bool leftward_ = true, upward_ = false;
  std::size_t soldier_ = 0;
  std::size_t walk_frame_ = 0;
  int cat_x_ = 408;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // A value that is not a number becomes 0, the same as no walk.
  const int walk_ms = argc == 3 && std::strcmp(argv[1], "--walk") == 0 ? std::atoi(argv[2]) : 0;
  Scene scene(walk_ms);
  scene.showMaximized();
  return QApplication::exec();
}
