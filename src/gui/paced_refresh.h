#pragma once
#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <functional>

namespace quellarn {

// Brings a view level with its model at most every `spacing`, however often the model changes. A change after a
// quiet spell is shown as soon as the loop is free.
class PacedRefresh {
 public:
  // Five repaints a second still look live to the operator; a stream of changes then costs little to show.
  static constexpr std::chrono::milliseconds kSpacing{200};

  explicit PacedRefresh(std::function<void()> show, std::chrono::milliseconds spacing = kSpacing);

  // The model changed: the view is shown again when the spacing allows.
  void changed();
  bool pending() const { return timer_.isActive(); }
  // Shows the view now, for whoever must not see it lag behind; the spacing counts from here.
  void showNow();

 private:
  std::function<void()> show_;
  std::chrono::milliseconds spacing_;
  QTimer timer_;
  QElapsedTimer sinceShown_;
};

}  // namespace quellarn
