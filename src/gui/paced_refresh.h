#pragma once
#include <QElapsedTimer>
#include <QTimer>
#include <functional>

namespace quellarn {

// Brings a view level with its model at most five times a second, however often the model changes: five repaints a
// second still look live to the operator, and a stream of changes then costs little to show. A change after a quiet
// spell is shown as soon as the loop is free.
class PacedRefresh {
 public:
  explicit PacedRefresh(std::function<void()> show);

  // The model changed: the view is shown again when its spacing allows.
  void changed();
  bool pending() const { return timer_.isActive(); }
  // Shows the view now, for whoever must not see it lag behind; the spacing counts from here.
  void showNow();

 private:
  std::function<void()> show_;
  QTimer timer_;
  QElapsedTimer sinceShown_;
};

}  // namespace quellarn
